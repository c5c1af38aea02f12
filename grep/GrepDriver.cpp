#include "grep/GrepDriver.h"

#include "encoding/InputText.h"
#include "platform/FileNameCodec.h"
#include "platform/FolderPaths.h"
#include "grep/GrepEncodings.h"
#include "grep/MorvaEditorSpGrep.h"
#include "grep/MorvaUnicodeFindFile.h"
#include "base/system/StringHelpers.h"
#include "base/system/TempFiles.h"
#include "base/system/UnicodeFiles.h"
#include "editor/search/OnigRegex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <unistd.h>

namespace {
// Typed text in Shift-JIS; Lost, when given, grows by what did not keep its form, so that one count
// can cover both boxes.
std::string TypedBytes(const QString& Text, std::size_t* Lost) {
    std::size_t lost = 0;
    std::string bytes = InputToSJIS(Text, &lost);
    if (Lost)
        *Lost += lost;
    return bytes;
}
} // namespace

TGrepDriver::TGrepDriver(TGrepConditions& Conditions, TGrepHost& Host, TGrepHistories& Histories)
    : FCond(Conditions), FHost(Host), FHistories(Histories), FEditor(std::make_unique<TMorvaEditorSpGrep>()),
      FFindFile(std::make_unique<TMorvaUnicodeFindFile>()) {
    ProgramFolder = QCoreApplication::applicationDirPath() + u'/';
    WorkerThreads = std::max(QThread::idealThreadCount(), 1);
    // The files a run changes reach the disk in batches (CommitWrites).
    FWriter.StageWrites = true;
    FFindFile->OnFind = [this](const QString& Name, const QString& Folder, const TSearchRecW& Found, bool& Cancel) {
        ProcessFoundFile(Name, Folder, Found.FindData, Cancel);
    };
    FFindFile->OnDirChange = [this](const QString& Folder) { FolderStatus(Folder); };
}

TGrepDriver::~TGrepDriver() = default;

// ---- Input and button state

QString TGrepDriver::TrimmedFolder() const { return TrimFullWidthW(FCond.ComboBoxDir); }

bool TGrepDriver::IsRunPossible() const {
    return !TrimmedFolder().isEmpty() && (!FCond.ComboBoxFindStr.isEmpty() || !FCond.FindBoxShown) &&
           !TrimFullWidthW(FCond.ComboBoxFile).isEmpty();
}

TGrepButtonState TGrepDriver::ButtonState() const {
    const bool start = !FRunning && IsRunPossible();
    return {start, start && !FHitFiles.isEmpty()};
}

QStringList TGrepDriver::SplitFileMasks() const {
    QStringList masks;
    for (const QString& piece : FCond.ComboBoxFile.split(u';'))
        masks << piece.trimmed();
    return masks;
}

int TGrepDriver::GetDepthLimit() const {
    bool number = false;
    const int depth = FCond.ComboBoxKaiso.trimmed().toInt(&number);
    return FCond.CheckBoxKaiso && number ? depth : -1;
}

TMorvaExSearchOptions TGrepDriver::GetSearchOptions() const {
    return GrepSearchOptions(FCond.CheckBoxKubetu, FCond.CheckBoxRegexp, FCond.CheckBoxWord);
}

QString TGrepDriver::ChangeRunName(TGrepMode Mode) {
    switch (Mode) {
    case gmReplace: return QStringLiteral("置換");
    case gmDeleteLines: return QStringLiteral("削除");
    default: return QStringLiteral("変換");
    }
}

void TGrepDriver::Status(const QString& Text) {
    if (FHost.SetStatus)
        FHost.SetStatus(Text);
}

bool TGrepDriver::PassingStatusDue() {
    // A path stands until it can be read: thousands of files and folders a second would be shortened
    // and painted one by one, and the user would wait for that, not for the search.
    if (FFileStatusShown.isValid() && FFileStatusShown.elapsed() < kFileStatusMs)
        return false;
    FFileStatusShown.start();
    return true;
}

void TGrepDriver::FileStatus(const QString& Path) {
    if (PassingStatusDue())
        Status(FHost.ShortenPath ? FHost.ShortenPath(Path) : Path);
}

void TGrepDriver::FolderStatus(const QString& Folder) {
    if (PassingStatusDue())
        Status(Folder);
}

void TGrepDriver::AddRow(const TGrepResultRow& Row) {
    ++FResultRows;
    if (FWriter.Staged() > 0 || !FHeldRows.empty())
        FHeldRows.push_back(Row);
    else if (FHost.AddResultRow)
        FHost.AddResultRow(Settled(Row));
}

TGrepResultRow TGrepDriver::Settled(const TGrepResultRow& Row) const {
    if (Row.Line == -1 && Row.Marker.isEmpty() && FFailedWrites.contains(Row.Path))
        return TGrepResultRow::Message(Row.Path, QStringLiteral("保存に失敗しました。"), true);
    return Row;
}

