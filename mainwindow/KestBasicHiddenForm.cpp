#include "mainwindow/KestBasicHiddenForm.h"

#include "tools/BrowserPreview.h"
#include "mainwindow/CommandLineOpen.h"
#include "platform/ActivationToken.h"
#include "base/windows/FormGuards.h"
#include "base/windows/WindowFront.h"
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "mainwindow/EditorSetup.h"
#include "mainwindow/WindowFamily.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/filedialogs/UnitDialog.h"
#include "settings/UserFountainSchemes.h"
#include "colouring/UserFountains.h"
#include "platform/Cp932.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "services/ActivationMessages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

// How often queued hand-overs look whether a modal box has closed.
constexpr int kHandOverRetryMs = 100;

} // namespace

TKestBasicHiddenForm::TKestBasicHiddenForm(QWidget* Parent) : TKestBasicForm(Parent) {}

void TKestBasicHiddenForm::FormCreateFirst() {
    TKestBasicForm::FormCreateFirst();
    LoadSettings();
    // The user schemes are read after the loader whose base colours they take.
    LoadProgramUserFountains();
}

void TKestBasicHiddenForm::SetTopMost(bool On) {
    TKestBasicForm::SetTopMost(On);
    if (On != FActivateAppHooked)
        ToggleActivateAppHook();
}

void TKestBasicHiddenForm::ToggleActivateAppHook() {
    if (FActivateAppHooked) {
        QObject::disconnect(FActivateAppHook);
        FActivateAppHooked = false;
    } else {
        FActivateAppHook = InstallActivateAppHook(this);
        FActivateAppHooked = bool(FActivateAppHook);
    }
}

bool TKestBasicHiddenForm::ReceiveCommandLine(const THandOverFrame& Frame) {
    if (Frame.DwData != kHandOverDwData)
        return false;
    // Only the names are taken here: the sender is answered and its connection ended as soon as this
    // returns. Opening them may ask about a file that is already open or a large one, and such a box
    // must not wait inside the socket's signal: the socket may be gone when it closes.
    FPendingHandOvers.push_back({HandOverBlockText(Frame.Block), Frame.SenderFolder, Frame.ActivationToken});
    // A question of the program's own holds the names back until it is answered: the window, and the
    // question over it, come forward now, so that the user sees what the names wait for.
    if (NoticeShown() || QApplication::activeModalWidget())
        BringForwardWithQuestion(Frame.ActivationToken);
    QMetaObject::invokeMethod(this, [this] { OpenPendingHandOvers(); }, Qt::QueuedConnection);
    return true;
}

void TKestBasicHiddenForm::BringForwardWithQuestion(const QByteArray& ActivationToken) {
    QWidget* Question = QApplication::activeModalWidget();
    if (Question == this)
        Question = nullptr;
    // The desktop's token serves once: it goes with the window that is to take the keyboard, the
    // question where one waits.
    UseActivationToken(Question ? Question->windowHandle() : windowHandle(), ActivationToken);
    ActivateEditorWindow(this);
    if (Question)
        BringWindowToFront(Question, true);
}

void TKestBasicHiddenForm::HoldHandOvers(bool Hold) {
    FHandOverHolds += Hold ? 1 : -1;
    if (FHandOverHolds == 0 && !FPendingHandOvers.empty())
        QMetaObject::invokeMethod(this, [this] { OpenPendingHandOvers(); }, Qt::QueuedConnection);
}

void TKestBasicHiddenForm::OpenPendingHandOvers() {
    // The loop below, or the release of the hold, takes them.
    if (FOpeningHandOvers || FHandOverHolds > 0)
        return;
    // A box's own loop is running: opening now would put new tabs and questions under it.
    if (NoticeShown() || QApplication::activeModalWidget()) {
        if (!FHandOverRetryArmed) {
            FHandOverRetryArmed = true;
            QTimer::singleShot(kHandOverRetryMs, this, [this] {
                FHandOverRetryArmed = false;
                OpenPendingHandOvers();
            });
        }
        return;
    }
    FOpeningHandOvers = true;
    while (!FPendingHandOvers.empty()) {
        const TPendingHandOver Next = FPendingHandOvers.front();
        FPendingHandOvers.pop_front();
        try {
            // The window comes to the front for the click that sent the names, where the desktop
            // allows it; otherwise it asks for attention.
            UseActivationToken(windowHandle(), Next.ActivationToken);
            BringAskedWindowToFront(this);
            ActivateEditorWindow(this);
            OpenHandOverList(Next.Text, Next.SenderFolder);
        } catch (const std::exception&) {
            // One list that fails to open does not keep the next from opening.
        }
    }
    FOpeningHandOvers = false;
}

void TKestBasicHiddenForm::OpenHandOverList(const QString& Text, const QString& SenderFolder) {
    OpenHandOverText(*this, Text, SenderFolder);
}

void TKestBasicHiddenForm::ApplyFountainToEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    ApplyFountainIndex(Editor, ChosenFountainIndex(GetDiffPage(Editor), Editor));
}

void TKestBasicHiddenForm::ApplyBracketSettings(TMorvaEditorSP* Editor) {
    ApplyBracketPrefs(Editor);
}

void TKestBasicHiddenForm::EditorSelectionModeChange(TMorvaEditorSP* Editor) {
    TKestBasicForm::EditorSelectionModeChange(Editor);
    UpdateBoxModeLabel(LabelSelection, Editor);
}

void TKestBasicHiddenForm::UpdateBoxModeLabel(QLabel* Label, TMorvaEditorSP* Editor) {
    if (!Label || !Editor)
        return;
    if (Editor->SelectionMode() != 0) {
        Label->setText(QStringLiteral("□"));
        Label->setStyleSheet(QStringLiteral("color: green"));
        Editor->Caret()->FreeCaret = true;
    } else {
        Label->clear();
        const TQuilletSettingsParts* Parts = MainSettingsForm();
        Editor->Caret()->FreeCaret = Parts ? Parts->UserProp->Caret()->FreeCaret : Editor->Caret()->FreeCaret;
    }
}

bool TKestBasicHiddenForm::HTMLTagCommand(int Browser, const QString& Path) { return PreviewInBrowser(Browser, Path); }

void TKestBasicHiddenForm::ApplyBackupDialogTypeExtension(TApCustomOpenLiteDialogW& BackupDialog1) {
    if (MainFormDestroying())
        return;
    const QString Typed = BackupDialog1.GetFileNameText();
    if (!Typed.isEmpty())
        BackupDialog1.SetFileNameText(ApplyFilterExtension(Typed, BackupDialog1.CurrentFilterIndex(), BackupDialog1));
}

int GetFountainIndexForEditor(const TMorvaEditorSP* Editor) {
    TFountainLoader* Loader = CurrentFountainLoader();
    if (!Editor || !Loader)
        return FDefParser;
    const QString Suffix = QFileInfo(Editor->FFileName).suffix();
    TUserFountainList& Users = ProgramUserFountains();
    TFountain* Found = FindFountainForFile(Users, *Loader, cp932::FromUnicode(QLatin1Char('.') + Suffix));
    if (const int Index = Loader->TypeIndexOf(Found); Index >= 0)
        return Index;
    for (int Index = 0; Index < Users.Count(); ++Index)
        if (Users.Items(Index) == Found)
            return TUserFountainList::kFirstTypeIndex + Index;
    return FDefParser;
}
