/*
 * Reads word-processor, spreadsheet, rich-text and HTML files as plain text into an editor page.
 * Each import command gives RunImport a reader that turns the chosen file into Shift-JIS text and
 * ends in TakeImportedText. RunImport has the file chosen, gets the target page and settles the
 * focus afterwards. Readers report a failure by throwing, which RunImport turns into a notice.
 */
#include "mainwindow/DocumentImports.h"

#include "mainwindow/CommandGroups.h"
#include "mainwindow/ConverterImport.h"
#include "platform/Guarded.h"
#include "base/sjistext/HtmlPlainText.h"
#include "encoding/EncodingCodes.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "editor/import/ReadDoc.h"
#include "editor/import/RtfText.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "settings/ImportReaders.h"
#include "base/filedialogs/FileDialogFilters.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "services/DocumentFolder.h"
#include "editor/import/XBiff.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace {

using namespace notice_codes;
const QString kImportTitle = QStringLiteral("インポートファイルの選択");
const char* const kSheetRule = "/* ============================ */";

// Puts CR LF between the lines and none after the last: "a", "", "b" give "a", an empty line and
// "b". An empty list gives an empty text.
std::string JoinLines(const std::vector<std::string>& Lines) {
    std::string Text;
    for (std::size_t At = 0; At < Lines.size(); ++At) {
        if (At > 0)
            Text += "\r\n";
        Text += Lines[At];
    }
    return Text;
}

// The file opened for reading, or the system's reason why it cannot be.
void OpenForReading(QFile& File) {
    if (!File.open(QIODevice::ReadOnly))
        throw std::runtime_error(File.errorString().toStdString());
}

// The text lines of a word-processor file; Rich is set (and nothing read) when it is rich text.
std::string WordDocumentText(const QString& FileName, bool& Rich) {
    QFile File(FileName);
    OpenForReading(File); // the reader takes an unreadable file for an empty one
    TStringList Lines;
    Rich = EnsureDocReader()->GetText(FileName, Lines) == 1;
    std::vector<std::string> Text;
    for (int At = 0; At < Lines.Count(); ++At)
        Text.push_back(Lines.Strings(At));
    return JoinLines(Text);
}

// The file chosen in the import dialog, with the dialog flag set while it runs.
QString ChooseFileToImport(TTabEditorBasicForm& Form, const QString& Filter, const QString& Folder) {
    const QString Start = QFileInfo(Folder).isDir() ? Folder : GetDefaultDocumentFolder();
    Form.CommonDialogShowing = true;
    const QString File = ChooseImportFile(&Form, Start, DialogFilterForQt(Filter), kImportTitle);
    Form.CommonDialogShowing = false;
    return File;
}

} // namespace

std::function<int(QWidget* Owner, const QString& Text, const QString& Title)> ImportQuestionBox =
    [](QWidget* Owner, const QString& Text, const QString& Title) {
        auto Box = CreateMessageFormW(Text, TMsgDlgType::mtConfirmation, ButtonBit(mbYes) | ButtonBit(mbNo), Owner);
        Box->setWindowTitle(Title);
        return Box->exec();
    };

// Done decides the ending: it stays false when there is no target, when the reader returns false
// and when it throws. The target is asked for after the dialog, so a cancelled dialog opens no
// page.
void RunImport(TTabEditorBasicForm& Form, const QString& Filter, const QString& Folder, const TImportReader& Read) {
    const QString File = ChooseFileToImport(Form, Filter, Folder);
    if (File.isEmpty())
        return;
    // The import commands pass Prefs.FLastDialogDir itself as Folder, so Folder must not be read
    // as the starting folder after this.
    Prefs.FLastDialogDir = QFileInfo(File).absolutePath();
    // Read before GetImportTargetEditor, which may open a new page and so change the active
    // editor.
    TMorvaEditorSP* Previous = Form.GetActiveEditor();
    TMorvaEditorSP* Target = Form.GetImportTargetEditor();
    bool Done = false;
    try {
        Done = Target && Read(Target, File);
    } catch (const std::exception& Error) {
        // The message is decoded as UTF-8, so readers must throw UTF-8 text, as toStdString gives.
        Form.ShowNotice(File + QStringLiteral("\r\n\r\n") + QString::fromUtf8(Error.what()), kError, kOK);
    }
    if (Done) {
        Target->setFocus();
    } else if (Target) {
        // The page is left empty and may take the next file.
        Form.AbandonTabLoad(Target);
    }
    // A page hidden behind the new one cannot take the focus.
    if ((!Done || Target != Previous) && Previous && Previous->isVisible())
        Previous->setFocus();
}

void TakeImportedText(TTabEditorBasicForm& Form, TMorvaEditorSP* Target, const std::string& Text) {
    Target->SetText(Text);
    Target->SetTopRow(0);
    Target->SetRow(0);
    Target->SetCol(0);
    // Set before the two calls below, so that both already find the document modified.
    Target->Modified = true;
    Form.EditorChange(Target);
    Form.UpdateStatusLabels(Target, 0);
}

