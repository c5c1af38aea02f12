/*
 * Imports a document by handing it to an external converter program. ImportWithConverter looks the
 * program up first, so a missing one ends the command with a notice, then leaves the dialog, the
 * target page and the errors to RunImport.
 */
#include "mainwindow/ConverterImport.h"

#include "mainwindow/DocumentImports.h"
#include "encoding/EncodingCodes.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "mainwindow/Startup.h"
#include "mainwindow/TabEditorBasicForm.h"

#include <QFileInfo>
#include <QStringList>

namespace {

using namespace notice_codes;
const QString kConverterName = QStringLiteral("xdoc2txt.exe");

} // namespace

QString ConverterProgramPath() {
    const QString Chosen = SJISToWide(Prefs.FXdoc2txtExe);
    // A set path that names no existing file is passed over, and the program folder is tried
    // instead.
    if (!Chosen.isEmpty() && QFileInfo(Chosen).isFile())
        return Chosen;
    const QString Beside = ProgramFolder + kConverterName;
    return QFileInfo(Beside).isFile() ? Beside : QString();
}

bool IsXdoc2txtAvailable() { return !ConverterProgramPath().isEmpty(); }

QString DialogFilterForQt(const QString& Filter) {
    const QStringList Parts = Filter.split(QLatin1Char('|'));
    QStringList Filters;
    // The parts go in pairs of description and masks, so a last part without a partner is dropped.
    // "A|*.a;*.b|B|*.c" becomes "A (*.a *.b);;B (*.c)".
    for (qsizetype At = 0; At + 1 < Parts.size(); At += 2) {
        QString Masks = Parts[At + 1];
        const QString Shown = QLatin1Char('(') + Masks.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
        // A name that shows its masks already ("設定書類(*.ini)") is one the toolkit reads them from.
        Filters << (Parts[At].endsWith(Shown) ? Parts[At] : Parts[At] + QLatin1Char(' ') + Shown);
    }
    return Filters.join(QStringLiteral(";;"));
}

void ImportWithConverter(TTabEditorBasicForm& Form) {
    const QString Program = ConverterProgramPath();
    if (Program.isEmpty()) {
        Form.ShowNotice(kConverterName + QStringLiteral("が存在しません。"), kError, kAbort);
        return;
    }
    RunImport(Form, GetImportFilter(), Prefs.FLastDialogDir, [&Program](TMorvaEditorSP* Target, const QString& File) {
        return Target->StartDocToTextThread(Program, File);
    });
}
