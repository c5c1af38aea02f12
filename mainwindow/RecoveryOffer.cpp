#include "mainwindow/RecoveryOffer.h"

#include "platform/FileNameCodec.h"
#include "mainwindow/LastFiles.h"
#include "mainwindow/KestMainForm.h"
#include "base/messages/MessageDialogs.h"
#include "base/hooks/PrefsStandIns.h"
#include "editor/SafeFileWrite.h"
#include "base/system/TempFiles.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "platform/FolderPaths.h"
#include "base/system/UnicodeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <QHash>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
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

// What a kept copy's readers may be: no one its file keeps out. This user; the others when the file
// lets them read it; its group too when the copy has the file's group. When the file is gone, this
// user alone. No one else may write it.
mode_t ModeBeside(const std::string& Original, int Copy) {
    mode_t Mode = 0600;
    struct stat File {}, Kept {};
    if (::stat(Original.c_str(), &File) == 0 && S_ISREG(File.st_mode) && ::fstat(Copy, &Kept) == 0) {
        Mode |= File.st_mode & S_IROTH;
        if (Kept.st_gid == File.st_gid)
            Mode |= File.st_mode & S_IRGRP;
    }
    return Mode;
}

// Moves the copy to Target, a name no file has, on the disk, readable by no more people than
// Original; false with errno (EEXIST when the name is taken), and the copy stays where it was.
bool MoveCopyTo(const std::string& Copy, const std::string& Target, const std::string& Original) {
    const int From = ::open(Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // This user's alone before it is anywhere others may look (copies of older versions were not).
    if (From < 0 || ::fchmod(From, 0600) != 0) {
        const int Error = errno;
        if (From >= 0)
            ::close(From);
        errno = Error;
        return false;
    }
    // A rename that never replaces what holds the name.
    if (::renameat2(AT_FDCWD, Copy.c_str(), AT_FDCWD, Target.c_str(), RENAME_NOREPLACE) == 0) {
        ::fchmod(From, ModeBeside(Original, From));
        ::close(From);
        SyncFolder(FolderPartOf(Target));
        return true;
    }
    if (errno != EXDEV) {
        const int Error = errno;
        ::close(From);
        errno = Error;
        return false;
    }
    const int To = ::open(Target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    off_t Copied = 0;
    const bool Whole = To >= 0 && CopyWholeFile(From, To, Copied) && ::fsync(To) == 0 &&
                       ::fchmod(To, ModeBeside(Original, To)) == 0;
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

// What became of a copy that was offered.
enum class TOutcome {
    Kept,    // left for the next start
    Settled, // opened as a document or discarded
    PutBack, // its bytes are in the file again
};

// Copies opened as untitled documents, by their editor: each stays until its document is saved or
// closed, so that a crash before leaves it to be offered again.
QHash<const QObject*, TRecoveryEntry>& OpenedCopies() {
    static QHash<const QObject*, TRecoveryEntry> Copies;
    return Copies;
}

void KeepUntilSavedOrClosed(TMorvaEditorSP* Editor, const TRecoveryEntry& Entry) {
    if (!Editor)
        return;
    OpenedCopies().insert(Editor, Entry);
    QObject::connect(Editor, &QObject::destroyed, [Editor] { EndOpenedCopy(Editor); });
}

// Opens the copy as a document of its own: a file beside the one it belongs to, or, where it cannot
// be put there, a new untitled document holding its text, which asks for a name when it is saved
// (the copy then stays until it is saved or closed). The copy stays when neither could be done.
TOutcome OpenAsDocument(TKestMainForm& Form, const TRecoveryEntry& Entry) {
    if (const QString Kept = KeepRecoveryCopyAsDocument(Entry); !Kept.isEmpty()) {
        OpenFileOrReport(Form, Kept);
        return TOutcome::Settled;
    }
    if (!NewUntitledFromFile(Form, NameOf(Entry.Copy)))
        return TOutcome::Kept;
    KeepUntilSavedOrClosed(Form.GetActiveEditor(), Entry);
    return TOutcome::Settled;
}

// Asks Question: yes opens the copy as a document of its own, no discards it, cancel keeps it for the
// next start.
TOutcome OpenOrDrop(TKestMainForm& Form, const TRecoveryEntry& Entry, const QString& Question) {
    const int Open = Form.ShowNotice(Question, notice_codes::kWarning, kYesNoCancel);
    if (Open == mrNo) {
        DropRecoveryCopy(Entry);
        return TOutcome::Settled;
    }
    return Open == mrYes ? OpenAsDocument(Form, Entry) : TOutcome::Kept;
}

QString DropOrKeep() {
    return QStringLiteral("\r\n「いいえ」を選ぶとコピーを削除します。"
                          "「キャンセル」を選ぶとコピーを残し、次回の起動時にもう一度確認します。");
}

QString WhereAndWhen(const TRecoveryEntry& Entry) {
    return QStringLiteral("\r\n保存前の内容のコピーは次の場所に残っています。\r\n") + NameOf(Entry.Copy) +
           QStringLiteral("\r\n(") + CopyTime(Entry) + u')';
}

// A copy whose folder was renamed or moved, or that was removed: where it was is told, and its entry
// goes only when the user says so (the copy itself is never touched).
void OfferMissing(TKestMainForm& Form, const TRecoveryEntry& Entry) {
    const int Answer = Form.ShowNotice(
        NameOf(Entry.Original) +
            QStringLiteral("\r\n前回の保存が途中で中断されましたが、保存前の内容のコピーが次の場所に見つかりません。\r\n") +
            NameOf(Entry.Copy) + QStringLiteral("\r\n(") + CopyTime(Entry) +
            QStringLiteral(")\r\nフォルダーの名前を変更または移動した場合は、移動先のフォルダーのファイルを一度開くと、"
                           "次回の起動時にコピーを確認できます。\r\n\r\n"
                           "このコピーの記録を削除しますか?(コピーそのものは削除しません)\r\n"
                           "「キャンセル」を選ぶと次回の起動時にもう一度確認します。"),
        notice_codes::kWarning, notice_codes::kYesCancel);
    if (Answer == mrYes)
        ForgetRecoveryEntry(Entry);
}

// A copy of the bytes an interrupted put-back went over: never the contents before the save, and
// never put back; it may be opened beside the file.
TOutcome OfferDamaged(TKestMainForm& Form, const TRecoveryEntry& Entry) {
    return OpenOrDrop(Form, Entry,
                      NameOf(Entry.Original) +
                          QStringLiteral("\r\nファイルを保存前の内容に戻す処理が途中で中断されました。\r\n"
                                         "戻す前のファイルにあった、壊れている可能性がある内容のコピーが次の場所に残っています。\r\n") +
                          NameOf(Entry.Copy) + QStringLiteral("\r\n(") + CopyTime(Entry) +
                          QStringLiteral(")\r\n\r\nコピーを文書として開きますか?") + DropOrKeep());
}

TOutcome OfferOne(TKestMainForm& Form, const TRecoveryEntry& Entry, const std::vector<TRecoveryEntry>& PutBacks) {
    const QString File = NameOf(Entry.Original);
    if (Entry.Unsaved) {
        // The unsaved text the end of a session kept.
        return OpenOrDrop(Form, Entry,
                          File + QStringLiteral("\r\n前回の終了時に保存されていなかった内容が残っています。\r\n(") +
                              CopyTime(Entry) +
                              QStringLiteral(")\r\n\r\n残っている内容を文書として開きますか?\r\n「いいえ」を選ぶと内容を削除します。"));
    }
    const TFileNow Now = FileNowOf(Entry, PutBacks);
    if (Now == TFileNow::Gone || Now == TFileNow::ReadOnly) {
        // The file was renamed, moved or deleted since, or may no longer be written: whatever has its
        // bytes now may be cut, and the copy is all there is of the old ones.
        return OpenOrDrop(Form, Entry,
                          File + QStringLiteral("\r\n前回の保存が途中で中断されました。") +
                              (Now == TFileNow::Gone
                                   ? QStringLiteral("このファイルが見つかりません。\r\n"
                                                    "名前を変更または移動したファイルは、前半が新しい内容、残りが保存前の"
                                                    "内容の壊れた状態になっている可能性があります。")
                                   : QStringLiteral("このファイルに書き込めないため、保存前の内容に戻せません。\r\n"
                                                    "ファイルは、前半が新しい内容、残りが保存前の内容の壊れた状態になって"
                                                    "いる可能性があります。")) +
                              WhereAndWhen(Entry) + QStringLiteral("\r\n\r\nコピーを文書として開きますか?") + DropOrKeep());
    }
    if (Now == TFileNow::Changed) {
        // Written or replaced since, by the user or another program: that newer work stays, and the
        // old bytes may only go beside it.
        return OpenOrDrop(Form, Entry,
                          File + QStringLiteral("\r\n前回の保存が途中で中断されましたが、") +
                              (Entry.State ? QStringLiteral("このファイルはその後に書き換えられたか、置き換えられています。")
                                           : QStringLiteral("このファイルはその後に書き換えられたか、置き換えられた可能性があります。")) +
                              QStringLiteral("\r\n今のファイルの内容を守るため、保存前の内容では上書きしません。") +
                              WhereAndWhen(Entry) +
                              QStringLiteral("\r\n\r\nコピーをファイルとは別の文書として開きますか?") + DropOrKeep());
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
        if (RestoreRecoveryCopy(Entry))
            return TOutcome::PutBack;
        Form.ShowNotice(File + QStringLiteral("\r\nファイルを保存前の内容に戻せませんでした。\r\n"
                                              "コピーは次回の起動時にもう一度確認します。"),
                        notice_codes::kError, notice_codes::kAbort);
        return TOutcome::Kept;
    }
    if (Answer != mrNo)
        return TOutcome::Kept; // asked again at the next start
    return OpenOrDrop(Form, Entry,
                      File + QStringLiteral("\r\nファイルは壊れている可能性がある状態のままです。\r\n"
                                            "保存前の内容のコピーを文書として開きますか?") +
                          DropOrKeep());
}

} // namespace

void EndOpenedCopy(const QObject* Editor) {
    const auto Found = OpenedCopies().constFind(Editor);
    if (Found == OpenedCopies().cend())
        return;
    DropRecoveryCopy(*Found);
    OpenedCopies().erase(Found);
}

bool RestoreRecoveryCopy(const TRecoveryEntry& Entry, const TWriteFaults* Faults) {
    const int Fd = ::open(Entry.Copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (Fd < 0)
        return false;
    // A file rewritten in place first has the bytes it holds now copied aside: those are the ones a
    // killed save left, and are marked so.
    const TPutBackScope PutBack(Entry);
    int Error = 0;
    const bool Restored = WriteFileSafely(NameOf(Entry.Original), CopyBytes(Fd), Error, Faults);
    ::close(Fd);
    if (Restored)
        DropRecoveryCopy(Entry);
    return Restored;
}

QString KeepRecoveryCopyAsDocument(const TRecoveryEntry& Entry) {
    const QFileInfo Original(NameOf(Entry.Original));
    // Unsaved text of an untitled document names no file, and so no folder. The folder is looked at
    // by its bytes: its name need not be valid UTF-8.
    if (!Original.isAbsolute() || !DirectoryExistsW(Original.path()))
        return {};
    const QString Suffix = Original.suffix().isEmpty() ? QString() : u'.' + Original.suffix();
    const QString Base = Original.completeBaseName() + QStringLiteral("_復元");
    for (int Number = 1; Number < 1000; ++Number) {
        const QString Name =
            FileInFolder(Original.path(), Base + (Number > 1 ? u'-' + QString::number(Number) : QString()) + Suffix);
        if (MoveCopyTo(Entry.Copy, EncodeFileName(Name).toStdString(), Entry.Original)) {
            ::unlink(Entry.Index.c_str());
            return Name;
        }
        if (errno != EEXIST)
            break;
    }
    return {};
}

void OfferLeftRecoveryCopies(TKestMainForm& Form) {
    RemoveLeftTemporaryFiles();
    const std::vector<TRecoveryEntry> Left = LeftRecoveryCopies(KnownFolders());
    QSet<QString> Offered;
    for (const TRecoveryEntry& Entry : Left)
        if (Entry.DamagedOf.empty())
            Offered.insert(QString::fromStdString(IndexName(Entry)));
    // A copy of the bytes an interrupted put-back went over goes with the copy being put back: once
    // that is back in the file, it goes; when the user settled it otherwise, it is offered itself.
    const auto PutBacksOf = [&Left](const TRecoveryEntry& Entry) {
        std::vector<TRecoveryEntry> PutBacks;
        for (const TRecoveryEntry& Each : Left)
            if (!Each.DamagedOf.empty() && Each.DamagedOf == IndexName(Entry))
                PutBacks.push_back(Each);
        return PutBacks;
    };
    for (const TRecoveryEntry& Entry : Left) {
        if (!Entry.DamagedOf.empty())
            continue;
        if (Entry.Missing) {
            OfferMissing(Form, Entry);
            continue;
        }
        const std::vector<TRecoveryEntry> PutBacks = PutBacksOf(Entry);
        const TOutcome Outcome = OfferOne(Form, Entry, PutBacks);
        for (const TRecoveryEntry& PutBack : PutBacks) {
            if (Outcome == TOutcome::PutBack)
                DropRecoveryCopy(PutBack);
            else if (Outcome == TOutcome::Settled)
                PutBack.Missing ? OfferMissing(Form, PutBack) : void(OfferDamaged(Form, PutBack));
        }
    }
    for (const TRecoveryEntry& Entry : Left) {
        if (Entry.DamagedOf.empty() || Offered.contains(QString::fromStdString(Entry.DamagedOf)))
            continue;
        Entry.Missing ? OfferMissing(Form, Entry) : void(OfferDamaged(Form, Entry));
    }
}
