// The editor control as a whole: what it is at creation, how its option objects reach it, and shared
// stores.
#include "engine/Editor.h"
#include "engine/EditorFountain.h"
#include "engine/EditorStrings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {
// Records every change notification the control receives.
class SpyEditor : public TEditor {
public:
    // Kept in order of arrival with duplicates, so comparing the whole list shows who reported and
    // how often.
    std::vector<QObject*> Senders;
    void PropertyChanged(QObject* Sender) override {
        // The sender is noted before the base class reacts, so the record also holds if that
        // reaction changes the control; forwarding keeps the control's normal behaviour under
        // test.
        Senders.push_back(Sender);
        TEditor::PropertyChanged(Sender);
    }
};
} // namespace

TEST(EditorControl, StartsAsAPlainWhiteControlWithoutScrollBars) {
    TEditor editor;
    EXPECT_EQ(editor.property("BorderStyle").toInt(), TEditor::bsNone);
    EXPECT_EQ(editor.ScrollBars(), TEditor::ssNone);
    EXPECT_TRUE(editor.WantReturns);
    EXPECT_TRUE(editor.WantTabs);
    EXPECT_EQ(editor.font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(editor.font().pointSize(), 12);
    EXPECT_EQ(editor.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(editor.Color(), QColor(Qt::white));
    EXPECT_EQ(editor.HitStyle(), TEditor::hsSelect);
    EXPECT_EQ(editor.ScrollbarSumOption(), TEditor::mvAutoSize);
    EXPECT_FALSE(editor.HandleAllocated());
    ASSERT_NE(editor.PopupMenu(), nullptr);
    EXPECT_TRUE(editor.PopupMenu()->actions().isEmpty());
    ASSERT_NE(editor.View(), nullptr);
    // With no scheme assigned, GetFountain falls back to the one the view owns.
    EXPECT_EQ(editor.GetFountain(), editor.View()->Fountain());
    // "_" joins words; punctuation and the blanks delimit them.
    EXPECT_FALSE(editor.Delimiters()['_']);
    // The table is indexed by byte value, not by character. 0xA5 and 0xA6 pin a boundary: the
    // first delimits, its neighbour does not.
    EXPECT_FALSE(editor.Delimiters()[0x81]);
    EXPECT_TRUE(editor.Delimiters()[' ']);
    EXPECT_TRUE(editor.Delimiters()[0xA5]);
    EXPECT_FALSE(editor.Delimiters()[0xA6]);
}

TEST(EditorControl, PublishesItsPropertiesInStreamOrder) {
    TEditor editor;
    const QMetaObject* meta = editor.metaObject();
    QStringList names;
    // Starting at TEditor's own property offset leaves out what the Qt base classes publish, so
    // only the control's own properties are compared.
    for (int i = TEditor::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    // The comparison depends on order: moving a property declaration fails here even when the set
    // of names stays the same.
    EXPECT_EQ(names, QStringList({"BorderStyle", "Caret", "Color", "Fountain", "Font", "HitStyle", "Imagebar",
                                  "ImageDigits", "ImageMarks", "Lines", "Marks", "Margin", "Leftbar", "ReadOnly",
                                  "ReserveWordList", "Ruler", "ScrollBars", "Speed", "UndoListMax", "View",
                                  "WantReturns", "WantTabs", "WordWrap", "WrapOption", "RowMargin",
                                  "ScrollbarSumOption"}));
}

TEST(EditorControl, UndoListMaxNeverFallsBelowSixtyFour) {
    TEditor editor;
    // 10 lies under the floor and is stored as 64; 100 lies above it and is kept as given.
    editor.SetUndoListMax(10);
    EXPECT_EQ(editor.UndoListMax(), 64);
    editor.SetUndoListMax(100);
    EXPECT_EQ(editor.UndoListMax(), 100);
}

// Which option changes reach the control, and as whose change.
TEST(EditorControl, OptionObjectsReportRealChangesWithThemselvesAsSender) {
    struct Case {
        const char* name;
        std::function<void(TEditor&)> change;
        // A function instead of a pointer, because each case gets a new editor and its option
        // objects have no address yet when the table is built.
        std::function<QObject*(TEditor&)> sender; // null: the control hears nothing
    };
    // Setters that leave the value as it was stay silent, and so does assigning the plain SoftTab
    // field. A change inside a nested object is reported by the option object that holds it:
    // recolouring WrapMark names Marks as the sender.
    const std::vector<Case> cases = {
        {"tab width", [](TEditor& e) { e.Caret()->SetTabSpaceCount(4); }, [](TEditor& e) { return e.Caret(); }},
        {"tab width clamped to what it is", [](TEditor& e) { e.Caret()->SetTabSpaceCount(12); }, nullptr},
        {"plain caret option", [](TEditor& e) { e.Caret()->SoftTab = true; }, nullptr},
        {"mark colour", [](TEditor& e) { e.Marks()->WrapMark()->SetColor(Qt::red); },
         [](TEditor& e) { return e.Marks(); }},
        {"margin", [](TEditor& e) { e.Margin()->SetLeft(-5); }, [](TEditor& e) { return e.Margin(); }},
        {"gauge 9 is 8", [](TEditor& e) { e.Ruler()->SetGaugeRange(9); }, [](TEditor& e) { return e.Ruler(); }},
        {"left bar digits", [](TEditor& e) { e.Leftbar()->SetColumn(0); }, [](TEditor& e) { return e.Leftbar(); }},
        {"image bar", [](TEditor& e) { e.Imagebar()->SetVisible(false); }, [](TEditor& e) { return e.Imagebar(); }},
        {"speed", [](TEditor& e) { e.Speed()->SetCaretVerticalAc(4); }, nullptr},
        {"view option", [](TEditor& e) { e.View()->SetMail(true); }, [](TEditor& e) { return e.View(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh spy for each case keeps reports from mixing. Its list starts empty, as virtual
        // calls made while the TEditor base is being constructed do not reach this override.
        SpyEditor editor;
        c.change(editor);
        if (c.sender) {
            // Equality with a one-element list demands exactly one report; a second one from the
            // same sender would fail as well.
            EXPECT_EQ(editor.Senders, std::vector<QObject*>{c.sender(editor)});
        } else {
            EXPECT_TRUE(editor.Senders.empty());
        }
    }
}

TEST(EditorControl, TheUnderlineGivesEveryRowAGapPixel) {
    TEditor editor;
    // The test never writes RowGap itself: the control derives it from the underline's visibility,
    // 1 while shown and 0 once hidden.
    editor.Marks()->Underline()->SetVisible(true);
    EXPECT_EQ(editor.Margin()->RowGap, 1);
    editor.Marks()->Underline()->SetVisible(false);
    EXPECT_EQ(editor.Margin()->RowGap, 0);
}

TEST(EditorControl, ACaretChangeEmptiesTheUndoListsOnceTheWindowExists) {
    TEditor editor;
    editor.Lines()->SetText("abc\r\n");
    // Replacing row 0 directly in the store leaves an undo entry. The assertion after it matters,
    // since without an entry the final check would pass for nothing.
    editor.ScreenStrings().UpdateRows(0, 1, "abd\r\n");
    ASSERT_TRUE(editor.CanUndo());
    // The handle has to exist before the style changes, because the lists are emptied only from
    // then on.
    editor.CreateHandle();
    ASSERT_TRUE(editor.HandleAllocated());
    editor.Caret()->SetStyle(TEditorCaret::csBrief);
    EXPECT_FALSE(editor.CanUndo());
}

TEST(EditorControl, RowMarksOutsideTheTextChangeNothing) {
    TEditor editor;
    editor.Lines()->SetText("a\r\nb\r\n");
    // The text has rows 0 and 1, so -1 and 2 are the nearest rows outside it on either side.
    editor.SetRowMarks(-1, 0x3);
    editor.SetRowMarks(2, 0x3);
    EXPECT_EQ(editor.ScreenStrings().RowMarkUnion(), 0);
    editor.SetRowMarks(1, 0x5);
    EXPECT_EQ(editor.GetRowMarks(1), 0x5);
    EXPECT_EQ(editor.ScreenStrings().RowMarkUnion(), 0x5);
    // SetRowMarks replaces the mask of the row. No other row carries bit 0, so the union must drop
    // from 0x5 to 0x4 and not merely gather bits.
    editor.SetRowMarks(1, 0x4);
    EXPECT_EQ(editor.ScreenStrings().RowMarkUnion(), 0x4);
    // Reading past the end is allowed and gives neutral answers: no marks, an empty string, and 2
    // from GetRows for this text of two rows.
    EXPECT_EQ(editor.GetRowMarks(7), 0);
    EXPECT_EQ(editor.GetRows(7), 2);
    EXPECT_EQ(editor.GetListString(7), "");
}

TEST(EditorControl, TwoControlsShareOneStoreAndEitherMayGoFirst) {
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst);
        auto first = std::make_unique<TEditor>();
        auto second = std::make_unique<TEditor>();
        first->Lines()->SetText("shared\r\ntext");
        second->AttachScreenStrings(first.get());
        // A weak pointer watches the store without owning it, so it expires exactly when the last
        // control lets go.
        const std::weak_ptr<TEditorScreenStrings> store = first->SharedScreenStrings();
        ASSERT_EQ(&first->ScreenStrings(), &second->ScreenStrings());
        EXPECT_EQ(second->Lines()->Get(1), "text");
        (firstGoesFirst ? first : second).reset();
        // Only one of the two pointers is still set here, whichever control was destroyed first.
        TEditor& survivor = first ? *first : *second;
        // The last row had no line end, so Add supplies one before "more" and leaves the new last
        // row open. Added to an empty store, as in the next test, a line gets its own line end.
        survivor.Lines()->Add("more");
        EXPECT_EQ(survivor.Lines()->Text(), "shared\r\ntext\r\nmore");
        EXPECT_FALSE(store.expired());
        (first ? first : second).reset();
        EXPECT_TRUE(store.expired());
    }
}

TEST(EditorControl, AControlThatLeavesAStoreDuringItsNotificationKeepsItAlive) {
    TEditor owner;
    TEditor other;
    TEditor view;
    view.AttachScreenStrings(&owner);
    // The handler runs inside the owner's Add, because both controls share the store, and swaps
    // the view's store while that notification is still under way.
    view.OnChange = [&](TEditor*) { view.AttachScreenStrings(&other); };
    owner.Lines()->Add("x");
    EXPECT_EQ(&view.ScreenStrings(), &other.ScreenStrings());
    EXPECT_EQ(owner.Lines()->Text(), "x\r\n");
}

TEST(EditorControl, ReserveWordsGoToTheViewsOwnSchemeEvenWithAnotherAssigned) {
    TEditor editor;
    // The test keeps ownership of the assigned scheme; the editor only refers to it, which is why
    // resetting this pointer below leaves Fountain() null.
    std::unique_ptr<TEditorFountain> assigned(TFountain::Create<TEditorFountain>());
    editor.SetFountain(assigned.get());
    EXPECT_EQ(editor.GetFountain(), assigned.get());
    editor.SetReserveWordList({"begin", "end"});
    EXPECT_EQ(editor.ReserveWordList(), QByteArrayList({"begin", "end"}));
    EXPECT_EQ(editor.View()->Fountain()->ReserveWordList()->Count(), 2);
    EXPECT_EQ(assigned->ReserveWordList()->Count(), 0);
    // A scheme that goes away is forgotten.
    assigned.reset();
    EXPECT_EQ(editor.Fountain(), nullptr);
    EXPECT_EQ(editor.GetFountain(), editor.View()->Fountain());
}

TEST(EditorControl, SelectionModeChangesAreAnnouncedOnlyWhenTheyChange) {
    TEditor editor;
    int announced = 0;
    editor.OnSelectionModeChange = [&](TEditor*) { ++announced; };
    // Three calls give two announcements: 0 to 1 and 1 to 0 count, the repeated 1 does not.
    editor.SetSelectionMode(1);
    editor.SetSelectionMode(1);
    editor.SetSelectionMode(0);
    EXPECT_EQ(announced, 2);
}

TEST(EditorControl, ATextChangeMarksTheControlModifiedAndLoadingClearsIt) {
    TEditor editor;
    int changes = 0;
    editor.OnChange = [&](TEditor*) { ++changes; };
    editor.Lines()->Add("x");
    EXPECT_TRUE(editor.Modified);
    EXPECT_EQ(changes, 1);

    // While streaming in, word wrap is only recorded; the end of loading wraps once.
    TEditor loaded;
    loaded.BeginLoading();
    loaded.WrapOption()->SetWrapByte(20);
    loaded.SetWordWrap(true);
    loaded.setProperty("Lines", QVariant::fromValue(QByteArrayList{QByteArray(30, 'a')}));
    // The line of 30 bytes is still one row although the wrap width is 20. Loaded() then splits it
    // into 20 and 10 bytes, giving two rows.
    EXPECT_EQ(loaded.GetRowCount(), 1);
    loaded.Loaded();
    EXPECT_EQ(loaded.GetRowCount(), 2);
    EXPECT_FALSE(loaded.Modified);
}

TEST(EditorControl, ThePopupMenuCommandsActOnTheirEditor) {
    TEditor editor;
    editor.Lines()->SetText("a\r\nb\r\n");
    TEditorPopupMenu& menu = *editor.PopupMenu();
    QAction mark;
    // The menu handlers take the mark number from the action's data, so 3 stands for bit 1 << 3 in
    // the row's mask. Clicking toggles that bit on the caret's row.
    mark.setData(3);
    editor.SetRow(1);
    menu.RowMarkClick(&mark);
    EXPECT_EQ(editor.GetRowMarks(1), 1 << 3);
    menu.RowMarkClick(&mark);
    EXPECT_EQ(editor.GetRowMarks(1), 0);
    menu.RowMarkClick(&mark);
    // The caret leaves the marked row first, otherwise the jump could not be told from doing
    // nothing.
    editor.SetRow(0);
    menu.GotoRowMarkClick(&mark);
    EXPECT_EQ(editor.Row(), 1);

    // Without its item the box-mode command does nothing; with it, it switches the mode.
    menu.BoxModeClick(nullptr);
    EXPECT_EQ(editor.SelectionMode(), 0);
    QAction box;
    box.setCheckable(true);
    menu.SetBoxModeItem(&box);
    menu.BoxModeClick(&box);
    // Nobody checks the item by hand: the command itself flips both the item and the selection
    // mode.
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(editor.SelectionMode(), 1);
    menu.BoxModeClick(&box);
    EXPECT_EQ(editor.SelectionMode(), 0);

    // These three commands build on each other: everything is selected, deleted down to zero rows,
    // and brought back with both line ends by a single undo.
    menu.SelectAllClick(nullptr);
    EXPECT_EQ(editor.GetSelText(), "a\r\nb\r\n");
    menu.DeleteClick(nullptr);
    EXPECT_EQ(editor.GetRowCount(), 0);
    menu.UndoClick(nullptr);
    EXPECT_EQ(editor.Lines()->Text(), "a\r\nb\r\n");
}