void TGrepDriver::AddRows(const std::vector<TGrepResultRow>& Rows) {
    if (!FHost.AddResultRows || FWriter.Staged() > 0 || !FHeldRows.empty() || !FFailedWrites.isEmpty()) {
        for (const TGrepResultRow& row : Rows)
            AddRow(row);
        return;
    }
    FResultRows += int(Rows.size());
    FHost.AddResultRows(Rows);
}

// ---- Starting and ending a run

void TGrepDriver::StartSearch() {
    if (!FRunning && TextsUsable(gmSearch))
        RunMode(gmSearch);
}

bool TGrepDriver::TextsUsable(TGrepMode Mode) {
    // A find or replace text that Shift-JIS cannot hold would search for, or write, "?" instead.
    std::size_t lost = 0;
    if (Mode <= gmDeleteLines)
        FindBytes(&lost);
    if (Mode == gmReplace)
        ReplaceBytes(&lost);
    if (lost != 0) {
        ShowError(QStringLiteral("Shift-JISで表せない文字が検索文字列か置換文字列にあります。\n処理を実行できません。"));
        return false;
    }
    // A pattern the engine refuses would fail on every file: the engine's own words say why.
    const QString refusal =
        Mode <= gmDeleteLines ? FEditor->PatternRefusal(FindBytes(), GetSearchOptions()) : QString();
    if (refusal.isEmpty())
        return true;
    Status(QStringLiteral("検索条件が不正です。"));
    ShowError(refusal);
    return false;
}

std::string TGrepDriver::FindBytes(std::size_t* Lost) const { return TypedBytes(FCond.ComboBoxFindStr, Lost); }

std::string TGrepDriver::ReplaceBytes(std::size_t* Lost) const { return TypedBytes(FCond.ComboBoxReplaceStr, Lost); }

void TGrepDriver::ShowError(const QString& Text) {
    if (FHost.ShowError)
        FHost.ShowError(Text);
}

void TGrepDriver::RunMode(TGrepMode Mode) {
    FMode = Mode;
    PrepareRun();
    if (!ValidateRun())
        return;
    RunWalk();
    FinishRun();
}

void TGrepDriver::StartChangeRun(const QString& Name, TGrepMode Mode) {
    if (FRunning)
        return;
    const QString folder = TrimmedFolder();
    if (!DirectoryExistsW(folder)) {
        ShowError(folder + QStringLiteral(" は存在しません。"));
        return;
    }
    if (FCond.CheckBoxBackup) {
        for (const QString& mask : SplitFileMasks()) {
            if (mask == u"*.*" || mask.endsWith(u".*")) {
                ShowError(QStringLiteral("現在の設定では無限ループの可能性があります。\n処理を実行できません。"));
                return;
            }
        }
    }
    if (!TextsUsable(Mode))
        return;
    if (!FHost.ConfirmOkCancel ||
        !FHost.ConfirmOkCancel(Name + QStringLiteral("処理を実行します。\nこの処理はやり直しができません。実行しますか？\n")))
        return;
    RunMode(Mode);
}

void TGrepDriver::StopRun() {
    FCancel = true;
    FFindFile->Stop();
    if (FStopWork)
        FStopWork->store(true);
}

void TGrepDriver::InvalidPattern() {
    // The engine refused the pattern: every file would fail the same way.
    Status(QStringLiteral("検索条件が不正です。"));
    StopRun();
}

void TGrepDriver::PrepareRun() {
    FCancel = false;
    FFirstResults = true;
    FFileStatusShown.invalidate();
    FRunning = true;
    FResultRows = 0;
    FTaken.clear();
    FListed.clear();
    FRunSearch.reset();
    FStopWork = std::make_shared<std::atomic<bool>>(false);
    FWriter.Reset();
    FFailedWrites.clear();
    FWriter.Backup = FCond.CheckBoxBackup && FMode != gmSearch;
    if (FHost.SetRunning)
        FHost.SetRunning(true, u'[' + FCond.ComboBoxFindStr + u']' + QStringLiteral(" MorvaSift7"));
    if (FHost.ClearResults)
        FHost.ClearResults();
    FEditor->SetText(std::string());
}

bool TGrepDriver::ValidateRun() {
    // Every way out that starts no walk ends the run, so the window never stays disabled.
    if (!IsRunPossible()) {
        FinishRun();
        return false;
    }
    try {
        const QString folder = TrimmedFolder();
        if (!DirectoryExistsW(folder)) {
            Status(folder + QStringLiteral(" は存在しません。"));
            FinishRun();
            return false;
        }
        // The run ends in the program's folder: the rows keep paths that still name their files then.
        FFindFile->FolderName = PathAgainstFolder(QDir::currentPath(), folder); // an absolute folder as it is
        FFindFile->FileMask = SplitFileMasks();
        FFindFile->IsFindSub = FCond.CheckBoxSub;
        FFindFile->DepthLimit = GetDepthLimit();
        return true;
    } catch (const std::exception&) {
        Status(QStringLiteral("検索条件が不正です。"));
        FinishRun();
        return false;
    }
}

