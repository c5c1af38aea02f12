// Rewriting a file in place (it has other names, or its folder takes no new file): a whole copy of the
// old bytes is on the disk first, so that a writer killed at any step leaves the file old, new or
// recoverable in full from a copy that is offered; a failed rewrite leaves the bytes and the time;
// what killed saves leave behind is cleared by process, never a file of a running one.
#include "tests/editor/EditorFixture.h"
#include "base/system/TempFiles.h"
#include "editor/RecoveryCopies.h"
#include "editor/SafeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Bytes that differ at every block, so that a mix of old and new shows.
QByteArray Pattern(qsizetype size, char seed) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 13 + i / 4096);
    return bytes;
}

QByteArray FileBytes(const std::string& path) {
    QFile file(QFile::decodeName(path.c_str()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hands the bytes over in blocks of a megabyte, as a streamed save does.
TByteSource InBlocks(const QByteArray& bytes) {
    return [&bytes](const TBlockWrite& write) {
        for (qsizetype at = 0; at < bytes.size(); at += 1 << 20)
            if (!write(QByteArrayView(bytes.constData() + at, std::min<qsizetype>(1 << 20, bytes.size() - at))))
                return false;
        return true;
    };
}

// Makes a folder take no new entry, for root too (the immutable flag); false when that cannot be.
bool LockFolder(const QString& folder) {
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), folder});
    QFile probe(folder + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

void UnlockFolder(const QString& folder) {
    QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), folder});
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

using InPlaceSave = EditorFixture;

TEST_F(InPlaceSave, AKilledWriterLeavesTheOldBytesWholeAndOffered) {
    const QByteArray oldBytes = Pattern(12 << 20, 'o'), newBytes = Pattern((9 << 20) + 123, 'n');
    ASSERT_TRUE(QDir().mkpath(PathOf("locked")));
    struct Case {
        const char* Where;
        TWriteStep KillAt;
        int Blocks; // for BlockWritten: the block after which the writer dies
    } cases[] = {
        {"linked", TWriteStep::CopyKept, 0},     {"linked", TWriteStep::BlockWritten, 1},
        {"linked", TWriteStep::BlockWritten, 5}, {"linked", TWriteStep::Written, 0},
        {"locked", TWriteStep::BlockWritten, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Where) + " step " + std::to_string(int(c.KillAt)) + "/" + std::to_string(c.Blocks));
        const bool locked = std::string(c.Where) == "locked";
        const QString file = locked ? MakeFile("locked/doc.txt", oldBytes) : MakeFile("doc.txt", oldBytes);
        const std::string path = QFile::encodeName(file).toStdString();
        if (!locked) {
            QFile::remove(PathOf("other-name.txt"));
            ASSERT_EQ(::link(path.c_str(), QFile::encodeName(PathOf("other-name.txt")).constData()), 0);
        } else if (!LockFolder(PathOf("locked"))) {
            UnlockFolder(PathOf("locked"));
            GTEST_SKIP() << "no way to lock a folder here";
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int blocks = 0;
            TWriteFaults faults;
            faults.AtStep = [&](TWriteStep step) {
                if (step == c.KillAt && (step != TWriteStep::BlockWritten || ++blocks == c.Blocks))
                    ::raise(SIGSTOP);
            };
            int error = 0;
            WriteFileSafely(file, InBlocks(newBytes), error, &faults);
            ::_exit(0); // never stopped: the parent sees an exit
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the writer ran to its end";
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        if (locked)
            UnlockFolder(PathOf("locked"));

        const std::vector<TRecoveryEntry> left = LeftRecoveryCopies();
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Original, path);
        EXPECT_EQ(left[0].Pid, child);
        EXPECT_EQ(FileBytes(left[0].Copy), oldBytes);
        // Beside the file, unless its folder takes no file: then in the recovery folder.
        EXPECT_EQ(QFileInfo(QFile::decodeName(left[0].Copy.c_str())).absolutePath(),
                  locked ? RecoveryFolder() : Root.path());
        const QByteArray now = Contents(file);
        if (c.KillAt == TWriteStep::CopyKept)
            EXPECT_EQ(now, oldBytes);
        else if (c.KillAt == TWriteStep::Written)
            EXPECT_EQ(now, newBytes);
        else
            EXPECT_TRUE(now != oldBytes && now != newBytes); // cut: only the copy holds the old bytes
        DropRecoveryCopy(left[0]);
        EXPECT_TRUE(LeftRecoveryCopies().empty());
    }
}

