#pragma once
// The imports of word-processor, spreadsheet, rich-text and HTML files into an editor page, and the
// path every import shares: the file asked for in the open dialog, the editor that takes the text and
// the outcome shown.
#include <QString>

#include <functional>
#include <string>

class QWidget;
class TMorvaEditorSP;
class TTabEditorBasicForm;

// Reads the chosen file into the target editor: true when the editor takes (or, for a threaded
// import, will take) the text, false when the import was given up. A failure throws with its text.
using TImportReader = std::function<bool(TMorvaEditorSP* Target, const QString& FileName)>;

// Asks for a file through the open dialog (Filter in the system's form, title "インポートファイルの選択",
// starting in Folder when it exists, else in the default document folder), remembers its folder and
// reads it into the import target: the active editor when it is an untouched empty page, else a new
// page. A failure shows the file name, an empty line and the error text; the target is left empty and
// may take the next import. When the import failed or went into another editor, the editor that was
// active before is focused again when it is in view.
void RunImport(TTabEditorBasicForm& Form, const QString& Filter, const QString& Folder, const TImportReader& Read);
// The imported text (Shift-JIS, CR LF) as the target's document: caret at the top, modified, and the
// window's state refreshed.
void TakeImportedText(TTabEditorBasicForm& Form, TMorvaEditorSP* Target, const std::string& Text);

// The commands, each starting in the last dialog folder. A word-processor file that turns out to be
// rich text is imported as rich text when the user agrees.
void ImportWordDocument(TTabEditorBasicForm& Form);
void ImportSpreadsheet(TTabEditorBasicForm& Form);
void ImportRichText(TTabEditorBasicForm& Form);
void ImportHTMLText(TTabEditorBasicForm& Form);

// The text of each kind of file in Shift-JIS with CR LF line breaks; each throws with the reader's
// text when the file cannot be read.
// A spreadsheet: one line per row with its cells joined by ", "; every sheet begins with its name
// between two rule lines, and every sheet but the first follows two empty lines.
std::string SpreadsheetText(const QString& FileName);
// A rich-text file as a rich-edit control shows it.
std::string RichTextFileText(const QString& FileName);

// Asks Text with the title Title, with Yes and No; answers the modal result. Replaceable for tests.
extern std::function<int(QWidget* Owner, const QString& Text, const QString& Title)> ImportQuestionBox;
