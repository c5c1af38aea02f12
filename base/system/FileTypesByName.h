#pragma once
// The lists and trees of files tell a file's type and icon from its name and its kind (folder,
// device, pipe) only, never from its content: the toolkit's own look reads a file's first bytes, and
// a file that never answers a read (/proc/kmsg) would hold the list, and the program, for good.
class QAbstractFileIconProvider;
class QFileDialog;
class QFileSystemModel;

// The one provider of types and icons by name, shared by every list (it keeps no state).
QAbstractFileIconProvider& FileTypesByName();
// Model, or the list of Dialog, takes its types and icons from FileTypesByName.
void TellFileTypesByName(QFileSystemModel& Model);
void TellFileTypesByName(QFileDialog& Dialog);
