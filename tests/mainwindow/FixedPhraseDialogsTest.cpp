// The fixed-phrase settings dialog and insertion palette on a real main window: saving to the
// registry and what the window's commands make of it, inserting from either tab of the palette, and
// the palette's place on the screen.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Cp932.h"
#include "base/system/DateMacros.h"
#include "engine/EditorStrings.h"
#include "tools/FixedPhraseForms.h"
#include "tools/FixedPhraseRules.h"
#include "settings/FixedPhrases.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorsGeneral.h"
#include "services/OpenRequest.h"
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Checks the help text and the palette's placement as plain functions, then drives the settings
// dialog and the palette on a main window. A phrase goes from a dialog editor into the registry,
// from there into the list FixedPhrase reads, and then into the document. Editors, previews and
// buttons count from 0 but phrases from 1, so Editors[3] is phrase 4. Both windows delete
// themselves after closing, which the tests follow with a QPointer.
TEST(FixedPhraseRules, TheHelpListsEveryKeywordWithItsExample) {
    // Month, day and time have single digits, so the examples also show that zeros are filled in.
    const QDateTime Now(QDate(2010, 4, 5), QTime(9, 8, 7));
    const QStringList Lines = FixedPhraseHelpText(Now).split(QStringLiteral("\r\n"));
    ASSERT_EQ(Lines.size(), 11);
    EXPECT_EQ(Lines[0], QStringLiteral("定型句に利用出来るキーワードは以下の通りです。"));
    EXPECT_EQ(Lines[1], QString());
    EXPECT_EQ(Lines[2], QStringLiteral("%D 日付 ex.2010/04/05"));
    EXPECT_EQ(Lines[3], QStringLiteral("%d 日付 ex.20100405"));
    EXPECT_EQ(Lines[8], QStringLiteral("%T 時間 ex.09:08:07"));
    EXPECT_EQ(Lines[9], QStringLiteral("%t 時間 ex.090807"));
    EXPECT_TRUE(Lines[10].startsWith(QStringLiteral("%E 曜日 ex.")));
}

TEST(FixedPhraseRules, ThePaletteIsKeptInsideTheWorkArea) {
    const QRect Work(0, 0, 1000, 700);
    const QSize Size(300, 200);
    struct Case {
        QPoint At, Expected;
    };
    // The right and bottom limits leave 4 pixels free: 1000 - 300 - 4 is 696 and 700 - 200 - 4 is
    // 496. At the left and top the palette may touch the edge, so negative places become 0.
    for (const Case& C : {Case{{100, 100}, {100, 100}}, Case{{900, 100}, {696, 100}}, Case{{100, 650}, {100, 496}},
                          Case{{-50, -80}, {0, 0}}, Case{{5000, 5000}, {696, 496}}})
        EXPECT_EQ(FitPaletteToWorkArea(C.At, Size, Work), C.Expected) << C.At.x() << "," << C.At.y();
    // A work area right of the primary one keeps the palette on its own screen.
    EXPECT_EQ(FitPaletteToWorkArea({1500, 100}, Size, QRect(1000, 0, 1000, 700)), QPoint(1500, 100));
    // A place left of this work area is brought to its left edge at 1000, not to 0.
    EXPECT_EQ(FitPaletteToWorkArea({100, 100}, Size, QRect(1000, 0, 1000, 700)), QPoint(1000, 100));
    // A tab holds five phrases and its buttons are numbered from 1 here, so tab 1 with button 1
    // gives 1 * 5 + 1 = 6.
    EXPECT_EQ(PalettePhraseNumber(0, 1), 1);
    EXPECT_EQ(PalettePhraseNumber(1, 1), 6);
    EXPECT_EQ(PalettePhraseNumber(1, 5), 10);
}

class FixedPhraseDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        ShowAndSettle(*Form);
        Editor = Form->NewEditor(TOpenRequest(QString()));
        ASSERT_NE(Editor, nullptr);
        // The phrases are kept outside the window, so they are read anew to drop what an earlier
        // test has set.
        LoadFixedPhrases();
    }
    // The date in the form that %D produces.
    QString Today() const { return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")); }
    TMorvaEditorSP* Editor = nullptr;
};

