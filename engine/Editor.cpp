/*
 * Runs a text editing widget over a row store that several editors can share. Construct builds the
 * store, the screen, the view settings and the option objects (caret, marks, margin, bars, ruler),
 * whose changes come back through PropertyChanged. Changes of the text arrive in DoChange, which
 * drops stale row offsets, lays out again and then tells the owner. Until the window exists, much
 * of the layout work is skipped, and CreateHandle does it in one go. The destructor takes all this
 * apart in a fixed order, because the parts report to the editor while they live.
 */
#include "engine/Editor.h"

#include "engine/ByteLines.h"
#include "engine/EditorMessages.h"
#include "engine/EditorPopupMenu.h"
#include "engine/EditorScreen.h"
#include "engine/EditorStrings.h"
#include "engine/Fountain.h"
#include "platform/ScreenCursors.h"
#include "platform/TStringList.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>

TEditor::TEditor(QWidget* Parent) : TEditor(Parent, TDeferred{}) {
    Construct();
}

// Builds the bare scroll area. Construct has to run before the editor is used, since most methods
// follow the store and option pointers without testing them.
TEditor::TEditor(QWidget* Parent, TDeferred) : QAbstractScrollArea(Parent) {}

void TEditor::Construct() {
    resize(185, 89);
    SetBorderStyle(bsNone);
    // SetBorderStyle returns at once if bsNone is already the stored style, while a Qt scroll area
    // starts with a sunken frame. So the frame is taken off directly.
    setFrameStyle(QFrame::NoFrame);
    viewport()->setCursor(ScreenCursors::Get(crIBeam));
    viewport()->setMouseTracking(true); // the pointer follows what lies under it without a button
    setFocusPolicy(Qt::StrongFocus); // a tab stop, and a click gives the focus
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAttribute(Qt::WA_InputMethodEnabled);

    InitDelimiters();
    FScreenStrings = CreateScreenStrings();
    FScreenStrings->AttachEditor(this);
    FLines = CreateStrings();
    FScreen = CreateScreen();
    FView = CreateViewInfo();
    // CreateViewInfo may give null, and the code below keeps testing for it. That is why the view
    // settings do not go through Bound, which uses its object untested.
    if (FView) {
        FView->setParent(this);
        FView->OnChange = [this](QObject* Sender) { PropertyChanged(Sender); };
    }

    // This calls InitRuler and DrawBarBackground before the ruler and bars are made further down,
    // so neither may count on them being there.
    SetColor(QColor(Qt::white));
    QFont editorFont(QStringLiteral("ＭＳ ゴシック"));
    editorFont.setPointSize(12);
    setFont(editorFont);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);

    // CreateCaret and its fellows must return an object: Bound writes to it at once. The order
    // matters to what follows, as the bar bitmaps, the scroll range and the edit messages are set
    // up after all of them exist.
    FCaret = Bound(CreateCaret());
    FMarks = Bound(CreateMarks());
    FMargin = Bound(CreateMargin());
    FImagebar = Bound(CreateImagebar());
    FLeftbar = Bound(CreateLeftbar());
    FRuler = Bound(CreateRuler());
    CreateBarBitmaps();
    FSpeed = CreateSpeed();
    FPopupMenu = CreatePopupMenu();
    SetHScrollMax(true);
    InstallEditMessages(*this);
    FollowInputMethodSwitches();
}

TEditor::~TEditor() {
    // Set first, so that SetFountain still takes its handler off the colour scheme but does not
    // rescan or repaint an editor that is going away.
    FDestroying = true;
    SetFountain(nullptr);
    FScreen.reset();
    delete FView;
    FView = nullptr;
    // The store may live on in other editors and must forget this one before its parts go.
    Detach();
    FLines.reset();
    // The option objects go in this order, before the window, so that none reports a change to a
    // control that is half gone.
    for (QObject* option : std::initializer_list<QObject*>{FCaret, FMarks, FMargin, FImagebar, FLeftbar, FRuler})
        delete option;
    FreeBarBitmaps();
    delete FSpeed;
    // The override cursor belongs to the whole application, so an editor destroyed in mid-drag has
    // to take its own off or it would stay everywhere.
    if (FOverrideCursor)
        QGuiApplication::restoreOverrideCursor();
}