// Builds the lines from the reader's callbacks. In a first sheet "S", cells "a" and "b" of row 1
// and "c" of row 3 give rule, "S", rule, "a, b", "c"; a row that reports no cell leaves no line.
std::string SpreadsheetText(const QString& FileName) {
    TXBiff& Reader = *EnsureXlsReader();
    std::vector<std::string> SheetNames, Lines;
    int Sheet = 0, Row = -1;
    // The reader outlives this read: its handlers, bound to the lists here, go when it ends.
    const auto Unbind = qScopeGuard([&Reader] {
        Reader.OnReadSheetName = nullptr;
        Reader.OnReadCell = nullptr;
    });
    Reader.OnReadSheetName = [&SheetNames](QObject*, const std::string& Name) { SheetNames.push_back(Name); };
    Reader.OnReadCell = [&](QObject*, int SheetNo, int RowNo, int, int, const std::string& Data, bool&) {
        // Sheets are numbered from 1, so the starting 0 makes the first cell open a heading. A
        // sheet that reports no cell gets no heading.
        if (SheetNo != Sheet) {
            if (!Lines.empty())
                Lines.insert(Lines.end(), 2, std::string());
            // Names are matched by position and must have come in before the sheet's first cell; a
            // missing one leaves an empty line between the rules.
            const auto Index = static_cast<std::size_t>(SheetNo - 1);
            Lines.insert(Lines.end(), {kSheetRule, Index < SheetNames.size() ? SheetNames[Index] : std::string(), kSheetRule});
            Sheet = SheetNo;
            // Without this, a sheet whose first cell has the row number last seen in the sheet
            // before would have that cell joined to the rule line.
            Row = -1;
        }
        if (RowNo != Row)
            Lines.push_back(Data);
        else
            Lines.back() += ", " + Data;
        Row = RowNo;
    };
    Reader.ReadFile(FileName);
    return JoinLines(Lines);
}

std::string RichTextFileText(const QString& FileName) {
    QFile File(FileName);
    OpenForReading(File);
    const QByteArray Rtf = File.readAll();
    // The view points into Rtf, which must live through the call; the explicit size keeps a zero
    // byte from ending the text early.
    return RtfToText(std::string_view(Rtf.constData(), static_cast<std::size_t>(Rtf.size())));
}

void ImportWordDocument(TTabEditorBasicForm& Form) {
    RunImport(Form, WordDocumentFilter(), Prefs.FLastDialogDir,
              [&Form](TMorvaEditorSP* Target, const QString& File) {
                  bool Rich = false;
                  std::string Text = WordDocumentText(File, Rich);
                  if (Rich) {
                      // Asked before the target is touched: a refusal returns false, and RunImport
                      // gives up the still empty page.
                      if (ImportQuestionBox(&Form,
                                            QStringLiteral("ワードファイルではなく、リッチテキストファイルのようです。\r\n"
                                                           "リッチテキストファイルとして読み込みますか？"),
                                            QStringLiteral("インポートに失敗しました。")) != mrYes)
                          return false;
                      Text = RichTextFileText(File);
                  }
                  TakeImportedText(Form, Target, Text);
                  return true;
              });
}

void ImportSpreadsheet(TTabEditorBasicForm& Form) {
    RunImport(Form, SpreadsheetFilter(), Prefs.FLastDialogDir,
              [&Form](TMorvaEditorSP* Target, const QString& File) {
                  TakeImportedText(Form, Target, SpreadsheetText(File));
                  return true;
              });
}

void ImportRichText(TTabEditorBasicForm& Form) {
    RunImport(Form, RichTextFilter(), Prefs.FLastDialogDir,
              [&Form](TMorvaEditorSP* Target, const QString& File) {
                  TakeImportedText(Form, Target, RichTextFileText(File));
                  return true;
              });
}

void ImportHTMLText(TTabEditorBasicForm& Form) {
    RunImport(Form, HtmlFileFilter(), Prefs.FLastDialogDir,
              [&Form](TMorvaEditorSP* Target, const QString& File) {
                  QString Html;
                  // The false result becomes an exception, so that it reaches the user through
                  // RunImport's notice like the other failures.
                  if (!Target->ReadFileAsText(File, Html))
                      throw std::runtime_error(Target->FErrorText.toStdString());
                  // HtmlToPlainText is given Shift-JIS bytes, so the decoded text is encoded again
                  // first.
                  TakeImportedText(Form, Target, HtmlToPlainText(WideToSJIS(Html)));
                  return true;
              });
}

void ConnectImportCommands(TTabEditorBasicForm& Form) {
    // The commands keep this plain pointer, so they must not run after the form is gone.
    TTabEditorBasicForm* F = &Form;
    ConnectCommand(Form, "ActionReadDoc", [F] { RunGuarded([F] { ImportWordDocument(*F); }); });
    ConnectCommand(Form, "ActionReadXLS", [F] { RunGuarded([F] { ImportSpreadsheet(*F); }); });
    ConnectCommand(Form, "ActionReadRTF", [F] { RunGuarded([F] { ImportRichText(*F); }); });
    ConnectCommand(Form, "ActionReadHTML", [F] { RunGuarded([F] { ImportHTMLText(*F); }); });
}
