/*
 * Takes a word from the editor's selection or the clipboard and opens a registration dialog for
 * it, where a set ImeRegisterWordRequest goes before Mozc's tool.
 */
#include "tools/RegisterIMEWord.h"

#include "editor/MorvaEditorBase.h"
#include "base/system/StringHelpers.h"
#include "encoding/InputText.h"
#include "tools/MozcWordRegister.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

std::function<bool(QWidget*, const QString&)> ImeRegisterWordRequest;

std::string ProposedIMEWord(const TMorvaEditorBase* Editor) {
    // Text selected in a mode other than 0 is passed over, and the clipboard is used instead.
    if (Editor && Editor->GetSelected() && Editor->SelectionMode() == 0)
        return Editor->GetSelText();
    const QMimeData* Clipboard = QApplication::clipboard()->mimeData();
    if (Clipboard && Clipboard->hasText())
        return InputToSJIS(Clipboard->text());
    return std::string();
}

bool IMEWordRegistrationAvailable() { return ImeRegisterWordRequest || !MozcToolPath().isEmpty(); }

bool RegisterIMEWord(QWidget* Form, TMorvaEditorBase* Editor) {
    if (!Editor)
        return false;
    const QString Word = LocaleSJISToWide(ProposedIMEWord(Editor));
    // The request's answer is final: when it returns false, Mozc's dialog is not tried.
    if (ImeRegisterWordRequest)
        return ImeRegisterWordRequest(Form ? Form : Editor->window(), Word);
    // A selected or copied word comes without its reading: the dialog finds one.
    return OpenMozcWordRegister(Word, QString());
}