// The parent makes the object the editor's child, and a later explicit delete takes it off the
// child list, so it is not freed twice. T needs an OnChange that takes the sender, by which
// PropertyChanged tells the objects apart.
template <class T> T* TEditor::Bound(T* Object) {
    Object->setParent(this);
    Object->OnChange = [this](QObject* Sender) { PropertyChanged(Sender); };
    return Object;
}

// ---- Window state

bool TEditor::HandleAllocated() const {
    // The attribute answers without side effects, whereas asking Qt for winId would create the
    // window.
    return testAttribute(Qt::WA_WState_Created);
}

// A second call does nothing. The metrics come first because scroll range, ruler and bars are laid
// out after them, the same order as in changeEvent.
void TEditor::CreateHandle() {
    if (HandleAllocated())
        return;
    create();
    UpdateFontMetrics();
    InitScroll();
    DrawLeftbarEdge();
    InitRuler();
    DrawBarBackground();
}

bool TEditor::Focused() const {
    return hasFocus();
}

void TEditor::Loaded() {
    FLoading = false;
    // Wrapping changes how the text is cut into rows, so the rescan follows it. Modified is
    // cleared last: DoChange sets it for any valid change reported on the way, and freshly loaded
    // text must not count as edited.
    if (WordWrap())
        FScreenStrings->WrapAll();
    FScreenStrings->RescanAll();
    Modified = false;
}

void TEditor::changeEvent(QEvent* Event) {
    // Before the window exists a new font needs no work here, since CreateHandle measures whatever
    // font is set by then.
    if (Event->type() == QEvent::FontChange && HandleAllocated()) {
        if (FTopCol > 0)
            SetCol(0); // the view goes back to the left edge with the caret
        UpdateFontMetrics();
        InitScroll();
        InitRuler();
        DrawBarBackground();
        RefreshCaret();
    }
    QAbstractScrollArea::changeEvent(Event);
}

// ---- Published properties

void TEditor::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle)
        return;
    FBorderStyle = Value;
    setFrameStyle(Value == bsSingle ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

void TEditor::SetColor(const QColor& Value) {
    FColor = Value;
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Value);
    setPalette(colours);
    InitRuler();
    DrawBarBackground();
    Invalidate();
}

void TEditor::SetEditorFont(const QFont& Value) {
    setFont(Value); // the metrics follow in changeEvent
}

void TEditor::SetFountain(TFountain* Value) {
    if (Value == FFountain)
        return;
    // The handler is made of this object and the method, so the one built now can take off the one
    // an earlier call added.
    const TNotifyEvent handler(this, &TEditor::PropertyChanged);
    if (FFountain) {
        FFountain->ChangeList()->Remove(handler);
        // Without this, the end of a scheme no longer in use would still rescan the text.
        disconnect(FFountain, &QObject::destroyed, this, nullptr);
    }
    FFountain = Value;
    if (Value) {
        Value->ChangeList()->Add(handler);
        // A scheme that goes away is dropped, and the text is coloured by View's own again.
        connect(Value, &QObject::destroyed, this, [this] {
            FScreenStrings->RescanAll();
            Invalidate();
        });
    }
    if (FDestroying)
        return;
    FScreenStrings->RescanAll();
    Invalidate();
}

void TEditor::SetView(const TEditorViewInfo* Value) {
    if (!FView)
        return;
    FView->Assign(Value);
    ScrollCaret();
    UpdateCaretPos();
}

void TEditor::SetHitStyle(TEditorHitStyle Value) {
    // The selection is taken off under the old style, since GetSelectedDraw decides by FHitStyle
    // whether a hit is drawn as selected.
    if (HasSelection())
        CleanSelection();
    FHitStyle = Value;
}

void TEditor::SetImageList(QPointer<QObject>& Field, QObject* Value) {
    if (Field == Value)
        return;
    Field = Value; // the guarded pointer turns null when the list goes away
    if (Value)
        connect(Value, &QObject::destroyed, this, [this] { Invalidate(); }, Qt::UniqueConnection);
    if (FImagebar->Visible())
        Invalidate();
}

