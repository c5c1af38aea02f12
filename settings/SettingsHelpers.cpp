/*
 * Answers small requests from the rest of the program about titles, focus, topmost windows and
 * page numbers, and hands out two document readers. The main window plugs itself in through two
 * function variables, which may be empty and are tested before they are called. The page counter
 * and the reader pointers are private to this unit, while the topmost windows are remembered in
 * variables defined elsewhere.
 */
#include "settings/SettingsHelpers.h"

#include "base/NeighbourServices.h"
#include "settings/PrefsVariables.h"
#include "editor/import/ReadDoc.h"
#include "base/OSVersion.h"
#include "base/TopMostWindows.h"
#include "base/ThemeColors.h"
#include "base/UnicodeFiles.h"
#include "editor/import/XBiff.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <memory>

std::function<QWidget*()> ActivePagePanel;
std::function<void()> FileAgeWatcherStop;

namespace {

int PageCounter = 0;

// The readers get the main window as parent and go when it goes; QPointer then reads null, so the
// next Ensure call makes a new reader instead of returning a dangling pointer.
QPointer<TXBiff> XlsReader;
QPointer<TReadDoc> DocReader;

} // namespace

QString GetDefaultThemeName() { return QStringLiteral("Office11Adaptive"); }

const QStringList& InstalledThemeNames() {
    static const QStringList names = TBXThemeNames();
    return names;
}

QString GetDefaultLocationCode() { return IsVistaOrLater() ? QStringLiteral("1") : QStringLiteral("0"); }

QString BoolText(bool Value) { return Value ? QStringLiteral("True") : QStringLiteral("False"); }

QString GetIEPath() {
    // The program-files folder of this system: where packages outside the distribution go.
    return IncludeTrailingPathDelimiterW(QStringLiteral("/opt")) + QStringLiteral("Internet Explorer/iexplore.exe");
}

QString ProgramTitleOf(const QString& ProgramPath) {
    QString name = QFileInfo(ProgramPath).fileName();
    // Without a dot, "Quillet2" would neither match "2." below nor give an index to cut at; with
    // it, "Quillet2.exe" becomes "Quillet.exe" and then "Quillet".
    if (!name.contains(u'.'))
        name += QStringLiteral(".exe");
    name.replace(QStringLiteral("2."), QStringLiteral("."), Qt::CaseInsensitive);
    return name.left(name.lastIndexOf(u'.'));
}

QString GetProgramTitle() { return ProgramTitleOf(QCoreApplication::applicationFilePath()); }

void FocusActiveEditor() {
    RestoreTopMost();
    if (MainWindowForm) {
        MainWindowForm->activateWindow();
        MainWindowForm->setFocus();
    }
    // The panel comes after the main window so that it ends up with the focus.
    if (QWidget* panel = ActivePagePanel ? ActivePagePanel() : nullptr; panel && panel->isVisible())
        panel->setFocus();
}

void SetMainCaption(bool Complete) {
    if (MainWindowForm)
        MainWindowForm->setWindowTitle(Complete ? GetProgramTitle() : GetProgramTitle() + QStringLiteral("  "));
}

void StopFileAgeWatcher() {
    if (!FileAgeWatcherStop)
        return;
    // A wait cursor needs a QApplication; under a plain QCoreApplication the watcher is stopped
    // without one.
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        FileAgeWatcherStop();
    } catch (...) {
    }
    // Cleared even after an exception, so a second call returns at once.
    FileAgeWatcherStop = nullptr;
    if (gui)
        QApplication::restoreOverrideCursor();
}

TXBiff* EnsureXlsReader() {
    if (!XlsReader)
        XlsReader = new TXBiff(MainWindowForm.data());
    return XlsReader;
}

void FreeXlsReader() {
    delete XlsReader.data();
    XlsReader = nullptr;
}

TReadDoc* EnsureDocReader() {
    if (!DocReader)
        DocReader = new TReadDoc(MainWindowForm.data());
    return DocReader;
}

void FreeDocReader() {
    delete DocReader.data();
    DocReader = nullptr;
}

void ResetPageCounter() {
    PageCounter = 0;
    RememberedTopMostWindow = nullptr;
    SuspendedTopMostWindow = nullptr;
}

QString NextPageNumber() { return QString::number(++PageCounter); }

void SetTopMostTracked(QWidget* Window) {
    if (!FindAppFormByHandle(Window))
        return;
    SetWindowTopMost(Window);
    RememberedTopMostWindow = Window;
}

void ClearTopMostTracked(QWidget* Window) {
    ClearWindowTopMost(Window);
    if (RememberedTopMostWindow == Window)
        RememberedTopMostWindow = nullptr;
}

bool CanTripleClick() { return Prefs.FTripleClickEvent != 1; }
