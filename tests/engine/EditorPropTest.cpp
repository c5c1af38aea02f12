// The editor settings holder: copies to and from editors and other holders, and storage.
#include "engine/EditorProp.h"

#include "engine/ComponentStream.h"
#include "engine/EditorStrings.h"
#include "platform/Registry.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The caller is the sole owner of the holder. It comes from the Create factory because the
// constructor takes a creation key, and it carries only default settings, which the tests use as
// the blank side of a comparison.
std::unique_ptr<TEditorProp> NewHolder() {
    return std::unique_ptr<TEditorProp>(TFileExtComponent::Create<TEditorProp>());
}

// A value of the property's type other than Old.
QVariant OtherValue(const QMetaProperty& Property, const QVariant& Old, int Step) {
    // Flags are tested first because isEnumType is true for them as well. The exclusive or toggles
    // the first enumerator: with a first flag of 1, a held 3 becomes 2 and a held 2 becomes 3. A
    // first enumerator of 0 would change nothing, and the property would then be reported as
    // stuck.
    if (Property.isFlagType())
        return Old.toInt() ^ Property.enumerator().value(0);
    if (Property.isEnumType()) {
        const QMetaEnum values = Property.enumerator();
        // Values are compared, not positions, so a second key with the same number as Old is
        // passed over too. An enumeration with a single value has no alternative and gives Old
        // back.
        for (int i = 0; i < values.keyCount(); ++i)
            if (values.value(i) != Old.toInt())
                return values.value(i);
        return Old;
    }
    switch (Property.metaType().id()) {
    case QMetaType::Bool:
        return !Old.toBool();
    case QMetaType::Int:
        return Old.toInt() + Step; // a clamped value is tried the other way too
    case QMetaType::QColor:
        // Two colours are needed so that the result differs from Old even when Old is already the
        // first of them.
        return Old.value<QColor>() == QColor(0x12, 0x34, 0x56) ? QColor(0x65, 0x43, 0x21) : QColor(0x12, 0x34, 0x56);
    case QMetaType::QString:
        return Old.toString() + QStringLiteral("x");
    case QMetaType::QByteArray:
        return Old.toByteArray() == "%" ? QByteArray("&") : QByteArray("%");
    case QMetaType::QStringList:
        return QStringList{QStringLiteral("beta"), QStringLiteral("alpha")};
    case QMetaType::QByteArrayList: // with codes that have a second form in the code page
        return QVariant::fromValue(QByteArrayList{"beta", "alpha", "\xED\x40", "\x87\x90"});
    // A type without a case keeps its value, so ChangeEveryValue lists the property as stuck and
    // ChangedHolder reports a failure. A setting of a new type therefore needs a case here.
    default:
        return Old;
    }
}

// Gives every published value reached from Object (from its property First on) a value other than
// the one it holds, items of collections included. Returns the names of values that would not change,
// so that a fixture built on it is known to cover every setting.
QStringList ChangeEveryValue(QObject& Object, int First, const QByteArray& Prefix = {}) {
    QStringList stuck;
    const QMetaObject* meta = Object.metaObject();
    for (int i = First; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QByteArray name = Prefix + property.name();
        const QVariant old = property.read(&Object);
        // A property holding an object is not written but entered. A null pointer fails this test
        // and goes on to the value path, where OtherValue has no case for it, so its name ends up
        // in the list.
        if (QObject* child = old.value<QObject*>()) {
            if (auto* collection = qobject_cast<TCollection*>(child)) {
                // Only the items are visited, not the properties of the collection itself, and an
                // empty collection adds nothing to the list. Starting at QObject's property count
                // leaves out objectName. For a collection named A.B the prefix of the first item
                // is "A.B[0].".
                for (int k = 0; k < collection->Count(); ++k)
                    stuck += ChangeEveryValue(*collection->Item(k), QObject::staticMetaObject.propertyCount(),
                                              name + '[' + QByteArray::number(k) + "].");
            } else {
                stuck += ChangeEveryValue(*child, QObject::staticMetaObject.propertyCount(), name + '.');
            }
            continue;
        }
        // The step down is tried only if the step up left the value as it was. A number held at an
        // upper limit of 8 clamps 9 back to 8, and then 7 is written. Both reads are compared with
        // the value from before the first write; a property that resists both is stuck.
        property.write(&Object, OtherValue(property, old, 1));
        if (property.read(&Object) == old)
            property.write(&Object, OtherValue(property, old, -1));
        if (property.read(&Object) == old)
            stuck << QString::fromLatin1(name);
    }
    return stuck;
}