// Puts new text in the store for every editor attached to it. The rows go in unwrapped with
// attribute 0, are wrapped if word wrap is on, and are scanned last, when their final cut is
// known. Value is read after the store was cleared, so it must not get its rows from that store.
void TEditor::SetLines(const TStrings& Value) {
    TEditorScreenStrings& store = *FScreenStrings;
    store.BeginUpdate();
    try {
        store.Clear();
        for (int k = 0; k < Value.Count(); ++k)
            store.AddRow(Value.Get(k), 0);
        if (store.WordWrap())
            store.WrapAll();
        store.RescanAll();
    } catch (...) {
        // The update has to be closed on failure too, or the store would stay in its updating
        // state.
        store.EndUpdate();
        throw;
    }
    store.EndUpdate();
    store.RefreshEditors();
}

QByteArrayList TEditor::LinesList() const {
    QByteArrayList lines;
    QByteArray line;
    const int count = GetRowCount();
    for (int k = 0; k < count; ++k) {
        const std::string_view text = FScreenStrings->Text(k);
        line.append(text.data(), static_cast<qsizetype>(text.size()));
        // A row with attribute 1 runs on into the next, so its text is held back and joined: rows
        // "abc" (1), "def" (0) and "x" (0) give "abcdef" and "x". The last row ends its line
        // whatever its attribute, so no text is lost.
        if (FScreenStrings->GetRowAttribute(k) != 1 || k == count - 1) {
            lines.append(line);
            line.clear();
        }
    }
    return lines;
}

void TEditor::SetLinesList(const QByteArrayList& Value) {
    TStringList lines;
    FromByteLines(Value, lines);
    SetLines(lines);
}

void TEditor::SetReadOnly(bool Value) {
    // A request made while FSelDragState is 2 is dropped, not put off; the caller must ask again
    // later.
    if (FSelDragState == 2)
        return;
    if (Value && FSelectionState == 2 && FSelectionMode == 0)
        viewport()->setCursor(ScreenCursors::Get(FCaret->Cursors()->DefaultCursor));
    FReadOnly = Value;
}

void TEditor::ShowScrollBars(TScrollStyle Value) {
    if (Value == FScrollBars)
        return;
    FScrollBars = Value;
    if (!HandleAllocated())
        return;
    const bool horizontal = Value == ssHorizontal || Value == ssBoth;
    const bool vertical = Value == ssVertical || Value == ssBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Scroll bars take room from the viewport, so the metrics and the scroll range are worked out
    // anew.
    UpdateFontMetrics();
    InitScroll();
}

int TEditor::UndoListMax() const {
    return FScreenStrings->UndoObj().UndoListMax();
}

void TEditor::SetUndoListMax(int Value) {
    // The undo list is the store's, so the limit holds for every editor sharing it.
    FScreenStrings->UndoObj().SetUndoListMax(Value);
}

void TEditor::SetScrollbarSumOption(TScrollbarSumOption Value) {
    FScrollbarSumOption = Value;
    InitScroll();
}

// ---- Property objects and the store

void TEditor::PropertyChanged(QObject* Sender) {
    // These first steps need no window and so come before the handle test: the row gap follows the
    // underline mark, and a change in the view settings or colour scheme rescans the text.
    if (Sender == FMarks)
        FMargin->RowGap = FMarks->Underline()->Visible() ? 1 : 0;
    else if (Sender && (Sender->inherits("TEditorViewInfo") || Sender->inherits("TFountain")))
        FScreenStrings->RescanAll();
    if (!HandleAllocated())
        return;
    UpdateFontMetrics();
    InitScroll();
    if (Sender == FLeftbar) {
        DrawLeftbarEdge();
        DrawBarBackground();
    } else if (Sender == FMargin || Sender == FRuler) {
        InitRuler();
        DrawBarBackground();
    } else if (Sender == FImagebar) {
        DrawBarBackground();
    }
    Invalidate();
    if (Sender == FCaret) {
        // Columns may mean something else now: the recorded carets would be wrong.
        FScreenStrings->UndoObj().Clear();
        RefreshCaret();
    } else {
        ScrollCaret();
        UpdateCaretPos();
    }
}