TEST_F(InPlaceSave, AFailedRewriteKeepsTheBytesAndTheFileTime) {
    const QByteArray oldBytes = Pattern(3 << 20, 'o');
    const QString file = MakeFile("doc.txt", oldBytes);
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(PathOf("other-name.txt")).constData()), 0);
    const QDateTime written(QDate(2020, 5, 6), QTime(7, 8, 9));
    {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(written, QFileDevice::FileModificationTime));
    }
    const QStringList entries = QDir(Root.path()).entryList(QDir::Files | QDir::Hidden);
    for (const qint64 failAfter : {qint64(0), qint64(1 << 20), qint64(3 << 20) + 5}) {
        SCOPED_TRACE(failAfter);
        TWriteFaults faults;
        faults.FailAfterBytes = failAfter;
        const QByteArray newBytes = Pattern((4 << 20) + 1, 'n');
        int error = 0;
        EXPECT_FALSE(WriteFileSafely(file, InBlocks(newBytes), error, &faults));
        EXPECT_EQ(error, ENOSPC);
        EXPECT_EQ(Contents(file), oldBytes);
        EXPECT_EQ(QFileInfo(file).lastModified(), written);
        EXPECT_EQ(QDir(Root.path()).entryList(QDir::Files | QDir::Hidden), entries);
        EXPECT_TRUE(LeftRecoveryCopies().empty());
    }
}

// Only a copy in the recovery folder that a gone process made and no entry names is cleared: it was
// made before its file was touched. Beside the user's files nothing is removed unasked.
TEST_F(InPlaceSave, OnlyTheRecoveryFolderIsClearedOfLeftovers) {
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const QString recovery = RecoveryFolder();
    const QString deadName = QStringLiteral(".qsave-%1-AbCdEf").arg(gone);
    const QString liveName = QStringLiteral(".qsave-%1-AbCdEf").arg(::getpid());
    const QString besideFile = MakeFile(deadName, "a killed save's new text");
    const auto inRecovery = [&](const QString& name) {
        QFile file(recovery + u'/' + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bytes");
        return file.fileName();
    };
    const QString deadCopy = inRecovery(deadName), liveCopy = inRecovery(liveName);
    // A dead process's copy that an entry names is offered, not removed.
    TRecoveryEntry entry;
    entry.Original = QFile::encodeName(MakeFile("doc.txt", "the document")).toStdString();
    entry.Copy = QFile::encodeName(inRecovery(QStringLiteral(".qsave-%1-GhIjKl").arg(gone))).toStdString();
    entry.Pid = gone;
    entry.Time = QDateTime::currentDateTimeUtc();
    QFile index(recovery + QStringLiteral("/%1-xyzxyz.entry").arg(gone));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(QByteArray::fromStdString(FormatRecoveryEntry(entry)));
    index.close();

    RemoveLeftTemporaryFiles();
    EXPECT_FALSE(QFileInfo::exists(deadCopy));
    EXPECT_TRUE(QFileInfo::exists(liveCopy));
    EXPECT_EQ(Contents(besideFile), "a killed save's new text");
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(entry.Copy.c_str())));
    const std::vector<TRecoveryEntry> left = LeftRecoveryCopies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].Original, entry.Original);
    DropRecoveryCopy(left[0]);
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(entry.Copy.c_str())));
    EXPECT_TRUE(LeftRecoveryCopies().empty());
}

