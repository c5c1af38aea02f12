#pragma once
// The browser preview page: an open HTML document rendered by the browser, as a tab page beside the
// document pages. It shows the editor's current text, not the saved file: the preview source is handed
// over (SetPreviewSource) and loaded from memory once the browser has completed its first, empty page;
// a reload keeps the scroll position, clipped to the new page's extent. A tool bar at the bottom
// chooses the previewed document, shows line breaks as <BR>, lets the page load from other hosts,
// reloads and goes back to the document.
#include "platform/MessageNumbers.h"
#include "tools/PreviewBrowser.h"
#include "mainwindow/TBXMorvaDragPanel.h"

#include <QComboBox>
#include <QPointer>

#include <functional>

class QCheckBox;
class QMenu;
class QPushButton;
class TMorvaEditorSPQuDummy;

// The document list: asks for its entries right before it drops down.
class TPreviewDocumentBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> OnDropDown;
    void showPopup() override;
};

class TTBXMorvaPreviewPanel : public TTBXMorvaDragPanel {
    Q_OBJECT
public:
    explicit TTBXMorvaPreviewPanel(QWidget* Parent = nullptr);
    ~TTBXMorvaPreviewPanel() override;

    // Builds the browser (showing an empty page) and the bottom tool bar; called once the page is
    // placed.
    void CreateContents();
    // Keeps a copy of the source, the previewed editor and its file name, and names the page after it.
    void SetPreviewSource(const QByteArray& Source, TMorvaEditorSP* Editor, const QString& FileName);
    // The entries of the document list: each editor's file name; the one the page shows is chosen.
    void SetDocumentList(const QList<TMorvaEditorSP*>& Editors);
    // Shows the previewed editor's current text again, keeping the scroll position.
    void RefreshPage();
    // The page's browser takes the focus (the window then counts the page as entered).
    void FocusPanel();
    // Not being destroyed, and the browser exists.
    bool IsPreviewReady() const;

    TMorvaEditorSP* GetPartnerEditor() const { return FEditor; }
    TMorvaEditorSP* PreviewedEditor() const { return FEditor; }
    bool LineBreaksAsBR() const;
    TPreviewBrowser* Browser() const { return FBrowser; }
    QByteArray Source() const { return FSource; }

    // ---- the page interface
    TMorvaEditorSP* GetFocusedEditor() override;
    TMorvaEditorSP* GetMainEditor() override;
    QString GetFullName() override;
    void SetCaptionFromPath(const QString& Path) override;
    void RefreshView() override { RefreshPage(); }
    void CaptionMouseDown() override { FocusPanel(); }
    bool MatchesName(const QString&) override { return false; }

    // ---- what the window attaches
    // Asked for the open documents when the document list drops down; answers with SetDocumentList.
    std::function<void(TTBXMorvaPreviewPanel& Page)> OnDocumentList;
    // Activates the tab of the previewed document ("エディタに戻る").
    std::function<void(TMorvaEditorSP*)> OnBackToEditor;

    // ---- the loading order
    bool DocumentReady = false; // the browser completed a document at least once
    bool RestoreScroll = false; // a source was loaded and its scroll position is still to be restored
    bool FirstLoad = true;      // no source was loaded since the browser was made
    bool LoadPending = false;   // a source waits to be loaded
    bool Switching = false;     // another document is being chosen
    QPoint SavedScroll;

    QPushButton* ReloadButton = nullptr;
    QPushButton* BackButton = nullptr;
    QCheckBox* LineBreakBox = nullptr;
    QCheckBox* RemoteLoadBox = nullptr; // the page may show pictures, media and style sheets of other hosts
    TPreviewDocumentBox* DocumentListBox = nullptr;

private:
    void MakeBrowser();
    // The engine ended: the page goes on with the text browser.
    void BrowserFailed();
    // Where the page shows its source without the engine, turns the remote-loads box off with why.
    void ShowRemoteLoadsAvailable();
    void LoadPendingSource();
    void DocumentComplete();
    void RestoreScrollPosition();
    void SwitchDocument(int Index);
    // The document list names the previewed document.
    void ShowPreviewedInList();
    void BackToEditor();
    // The folder of the previewed document, whose pictures and style sheets the page may show; empty
    // for an untitled document.
    QString DocumentFolder() const;
    // The caption of a loaded page: the file name followed by "Preview".
    QString LoadedCaption() const;
    QWidget* BuildToolBar();
    // The overflow button's menu: the commands of the tool bar's controls that left the bar.
    void FillOverflowMenu(QMenu& Menu, const QList<QWidget*>& Controls);

    TMorvaEditorSPQuDummy* FPlaceholder;
    QPointer<TPreviewBrowser> FBrowser;
    QPointer<TMorvaEditorSP> FEditor;
    QString FFileName;
    QByteArray FSource;
    int FSourceEncoding = 0;
    QList<QPointer<TMorvaEditorSP>> FDocumentEditors;
    int FDestroyingCount = 0;
};

// Builds the editor's preview source, hands it to the page and makes the page load it; nothing
// unless the page is ready and the editor exists.
void UpdateHTMLPreview(TTBXMorvaPreviewPanel* Page, TMorvaEditorSP* Editor, bool LineBreaksAsBR);
