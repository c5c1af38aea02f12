#pragma once
// The editor program's first window: one tab with a document editor per file, the encoding and line
// end of the active document in the status bar (the encoding as soon as a load has decided it), a
// read-only mark, Ctrl+S to save it after asking where the save would not write the document as it
// is; files dropped on a document open in tabs of their own. A file that does not exist opens as a
// new document of that name.
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QLabel;
class QTabWidget;
class TMorvaEditorSP;

class TEditorWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TEditorWindow(QWidget* Parent = nullptr);

    // Opens a file in a new tab (threaded load, detected encoding).
    TMorvaEditorSP* OpenFile(const QString& FileName);
    TMorvaEditorSP* ActiveEditor() const;
    // Saves the active document in its encoding and line end; false when it was not saved.
    bool SaveActive();
    // Asks a question of the save (yes or cancel); replaceable for tests.
    std::function<bool(const QString& Question)> AskQuestion;

private:
    void ShowNotice(const QString& Text);
    void ReadEnded(TMorvaEditorSP* Editor);
    void ShowDocumentState();

    QTabWidget* FTabs;
    QLabel* FEncodingLabel;
};
