/*
 * Tells pages and editors apart by their run-time class, derives document names and turns window
 * handles back into objects. The names build on one another, from full name to file name to
 * caption, so the untitled name reaches the caption as well.
 */
#include "mainwindow/PageKinds.h"

#include "base/windows/WindowHandles.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuDummy.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"

#include <QFileInfo>

// The cast gives null for a null page, and classes derived from the tested one pass too.
bool IsDragPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaDragPanel*>(Page); }

bool IsDiffPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaDiffBasicPanel*>(Page); }

bool IsEditorPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaEditorPanel*>(Page); }

// The browser preview page belongs to the tools layer above this one.
bool IsPreviewPanel(const QWidget* Page) { return Page && Page->inherits("TTBXMorvaPreviewPanel"); }

// Derived classes count as well, such as TMorvaEditorSpQuDiffOLE.
bool IsDiffEditor(const TMorvaEditorSP* Editor) { return Editor && Editor->inherits("TMorvaEditorSPQuDiff"); }

bool IsDummyEditor(const TMorvaEditorSP* Editor) { return qobject_cast<const TMorvaEditorSPQuDummy*>(Editor); }

// A dummy editor is never reported as modified, whatever its flag says.
bool IsEditorModified(const TMorvaEditorSP* Editor) { return Editor && !IsDummyEditor(Editor) && Editor->Modified; }

QString GetDocumentName(const TMorvaEditorSP* Editor) {
    if (!Editor)
        return {};
    return Editor->FFileName.isEmpty() ? QStringLiteral("無題") : Editor->FFileName;
}

QString GetDocumentFileName(const TMorvaEditorSP* Editor) { return QFileInfo(GetDocumentName(Editor)).fileName(); }

QString DocumentCaption(const TMorvaEditorSP* Editor) {
    QString Caption = GetDocumentFileName(Editor);
    // Qt takes a single & in a caption as a shortcut mark, so "R&D.txt" becomes "R&&D.txt".
    return Caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

TMorvaEditorSP* EditorOfWindowHandle(WPARAM Handle) { return WindowFromParam<TMorvaEditorSP>(Handle); }

QWidget* FormOfWindowHandle(long long Handle) { return WindowFromHandle<QWidget>(TWindowHandle(Handle)); }
