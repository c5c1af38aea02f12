#pragma once
// Copying a document's file to a backup.
class QString;
class QWidget;
class TMorvaEditorSP;

// Copies the document's file to Destination keeping its date; a failure is reported to the user
// (the copy is not silently lost) and answered false.
bool CopyBackup(QWidget* Form, const TMorvaEditorSP* Editor, const QString& Destination);
