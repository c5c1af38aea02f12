// The encoding actions: the check mark of the document's encoding, the change-encoding dialog and
// the status items of encoding and line end.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/dialogs/ChgEncodeForm.h"
#include "base/filedialogs/EncodingLists.h"
#include "base/controls/StatusPanels.h"
#include "base/controls/ThemedComboBoxes.h"
#include "editor/MorvaEditorSP.h"
#include "encoding/EncodingCodes.h"
#include "mainwindow/EncodingActions.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

using EncodingActions = MainWindowTest;

// The same window serves all rows, so CheckEncodingActions has to clear the previous mark as well
// as set the new one. Code 10, for example, must check ActionUTF8N and uncheck ActionUTF8 from the
// row before. Codes 4 and 9 have no action: their empty name equals none of the eight, so each
// action is expected unchecked.
TEST_F(EncodingActions, ExactlyTheEncodingOfTheDocumentIsChecked) {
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
void AnswerEncodingDialog(QTimer& Answer, bool Accept, std::pair<int, int>& Opened) {
    // ChangeEncodingDialog does not return until the dialog is answered, so the answer has to come
    // from a timer running inside the dialog's own event loop. Ticks before the dialog is up find
    // no TFormChgEncode and do nothing.
    QObject::connect(&Answer, &QTimer::timeout, [&Opened, Accept] {
        auto* Dialog = qobject_cast<TFormChgEncode*>(QApplication::activeModalWidget());
        if (!Dialog)
            return;
        // The codes are read before a choice is made, so they show what the dialog was given.
        Opened = {Dialog->EncodingCode, Dialog->LineEndCode};
        if (!Accept)
            return Dialog->reject();
        Dialog->Cmb->setCurrentIndex(EncodingCodeToIndex(StoredEncoding::UTF8N));
        Dialog->Cmb2->setCurrentIndex(2);
        Dialog->Execute();
    });
    // The timer repeats until it is destroyed and its handler writes to Opened by reference, so
    // Opened must outlive it.
    Answer.start(20);
}

// The dialog runs twice on one editor, first rejected, then accepted. Modified is cleared
// beforehand so that it can tell a cancelled dialog from a real change.
TEST_F(EncodingActions, TheChangeEncodingDialogGivesTheEditorTheChosenEncodingOnlyOnOk) {
    TKestMainForm& Window = MakeForm();
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    Editor->FEncoding = EditorEncoding::EUC;
    Editor->FLineEnd = 2;
    Editor->Modified = false;
    std::pair<int, int> Opened;
    {
        // The block ends the timer's life before the second one starts, so a leftover tick cannot
        // reject the dialog meant to be accepted.
        QTimer Answer;
        AnswerEncodingDialog(Answer, false, Opened);
        ChangeEncodingDialog(&Window, Editor);
    }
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
    // Row 2 of the line end box becomes code 3 in the editor, while the first run opened with code
    // 2.
    EXPECT_EQ(Editor->FLineEnd, 3);
    EXPECT_TRUE(Editor->Modified);
    // The test does not call CheckEncodingActions itself: accepting the dialog has to move the
    // mark.
    EXPECT_TRUE(Window.Action(QStringLiteral("ActionUTF8N"))->isChecked());
    EXPECT_FALSE(Window.Action(QStringLiteral("ActionEUC"))->isChecked());
}

TEST_F(EncodingActions, TheStatusBarShowsTheLoadedDocumentsEncodingAndLineEnd) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    const QString File = WriteTestFile(Dir, "utf8.txt", QStringLiteral("日本語\nです\n").toUtf8());
    TMorvaEditorSP* Editor = Window.NewEditor(File);
    ASSERT_NE(Editor, nullptr);
    TSpTBXMorvaStatusLabel* Encoding = Window.StatusItem(QStringLiteral("TBXLabelMoji"));
    TSpTBXMorvaStatusLabel* LineEnd = Window.StatusItem(QStringLiteral("TBXLabelICr"));
    ASSERT_TRUE(Encoding && LineEnd);
    // Waiting for the label's text as well as the end of loading keeps the test from reading a
    // status bar that has not caught up.
    ASSERT_TRUE(PumpUntil([&] { return !Editor->FLoading && LineEnd->text() == QStringLiteral("LF"); }));
    EXPECT_EQ(Encoding->text(), GetEncodingNameW(Editor->FEncoding, false));
    // The line above would also pass if a wrong encoding were detected and shown; this one ties
    // the label to UTF-8 without a BOM.
    EXPECT_EQ(Encoding->text(), GetEncodingNameW(EditorEncoding::UTF8N, false));
    EXPECT_EQ(Encoding->toolTip(), QStringLiteral("文字コード"));
    EXPECT_EQ(LineEnd->toolTip(), QStringLiteral("改行コード"));
}

} // namespace
