#pragma once
// The grep tool's run driver: one job at a time over every file the folder walker finds, either a
// search that lists every hit or one of five changing jobs (replace, line delete, encoding conversion,
// indentation conversion, line-end trim) that rewrite what they change. It checks the window's input,
// asks for confirmation, walks, works on each file in the invisible work editor, reports rows to the
// result grid and texts to the status line, and puts the window back afterwards. Everything runs on
// the UI thread; the walk and the long edits let events through and test a cancel flag.
//
// The window is reached only through TGrepConditions (what its controls hold) and TGrepHost (what
// the driver does to it), so the driver runs the same under the window and under a test.
//
// A search and a replace work on several files at once on worker threads: the walk (or, for a
// replace, the list of files it found) feeds them, and the rows come back on the UI thread in the
// walker's order. The other modes work in the work editor on the UI thread.
#include "grep/GrepFileText.h"
#include "grep/GrepHistory.h"
#include "grep/GrepPipeline.h"
#include "grep/GrepResultRow.h"
#include "grep/GrepWriter.h"
#include "encoding/SearchOptions.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <utility>

class TMorvaEditorSpGrep;
class TMorvaUnicodeFindFile;

// The modes, in the order of the window's tabs.
enum TGrepMode { gmSearch = 0, gmReplace = 1, gmDeleteLines = 2, gmConvertEncoding = 3, gmIndent = 4, gmTrim = 5 };

// What the window's controls hold when a run starts, by control.
struct TGrepConditions {
    QString ComboBoxDir, ComboBoxFindStr, ComboBoxFile, ComboBoxReplaceStr; // folder, find text, masks, replace text
    bool FindBoxShown = true;
    int ComboBoxEncodeFrom = 8;     // the read list's index: "自動判別"
    bool ChkUTF7 = false;           // "UTF7を自動判別"
    bool CheckBoxSub = true;        // "サブフォルダを含める(&U)"
    bool CheckBoxKaiso = false;     // "階層下まで(&K)"
    QString ComboBoxKaiso = QStringLiteral("1");
    bool CheckBoxKubetu = false, CheckBoxWord = false, CheckBoxRegexp = false; // case, word, regular expression
    bool CheckBoxBackup = false;    // "バックアップ作成(&B)"
    int ComboBoxDelete = 0;         // 0: lines with a hit, 1: lines without
    int ComboBoxEncodeTo = 2;       // "Shift-JIS"
    int ComboBoxCRLFTo = 0;         // "無変換"
    QString ComboBoxTabCount = QStringLiteral("3");
    bool RadioTabToSP = true;       // "タブインデントをスペース(&T)", else RadioSPToTab
};

// What the driver does to the window. Every member may be left empty.
struct TGrepHost {
    std::function<void(const QString&)> SetStatus;
    std::function<void(const QString&)> ShowError;          // error box, OK
    std::function<bool(const QString&)> ConfirmOkCancel;    // warning box, true on OK
    std::function<void(const TGrepResultRow&)> AddResultRow;
    // The rows of one file at once; when it is not set, AddResultRow takes each.
    std::function<void(const std::vector<TGrepResultRow>&)> AddResultRows;
    std::function<void()> ClearResults;                     // the grid back to its one blank row
    // A run starts (true) or ends (false): controls, drops, caption and fonts follow.
    std::function<void(bool Running, const QString& Caption)> SetRunning;
    // Around each file: the grid's redraw lock and place; FirstResults asks for a scroll to the top.
    std::function<void()> BeginFile;
    std::function<void(bool FirstResults)> EndFile;
    std::function<QString(const QString&)> ShortenPath;      // to the status line's width
    // At the start of a run: what measures the hit lines for the grid's column widths on the worker
    // threads (it must be safe there).
    std::function<TGrepLineWidth()> LineWidth;
};

// The enabled state of the start buttons.
struct TGrepButtonState {
    bool Start = false;  // search, replace, delete and the three convert buttons
    bool Refine = false; // "絞込検索(&S)"
};

class TGrepDriver {
public:
    TGrepDriver(TGrepConditions& Conditions, TGrepHost& Host, TGrepHistories& Histories);
    ~TGrepDriver();

    // The folder of the program with a trailing delimiter; the current folder after every run.
    QString ProgramFolder;

    bool IsRunPossible() const;
    TGrepButtonState ButtonState() const;
    void StartSearch();
    void StartChangeRun(const QString& Name, TGrepMode Mode);
    // The name the confirmation uses for a changing mode: "置換", "削除" or "変換".
    static QString ChangeRunName(TGrepMode Mode);
    void StopRun();
    // The refine search over the files of the last search.
    void TBXButtonShiborikomiClick();

    QStringList SplitFileMasks() const;
    int GetDepthLimit() const;
    TMorvaExSearchOptions GetSearchOptions() const;

    bool Running() const { return FRunning; }
    bool Cancelled() const { return FCancel; }
    TGrepMode Mode() const { return FMode; }
    const QStringList& HitFiles() const { return FHitFiles; }
    TMorvaEditorSpGrep& GrepEditor() { return *FEditor; }
    TMorvaUnicodeFindFile& FindFile() { return *FFindFile; }
    TGrepWriter& Writer() { return FWriter; }
    // Files worked on at once by a search or a replace; 1 works on one file at a time.
    int WorkerThreads = 1;

private:
    // What the worker threads of a run share: the compiled find text and how files load.
    struct TRunSearch;

