/*
 * Implements the page that sits in a tab: a client panel with a caption strip, ringed by four
 * labels whose colour shows whether the page is active. Much of the page interface is answered
 * here with neutral results such as null, false or no action, and shared work reaches a
 * descendant's content through virtual calls such as GetMainEditor and SetEditorFileNames. Clicks
 * on the strip and messages sent to the page are turned into virtual calls or into the callbacks
 * that the windows attach. Redraw locks are kept outside the page, in a table keyed by its
 * pointer, so a lock has to be followed by an unlock for the same page.
 */
#include "mainwindow/TBXMorvaDragPanel.h"

#include "engine/EditorStrings.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/PageDrawLock.h"
#include "mainwindow/PageNames.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "base/controls/Splitters.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeColors.h"
#include "base/controls/ThemeDrawing.h"

#include <algorithm>

#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The editors whose lines each page's redraw lock put in an update bracket.
QHash<const TTBXMorvaDragPanel*, QList<QPointer<TMorvaEditorSP>>>& PageDrawBrackets() {
    // One table serves all pages and is made on first use. The page pointer serves as a key, so an
    // entry must not outlive its page.
    static QHash<const TTBXMorvaDragPanel*, QList<QPointer<TMorvaEditorSP>>> Brackets;
    return Brackets;
}

// Used both as the layout margin and as the thickness of the labels, so the labels at the left,
// right and bottom edges cover none of the client panel. The top label needs kFrameBand of the
// caption strip to be at least as high.
constexpr int kIndicatorWidth = 2;

} // namespace

// "R&D.txt" becomes "R&&D.txt". A second pass would give "R&&&&D.txt", so each text must go
// through here just once on its way to a caption.
QString DoubleAmpersands(const QString& Text) {
    QString Doubled = Text;
    return Doubled.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The walk starts at the parent: a page passed in yields the page around it, if there is one, and
// not itself.
TTBXMorvaDragPanel* PageOfWidget(const QWidget* Widget) {
    for (QWidget* At = Widget ? Widget->parentWidget() : nullptr; At; At = At->parentWidget()) {
        if (auto* Page = qobject_cast<TTBXMorvaDragPanel*>(At))
            return Page;
        // Tested after the cast, so a page that is a window itself is still found. Going further
        // would cross from a dialog or floating window into the page of its owner.
        if (At->isWindow())
            break;
    }
    return nullptr;
}

// ---- the caption strip ------------------------------------------------------------------------------

TTBXMorvaDragCaption::TTBXMorvaDragCaption(QWidget* Parent) : TSpTBXMorvaToolCaption(Parent) {
    setFixedHeight(StripHeight(fontMetrics()));
    setCursor(Qt::PointingHandCursor);
}

// A font 12 pixels high gives 14 + 2 = 16, one 18 pixels high gives 18 + 2 = 20.
int TTBXMorvaDragCaption::StripHeight(const QFontMetrics& Metrics) {
    return std::max(kHeight, Metrics.height()) + kFrameBand;
}

void TTBXMorvaDragCaption::changeEvent(QEvent* Event) {
    TSpTBXMorvaToolCaption::changeEvent(Event);
    // The height was fixed from the font at construction, so a new font needs it computed again or
    // its letters could be cut.
    if (Event->type() == QEvent::FontChange)
        setFixedHeight(StripHeight(fontMetrics()));
}

void TTBXMorvaDragCaption::DrawCaption(QPainter& Canvas) {
    Canvas.setFont(font());
    Canvas.setPen(ThemeItemTextColor(isEnabled()));
    const QRect Text = LineRect().adjusted(4, 0, -4, 0);
    Canvas.drawText(Text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fontMetrics().elidedText(Caption(), Qt::ElideRight, Text.width(), Qt::TextShowMnemonic));
}

void TTBXMorvaDragCaption::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    const TTBXTheme& Theme = CurrentTheme();
    // The background fills the whole strip including the band, while the text and the edge keep to
    // LineRect, which leaves the band free for the page's top label.
    Theme.PaintStatusBar(Canvas, rect(), SBP_BODY);
    DrawCaption(Canvas);
    if (Theme.Name() != QStringLiteral("Default"))
        DrawEdge(Canvas, LineRect(), TEdgeKind::RaisedInner, BF_RECT);
}

void TTBXMorvaDragCaption::mouseDoubleClickEvent(QMouseEvent*) {
    if (OnDblClick)
        OnDblClick();
}