TEST(TempFileNames, TellTheirMakerOnlyInTheFormWeWrite) {
    const struct {
        const char* Name;
        pid_t Owner;
    } cases[] = {
        {".qsave-123-abcDE9", 123},  {".qsave-0123-abcdef", 0}, {".qsave-0-abcdef", 0},
        {".qsave--12-abcdef", 0},    {".qsave-+12-abcdef", 0},  {".qsave-12-abcde", 0},
        {".qsave-12-abcdef0", 0},    {".qsave-12abcdef", 0},    {"qsave-12-abcdef", 0},
        {".qsave-1073741824-abcdef", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TempFileOwner(c.Name), c.Owner) << c.Name;
}

TEST(RecoveryEntry, ComesBackFromItsStoredFormAndRefusesBrokenOnes) {
    TRecoveryEntry entry;
    entry.Original = std::string("/home/u/\x93\xfa\x96\x7b\n.txt", 17); // not UTF-8, with a line break
    entry.Copy = "/home/u/.qsave-42-abcdef";
    entry.Pid = 42;
    entry.Time = QDateTime::fromMSecsSinceEpoch(1700000000123);
    const std::string text = FormatRecoveryEntry(entry);
    const auto back = ParseRecoveryEntry(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Original, entry.Original);
    EXPECT_EQ(back->Copy, entry.Copy);
    EXPECT_EQ(back->Pid, 42);
    EXPECT_EQ(back->Time, entry.Time);
    EXPECT_FALSE(back->Unsaved);
    // The unsaved text kept at the end of a session says so; anything else after the copy is refused.
    entry.Unsaved = true;
    const auto unsaved = ParseRecoveryEntry(FormatRecoveryEntry(entry));
    ASSERT_TRUE(unsaved);
    EXPECT_TRUE(unsaved->Unsaved);
    EXPECT_EQ(unsaved->Original, entry.Original);
    for (const std::string& broken :
         {text.substr(0, text.size() - 1), text + "x", std::string(), text + "kind other\n",
          FormatRecoveryEntry(entry) + "kind unsaved\n",
          std::string("quillet recovery 1\npid 0\ntime 1\noriginal 61\ncopy 61\n"),
          std::string("quillet recovery 1\npid 1\ntime 1\noriginal 6\ncopy 61\n"),
          std::string("quillet recovery 1\ntime 1\noriginal 61\ncopy 61\n"),
          // a name the system would cut short at its NUL
          std::string("quillet recovery 1\npid 1\ntime 1\noriginal 610062\ncopy 61\n"),
          std::string("quillet recovery 1\npid 1\ntime 1\noriginal 61\ncopy 6100\n")})
        EXPECT_FALSE(ParseRecoveryEntry(broken)) << broken;

    // What newer entries add comes back: which copy and which file state, and a copy of damaged bytes
    // with the entry it belongs to. An entry without them (of an older version) reads as before.
    TRecoveryEntry damaged = entry;
    damaged.Unsaved = false;
    damaged.DamagedOf = "42-abcdef.entry";
    damaged.CopyState = TFileState{1, 2, 3, 4, 5};
    damaged.State = TFileState{64769, 18446744073709551615ULL, 95 << 20, -1, 1700000000123456789};
    const std::string full = FormatRecoveryEntry(damaged);
    const auto fullBack = ParseRecoveryEntry(full);
    ASSERT_TRUE(fullBack);
    EXPECT_EQ(fullBack->DamagedOf, damaged.DamagedOf);
    EXPECT_EQ(fullBack->CopyState, damaged.CopyState);
    EXPECT_EQ(fullBack->State, damaged.State);
    // A later state is noted over the old one in place: the line keeps its length.
    TRecoveryEntry later = damaged;
    later.State = TFileState{1, 1, 0, 0, 0};
    EXPECT_EQ(FormatRecoveryEntry(later).size(), full.size());
    EXPECT_FALSE(back->State || back->CopyState);
    const std::string head = text.substr(0, text.find("copy "));
    for (const std::string& broken :
         {text + "kind damaged\n", text + "of 3432\n", text + "kind damaged\nof 2f2e2e2f782e656e747279\n",
          text + "state 1 2 3 4\n", text + "state 1 2 -3 4 5\n", text + "state 1 2 3 4 5 6\n",
          full + "state 1 2 3 4 5\n", text + "state 1 2 3 4 5\ncopystate 1 2 3 4 5\n", head})
        EXPECT_FALSE(ParseRecoveryEntry(broken)) << broken;
}

} // namespace
