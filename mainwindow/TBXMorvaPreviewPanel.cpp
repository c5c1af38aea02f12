/*
 * Renders an editor's document in a browser view above a small tool bar. UpdateHTMLPreview writes
 * the document out as source, SetPreviewSource keeps it, and the WM_LOADPREVIEWSOURCE handler
 * marks it pending and tries to load it. A new browser first opens a blank page; until that is
 * complete the source waits, and DocumentComplete then loads it. CreateContents must have run
 * before any of this works, because the methods give up while IsPreviewReady() is false.
 */
#include "mainwindow/TBXMorvaPreviewPanel.h"

#include "base/messages/OwnedMessageBoxes.h"
#include "platform/Guarded.h"
#include "mainwindow/PageKinds.h"
#include "mainwindow/PreviewToolRow.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuDummy.h"
#include "platform/PostedMessage.h"
#include "tools/PreviewBrowser.h"
#include "tools/PreviewSource.h"
#include "base/system/StringHelpers.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int kToolBarHeight = 19;
constexpr int kButtonHeight = 18;
constexpr int kListWidth = 200;
constexpr int kListLeastWidth = 60; // the list narrows to this before it leaves the bar
constexpr int kBackToReloadGap = 8; // between the back and the reload button

// The bottom tool bar: a press on its own area focuses the page.
class TPreviewToolWindow : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> OnPress;

protected:
    void mousePressEvent(QMouseEvent* Event) override {
        if (OnPress)
            OnPress();
        QWidget::mousePressEvent(Event);
    }
};

} // namespace

// The callback runs before the popup opens, so the owner can refill the list and the user sees the
// current entries.
void TPreviewDocumentBox::showPopup() {
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}

// No browser is made here; CreateContents does that. The hidden placeholder is there so that
// callers asking this page for an editor get one.
TTBXMorvaPreviewPanel::TTBXMorvaPreviewPanel(QWidget* Parent)
    : TTBXMorvaDragPanel(Parent), FPlaceholder(new TMorvaEditorSPQuDummy(FClientPanel)) {
    FPlaceholder->setObjectName(QStringLiteral("PreviewPlaceholder"));
    FPlaceholder->hide();
    // Answers 1 when the source was accepted and 0 when there is no usable browser.
    TMessageHandlers::Of(this).Set(WM_LOADPREVIEWSOURCE, [this](TMessage&) -> LRESULT {
        if (!IsPreviewReady())
            return 0;
        // Stays set if the blank page has not finished, so that DocumentComplete picks the source
        // up later.
        LoadPending = true;
        LoadPendingSource();
        return 1;
    });
}

TTBXMorvaPreviewPanel::~TTBXMorvaPreviewPanel() {
    ++FDestroyingCount;
    FDestroying = true;
    if (FBrowser) {
        // All callbacks are detached before the delete, so nothing the browser reports while going
        // down runs on a half-destroyed page.
        FBrowser->OnDocumentComplete = nullptr;
        FBrowser->OnShowMessage = nullptr;
        FBrowser->OnFocus = nullptr;
        FBrowser->OnFailed = nullptr;
        FBrowser->OnRemoteLoadsRefused = nullptr;
        RunGuarded([this] { delete FBrowser; });
    }
}

bool TTBXMorvaPreviewPanel::IsPreviewReady() const { return !FDestroying && FDestroyingCount <= 0 && FBrowser; }

bool TTBXMorvaPreviewPanel::LineBreaksAsBR() const { return LineBreakBox && LineBreakBox->isChecked(); }

void TTBXMorvaPreviewPanel::CreateContents() {
    // A repeated call keeps the browser and tool bar that exist.
    if (FBrowser)
        return;
    // Set before MakeBrowser, which starts the blank navigation whose completion reads these
    // flags.
    DocumentReady = false;
    RestoreScroll = false;
    FirstLoad = true;
    MakeBrowser();
    Switching = false;
    SavedScroll = QPoint();
    FClientPanel->layout()->addWidget(BuildToolBar());
    // Comes last because it needs both the browser and the check box that BuildToolBar has just
    // made.
    ShowRemoteLoadsAvailable();
}