void TEditor::DoChange() {
    // A view that detaches itself while being told must not take the store with it.
    const std::shared_ptr<TEditorScreenStrings> keep = FScreenStrings;
    // For a valid change the offsets of rows above FirstRow stay usable; otherwise all are
    // dropped.
    if (const TLastChange& change = keep->LastChange(); change.Valid)
        FOffsets.InvalidateFrom(change.FirstRow);
    else
        FOffsets.Invalidate();
    FScreen->Update();
    if ((OwnLineNumbering || (FLeftbar->Visible() && FLeftbar->ShowNumber())) && UpdateLeftbarColumn()) {
        // The old width is kept so that ScrollLeftbarWidth can shift what is already drawn by the
        // difference. The metrics follow once the new width is stored.
        const int oldWidth = FLeftbarWidth;
        FLeftbarWidth = UpdateLeftbarWidth();
        DrawBarBackground();
        ScrollLeftbarWidth(oldWidth, FLeftbarWidth);
        UpdateFontMetrics();
    }
    InitScroll();
    // A report without a valid change only lays out again; it neither marks the text as modified
    // nor reaches OnChange. The handler runs last, since it may detach this view.
    if (keep->LastChange().Valid) {
        Modified = true;
        if (OnChange)
            OnChange(this);
    }
}

// The store drops its pointer to this editor before the editor lets go of the store. Afterwards
// FScreenStrings is null, so another store must be attached before the editor is used again.
void TEditor::Detach() {
    if (!FScreenStrings)
        return;
    FScreenStrings->DetachEditor(this);
    FScreenStrings.reset(); // the last view to let go frees the store
    FOffsets.Invalidate();
}

void TEditor::AttachScreenStrings(TEditor* Other) {
    // Editors that share a store already have nothing to do; detaching first could even drop a
    // store they are about to use.
    if (!Other || Other->FScreenStrings == FScreenStrings)
        return;
    // The counted copy holds the new store through Detach, whatever happens to Other meanwhile.
    // The old store and its text go if this was its last holder.
    const std::shared_ptr<TEditorScreenStrings> store = Other->FScreenStrings;
    Detach();
    FScreenStrings = store;
    FScreenStrings->AttachEditor(this);
    RefreshAfterStoreChange();
}

void TEditor::RefreshAfterStoreChange() {
    FOffsets.Invalidate();
    UpdateFontMetrics();
    InitScroll();
    DrawBarBackground();
    Invalidate();
}

void TEditor::StoreEdited() {
    const TLastChange& change = FScreenStrings->LastChange();
    if (!change.Valid)
        return; // reported already
    // Each editor keeps offsets of its own over the shared rows, so an edit made through one makes
    // them all stale from the first changed row down. Entries that are not a TEditor are passed
    // over.
    for (int k = 0; k < FScreenStrings->EditorCount(); ++k)
        if (auto* editor = dynamic_cast<TEditor*>(FScreenStrings->Editors(k)))
            editor->FOffsets.InvalidateFrom(change.FirstRow);
}


// ---- Factories

void TEditor::InitDelimiters() {
    FDelimiters.reset();
    const auto mark = [this](int from, int to) {
        for (int c = from; c <= to; ++c)
            FDelimiters.set(static_cast<std::size_t>(c));
    };
    // Both ends of a range are included. What stays unmarked is digits, letters and the underscore
    // (0x5F), and the bytes 0x81 to 0x9F and 0xA6 to 0xFC, where Shift-JIS has its lead bytes and
    // half-width kana.
    mark(0x00, 0x2F);
    mark(0x3A, 0x40);
    mark(0x5B, 0x5E);
    mark(0x60, 0x60);
    mark(0x7B, 0x80);
    mark(0xA0, 0xA5);
    mark(0xFD, 0xFF);
}