// A holder in which every setting of its own (not the name, tag or extensions) differs from the
// defaults, with one bracket in its view.
std::unique_ptr<TEditorProp> ChangedHolder() {
    auto holder = NewHolder();
    // The bracket has to be there before the values are changed, since an empty collection would
    // be passed over without any notice.
    holder->View()->Brackets()->Add();
    const QStringList stuck = ChangeEveryValue(*holder, TEditorProp::staticMetaObject.propertyOffset());
    // A fatal assertion cannot be used in a function that returns a value, so a stuck setting is
    // recorded as a failure and the calling test still runs on.
    EXPECT_THAT(stuck, testing::IsEmpty());
    return holder;
}

} // namespace

TEST(EditorProp, HolderToEditorToHolderKeepsEverySetting) {
    const auto source = ChangedHolder();
    TEditor editor;
    source->AssignTo(&editor);
    // The holder keeps family and text colour together in its Font, while the widget has them in
    // its font and its palette, so both places are looked at.
    EXPECT_EQ(editor.font().family(), source->Font()->Name());
    EXPECT_EQ(editor.palette().color(QPalette::Text), source->Font()->Color());
    const auto copy = NewHolder();
    copy->Assign(&editor);
    // The copy began with the defaults, all of which differ in the source, so a setting lost on
    // the way back from the editor shows as a difference between the streams.
    EXPECT_EQ(ComponentStreamOf(*copy), ComponentStreamOf(*source));
}

TEST(EditorProp, HoldersCopyEverySettingAndTheExtensionsBothWays) {
    const auto source = ChangedHolder();
    TStringList extensions;
    extensions.Add(".txt");
    source->SetFileExtList(extensions);
    for (const bool viaAssignTo : {false, true}) {
        // A new destination for each direction keeps the second pass from succeeding on what the
        // first one copied.
        const auto dest = NewHolder();
        if (viaAssignTo)
            source->AssignTo(dest.get());
        else
            dest->Assign(source.get());
        EXPECT_EQ(ComponentStreamOf(*dest), ComponentStreamOf(*source)) << viaAssignTo;
        // The extension was added as ".txt"; asking in capitals also checks that the lookup
        // ignores case.
        EXPECT_TRUE(dest->HasFileExt(".TXT")) << viaAssignTo;
    }
}

TEST(EditorProp, AHolderAssignedToItselfKeepsItsSettings) {
    const auto holder = ChangedHolder();
    // The state is taken beforehand because source and destination are one object: a list emptied
    // before it is copied would lose its items, the bracket among them.
    const QByteArray before = ComponentStreamOf(*holder);
    holder->Assign(holder.get());
    holder->AssignTo(holder.get());
    EXPECT_EQ(ComponentStreamOf(*holder), before);
}

// Which of the four callbacks an assignment calls: only a holder's AssignTo sets HitStyle through the
// destination's setter.
TEST(EditorProp, AssignmentsCallTheChangeCallbacksOfTheirSetters) {
    TEditor editor;
    editor.SetColor(QColor(Qt::yellow));
    editor.SetHitStyle(TEditor::hsCaret);
    editor.ShowScrollBars(TEditor::ssBoth);
    editor.SetWordWrap(true);
    const auto changed = NewHolder();
    changed->Assign(&editor);

    struct Case {
        const char* name;
        std::function<void(TEditorProp&)> assign;
        int hitStyleCalls;
    };
    const Case cases[] = {
        {"from an editor", [&](TEditorProp& dest) { dest.Assign(&editor); }, 0},
        {"from a holder", [&](TEditorProp& dest) { dest.Assign(changed.get()); }, 0},
        {"to a holder", [&](TEditorProp& dest) { changed->AssignTo(&dest); }, 1},
    };
    for (const Case& c : cases) {
        // The callbacks are attached after the holder is built, so the lists hold only calls made
        // by the assignment.
        const auto dest = NewHolder();
        std::map<std::string, std::vector<QObject*>> calls;
        dest->OnColorChange = [&](QObject* sender) { calls["Color"].push_back(sender); };
        dest->OnHitStyleChange = [&](QObject* sender) { calls["HitStyle"].push_back(sender); };
        dest->OnScrollBarsChange = [&](QObject* sender) { calls["ScrollBars"].push_back(sender); };
        dest->OnWordWrapChange = [&](QObject* sender) { calls["WordWrap"].push_back(sender); };
        c.assign(*dest);
        // Comparing with a list of one checks two things at once: that the callback ran exactly
        // once and that the sender was the destination, not the source.
        const std::vector<QObject*> once{dest.get()};
        EXPECT_EQ(calls["Color"], once) << c.name;
        EXPECT_EQ(calls["ScrollBars"], once) << c.name;
        EXPECT_EQ(calls["WordWrap"], once) << c.name;
        // Looking up a name that was never called creates an empty list, which gives the expected
        // size of 0. The value itself must arrive in all three cases, with or without the call.
        EXPECT_EQ(calls["HitStyle"].size(), std::size_t(c.hitStyleCalls)) << c.name;
        EXPECT_EQ(dest->HitStyle(), TEditor::hsCaret) << c.name;
        EXPECT_EQ(dest->Color(), QColor(Qt::yellow)) << c.name;
    }
}