    // Prepare, validate, walk and finish one run of a mode.
    void RunMode(TGrepMode Mode);
    void PrepareRun();
    bool ValidateRun();
    void RunWalk();
    void FinishRun();
    // Found: what the name leads to (through a link), whose device and inode tell the file.
    void ProcessFoundFile(const QString& Name, const QString& Folder, const struct stat& Found, bool& Cancel);
    // One row names a temporary file that a process now gone left, in its place among the files.
    void NameLeftTempFile(const QString& Path);
    // Whether a change run has taken the file already, under this name or another (a hard link, a
    // symbolic link); takes it when not.
    bool TakenBefore(const struct stat& File);
    // A file rewritten through a new file has a new inode: a later name of it must still count as taken.
    void KeepTaken(const QString& Path);
    // A changing mode other than the replace on a file a worker thread loaded.
    void ProcessFileByMode(const QString& Path, TGrepFileText&& File, TRoundTrip Check);
    // The find text and options into the work editor; false for a search that can only match nothing.
    bool ApplySearchOptions();
    // Whether the find text can match something: a regular expression of just "^" or "$" cannot.
    bool SearchCanMatch() const;
    // The shared search of the run from the work editor's find text: a matcher for each of Matchers
    // threads reading files in Encoding. Raises for a pattern the engine refuses.
    std::shared_ptr<const TRunSearch> MakeRunSearch(std::uint8_t Encoding, int Matchers);
    // Hands one file to the worker threads: they search or replace it, or load it for the work editor.
    void SubmitFile(const QString& Path);
    // The replace of the files the walk found, once it has ended.
    void ReplaceListedFiles();
    // Takes the outcomes that are ready in the walker's order; while more than KeepAtMost are in hand,
    // waits for a batch of the oldest, handling the events between waits as often as the walk does,
    // however long a file takes. After a stop, only the rows of files already rewritten are taken.
    void TakeOutcomes(std::size_t KeepAtMost);
    void TakeOutcome(const TGrepFileOutcome& Outcome);
    // Bookkeeping of the grid around one file's rows.
    void AddFileRows(const QString& Path, const std::function<void()>& AddRows);
    void InvalidPattern();
    // Whether the find text (and, for a replace, the replace text) has a Shift-JIS form and the
    // engine takes the find text as a pattern; an error box says why when not.
    bool TextsUsable(TGrepMode Mode);
    // The find and replace texts as typed, in Shift-JIS; Lost, when given, grows by the characters
    // that did not keep their form.
    std::string FindBytes(std::size_t* Lost = nullptr) const;
    std::string ReplaceBytes(std::size_t* Lost = nullptr) const;
    void ShowError(const QString& Text);
    bool RefineFile(const QString& Path);
    void RunChangingMode(const QString& Path);
    // Writes the editor's changed text unless it would not come back as the file; the row says which.
    void WriteIfSafe(const QString& Path, const QString& Message);
    // Rows go to the grid, or are held while written files wait for their batch.
    void AddRow(const TGrepResultRow& Row);
    void AddRows(const std::vector<TGrepResultRow>& Rows);
    // Replaces the files the writer staged, then hands the held rows to the grid, the row of a file
    // that could not be replaced saying so.
    void CommitWrites();
    // Files staged before the rows are handed on together.
    static constexpr std::size_t kWritesPerBatch = 128;
    // The row of a file written as it goes to the grid: a failure when the file was not replaced.
    TGrepResultRow Settled(const TGrepResultRow& Row) const;
    std::vector<TGrepResultRow> FHeldRows;
    bool FHeldFirstResults = false;
    // The files of this run whose batch could not replace them.
    QSet<QString> FFailedWrites;
    void Status(const QString& Text);
    // The status line shows the file worked on, or the folder the walk enters, at most once every
    // kFileStatusMs between them.
    void FileStatus(const QString& Path);
    void FolderStatus(const QString& Folder);
    bool PassingStatusDue();
    static constexpr int kFileStatusMs = 50;
    QString TrimmedFolder() const;

    TGrepConditions& FCond;
    TGrepHost& FHost;
    TGrepHistories& FHistories;
    std::unique_ptr<TMorvaEditorSpGrep> FEditor;
    std::unique_ptr<TMorvaUnicodeFindFile> FFindFile;
    TGrepWriter FWriter;
    bool FCancel = false;
    bool FFirstResults = false;
    bool FRunning = false;
    QElapsedTimer FFileStatusShown; // since the last file's path went to the status line
    QElapsedTimer FSinceEvents;     // since a wait for the threads last handled the events
    TGrepMode FMode = gmSearch;
    QStringList FHitFiles;
    // The files (device, inode) of the current change run, so that none is changed twice.
    std::set<std::pair<dev_t, ino_t>> FTaken;
    QStringList FListed;      // a replace's files, in the walker's order
    int FResultRows = 0;
    std::shared_ptr<const TRunSearch> FRunSearch;
    std::unique_ptr<TGrepPipeline> FPipeline;
    std::shared_ptr<std::atomic<bool>> FStopWork; // tells the worker threads to leave their files
};