// Qt delivers a press before the double click it belongs to, so OnMouseDown has already run when
// OnDblClick is called.
void TTBXMorvaDragCaption::mousePressEvent(QMouseEvent* Event) {
    TSpTBXMorvaToolCaption::mousePressEvent(Event);
    if (OnMouseDown)
        OnMouseDown();
}

// ---- the page ---------------------------------------------------------------------------------------

std::function<TTBXMorvaDragPanel::TFileStamp(const QString&)> TTBXMorvaDragPanel::ReadFileStamp =
    [](const QString& Path) {
        // A missing path or a directory leaves Exists false, the time invalid and the size at -1.
        // The function is static, so replacing it changes the check for all pages at once.
        const QFileInfo Info(Path);
        TFileStamp Stamp;
        Stamp.Exists = Info.isFile();
        if (Stamp.Exists) {
            Stamp.Time = Info.lastModified();
            Stamp.Size = Info.size();
        }
        return Stamp;
    };

// The strip is created as a child of FClientPanel, which works because the header declares
// FClientPanel first; members are initialised in the order of their declaration, not in the order
// written here.
TTBXMorvaDragPanel::TTBXMorvaDragPanel(QWidget* Parent)
    : QFrame(Parent), FClientPanel(new QWidget(this)), FCaptionStrip(new TTBXMorvaDragCaption(FClientPanel)) {
    setFrameShape(QFrame::NoFrame);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(kIndicatorWidth, kIndicatorWidth, kIndicatorWidth, kIndicatorWidth);
    Layout->setSpacing(0);
    Layout->addWidget(FClientPanel);
    auto* ClientLayout = new QVBoxLayout(FClientPanel);
    ClientLayout->setContentsMargins(0, 0, 0, 0);
    ClientLayout->setSpacing(0);
    ClientLayout->addWidget(FCaptionStrip);
    FCaptionStrip->SetCaption(FCaption);
    FCaptionStrip->setToolTip(FHint);
    FCaptionStrip->OnDblClick = [this] {
        if (OnCaptionDblClick)
            OnCaptionDblClick(this);
    };
    FCaptionStrip->OnMouseDown = [this] { CaptionMouseDown(); };
    // During construction a virtual call reaches this class's version, so an override of
    // ShowPathCaption in a descendant does not run here.
    ShowPathCaption(Prefs.FShowFullPath);
    // The labels stand in no layout and are placed by PlaceIndicators. Being created after the
    // client panel, they lie above it, which lets the top one show over the strip's band. The
    // filled background is what makes their Window colour visible.
    for (QLabel*& Label : FIndicators) {
        Label = new QLabel(this);
        Label->setAutoFillBackground(true);
    }
    SetIndicator(false);
    // The handlers run after construction, when a message arrives, so AfterDock and
    // AnswerFileChanged then reach the descendant's overrides.
    TMessageHandlers& Handlers = TMessageHandlers::Of(this);
    Handlers.Set(WM_PAGEDOCKED, [this](TMessage&) -> LRESULT {
        AfterDock();
        return 1;
    });
    Handlers.Set(WM_FILECHANGEDANSWER, [this](TMessage& Message) -> LRESULT {
        AnswerFileChanged(static_cast<int>(Message.WParam));
        return 1;
    });
    Handlers.Set(WM_SPLITCOLLAPSED, [this](TMessage&) -> LRESULT {
        if (OnSplitCollapse)
            OnSplitCollapse(this);
        return 1;
    });
}

TTBXMorvaDragPanel::~TTBXMorvaDragPanel() {
    // Set before the callback, so that code reached from OnPageDestroy can tell that the page is
    // going. The descendant's part is already destroyed by now, and virtual calls get this class's
    // defaults.
    FDestroying = true;
    // Without this, a later page created at the same address would find the old list and take its
    // editors for already bracketed.
    PageDrawBrackets().remove(this);
    if (OnPageDestroy)
        OnPageDestroy(this);
}

// A change in the strip's height or visibility moves the top label without resizing the page, so
// resizeEvent alone would miss it. Show matters because isVisible is false for the strip while the
// page is hidden, which puts the top label at 0.
bool TTBXMorvaDragPanel::event(QEvent* Event) {
    if (Event->type() == QEvent::LayoutRequest || Event->type() == QEvent::Show)
        PlaceIndicators();
    return QFrame::event(Event);
}