void TTBXMorvaPreviewPanel::MakeBrowser() {
    // Without a factory, or when it returns null, the text view takes over, so FBrowser is set
    // either way.
    TPreviewBrowser* Made = CreatePreviewBrowser ? CreatePreviewBrowser(FClientPanel) : nullptr;
    FBrowser = Made ? Made : CreateTextPreviewBrowser(FClientPanel);
    FBrowser->setObjectName(QStringLiteral("PreviewBrowser"));
    auto* Layout = qobject_cast<QBoxLayout*>(FClientPanel->layout());
    // Under the caption strip, above the tool bar when there is one.
    Layout->insertWidget(1, FBrowser->View(), 1);
    FBrowser->View()->setContextMenuPolicy(Qt::NoContextMenu);
    FBrowser->SetReadyScript(LocaleSJISToWide(BuildCloseOverrideScript()));
    FBrowser->OnDocumentComplete = [this] { RunGuarded([this] { DocumentComplete(); }); };
    FBrowser->OnFocus = [this] { FocusPanel(); };
    // Queued because BrowserFailed deletes the browser that is making this very call. With the
    // page as context, the call is dropped if the page goes first.
    FBrowser->OnFailed = [this] { QMetaObject::invokeMethod(this, [this] { BrowserFailed(); }, Qt::QueuedConnection); };
    FBrowser->OnRemoteLoadsRefused = [this] {
        QMetaObject::invokeMethod(this, [this] { ShowRemoteLoadsAvailable(); }, Qt::QueuedConnection);
    };
    // Serves both plain messages and confirmations: the result is true just for OK, so Cancel and
    // a page being torn down both count as a refusal.
    FBrowser->OnShowMessage = [this](const QString& Text, bool Confirm) {
        if (!IsPreviewReady())
            return false;
        const int Answer = MessageBoxKeepIme(Text, Confirm ? TMsgDlgType::mtConfirmation : TMsgDlgType::mtWarning,
                                             Confirm ? ButtonBit(mbOK) | ButtonBit(mbCancel) : ButtonBit(mbOK),
                                             window(), 0);
        return Answer == mrOk;
    };
    // Started once the callbacks are in place, since the completion of the blank page is what sets
    // off the first load.
    FBrowser->NavigateBlank();
}

void TTBXMorvaPreviewPanel::BrowserFailed() {
    // A view that runs no scripts is itself the simple one, so its failure does not lead to
    // another replacement.
    if (FDestroying || !FBrowser || !FBrowser->RunsScripts())
        return;
    SayPreviewFallbackOnce(window(), QStringLiteral("表示エンジンが終了しました"));
    delete FBrowser;
    // The new browser begins with a blank page again, so the flags return to their starting state
    // before MakeBrowser. Its completion then goes through the FirstLoad path and loads the kept
    // source.
    DocumentReady = false;
    FirstLoad = true;
    LoadPending = true; // the source handed over last is shown again
    MakeBrowser();
    ShowRemoteLoadsAvailable();
}

void TTBXMorvaPreviewPanel::ShowRemoteLoadsAvailable() {
    if (!RemoteLoadBox || !FBrowser)
        return;
    // The simple view shows nothing of another host, nor does a browser whose way out is closed: the
    // box is off, and says why.
    QString Hint, Refusal;
    // Tested first, so Refusal stays empty for the simple view and the message further down is
    // skipped for it.
    if (!FBrowser->RunsScripts()) {
        const QString Reason = PreviewFallbackReason();
        Hint = QStringLiteral("内蔵ブラウザを起動できないため使えません") +
               (Reason.isEmpty() ? QString() : QStringLiteral("（%1）").arg(Reason));
    } else if (Refusal = FBrowser->RemoteLoadsRefusal(); !Refusal.isEmpty()) {
        Hint = QStringLiteral("他のサイトに接続できないため使えません（%1）").arg(Refusal);
    } else {
        return;
    }
    // A page that was showing them is told at once: its pictures stay away from now on. (The simple
    // view's start is told on its own.)
    if (!Refusal.isEmpty() && RemoteLoadBox->isChecked()) {
        // Opened without blocking, and it deletes itself on closing. The box's state had to be
        // read before it is cleared below, or nobody would be told.
        auto* Box = new TMorvaMessageForm(QStringLiteral("他のサイトの画像などを読み込めません。\r\n") + Refusal,
                                          TMsgDlgType::mtWarning, ButtonBit(mbOK), window());
        Box->setAttribute(Qt::WA_DeleteOnClose);
        Box->open();
    }
    // setChecked does not emit clicked, so this does not set off RefreshPage.
    RemoteLoadBox->setChecked(false);
    RemoteLoadBox->setEnabled(false);
    RemoteLoadBox->setToolTip(Hint);
    RemoteLoadBox->setStatusTip(Hint);
}

