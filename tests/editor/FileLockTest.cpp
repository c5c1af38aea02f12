// Two editors of ours on one file, files that may not be written, and the lock over failed loads
// and "save as": who may save, and the message that says why not.
#include "tests/editor/EditorFixture.h"
#include "editor/FileLock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks who may write a file when two editors, file permissions or an uncertain load stand in the
// way, and which message explains a refusal. An editor in kDenyWrite mode takes a write lock as it
// loads; a second one on the same file still loads but becomes read-only and holds no lock. Save
// tries for the lock again, so a refusal lasts only as long as the other holder. Each refusal
// leaves its reason in FErrorText, usually the path, a blank line and then the text.
const QString kWriteForbidden = QStringLiteral("他のアプリケーションによって、書き込みが禁止されています。");

class LockFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Editor->FLockMode = TMorvaEditorSP::kDenyWrite;
        Target = MakeFile("doc.txt", "text\r\n");
    }
    // Loads into another editor with the lock mode of the editor program.
    static bool LoadInto(TMorvaEditorSP& Other, const QString& FileName) {
        Other.FLockMode = TMorvaEditorSP::kDenyWrite;
        bool ended = false;
        Other.OnReadEnd = [&](TMorvaEditorSP*) { ended = true; };
        // LoadFile returns before the load is done, and OnReadEnd arrives through the event loop,
        // so the loop below has to process events. It gives up after 20 seconds and the function
        // then returns false.
        Other.LoadFile(FileName, 9, 0);
        const QDeadlineTimer deadline(20000);
        while (!ended && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Opening read-only without the lock still counts as success; callers check the flags for
        // that.
        return ended && Other.FLoadSucceeded;
    }
    QString Target;
};

TEST_F(LockFixture, ASecondEditorOpensReadOnlyAndSavesOnceTheFirstHasClosed) {
    ASSERT_TRUE(LoadThreaded(Target));
    ASSERT_TRUE(Editor->IsLocked());

    auto second = std::make_unique<TMorvaEditorSP>();
    ASSERT_TRUE(LoadInto(*second, Target));
    EXPECT_TRUE(second->FOpenedReadOnly);
    EXPECT_TRUE(second->ReadOnly());
    EXPECT_FALSE(second->IsLocked());
    // The load succeeded, so this flag is what marks the text in FErrorText as a notice waiting to
    // be shown.
    EXPECT_TRUE(second->FMessagePending);
    EXPECT_EQ(second->FErrorText,
              Target + QStringLiteral("\r\n\r\n") + kWriteForbidden + QStringLiteral("\r\nリードオンリー＆排他制御無しで読み込みます。"));
    EXPECT_EQ(second->RowsToText(), "text\r\n");

    // The first still saves; the second is refused with the reason while the first holds the file.
    Editor->SetText("first\r\n");
    ASSERT_TRUE(Editor->Save(Target, 0, 1, false, false)) << Editor->FErrorText.toStdString();
    // Saving must not give up the lock, or the second editor could take the file in between.
    EXPECT_TRUE(Editor->IsLocked());
    EXPECT_FALSE(second->Save(Target, 0, 1, false, false));
    EXPECT_EQ(second->FErrorText, Target + QStringLiteral("\r\n\r\n") + kWriteForbidden + QStringLiteral("\r\n保存に失敗しました。"));
    EXPECT_EQ(Contents(Target), "first\r\n");

    // Once the first has closed, the second's next save takes the file and the document is editable.
    Editor.reset();
    ASSERT_TRUE(second->Save(Target, 0, 1, false, false)) << second->FErrorText.toStdString();
    EXPECT_TRUE(second->IsLocked());
    EXPECT_FALSE(second->FOpenedReadOnly);
    EXPECT_FALSE(second->ReadOnly());
    // The second editor never reloaded, so its save replaces "first" with the text it read at the
    // start.
    EXPECT_EQ(Contents(Target), "text\r\n");
}