void TTBXMorvaDragPanel::resizeEvent(QResizeEvent* Event) {
    QFrame::resizeEvent(Event);
    PlaceIndicators();
}

void TTBXMorvaDragPanel::PlaceIndicators() {
    // The top line runs in the band under the caption strip, over none of its letters.
    const int Top = FCaptionStrip->isVisible()
                        ? FCaptionStrip->mapTo(this, FCaptionStrip->LineRect().bottomLeft()).y() + 1
                        : 0;
    // With a 14-pixel line at the top of the client panel, the line's last row is 13 and the page
    // margin adds 2, so Top is 15 + 1 = 16. The label then covers rows 16 and 17, exactly the
    // band.
    FIndicators[0]->setGeometry(0, Top, width(), kIndicatorWidth);
    FIndicators[1]->setGeometry(0, height() - kIndicatorWidth, width(), kIndicatorWidth);
    FIndicators[2]->setGeometry(0, 0, kIndicatorWidth, height());
    FIndicators[3]->setGeometry(width() - kIndicatorWidth, 0, kIndicatorWidth, height());
}

// The bar lies across the page between an upper and a lower part, hence the fixed height. The
// client panel owns it, but the caller has to put it into a layout.
TTBXMorvaSplitter* TTBXMorvaDragPanel::CreateSplitter() {
    auto* Splitter = new TTBXMorvaSplitter(FClientPanel);
    Splitter->setCursor(Qt::SplitVCursor);
    Splitter->SetEdge(true);
    Splitter->setFixedHeight(8);
    Splitter->resize(8, 8);
    return Splitter;
}

// Goes through the virtual GetFullName, so a descendant that overrides just that one changes the
// display name too.
QString TTBXMorvaDragPanel::GetDisplayName() { return GetFullName(); }
bool TTBXMorvaDragPanel::IsSplit() { return false; }
TMorvaEditorSP* TTBXMorvaDragPanel::GetFocusedEditor() { return nullptr; }
TFountain* TTBXMorvaDragPanel::GetFountain() { return nullptr; }
bool TTBXMorvaDragPanel::IsModified() { return false; }
QString TTBXMorvaDragPanel::GetFullName() { return {}; }
QString TTBXMorvaDragPanel::GetCaptionText() { return FCaption; }
TMorvaEditorSP* TTBXMorvaDragPanel::GetMainEditor() { return nullptr; }
bool TTBXMorvaDragPanel::ToggleSplit() { return IsSplit(); }
void TTBXMorvaDragPanel::RequestHTMLColouring() {}
void TTBXMorvaDragPanel::ApplyPendingJump() {}
void TTBXMorvaDragPanel::LockDraw() {}
void TTBXMorvaDragPanel::UnlockDraw() {}

void LockPageEditorsDraw(const TTBXMorvaDragPanel* Page, const QList<TMorvaEditorSP*>& Editors) {
    QList<QPointer<TMorvaEditorSP>>& Bracketed = PageDrawBrackets()[Page];
    for (TMorvaEditorSP* Editor : Editors) {
        // Locking the same page twice opens the update on an editor's lines once, because
        // unlocking ends it once per listed editor. The draw lock below is begun on each call.
        if (!Bracketed.contains(Editor)) {
            Editor->Lines()->BeginUpdate();
            Bracketed.append(Editor);
        }
        Editor->BeginDrawLock();
    }
}

void UnlockPageEditorsDraw(const TTBXMorvaDragPanel* Page) {
    // Taking the list out of the table first makes an unlock without a lock, or a second unlock,
    // do nothing.
    for (const QPointer<TMorvaEditorSP>& Editor : PageDrawBrackets().take(Page)) {
        // The editor may have been destroyed while the page was locked; its guarded pointer is
        // null then.
        if (!Editor)
            continue;
        // The update on the lines ends while drawing is still locked, and the repaint is requested
        // last, when both have been released.
        Editor->Lines()->EndUpdate();
        Editor->EndDrawLock(true);
        Editor->update();
    }
}

void TTBXMorvaDragPanel::RefreshView() {}

void TTBXMorvaDragPanel::SetCaptionFromPath(const QString& Path) {
    SetCaptionText(DoubleAmpersands(QFileInfo(Path).fileName()));
    SetHint(Path);
}

