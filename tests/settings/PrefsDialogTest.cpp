// The preferences dialog: its input check, the apply and the reset, the editor settings page's filling
// and saving, and the filter entry dialog.
#include "tests/settings/PrefsDialogFixture.h"

#include "settings/DocumentMemory.h"
#include "base/controls/FlatButtons.h"
#include "colouring/FountainLoader.h"
#include "base/greptool/GrepFontSizes.h"
#include "platform/FontSubstitutes.h"
#include "platform/LockKeys.h"
#include "tests/support/ModalAnswerer.h"
#include "platform/MessageNumbers.h"
#include "editor/MorvaEditorSP.h"
#include "platform/PostedMessage.h"
#include "settings/dialogs/PrefsFilterGrid.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/PrefsVariables.h"
#include "settings/dialogs/QuPrefs.h"
#include "platform/Registry.h"
#include "base/store/SettingsBackEnds.h"
#include "settings/SettingsLoad.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/SettingsTransfer.h"
#include "settings/dialogs/UnitDialofExt.h"
#include "base/controls/UpDown.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <QProcess>

#include <map>
#include <set>
#include <unistd.h>

namespace {

// Drives the preferences dialog as a user does and checks what it shows, refuses and stores. Most
// tests set the preferences first, open the dialog so that its controls fill from them, change
// controls, and then either call SaveControls, which moves the values into the settings in memory,
// or apply through ApplySettings or a button, which also checks, stores and reads back. A
// ModalAnswerer must exist before a step that may open a message box; it gives the listed answers
// and keeps the texts. The last two tests cover the filter entry dialog and the lock keys.
TEST_F(PrefsDialog, TheInputCheckRefusesTheFirstFaultInItsOrder) {
    auto Dialog = Open();
    const QString Folder = dir.path();
    struct Case {
        const char* Name;
        std::function<void(TQuPrefsForm&)> Change;
        const char* Fault; // null: passes
    };
    // Each row makes one change to a valid form. The limits are tried on both sides: a size of 99
    // is refused and 100 passes. The character 表 passes because its second byte in code page 932
    // equals a backslash, so a check that went byte by byte would refuse it wrongly.
    const Case Cases[] = {
        {"letters in the position", [](TQuPrefsForm& D) { D.EditIchiTate->Edit->setText("abc"); }, "ウインドウ位置の設定が不正です。"},
        {"position off the screen", [](TQuPrefsForm& D) { D.EditIchiYoko->Edit->setText("-101"); }, "ウインドウが、画面からはみ出します。"},
        {"letters in the size", [](TQuPrefsForm& D) { D.EditSizeYoko->Edit->setText("x"); }, "ウインドウサイズの設定が不正です。"},
        {"size 99", [](TQuPrefsForm& D) { D.EditSizeTate->Edit->setText("99"); }, "ウインドウサイズが小さすぎるか、画面サイズを超えています。"},
        {"size 100", [](TQuPrefsForm& D) { D.EditSizeTate->Edit->setText("100"); }, nullptr},
        {"position fault before size fault",
         [](TQuPrefsForm& D) {
             // Both fields are wrong here; only the message for the position may appear, which
             // fixes the order of the checks.
             D.EditSizeTate->Edit->setText("99");
             D.EditIchiTate->Edit->setText("?");
         },
         "ウインドウ位置の設定が不正です。"},
        {"read size", [](TQuPrefsForm& D) { D.EditPreSize->Edit->setText("5k"); }, "読み込みサイズが不正です。"},
        {"question mark in the extension, box off",
         [](TQuPrefsForm& D) {
             // The extension is checked even while its box is off.
             D.CheckBoolExt->setChecked(false);
             D.EditExtension->setText("t?t");
         },
         "'\\/:､;*?<>|'は拡張子に使用できません。"},
        {"half-width comma in the extension", [](TQuPrefsForm& D) { D.EditExtension->setText(QStringLiteral("a､b")); },
         "'\\/:､;*?<>|'は拡張子に使用できません。"},
        {"double-byte character with a backslash trail byte", [](TQuPrefsForm& D) { D.EditExtension->setText(QStringLiteral("表")); }, nullptr},
        {"backup into the document itself",
         [](TQuPrefsForm& D) {
             D.CheckBackup->setChecked(true);
             D.CheckBackupExtBak->setChecked(true);
         },
         "バックアップファイルと保存ファイルが同一になる設定になっています。"},
        {"the same backup into the recycle bin",
         [](TQuPrefsForm& D) {
             D.CheckBackup->setChecked(true);
             D.CheckBackupExtBak->setChecked(true);
             D.CheckRecycle->setChecked(true);
         },
         nullptr},
        {"missing backup folder",
         [Folder](TQuPrefsForm& D) {
             D.CheckBackup->setChecked(true);
             D.EditBackupDir->setText(Folder + "/missing");
         },
         "フォルダが存在しません。"},
        {"existing backup folder",
         [Folder](TQuPrefsForm& D) {
             D.CheckBackup->setChecked(true);
             D.EditBackupDir->setText(Folder);
         },
         nullptr},
        {"wrap width typed out of range without leaving the field", [](TQuPrefsForm& D) { D.EditWrapBytes->Edit->setText("5000"); },
         "行折り返しは、20～2000バイトまでで設定してください。"},
        {"tab width typed out of range", [](TQuPrefsForm& D) { D.EditTabWidth->Edit->setText("9"); }, "「タブの幅」は、2～8で設定してください。"},
        {"read size out of range", [](TQuPrefsForm& D) { D.EditPreSize->Edit->setText("100"); }, "「読込サイズ(Byte)」は、512～10240で設定してください。"},
    };
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Name);
        // The dialog is shared by the rows, so every field a row may touch goes back to a valid
        // value first; a fault left by an earlier row would otherwise be reported instead.
        Dialog->EditIchiTate->SetPosition(10);
        Dialog->EditIchiYoko->SetPosition(10);
        Dialog->EditSizeTate->SetPosition(400);
        Dialog->EditSizeYoko->SetPosition(400);
        Dialog->EditPreSize->SetPosition(5120);
        Dialog->EditWrapBytes->SetPosition(100);
        Dialog->EditTabWidth->SetPosition(4);
        Dialog->EditExtension->setText("txt");
        Dialog->EditBackupDir->clear();
        for (QCheckBox* Box : {Dialog->CheckBackup, Dialog->CheckBackupExtBak, Dialog->CheckBackupDate, Dialog->CheckRecycle})
            Box->setChecked(false);
        Row.Change(*Dialog);
        ModalAnswerer Answers({});
        const bool Passed = Dialog->ValidateInput();
        EXPECT_EQ(Passed, Row.Fault == nullptr);
        if (Row.Fault) {
            // Exactly one message means the check stops at the first fault.
            ASSERT_EQ(Answers.Texts.size(), 1u);
            EXPECT_TRUE(Answers.Texts[0].contains(QString::fromUtf8(Row.Fault))) << Answers.Texts[0].toStdString();
        } else {
            EXPECT_TRUE(Answers.Texts.empty());
        }
    }
}

