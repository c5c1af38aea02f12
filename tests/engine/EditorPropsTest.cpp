/*
 * Checks the editor's option objects through Qt's property system. A table of classes drives the
 * parameterized tests: an entry creates an object, calls the class's Assign and lists the
 * published properties with the values to try. The tests read and set these by name and count the
 * signals that arrive through OnChange, both for single setters and for Assign, held back or not.
 * The plain tests further down cover what the table can't express: clamping, cursor numbers taken
 * from globals, and sub-objects whose contents are copied while their addresses stay.
 */
#include "engine/EditorBars.h"
#include "engine/EditorCaret.h"
#include "engine/EditorMarks.h"
#include "engine/EditorSpeed.h"
#include "engine/EngineCursors.h"

#include <QColor>
#include <QMetaProperty>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

const QColor Gray(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);
const QColor Black(0, 0, 0);
const QColor Teal(0, 0x80, 0x80);
const QColor Maroon(0x80, 0, 0);

// One published property: its value at creation, another value it accepts as is, and whether setting
// that value signals a change. An invalid creation value marks an owned sub-object, or a value that a
// test of its own checks.
struct PropCase {
    const char* Name;
    QVariant Initial;
    QVariant Other;
    bool Signals;
};

// The concrete class is hidden behind Create and Assign, so one test body that sees only QObject
// serves all the entries.
struct ClassCase {
    const char* Name;
    std::function<std::unique_ptr<QObject>()> Create;
    std::function<void(QObject* Dest, const QObject* Source)> Assign;
    // The position in this list is compared with the index in the meta-object, which follows the
    // order of declaration. A new property therefore goes in where its class declares it, not
    // simply at the end.
    std::vector<PropCase> Props; // in stream order
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.Name; }

// The cast to T is unchecked, so dest must come from the Create of the same entry. The source is
// passed on as a plain QObject, which leaves it to T's Assign to accept or refuse it.
template <class T> ClassCase Case(const char* name, std::vector<PropCase> props) {
    return {name, [] { return std::make_unique<T>(); },
            [](QObject* dest, const QObject* source) { static_cast<T*>(dest)->Assign(source); }, std::move(props)};
}

// Stores the value under its own enum type and not as an int, for the comparison with what a
// property read gives back.
template <class E> QVariant Enum(E value) { return QVariant::fromValue(value); }

// Other must differ from the creation value and lie in the property's range, because the tests
// expect it back unchanged and, where Signals is set, expect exactly one signal for it. GaugeRange
// goes from 10 to 8 for this reason: 9 would be stored as 8 and fail the comparison.
std::vector<ClassCase> AllClasses() {
    using C = TEditorCaret;
    using L = TEditorLeftbar;
    // The two cursors without a creation value take theirs from global variables, so no constant
    // can stand here. Rows with both values empty are sub-objects; the table tests check only that
    // these exist, and their contents are tested separately below.
    return {
        Case<TEditorCursors>("Cursors", {{"DefaultCursor", crIBeam, crArrow, false},
                                         {"DragSelCursor", crDrag, crMultiDrag, false},
                                         {"DragSelCopyCursor", {}, crHandPoint, false},
                                         {"InSelCursor", crDefault, crArrow, false},
                                         {"LeftMarginCursor", {}, crUpArrow, false},
                                         {"TopMarginCursor", crDefault, crCross, false}}),
        Case<TEditorCaret>("Caret", {{"AutoCursor", true, false, false},
                                     {"AutoIndent", true, false, false},
                                     {"BackSpaceUnIndent", true, false, false},
                                     {"Cursors", {}, {}, false},
                                     {"FreeCaret", true, false, false},
                                     {"FreeRow", false, true, false},
                                     {"InTab", false, true, false},
                                     {"KeepCaret", false, true, false},
                                     {"LockScroll", false, true, false},
                                     {"NextLine", false, true, false},
                                     {"PrevSpaceIndent", false, true, false},
                                     {"RowSelect", true, false, false},
                                     {"SelDragMode", Enum(C::dmAutomatic), Enum(C::dmManual), false},
                                     {"SelMove", true, false, false},
                                     {"SoftTab", false, true, false},
                                     {"Style", Enum(C::csDefault), Enum(C::csBrief), true},
                                     {"TabIndent", false, true, false},
                                     {"TabSpaceCount", 8, 4, true},
                                     {"TokenEndStop", false, true, false}}),
        Case<TEditorMargin>("Margin", {{"Character", 0, 3, true},
                                       {"Left", 19, 100, true},
                                       {"Line", 0, 5, true},
                                       {"Top", 2, 0, true}}),
        Case<TEditorMark>("Mark", {{"Color", Gray, Teal, true}, {"Visible", false, true, true}}),
        Case<TEditorMarks>("Marks", {{"EofMark", {}, {}, false},
                                     {"RetMark", {}, {}, false},
                                     {"WrapMark", {}, {}, false},
                                     {"HideMark", {}, {}, false},
                                     {"Underline", {}, {}, false}}),
        Case<TEditorRuler>("Ruler", {{"BkColor", Silver, Teal, true},
                                     {"Color", Black, Maroon, true},
                                     {"Edge", true, false, true},
                                     {"GaugeRange", 10, 8, true},
                                     {"MarkColor", Black, Teal, true},
                                     {"Visible", false, true, true}}),
        Case<TEditorLeftbar>("Leftbar", {{"BkColor", Silver, Teal, true},
                                         {"Color", Black, Maroon, true},
                                         {"Column", 4, 8, true},
                                         {"Edge", true, false, true},
                                         {"LeftMargin", 8, 0, true},
                                         {"RightMargin", 4, 100, true},
                                         {"ShowNumber", true, false, true},
                                         {"ShowNumberMode", Enum(L::nmRow), Enum(L::nmLine), true},
                                         {"Visible", false, true, true},
                                         {"ZeroBase", false, true, true},
                                         {"ZeroLead", false, true, true}}),
        Case<TEditorImagebar>("Imagebar", {{"DigitWidth", 8, 12, true},
                                           {"LeftMargin", 2, 0, true},
                                           {"MarkWidth", 0, 16, true},
                                           {"RightMargin", 2, 100, true},
                                           {"Visible", true, false, true}}),
        Case<TEditorSpeed>("Speed", {{"CaretVerticalAc", 2, 4, false},
                                     {"InitBracketsFull", false, true, false},
                                     {"PageVerticalRange", 2, 1, false},
                                     {"PageVerticalRangeAc", 2, 3, false}}),
    };
}