QWidget* TTBXMorvaPreviewPanel::BuildToolBar() {
    auto* Tools = new TPreviewToolWindow(FClientPanel);
    Tools->setObjectName(QStringLiteral("PreviewToolWindow"));
    Tools->setFixedHeight(kToolBarHeight);
    Tools->OnPress = [this] { FocusPanel(); };
    auto* Row = new TPreviewToolRow(Tools, kToolBarHeight);
    Row->setContentsMargins(2, 0, 2, 0);
    Row->setSpacing(2);

    DocumentListBox = new TPreviewDocumentBox(Tools);
    DocumentListBox->setObjectName(QStringLiteral("PreviewDocumentList"));
    DocumentListBox->setEditable(false);
    DocumentListBox->setMinimumWidth(kListLeastWidth);
    DocumentListBox->setMaximumWidth(kListWidth);
    // The owner answers by calling SetDocumentList, which rebuilds the entries before the popup is
    // shown.
    DocumentListBox->OnDropDown = [this] {
        if (IsPreviewReady() && OnDocumentList)
            OnDocumentList(*this);
    };
    // activated is emitted for a choice by the user and not for setCurrentIndex, so updating the
    // list from code does not switch documents.
    connect(DocumentListBox, &QComboBox::activated, this, [this](int Index) { SwitchDocument(Index); });
    Row->AddLeading(DocumentListBox, kListLeastWidth);

    LineBreakBox = new QCheckBox(QStringLiteral("改行を<BR>と見なして表示"), Tools);
    LineBreakBox->setObjectName(QStringLiteral("PreviewLineBreaks"));
    LineBreakBox->setMinimumWidth(kListWidth);
    connect(LineBreakBox, &QCheckBox::clicked, this, [this] { RefreshPage(); });
    Row->AddLeading(LineBreakBox);

    // Off until the user trusts the page: a script can pick among the loads of its elements.
    RemoteLoadBox = new QCheckBox(QStringLiteral("他のサイトの画像などを読み込む"), Tools);
    RemoteLoadBox->setObjectName(QStringLiteral("PreviewRemoteLoads"));
    connect(RemoteLoadBox, &QCheckBox::clicked, this, [this] { RefreshPage(); });
    Row->AddLeading(RemoteLoadBox);

    BackButton = new QPushButton(QStringLiteral("エディタに戻る"), Tools);
    BackButton->setObjectName(QStringLiteral("PreviewBackButton"));
    BackButton->setFixedHeight(kButtonHeight);
    connect(BackButton, &QPushButton::clicked, this, [this] { BackToEditor(); });
    Row->AddTrailing(BackButton, 0);

    ReloadButton = new QPushButton(QStringLiteral("再表示"), Tools);
    ReloadButton->setObjectName(QStringLiteral("PreviewReloadButton"));
    ReloadButton->setFixedHeight(kButtonHeight);
    connect(ReloadButton, &QPushButton::clicked, this, [this] { RefreshPage(); });
    Row->AddTrailing(ReloadButton, kBackToReloadGap);

    auto* Overflow = new QToolButton(Tools);
    Overflow->setObjectName(QStringLiteral("PreviewToolOverflow"));
    Overflow->setAutoRaise(true);
    Overflow->setFixedHeight(kButtonHeight);
    Overflow->setIcon(style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, Overflow));
    Overflow->setPopupMode(QToolButton::InstantPopup);
    auto* Menu = new QMenu(Overflow);
    Menu->setToolTipsVisible(true); // a box that is off says why, as on the bar
    // Filled on every opening, because the controls that do not fit change with the width of the
    // bar.
    connect(Menu, &QMenu::aboutToShow, this, [this, Menu, Row] { FillOverflowMenu(*Menu, Row->Overflowed()); });
    Overflow->setMenu(Menu);
    Row->SetOverflowButton(Overflow);
    return Tools;
}

