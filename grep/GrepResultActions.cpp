/*
 * Carries the result grid's current row, or the whole result, out of the window: to the editor
 * through the launcher, to a list or export file, or to the preview. The current row is read from
 * the grid afresh on each call, and the conditions are read through a reference, so they are those
 * of the moment. Both ways to the launcher test the program with IsMakerProgram before starting
 * it. Sending the whole list waits in a nested event loop, during which the window still takes
 * input, and FSending keeps a second send out until the first has ended.
 */
#include "grep/GrepResultActions.h"

#include "grep/GrepEncodings.h"
#include "grep/GrepResultFormats.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaEditorSpGrep.h"
#include "grep/MorvaUnicodeFindFile.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "platform/ActivationToken.h"
#include "platform/ProgramIdentity.h"
#include "editor/SafeFileWrite.h"
#include "base/filedialogs/PatternFileDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

// The order is part of the contract: ResultListLines tests the indexes as plain numbers, 1 and 3
// for the search conditions, 0 and 1 for file names instead of rows.
const QStringList& ResultListEntries() {
    static const QStringList entries = {QStringLiteral("ファイル名のみ"), QStringLiteral("検索条件+ファイル名"),
                                        QStringLiteral("明細データ"), QStringLiteral("検索条件+明細データ")};
    return entries;
}

// Grid and Conditions are kept as references and must outlive this object. The application object
// must exist already, as the launcher's folder is asked of it.
TGrepResultActions::TGrepResultActions(TMorvaUnicodeStrGridGrep& Grid, const TGrepConditions& Conditions)
    : LauncherPath(QCoreApplication::applicationDirPath() + QStringLiteral("/Quillet")), FGrid(Grid),
      FCond(Conditions) {}

// Calling an empty std::function throws, so without a status line the text is dropped.
void TGrepResultActions::Status(const QString& Text) const {
    if (SetStatus)
        SetStatus(Text);
}

// The leading :: reaches the free function; without it the name would find this member, which
// takes no arguments.
int TGrepResultActions::MakeOptionCode() const {
    return ::MakeOptionCode(FCond.CheckBoxKubetu, FCond.CheckBoxWord, FCond.CheckBoxRegexp);
}

QString TGrepResultActions::BuildOpenHitArgument(const QString& Spare, int OptionCode) const {
    const int row = FGrid.Row();
    const QString path = FGrid.FullPath(row);
    // A folder of that name is refused as well as a missing file.
    if (!QFileInfo(path).isFile())
        return QString();
    TGrepJump jump;
    jump.Path = path;
    jump.FindText = FCond.ComboBoxFindStr;
    jump.Spare = Spare;
    jump.OptionCode = OptionCode;
    jump.Line = FGrid.Cells(TMorvaUnicodeStrGridGrep::rcLine, row);
    // The conditions hold the index of a list entry, while the jump carries a code; ShowHitPreview
    // derives the preview's code from the same index with EncodingCodeOfIndex.
    jump.EncodingCode = StoredCodeOfReadIndex(FCond.ComboBoxEncodeFrom);
    jump.Column = FGrid.Cells(TMorvaUnicodeStrGridGrep::rcColumn, row);
    return MakeGrepJumpArgument(jump);
}

bool TGrepResultActions::OpenSelectedHit() {
    const int row = FGrid.Row();
    int line = 0;
    // With one row there is only the heading, and LineOfRow is asked last, once the row is known
    // to be a data row.
    if (FGrid.RowCount() <= 1 || row < 1 || FGrid.FixedRows() < 1 || !FGrid.LineOfRow(row, line))
        return false;
    // A negative line marks a message row, which has no place to jump to, so the bare path is
    // passed.
    const QString argument =
        line < 0 ? FGrid.FullPath(row) : BuildOpenHitArgument(QStringLiteral("0"), MakeOptionCode());
    if (!IsMakerProgram(LauncherPath)) {
        Status(LauncherPath + QStringLiteral("は存在しません。"));
        return false;
    }
    // The launcher hands the click's token on, so that the editor comes to the front for it.
    QProcess Launcher;
    Launcher.setProgram(LauncherPath);
    Launcher.setArguments({argument});
    // setProcessEnvironment replaces the whole environment, so it starts from the system's own and
    // only gains the token.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    AddActivationToken(Environment, NewActivationToken());
    Launcher.setProcessEnvironment(Environment);
    return Launcher.startDetached();
}

// HitFiles counts only for choices 0 and 1; the others take the grid's rows. With choice 3 and two
// boxes checked, nine heading lines come first: seven fixed ones and one for each option.
QStringList TGrepResultActions::ResultListLines(const QStringList& HitFiles) const {
    QStringList lines;
    if (ComboBoxFileType == 1 || ComboBoxFileType == 3) {
        QStringList options;
        const std::pair<bool, const char16_t*> boxes[] = {
            {FCond.CheckBoxSub, u"サブフォルダを含める(&U)"},
            {FCond.CheckBoxKubetu, u"大文字小文字の区別(&C)"},
            {FCond.CheckBoxWord, u"単語単位で検索(&W)"},
            {FCond.CheckBoxRegexp, u"正規表現(&E)"},
        };
        for (const auto& [checked, caption] : boxes)
            if (checked)
                options << QString::fromUtf16(caption);
        lines << SearchHeaderBlock(FCond.ComboBoxDir, FCond.ComboBoxFindStr, FCond.ComboBoxFile, options);
    }
    if (ComboBoxFileType == 0 || ComboBoxFileType == 1)
        lines << HitFiles;
    else
        FGrid.BuildEditorList(lines);
    return lines;
}