TEST(EditorProp, ForeignClassesRaiseTheAssignError) {
    const auto holder = NewHolder();
    QObject other;
    EXPECT_THROW(holder->Assign(&other), EConvertError);
    // Null is refused with the same error as an unrelated class. These errors reach the caller,
    // unlike a failure in the middle of an assignment, which is swallowed.
    EXPECT_THROW(holder->Assign(nullptr), EConvertError);
    EXPECT_THROW(holder->AssignTo(&other), EConvertError);
}

namespace {
// Records the number of rows each time the store rescans its text, which it does after every re-wrap.
class RowCountingEditor : public TEditor {
public:
    std::vector<int> RowsAtScans;
    std::unique_ptr<TRowScanner> CreateRowScanner() override {
        // The count is taken before the base class makes the scanner, whose result is passed on
        // unchanged. Scans without a new layout are recorded as well, so equal counts can follow
        // each other.
        RowsAtScans.push_back(GetRowCount());
        return TEditor::CreateRowScanner();
    }
};
} // namespace

// Into an editor, word wrap goes last and in the order that lays the text out anew at most once: a
// 100-byte line wrapped at 80 has two rows, at 40 three.
TEST(EditorProp, AssigningToAnEditorRewrapsItsTextAtMostOnce) {
    struct Case {
        bool editorWraps;
        bool holderWraps;
        int rowsBefore;
        int rowsAfter;
    };
    // Both cases also change the wrap width to 40, which makes the order visible. Turning wrap off
    // must come before the width, or the rows would go from 2 to 3 to 1; turning it on must come
    // after the width, or they would go from 1 to 2 to 3.
    for (const Case c : {Case{true, false, 2, 1}, Case{false, true, 1, 3}}) {
        RowCountingEditor editor;
        editor.Lines()->SetText(std::string(100, 'a'));
        editor.SetWordWrap(c.editorWraps);
        ASSERT_EQ(editor.GetRowCount(), c.rowsBefore);
        const auto holder = NewHolder();
        holder->SetWordWrap(c.holderWraps);
        holder->WrapOption()->SetWrapByte(40);
        // Setting the text and the wrap mode has already caused scans, which must not be counted.
        editor.RowsAtScans.clear();
        holder->AssignTo(&editor);
        EXPECT_EQ(editor.WordWrap(), c.holderWraps);
        EXPECT_EQ(editor.WrapOption()->WrapByte(), 40);
        EXPECT_EQ(editor.GetRowCount(), c.rowsAfter);
        int layouts = 0;
        int rows = c.rowsBefore;
        for (const int scanned : editor.RowsAtScans) {
            // A layout is counted where the row count differs from that of the scan before,
            // starting from the count before the assignment. Scans at 1, 1 after 2 rows make one
            // layout; scans at 3, 1 would make two.
            layouts += scanned != rows ? 1 : 0;
            rows = scanned;
        }
        EXPECT_EQ(layouts, 1) << "holder wraps: " << c.holderWraps;
    }
}

