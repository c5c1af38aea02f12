#pragma once
// Hands a proposed word to the input method's word registration.
#include <QString>

#include <functional>
#include <string>

class QWidget;
class TMorvaEditorBase;

// The word offered: the selected text of a normal selection, else the clipboard's text, else empty.
std::string ProposedIMEWord(const TMorvaEditorBase* Editor);

// Where the desktop's input method takes a registration request (the window and the word, no
// reading); false when it offers none. Unset where the input method has no such request.
extern std::function<bool(QWidget* Window, const QString& Word)> ImeRegisterWordRequest;

// A word registration can be asked for: the request above is set, or Mozc's tool is installed.
bool IMEWordRegistrationAvailable();

// Opens the word registration for the editor's window with the proposal: through the request above
// when it is set, else Mozc's word-register dialog; nothing without an editor. False when no
// registration could be opened.
bool RegisterIMEWord(QWidget* Form, TMorvaEditorBase* Editor);