bool TGrepResultActions::SendResultsToEditor(const QStringList& HitFiles) {
    // The event loop below lets another click arrive while the first list is still being handed
    // over; FSending turns it away.
    if (!FGrid.HasResults() || FSending)
        return false;
    // Only our launcher hands the list to the editor and says when it may go; anything else would be
    // left with a file that no one removes.
    if (!IsMakerProgram(LauncherPath)) {
        Status(LauncherPath + QStringLiteral("は存在しません。"));
        return false;
    }
    // Made by name only here (readable by the user alone); the list is written into it whole.
    QTemporaryFile made(QDir::tempPath() + QStringLiteral("/mgrXXXXXX.tmp"));
    // The file has to outlast this object's handle and be deleted at a chosen moment, so each exit
    // after a successful open removes it by name.
    made.setAutoRemove(false);
    if (!made.open()) {
        Status(QStringLiteral("一時ファイルを作成できません。"));
        return false;
    }
    // The final name is known only after open() has filled in the XXXXXX part.
    const QString listFile = made.fileName();
    made.close();
    int error = 0;
    if (!WriteFileSafely(listFile, Utf16LeLines(ResultListLines(HitFiles)), error)) {
        QFile::remove(listFile);
        Status(listFile + QStringLiteral(" に書き込めません。"));
        return false;
    }
    // The launcher returns once the editor has taken the list, so it may go then and not before.
    FSending = true;
    QProcess launcher;
    QEventLoop loop;
    QObject::connect(&launcher, &QProcess::finished, &loop, &QEventLoop::quit);
    // A launcher that never started emits no finished signal, so this error must end the wait. A
    // crash is followed by finished and needs nothing here.
    QObject::connect(&launcher, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart)
            loop.quit();
    });
    launcher.start(LauncherPath, {QStringLiteral("/S=") + listFile});
    // A start that fails at once has already called quit() before the loop runs, where it has no
    // effect; entering the loop then would wait forever.
    if (launcher.state() != QProcess::NotRunning)
        loop.exec();
    // Only the start is judged: a launcher that ran counts as success whatever its exit code.
    const bool started = launcher.error() != QProcess::FailedToStart;
    FSending = false;
    QFile::remove(listFile);
    if (!started)
        Status(LauncherPath + QStringLiteral("は存在しません。"));
    return started;
}

void TGrepResultActions::SaveResultsAs(bool Tabs, QWidget* Owner) {
    if (!FGrid.HasResults())
        return;
    TPatternFileDialog dialog(Owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Tabs ? QStringLiteral("txt") : QStringLiteral("csv"));
    dialog.setNameFilter(Tabs ? QStringLiteral("タブ切りテキスト (*.txt)") : QStringLiteral("CSVファイル (*.csv)"));
    dialog.selectFile(QString());
    // The results belong to the searched folder: they are saved beside it unless the user goes elsewhere.
    if (Driver)
        dialog.setDirectory(Driver->FindFile().FolderName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    ExportResults(Tabs, dialog.ChosenFile());
}

bool TGrepResultActions::ExportResults(bool Tabs, const QString& File) {
    if (!FGrid.HasResults())
        return false;
    if (Tabs ? FGrid.SaveAsTSV(File) : FGrid.SaveAsCSV(File))
        return true;
    // The savers return false both for a failed write and for a stopped one, so the grid is asked
    // which it was.
    if (!FGrid.ExportStopped())
        Status(File + QStringLiteral(" に書き込めません。"));
    return false;
}

void TGrepResultActions::ShowHitPreview() {
    const int row = FGrid.Row();
    int line = 0;
    // The pointers are tested first because the later conditions use them. A line below 1 is no
    // hit to show, which covers message rows.
    if (!Preview || !Driver || !PreviewShown || Driver->Mode() != gmSearch || FGrid.FixedRows() < 1 || row < 1 ||
        !FGrid.LineOfRow(row, line) || line < 1)
        return;
    const QString path = FGrid.FullPath(row);
    if (Preview->FFileName == path && Preview->PGrepLine == line - 1)
        return;
    // The find text and options come from the run's own editor, not from the conditions, and are
    // set before the line is shown.
    const TMorvaEditorSpGrep& work = Driver->GrepEditor();
    Preview->SetFindString(work.FindString());
    Preview->SetExSearchOptions(work.ExSearchOptions());
    Preview->ShowGrepLine(path, line, EncodingCodeOfIndex(FCond.ComboBoxEncodeFrom));
}
