#include "tools/RegisterIMEWord.h"

#include "editor/MorvaEditorBase.h"
#include "base/StringHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

std::function<bool(QWidget*, const QString&)> ImeRegisterWordRequest;

std::string ProposedIMEWord(const TMorvaEditorBase* Editor) {
    if (Editor && Editor->GetSelected() && Editor->SelectionMode() == 0)
        return Editor->GetSelText();
    const QMimeData* Clipboard = QApplication::clipboard()->mimeData();
    if (Clipboard && Clipboard->hasText())
        return WideToLocaleSJIS(Clipboard->text());
    return std::string();
}

bool RegisterIMEWord(QWidget* Form, TMorvaEditorBase* Editor) {
    if (!Editor || !ImeRegisterWordRequest)
        return false;
    return ImeRegisterWordRequest(Form ? Form : Editor->window(), LocaleSJISToWide(ProposedIMEWord(Editor)));
}