TEST_F(PrefsDialog, ApplyingTwiceSavesReadsBackAndTellsEveryWindowEachTime) {
    auto Dialog = Open();
    QWidget Listener;
    // The loader is held by QPointer, which turns null when the object is destroyed, so the test
    // can see that a replaced loader is gone.
    std::vector<std::pair<std::string, QPointer<TFountainLoader>>> Heard;
    // The listener reads the stored value at the moment of the notice. It sees the new value only
    // if the dialog stores before it tells the windows.
    TMessageHandlers::Of(&Listener).Set(WM_PREFSCHANGED, [this, &Heard](TMessage&) {
        Heard.emplace_back(StoredText("MAIN", "FUndoMax").value_or(""), CurrentFountainLoader());
        return 1;
    });
    const QPointer<TFountainLoader> Before = CurrentFountainLoader();
    ModalAnswerer Answers({});
    Dialog->ComboUndoMax->setCurrentText("512");
    Dialog->SetPrefsBtn->click();
    Dialog->ComboUndoMax->setCurrentText("256");
    Dialog->SetPrefsBtn->click();
    ASSERT_EQ(Heard.size(), 2u);
    EXPECT_EQ(Heard[0].first, "512");
    EXPECT_EQ(Heard[1].first, "256");
    // Every read-back makes the colouring loader afresh, and the one before it goes.
    EXPECT_TRUE(Before.isNull());
    // The loader heard with the first notice was made by the first apply, and the second apply
    // replaced it.
    EXPECT_TRUE(Heard[0].second.isNull());
    // This one is still alive because no read-back has followed the second notice.
    ASSERT_FALSE(Heard[1].second.isNull());
    EXPECT_EQ(Heard[1].second, CurrentFountainLoader());
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_TRUE(Answers.Texts.empty());
    EXPECT_EQ(Prefs.FUndoMax, 256);
}

TEST_F(PrefsDialog, TheBackgroundNoticeComesOnceAndTheRestartNoticeEveryTime) {
    auto Dialog = Open();
    // Only the background colour differs from the stored settings, so the first apply has a single
    // notice to give.
    Dialog->ColorBack->SetColor(QColor(0x10, 0x20, 0x30));
    {
        ModalAnswerer Answers({mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("テキストエディタの背景色が変更されました。")));
        EXPECT_FALSE(Answers.Texts[0].contains(QStringLiteral("次回起動時より有効になります。")));
    }
    {
        // The same colour is applied again. It is no longer a change, so no box may open.
        ModalAnswerer Answers({});
        ASSERT_TRUE(Dialog->ApplySettings());
        EXPECT_TRUE(Answers.Texts.empty());
    }
    Dialog->EditFirstName->setText(QStringLiteral("新しい名前"));
    // The second round applies without a new edit, and the notice still comes, unlike the one for
    // the background.
    for (int Round = 0; Round < 2; ++Round) {
        ModalAnswerer Answers({mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("Quilletの次回起動時より有効になります。")));
    }
}

TEST_F(PrefsDialog, ResetAsksThenWritesTheNamedDefaultsAndCloses) {
    // These are written only by name, never by the general save.
    StoreText("MAIN", "FShowTitleTrayBtn", "0");
    StoreText("MAIN", "FSameFileDialog", "0");
    StoreText("MAIN", "FClicktatesen", "0");
    // The size is both set and saved, so the 9 checked at the end shows that the reset replaced a
    // real earlier value.
    GrepGridFontSize = 20;
    SaveGrepFontSizes();
    auto Dialog = Open();
    {
        // Refusing the question must leave both the dialog and the stored values alone; the same
        // click is answered with OK below.
        ModalAnswerer Answers({mrCancel});
        Dialog->BtnDefault->click();
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_EQ(StoredText("MAIN", "FClicktatesen"), "0");
    }
    ModalAnswerer Answers({mrOk});
    Dialog->BtnDefault->click();
    ASSERT_EQ(Answers.Texts.size(), 1u);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("設定を、デフォルトに戻します。")));
    EXPECT_FALSE(Dialog->isVisible());
    // The flag that marks the user's own settings is off again after the reset.
    EXPECT_FALSE(Prefs.UserDefFlgEx);
    EXPECT_EQ(StoredText("MAIN", "FClicktatesen"), "1");
    EXPECT_EQ(StoredText("MAIN", "FSameFileDialog"), "1");
    EXPECT_EQ(StoredText("MAIN", "ErrorRowColor"), "clYellow");
    EXPECT_EQ(StoredText("MAIN", "FShowTitleTrayBtn"), "1");
    EXPECT_EQ(GrepGridFontSize, 9);
}

