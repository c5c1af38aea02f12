#include "mainwindow/RecoveryOffer.h"

#include "platform/FileNameCodec.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/KestMainForm.h"
#include "base/MessageDialogs.h"
#include "base/PrefsStandIns.h"
#include "editor/SafeFileWrite.h"
#include "base/TempFiles.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "platform/FolderPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kYesNoCancel = 11;

QString NameOf(const std::string& Bytes) { return DecodeFileName(Bytes.c_str()); }

// The folders whose leftovers may be cleared: those the user worked in, and the recovery folder.
QStringList KnownFolders() {
    QSet<QString> Folders;
    if (const TGlobalLists* Lists = GlobalLists()) {
        for (int Index = 0; Index < Lists->RecentFiles.Count(); ++Index)
            Folders.insert(QFileInfo(Lists->RecentFiles.Get(Index)).absolutePath());
        for (int Index = 0; Index < Lists->RecentFolders.Count(); ++Index)
            Folders.insert(QDir(Lists->RecentFolders.Get(Index)).absolutePath());
    }
    if (const QString Recovery = RecoveryFolder(); !Recovery.isEmpty())
        Folders.insert(Recovery);
    return Folders.values();
}

// Reads the copy in blocks for the writer.
TByteSource CopyBytes(int Fd) {
    return [Fd](const TBlockWrite& Write) {
        QByteArray Block(1 << 20, Qt::Uninitialized);
        for (;;) {
            const ssize_t Read = ::read(Fd, Block.data(), std::size_t(Block.size()));
            if (Read < 0 && errno == EINTR)
                continue;
            if (Read <= 0)
                return Read == 0;
            if (!Write(QByteArrayView(Block.constData(), Read)))
                return false;
        }
    };
}