TEST_F(LockFixture, AFileWithoutTheRightToWriteOpensReadOnlyAndSaysSoWhenSaved) {
    // Permission bits do not stop root, so the file would open as writable and the checks below
    // would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    ASSERT_EQ(::chmod(QFile::encodeName(Target).constData(), 0444), 0);
    ASSERT_TRUE(LoadThreaded(Target));
    EXPECT_TRUE(Editor->ReadOnly());
    EXPECT_TRUE(Editor->FNotSave);
    EXPECT_FALSE(Editor->Save(Target, 0, 1, false, false));
    EXPECT_EQ(Editor->FErrorText, Target + QStringLiteral("\r\n\r\nこのファイルは、読み取り専用に設定されています。"));
}

TEST_F(LockFixture, ADocumentWithoutAShiftJISFormOfSomeCharactersSaysSoWhenSaved) {
    // The three bytes E2 98 83 are a snowman in UTF-8, which has no Shift-JIS form, so the load
    // ends with status 300 and the save is refused.
    const QString path = MakeFile("snow.txt", "snow \xE2\x98\x83\n");
    ASSERT_TRUE(LoadThreaded(path));
    ASSERT_EQ(Editor->FLoadStatus, 300);
    EXPECT_FALSE(Editor->Save(path, Editor->FEncoding, 3, false, false));
    EXPECT_TRUE(Editor->FErrorText.contains(QStringLiteral("Shift-JISに変換できない文字を含んでいます。")));
}

TEST_F(LockFixture, AFailedReloadLetsTheOldFileGo) {
    ASSERT_TRUE(LoadThreaded(Target));
    ASSERT_TRUE(Editor->IsLocked());
    EXPECT_FALSE(LoadThreaded(PathOf("missing.txt")));
    // An independent lock stands in for another program; it can be acquired only if the failed
    // load released the one on the old file.
    TWriteLock writer;
    EXPECT_TRUE(writer.Acquire(Target));
}

TEST_F(LockFixture, SavingAgainAfterSaveAsOfAnUndecidedDocument) {
    Editor->FCarefulGuess = true;
    // B0 A1 B0 A1 reads equally well as 亜亜 in EUC-JP and as four half-width characters in
    // Shift-JIS, so detection stays undecided with status 200 and overwriting is refused.
    const QString tie = MakeFile("tie.txt", QByteArray("\xB0\xA1\xB0\xA1\r\n", 6));
    ASSERT_TRUE(LoadThreaded(tie));
    ASSERT_EQ(Editor->FLoadStatus, 200);
    EXPECT_FALSE(Editor->Save(tie, 0, 1, false, false));
    EXPECT_TRUE(Editor->FErrorText.contains(QStringLiteral("上書き禁止モードでファイルを開いています。")));

    const QString copy = PathOf("copy.txt");
    Editor->SetText("chosen text\r\n");
    // SaveAs names the encoding, which settles the question: the document becomes editable and
    // FFileName moves to the copy, as the next save relies on.
    ASSERT_TRUE(Editor->SaveAs(copy, 0, 1, false, false));
    EXPECT_FALSE(Editor->ReadOnly());
    Editor->SetText("edited again\r\n");
    ASSERT_TRUE(Editor->Save(Editor->FFileName, 0, 1, false, false)) << Editor->FErrorText.toStdString();
    EXPECT_EQ(Contents(copy), "edited again\r\n");
    EXPECT_TRUE(Editor->IsLocked());
}

TEST(SaveFailureTexts, NameTheReasonInJapaneseWithTheSystemsText) {
    QTemporaryDir folder;
    // The parent folders do not exist, so the file cannot be created and the system's own error
    // text must end the message.
    const QString missing = folder.filePath(QStringLiteral("no/such/folder/doc.txt"));
    TMorvaEditorSP editor;
    editor.SetText("x\r\n");
    EXPECT_FALSE(editor.Save(missing, 0, 1, false, false));
    EXPECT_EQ(editor.FErrorText,
              missing + QStringLiteral("\r\n\r\nファイルの保存に失敗しました。\r\nファイルやドライブが書き込み可能か、"
                                       "ドライブ容量が十分か等確認してください。\r\n") +
                  QStringLiteral("そのようなファイルやディレクトリはありません\r\n"));
}

} // namespace
