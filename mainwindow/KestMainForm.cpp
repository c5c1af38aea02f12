#include "KestMainForm.h"

#include "DocumentMemory.h"
#include "DocumentOpening.h"
#include "EditorWindow.h"
#include "FindStoreComponent.h"
#include "FormGuards.h"
#include "MainUnit.h"
#include "MessageBoxes.h"
#include "MessageDialogs.h"
#include "MessageTexts.h"
#include "MorvaEditorSPQuOLE.h"
#include "NeighbourServices.h"
#include "OpenDefaults.h"
#include "PrefsVariables.h"
#include "RecentLists.h"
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
        OpenFilesFromDialog(*this, GetActiveEditor(), QString());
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
    ReleaseInstanceMutex();
}

void TKestMainForm::SetMacroRecording(bool On) {
    FMacroRecording = On;
    if (FAfterShowDone && FCloseCount == 0)
        setWindowTitle(On ? InstanceTitle + QStringLiteral(" - 記録中") : InstanceTitle);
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

TMorvaEditorSP* TKestMainForm::NewEditor(const TOpenRequest& Request) {
    const QString Path = Request.File.isEmpty() ? QString() : QFileInfo(Request.File).absoluteFilePath();
    if (ActivateOpenDocument(*this, Path, Request.Jump, Request.Line, Request.FindText, Request.SearchOptions,
                             Request.Encoding, Request.JumpColumn))
        return nullptr;
    ConnectTabEvents(false);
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
    Editor->FFileName = Path;
    FFirstTab->setCurrentIndex(FFirstTab->addTab(Editor, DocumentCaption(Editor)));
    if (UseStoredPosition(Path, Request.Jump)) {
        const TCaretPosition Stored = ReadCaretHistory(Path);
        Editor->FPendingRow = Stored.Row;
        Editor->FPendingCol = Stored.Col;
        Editor->FPendingTopRow = Stored.TopRow;
        Editor->FPendingTopCol = Stored.TopCol;
    } else {
        Editor->FPendingRow = Request.Row;
        Editor->FPendingCol = Request.Column;
        Editor->FPendingTopRow = Request.TopRow;
        Editor->FPendingTopCol = 0;
    }
    if (!Path.isEmpty()) {
        SetPageOpenOptions(*this, Editor, Request.Kind, Request.JumpColumn, Request.FindText, Request.SearchOptions,
                           Request.Line, Request.ViewSource, Request.Jump);
        try {
            OpenFileInEditor(Editor, Path, false, Request.Encoding, Request.ReadOnly, Request.Kind);
        } catch (const std::exception&) {
        }
    } else {
        Editor->FLineEnd = 1;
    }
    ConnectTabEvents(true);
    ApplyFountainToEditor(Editor);
    UpdatePageCaption(Editor);
    ShowDiffTools(false);
    return Editor;
}

bool TKestMainForm::OpenFileInEditor(TMorvaEditorSP* Editor, const QString& File, bool, int Encoding, bool ReadOnly,
                                     int Kind) {
    if (!Editor)
        return false;
    Editor->FFileName = File;
    Editor->setProperty("OpenKind", Kind);
    Editor->setProperty("OpenReadOnly", ReadOnly);
    UpdatePageCaption(Editor);
    if (!QFileInfo(File).isFile())
        return false;
    return Editor->LoadFile(File, std::uint8_t(Encoding == 9 ? GetDefaultOpenEncoding() : Encoding), 0);
}

void TKestMainForm::EditorReadEnd(TMorvaEditorSP* Editor) {
    if (Editor && Editor->FLoadSucceeded) {
        ApplyPendingOpen(Editor);
        if (Editor->property("OpenReadOnly").toBool())
            Editor->SetReadOnly(true);
        if (Editor->property("OpenKind").toInt() != kOpenHandedOver) {
            AddRecentDocument(Editor->FFileName);
            AddRecentFolder(QFileInfo(Editor->FFileName).absolutePath());
        }
        AddToSystemRecentDocs(Editor->FFileName);
        if (Prefs.FSaveShiori)
            ReadBookmarkHistory(Editor);
    }
    TQuFormHidden::EditorReadEnd(Editor);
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
    if (TMorvaEditorSP* Editor = GetMainEditor(qobject_cast<TMorvaEditorSP*>(Page)); Editor && !Editor->FFileName.isEmpty()) {
        if (Prefs.FSaveRowCol)
            WriteCaretHistory(Editor);
        if (Prefs.FSaveShiori)
            WriteBookmarkHistory(Editor);
    }
    FFirstTab->removeTab(FFirstTab->indexOf(Page));
    Page->deleteLater();
    return true;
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