// Counts the changes an option object reports to its owner.
struct ChangeCounter {
    int Count = 0;
    // Kept for comparison of addresses only; the counter doesn't own the sender.
    QObject* LastSender = nullptr;
    // Replaces whatever handler the object had. The lambda holds this, so the counter must neither
    // move nor die while the object can still signal. An object that isn't a TNotifyPersistent is
    // left unwatched without an error, and Count then stays 0.
    void Watch(QObject* object) {
        if (auto* notifying = qobject_cast<TNotifyPersistent*>(object))
            notifying->OnChange = [this](QObject* sender) {
                ++Count;
                LastSender = sender;
            };
    }
};

// Sub-objects are passed over, as they have no Other. The ASSERT leaves only this helper when it
// fails, so the calling test runs on with the remaining properties unset.
void SetEveryValueToTheOther(QObject* object, const ClassCase& c) {
    for (const PropCase& p : c.Props) {
        if (p.Other.isValid()) {
            ASSERT_TRUE(object->setProperty(p.Name, p.Other)) << p.Name;
        }
    }
}

class EditorProps : public testing::TestWithParam<ClassCase> {};

// Walks the meta-object and the table in step, so a missing, additional or misplaced property
// shows up as well as a wrong creation value.
TEST_P(EditorProps, PublishesItsPropertiesInStreamOrderWithTheirCreationValues) {
    const ClassCase& c = GetParam();
    const auto object = c.Create();
    const QMetaObject* meta = object->metaObject();
    // Inherited properties come first in a meta-object, so the count of QObject's own ones, such
    // as objectName, is the index of the first one to check.
    const int first = QObject::staticMetaObject.propertyCount();
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(meta->propertyCount() - first, static_cast<int>(c.Props.size()));
    for (int i = 0; i < static_cast<int>(c.Props.size()); ++i) {
        const PropCase& p = c.Props[static_cast<std::size_t>(i)];
        const QMetaProperty property = meta->property(first + i);
        EXPECT_STREQ(property.name(), p.Name);
        // A property must be stored to be written to a stream and writable to be set again when it
        // is read back.
        EXPECT_TRUE(property.isStored() && property.isWritable()) << p.Name;
        // For a sub-object it is enough that the owner has created it. A value with neither a
        // pointer type nor a creation value in the table gets only the checks above.
        if (property.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            EXPECT_NE(property.read(object.get()).value<QObject*>(), nullptr) << p.Name;
        } else if (p.Initial.isValid()) {
            EXPECT_EQ(property.read(object.get()), p.Initial) << p.Name;
        }
    }
}

