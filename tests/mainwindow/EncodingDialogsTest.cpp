// The encoding dialogs after a load that went wrong: the reopen dialog after a failed conversion
// and the choice between two encodings after an undecided detection.
#include "tests/mainwindow/MainWindowFixture.h"

#include "tools/EncodingChoice.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "base/controls/FlatButtons.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/PageNames.h"
#include "mainwindow/TBXMorvaEditorBasicPanel.h"
#include "mainwindow/UnitReOpenEncode.h"
#include "mainwindow/UnitWorryEncode.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

namespace {

// ReopenButtonIndex maps an encoding code to a position in the reopen dialog's button row, and -1
// means that no button fits. The codes are not in button order: 10 goes to button 2, while 2 goes
// to button 3. A code with the 0x80 bit set lands on the same button as without it, so 0x80 | 8
// gives 6 just as 8 does.
TEST(EncodingChoice, ButtonsVerdictAndCandidateCaptions) {
    const struct {
        int Encoding, Button;
    } Cases[] = {{0, 0}, {1, 1}, {10, 2}, {2, 3}, {3, 4}, {6, 5}, {8, 6}, {11, 7}, {9, 8},
                 {0x80 | 8, 6}, {4, -1}, {7, -1}, {12, -1}};
    for (const auto& C : Cases)
        EXPECT_EQ(ReopenButtonIndex(C.Encoding), C.Button) << C.Encoding;
    EXPECT_EQ(ReopenVerdictText(EditorEncoding::UTF8N), "Quillet は Unicode(UTF-8 BOM無) と判断しています。");
    EXPECT_EQ(ReopenVerdictText(EditorEncoding::Undetermined), "Quillet は 判別不可 と判断しています。");
    EXPECT_EQ(CandidateButtonCaption(EditorEncoding::ShiftJIS), "Shift-JIS(&S)");
    EXPECT_EQ(CandidateButtonCaption(EditorEncoding::UTF8N), "Unicode(UTF-8 BOM無)(&U)");
}

// The tests share one form, made in SetUp, and read the dialogs through ShownWindow or build them
// directly. LoadUndecided leaves its file name in Path for later comparison.
class EncodingDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        // Message boxes are replaced by a recorder that answers 1 at once, so none can block a
        // test and a test can check that none appeared.
        Form->ShowNoticeBox = [this](const QString& Text, int, int) {
            Notices << Text;
            return 1;
        };
    }

    // A file that detection cannot place: valid both as Shift-JIS and as EUC, with equal scores.
    TMorvaEditorSP* LoadUndecided() {
        // The file is one byte pair repeated ten times. E0 A1 is a complete two-byte character in
        // Shift-JIS and in EUC alike, so neither reading meets an invalid byte.
        Path = Dir.filePath(QStringLiteral("tie.txt"));
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(QByteArray("\xE0\xA1").repeated(10));
        File.close();
        TMorvaEditorSP* Editor = Form->NewEditor(QString());
        // The flag has to be set before LoadChecked starts, since the load is what runs the
        // detection.
        Editor->FCarefulGuess = true;
        EXPECT_TRUE(Form->LoadChecked(Editor, Path, -1, {}, 0, 0, 0, 9, 0, 0));
        // Loading finishes while events are pumped. Callers look for the choice dialog right after
        // this returns, so the wait belongs here.
        EXPECT_TRUE(PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }

    QString Path;
    QStringList Notices;
};

// The dialog is built straight from three editor fields, without a failing load. Shift-JIS, the
// encoding asked for, is button 0 and is disabled, as trying it again would fail the same way; the
// detected UTF-8 without BOM is button 2 and becomes the default.
TEST_F(EncodingDialogs, TheReopenDialogDisablesTheAskedEncodingAndDefaultsToTheDetectedOne) {
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    Editor->FErrorText = QStringLiteral("doc.txt\r\nSJISで文字コードの変換ができませんでした。");
    Editor->FRequestedEncoding = EditorEncoding::ShiftJIS;
    Editor->FDetectedEncoding = EditorEncoding::UTF8N;
    auto* Dialog = new TFrmReOpenEncode(Form.get(), Editor);
    Dialog->show();
    EXPECT_EQ(Dialog->windowTitle(), "文字コード変換エラー");
    EXPECT_EQ(Dialog->Label2->text(), Editor->FErrorText);
    EXPECT_EQ(Dialog->Label1->text(), "Quillet は Unicode(UTF-8 BOM無) と判断しています。");
    EXPECT_FALSE(Dialog->CoolFlatButtons[0]->isEnabled());
    EXPECT_EQ(Dialog->CoolFlatButtons[0]->text(), "ShiftJISとして開き直す");
    EXPECT_TRUE(Dialog->CoolFlatButtons[2]->isDefault());
    EXPECT_EQ(Dialog->CoolFlatButtons[2]->text(), "UTF-8(BOMなし)として開き直す");
    // Cancel only closes: the document stays as the load left it.
    Dialog->CoolFlatButtons[9]->click();
    // The first dialog must be gone before the second is made, because ShownWindow searches by
    // class and both have the same one.
    EXPECT_TRUE(PumpUntil([&] { return !ShownWindow<TFrmReOpenEncode>(); }));
    EXPECT_FALSE(Editor->FLoading);

    // Asked for automatic detection: that button is the disabled one; a detected code without a
    // button (JIS with ESC ( B) makes no button the default.
    Editor->FRequestedEncoding = EditorEncoding::Auto;
    Editor->FDetectedEncoding = EditorEncoding::JIS_B;
    auto* Second = new TFrmReOpenEncode(Form.get(), Editor);
    Second->show();
    EXPECT_FALSE(Second->CoolFlatButtons[8]->isEnabled());
    for (TSpTBXMorvaButton* Button : Second->CoolFlatButtons)
        EXPECT_FALSE(Button->isDefault()) << Button->text().toStdString();
    Second->close();
}

