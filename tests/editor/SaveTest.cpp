// Saving: a failure at any step keeps the old bytes, the free-space rule, codes without a writer,
// symbolic links and permissions, the save-time clean-ups and the file lock.
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"
#include "editor/EncodedWriter.h"
#include "encoding/EncodingCodes.h"
#include "editor/FileLock.h"

#include <QBuffer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// These 14 bytes differ from the 42 the fixture puts in the editor in both length and content, so
// a cut-off or mixed file cannot pass for either.
const QByteArray kOld = "old contents\r\n";

// Starts a test with kOld on disk and other, unsaved text in the editor, so reading Target
// afterwards tells whether a save reached the file.
class SaveFixture : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        Target = MakeFile("doc.txt", kOld);
        Editor->SetText("new text that is longer than the old one\r\n");
    }
    QString Target;
};

TEST_F(SaveFixture, AFailedWriteKeepsTheOldBytes) {
    struct Fault {
        const char* Name;
        TWriteFaults Faults;
    };
    // The first three faults strike while the text goes to a temporary file or is renamed over the
    // target. The last one refuses the temporary file, so the target itself is overwritten and its
    // old bytes have to be put back after the fifth byte.
    TWriteFaults atOpen, afterBytes, atRename, inPlace;
    atOpen.FailOpen = true;
    afterBytes.FailAfterBytes = 7;
    atRename.FailRename = true;
    inPlace.FailTempCreate = true;
    inPlace.FailAfterBytes = 5;
    for (const Fault& fault : {Fault{"open", atOpen}, Fault{"after 7 bytes", afterBytes}, Fault{"rename", atRename},
                               Fault{"in place after 5 bytes", inPlace}}) {
        // The editor holds a pointer to the faults, not a copy, so the object has to outlive the
        // Save call.
        Editor->WriteFaults = &fault.Faults;
        EXPECT_FALSE(Editor->Save(Target, 0, 1, false, false)) << fault.Name;
        EXPECT_EQ(Contents(Target), kOld) << fault.Name;
        EXPECT_FALSE(Editor->FErrorText.isEmpty()) << fault.Name;
        // No file may be left beside doc.txt, such as a temporary file abandoned half way.
        EXPECT_EQ(QDir(Root.path()).entryList(QDir::Files), QStringList{"doc.txt"}) << fault.Name;
    }
    // A folder that takes no new file: the file is rewritten in place.
    TWriteFaults folderOnly;
    folderOnly.FailTempCreate = true;
    Editor->WriteFaults = &folderOnly;
    EXPECT_TRUE(Editor->Save(Target, 0, 1, false, false));
    EXPECT_EQ(Contents(Target), "new text that is longer than the old one\r\n");
}

TEST_F(SaveFixture, FreeSpaceMustBeTwiceTheBytes) {
    // The text is plain ASCII with CR LF, so its length is also the number of bytes written: 42.
    // The limit is then 84, and 83 free bytes are refused.
    const qint64 bytes = qint64(Editor->Lines()->Text().size());
    Editor->FreeSpaceProbe = [&](const QString&) { return 2 * bytes - 1; };
    EXPECT_FALSE(Editor->Save(Target, 0, 1, false, false));
    EXPECT_EQ(Editor->FErrorText, QStringLiteral("ファイル保存に必要な空き容量がありません。"));
    EXPECT_EQ(Contents(Target), kOld);
    // Exactly twice the bytes is enough, so the limit itself counts as room.
    Editor->FreeSpaceProbe = [&](const QString&) { return 2 * bytes; };
    EXPECT_TRUE(Editor->Save(Target, 0, 1, false, false));
}

TEST_F(SaveFixture, CodesWithoutAWriterFail) {
    for (const std::uint8_t code : {5, 9, 12, 13}) {
        EXPECT_FALSE(Editor->Save(Target, code, 1, false, false)) << int(code);
        EXPECT_FALSE(Editor->FErrorText.isEmpty());
        // The refusal has to come before the target is touched, since an unknown code gives
        // nothing to write in place of the old bytes.
        EXPECT_EQ(Contents(Target), kOld);
    }
}