TEditorCaret* TEditor::CreateCaret() { return new TEditorCaret; }
TEditorImagebar* TEditor::CreateImagebar() { return new TEditorImagebar; }
TEditorLeftbar* TEditor::CreateLeftbar() { return new TEditorLeftbar; }
TEditorMarks* TEditor::CreateMarks() { return new TEditorMarks; }
TEditorMargin* TEditor::CreateMargin() { return new TEditorMargin; }
TEditorRuler* TEditor::CreateRuler() { return new TEditorRuler; }
TEditorSpeed* TEditor::CreateSpeed() { return new TEditorSpeed(this); }
TEditorPopupMenu* TEditor::CreatePopupMenu() { return new TEditorPopupMenu(this); }
std::unique_ptr<TEditorScreen> TEditor::CreateScreen() { return std::make_unique<TEditorScreen>(this); }
std::unique_ptr<TEditorStrings> TEditor::CreateStrings() { return std::make_unique<TEditorStrings>(this); }

std::shared_ptr<TEditorScreenStrings> TEditor::CreateScreenStrings() {
    return std::make_shared<TEditorScreenStrings>();
}

TEditorViewInfo* TEditor::CreateViewInfo() {
    return new TEditorViewInfo(this);
}

TFountain* TEditor::GetFountain() const {
    // A scheme set from outside goes before the one in the view settings. The result is null only
    // when there is neither.
    if (FFountain)
        return FFountain;
    return FView ? FView->Fountain() : nullptr;
}

// The caller owns the scanner, and gets null when no scheme is at hand.
std::unique_ptr<TRowScanner> TEditor::CreateRowScanner() {
    TFountain* fountain = GetFountain();
    return fountain ? fountain->CreateParser() : nullptr;
}

QByteArrayList TEditor::ReserveWordList() const {
    // The words are those of the view settings' own scheme, even while another scheme set by
    // SetFountain colours the text.
    return FView ? ToByteLines(*FView->Fountain()->ReserveWordList()) : QByteArrayList();
}

void TEditor::SetReserveWordList(const QByteArrayList& Value) {
    // Equal lists end here, which saves scanning the whole text again.
    if (!FView || Value == ReserveWordList())
        return;
    TStringList words;
    FromByteLines(Value, words);
    FView->Fountain()->SetReserveWordList(words);
    FScreenStrings->RescanAll();
    Invalidate();
}

// ---- Events

namespace {
void Fire(const TEditor::TNotifyHandler& Handler, TEditor* Sender) {
    if (Handler)
        Handler(Sender);
}
} // namespace

void TEditor::DoCaretMoved() { Fire(OnCaretMoved, this); }
void TEditor::DoSelectionModeChange() { Fire(OnSelectionModeChange, this); }
void TEditor::DoTopColChange() { Fire(OnTopColChange, this); }
void TEditor::DoTopRowChange() { Fire(OnTopRowChange, this); }
void TEditor::DoWordWrapChanged() { Fire(OnWordWrapChanged, this); }

void TEditor::DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected) {
    if (OnDrawLine)
        OnDrawLine(this, LineStr, X, Y, Index, ARect, Selected);
}

void TEditor::DoSelectionChange(bool Selected) {
    if (OnSelectionChange)
        OnSelectionChange(this, Selected);
}

void TEditor::DoRowChange(int NewRow) {
    // The old row is read from FPrevRow, so FPrevRow may be moved on only after this call.
    if (OnRowChange)
        OnRowChange(this, FPrevRow, NewRow);
}

void TEditor::SpareHook() {}

// ---- Queries and small commands

void TEditor::GetRowAttributeData(int Row, TRowAttributeData& Data) const {
    // A row out of range leaves Data as the caller passed it, so it should hold sensible values
    // beforehand.
    if (Row >= 0 && Row < GetRowCount())
        Data = FScreenStrings->GetRowAttributeData(Row);
}

TRowMarks TEditor::GetRowMarks(int Row) const {
    return Row >= 0 && Row < GetRowCount() ? FScreenStrings->GetRowMarks(Row) : 0;
}

