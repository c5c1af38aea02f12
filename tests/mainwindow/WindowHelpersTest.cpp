// The hidden layer's helpers: encoding check marks, quoting, status items, the backup copy.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/DatedBackupName.h"
#include "base/QuoteText.h"
#include "base/StatusItemCaptions.h"
#include "editor/BackupCopy.h"
#include "mainwindow/EditorLinkClicks.h"
#include "mainwindow/EncodingActions.h"
#include "mainwindow/ManualBackup.h"
#include "base/ChgEncodeForm.h"
#include "encoding/EncodingCodes.h"
#include "base/EncodingLists.h"
#include "engine/FountainParser.h"
#include "base/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "base/MorvaUnicodeOpenLite.h"
#include "settings/PrefsVariables.h"
#include "base/StatusPanels.h"
#include "base/ThemedComboBoxes.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>

using WindowHelpers = MainWindowTest;

// One window and one editor go through all ten codes in turn, so a mark left over from the case
// before fails the test as surely as a missing one. Codes 4 and 9 belong to none of the eight
// actions and must leave them all unchecked.
TEST_F(WindowHelpers, ExactlyTheEncodingOfTheDocumentIsChecked) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    const QStringList Names = {QStringLiteral("ActionSJIS"), QStringLiteral("ActionUTF8"), QStringLiteral("ActionUTF8N"),
                               QStringLiteral("ActionUNICODE"), QStringLiteral("ActionUNICODEBE"), QStringLiteral("ActionJIS"),
                               QStringLiteral("ActionEUC"), QStringLiteral("ActionUTF7")};
    const struct {
        int Code;
        QString Checked;
    } Cases[] = {{0, Names[0]}, {1, Names[1]}, {10, Names[2]}, {2, Names[3]}, {3, Names[4]},
                 {6, Names[5]}, {8, Names[6]}, {11, Names[7]}, {4, QString()}, {9, QString()}};
    for (const auto& Case : Cases) {
        Editor->FEncoding = std::uint8_t(Case.Code);
        CheckEncodingActions(&Window, Editor);
        for (const QString& Name : Names)
            EXPECT_EQ(Window.Action(Name)->isChecked(), Name == Case.Checked) << Case.Code << " " << Name.toStdString();
    }
}

// Answers the change-encoding dialog with a UTF-8 and LF choice (Accept) or closes it unchanged; the
// codes it was opened with land in Opened.
static void AnswerEncodingDialog(QTimer& Answer, bool Accept, std::pair<int, int>& Opened) {
    // The call that opens the dialog blocks in the dialog's own event loop, so a timer has to
    // answer it. The lambda writes Opened by reference, so Opened must outlive the timer.
    QObject::connect(&Answer, &QTimer::timeout, [&Opened, Accept] {
        auto* Dialog = qobject_cast<TFormChgEncode*>(QApplication::activeModalWidget());
        // A tick that comes before the dialog is up does nothing; the timer repeats, so a later
        // one finds it.
        if (!Dialog)
            return;
        Opened = {Dialog->EncodingCode, Dialog->LineEndCode};
        if (!Accept)
            return Dialog->reject();
        // The encoding's position in the list is looked up from its stored code, while the line
        // end is given as a plain position: index 2 ends as FLineEnd 3 in the editor.
        Dialog->Cmb->setCurrentIndex(EncodingCodeToIndex(StoredEncoding::UTF8N));
        Dialog->Cmb2->setCurrentIndex(2);
        Dialog->Execute();
    });
    Answer.start(20);
}

