#include "KestMainForm.h"

#include "CheckFileAge.h"
#include "EditorWindow.h"
#include "FindStoreComponent.h"
#include "FormGuards.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "MessageTexts.h"
#include "MorvaEditorSPQuOLE.h"
#include "NeighbourServices.h"
#include "PrefsVariables.h"
#include "SettingsHelpers.h"
#include "SettingsSave.h"
#include "StatusPanels.h"
#include "Startup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QTabWidget>

namespace {

constexpr std::size_t kSaveChangesQuestion = 71;
// The close styles of FExitStyle.
constexpr int kExitToTray = 2, kExitClosingDocumentsToTray = 3, kExitRefused = 4;

} // namespace

TKestMainForm::TKestMainForm(QWidget* Parent)
    : TQuFormHidden(Parent), FFirstTab(new QTabWidget(PanelTabBase)), FindStoreComponent1(new TFindStoreComponent(this)) {
    setObjectName(QStringLiteral("TKestMainForm"));
    MainWindowForm = this;
    FFirstTab->setObjectName(QStringLiteral("FFirstTab"));
    FFirstTab->setMovable(true);
    FFirstTab->setDocumentMode(true);
    PanelTabBase->layout()->addWidget(FFirstTab);
    connect(FFirstTab, &QTabWidget::currentChanged, this, [this](int Index) {
        if (TMorvaEditorSP* Editor = GetMainEditor(qobject_cast<TMorvaEditorSP*>(FFirstTab->widget(Index))))
            EditorActivated(FFirstTab, Editor, Index);
    });
    AskSaveDocument = [this](TMorvaEditorSP* Editor) {
        return ShowWarningYesNoCancel(this, windowTitle(), {},
                                      GetDocumentName(Editor) + QStringLiteral("\r\n") + MessageText(kSaveChangesQuestion));
    };
    connect(Action(QStringLiteral("ActionFileSave")), &QAction::triggered, this, [this] {
        if (TMorvaEditorSP* Editor = GetActiveEditor(); Editor && !Editor->FLoading)
            SaveDocument(Editor);
    });
    connect(Action(QStringLiteral("ActionFileOpen")), &QAction::triggered, this, [this] {
        for (const QString& Name : QFileDialog::getOpenFileNames(this))
            NewEditor(Name);
    });
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    Handlers.Set(WM_ENDAPPLICATION, [](TMessage&) -> LRESULT {
        QApplication::quit();
        return 1;
    });
    Handlers.Set(WM_COMPAREPAGEGONE, [this](TMessage&) -> LRESULT {
        if (!IsFormDestroying(this) && FFirstTab->count() > 0)
            FFirstTab->setCurrentIndex(FFirstTab->count() - 1);
        return 1;
    });
}

TKestMainForm::~TKestMainForm() {
    MarkFormDestroying(this);
    StopFileAgeWatcher();
    ReleaseInstanceMutex();
}

void TKestMainForm::SetMacroRecording(bool On) {
    FMacroRecording = On;
    if (FAfterShowDone && FCloseCount == 0)
        setWindowTitle(On ? InstanceTitle + QStringLiteral(" - 記録中") : InstanceTitle);
    UpdateMacroState();
}

bool TKestMainForm::IsReadyForHandOver() const {
    return IsInstanceTitle(windowTitle()) && FCloseCount == 0 && !FMacroRecording && !IsFormDestroying(this);
}

void TKestMainForm::FormCreateFirst() {
    TQuFormHidden::FormCreateFirst();
    FCloseCount = 0;
    SetMainCaption(false);
    Action(QStringLiteral("ActionNextEditor"))->setText(QStringLiteral("下のエディタ(レフトバー・タブ分割)にフォーカス"));
    Action(QStringLiteral("ActionPrevEditor"))->setText(QStringLiteral("上のエディタ(レフトバー・タブ分割)にフォーカス"));
    CreateTrayWindow(this);
}

void TKestMainForm::FormCreateSecond() {
    TQuFormHidden::FormCreateSecond();
    StartFileAgeWatcher(this);
    RegisterDropTarget();
    Action(QStringLiteral("ActionClose"))->setVisible(false);
    if (auto* Message = StatusItem(QStringLiteral("LabelMessage")))
        Message->setFont(QFont(QStringLiteral("Tahoma")));
}

void TKestMainForm::AfterShow() {
    TQuFormHidden::AfterShow();
    if (FCloseCount == 0)
        SetMainCaption(true);
}

void TKestMainForm::changeEvent(QEvent* Event) {
    TQuFormHidden::changeEvent(Event);
    if (Event->type() == QEvent::ActivationChange && isActiveWindow() && Prefs.FWatchAcitive)
        PostMessage(this, WM_FILEAGETICK);
}

TMorvaEditorSP* TKestMainForm::NewEditor(const QString& FileName, int, int, int) {
    auto* Editor = new TMorvaEditorSPQuOLE(FFirstTab);
    DressDocumentEditor(*Editor);
    ApplyEditorSettings(Editor);
    ApplyBracketSettings(Editor);
    Editor->FLockMode = TMorvaEditorSP::kDenyWrite;
    ConnectEditorEvents(Editor, true);
    // A save that would not write the document as it stands asks first.
    Editor->OnConfirmSave = [this](const QString& Question) {
        return ShowWarningYesCancel(this, windowTitle(), {}, Question) == mrYes;
    };
    const QString Path = FileName.isEmpty() ? QString() : QFileInfo(FileName).absoluteFilePath();
    Editor->FFileName = Path;
    FFirstTab->setCurrentIndex(FFirstTab->addTab(Editor, DocumentCaption(Editor)));
    if (!Path.isEmpty() && QFileInfo(Path).isFile())
        Editor->LoadFile(Path, 9, 0);
    else
        Editor->FLineEnd = 1;
    ApplyFountainToEditor(Editor);
    UpdatePageCaption(Editor);
    return Editor;
}

