/*
 * Starts the grep program, checks whether it answers, and hands it a start text made from an
 * editor's file and search word. BuildGrepCommandLine collects the values and GrepStartText puts
 * them in field order. Activating and sending both go to the process in RememberedGrepTool, so
 * that variable must hold the right process before either is called. GrepThisFile reuses the
 * remembered tool, while GrepThisFileNewWindow swaps a new one in for a single hand-over.
 */
#include "mainwindow/GrepToolStart.h"

#include "mainwindow/CommandGroups.h"
#include "base/sjistext/FirstLineText.h"
#include "editor/EditorFindText.h"
#include "encoding/EncodingCodes.h"
#include "base/greptool/GrepCommandLine.h"
#include "base/greptool/GrepToolLaunch.h"
#include "platform/Guarded.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "base/store/TextSeparators.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

long long RememberedGrepTool = 0;

QString GrepToolProgram() { return ProgramFolder + QStringLiteral("grep"); }

QString GetGrepMask(const QString& Extension) {
    if (!Extension.isEmpty())
        return QLatin1Char('*') + Extension;
    return Prefs.FSetHistory != 0 ? QString() : QStringLiteral("*.*");
}

std::string GetGrepSearchWord(TMorvaEditorSP* Editor) {
    return FirstLineOf(ChosenStartWord(Editor, Prefs.FDefGrepFindString, true));
}

QString GetLauncherFileName() {
    // Each "2." in the name is replaced, so "editor2.exe" becomes "editor.exe"; a name without it
    // stays as it is.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName().replace(QStringLiteral("2."), QStringLiteral("."));
}

bool GrepStartCarriesWord(const QString& Word) {
    return !Word.startsWith(QString::fromLatin1(kLauncherFieldPrefix)) &&
           !Word.startsWith(QString::fromLatin1(kGrepOnlyFieldPrefix));
}

QString GrepStartText(const QString& Folder, const QString& Mask, const QString& Word, bool GrepOnly) {
    // A word that cannot be sent is replaced by an empty field and not dropped, which keeps the
    // launcher in fourth place.
    QStringList Fields{Folder, Mask, GrepStartCarriesWord(Word) ? Word : QString(),
                       QString::fromLatin1(kLauncherFieldPrefix) + GetLauncherFileName()};
    if (GrepOnly)
        Fields << QString::fromLatin1(kGrepOnlyFieldPrefix);
    return GrepHandOverText(Fields);
}

QString BuildGrepCommandLine(TMorvaEditorSP* Editor, bool SearchThisFile, bool GrepOnly) {
    const QFileInfo File(Editor->FFileName);
    const bool HasFile = !Editor->FFileName.isEmpty();
    // suffix() is the part after the last dot: "a.tar.gz" gives ".gz" and thus the mask "*.gz".
    const QString Extension = HasFile && !File.suffix().isEmpty() ? QLatin1Char('.') + File.suffix() : QString();
    return GrepStartText(HasFile ? QDir::toNativeSeparators(File.absolutePath()) : QStringLiteral("0"),
                         SearchThisFile && HasFile ? File.fileName() : GetGrepMask(Extension),
                         SJISToWide(GetGrepSearchWord(Editor)), GrepOnly);
}

long long StartProcessAndFindWindow(const QString& Program, bool Remember) {
    const long long Process = StartGrepToolProcess(Program);
    // The process id is returned even when the tool does not answer; only an answering one is
    // remembered.
    if (Remember && GrepToolAnswers(Process))
        RememberedGrepTool = Process;
    return Process;
}

void StartGrepTool() { StartProcessAndFindWindow(GrepToolProgram(), true); }

bool ActivateGrepToolWindow() { return GrepToolAnswers(RememberedGrepTool); }

bool SendToGrepTool(const QString& Text) { return HandTextToGrepTool(RememberedGrepTool, Text); }

void GrepThisFileNewWindow(TMorvaEditorSP* Editor, bool SearchThisFile) {
    if (!Editor)
        return;
    // The sending functions read the global, so the new process stands in it for the hand-over and
    // the former one is put back afterwards.
    const long long Kept = RememberedGrepTool;
    RememberedGrepTool = StartProcessAndFindWindow(GrepToolProgram(), false);
    if (ActivateGrepToolWindow()) {
        SendToGrepTool(BuildGrepCommandLine(Editor, SearchThisFile, false));
        // Fetching the search word can itself select the token at the caret, so the selection is
        // cleared once the text is handed over.
        Editor->CleanSelection();
    }
    RememberedGrepTool = Kept;
    Editor->setFocus();
}

void GrepThisFile(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    if (!ActivateGrepToolWindow())
        StartGrepTool();
    // Asked again because a tool that was just started may not have come up; then nothing is sent
    // and the selection stays.
    if (ActivateGrepToolWindow()) {
        SendToGrepTool(BuildGrepCommandLine(Editor, false, true));
        Editor->CleanSelection();
    }
    Editor->setFocus();
}

void ConnectGrepToolCommands(TTabEditorBasicForm& Form) {
    TTabEditorBasicForm* F = &Form;
    // The editor may be null here; the called functions test for it.
    ConnectCommand(Form, "ActionKidoGrep", [F] { RunGuarded([F] { GrepThisFileNewWindow(F->GetActiveEditor()); }); });
    ConnectCommand(Form, "ActionSingleKidoGrep", [F] { RunGuarded([F] { GrepThisFile(F->GetActiveEditor()); }); });
}