void TEditor::SetRowMarks(int Row, TRowMarks Marks) {
    if (Row < 0 || Row >= GetRowCount())
        return;
    const TRowMarks old = FScreenStrings->GetRowMarks(Row);
    if (old == Marks)
        return;
    // The store is told which marks come and which go, apart from the row's new value. Going from
    // binary 0011 to 0110 includes 0100 and excludes 0001.
    FScreenStrings->IncludeRowMarks(static_cast<TRowMarks>(Marks & ~old));
    FScreenStrings->ExcludeRowMarks(static_cast<TRowMarks>(old & ~Marks));
    FScreenStrings->SetRowMarks(Row, Marks);
    if (FImagebar->Visible())
        DrawImagebar(Row, Row);
}

bool TEditor::GetSelectedDraw() const {
    // State 3 is a hit, which looks selected only under hsDraw; the other hit styles answer false
    // for it.
    return FSelectionState == 2 || (FSelectionState == 3 && FHitStyle == hsDraw);
}

void TEditor::SetOverWrite(bool Value) {
    if (Value == FOverWrite)
        return;
    FOverWrite = Value;
    RefreshCaret();
}

void TEditor::SetSelectionMode(int Value) {
    if (Value == FSelectionMode || FSelDragState == 2)
        return;
    FSelectionMode = Value;
    // The same two ends cover other text in the other mode, so an existing selection is worked out
    // and painted again.
    if (FSelectionState == 2) {
        if (Value == 1)
            viewport()->setCursor(ScreenCursors::Get(FCaret->Cursors()->DefaultCursor));
        UpdateSelection();
        Invalidate();
    }
    DoSelectionModeChange();
}

void TEditor::SetHitSelLength(int Length) {
    FHitCaretWidth = Length;
    // Under hsSelect a hit is an ordinary selection, and under hsCaret a length of 0 or less
    // leaves nothing for the block caret to cover.
    if (FHitStyle == hsSelect || (FHitStyle == hsCaret && Length <= 0)) {
        SetSelLength(Length);
        return;
    }
    // The flag is up just for this call, so that the selection made in it counts as a hit. Left
    // on, it would turn the next ordinary selection into one.
    HitAsSelection = true;
    SetSelLength(Length);
    HitAsSelection = false;
    if (FHitStyle == hsCaret && HandleAllocated() && hasFocus()) {
        // The caret goes back to the hit's start, drawn as a block over the hit.
        FRow = FSel.StartRow;
        FCol = FSel.StartCol;
        InitCaret();
        UpdateCaretPos();
    }
}

QCursor TEditor::KindCursor(int Kind) const {
    const TEditorCursors& cursors = *FCaret->Cursors();
    // Kinds below 4 belong to the control and those from 4 up to a drag; SetCursorKind relies on
    // that split.
    switch (Kind) {
    case 0: return ScreenCursors::Get(cursors.DefaultCursor);
    case 1: return ScreenCursors::Get(cursors.LeftMarginCursor);
    case 2: return ScreenCursors::Get(cursors.TopMarginCursor);
    case 3: return ScreenCursors::Get(cursors.InSelCursor);
    case 4: return ScreenCursors::Get(cursors.DragSelCursor);
    default: return ScreenCursors::Get(cursors.DragSelCopyCursor);
    }
}

void TEditor::SetCursorKind(int Kind) {
    if (Kind == FCursorKind)
        return;
    // The kind is recorded even when AutoCursor is off and no cursor is set.
    FCursorKind = Kind;
    if (!FCaret->AutoCursor)
        return;
    // Qt stacks override cursors, so FOverrideCursor keeps it to one push and one pop. Going from
    // kind 4 to 5 exchanges the top cursor, and falling below 4 takes it off before the control's
    // own cursor is set.
    if (FOverrideCursor && Kind < 4) {
        QGuiApplication::restoreOverrideCursor();
        FOverrideCursor = false;
    }
    if (Kind < 4) {
        viewport()->setCursor(KindCursor(Kind));
        return;
    }
    // Dragging: the application's cursor, while the control keeps its own.
    if (FOverrideCursor)
        QGuiApplication::changeOverrideCursor(KindCursor(Kind));
    else
        QGuiApplication::setOverrideCursor(KindCursor(Kind));
    FOverrideCursor = true;
}
