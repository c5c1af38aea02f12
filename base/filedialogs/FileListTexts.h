#pragma once
// The file dialogs' lists write sizes and dates in Japanese, as the programs' other texts are written,
// whatever the system's language. The toolkit's file model writes them in the system's locale, which
// the toolkit reads once, while its libraries start and before a program can give it Japan's; the
// lists write them in the default locale instead (InstallToolkitTranslations makes it Japan's).

// Every file dialog of the application, those the toolkit makes for itself included, shows its files
// so from its first show on, unless it was given a list model of its own.
// Called once the application object exists; a second call changes nothing.
void InstallFileListTexts();

class QFileDialog;

// The detail list sizes its size, type and date columns for short Latin texts, which cuts Japanese
// type names, sizes in bytes and local dates: each of those columns is widened to its widest shown
// text, now (FitFileListColumns) and whenever the dialog enters a folder, has read one or has read the
// details of its files or brought other files into its list (KeepFileListColumnsFitted; a second call
// changes nothing). The dialogs of InstallFileListTexts keep them fitted from their first show on, and
// open wide enough to show them.
// The name column takes the room the other columns leave, down to room for a name of fair length.
void FitFileListColumns(QFileDialog& Dialog);
void KeepFileListColumnsFitted(QFileDialog& Dialog);
// A dialog whose detail list is still wider than its view grows by the difference, as far as its
// screen allows: called as it opens, so that it opens with every column whole.
void WidenToShowFileList(QFileDialog& Dialog);