// The undecided load brings up the choice dialog by itself. Clicking the second button reloads the
// same file as EUC, and the editor must end with that encoding, a load status of 0 and its file
// name intact.
TEST_F(EncodingDialogs, AnUndecidedLoadOffersBothCandidatesAndReloadsInTheChosenOne) {
    TMorvaEditorSP* Editor = LoadUndecided();
    auto* Dialog = ShownWindow<TFrmWorryEncode>();
    ASSERT_NE(Dialog, nullptr);
    EXPECT_TRUE(Notices.isEmpty());
    EXPECT_EQ(Dialog->windowTitle(), "文字コード認識エラー");
    EXPECT_TRUE(Dialog->Label2->text().contains("文字コードの自動判別に失敗しました。"));
    EXPECT_EQ(Dialog->CoolFlatButton1->text(), "Shift-JIS(&S)");
    EXPECT_EQ(Dialog->CoolFlatButton2->text(), "EUC(&E)");
    EXPECT_TRUE(Dialog->CoolFlatButton1->isDefault());
    EXPECT_EQ(Dialog->Label3->text(), "Shift-JIS");
    EXPECT_EQ(Dialog->Label4->text(), "EUC");
    // The preview holds Shift-JIS bytes while the candidate is a wide string, so the candidate is
    // converted before the two are compared.
    EXPECT_EQ(Dialog->EncodeEditor1->Lines()->Text(), WideToSJIS(Editor->FCandidateText1));
    EXPECT_EQ(Dialog->EncodeEditor2->Lines()->Text(), WideToSJIS(Editor->FCandidateText2));
    // Different texts prove that the same bytes were read in two ways and not shown twice in one
    // encoding.
    EXPECT_NE(Dialog->EncodeEditor1->Lines()->Text(), Dialog->EncodeEditor2->Lines()->Text());

    Dialog->CoolFlatButton2->click();
    EXPECT_TRUE(PumpUntil([&] { return !Editor->FLoading && !ShownWindow<TFrmWorryEncode>(); }));
    EXPECT_EQ(Editor->FEncoding, EditorEncoding::EUC);
    EXPECT_EQ(Editor->FLoadStatus, 0);
    EXPECT_EQ(Editor->FFileName, Path);
    // The reload was asked for in EUC: detection had nothing to decide, so no second dialog.
    EXPECT_EQ(ShownWindow<TFrmWorryEncode>(), nullptr);
}

// Path is on the page before the click, so the empty names afterwards come from the cancel. Page
// and editor keep separate copies of the name and both must be cleared.
TEST_F(EncodingDialogs, CancellingTheChoiceLeavesAnUntitledPage) {
    TMorvaEditorSP* Editor = LoadUndecided();
    auto* Dialog = ShownWindow<TFrmWorryEncode>();
    ASSERT_NE(Dialog, nullptr);
    auto* Page = qobject_cast<TTBXMorvaEditorBasicPanel*>(PageOfWidget(Editor));
    ASSERT_NE(Page, nullptr);
    EXPECT_EQ(Page->FFileName, Path);
    Dialog->CoolFlatButton3->click();
    EXPECT_TRUE(PumpUntil([&] { return !ShownWindow<TFrmWorryEncode>(); }));
    EXPECT_TRUE(Page->FFileName.isEmpty());
    EXPECT_TRUE(Editor->FFileName.isEmpty());
}

// The dialog is built directly with two equal texts and no editor, so no load is involved. With
// 200 lines there is room to scroll to row 10, and the second step goes back to 3 from the other
// preview to check the opposite direction.
TEST_F(EncodingDialogs, ThePreviewsScrollTogether) {
    QString Lines;
    for (int i = 0; i < 200; ++i)
        Lines += QStringLiteral("line %1\r\n").arg(i);
    auto* Dialog = new TFrmWorryEncode(Form.get(), QStringLiteral("m"), Lines, Lines, EditorEncoding::EUC,
                                       EditorEncoding::ShiftJIS, nullptr);
    Dialog->resize(800, 500);
    Dialog->show();
    Dialog->EncodeEditor1->SetTopRow(10);
    EXPECT_EQ(Dialog->EncodeEditor2->TopRow(), 10);
    Dialog->EncodeEditor2->SetTopRow(3);
    EXPECT_EQ(Dialog->EncodeEditor1->TopRow(), 3);
    Dialog->close();
}

} // namespace
