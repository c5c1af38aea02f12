#pragma once
// The desktop's properties window of a file.
class QString;
class QWidget;

// Asks the desktop's file manager to show the properties of the file; nothing when none answers.
void ShowFilePropertiesW(QWidget* Form, const QString& Path);