TEST_F(PrefsDialog, TemporarySpaceEmphasisIsFilledAndSavedByItsWeights) {
    struct Case {
        int Value;
        bool Zenkaku, Hankaku, Tab;
    };
    // The value is a sum of weights: 4 for the full-width box, 2 for the half-width box and 1 for
    // the tab box. For example, 5 is 4 + 1 and ticks the first and the last.
    const Case Cases[] = {{0, false, false, false}, {1, false, false, true}, {2, false, true, false}, {3, false, true, true},
                          {4, true, false, false},  {5, true, false, true},  {6, true, true, false},  {7, true, true, true}};
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Value);
        Prefs.FSplSpaceValue = Row.Value;
        auto Dialog = Open();
        EXPECT_EQ(Dialog->CheckSplZenkaku->isChecked(), Row.Zenkaku);
        EXPECT_EQ(Dialog->CheckSplHankaku->isChecked(), Row.Hankaku);
        EXPECT_EQ(Dialog->CheckSplTab->isChecked(), Row.Tab);
        // No combination of boxes gives -1, so the check below passes only if the save really
        // writes the value.
        Prefs.FSplSpaceValue = -1;
        Dialog->SaveControls();
        EXPECT_EQ(Prefs.FSplSpaceValue, Row.Value);
    }
}

TEST_F(PrefsDialog, ListsWithoutTheStoredValueKeepOrReplaceIt) {
    // None of the three values is an entry of its list. The undo and preview lists then select
    // nothing, and the save keeps 2000 and 13; the range list falls back to 5, which the save
    // stores in place of 7.
    Prefs.FUndoMax = 2000;
    Prefs.FRegExpRange = 7;
    GrepPreviewFontSize = 13;
    SaveGrepFontSizes();
    auto Dialog = Open();
    EXPECT_EQ(Dialog->ComboUndoMax->currentIndex(), -1);
    EXPECT_EQ(Dialog->ComboRegExpRange->currentText(), "5");
    EXPECT_EQ(Dialog->ComboPreviewFont->currentIndex(), -1);
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FUndoMax, 2000);
    EXPECT_EQ(Prefs.FRegExpRange, 5);
    EXPECT_EQ(GrepPreviewFontSize, 13);
    Prefs.FRegExpRange = 3;
    // A value that is listed is shown as it is, so the 5 above came from the fallback. The
    // temporary dialog lives until the end of this statement.
    EXPECT_EQ(Open()->ComboRegExpRange->currentText(), "3");
}

TEST_F(PrefsDialog, TheWrapWidthFieldPutsTheStoredWidthBackOutsideItsRange) {
    Prefs.FShiteiByte = 80;
    auto Dialog = Open();
    // 19 is one below the lower limit, and 20 further down is the limit itself.
    Dialog->EditWrapBytes->Edit->setText("19");
    // The field checks its range when the focus leaves it; setting the text alone changes neither
    // the text nor the message panel.
    LeaveField(Dialog->EditWrapBytes);
    EXPECT_EQ(Dialog->EditWrapBytes->Edit->text(), "80");
    EXPECT_EQ(Dialog->PanelErrorMsg->text(), QStringLiteral("行折り返しは、20～2000バイトまでで設定してください。"));
    Dialog->PanelErrorMsg->clear();
    Dialog->EditWrapBytes->Edit->setText("20");
    LeaveField(Dialog->EditWrapBytes);
    EXPECT_EQ(Dialog->EditWrapBytes->Position(), 20);
    // Giving an accepted width also selects wrapping by bytes, which is why automatic wrapping is
    // off after the save.
    EXPECT_TRUE(Dialog->RadioWrapBytes->isChecked());
    EXPECT_TRUE(Dialog->PanelErrorMsg->text().isEmpty());
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FShiteiByte, 20);
    EXPECT_FALSE(Prefs.FAutoWrap);
    EXPECT_EQ(host->UserProp->WrapOption()->WrapByte(), 20);
}