TEST_F(WindowHelpers, TheChangeEncodingDialogGivesTheEditorTheChosenEncodingOnlyOnOk) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->FEncoding = EditorEncoding::EUC;
    Editor->FLineEnd = 2;
    // Cleared so that the flag found at the end can only come from the accepted dialog.
    Editor->Modified = false;
    std::pair<int, int> Opened;
    {
        // Each run has a timer in its own block. The rejecting one must be gone before the second
        // dialog opens, or its next tick could close that dialog too.
        QTimer Answer;
        AnswerEncodingDialog(Answer, false, Opened);
        ChangeEncodingDialog(&Window, Editor);
    }
    // The dialog works with stored codes and the editor with its own, hence StoredEncoding here
    // and EditorEncoding below.
    EXPECT_EQ(Opened, std::make_pair(int(StoredEncoding::EUC), 2));
    EXPECT_EQ(Editor->FEncoding, EditorEncoding::EUC);
    EXPECT_EQ(Editor->FLineEnd, 2);
    EXPECT_FALSE(Editor->Modified);
    {
        QTimer Answer;
        AnswerEncodingDialog(Answer, true, Opened);
        ChangeEncodingDialog(&Window, Editor);
    }
    EXPECT_EQ(Editor->FEncoding, EditorEncoding::UTF8N);
    EXPECT_EQ(Editor->FLineEnd, 3);
    EXPECT_TRUE(Editor->Modified);
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionUTF8N"))->isChecked());
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionEUC"))->isChecked());
}

// Only the quote character that was passed is doubled: with the single quote, the one in it's
// becomes two and the double quotes around x stay as they are. An empty text still gives a pair of
// quotes.
TEST(QuoteText, WrapsInQuotesAndDoublesTheQuotesInside) {
    EXPECT_EQ(QuoteText("", '"'), "\"\"");
    EXPECT_EQ(QuoteText("a\"b", '"'), "\"a\"\"b\"");
    EXPECT_EQ(QuoteText("it's \"x\"", '\''), "'it''s \"x\"'");
}

// The width is the larger of the caption's and that of "99", plus 12. If a digit were 7 pixels
// wide, "7" would give 14 + 12 = 26 and not 7 + 12 = 19.
TEST_F(WindowHelpers, AFittedStatusItemIsAsWideAsItsCaptionOrTwoDigitsPlusTwelve) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TSpTBXMorvaStatusLabel* Item = Window.StatusItem(QStringLiteral("TBXLabelMoji"));
    ASSERT_NE(Item, nullptr);
    const QFontMetrics Metrics(Window.font());
    SetStatusItemTextFitted(Item, QStringLiteral("7"), QStringLiteral("hint"));
    EXPECT_EQ(Item->text(), QStringLiteral("7"));
    EXPECT_EQ(Item->toolTip(), QStringLiteral("hint"));
    EXPECT_EQ(Item->width(), Metrics.horizontalAdvance(QStringLiteral("99")) + 12);
    SetStatusItemTextFitted(Item, QStringLiteral("シフトJIS"), QString());
    EXPECT_EQ(Item->width(), Metrics.horizontalAdvance(QStringLiteral("シフトJIS")) + 12);
}

TEST_F(WindowHelpers, TheStatusBarShowsTheLoadedDocumentsEncodingAndLineEnd) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    // toUtf8 writes no byte-order mark, so the encoding has to be found from the text's own bytes,
    // and it must come out as UTF8N.
    const QString File = WriteTestFile(Dir, "utf8.txt", QStringLiteral("日本語\nです\n").toUtf8());
    TMorvaEditorSP* Editor = Window.NewEditor(File);
    ASSERT_NE(Editor, nullptr);
    TSpTBXMorvaStatusLabel* Encoding = Window.StatusItem(QStringLiteral("TBXLabelMoji"));
    TSpTBXMorvaStatusLabel* LineEnd = Window.StatusItem(QStringLiteral("TBXLabelICr"));
    ASSERT_TRUE(Encoding && LineEnd);
    // Loading may go on after NewEditor returns, so the test waits until it has ended and the
    // caption is there; reading the items earlier could see the state before the load.
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading && LineEnd->text() == QStringLiteral("LF"); }));
    EXPECT_EQ(Encoding->text(), GetEncodingNameW(Editor->FEncoding, false));
    // The line before only shows that the item agrees with the editor; this one pins the encoding
    // itself.
    EXPECT_EQ(Encoding->text(), GetEncodingNameW(EditorEncoding::UTF8N, false));
    EXPECT_EQ(Encoding->toolTip(), QStringLiteral("文字コード"));
    EXPECT_EQ(LineEnd->toolTip(), QStringLiteral("改行コード"));
}

