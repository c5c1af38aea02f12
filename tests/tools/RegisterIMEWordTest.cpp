#include "tools/RegisterIMEWord.h"

#include "editor/MorvaEditorSP.h"

#include <QApplication>
#include <QClipboard>
#include <gtest/gtest.h>

namespace {

TEST(RegisterIMEWord, TheProposalIsTheNormalSelectionElseTheClipboard) {
    TMorvaEditorSP Editor;
    Editor.SetText("\x93\xFA\x96\x7B word\r\nnext");
    QApplication::clipboard()->setText(QStringLiteral("クリップ"));

    Editor.SetSelStart(0);
    Editor.SetSelLength(4);
    EXPECT_EQ(ProposedIMEWord(&Editor), "\x93\xFA\x96\x7B");

    // A box selection is no proposal.
    Editor.SetBoxSelection(true, false);
    Editor.SetRowCol(0, 0);
    Editor.InitSelection();
    Editor.SetRowCol(1, 2);
    Editor.UpdateSelection();
    ASSERT_TRUE(Editor.GetSelected());
    EXPECT_EQ(ProposedIMEWord(&Editor), "\x83\x4E\x83\x8A\x83\x62\x83\x76");

    Editor.SetBoxSelection(false, false);
    Editor.CleanSelection();
    QApplication::clipboard()->clear();
    EXPECT_EQ(ProposedIMEWord(&Editor), "");
}

TEST(RegisterIMEWord, TheRequestCarriesTheProposalAndNeedsAnEditor) {
    TMorvaEditorSP Editor;
    Editor.SetText("abc");
    Editor.SelectAll();
    QStringList Requests;
    ImeRegisterWordRequest = [&](QWidget*, const QString& Word) {
        Requests.append(Word);
        return true;
    };
    EXPECT_TRUE(RegisterIMEWord(nullptr, &Editor));
    EXPECT_FALSE(RegisterIMEWord(nullptr, nullptr));
    EXPECT_EQ(Requests, QStringList{QStringLiteral("abc")});
    ImeRegisterWordRequest = nullptr;
    EXPECT_FALSE(RegisterIMEWord(nullptr, &Editor)) << "no input method request here";
}

} // namespace
