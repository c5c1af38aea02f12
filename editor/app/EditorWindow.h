#pragma once
// The editor program's first window: one tab with a document editor per file, the encoding and line
// end of the active document in the status bar, Ctrl+S to save it; files dropped on a document open
// in tabs of their own.
#include <QMainWindow>
#include <QStringList>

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

private:
    void ReadEnded(TMorvaEditorSP* Editor);
    void ShowDocumentState();

    QTabWidget* FTabs;
    QLabel* FEncodingLabel;
};