void TGrepDriver::RunWalk() {
    FHitFiles.clear();
    FEditor->SetReadOnly(false);
    FEditor->FDetectUTF7 = FCond.ChkUTF7;
    try {
        FFindFile->Execute();
        if (FMode == gmReplace)
            ReplaceListedFiles();
        TakeOutcomes(0);
        CommitWrites();
    } catch (const std::exception&) {
    }
    FPipeline.reset();
    FHistories.AddToHistory(FHistories.MRUString, FCond.ComboBoxFindStr);
    FHistories.AddToHistory(FHistories.MRUDir, TrimmedFolder());
    FHistories.AddToHistory(FHistories.MRUFile, FCond.ComboBoxFile);
    if (FMode == gmReplace)
        FHistories.AddToHistory(FHistories.MRUReplace, FCond.ComboBoxReplaceStr);
    FHistories.SaveAllHistories();
    Status(QStringLiteral("終了しました。"));
}

void TGrepDriver::FinishRun() {
    FPipeline.reset();
    CommitWrites();
    FRunSearch.reset();
    FRunning = false;
    FFirstResults = false;
    FCond.ComboBoxKaiso = QStringLiteral("1");
    FHistories.SaveAllHistories();
    if (FHost.SetRunning)
        FHost.SetRunning(false, QString());
    if (!ProgramFolder.isEmpty())
        QDir::setCurrent(ProgramFolder);
}

// ---- One file of the walk

void TGrepDriver::ProcessFoundFile(const QString& Name, const QString& Folder, const struct stat& Found,
                                   bool& Cancel) {
    const QString path = Folder + Name;
    if (FCancel) {
        Status(QStringLiteral("キャンセルされました。"));
        Cancel = true;
        return;
    }
    // A temporary file of a save or a run is no file of the tree, whoever made it: one of this run
    // waits for its batch, one of another running process is being written, and one a killed process
    // left may hold the only whole text of a file, old or new. Only the last is named, so that the
    // user can look into it before removing it.
    if (const pid_t maker = TempFileOwner(EncodeFileName(Name).toStdString())) {
        if (maker != ::getpid() && IsLeftTempFile(EncodeFileName(path).toStdString()))
            NameLeftTempFile(path);
        return;
    }
    // A backup made by this run, or a file this run has taken under another name or already
    // rewrote: the row of its first name stands for it.
    if (FWriter.IsMadeBackup(path) || (FMode != gmSearch && TakenBefore(Found)))
        return;
    if (FMode == gmReplace) {
        // Changed once the walk has ended, so the walk never meets a file a thread is writing.
        FListed << path;
        return;
    }
    if (FMode != gmSearch || SearchCanMatch()) {
        SubmitFile(path);
        return;
    }
    AddFileRows(path, [this] { ApplySearchOptions(); });
}

bool TGrepDriver::TakenBefore(const struct stat& File) {
    return !FTaken.emplace(File.st_dev, File.st_ino).second;
}

void TGrepDriver::KeepTaken(const QString& Path) {
    struct stat status {};
    if (::stat(EncodeFileName(Path).constData(), &status) == 0)
        TakenBefore(status);
}

void TGrepDriver::AddFileRows(const QString& Path, const std::function<void()>& AddRows) {
    if (FHost.BeginFile)
        FHost.BeginFile();
    FileStatus(Path);
    const int rowsBefore = FResultRows;
    try {
        AddRows();
    } catch (const EOnigRetryLimit&) {
        AddRow(TGrepResultRow::Message(Path, SearchGaveUpMessage(), true));
    } catch (const std::exception&) {
        InvalidPattern();
    }
    bool first = FFirstResults && FResultRows > rowsBefore;
    if (first)
        FFirstResults = false;
    if (!FHeldRows.empty()) {
        // The grid shows them when they are handed on.
        FHeldFirstResults = FHeldFirstResults || first;
        first = false;
    }
    if (FHost.EndFile)
        FHost.EndFile(first);
    if (FWriter.Staged() >= kWritesPerBatch)
        CommitWrites();
}

void TGrepDriver::CommitWrites() {
    const TWriteBatch::TOutcome outcome = FWriter.CommitStaged();
    // A file rewritten through a new file has a new inode.
    for (const QString& path : outcome.Replaced)
        KeepTaken(path);
    for (const QString& path : outcome.Failed)
        FFailedWrites.insert(path);
    std::vector<TGrepResultRow> rows;
    rows.swap(FHeldRows);
    if (rows.empty())
        return;
    for (TGrepResultRow& row : rows)
        row = Settled(row);
    const bool first = FHeldFirstResults;
    FHeldFirstResults = false;
    if (FHost.BeginFile)
        FHost.BeginFile();
    if (FHost.AddResultRows) {
        FHost.AddResultRows(rows);
    } else if (FHost.AddResultRow) {
        for (const TGrepResultRow& row : rows)
            FHost.AddResultRow(row);
    }
    if (FHost.EndFile)
        FHost.EndFile(first);
}