void TTBXMorvaDragPanel::ApplyEditorProp() {}
void TTBXMorvaDragPanel::SetEditorFileNames(const QString&) {}
void TTBXMorvaDragPanel::SetUntitledNumber(const QString& Number) { FUntitledNumber = Number; }
void TTBXMorvaDragPanel::SetPageFindMarks(bool) {}
void TTBXMorvaDragPanel::SetFindString(const std::string& Text) { FFindString = Text; }
void TTBXMorvaDragPanel::SetFountain(TFountain*) {}

void TTBXMorvaDragPanel::SetFileName(const QString& Name) { FFileName = Name; }
void TTBXMorvaDragPanel::SyncPartnerEditor(TMorvaEditorSP*) {}
void TTBXMorvaDragPanel::SetExSearchOptions(TMorvaExSearchOptions Options) { FExSearchOptions = Options; }

// Resets fields only: the editors keep their own Modified and OnTabChange is not called.
// FStoredName, FUntitledNumber and FLoadReadOnly keep their values.
void TTBXMorvaDragPanel::ClearPageState() {
    FPendingJump = TPendingJump();
    FFountainIndex = -1;
    FFileName.clear();
    FDocumentPath.clear();
    FFindString.clear();
    FExSearchOptions = {};
    FReused = false;
    FPendingSearch = false;
    FEditorPropApplied = false;
    FModified = false;
    FEncodingCode = GetDefaultEncodingCode();
    FLineEndCode = DefaultLineEndCode();
}

void TTBXMorvaDragPanel::ApplyWorryCheck() {
    for (TMorvaEditorSP* Editor : findChildren<TMorvaEditorSP*>())
        Editor->FCarefulGuess = Prefs.FWorryCheck;
}

void TTBXMorvaDragPanel::SetIndicator(bool Active) {
    FIndicatorActive = Active;
    // An invalid colour means that none was set, and the palette is read at the time of the call.
    // The state is remembered above so that SetIndicatorColors can repaint without being told it.
    const QColor Lit = FIndicatorLit.isValid() ? FIndicatorLit : palette().color(QPalette::Highlight);
    const QColor Unlit = FIndicatorUnlit.isValid() ? FIndicatorUnlit : palette().color(QPalette::Window);
    const QColor Colour = Active ? Lit : Unlit;
    for (QLabel* Label : FIndicators) {
        QPalette Colours = Label->palette();
        Colours.setColor(QPalette::Window, Colour);
        Label->setPalette(Colours);
    }
}

void TTBXMorvaDragPanel::SetIndicatorColors(const QColor& Lit, const QColor& Unlit) {
    FIndicatorLit = Lit;
    FIndicatorUnlit = Unlit;
    SetIndicator(FIndicatorActive);
}

void TTBXMorvaDragPanel::AfterDock() {}

void TTBXMorvaDragPanel::AnswerFileChanged(int Choice) {
    // Choice 1 drops the editors that CheckFileChanged noted; after another choice they stay noted
    // for the code that handles it.
    if (Choice == 1)
        FWaitingEditors = {};
}

void TTBXMorvaDragPanel::SetEncodingCode(int Code) { FEncodingCode = Code; }
void TTBXMorvaDragPanel::SetLineEndCode(int Code) { FLineEndCode = Code; }

void TTBXMorvaDragPanel::CaptionMouseDown() {
    // This runs inside a mouse event, and Qt does not support exceptions passing through its event
    // handling.
    try {
        FocusPageEditor();
    } catch (const std::exception&) {
    }
}

void TTBXMorvaDragPanel::FocusPageEditor() {
    if (TMorvaEditorSP* Editor = GetCurrentEditor(); Editor && Editor->isVisible()) {
        // The window is activated first, since a widget gets the keyboard input only while its
        // window is the active one.
        Editor->window()->activateWindow();
        Editor->setFocus();
    }
}

void TTBXMorvaDragPanel::ShowWhitespaceMarks(int, const QColor&) {}
void TTBXMorvaDragPanel::ShowCharClassMarks(int, bool) {}
void TTBXMorvaDragPanel::SetHighlightText(const std::string&) {}
void TTBXMorvaDragPanel::SetGuideLinesVisible(bool) {}
void TTBXMorvaDragPanel::RefreshContent() {}
void TTBXMorvaDragPanel::ShowPathCaption(bool Visible) { FCaptionStrip->setVisible(Visible); }
void TTBXMorvaDragPanel::AssignFromPage(TTBXMorvaDragPanel*) {}

