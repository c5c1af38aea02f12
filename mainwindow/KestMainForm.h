#pragma once
// The editor's one main window: the first tab set of document pages, the caption by which a second
// start recognises it, the close question and the close work that runs once, and the window's own
// messages. The second tab set, the side panel and the tab popup are added by their own layer.
#include "ImageHiddenForm.h"

#include <functional>

class TFindStoreComponent;
class TTabSets;

class TKestMainForm : public TQuFormHidden {
    Q_OBJECT
public:
    explicit TKestMainForm(QWidget* Parent = nullptr);
    ~TKestMainForm() override;

    QTabWidget* FFirstTab;
    // The tab sets' pages, lookups, locks and closing.
    TTabSets* FTabSets;
    // The find string and options the windows share.
    TFindStoreComponent* FindStoreComponent1;
    // The window is fully up, not closing and not recording: a second start hands its names over.
    bool IsReadyForHandOver() const;
    // How many times the close work was asked for; it runs on the first.
    int CloseCount() const { return FCloseCount; }

    // Asks whether a modified document is saved before its page closes: mrYes, mrNo or mrCancel;
    // replaceable for tests.
    std::function<int(TMorvaEditorSP* Editor)> AskSaveDocument;
    // Saves the document under its name, or asks for one.
    void SaveDocument(TMorvaEditorSP* Editor);

    void FormCreateFirst() override;
    void FormCreateSecond() override;
    void AfterShow() override;
    void CloseActiveTab() override;
    void SaveAll() override;
    TMorvaEditorSP* NewEditor(const TOpenRequest& Request) override;
    // The stored bookmarks of the document once its load has ended.
    void EditorReadEnd(TMorvaEditorSP* Editor) override;
    QWidget* GetPage(QTabWidget* TabSet, int Index) override;
    QTabWidget* GetItemTabSet(int TabItem) override;
    void ConnectTabEvents(bool On) override;
    void SeparateTabSets(bool SideBySide) override;
    // The tab-sorting dialog's order: page handles as decimal texts.
    void ApplyTabOrder(const QStringList& Handles) override;
    // The settings also decide how the tab sets look and behave.
    void RefreshAfterPrefs() override;
    void AbandonTabLoad(TMorvaEditorSP* Editor) override;
    void ActivateTabInFirstSet(int TabItem, int Index) override;
    bool CanSwitchEditor() override;
    void NextEditor() override;
    void PrevEditor() override;
    bool FormCloseQuery() override;
    // The key macro's state: 0 none, 1 recording, 2 recorded, 3 playing.
    int KeyMacroState() override;
    bool CloseChosenPage(QWidget* Page) override;
    // The shade message shades the window or brings it back.
    void WindowShadeChanged() override;
    // The session may end once the documents were asked about: the close work saves the settings.
    bool QueryEndSession() override;

    // The close question: the close style, then every modified document. False keeps the window.
    bool MainWindowCloseQuery();
    // The close work, once: caption back to not ready, tray icon removed, histories and window state
    // written.
    void MainFormClose();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    int FCloseCount = 0;
    bool FSettingsSavedAtClose = false;
    bool FCloseQueryRunning = false;
    bool FTabEventsConnected = true;
};