// "設定" and "適用" clicked straight from a field left out of range refuse with the field's message,
// keep the text and give the field the focus; nothing is stored. A size typed into "サイズ" is taken
// by the apply, or refused the same way.
TEST_F(PrefsDialog, TheApplyButtonsRefuseAFieldLeftOutOfRangeAndFocusIt) {
    // Both widths start at 80, a valid value, so a refused entry that was stored all the same
    // would show.
    Prefs.FShiteiByte = 80;
    Prefs.FStandardLinePosition = 80;
    auto Dialog = Open();
    Dialog->activateWindow();
    // Keyboard focus exists only in an active window, and the checks below depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    const QString WrapFault = QStringLiteral("行折り返しは、20～2000バイトまでで設定してください。");
    const QString LineFault = QStringLiteral("基準線は、20～1000バイトまでで設定してください。");
    const QString SizeFault = QStringLiteral("「サイズ」は、1～500で設定してください。");
    struct Case {
        QLineEdit* Edit;
        const char* Typed;
        QPushButton* Button;
        QString Fault;
    };
    QLineEdit* SizeEdit = Dialog->ComboFontSize->lineEdit();
    // The rows for the size box come last because its text is not put back between rows. Each of
    // them types over the text of the one before, while an earlier row would meet the size fault
    // as well.
    const Case Cases[] = {
        {Dialog->EditWrapBytes->Edit, "19", Dialog->SetPrefsBtn, WrapFault},
        {Dialog->EditWrapBytes->Edit, "2001", Dialog->OKBtn, WrapFault},
        {Dialog->EditWrapBytes->Edit, "", Dialog->SetPrefsBtn, WrapFault},
        {Dialog->EditStandardLine->Edit, "2001", Dialog->SetPrefsBtn, LineFault},
        {SizeEdit, "999", Dialog->SetPrefsBtn, SizeFault},
        {SizeEdit, "abc", Dialog->OKBtn, SizeFault},
        {SizeEdit, "0", Dialog->SetPrefsBtn, SizeFault},
        {SizeEdit, "", Dialog->SetPrefsBtn, SizeFault},
    };
    const int StoredSize = host->UserProp->Font()->Font().pointSize();
    for (const Case& Row : Cases) {
        SCOPED_TRACE(Row.Typed);
        // The field must be on the visible page to take the focus: the size and the standard line
        // are on the first page, the wrap width is on the fourth.
        Dialog->PageControl2->setCurrentWidget(Dialog->PageControl2->widget(Row.Edit == SizeEdit || Row.Edit == Dialog->EditStandardLine->Edit ? 0 : 3));
        Dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
        // The edit of the size box takes the focus through its box.
        QWidget* const Focus = Row.Edit->focusProxy() ? Row.Edit->focusProxy() : Row.Edit;
        Row.Edit->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Focus);
        Row.Edit->selectAll();
        // The delete key matters for the rows that type nothing, since they need the field left
        // empty.
        QTest::keyClick(Row.Edit, Qt::Key_Delete);
        QTest::keyClicks(Row.Edit, QString::fromLatin1(Row.Typed));
        ModalAnswerer Answers({});
        // The click goes straight from the field to the button, so leaving the field and applying
        // happen together. The single message checked below shows that the fault is not reported
        // twice.
        QTest::mouseClick(Row.Button, Qt::LeftButton);
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(Row.Fault)) << Answers.Texts[0].toStdString();
        EXPECT_TRUE(Dialog->isVisible());
        EXPECT_EQ(Row.Edit->text(), QString::fromLatin1(Row.Typed));
        EXPECT_EQ(Dialog->focusWidget(), Focus);
        EXPECT_TRUE(Row.Edit->isVisible());
        EXPECT_EQ(Prefs.FShiteiByte, 80);
        EXPECT_EQ(Prefs.FStandardLinePosition, 80);
        EXPECT_EQ(host->UserProp->Font()->Font().pointSize(), StoredSize);
        // The two number fields go back to a valid width, or the next row would be refused for
        // this row's fault.
        Dialog->EditWrapBytes->SetPosition(80);
        Dialog->EditStandardLine->SetPosition(80);
    }
    // The size must differ from the stored one for the last check to prove anything: 17, or 19 if
    // 17 is already stored.
    const int Typed = StoredSize == 17 ? 19 : 17;
    Dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    SizeEdit->setFocus();
    SizeEdit->selectAll();
    // No focus change follows the typing, so the apply itself has to take over the text of the
    // box.
    QTest::keyClicks(SizeEdit, QString::number(Typed));
    ModalAnswerer Answers({});
    QTest::mouseClick(Dialog->SetPrefsBtn, Qt::LeftButton);
    EXPECT_TRUE(Answers.Texts.empty());
    EXPECT_EQ(host->UserProp->Font()->Font().pointSize(), Typed);
}

// The font list shows the face the editor draws with: the font of a fresh profile, a stored face of the
// system the settings came from (drawn with the face that stands in for it) and a stored face of this
// system each select their entry.
TEST_F(PrefsDialog, TheFontNameShowsTheFaceTheEditorDrawsWith) {
    // The family of a fresh profile is read before the loop starts to overwrite it.
    const QString Fresh = host->UserProp->Font()->Font().family();
    for (const QString& Stored : {Fresh, QStringLiteral("ＭＳ ゴシック"), QStringLiteral("Courier New"),
                                  QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("DejaVu Sans Mono")}) {
        SCOPED_TRACE(Stored.toStdString());
        host->UserProp->Font()->SetName(Stored);
        auto Dialog = Open();
        // The expected name is what the system resolves for the preview's font after substitution,
        // so the test holds whichever of these fonts are installed.
        const QString Drawn = QFontInfo(SubstituteFont(Dialog->EditorEx1->font())).family();
        EXPECT_EQ(Dialog->ComboFontName->currentText().toStdString(), Drawn.toStdString());
        // The name must be a real entry of the list, not just text standing in the box.
        EXPECT_GE(Dialog->ComboFontName->currentIndex(), 0);
        EXPECT_GT(Dialog->ComboFontSize->count(), 0);
        // Saving without a change keeps the stored face.
        Dialog->SaveControls();
        EXPECT_EQ(host->UserProp->Font()->Font().family(), Stored);
    }
}

// Each question of the search page is a group of its own: the stored choice of the find text's start
// and that of the history completion beside it both show after reopening.
TEST_F(PrefsDialog, RadioChoicesSharingAFrameShowEachStoredChoice) {
    Prefs.FDefFirstFindString = 3;
    Prefs.FSetHistory = 0;
    Prefs.FDefGrepFindString = 2;
    auto Dialog = Open();
    // Collects the labels of the checked buttons from every group box with this title. Two
    // separate groups may share a frame, so one title can give more than one label.
    const auto Checked = [&](const char* Group) {
        QStringList Names;
        for (QGroupBox* Box : Dialog->findChildren<QGroupBox*>())
            if (Box->title() == QString::fromUtf8(Group))
                for (QRadioButton* Radio : Box->findChildren<QRadioButton*>())
                    if (Radio->isChecked())
                        Names << Radio->text();
        return Names;
    };
    // Two labels are expected, one for the find text and one for the history completion. Had the
    // buttons formed one group, checking the second would have cleared the first.
    EXPECT_EQ(Checked("検索文字列初期値"), QStringList({QStringLiteral("選択文字->カーソル付近の単語"), QStringLiteral("しない")}));
    EXPECT_EQ(Checked("Grep検索文字列初期値"), QStringList({QStringLiteral("選択文字->カーソル位置の単語")}));
    ModalAnswerer Answers({mrOk, mrOk});
    ASSERT_TRUE(Dialog->ApplySettings());
    // All three choices must survive an apply in which nothing was changed.
    EXPECT_EQ(Prefs.FDefFirstFindString, 3);
    EXPECT_EQ(Prefs.FSetHistory, 0);
    EXPECT_EQ(Prefs.FDefGrepFindString, 2);
}

