#pragma once
// What the grep window does with its result grid beyond showing it: a hit opened in the editor
// through the launcher ("/G="), the whole result sent to the editor as a list file ("/S="), the
// comma- and tab-separated exports through a save dialog, and the preview of a clicked hit.
#include "grep/GrepDriver.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TMorvaEditorExGrep;
class TMorvaUnicodeStrGridGrep;

// The entries of the output list on the result toolbar: what the list sent to the editor holds.
const QStringList& ResultListEntries();
inline constexpr int kDetailListIndex = 2;

class TGrepResultActions {
public:
    TGrepResultActions(TMorvaUnicodeStrGridGrep& Grid, const TGrepConditions& Conditions);

    // The launcher; by default "Quillet" in the program's folder.
    QString LauncherPath;
    // The index of the output list (ResultListEntries).
    int ComboBoxFileType = kDetailListIndex;
    // The preview editor and the driver of the runs; the preview is off without them.
    TMorvaEditorExGrep* Preview = nullptr;
    TGrepDriver* Driver = nullptr;
    bool PreviewShown = true;
    // The status line.
    std::function<void(const QString&)> SetStatus;

    // The option code of the window's check boxes.
    int MakeOptionCode() const;
    // The "/G=" argument that opens the current row's hit; empty when its file no longer exists.
    QString BuildOpenHitArgument(const QString& Spare, int OptionCode) const;
    // Opens the current row in the editor: a hit at its place, a message row as a plain file. False
    // when nothing was started.
    bool OpenSelectedHit();

    // The lines of the list file for the output list's choice; HitFiles are the files with hits.
    QStringList ResultListLines(const QStringList& HitFiles) const;
    // Writes the list file and hands it to the launcher, waiting for the launcher to end before the
    // file is deleted. Without our launcher, or when it cannot be started, the status line says so
    // and no list file is left behind. False when there are no results or nothing was handed on.
    bool SendResultsToEditor(const QStringList& HitFiles);

    // The save dialog and then the comma-separated (or, with Tabs, tab-separated) export.
    void SaveResultsAs(bool Tabs, QWidget* Owner);
    // The export into File (the grid's SaveAsCSV or SaveAsTSV). True when File holds every row; a
    // write that failed shows so on the status line, a stopped one nothing.
    bool ExportResults(bool Tabs, const QString& File);

    // Shows the clicked row's hit in the preview.
    void ShowHitPreview();

private:
    void Status(const QString& Text) const;

    TMorvaUnicodeStrGridGrep& FGrid;
    const TGrepConditions& FCond;
    bool FSending = false;
};
