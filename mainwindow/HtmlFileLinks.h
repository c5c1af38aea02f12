#pragma once
// Links, pictures and paths of files chosen in an open dialog, written into the active document: a
// path relative to the document when it has a file name, else a file address.
#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QWidget;
class TEditor;
class TMorvaEditorBase;
class TTabEditorBasicForm;

// The reference to Chosen from the document: relative to its folder with "/" between the parts, or
// for an untitled document "file://" and the absolute path. Blanks, "#", "%" and "?" are written as
// "%20", "%23", "%25" and "%3F", so that a browser finds the file they name. Shift-JIS text.
std::string MakeLinkPath(const QString& DocumentFileName, const QString& Chosen);

// The three file choices the commands make.
enum class THtmlFileChoice { Link, Image, Paths };
struct THtmlFileDialogSpec {
    THtmlFileChoice Kind = THtmlFileChoice::Paths;
    QString Title, Filter, DefaultExt, InitialDir;
    int FilterIndex = 1;
};
// The folder the dialogs start in: the fixed folder of the settings when it is on and exists, else
// the document's folder when it exists, else none.
QString HtmlDialogInitialDir(const QString& DocumentFileName);
// Runs the open dialog with the previews of its kind; the chosen files, none when cancelled.
// Replaceable for tests.
extern std::function<QStringList(QWidget* Owner, const THtmlFileDialogSpec& Spec)> RunHtmlFileDialog;

// The commands on the window's active editor. The file-dialog flag of the window is set while the
// dialog runs.
void InsertLinkToFile(TTabEditorBasicForm& Form);
void InsertImageFromFile(TTabEditorBasicForm& Form);
void InsertFilePaths(TTabEditorBasicForm& Form);
// The picture preview of the image dialog stops its animation and forgets its picture.
void StopGraphicPreview();