// Moves the copy to Target, a name no file has, on the disk; false with errno (EEXIST when the name is
// taken), and the copy stays where it was.
bool MoveCopyTo(const std::string& Copy, const std::string& Target) {
    // A rename that never replaces what holds the name.
    if (::renameat2(AT_FDCWD, Copy.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(FolderPartOf(Target));
        return true;
    }
    if (errno != EXDEV)
        return false;
    const int From = ::open(Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (From < 0)
        return false;
    const int To = ::open(Target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    off_t Copied = 0;
    const bool Whole = To >= 0 && CopyWholeFile(From, To, Copied) && ::fsync(To) == 0;
    const int Error = errno;
    ::close(From);
    if (To >= 0 && ::close(To) == 0 && Whole) {
        SyncFolder(FolderPartOf(Target));
        ::unlink(Copy.c_str());
        return true;
    }
    if (To >= 0)
        ::unlink(Target.c_str());
    errno = Error ? Error : EIO;
    return false;
}

QString CopyTime(const TRecoveryEntry& Entry) {
    return Entry.Time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
}

// Opens the copy as a document of its own: a file beside the one it belongs to, or, where it cannot
// be put there, a new untitled document holding its text, which asks for a name when it is saved. The
// copy then goes; it stays when neither could be done.
void OpenAsDocument(TKestMainForm& Form, const TRecoveryEntry& Entry) {
    if (const QString Kept = KeepRecoveryCopyAsDocument(Entry); !Kept.isEmpty()) {
        OpenFileOrReport(Form, Kept);
        return;
    }
    if (NewUntitledFromFile(Form, NameOf(Entry.Copy)))
        DropRecoveryCopy(Entry);
}

// Asks Question: yes opens the copy as a document of its own, no discards it, cancel keeps it for the
// next start.
void OpenOrDrop(TKestMainForm& Form, const TRecoveryEntry& Entry, const QString& Question) {
    const int Open = Form.ShowNotice(Question, notice_codes::kWarning, kYesNoCancel);
    if (Open == mrNo)
        DropRecoveryCopy(Entry);
    else if (Open == mrYes)
        OpenAsDocument(Form, Entry);
}

QString DropOrKeep() {
    return QStringLiteral("\r\n「いいえ」を選ぶとコピーを削除します。"
                          "「キャンセル」を選ぶとコピーを残し、次回の起動時にもう一度確認します。");
}

void OfferOne(TKestMainForm& Form, const TRecoveryEntry& Entry) {
    const QString File = NameOf(Entry.Original);
    if (Entry.Unsaved) {
        // The unsaved text the end of a session kept.
        OpenOrDrop(Form, Entry,
                   File + QStringLiteral("\r\n前回の終了時に保存されていなかった内容が残っています。\r\n(") +
                       CopyTime(Entry) +
                       QStringLiteral(")\r\n\r\n残っている内容を文書として開きますか?\r\n「いいえ」を選ぶと内容を削除します。"));
        return;
    }
    if (!MayPutBack(Entry)) {
        // The file was renamed, moved or deleted since, or may no longer be written: whatever has its
        // bytes now may be cut, and the copy is all there is of the old ones.
        const bool Gone = !QFileInfo::exists(File);
        OpenOrDrop(Form, Entry,
                   File + QStringLiteral("\r\n前回の保存が途中で中断されました。") +
                       (Gone ? QStringLiteral("このファイルが見つかりません。\r\n"
                                              "名前を変更または移動したファイルは、前半が新しい内容、残りが保存前の"
                                              "内容の壊れた状態になっている可能性があります。")
                             : QStringLiteral("このファイルに書き込めないため、保存前の内容に戻せません。\r\n"
                                              "ファイルは、前半が新しい内容、残りが保存前の内容の壊れた状態になって"
                                              "いる可能性があります。")) +
                       QStringLiteral("\r\n保存前の内容のコピーは次の場所に残っています。\r\n") +
                       NameOf(Entry.Copy) + QStringLiteral("\r\n(") + CopyTime(Entry) +
                       QStringLiteral(")\r\n\r\nコピーを文書として開きますか?") + DropOrKeep());
        return;
    }
    const QString Question =
        File + QStringLiteral("\r\n前回の保存が途中で中断されたため、ファイルは前半が新しい内容、残りが保存前の"
                              "内容の壊れた状態になっている可能性があります。\r\n"
                              "保存前の内容のコピーが残っています。\r\n(") +
        CopyTime(Entry) +
        QStringLiteral(")\r\n\r\nファイルを保存前の内容に戻しますか?\r\n"
                       "「いいえ」を選ぶとファイルはこのままになります。");
    const int Answer = Form.ShowNotice(Question, notice_codes::kWarning, kYesNoCancel);
    if (Answer == mrYes) {
        if (!RestoreRecoveryCopy(Entry))
            Form.ShowNotice(File + QStringLiteral("\r\nファイルを保存前の内容に戻せませんでした。\r\n"
                                                  "コピーは次回の起動時にもう一度確認します。"),
                            notice_codes::kError, notice_codes::kAbort);
        return;
    }
    if (Answer != mrNo)
        return; // asked again at the next start
    OpenOrDrop(Form, Entry,
               File + QStringLiteral("\r\nファイルは壊れている可能性がある状態のままです。\r\n"
                                     "保存前の内容のコピーを文書として開きますか?") +
                   DropOrKeep());
}

} // namespace

bool RestoreRecoveryCopy(const TRecoveryEntry& Entry) {
    const int Fd = ::open(Entry.Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0)
        return false;
    int Error = 0;
    const bool Restored = WriteFileSafely(NameOf(Entry.Original), CopyBytes(Fd), Error);
    ::close(Fd);
    if (Restored)
        DropRecoveryCopy(Entry);
    return Restored;
}

QString KeepRecoveryCopyAsDocument(const TRecoveryEntry& Entry) {
    const QFileInfo Original(NameOf(Entry.Original));
    // Unsaved text of an untitled document names no file, and so no folder.
    const QDir Folder = Original.dir();
    if (!Original.isAbsolute() || !Folder.exists())
        return {};
    const QString Suffix = Original.suffix().isEmpty() ? QString() : u'.' + Original.suffix();
    const QString Base = Original.completeBaseName() + QStringLiteral("_復元");
    for (int Number = 1; Number < 1000; ++Number) {
        const QString Name =
            FileInFolder(Original.path(), Base + (Number > 1 ? u'-' + QString::number(Number) : QString()) + Suffix);
        if (MoveCopyTo(Entry.Copy, EncodeFileName(Name).toStdString())) {
            ::unlink(Entry.Index.c_str());
            return Name;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

void OfferLeftRecoveryCopies(TKestMainForm& Form) {
    RemoveLeftTemporaryFiles(KnownFolders());
    for (const TRecoveryEntry& Entry : LeftRecoveryCopies())
        OfferOne(Form, Entry);
}