TEST_F(WindowHelpers, TheBackupCopyKeepsTheDateAndReportsAFailure) {
    const QDateTime Now(QDate(2026, 12, 14), QTime(9, 30));
    // Mode 0 puts the date behind the base name, before the extension if there is one; mode 1
    // keeps the name and puts the date in a folder of its own.
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo.txt"), 0, Now), QStringLiteral("/d/memo_20261214.txt"));
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo"), 0, Now), QStringLiteral("/d/memo_20261214"));
    EXPECT_EQ(MakeDatedBackupName(QStringLiteral("/d/memo.txt"), 1, Now), QStringLiteral("/d/20261214/memo.txt"));

    TKestMainForm& Window = MakeForm();
    const QString Source = Dir.filePath(QStringLiteral("日本語.txt"));
    QFile File(Source);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("text");
    File.close();
    // A date well in the past, so that a copy stamped with the time of copying can't pass for one
    // that kept its source's date.
    const QDateTime Stamp(QDate(2020, 1, 2), QTime(3, 4, 5));
    // setFileTime needs an open file. ReadWrite leaves the text in place, where WriteOnly alone
    // would truncate it, and the earlier write is already closed, so it can't change the time
    // afterwards.
    ASSERT_TRUE(File.open(QIODevice::ReadWrite));
    ASSERT_TRUE(File.setFileTime(Stamp, QFileDevice::FileModificationTime));
    File.close();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->FFileName = Source;
    // The test doesn't make the folder 20261214 itself, so CopyBackup has to create it for the
    // copy to succeed.
    const QString Copy = Dir.filePath(QStringLiteral("20261214/日本語.txt"));
    EXPECT_TRUE(CopyBackup(&Window, Editor, Copy));
    EXPECT_EQ(QFileInfo(Copy).lastModified(), Stamp);
    // A failed copy says so in a box instead of passing for a success.
    Editor->FFileName = Dir.filePath(QStringLiteral("missing.txt"));
    QString Shown;
    QTimer Closer;
    // CopyBackup doesn't return while its message box is open, so the timer reads the text first
    // and then closes the box.
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget())) {
            Shown = Box->GetCopyText();
            Box->reject();
        }
    });
    Closer.start(20);
    EXPECT_FALSE(CopyBackup(&Window, Editor, Dir.filePath(QStringLiteral("b.txt"))));
    EXPECT_TRUE(Shown.contains(QStringLiteral("b.txt"))) << Shown.toStdString();
}

TEST_F(WindowHelpers, ChoosingAnotherTypeInTheBackupDialogGivesTheNameItsExtension) {
    TKestMainForm& Window = MakeForm();
    const QString Source = WriteTestFile(Dir, "memo.txt", "text");
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->FFileName = Source;
    QString Before, After;
    QTimer Chooser;
    QObject::connect(&Chooser, &QTimer::timeout, [&] {
        auto* Dialog = qobject_cast<TUnicodeSaveLiteDialog*>(QApplication::activeModalWidget());
        // Before also marks that the dialog has been handled: once it is filled, later ticks do
        // nothing.
        if (!Dialog || !Before.isEmpty())
            return;
        Dialog->GetFileNameBox()->setFocus();
        Dialog->GetFileNameBox()->setText(QStringLiteral("copy.txt"));
        Before = Dialog->GetFileNameText();
        const QString Html = Dialog->nameFilters().filter(QStringLiteral("*.htm")).value(0);
        Dialog->selectNameFilter(Html);
        // filterSelected reports a user's choice, so after a selection by code the test emits it
        // itself. The name must then go from copy.txt to copy.htm.
        emit Dialog->filterSelected(Html);
        After = Dialog->GetFileNameText();
        Dialog->reject();
    });
    Chooser.start(20);
    ManualBackupCopy(&Window, Editor);
    EXPECT_EQ(Before, QStringLiteral("copy.txt"));
    EXPECT_EQ(After, QStringLiteral("copy.htm"));
}

