#pragma once
// What a double click on a link or word in an editor does.
#include <QString>

class TMorvaEditorSP;
class TTabEditorBasicForm;

// What a double click on a token does.
enum class TLinkAction { None, Browser, Shell, Mailer, SelectToken, SelectWord };
struct TLinkClick {
    TLinkAction Action = TLinkAction::None;
    QString Target; // the URL or the "mailto:" address to open
};
// The decision for a token of Kind (the parser's URL and mail kinds count) by the double-click
// settings. Only http, https and ftp addresses, and "www." ones taken as http, are ever opened; the
// named browser is used when BrowserExists.
TLinkClick DecideLinkClick(int Kind, const QString& Token, bool BrowserExists);
// The double-click action in an editor: opens a link (the browser gets the address as its one
// argument, never through a shell), or selects the token or the word at the caret.
void EditorLinkClick(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor);