TEST_F(PrefsDialog, WrappingAtTheWindowEdgeStoresTwoThousandAndKeepsTheGivenWidth) {
    // 90 differs from the 2000 stored for window wrapping, so the two widths cannot be confused in
    // the checks.
    Prefs.FShiteiByte = 90;
    auto Dialog = Open();
    Dialog->RadioWrapWindow->click();
    EXPECT_TRUE(Dialog->GroupKinsoku->isEnabled());
    Dialog->SaveControls();
    EXPECT_TRUE(Prefs.FAutoWrap);
    EXPECT_TRUE(host->UserProp->WordWrap());
    // The editor property takes the fixed width of 2000, while the width the user gave stays in
    // its own setting, ready for a return to wrapping by bytes.
    EXPECT_EQ(host->UserProp->WrapOption()->WrapByte(), 2000);
    EXPECT_EQ(Prefs.FShiteiByte, 90);
    // The line-break rules apply only while lines wrap, so their group is enabled for window
    // wrapping and disabled here.
    Dialog->RadioWrapNone->click();
    EXPECT_FALSE(Dialog->GroupKinsoku->isEnabled());
    Dialog->SaveControls();
    EXPECT_FALSE(host->UserProp->WordWrap());
    EXPECT_FALSE(Prefs.FAutoWrap);
}

TEST_F(PrefsDialog, DirectValuesWinOverThePreviewCopy) {
    auto Dialog = Open();
    Dialog->ColorHitFont->SetColor(Qt::red);
    // The field and the preview get different numbers, 42 and 7, so the result tells which of the
    // two was written last.
    Dialog->EditMaxReadSize->SetPosition(42);
    Dialog->EditFollowStr->setText("xyz");
    // What the preview holds is copied first and must not stand.
    WritePropertyPath(Dialog->EditorEx1, "ExMarks.Hit.Color", QColor(Qt::blue));
    Dialog->EditorEx1->setProperty("MaxReadSize", 7);
    Dialog->SaveControls();
    EXPECT_EQ(host->UserProp->ExMarks()->Hit()->Color(), QColor(Qt::red));
    EXPECT_EQ(host->UserProp->MaxReadSize, 42);
    EXPECT_EQ(host->UserProp->WrapOption()->FollowStr(), "xyz");
}

// Text fields, bound to a preview property or to a setting, take 〜 ‖ − — as input methods commit
// them as their code page 932 twins, not as "?".
TEST_F(PrefsDialog, TextFieldsStoreTheTwinsOfJisForms) {
    auto Dialog = Open();
    const QString Typed = QStringLiteral("\u301C\u2016\u2212\u2014");
    // Four two-byte characters in the order typed: U+301C becomes 81 60, U+2016 becomes 81 61,
    // U+2212 becomes 81 7C and U+2014 becomes 81 5C.
    const std::string Twins = "\x81\x60\x81\x61\x81\x7C\x81\x5C";
    Dialog->EditFollowStr->setText(Typed);
    Dialog->EditFirstName->setText(Typed);
    Dialog->SaveControls();
    EXPECT_EQ(host->UserProp->WrapOption()->FollowStr(), Twins);
    EXPECT_EQ(Prefs.FFirstName, Twins);
}

TEST_F(PrefsDialog, PreviewControlsChangeThePreviewAtOnceAndReachTheSettingsOnSave) {
    auto Dialog = Open();
    Dialog->EditTabWidth->SetPosition(6);
    // The first click fixes the size of the scroll range, which clears and disables the box for
    // the longest line.
    Dialog->CheckSumFixed->click();
    EXPECT_EQ(Dialog->EditorEx1->ScrollbarSumOption(), TEditor::mvFixSize);
    EXPECT_FALSE(Dialog->CheckHScrollMax->isChecked());
    EXPECT_FALSE(Dialog->CheckHScrollMax->isEnabled());
    Dialog->CheckSumFixed->click();
    // Switching the fixed size off brings the box back to the stored setting, not to the cleared
    // state it was left in.
    EXPECT_EQ(Dialog->CheckHScrollMax->isChecked(), host->UserProp->bHScrollMax);
    Dialog->SaveControls();
    EXPECT_EQ(host->UserProp->Caret()->TabSpaceCount(), 6);
}

TEST_F(PrefsDialog, DependentControlsFollowTheirBoxes) {
    auto Dialog = Open();
    // The box is first set to a known state, so that the click after it surely switches it off and
    // runs the handler for clicks, which setChecked alone does not.
    Dialog->CheckAutoIndent->setChecked(true);
    Dialog->CheckAutoIndent->click();
    for (QCheckBox* Box : {Dialog->CheckPrevSpaceIndent, Dialog->CheckCopyIndent, Dialog->CheckSmartIndent}) {
        EXPECT_FALSE(Box->isChecked());
        EXPECT_FALSE(Box->isEnabled());
    }
    Dialog->CheckAutoIndent->click();
    for (QCheckBox* Box : {Dialog->CheckPrevSpaceIndent, Dialog->CheckCopyIndent, Dialog->CheckSmartIndent})
        EXPECT_TRUE(Box->isChecked() && Box->isEnabled());
    Dialog->CheckGrepDup->setChecked(false);
    // A disabled box ignores click(), so it is enabled first.
    Dialog->CheckGrepUseTool->setEnabled(true);
    // The close box is ticked beforehand, so the check below can see that the click clears it as
    // well as disabling it.
    Dialog->CheckGrepClose->setChecked(true);
    Dialog->CheckGrepUseTool->click();
    EXPECT_FALSE(Dialog->CheckGrepDup->isChecked() || Dialog->CheckGrepDup->isEnabled());
    EXPECT_FALSE(Dialog->CheckGrepClose->isChecked() || Dialog->CheckGrepClose->isEnabled());
}