TEST_F(WindowHelpers, ADoubleClickOpensOnlyWebAddressesAndSelectsOtherwise) {
    Prefs.FKidoBrowser = true;
    Prefs.FKidoMailer = false;
    Prefs.FWordSelect = true;
    const struct {
        int Kind;
        QString Token;
        bool Browser;
        TLinkAction Action;
        QString Target;
    } Cases[] = {
        {FountainKinds::KindUrl, QStringLiteral("https://example.org/a"), true, TLinkAction::Browser, QStringLiteral("https://example.org/a")},
        {FountainKinds::KindUrl, QStringLiteral("http://example.org"), false, TLinkAction::Shell, QStringLiteral("http://example.org")},
        {FountainKinds::KindUrl, QStringLiteral("www.example.org"), false, TLinkAction::Shell, QStringLiteral("http://www.example.org")},
        {FountainKinds::KindUrl, QStringLiteral("ftp://example.org/f"), true, TLinkAction::Browser, QStringLiteral("ftp://example.org/f")},
        {FountainKinds::KindUrl, QStringLiteral("file:///etc/passwd"), true, TLinkAction::SelectToken, QString()},
        {FountainKinds::KindMail, QStringLiteral("a@example.org"), false, TLinkAction::SelectToken, QString()},
        {0, QStringLiteral("word"), false, TLinkAction::SelectWord, QString()},
    };
    for (const auto& Case : Cases) {
        const TLinkClick Click = DecideLinkClick(Case.Kind, Case.Token, Case.Browser);
        EXPECT_EQ(Click.Action, Case.Action) << Case.Token.toStdString();
        EXPECT_EQ(Click.Target, Case.Target) << Case.Token.toStdString();
    }
    Prefs.FKidoMailer = true;
    // Blanks around the token are trimmed before mailto: goes in front. What is left has to be one
    // bare address: a slash or a second @ gets the token selected instead, just as extra fields
    // do.
    const struct {
        QString Token;
        TLinkAction Action;
        QString Target;
    } Mail[] = {
        {QStringLiteral("a@example.org"), TLinkAction::Mailer, QStringLiteral("mailto:a@example.org")},
        {QStringLiteral(" first.last@example.org "), TLinkAction::Mailer, QStringLiteral("mailto:first.last@example.org")},
        // Fields after the address would tell the mailer what to attach or where to send.
        {QStringLiteral("a@example.org?attach=/etc/passwd"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@example.org&cc=b@example.org"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@b@example.org"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@example.org/x"), TLinkAction::SelectToken, QString()},
    };
    for (const auto& Case : Mail) {
        const TLinkClick Click = DecideLinkClick(FountainKinds::KindMail, Case.Token, false);
        EXPECT_EQ(Click.Action, Case.Action) << Case.Token.toStdString();
        EXPECT_EQ(Click.Target, Case.Target) << Case.Token.toStdString();
    }
    // With both settings off, even an http address with the flag set is only selected, and a plain
    // word, which was selected above, brings no action at all.
    Prefs.FKidoBrowser = false;
    Prefs.FWordSelect = false;
    EXPECT_EQ(DecideLinkClick(FountainKinds::KindUrl, QStringLiteral("http://x"), true).Action, TLinkAction::SelectToken);
    EXPECT_EQ(DecideLinkClick(0, QStringLiteral("word"), true).Action, TLinkAction::None);
}