TEST_F(FixedPhraseDialogs, SavingWritesTheRegistryReloadsAndUpdatesTheCommands) {
    QPointer<TFormSQL> Dialog = new TFormSQL(Form.get());
    Dialog->show();
    // The editors are filled some time after the dialog is shown. Changing them earlier could be
    // overwritten by that filling.
    ASSERT_TRUE(PumpUntil([&] { return !Dialog->Editors[0]->Lines()->Text().empty(); }));
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("定型句の設定"));
    EXPECT_EQ(Dialog->TabControl1->count(), 10);
    EXPECT_EQ(Dialog->Editors[0]->Lines()->Text(), "%D");
    EXPECT_EQ(cp932::ToUnicode(Dialog->Editors[2]->Lines()->Text()), QStringLiteral("次回は、%Dの予定です。"));

    Dialog->Editors[0]->SetText(std::string());
    Dialog->Editors[3]->SetText("first\r\nsecond");
    // Both commands are set to the opposite of what is expected, so the later checks pass only if
    // saving has updated them.
    Form->Action(QStringLiteral("Action4"))->setEnabled(false);
    Form->Action(QStringLiteral("Action1"))->setEnabled(true);
    Dialog->ButtonSave->click();
    ASSERT_TRUE(PumpUntil([&] { return Dialog.isNull(); }));

    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKey(QStringLiteral("\\Software\\Morva\\Quillet\\TEIKEI"), false));
    EXPECT_EQ(Registry.ReadString(QStringLiteral("KeySQL4")), QStringLiteral("first\r\nsecond"));
    // The value must exist and be empty. That is how a phrase the user emptied differs from one
    // not yet stored, for which the default "%D" would come back.
    EXPECT_TRUE(Registry.ValueExists(QStringLiteral("KeySQL1")));
    EXPECT_EQ(Registry.ReadString(QStringLiteral("KeySQL1")), QString());
    EXPECT_EQ(FixedPhrase(4), "first\r\nsecond");
    EXPECT_EQ(FixedPhrase(1), "") << "an emptied phrase stays empty, not its default";
    EXPECT_TRUE(Form->Action(QStringLiteral("Action4"))->isEnabled());
    EXPECT_FALSE(Form->Action(QStringLiteral("Action1"))->isEnabled());

    // A phrase stored in the JIS forms other programs write (U+301C) reads back as the twins.
    Registry.WriteString(QStringLiteral("KeySQL5"), QStringLiteral("\u301C\u2016\u2212\u2014"));
    // The value was written past the dialog, so the phrases have to be loaded again before it can
    // be seen.
    LoadFixedPhrases();
    EXPECT_EQ(FixedPhrase(5), "\x81\x60\x81\x61\x81\x7C\x81\x5C");

    // Inserted as two lines.
    Editor->SetText("");
    PostMessage(Form.get(), WM_INSERTPHRASE, 4, 4);
    // The insertion was posted, so it has not happened until events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(Editor->Lines()->Count(), 2);
}

TEST_F(FixedPhraseDialogs, EditCommandsWorkOnTheActiveTabAndCancelWritesNothing) {
    QPointer<TFormSQL> Dialog = new TFormSQL(Form.get());
    Dialog->show();
    ASSERT_TRUE(PumpUntil([&] { return !Dialog->Editors[0]->Lines()->Text().empty(); }));
    Dialog->TabControl1->setCurrentIndex(1);
    Dialog->ButtonSave->setFocus(); // the commands follow the tab, not the focus
    Dialog->EditSelectAllStd->trigger();
    Dialog->EditCutStd->trigger();
    // The first tab still has its text, so the cut took place on the tab shown and nowhere else.
    EXPECT_EQ(Dialog->Editors[1]->Lines()->Text(), "");
    EXPECT_EQ(Dialog->Editors[0]->Lines()->Text(), "%D");
    Dialog->TabControl1->setCurrentIndex(4);
    Dialog->EditPasteStd->trigger();
    // The pasted "%T" is what the cut put on the clipboard, the default text of the second phrase.
    EXPECT_EQ(Dialog->Editors[4]->Lines()->Text(), "%T");
    Dialog->Editors[5]->SetText("never saved");
    Dialog->ButtonCancel->click();
    ASSERT_TRUE(PumpUntil([&] { return Dialog.isNull(); }));
    TRegistry Registry;
    // Passes when the key is missing as well as when it lacks this value, since either means that
    // nothing was stored.
    EXPECT_FALSE(Registry.OpenKey(QStringLiteral("\\Software\\Morva\\Quillet\\TEIKEI"), false) &&
                 Registry.ValueExists(QStringLiteral("KeySQL5")));
    EXPECT_EQ(FixedPhrase(5), "");
    EXPECT_EQ(FixedPhrase(6), "");
}

TEST_F(FixedPhraseDialogs, ThePaletteInsertsThePhraseOfItsTabWithTheDateFilledIn) {
    // Set before the palette opens, so its second tab has a phrase to show.
    SetFixedPhrase(6, "six");
    QPointer<TFormTeikeiIns> Palette = ShowPhrasePalette(Form.get(), Editor);
    QCoreApplication::processEvents();
    EXPECT_EQ(Palette->windowTitle(), QStringLiteral("定型句挿入"));
    // The preview shows the phrase as stored, with its keyword. The date is filled in when the
    // phrase is inserted.
    EXPECT_EQ(Palette->Previews[0]->Lines()->Text(), "%D");
    EXPECT_TRUE(Palette->Previews[0]->ReadOnly());

    Editor->SetText("");
    Palette->Buttons[2]->click();
    EXPECT_EQ(cp932::ToUnicode(Editor->Lines()->Text()), QStringLiteral("次回は、%1の予定です。").arg(Today()));

    // Changing the tab refills the same previews and buttons, so the first button now stands for
    // phrase 6.
    Palette->TabSet->setCurrentIndex(1);
    EXPECT_EQ(Palette->Previews[0]->Lines()->Text(), "six");
    Editor->SetText("");
    Palette->Buttons[0]->click();
    EXPECT_EQ(Editor->Lines()->Text(), "six");

    Palette->move(123, 45);
    // The place is read back from the window, as the platform may not put it exactly where it was
    // asked to.
    const QPoint Kept = Palette->pos();
    Palette->close();
    // The place is read from storage after the palette is gone, so it cannot come from the open
    // window.
    ASSERT_TRUE(PumpUntil([&] { return Palette.isNull(); }));
    EXPECT_EQ(ReadPhrasePalettePosition({0, 0}), Kept);
}

TEST_F(FixedPhraseDialogs, AStoredPlaceOffTheScreenIsBroughtBack) {
    // Lies too far left and too far down, so both directions have to be corrected. The palette is
    // also opened without an editor here.
    WritePhrasePalettePosition({-4000, 90000});
    QPointer<TFormTeikeiIns> Palette = ShowPhrasePalette(Form.get(), nullptr);
    const QRect Work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(Work.contains(Palette->pos())) << Palette->pos().x() << "," << Palette->pos().y();
    Palette->close();
}

} // namespace