// Covers both directions: a setter marked as signalling must report once with the object itself as
// sender, and one not marked must stay silent.
TEST_P(EditorProps, OnlySignallingSettersReportARealChange) {
    const ClassCase& c = GetParam();
    for (const PropCase& p : c.Props) {
        if (!p.Other.isValid())
            continue;
        // A new object for each property keeps the count free of signals from the properties tried
        // before.
        const auto object = c.Create();
        ChangeCounter changes;
        changes.Watch(object.get());
        ASSERT_TRUE(object->setProperty(p.Name, p.Other)) << p.Name;
        EXPECT_EQ(object->property(p.Name), p.Other) << p.Name;
        EXPECT_EQ(changes.Count, p.Signals ? 1 : 0) << p.Name;
        if (p.Signals) {
            EXPECT_EQ(changes.LastSender, object.get()) << p.Name;
        }
        // Setting the value already held must not signal, so the count stays at 1 for a signalling
        // property and at 0 for the others.
        object->setProperty(p.Name, p.Other);
        EXPECT_EQ(changes.Count, p.Signals ? 1 : 0) << p.Name << " set again to the same value";
    }
}

// The source differs from a new object in each value that has an Other, so a property forgotten in
// Assign shows as a creation value left in dest. Marks has no such values, so for it only the
// number of signals is checked here.
TEST_P(EditorProps, AssignCopiesEveryValueAndSignalsOnce) {
    const ClassCase& c = GetParam();
    const auto source = c.Create();
    SetEveryValueToTheOther(source.get(), c);
    const auto dest = c.Create();
    ChangeCounter changes;
    changes.Watch(dest.get());

    c.Assign(dest.get(), source.get());

    for (const PropCase& p : c.Props) {
        if (p.Other.isValid()) {
            EXPECT_EQ(dest->property(p.Name), p.Other) << p.Name;
        }
    }
    // The count doesn't depend on the Signals column: the setters of Cursors are all silent, yet
    // its Assign signals once. Ruler has six signalling properties and must still report a single
    // change.
    const bool notifies = qobject_cast<TNotifyPersistent*>(dest.get()) != nullptr;
    EXPECT_EQ(changes.Count, notifies ? 1 : 0);
}

// The objects with change notification: all but the speed settings.
class NotifyingEditorProps : public EditorProps {};

// Two nested updates need two ends: nothing is reported after the first, and one signal stands for
// all the changes after the second.
TEST_P(NotifyingEditorProps, UpdatesHoldChangesBackUntilTheLastEnd) {
    const ClassCase& c = GetParam();
    const auto object = c.Create();
    auto* notifying = qobject_cast<TNotifyPersistent*>(object.get());
    ASSERT_NE(notifying, nullptr);
    ChangeCounter changes;
    changes.Watch(object.get());

    notifying->BeginUpdate();
    notifying->BeginUpdate();
    SetEveryValueToTheOther(object.get(), c);
    // A new object brings the creation values back, so the values end where they began and the
    // signal must still come. For Cursors and Marks this Assign is what causes it, since setting
    // their table values signals nothing.
    const auto source = c.Create();
    c.Assign(object.get(), source.get());
    notifying->EndUpdate();
    EXPECT_EQ(changes.Count, 0);
    notifying->EndUpdate();
    EXPECT_EQ(changes.Count, 1);
}

// Assign must check the source before it copies or signals anything, for a foreign class as well
// as for null.
TEST_P(EditorProps, AssignFromAnotherClassRaisesAndChangesNothing) {
    const ClassCase& c = GetParam();
    const auto dest = c.Create();
    ChangeCounter changes;
    changes.Watch(dest.get());
    // The foreign object is a ruler, except for the ruler itself, which gets the speed settings;
    // so the source is never of dest's class.
    const bool isRuler = qobject_cast<TEditorRuler*>(dest.get()) != nullptr;
    const std::unique_ptr<QObject> foreign =
        isRuler ? std::unique_ptr<QObject>(new TEditorSpeed) : std::unique_ptr<QObject>(new TEditorRuler);
    const std::string destClass = dest->metaObject()->className();

    for (const QObject* source : std::initializer_list<const QObject*>{foreign.get(), nullptr}) {
        // Null appears in the message as nil: assigning it to a ruler gives "Cannot assign a nil
        // to a TEditorRuler".
        const std::string sourceClass = source ? source->metaObject()->className() : "nil";
        try {
            c.Assign(dest.get(), source);
            ADD_FAILURE() << "no error assigning " << sourceClass;
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot assign a " + sourceClass + " to a " + destClass);
        }
    }
    // Both failed attempts are behind us here, and neither may have signalled or left a value half
    // copied.
    EXPECT_EQ(changes.Count, 0);
    for (const PropCase& p : c.Props) {
        if (p.Initial.isValid()) {
            EXPECT_EQ(dest->property(p.Name), p.Initial) << p.Name;
        }
    }
}

