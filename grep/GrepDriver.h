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
#include "GrepHistory.h"
#include "GrepResultRow.h"
#include "GrepWriter.h"
#include "SearchOptions.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
    std::function<void()> ClearResults;                     // the grid back to its one blank row
    // A run starts (true) or ends (false): controls, drops, caption and fonts follow.
    std::function<void(bool Running, const QString& Caption)> SetRunning;
    // Around each file: the grid's redraw lock and place; FirstResults asks for a scroll to the top.
    std::function<void()> BeginFile;
    std::function<void(bool FirstResults)> EndFile;
    std::function<QString(const QString&)> ShortenPath;      // to the status line's width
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
    int ResultRowCount() const { return FResultRows; }
    TMorvaEditorSpGrep& GrepEditor() { return *FEditor; }
    TMorvaUnicodeFindFile& FindFile() { return *FFindFile; }
    TGrepWriter& Writer() { return FWriter; }

private:
    // Prepare, validate, walk and finish one run of a mode.
    void RunMode(TGrepMode Mode);
    void PrepareRun();
    bool ValidateRun();
    void RunWalk();
    void FinishRun();
    void ProcessFoundFile(const QString& Name, const QString& Folder, bool& Cancel);
    void ProcessFileByMode(const QString& Path);
    // The find text and options into the work editor; false for a search that can only match nothing.
    bool ApplySearchOptions();
    // Mode 0 on the loaded file: a row per hit; true when it had one.
    bool SearchLoadedFile(const QString& Path);
    bool RefineFile(const QString& Path);
    void RunChangingMode(const QString& Path);
    // Writes the changed text unless it would not come back as the file; the row says which.
    void WriteIfSafe(const QString& Path, const QString& Message);
    void AddRow(const TGrepResultRow& Row);
    void Status(const QString& Text);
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
    TGrepMode FMode = gmSearch;
    QStringList FHitFiles;
    QSet<QString> FProcessed; // files of the current change run, so none is changed twice
    int FResultRows = 0;
};