TEST_F(PrefsDialog, ThePreviewShowsOnlyOnTheDisplaySubPages) {
    auto Dialog = Open();
    EXPECT_EQ(Dialog->PageControl1->tabText(Dialog->PageControl1->count() - 1), QStringLiteral("切替タブ"));
    EXPECT_EQ(Dialog->PageControl2->tabText(0), QStringLiteral("表示"));
    EXPECT_FALSE(Dialog->PageControl2->isTabVisible(2));
    for (int Index = 0; Index < Dialog->PageControl2->count(); ++Index) {
        Dialog->PageControl2->setCurrentIndex(Index);
        const QString Name = Dialog->PageControl2->widget(Index)->objectName();
        // The pages are told apart by object name, not by position. These three have nothing to
        // preview and hide the panel.
        const bool Shows = Name != QStringLiteral("動作1") && Name != QStringLiteral("読込保存") && Name != QStringLiteral("検索置換");
        EXPECT_EQ(Dialog->PanelPreview->isVisible(), Shows) << Name.toStdString();
    }
    // The second main page has no preview either, whichever sub-page was left open on the first.
    Dialog->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(Dialog->PanelPreview->isVisible());
}

TEST_F(PrefsDialog, AFailedWriteIsReportedKeepsTheDialogOpenAndLeavesTheFileAsItWas) {
    Prefs.FUndoMax = 512;
    // 512 is stored before the folder is locked, so that the end of the test can show this older
    // value still in place.
    host->SaveSettings();
    auto Dialog = Open();
    QStringList Files = QDir(dir.filePath("registry")).entryList(QDir::Files);
    ASSERT_FALSE(Files.isEmpty());
    const QString File = dir.filePath("registry/" + Files[0]);
    QFile Before(File);
    ASSERT_TRUE(Before.open(QIODevice::ReadOnly));
    // The raw bytes are kept as well as the value, since a partly written file could still give
    // back the right number.
    const QByteArray Stored = Before.readAll();
    Before.close();
    // The lock comes after the dialog is open and the settings are stored, because both of those
    // need the folder as it normally is.
    if (!LockRegistryFolder())
        GTEST_SKIP() << "the configuration folder cannot be made read-only here";
    // The registry manager's own error box is replaced by one that does nothing, which leaves the
    // dialog's messages to be collected.
    host->RegManager1->ShowErrorBox = [](const QString&) {};
    Dialog->ComboUndoMax->setCurrentText("4096");
    ModalAnswerer Answers({});
    Dialog->OKBtn->click();
    EXPECT_TRUE(Contains(Answers.Texts, "設定の変更に失敗しました。"));
    EXPECT_TRUE(Contains(Answers.Texts, "レジストリの書込に失敗しました。"));
    // The OK button normally closes the dialog; after a failed write it stays, so the user's
    // entries are not lost.
    EXPECT_TRUE(Dialog->isVisible());
    QFile After(File);
    ASSERT_TRUE(After.open(QIODevice::ReadOnly));
    EXPECT_EQ(After.readAll(), Stored);
    EXPECT_EQ(StoredText("MAIN", "FUndoMax"), "512");
}

TEST_F(PrefsDialog, ARefusedNamedWriteStillTransfersTheValuesAfterIt) {
    auto Dialog = Open();
    Dialog->ComboRegExpRange->setCurrentText("100");
    // The box is set to the opposite of the setting, so a value that was not transferred shows in
    // the last check.
    Dialog->CheckGrepClose->setChecked(!Prefs.FGrepClose);
    const bool GrepClose = Dialog->CheckGrepClose->isChecked();
    if (!LockRegistryFolder())
        GTEST_SKIP() << "the configuration folder cannot be made read-only here";
    host->RegManager1->ShowErrorBox = [](const QString&) {};
    QCheckBox* ClickLine = nullptr;
    // This box has no named member used here, so it is found by its label; the check below stops
    // the test if the label changes.
    for (QCheckBox* Box : Dialog->findChildren<QCheckBox*>())
        if (Box->text() == QStringLiteral("クリックで縦線を表示"))
            ClickLine = Box;
    ASSERT_NE(ClickLine, nullptr);
    ClickLine->setChecked(false);
    Dialog->SaveControls();
    // The value written by name on the first sub-page was refused; the search page after it still
    // went in.
    EXPECT_EQ(StoredText("MAIN", "FClicktatesen").value_or("1"), "1");
    // The setting in memory changes even though the registry refused the write.
    EXPECT_FALSE(Prefs.FClicktatesen);
    EXPECT_EQ(Prefs.FRegExpRange, 100);
    EXPECT_EQ(Prefs.FGrepClose, GrepClose);
}

TEST_F(PrefsDialog, CancelStoresNothingButACustomColourAddedMeanwhileIsKept) {
    // Reads the whole registry file. A file that cannot be opened gives empty bytes, so the first
    // reading is checked not to be empty; two failed readings would otherwise compare as equal.
    const auto RegistryBytes = [] {
        QFile File(RegistryHiveOf(HKEY_CURRENT_USER).FileName());
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    };
    const QByteArray Stored = RegistryBytes();
    ASSERT_FALSE(Stored.isEmpty());
    Open()->CancelBtn->click();
    EXPECT_EQ(RegistryBytes().toStdString(), Stored.toStdString());

    // The custom colours belong to Qt and last for the whole process, so the slot is saved here
    // and put back after the cancel.
    const QColor Saved = QColorDialog::customColor(3);
    auto Dialog = Open();
    QColorDialog::setCustomColor(3, QColor(1, 2, 3));
    Dialog->CancelBtn->click();
    QColorDialog::setCustomColor(3, Saved);
    // Slot 3, counted from 0, is written with the letter D, and the colour with blue first: red 1,
    // green 2 and blue 3 give 030201.
    EXPECT_NE(StoredText("MAIN", "FUserColorList").value_or("").find("ColorD=030201"), std::string::npos);
}