std::vector<ClassCase> NotifyingClasses() {
    std::vector<ClassCase> classes = AllClasses();
    // The string_view compares the characters; comparing the two const char pointers directly
    // would compare addresses. If the entry is renamed in AllClasses it must be renamed here too,
    // or the update test fails at its check for a TNotifyPersistent.
    std::erase_if(classes, [](const ClassCase& c) { return std::string_view(c.Name) == "Speed"; });
    return classes;
}

// The name becomes the end of the test's name, as in "/Ruler", so it must be unique in the table
// and made of characters GoogleTest allows there.
std::string CaseName(const testing::TestParamInfo<ClassCase>& info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(AllObjects, EditorProps, testing::ValuesIn(AllClasses()), CaseName);
// Runs only the tests declared on the derived fixture; those of EditorProps are tied to that name
// and aren't repeated.
INSTANTIATE_TEST_SUITE_P(AllObjects, NotifyingEditorProps, testing::ValuesIn(NotifyingClasses()), CaseName);

struct ClampCase {
    std::function<std::unique_ptr<QObject>()> Create;
    const char* Name;
    int Given;
    int Stored;
};

// A plain TEST can share the suite name EditorProps, because the parameterized ones run under the
// prefix AllObjects.
TEST(EditorProps, NumbersAreClampedToTheirRanges) {
    const auto caret = [] { return std::make_unique<TEditorCaret>(); };
    const auto margin = [] { return std::make_unique<TEditorMargin>(); };
    const auto ruler = [] { return std::make_unique<TEditorRuler>(); };
    const auto leftbar = [] { return std::make_unique<TEditorLeftbar>(); };
    const auto imagebar = [] { return std::make_unique<TEditorImagebar>(); };
    const auto speed = [] { return std::make_unique<TEditorSpeed>(); };
    // Read as given and stored: TabSpaceCount turns 1 into 2 and 12 into 8 but keeps 3. GaugeRange
    // isn't a plain range, since 9 lies between the values 8 and 10 and still becomes 8.
    const ClampCase cases[] = {
        {caret, "TabSpaceCount", 1, 2},     {caret, "TabSpaceCount", 12, 8},   {caret, "TabSpaceCount", 3, 3},
        {ruler, "GaugeRange", 9, 8},        {ruler, "GaugeRange", 7, 8},       {ruler, "GaugeRange", 11, 10},
        {leftbar, "Column", 0, 1},          {leftbar, "Column", 9, 8},         {leftbar, "RightMargin", 101, 100},
        {margin, "Left", -5, 0},            {margin, "Top", 250, 100},         {imagebar, "MarkWidth", -1, 0},
        {imagebar, "DigitWidth", 101, 100}, {speed, "PageVerticalRange", 0, 1}, {speed, "CaretVerticalAc", 9, 4},
    };
    for (const ClampCase& c : cases) {
        const auto object = c.Create();
        object->setProperty(c.Name, c.Given);
        EXPECT_EQ(object->property(c.Name).toInt(), c.Stored)
            << object->metaObject()->className() << "." << c.Name << " = " << c.Given;
    }
}

// The first call stores 8 for the 9 given, a change from the 10 held at creation, and signals. The
// second gives the 8 already stored and must stay silent.
TEST(EditorProps, ARulerGaugeOfEightIsNotSignalledAgainWhenNineClampsToIt) {
    TEditorRuler ruler;
    ChangeCounter changes;
    changes.Watch(&ruler);
    ruler.SetGaugeRange(9);
    ruler.SetGaugeRange(8);
    EXPECT_EQ(ruler.GaugeRange(), 8);
    EXPECT_EQ(changes.Count, 1);
}

TEST(EditorCursors, TakeTheEngineCursorsAsNumberedAtCreation) {
    // These globals are shared by the whole test program, so they are put back as soon as the
    // object exists and before any check. That the object still holds 7 and 8 afterwards shows
    // that it took copies.
    const TCursor savedRightArrow = crRightArrow, savedDragSelCopy = crDragSelCopy;
    crRightArrow = 7;
    crDragSelCopy = 8;
    const TEditorCursors cursors;
    crRightArrow = savedRightArrow;
    crDragSelCopy = savedDragSelCopy;
    EXPECT_EQ(cursors.LeftMarginCursor, 7);
    EXPECT_EQ(cursors.DragSelCopyCursor, 8);
}

// The cursors are an object with change notification of their own, yet copying them along with the
// other values must add no second signal.
TEST(EditorCaret, AssignCopiesTheCursorsIntoItsOwnAndSignalsOnce) {
    TEditorCaret source, dest;
    source.Cursors()->InSelCursor = crHandPoint;
    source.Cursors()->DragSelCopyCursor = crMultiDrag;
    source.SoftTab = true;
    ChangeCounter changes;
    changes.Watch(&dest);
    // Remembered to show that the contents are copied and the object stays: a pointer obtained
    // earlier from Cursors() must remain usable after Assign.
    TEditorCursors* owned = dest.Cursors();

    source.SetTabSpaceCount(4);
    dest.Assign(&source);

    EXPECT_EQ(dest.Cursors(), owned);
    EXPECT_EQ(dest.Cursors()->InSelCursor, crHandPoint);
    EXPECT_EQ(dest.Cursors()->DragSelCopyCursor, crMultiDrag);
    EXPECT_TRUE(dest.SoftTab);
    EXPECT_EQ(dest.TabSpaceCount(), 4);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(changes.LastSender, &dest);

    // Setting the property assigns into the owned cursors as well.
    TEditorCaret other;
    other.Cursors()->DefaultCursor = crCross;
    dest.setProperty("Cursors", QVariant::fromValue(other.Cursors()));
    EXPECT_EQ(dest.Cursors(), owned);
    EXPECT_EQ(owned->DefaultCursor, crCross);
}

// The marks pass on a change of a sub-object under their own address, so a listener sees the marks
// as sender and not the single mark.
TEST(EditorMarks, AChangeOfOneMarkSignalsTheMarksOnceAsSender) {
    TEditorMarks marks;
    ChangeCounter changes;
    changes.Watch(&marks);
    marks.WrapMark()->SetColor(Teal);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(changes.LastSender, &marks);
    marks.WrapMark()->SetColor(Teal);
    EXPECT_EQ(changes.Count, 1);

    // Through the marks the change reaches whoever owns them, as the editor does.
    TNotifyPersistent owner;
    int ownerChanges = 0;
    owner.OnChange = [&](QObject*) { ++ownerChanges; };
    // Takes the place of the handler set by Watch, so changes counts nothing from here on.
    marks.OnChange = [&owner](QObject* sender) { owner.ChangedProc(sender); };
    marks.Underline()->SetVisible(true);
    EXPECT_EQ(ownerChanges, 1);
}

// The addresses are collected before anything is assigned, so the checks below read the marks dest
// had from the start.
TEST(EditorMarks, AssignAndTheMarkSettersCopyIntoTheOwnedMarks) {
    TEditorMarks source, dest;
    TEditorMark* const sourceMarks[] = {source.EofMark(), source.RetMark(), source.WrapMark(), source.HideMark(),
                                        source.Underline()};
    TEditorMark* const destMarks[] = {dest.EofMark(), dest.RetMark(), dest.WrapMark(), dest.HideMark(),
                                      dest.Underline()};
    for (int i = 0; i < 5; ++i) {
        // A different colour for each mark, from red 0 to red 160 in steps of 40, reveals marks
        // that were copied into the wrong place; the even ones are made visible.
        sourceMarks[i]->SetColor(QColor(i * 40, 0, 0));
        sourceMarks[i]->SetVisible(i % 2 == 0);
    }
    ChangeCounter changes;
    changes.Watch(&dest);

    dest.Assign(&source);
    EXPECT_EQ(changes.Count, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(destMarks[i]->Color(), QColor(i * 40, 0, 0)) << i;
        EXPECT_EQ(destMarks[i]->Visible(), i % 2 == 0) << i;
    }
    EXPECT_EQ(dest.EofMark(), destMarks[0]);

    TEditorMark shown;
    shown.SetVisible(true);
    shown.SetColor(Maroon);
    // The setter gets the address of a local object and copies from it. HideMark was hidden with
    // red 120 and is now visible in Maroon: two values change, but the count goes up only from 1
    // to 2.
    dest.setProperty("HideMark", QVariant::fromValue(&shown));
    EXPECT_EQ(dest.HideMark(), destMarks[3]);
    EXPECT_EQ(destMarks[3]->Color(), Maroon);
    EXPECT_EQ(changes.Count, 2);
}

// RowGap is not among the published properties, so the table tests can't notice if Assign leaves
// it out.
TEST(EditorMargin, AssignAlsoCopiesTheRowGap) {
    TEditorMargin source, dest;
    source.RowGap = 1;
    dest.Assign(&source);
    EXPECT_EQ(dest.RowGap, 1);
}

} // namespace