TEST_F(SaveFixture, ALinkKeepsPointingAtTheSavedFileWhichKeepsItsMode) {
    // Under the common umask 022 a new file gets 0644, so a replacement that did not take over the
    // old file's mode would show.
    ASSERT_EQ(::chmod(QFile::encodeName(Target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(Target, PathOf("link.txt")));
    // Saving goes through the link. A rename onto the link's own name would turn it into a plain
    // file and leave Target with the old text. Line end 3 writes LF alone, so the expected text
    // ends in one byte.
    ASSERT_TRUE(Editor->Save(PathOf("link.txt"), 0, 3, false, false));
    EXPECT_TRUE(QFileInfo(PathOf("link.txt")).isSymLink());
    EXPECT_EQ(Contents(Target), "new text that is longer than the old one\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(SaveFixture, AFileUnderTwoNamesOrOfAnotherOwnerKeepsThem) {
    const QByteArray path = QFile::encodeName(Target);
    // A hard link gives the same inode a second name. Renaming a new file over Target would leave
    // second.txt on the old inode with the old text, so this file has to be written in place.
    ASSERT_EQ(::link(path.constData(), QFile::encodeName(PathOf("second.txt")).constData()), 0);
    // Asks the system afresh at each call, because inode, link count and owner are compared across
    // saves.
    const auto status = [&path] {
        struct stat info {};
        ::stat(path.constData(), &info);
        return info;
    };
    const ino_t inode = status().st_ino;
    // Hidden names are listed too, so a copy kept aside under a dotted name would be noticed if it
    // stayed.
    const QStringList names = QDir(Root.path()).entryList(QDir::Files | QDir::Hidden);
    // A failed write in place puts the old bytes back; the copy made aside goes.
    TWriteFaults late;
    late.FailAfterBytes = 5;
    Editor->WriteFaults = &late;
    EXPECT_FALSE(Editor->Save(Target, 0, 1, false, false));
    // second.txt reads the shared inode, so old bytes here mean they were restored in that very
    // file and not in a new one under Target's name.
    EXPECT_EQ(Contents(PathOf("second.txt")), kOld);
    EXPECT_EQ(QDir(Root.path()).entryList(QDir::Files | QDir::Hidden), names);
    Editor->WriteFaults = nullptr;
    ASSERT_TRUE(Editor->Save(Target, 0, 1, false, false));
    // The same inode and a link count of 2 together show that the file was rewritten and not
    // replaced.
    EXPECT_EQ(status().st_ino, inode);
    EXPECT_EQ(status().st_nlink, 2u);
    EXPECT_EQ(Contents(PathOf("second.txt")), "new text that is longer than the old one\r\n");
    EXPECT_EQ(QDir(Root.path()).entryList(QDir::Files | QDir::Hidden), names);

    if (::geteuid() != 0)
        return; // only root may give a file away
    // With the second name gone the link count is back to 1, which leaves the foreign owner as the
    // sole reason to write in place. A file newly made by root would belong to root.
    ASSERT_EQ(::unlink(QFile::encodeName(PathOf("second.txt")).constData()), 0);
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
    ASSERT_TRUE(Editor->Save(Target, 0, 3, false, false));
    EXPECT_EQ(status().st_uid, 65534u);
    EXPECT_EQ(status().st_gid, 65534u);
}

TEST_F(SaveFixture, AReadOnlyFileIsNotReplaced) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    // The folder stays writable, and a rename needs no more than that, so the save has to respect
    // the mode of the file itself before it replaces anything.
    ASSERT_EQ(::chmod(QFile::encodeName(Target).constData(), 0444), 0);
    EXPECT_FALSE(Editor->Save(Target, 0, 1, false, false));
    EXPECT_EQ(Contents(Target), kOld);
}

TEST_F(SaveFixture, TrimmingCleansTheEditorsOwnLines) {
    Editor->SetText("a  \r\n\t b\t\r\n  \tc\r\n");
    // The last argument trims blanks at line ends, spaces and tabs alike, and leaves the
    // indentation. The editor's lines change together with the file, so the two still agree after
    // the save.
    ASSERT_TRUE(Editor->Save(Target, 0, 1, false, true));
    EXPECT_EQ(Editor->Lines()->Text(), "a\r\n\t b\r\n  \tc\r\n");
    EXPECT_EQ(Contents(Target), "a\r\n\t b\r\n  \tc\r\n");
    // Only lines whose indentation ends in a tab have their tabs expanded.
    Editor->SetText(" b\tx\r\n \tc\td\r\n");
    // The first line's indentation is one space, so its inner tab stays. The second line's is a
    // space and a tab, so both of its tabs go, even the one between c and d. One tab is left in
    // the file.
    ASSERT_TRUE(Editor->Save(Target, 0, 1, true, false));
    EXPECT_EQ(Editor->Lines()->Get(0), " b\tx");
    EXPECT_EQ(Editor->Lines()->Get(1).find('\t'), std::string::npos);
    EXPECT_EQ(Contents(Target).count('\t'), 1);
}

TEST_F(SaveFixture, TheLockIsHeldAgainAfterASave) {
    // LockEditorFile takes no path, so the name has to be set before the lock is asked for.
    Editor->FFileName = Target;
    EXPECT_TRUE(Editor->CanLockEditorFile() == false); // writable: nothing to guard
    ASSERT_TRUE(Editor->LockEditorFile(true));
    EXPECT_TRUE(Editor->IsLocked());

    // Another editor of ours cannot write while the file is held.
    TMorvaEditorSP other;
    other.SetText("theirs\r\n");
    EXPECT_FALSE(other.Save(Target, 0, 1, false, false));
    EXPECT_EQ(Contents(Target), kOld);

    // The holder can save through its own lock. A rename puts a new inode under the name, and a
    // lock left on the old inode would guard nothing, so the lock has to be taken again on the new
    // file; the next attempt by the other editor proves it.
    ASSERT_TRUE(Editor->Save(Target, 0, 1, false, false));
    EXPECT_TRUE(Editor->IsLocked());
    EXPECT_FALSE(other.Save(Target, 0, 1, false, false));

    Editor->LockEditorFile(false);
    EXPECT_FALSE(Editor->IsLocked());
    EXPECT_TRUE(other.Save(Target, 0, 1, false, false));
    EXPECT_EQ(Contents(Target), "theirs\r\n");
}

TEST_F(SaveFixture, AThreadedLoadWithTheLockModeHandsTheLockOver) {
    // The mode has to be set before the load, because the lock is taken in the course of loading
    // and then passed to the editor.
    Editor->FLockMode = TMorvaEditorSP::kDenyWrite;
    ASSERT_TRUE(LoadThreaded(Target));
    EXPECT_TRUE(Editor->IsLocked());
    TWriteLock writer;
    EXPECT_FALSE(writer.Acquire(Target));

    // An empty file hands no lock over; an untitled editor is never locked.
    ASSERT_TRUE(LoadThreaded(MakeFile("empty.txt", {})));
    EXPECT_FALSE(Editor->IsLocked());
    // Loading another document has released the first file, so the writer refused above can now
    // have it.
    EXPECT_TRUE(writer.Acquire(Target));
}

TEST_F(SaveFixture, SaveAsRenamesTheDocument) {
    // Code 1 is UTF-8 with its three-byte mark, which is what the new file has to begin with.
    ASSERT_TRUE(Editor->SaveAs(PathOf("new.txt"), 1, 1, false, false));
    EXPECT_EQ(Editor->FFileName, PathOf("new.txt"));
    EXPECT_TRUE(Contents("new.txt").startsWith("\xEF\xBB\xBFnew text"));
}

} // namespace

namespace {

TEST(EncodedSize, CountsTheBytesASaveWrites) {
    const std::string text = Sjis("あa\r\n").toStdString();
    struct Case {
        // Stored follows another numbering than the code given to Save: 5 is Shift-JIS here, while
        // Save has no writer for 5. LineEnd decides how many bytes a break counts, so the same
        // text takes 5 bytes with CR LF and 4 with LF.
        int Stored, LineEnd;
        qint64 Bytes;
    } cases[] = {
        {5, 1, 5},  // Shift-JIS: 2 + 1 + CR LF
        {5, 3, 4},  // LF alone
        {8, 1, 9},  // UTF-8 with mark: 3 + 3 + 1 + 2
        {10, 1, 6}, // without mark
        {6, 1, 10}, // UTF-16: mark + 4 units
        {9, 1, 0},  // automatic has no writer
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEncodedSize(text, c.Stored, c.LineEnd), c.Bytes) << c.Stored << "/" << c.LineEnd;
}

TEST(EncodedText, BytesThatAreNoShiftJISCharacterAreLostInEveryUnicodeForm) {
    const struct {
        const char* Text;
        std::size_t Lost;
    } cases[] = {
        {"a\x82\r\nb", 1},        // a lead byte without its trail byte
        {"ab\x82", 1},              // one cut off by the end
        {"\x85\x40\x85\x41", 2}, // unassigned pairs
        {"\x81\x45", 0},           // "・" itself
        {"\xED\x40\xB1", 0},      // a character of the NEC selection and a half-width katakana
    };
    for (const auto& c : cases) {
        for (const std::uint8_t code : {EditorEncoding::UTF8, EditorEncoding::UTF8N, EditorEncoding::UTF16LE,
                                        EditorEncoding::UTF16BE, EditorEncoding::UTF7}) {
            std::string bytes;
            // Starts at a count that none of the cases expects, so a call that never sets it fails
            // the comparison. In the first case the CR cannot be a trail byte, so 0x82 alone is
            // lost and the line break survives.
            std::size_t lost = 99;
            ASSERT_TRUE(EncodeDocumentText(c.Text, code, 1, bytes, JisKana::FullWidth, &lost));
            EXPECT_EQ(lost, c.Lost) << c.Text << " in " << int(code);
        }
    }
}

TEST(WriteTextInEncoding, EndsEveryLineAndUsesTheEditorsEncoding) {
    TMorvaEditorSP editor;
    // Encoding 3 is UTF-16 with the high byte first: two bytes of mark, then two each for a, CR
    // and LF. The length 8 is given because the bytes contain zeros, which would end a plain C
    // string.
    editor.FEncoding = 3;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TMorvaEditors2::WriteTextInEncoding(editor, "a", out);
    EXPECT_EQ(out.data(), QByteArray("\xFE\xFF\0a\0\r\0\n", 8));
}

// Shift-JIS, ASCII and UTF-8 saves stream the rows a piece at a time: every byte must match
// encoding the joined text.
TEST_F(SaveFixture, StreamedSaveMatchesTheJoinedText) {
    std::string manyRows;
    for (int i = 0; i < 9000; ++i)
        manyRows += "row \x88\x9f\xb1 " + std::to_string(i) + "\r\n";
    // The mixed text holds a zero byte, so its length of 36 is spelled out; otherwise the string
    // would end there. The lone lead bytes before a break test that a row's end is never read
    // together with the next row.
    const struct {
        const char* Name;
        std::string Text;
    } fixtures[] = {
        {"mixed", std::string("ascii \x82\xa0\x8a\xbf\r\n\xb1\xb2 half\r\n\x00nul\x81\r\n\r\nlast\r\n", 36)},
        {"no final break", "one\r\n\x93\xfa\x96\x7b"},
        {"lone lead byte at a line end", "a\x82\r\nb"},
        {"empty", ""},
        {"more rows than a piece", manyRows},
    };
    for (const auto& fixture : fixtures) {
        Editor->SetText(fixture.Text);
        for (const std::uint8_t code :
             {EditorEncoding::ShiftJIS, EditorEncoding::ASCII, EditorEncoding::UTF8, EditorEncoding::UTF8N}) {
            for (const int lineEnd : {0, 1, 2, 3}) {
                std::string expected;
                // The text is read back from the editor and not taken from the fixture, so
                // whatever SetText does to it counts on both sides.
                ASSERT_TRUE(EncodeDocumentText(Editor->Lines()->Text(), code, lineEnd, expected));
                ASSERT_TRUE(Editor->Save(Target, code, lineEnd, false, false)) << fixture.Name;
                EXPECT_EQ(Contents(Target).toStdString(), expected)
                    << fixture.Name << ", code " << int(code) << ", line end " << lineEnd;
            }
        }
    }
}

TEST_F(SaveFixture, StreamedUTF8SaveKeepsTheFreeSpaceRuleAndTheOldBytesOnFailure) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "\x82\xa0\x82\xa2\x82\xa4 " + std::to_string(i) + "\r\n";
    Editor->SetText(text);
    std::string expected;
    ASSERT_TRUE(EncodeDocumentText(Editor->Lines()->Text(), EditorEncoding::UTF8, 1, expected));
    // The rule counts the encoded bytes, not the Shift-JIS rows. A kana takes 3 bytes in UTF-8
    // against 2, so these rows grow from about 269,000 bytes to about 329,000, and a check on the
    // rows would let the save start with too little room.
    const qint64 bytes = qint64(expected.size());
    Editor->FreeSpaceProbe = [&](const QString&) { return 2 * bytes - 1; };
    EXPECT_FALSE(Editor->Save(Target, EditorEncoding::UTF8, 1, false, false));
    EXPECT_EQ(Contents(Target), kOld);
    Editor->FreeSpaceProbe = [&](const QString&) { return 2 * bytes; };
    // Past the first streamed block, and in place past it.
    TWriteFaults late, inPlace;
    // The output is about 329,000 bytes, so the fault strikes inside the text, after much of it
    // has been written.
    late.FailAfterBytes = 300000;
    inPlace.FailTempCreate = true;
    inPlace.FailAfterBytes = 300000;
    for (const TWriteFaults* faults : {&late, &inPlace}) {
        Editor->WriteFaults = faults;
        EXPECT_FALSE(Editor->Save(Target, EditorEncoding::UTF8, 1, false, false));
        EXPECT_EQ(Contents(Target), kOld);
    }
    Editor->WriteFaults = nullptr;
    // The same text saves correctly once the faults are gone, so the failed attempts have not
    // changed the editor's lines.
    EXPECT_TRUE(Editor->Save(Target, EditorEncoding::UTF8, 1, false, false));
    EXPECT_EQ(Contents(Target).toStdString(), expected);
}

} // namespace
