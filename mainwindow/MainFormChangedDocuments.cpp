// The main window's question about documents changed on disk: the pages whose files changed are
// gathered, the user is asked once whether to reload them, and each page is told the answer.
#include "mainwindow/KestMainForm.h"

#include "base/windows/FormGuards.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/EditorForm.h"
#include "mainwindow/WindowFamily.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "platform/PostedMessage.h"

namespace {
// The message table's lines of the changed-documents question.
constexpr std::size_t kChangedElsewhereText = 122, kDiscardAndReloadText = 125, kNoUndoText = 126;
} // namespace

void TKestMainForm::CheckFileAges() {
    FFileAgeCheckBusy = true;
    try {
        CheckChangedDocuments();
    } catch (const std::exception&) {
    }
    FFileAgeCheckBusy = false;
}

void TKestMainForm::CheckChangedDocuments() {
    if (IsFormDestroying(this) || FFirstTab->count() == 0)
        return;
    QStringList Names;
    std::vector<QPointer<TTBXMorvaDragPanel>> Changed;
    // The first set's pages, then those of the floating windows.
    QList<TTBXMorvaDragPanel*> Pages;
    for (int Index = 0; Index < FFirstTab->count(); ++Index)
        Pages.append(qobject_cast<TTBXMorvaDragPanel*>(FFirstTab->widget(Index)));
    for (TTBXMorvaDragPanel* Page : Pages + FloatingPages()) {
        if (!Page || Page->FDestroying || !Page->CheckFileChanged())
            continue;
        Changed.emplace_back(Page);
        for (const QPointer<TMorvaEditorSP>& Editor : Page->FWaitingEditors)
            if (Editor)
                Names.append(Editor->FFileName);
    }
    if (Changed.empty())
        return;
    const bool Minimised = isMinimized();
    ActivateEditorWindow(this);
    const QString Question = Names.join(u'\n') + QStringLiteral("\n\n") + MessageText(kChangedElsewhereText) +
                             u'\n' + MessageText(kDiscardAndReloadText) + u'\n' + MessageText(kNoUndoText) + u'\n';
    const bool Reload = AskReloadChangedDocuments(Question) == mrYes;
    for (const QPointer<TTBXMorvaDragPanel>& Page : Changed)
        if (Page)
            PostMessage(Page, WM_FILECHANGEDANSWER, Reload ? 0 : 1);
    if (Minimised && !Reload)
        showMinimized();
}