QWidget* TKestMainForm::GetPage(QTabWidget* TabSet, int Index) {
    QTabWidget* Set = TabSet ? TabSet : FFirstTab;
    return Index < 0 ? Set->currentWidget() : Set->widget(Index);
}

QTabWidget* TKestMainForm::GetItemTabSet(int TabItem) {
    return TabItem >= 0 && TabItem < FFirstTab->count() ? FFirstTab : nullptr;
}

void TKestMainForm::ActivateTabInFirstSet(int, int Index) {
    if (Index >= 0 && Index < FFirstTab->count() && Index != FFirstTab->currentIndex() && FFirstTab->isTabEnabled(Index))
        FFirstTab->setCurrentIndex(Index);
}

bool TKestMainForm::CanSwitchEditor() { return FFirstTab->count() > 1; }

void TKestMainForm::NextEditor() {
    if (FFirstTab->count() > 0)
        FFirstTab->setCurrentIndex((FFirstTab->currentIndex() + 1) % FFirstTab->count());
}

void TKestMainForm::PrevEditor() {
    if (FFirstTab->count() > 0)
        FFirstTab->setCurrentIndex((FFirstTab->currentIndex() + FFirstTab->count() - 1) % FFirstTab->count());
}

void TKestMainForm::SaveDocument(TMorvaEditorSP* Editor) {
    QString Name = Editor->FFileName;
    if (Name.isEmpty())
        Name = QFileDialog::getSaveFileName(this);
    if (Name.isEmpty())
        return;
    if (Editor->Save(Name, Editor->FEncoding, Editor->FLineEnd, false, Editor->FDelTabSpace)) {
        Editor->FFileName = Name;
        Editor->Modified = false;
        UpdatePageCaption(Editor);
    } else if (!Editor->FErrorText.isEmpty()) {
        ShowMessageW(Editor->FErrorText, this);
    }
}

void TKestMainForm::SaveAll() {
    TQuFormHidden::SaveAll();
    for (TMorvaEditorSP* Editor : PageEditors())
        if (IsEditorModified(Editor) && !Editor->FFileName.isEmpty())
            SaveDocument(Editor);
}

bool TKestMainForm::ClosePage(QWidget* Page) {
    if (!Page)
        return true;
    if (TMorvaEditorSP* Editor = GetMainEditor(qobject_cast<TMorvaEditorSP*>(Page)); IsEditorModified(Editor)) {
        FFirstTab->setCurrentWidget(Page);
        const int Answer = AskSaveDocument(Editor);
        if (Answer == mrCancel)
            return false;
        if (Answer == mrYes) {
            SaveDocument(Editor);
            if (Editor->Modified)
                return false; // not saved: the document stays
        }
    }
    FFirstTab->removeTab(FFirstTab->indexOf(Page));
    Page->deleteLater();
    return true;
}

int TKestMainForm::KeyMacroState() {
    if (FMacroRecording)
        return 1;
    return Prefs.FBeforeMacro.isEmpty() ? 0 : 2;
}

bool TKestMainForm::CloseChosenPage(QWidget* Page) { return ClosePage(Page); }

void TKestMainForm::WindowShadeChanged() {
    if (IsShaded())
        UnshadeWindow();
    else
        ShadeWindow();
}

void TKestMainForm::CloseActiveTab() { ClosePage(FFirstTab->currentWidget()); }

bool TKestMainForm::MainWindowCloseQuery() {
    const bool Ending = ForcedExit || ShutdownPending || ProgramClosing ||
                        QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    const int Style = Ending ? 0 : Prefs.FExitStyle;
    if (Style == kExitRefused)
        return false;
    if (Style == kExitToTray) {
        GoToTray();
        return false;
    }
    // Every document is asked about, last tab first; a kept one keeps the window.
    for (int Index = FFirstTab->count() - 1; Index >= 0; --Index)
        if (!ClosePage(FFirstTab->widget(Index)))
            return false;
    if (Style == kExitClosingDocumentsToTray) {
        GoToTray();
        return false;
    }
    return true;
}

bool TKestMainForm::FormCloseQuery() {
    if (FCloseQueryRunning)
        return true;
    FCloseQueryRunning = true;
    bool CanClose = false;
    try {
        CanClose = MainWindowCloseQuery();
    } catch (const std::exception&) {
    }
    FCloseQueryRunning = false;
    return CanClose;
}

bool TKestMainForm::QueryEndSession() {
    MainFormClose();
    return TQuFormHidden::QueryEndSession();
}

void TKestMainForm::closeEvent(QCloseEvent* Event) {
    if (!FormCloseQuery()) {
        Event->ignore();
        return;
    }
    MainFormClose();
    Event->accept();
}

void TKestMainForm::MainFormClose() {
    if (FCloseCount++ > 0)
        return;
    SetMainCaption(false);
    RemoveTrayIcon();
    if (FSettingsSavedAtClose)
        return;
    try {
        SaveExitSettings(*this, MonitorNoSetting);
    } catch (const std::exception&) {
        // The window still closes; the next save writes them.
    }
    FSettingsSavedAtClose = true;
}