namespace {
class FailingRuler : public TEditorRuler {
public:
    void Assign(const QObject*) override { throw std::runtime_error("ruler"); }
};

class HolderWithFailingRuler : public TEditorProp {
public:
    HolderWithFailingRuler(TCreateKey Key, QObject* Owner) : TEditorProp(Key, Owner) {}

protected:
    // This override is reached only when the base class asks for its ruler after its own
    // constructor has finished, as a virtual call inside that constructor would not get here.
    std::unique_ptr<TEditorRuler> CreateRuler() override { return std::make_unique<FailingRuler>(); }
};
} // namespace

// A failure part-way is swallowed: what came before it stays, what comes after is not assigned.
TEST(EditorProp, AFailurePartWayKeepsWhatWasAssigned) {
    TEditor editor;
    editor.SetColor(QColor(Qt::yellow));
    editor.Marks()->EofMark()->SetVisible(true);
    editor.SetWordWrap(true);
    std::unique_ptr<TEditorProp> holder(TFileExtComponent::Create<HolderWithFailingRuler>());
    EXPECT_NO_THROW(holder->Assign(&editor));
    EXPECT_EQ(holder->Color(), QColor(Qt::yellow));
    EXPECT_TRUE(holder->Marks()->EofMark()->Visible());
    // Wrap is on in the editor but is assigned after the ruler, so the holder still has its
    // default.
    EXPECT_FALSE(holder->WordWrap());

    const auto source = NewHolder();
    source->SetColor(QColor(Qt::cyan));
    // Here the throwing ruler belongs to the destination, so the failure arises while AssignTo of
    // an ordinary holder is writing into it.
    std::unique_ptr<TEditorProp> other(TFileExtComponent::Create<HolderWithFailingRuler>());
    EXPECT_NO_THROW(source->AssignTo(other.get()));
    EXPECT_EQ(other->Color(), QColor(Qt::cyan));
}

TEST(EditorProp, ANewHolderTakesTheSystemWindowColours) {
    const QPalette saved = QGuiApplication::palette();
    QPalette system = saved;
    system.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    system.setColor(QPalette::Text, QColor(0x40, 0x50, 0x60));
    QGuiApplication::setPalette(system);
    const auto holder = NewHolder();
    // The palette belongs to the whole application and is put back before the checks. The holder
    // must have taken its colours when it was created, since the system ones are different again
    // by now.
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(holder->Color(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(holder->Font()->Color(), QColor(0x40, 0x50, 0x60));
    EXPECT_EQ(holder->Font()->Name(), QStringLiteral("FixedSys"));
}

namespace {
class EditorPropStorage : public testing::Test {
protected:
    QTemporaryDir dir;
    // Registry writes go below the temporary directory. The folder is reset in TearDown, which
    // runs before the dir member is destroyed and the directory removed.
    void SetUp() override { SetRegistryFolder(dir.filePath("registry")); }
    void TearDown() override { SetRegistryFolder(QString()); }
};

TEST_F(EditorPropStorage, AHolderReadsBackEverySettingFromIniAndRegistry) {
    const QString ini = dir.filePath("settings.ini");
    struct Case {
        const char* name;
        std::function<void(TEditorProp&)> write;
        std::function<bool(TEditorProp&)> read;
    };
    const Case cases[] = {
        {"ini", [&](TEditorProp& p) { p.WriteIni(ini, "Editor", "UserProp"); },
         [&](TEditorProp& p) { return p.ReadIni(ini, "Editor", "UserProp"); }},
        {"registry", [](TEditorProp& p) { p.WriteReg("Software\\Quillet", "Editor", "UserProp"); },
         [](TEditorProp& p) { return p.ReadReg("Software\\Quillet", "Editor", "UserProp"); }},
    };
    const auto source = ChangedHolder();
    TStringList extensions;
    extensions.Add(".txt");
    source->SetFileExtList(extensions);
    for (const Case& c : cases) {
        c.write(*source);
        const auto copy = NewHolder();
        // A failed read ends the test here, as comparing a holder that was not filled would only
        // add misleading differences.
        ASSERT_TRUE(c.read(*copy)) << c.name;
        EXPECT_EQ(ComponentStreamOf(*copy), ComponentStreamOf(*source)) << c.name;
        EXPECT_EQ(copy->Font()->Color(), source->Font()->Color()) << c.name;
    }
}

} // namespace