TEST_F(PrefsDialog, ClearingAHistoryHoldsEvenWhenTheDialogIsCancelled) {
    // One entry goes into each of two histories; one clearing is refused and the other accepted,
    // so each result has its counterpart.
    GlobalLists()->RecentFiles.Add(QStringLiteral("/tmp/a.txt"));
    Prefs.FFindStrList.Add("word");
    auto Dialog = Open();
    {
        ModalAnswerer Answers({mrCancel});
        Dialog->BtnClearFind->click();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("検索語履歴をクリアします。")));
    }
    // The refused question leaves the entry where it was.
    EXPECT_EQ(Prefs.FFindStrList.Count(), 1);
    {
        ModalAnswerer Answers({mrYes});
        Dialog->BtnClearFiles->click();
    }
    Dialog->CancelBtn->click();
    EXPECT_FALSE(Dialog->isVisible());
    // The clearing acts on the list at once and is not among the values the dialog holds back
    // until an apply, so the cancel does not undo it.
    EXPECT_EQ(GlobalLists()->RecentFiles.Count(), 0);
    EXPECT_EQ(Prefs.FFindStrList.Count(), 1);
}

TEST_F(PrefsDialog, TheCaretHistoryFileGoesOnlyWhenNeitherMemoryIsKept) {
    const QString History = GetCaretHistoryPath();
    for (const bool Keep : {true, false}) {
        SCOPED_TRACE(Keep);
        QFile File(History);
        // The file is written again in each round, so its absence afterwards can only mean that
        // this apply removed it.
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("[x]\r\n");
        File.close();
        auto Dialog = Open();
        QCheckBox* RowCol = nullptr;
        for (QCheckBox* Box : Dialog->findChildren<QCheckBox*>())
            if (Box->text() == QStringLiteral("カーソル位置"))
                RowCol = Box;
        ASSERT_NE(RowCol, nullptr);
        // Only the box for the caret position is changed. Keeping this one memory is enough to
        // keep the file; with it off, the file goes.
        RowCol->setChecked(Keep);
        ModalAnswerer Answers({mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
        EXPECT_EQ(QFile::exists(History), Keep);
    }
}

TEST_F(PrefsDialog, TheTabbedWindowsOwnChoicesAreFilledAndSavedByTheirRules) {
    // The values are picked so that filling and saving change them: 1 selects the second button
    // but is saved as 2, and a left bar index of 7 shows the drive entry and is saved as 2.
    Prefs.FShowHTMLMenu = 1;
    Prefs.FSetLastFiles = true;
    Prefs.FConfirmSetLastFiles = true;
    Prefs.FShowLeftbarIndex = 7;
    Prefs.FTabMoreHeight = false;
    // The greatest tab height depends on the greater one. With that off, its box is disabled and
    // the save turns the stored true into false.
    Prefs.FTabMostHeight = true;
    auto Dialog = Open();
    EXPECT_TRUE(Dialog->RadioHtmlToolbar[1]->isChecked());
    // Both switches on selects the third button, which is saved as confirming only, with the plain
    // restoring off.
    EXPECT_TRUE(Dialog->RadioLastFiles[2]->isChecked());
    EXPECT_EQ(Dialog->ComboLeftbarIndex->currentText(), QStringLiteral("ドライブ"));
    EXPECT_FALSE(Dialog->CheckTabMostHeight->isEnabled());
    EXPECT_FALSE(Dialog->CheckTitleTrayBtn->isChecked() || Dialog->CheckTitleTrayBtn->isEnabled());
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FShowHTMLMenu, 2);
    EXPECT_FALSE(Prefs.FSetLastFiles);
    EXPECT_TRUE(Prefs.FConfirmSetLastFiles);
    EXPECT_EQ(Prefs.FShowLeftbarIndex, 2);
    EXPECT_FALSE(Prefs.FTabMostHeight);
    EXPECT_EQ(StoredText("MAIN", "FShowTitleTrayBtn"), "0");
    Dialog->RadioHtmlToolbar[0]->setChecked(true);
    Dialog->RadioLastFiles[1]->setChecked(true);
    // A click rather than setChecked runs the handler that enables the box depending on this one.
    Dialog->CheckTabMoreHeight->click();
    EXPECT_TRUE(Dialog->CheckTabMostHeight->isEnabled());
    Dialog->CheckTabMostHeight->setChecked(true);
    Dialog->SaveControls();
    EXPECT_EQ(Prefs.FShowHTMLMenu, 0);
    // The second button is the reverse case: files are restored without a question.
    EXPECT_TRUE(Prefs.FSetLastFiles);
    EXPECT_FALSE(Prefs.FConfirmSetLastFiles);
    EXPECT_TRUE(Prefs.FTabMostHeight);
}

TEST_F(PrefsDialog, TheExitChoicesMapToTheStoredStyles) {
    struct Case {
        int Style, Entry;
    };
    // Styles 2 and 3 change places in the list, so 2 selects entry 3 and 3 selects entry 2. Style
    // 4 has no entry of its own; it selects the first and is saved as 0.
    for (const Case Row : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 2}, Case{4, 0}}) {
        SCOPED_TRACE(Row.Style);
        Prefs.FExitStyle = Row.Style;
        auto Dialog = Open();
        EXPECT_EQ(Dialog->ComboExitStyle->currentIndex(), Row.Entry);
        // The choice of button matters only for the second entry and is disabled for the others.
        EXPECT_EQ(Dialog->ComboExitButton->isEnabled(), Row.Entry == 1);
        Dialog->SaveControls();
        EXPECT_EQ(Prefs.FExitStyle, Row.Style == 4 ? 0 : Row.Style);
    }
}