// The page's document asks whether its file changed on disk since it was read or last written. Any
// change of time or size counts, an older time too: a restored earlier version must not be written
// over unnoticed. The editors of a split page show one document: its main editor answers for it,
// whichever of them has the focus, so that one answer holds for the page.
bool TTBXMorvaDragPanel::CheckFileChanged() {
    // Cleared on entry, so each path that returns false leaves no editor waiting from an earlier
    // check.
    FWaitingEditors = {};
    try {
        TMorvaEditorSP* Editor = GetMainEditor();
        // Pages of the second tab set, with tags from 20001 up, never ask, nor do pages whose
        // document has no file yet.
        if (!Editor || Tag > 20000 || FDocumentPath.isEmpty() || FDocumentPath == UntitledName())
            return false;
        // Without a recorded file time there is nothing to compare with.
        if (!Editor->FStoredFileTime.isValid())
            return false;
        const TFileStamp Stamp = ReadFileStamp(FDocumentPath);
        if (!Stamp.Exists)
            return false;
        // Both must match: the same time with 501 bytes instead of 500 counts as a change. A file
        // that is gone was already answered with false above.
        if (Stamp.Time == Editor->FStoredFileTime && Stamp.Size == Editor->FStoredFileSize)
            return false;
        FWaitingEditors[0] = Editor;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTBXMorvaDragPanel::IsSplitView() { return false; }

bool TTBXMorvaDragPanel::MatchesName(const QString& Name) {
    // Exact, case-sensitive comparison; an empty Name matches a page on which one of the three is
    // still empty.
    return Name == FStoredName || Name == FDocumentPath || Name == FFileName;
}

TMorvaEditorSP* TTBXMorvaDragPanel::GetLastActiveEditor() { return nullptr; }
TMorvaEditorSP* TTBXMorvaDragPanel::GetCurrentEditor() { return GetFocusedEditor(); }
void TTBXMorvaDragPanel::SetCaptionVisible(bool Visible) {
    FCaptionStrip->setVisible(Visible);
    PlaceIndicators();
}
void TTBXMorvaDragPanel::SetExtPrefsFixed(bool) {}
void TTBXMorvaDragPanel::SetFountainFixed(bool) {}
void TTBXMorvaDragPanel::DetachScrollSync() {}
void TTBXMorvaDragPanel::AttachScrollSync() {}

// Takes the plain text and doubles the ampersands itself, unlike SetCaptionText, which stores its
// text as given and expects them doubled.
void TTBXMorvaDragPanel::UpdateCaptionStrip(const QString& Caption) {
    FCaptionStrip->SetCaption(DoubleAmpersands(Caption));
    FCaptionStrip->setToolTip(FHint);
    FCaptionStrip->update();
}

TMorvaEditorSP* TTBXMorvaDragPanel::FindEditorByName(const QString&) { return nullptr; }

// The strip shows the whole path while FCaption gets just the file name. FCaption is set directly,
// so OnTabChange is not called. The hint has to be cleared before UpdateCaptionStrip, which copies
// it to the strip's tooltip.
void TTBXMorvaDragPanel::SetDocumentPath(const QString& Path) {
    FDocumentPath = Path;
    FCaption = DoubleAmpersands(QFileInfo(Path).fileName());
    FHint.clear();
    UpdateCaptionStrip(Path);
    SetEditorFileNames(Path);
}

void TTBXMorvaDragPanel::SetCaptionText(const QString& Text) {
    FCaption = Text;
    if (OnTabChange)
        OnTabChange(this);
}

void TTBXMorvaDragPanel::SetHint(const QString& Text) {
    FHint = Text;
    setToolTip(Text);
}

void TTBXMorvaDragPanel::SetModifiedState(bool Modified) {
    FModified = Modified;
    if (TMorvaEditorSP* Main = GetMainEditor())
        Main->Modified = Modified;
    // A split page has more than one editor, and each carries its own flag. The tab is told last,
    // when page and editors already agree.
    if (IsSplit())
        for (TMorvaEditorSP* Editor : findChildren<TMorvaEditorSP*>())
            Editor->Modified = Modified;
    if (OnTabChange)
        OnTabChange(this);
}

QString TTBXMorvaDragPanel::GetPageFileName() { return FFileName.isEmpty() ? UntitledName() : FFileName; }
