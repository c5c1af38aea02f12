// The question about documents changed on disk, and the reload or keep that answers it.
#include "tests/mainwindow/ShownMainForm.h"

#include "base/messages/MessageDialogs.h"
#include "engine/EditorStrings.h"

#include <QFile>

namespace {

using MainFormChangedDocuments = ShownMainForm;

// Three documents are opened and two of them rewritten on disk. The first round is answered with
// cancel, the second with yes, and c.txt is left alone as the control.
TEST_F(MainFormChangedDocuments, DocumentsChangedOnDiskAreListedInOneQuestionThenReloadedOrKept) {
    TMorvaEditorSP* A = Open("a.txt");
    TMorvaEditorSP* B = Open("b.txt");
    TMorvaEditorSP* Same = Open("c.txt");
    ASSERT_TRUE(A && B && Same);
    QStringList Questions;
    int Answer = mrYes;
    // The replacement for the dialog captures Answer by reference, so assigning to Answer later
    // changes the reply to the next question.
    Window->AskReloadChangedDocuments = [&](const QString& Question) {
        Questions.append(Question);
        return Answer;
    };
    // The file is closed when the lambda returns, so the new text is on disk before the ages are
    // checked. An ASSERT in here leaves the lambda but not the test.
    const auto Rewrite = [](const QString& Path, const QByteArray& Text) {
        QFile Out(Path);
        ASSERT_TRUE(Out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        Out.write(Text);
    };
    Rewrite(A->FFileName, "changed a\r\n");
    Rewrite(B->FFileName, "changed b, longer\r\n");

    Answer = mrCancel;
    Window->CheckFileAges();
    // Two changed files still make one question, with their paths on separate lines in the order
    // the documents were opened.
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], A->FFileName + u'\n' + B->FFileName + QStringLiteral("\n\n") +
                                QString::fromUtf8("他のアプリケーションで変更されている可能性があります。\n"
                                                  "編集中の内容をすべて破棄して、再度ファイルを読み直しますか？\n"
                                                  "　＊「はい」を選択すると、編集中の内容はすべて破棄され、UNDOできません。\n"));
    // Kept: the texts stay, and the same change is not asked about again.
    PumpFor(200);
    EXPECT_EQ(A->Lines()->Text(), "text\r\n");
    Window->CheckFileAges();
    EXPECT_EQ(Questions.size(), 1);

    // A further write makes a.txt a new change. The kept change of b.txt is not brought up again,
    // so the second question lists a.txt alone.
    Rewrite(A->FFileName, "changed again\r\n");
    Answer = mrYes;
    Window->CheckFileAges();
    ASSERT_EQ(Questions.size(), 2);
    EXPECT_TRUE(Questions[1].startsWith(A->FFileName + QStringLiteral("\n\n")));
    // The reload is waited for, since its text may not be in place when CheckFileAges returns.
    EXPECT_TRUE(PumpUntil([&] { return A->Lines()->Text() == "changed again\r\n"; }));
    EXPECT_EQ(Same->Lines()->Text(), "text\r\n");
}

} // namespace
