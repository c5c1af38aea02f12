#pragma once
// The Tools menu's settings file and favourites file commands: the file dialogs, the messages and the
// settings-file routines of the main window.
#include <QString>

#include <functional>

class QWidget;
class TTabEditorBasicForm;

// Writes every setting to the file and says whether that worked ("設定の書き込みに成功しました。" or
// "設定の書き込みに失敗しました。").
void WriteSettingsFile(QWidget* Owner, const QString& FileName);
// Reads a settings file; a refused file gets its error box with Abort, any other failure the import's
// error box. True when the settings were read.
bool ReadSettingsFile(QWidget* Owner, const QString& FileName);

// The save dialog of these commands; an empty name when cancelled. Replaceable for tests.
extern std::function<QString(QWidget* Owner, const QString& Folder, const QString& Name,
                             const QString& Filter, const QString& Title)>
    ChooseSettingsSaveFile;

void ConnectSettingsFileCommands(TTabEditorBasicForm& Form);
