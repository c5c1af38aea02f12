#pragma once
// Fixed texts of several dialogs: the side panel's tabs, the preferences dialog's folder pickers and
// filter grids, and the close-by-choice dialog.
#include <QString>
#include <QStringList>

// The tab captions of the side panel.
QStringList SidePanelTabCaptions();

// Titles of the folder pickers of the preferences dialog.
QString OpenDialogFolderTitle();
QString BackupFolderTitle();
QString PromptFolderTitle();
// Instructions of the close-by-choice dialog.
QString SelectAndCloseText();
QString SelectAndKeepText();
// Header of the file-filter grids of the preferences dialog.
QString FilterGridHeader();