void TTBXMorvaPreviewPanel::FillOverflowMenu(QMenu& Menu, const QList<QWidget*>& Controls) {
    Menu.clear();
    for (QWidget* Control : Controls) {
        // The menu is empty for the first control, so separators fall between controls: three
        // controls give two of them.
        if (!Menu.isEmpty())
            Menu.addSeparator();
        if (Control == DocumentListBox) {
            // The list's entries, the one shown ticked; choosing one switches as the list does.
            if (DocumentListBox->OnDropDown)
                DocumentListBox->OnDropDown();
            for (int Index = 0; Index < DocumentListBox->count(); ++Index) {
                // A single ampersand in a menu text would mark a shortcut key and vanish from the
                // name, hence the doubling.
                QAction* Entry = Menu.addAction(DoubleAmpersands(DocumentListBox->itemText(Index)));
                Entry->setCheckable(true);
                Entry->setChecked(Index == DocumentListBox->currentIndex());
                // Setting the index alone does not emit activated, so the switch has to be called
                // as well.
                connect(Entry, &QAction::triggered, this, [this, Index] {
                    DocumentListBox->setCurrentIndex(Index);
                    SwitchDocument(Index);
                });
            }
        } else if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
            QAction* Command = Menu.addAction(Button->text());
            Command->setCheckable(Button->isCheckable());
            Command->setChecked(Button->isChecked());
            Command->setEnabled(Button->isEnabled());
            Command->setToolTip(Button->toolTip());
            // The command clicks the real button, which toggles a check box and runs its connected
            // handler just as a press on the bar would.
            connect(Command, &QAction::triggered, Button, &QAbstractButton::click);
        }
    }
}

void TTBXMorvaPreviewPanel::SetPreviewSource(const QByteArray& Source, TMorvaEditorSP* Editor, const QString& FileName) {
    if (!IsPreviewReady())
        return;
    // Other hosts are allowed for the document the user trusted, not for the next one shown here.
    if (Editor != FEditor && RemoteLoadBox)
        RemoteLoadBox->setChecked(false);
    // Replaced only after the comparison above, which needs the old value to tell another document
    // from a refresh of the same one.
    FEditor = Editor;
    FFileName = FileName;
    // Follows the assignment of FEditor because the hint it sets is built from that editor's name.
    SetCaptionFromPath(FileName);
    FSource = Source;
    FSourceEncoding = Editor ? PreviewSourceEncoding(*Editor) : 0;
    ShowPreviewedInList();
}

void TTBXMorvaPreviewPanel::ShowPreviewedInList() {
    if (!DocumentListBox)
        return;
    // A document the list does not hold yet (another tab previewed from its own command) has it
    // filled anew, so that the list never names another document than the page shows.
    if (FEditor && !FDocumentEditors.contains(FEditor) && OnDocumentList)
        OnDocumentList(*this);
    // When the document is not in the list, indexOf gives -1 and the box shows no selection.
    const QSignalBlocker Quiet(DocumentListBox);
    DocumentListBox->setCurrentIndex(static_cast<int>(FDocumentEditors.indexOf(FEditor)));
}

void TTBXMorvaPreviewPanel::LoadPendingSource() {
    if (!IsPreviewReady())
        return;
    // Reached both from the message and from the first completed page. If the blank page is not
    // done yet, LoadPending is left set and the later call does the loading.
    if (DocumentReady && LoadPending) {
        // Set before the load begins, so that the completion of this page finds it and restores
        // the scroll position.
        RestoreScroll = true;
        RunGuarded([this] {
            FBrowser->LoadSource(FSource, FSourceEncoding, DocumentFolder(), RemoteLoadBox && RemoteLoadBox->isChecked());
        });
        LoadPending = false;
    }
    RunGuarded([this] { SetCaptionText(LoadedCaption()); });
}

QString TTBXMorvaPreviewPanel::DocumentFolder() const {
    // For /docs/site/index.html this is /docs/site; a document without a file name has no folder
    // to give.
    return FFileName.isEmpty() ? QString() : QFileInfo(FFileName).absolutePath();
}

QString TTBXMorvaPreviewPanel::LoadedCaption() const {
    // The suffix follows without a space: /docs/index.html gives index.htmlPreview.
    return DoubleAmpersands(QFileInfo(FFileName).fileName()) + QStringLiteral("Preview");
}

void TTBXMorvaPreviewPanel::DocumentComplete() {
    if (IsPreviewReady()) {
        DocumentReady = true;
        // The first completion belongs to the blank page and loads the waiting source; the
        // completions after it belong to documents, and their scroll position is put back.
        if (FirstLoad) {
            LoadPendingSource();
            FirstLoad = false;
        } else {
            RestoreScrollPosition();
        }
        SetCaptionText(LoadedCaption());
    }
    // Cleared even when the page is no longer ready, so a switch cannot leave RefreshPage blocked.
    Switching = false;
}

