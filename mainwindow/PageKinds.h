#pragma once
// What a page or an editor is, the document names an editor gives, and editors and forms named by
// a message's window handle.
#include "platform/PostedMessage.h"

#include <QString>

class QWidget;
class TMorvaEditorSP;

// Class tests of pages and editors; null is none of them.
bool IsDragPanel(const QWidget* Page);
bool IsDiffPanel(const QWidget* Page);
bool IsEditorPanel(const QWidget* Page);
bool IsPreviewPanel(const QWidget* Page);
bool IsDiffEditor(const TMorvaEditorSP* Editor);
bool IsDummyEditor(const TMorvaEditorSP* Editor);
bool IsEditorModified(const TMorvaEditorSP* Editor);
// The document's full name; "無題" for an untitled one.
QString GetDocumentName(const TMorvaEditorSP* Editor);
QString GetDocumentFileName(const TMorvaEditorSP* Editor);
// The tab caption: the file name part with each "&" doubled.
QString DocumentCaption(const TMorvaEditorSP* Editor);

// The editor whose window handle a message carries.
TMorvaEditorSP* EditorOfWindowHandle(WPARAM Handle);
QWidget* FormOfWindowHandle(long long Handle);