TEST_F(PrefsDialog, EveryPageValueSurvivesExportResetAndImport) {
    auto Dialog = Open();
    for (int Index = 0; Index < Dialog->PageControl1->count(); ++Index)
        ChangeEveryControl(Dialog->PageControl1->widget(Index));
    // The row editor is replaced by a function that fills in the row and accepts it, so adding a
    // filter opens no dialog.
    Dialog->GridOpenFilters->EditRow = [](QString& Name, QString& Extension) {
        Name = QStringLiteral("文書");
        Extension = QStringLiteral("*.md");
        return true;
    };
    Dialog->GridOpenFilters->BtnAdd->click();
    Dialog->EditExtension->setText("md");
    // The general change appended a "z" to every text, which would leave a folder that does not
    // exist. The input check refuses such a folder, so an existing one is given.
    Dialog->EditBackupDir->setText(dir.path());
    {
        ModalAnswerer Answers({mrOk, mrOk});
        ASSERT_TRUE(Dialog->ApplySettings());
    }
    auto Written = StoredValues();
    ASSERT_TRUE(Written["MAIN/USERProp"].has_value());
    const QString File = dir.filePath("settings.ini");
    QString Error;
    ASSERT_TRUE(ExportSettingsFile(File, &Error)) << Error.toStdString();
    {
        ModalAnswerer Answers({mrOk});
        Dialog->BtnDefault->click();
    }
    // The reset must really have changed the store; otherwise the comparison after the import
    // would succeed even if the import did nothing.
    EXPECT_NE(StoredValues(), Written);
    ConfirmImportedPrograms = [](const QStringList&) { return true; }; // the user takes the file's programs
    ASSERT_TRUE(ImportSettingsFile(File, &Error)) << Error.toStdString();
    ConfirmImportedPrograms = nullptr;
    const auto Imported = StoredValues();
    // The settings file carries neither the values written by name nor the grep tool's font sizes,
    // which live in the registry only.
    const std::set<std::string> NotInTheFile = {"MAIN/ErrorRow", "MAIN/ErrorRowColor", "MAIN/FClicktatesen",
                                                "MAIN/FSameFileDialog", "MAIN/FWorryCheck", "MAIN/FShowTitleTrayBtn", "MAIN/FKidoExplorer", "Grep/FGridFontSize",
                                                "Grep/FPreviewFontSize",
                                                // switched off by every reading, so exported as off
                                                "MAIN/FTaskbarWindows", "MAIN/FOverlayIcon"};
    // The comparisons are counted because keys without a stored value are skipped. If the dialog
    // had stored almost nothing, the loop would pass without checking much, and the limit of 200
    // prevents that.
    int Compared = 0;
    for (const auto& [Key, Value] : Written)
        if (Value && !NotInTheFile.count(Key)) {
            EXPECT_EQ(Imported.at(Key), Value) << Key;
            ++Compared;
        }
    EXPECT_GT(Compared, 200);
    // What was imported exports as it was exported.
    const QString Again = dir.filePath("again.ini");
    ASSERT_TRUE(ExportSettingsFile(Again, &Error)) << Error.toStdString();
    QFile First(File), Second(Again);
    ASSERT_TRUE(First.open(QIODevice::ReadOnly) && Second.open(QIODevice::ReadOnly));
    // The two files are compared byte for byte, so the order and the spelling of the entries must
    // be stable too.
    EXPECT_EQ(Second.readAll(), First.readAll());
}

TEST(FilterEntryDialog, SetIsPossibleOnlyWithBothTextsBeyondBlanks) {
    struct Case {
        const char* Name;
        const char* Extension;
        bool Enabled;
    };
    const Case Cases[] = {{"", "*.txt", false}, {"   ", "*.txt", false}, {"Text", " ", false}, {"Text", "*.txt", true}};
    for (const Case& Row : Cases) {
        // A new dialog for each row keeps the state of the button from carrying over. Blanks
        // alone, such as three spaces, count as no text.
        TFormDlgExt Dialog(nullptr);
        Dialog.EditName->setText(Row.Name);
        Dialog.EditExtension->setText(Row.Extension);
        EXPECT_EQ(Dialog.BtnOK->isEnabled(), Row.Enabled) << Row.Name << "|" << Row.Extension;
    }
    TFormDlgExt Dialog(nullptr);
    Dialog.EditName->setText("Text");
    Dialog.EditExtension->setText("*.txt");
    Dialog.show();
    Dialog.BtnOK->click();
    // A click on the button both records the acceptance and closes the dialog.
    EXPECT_TRUE(Dialog.Result);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST(LockKeyToggle, FollowsTheKeyboardLightsOfTheTwoLockKeys) {
    QTemporaryDir Leds;
    const auto Light = [&Leds](const char* Name, const char* Value) {
        QDir().mkpath(Leds.filePath(Name));
        QFile File(Leds.filePath(QString(Name) + "/brightness"));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Value);
    };
    // One light is on and the other off, so an answer that ignored the key would fail one of the
    // two checks.
    Light("input3::capslock", "1");
    Light("input3::numlock", "0");
    SetLedFolder(Leds.path());
    EXPECT_TRUE(IsKeyToggled(VK_CAPITAL));
    EXPECT_FALSE(IsKeyToggled(VK_NUMLOCK));
    // No light was made for this key code, and it is reported as off.
    EXPECT_FALSE(IsKeyToggled(0x91));
    // A folder that does not exist gives off for a key that was on a moment ago, so the state is
    // read afresh and a missing light is no error.
    SetLedFolder(Leds.filePath("none"));
    EXPECT_FALSE(IsKeyToggled(VK_CAPITAL));
    SetLedFolder(QString());
}

} // namespace