void TTBXMorvaPreviewPanel::RestoreScrollPosition() {
    if (!IsPreviewReady())
        return;
    if (RestoreScroll) {
        const QPoint Saved = SavedScroll;
        // The extent may arrive after the browser has been deleted, so the callback holds a
        // QPointer and a copy of the position, not the page. The position is clipped because the
        // document may have become shorter.
        QPointer<TPreviewBrowser> Browser = FBrowser;
        FBrowser->QueryScrollExtent([Browser, Saved](QSize Extent) {
            if (Browser)
                Browser->ScrollTo(ClipScrollPosition(Saved, Extent));
        });
    }
    RestoreScroll = false;
}

void TTBXMorvaPreviewPanel::RefreshPage() {
    // While a switch is under way the old document can still be on view, and its scroll position
    // would overwrite the zero SwitchDocument has set.
    if (!IsPreviewReady() || Switching)
        return;
    RunGuarded([this] {
        // Read before the update, which replaces the page that is being scrolled.
        SavedScroll = FBrowser->ScrollPosition();
        UpdateHTMLPreview(this, FEditor, LineBreaksAsBR());
    });
}

void TTBXMorvaPreviewPanel::SetDocumentList(const QList<TMorvaEditorSP*>& Editors) {
    if (!DocumentListBox)
        return;
    // FDocumentEditors and the combo box are rebuilt together and share their indexes: entry 2 of
    // the box stands for editor 2 of the list.
    FDocumentEditors.clear();
    const QSignalBlocker Quiet(DocumentListBox);
    DocumentListBox->setUpdatesEnabled(false);
    DocumentListBox->clear();
    for (TMorvaEditorSP* Editor : Editors) {
        FDocumentEditors.append(Editor);
        DocumentListBox->addItem(GetDocumentFileName(Editor));
    }
    // The entry of the previewed document is chosen (the caption carries "Preview" once loaded).
    DocumentListBox->setCurrentIndex(static_cast<int>(FDocumentEditors.indexOf(FEditor)));
    DocumentListBox->setUpdatesEnabled(true);
}

void TTBXMorvaPreviewPanel::SwitchDocument(int Index) {
    // Besides the range, the entry itself is tested, since its editor may be null.
    if (!IsPreviewReady() || Index < 0 || Index >= FDocumentEditors.size() || !FDocumentEditors[Index])
        return;
    // Holds RefreshPage off until DocumentComplete clears it, and the zeroed position below makes
    // the new document start at its top.
    Switching = true;
    SavedScroll = QPoint();
    SetCaptionFromPath(DocumentListBox->itemText(Index));
    UpdateHTMLPreview(this, FDocumentEditors[Index], LineBreaksAsBR());
}

void TTBXMorvaPreviewPanel::FocusPanel() {
    RunGuarded([this] {
        // Does nothing when the view has the focus already, so the browser's own focus report does
        // not make it ask for focus again.
        if (isVisible() && isEnabled() && FBrowser && !FBrowser->View()->hasFocus())
            FBrowser->View()->setFocus();
    });
}

void TTBXMorvaPreviewPanel::BackToEditor() {
    if (FEditor && OnBackToEditor)
        OnBackToEditor(FEditor);
}

// The previewed document belongs to another page, so callers get the hidden placeholder and not
// that editor.
TMorvaEditorSP* TTBXMorvaPreviewPanel::GetFocusedEditor() { return FPlaceholder; }

TMorvaEditorSP* TTBXMorvaPreviewPanel::GetMainEditor() { return FPlaceholder; }

QString TTBXMorvaPreviewPanel::GetFullName() {
    return IsPreviewReady() ? QStringLiteral("Preview") + GetDocumentName(FEditor) : QString();
}

void TTBXMorvaPreviewPanel::SetCaptionFromPath(const QString& Path) {
    if (!IsPreviewReady())
        return;
    TTBXMorvaDragPanel::SetCaptionFromPath(Path);
    SetHint(GetFullName());
}

void UpdateHTMLPreview(TTBXMorvaPreviewPanel* Page, TMorvaEditorSP* Editor, bool LineBreaksAsBR) {
    // An editor being destroyed is refused as well, since its text is about to be read.
    if (!Page || !Page->IsPreviewReady() || !Editor || Editor->IsDestroying())
        return;
    QBuffer Stream;
    Stream.open(QIODevice::WriteOnly);
    WritePreviewSource(*Editor, LineBreaksAsBR, Stream);
    Page->SetPreviewSource(Stream.data(), Editor, Editor->FFileName);
    // Asked again because SetPreviewSource can run the owner's OnDocumentList callback. The
    // message is sent, not posted, so the loading attempt is over when this function returns.
    if (Page->IsPreviewReady())
        SendMessage(Page, WM_LOADPREVIEWSOURCE);
}
