/*
 * Runs a document page whose text is shown in one editor or, after a split, in two. Split makes
 * the second editor a view on the main editor's text and puts it before the main one with a
 * splitter between them; Unsplit removes both again. A non-null FSecondEditor is what marks the
 * page as split. Page-wide setters loop over Editors(), so they reach both views without asking
 * about the split. Splitter moves and double clicks end in posted messages, since closing the
 * split deletes the splitter that reports them.
 */
#include "mainwindow/TBXMorvaEditorBasicPanel.h"

#include "engine/EditorStrings.h"
#include "base/hooks/FileDialogSettings.h"
#include "colouring/FountainLoader.h"
#include "mainwindow/EditorSetup.h"
#include "editor/MorvaEditorSPQu.h"
#include "mainwindow/PageDrawLock.h"
#include "mainwindow/PageMarks.h"
#include "mainwindow/PageNames.h"
#include "mainwindow/PageSplitRules.h"
#include "mainwindow/WindowRefresh.h"
#include "settings/ExtPrefsObj.h"
#include "platform/PostedMessage.h"
#include "settings/PrefsVariables.h"
#include "base/controls/Splitters.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/windows/WindowHandles.h"

#include <QBoxLayout>
#include <QFileInfo>

namespace {

// Runs one step whose failure must not stop the steps after it.
template <class F> void Step(F&& Work) {
    // Only exceptions derived from std::exception are dropped here; any other kind still reaches
    // the caller.
    try {
        Work();
    } catch (const std::exception&) {
    }
}

// Gives null for a null editor and for one of another class, so callers test the result before
// using it.
TMorvaEditorSPQuBasic* AsDocumentEditor(TMorvaEditorSP* Editor) { return qobject_cast<TMorvaEditorSPQuBasic*>(Editor); }

// The handlers the window attaches to a document editor.
void CopyEditorEvents(const TMorvaEditorSP* Source, TMorvaEditorSP* Dest) {
    // Each assignment replaces the handler Dest had, so one that is unset in Source ends up unset
    // in Dest too.
    Dest->OnReadEnd = Source->OnReadEnd;
    Dest->OnChange = Source->OnChange;
    Dest->OnSelectionModeChange = Source->OnSelectionModeChange;
    Dest->OnSelectionChange = Source->OnSelectionChange;
    Dest->OnOLEDropFiles = Source->OnOLEDropFiles;
    Dest->OnOLEDragEnterTime = Source->OnOLEDragEnterTime;
    Dest->OnCaretMoved = Source->OnCaretMoved;
}

} // namespace

void CopyEditorSettings(TMorvaEditorSP* From, TMorvaEditorSP* To) {
    To->SetAutoWrapMode(false);
    To->AttachScreenStrings(From);
    // The general settings go in before the values copied below, so the document's own colouring,
    // encoding and flags have the last word.
    ApplyEditorSettings(To);
    To->SetFountain(From->Fountain());
    To->FFileName = From->FFileName;
    To->FEncoding = From->FEncoding;
    To->FLineEnd = From->FLineEnd;
    To->SetReadOnly(From->ReadOnly());
    To->FNotSave = From->FNotSave;
    To->FStoredFileTime = From->FStoredFileTime;
    To->FStoredFileSize = From->FStoredFileSize;
    // The document name exists only on document editors, so both sides must be of that class for
    // it to be carried over.
    if (auto* Document = AsDocumentEditor(To); Document && AsDocumentEditor(From))
        Document->SetDocumentName(AsDocumentEditor(From)->FDocumentName);
}

void SyncPanelWithEditor(TTBXMorvaEditorBasicPanel* Page, TMorvaEditorSP* Editor) {
    if (!Page || !Editor)
        return;
    // AnswerFileChanged reads the file's stamp through this path, so it has to move along with the
    // visible name.
    Page->FDocumentPath = Editor->FFileName;
    // Writes the name back into every editor of the page as well, which is how the other half of a
    // split learns it.
    Page->SetFileName(Editor->FFileName);
    Page->SetModifiedState(Editor->Modified);
    Page->UpdateCaptionStrip(Editor->FFileName);
}

// FEditorLayout is built on FEditorArea, so the two fields must stay declared in that order in the
// class. The client panel's layout has to exist already and be a box layout, because the stretch
// factor is set through an unchecked cast.
TTBXMorvaEditorBasicPanel::TTBXMorvaEditorBasicPanel(QWidget* Parent, bool MakeEditor)
    : TTBXMorvaDragPanel(Parent), FEditorArea(new QWidget(FClientPanel)),
      FEditorLayout(new QBoxLayout(QBoxLayout::TopToBottom, FEditorArea)) {
    FEditorLayout->setContentsMargins(0, 0, 0, 0);
    FEditorLayout->setSpacing(0);
    FClientPanel->layout()->addWidget(FEditorArea);
    static_cast<QBoxLayout*>(FClientPanel->layout())->setStretchFactor(FEditorArea, 1);
    if (MakeEditor)
        CreateContent();
}

// Meant to run once per page: a further call would overwrite FMainEditor while the earlier editor
// stayed in the layout.
void TTBXMorvaEditorBasicPanel::CreateContent() {
    FMainEditor = CreateEditor();
    PlaceEditor(FMainEditor);
    FEditorLayout->addWidget(FMainEditor, 1);
    ApplyWorryCheck();
}

void TTBXMorvaEditorBasicPanel::PlaceEditor(TMorvaEditorSP* Editor) {
    // A factory may create the editor under another parent, as the descendant's does with the
    // client panel; here it moves to the area whose layout holds it.
    Editor->setParent(FEditorArea);
    // The filter lets eventFilter see the editor gain focus, which is what keeps FLastSplitEditor
    // current.
    Editor->installEventFilter(this);
    Editor->SetAutoWrapMode(false);
    Editor->setToolTip(QString());
    Editor->setAttribute(Qt::WA_AlwaysShowToolTips, false);
}

TTBXMorvaEditorBasicPanel::~TTBXMorvaEditorBasicPanel() {
    // From here on GetMainEditor answers null, so callers asking during teardown do not get an
    // editor about to go.
    FDestroying = true;
    if (FDestroyCount++ == 0) {
        // The split is closed while the main editor still exists, because Unsplit saves its view,
        // focuses it and restores the view.
        if (IsSplit())
            Step([this] { Unsplit(); });
        delete FMainEditor;
        // FMainEditor is a plain pointer and does not clear itself; once it is null, Editors() and
        // the null checks treat the page as empty.
        FMainEditor = nullptr;
    }
}

TMorvaEditorSP* TTBXMorvaEditorBasicPanel::CreateEditor() { return new TMorvaEditorSPQu(FEditorArea); }

// The list holds no null entries, so loops over it use each editor without a test, and on a page
// without editors they simply do nothing.
QList<TMorvaEditorSP*> TTBXMorvaEditorBasicPanel::Editors() const {
    QList<TMorvaEditorSP*> List;
    if (FMainEditor)
        List.append(FMainEditor);
    if (FSecondEditor)
        List.append(FSecondEditor.data());
    return List;
}

bool TTBXMorvaEditorBasicPanel::eventFilter(QObject* Watched, QEvent* Event) {
    // Focus is recorded only while split, and the event still goes on to the base class, so
    // nothing is swallowed.
    if (Event->type() == QEvent::FocusIn && IsSplit())
        if (auto* Editor = qobject_cast<TMorvaEditorSP*>(Watched))
            FLastSplitEditor = Editor;
    return TTBXMorvaDragPanel::eventFilter(Watched, Event);
}

// FSecondEditor is a QPointer, so the answer turns false as soon as the second editor is deleted,
// whoever deletes it.
bool TTBXMorvaEditorBasicPanel::IsSplit() { return !FSecondEditor.isNull(); }

// Looks at the focus of this moment and gives the main editor when neither has it;
// GetLastActiveEditor remembers the earlier focus instead.
TMorvaEditorSP* TTBXMorvaEditorBasicPanel::GetFocusedEditor() {
    if (IsSplit() && FSecondEditor->hasFocus())
        return FSecondEditor;
    return FMainEditor;
}

TFountain* TTBXMorvaEditorBasicPanel::GetFountain() { return FMainEditor ? FMainEditor->Fountain() : nullptr; }
bool TTBXMorvaEditorBasicPanel::IsModified() { return FMainEditor && FMainEditor->Modified; }

QString TTBXMorvaEditorBasicPanel::GetFullName() {
    const QString Name = FMainEditor ? FMainEditor->FFileName : QString();
    // An empty or untitled name falls back to the caption, so two untitled pages can still be told
    // apart by their numbers when numbering is on.
    return Name.isEmpty() || Name == UntitledName() ? GetCaptionText() : Name;
}

QString TTBXMorvaEditorBasicPanel::GetCaptionText() {
    // Numbering touches untitled pages only: with FIncFileNo on, an empty caption becomes a
    // numbered one, while a page captioned a.txt stays a.txt.
    if ((FCaption.isEmpty() || FCaption == UntitledName()) && Prefs.FIncFileNo)
        return MakeUntitledCaption(FUntitledNumber);
    // A page that was never named (a copy made for the second tab set, say) is still untitled.
    return FCaption.isEmpty() ? UntitledName() : FCaption;
}

TMorvaEditorSP* TTBXMorvaEditorBasicPanel::GetMainEditor() { return FDestroying ? nullptr : FMainEditor; }

bool TTBXMorvaEditorBasicPanel::ToggleSplit() {
    if (IsSplit())
        Unsplit();
    else
        Split();
    // Reports the state after the toggle: true when the page has just been split.
    return IsSplit();
}

// Needs a main editor and an unsplit page; ToggleSplit sees to the second. The new view is
// created, sized, given the look of the main one and scrolled before the splitter and the event
// handlers are added.
void TTBXMorvaEditorBasicPanel::Split() {
    const bool TopBottom = Prefs.FSpritJoge;
    FEditorLayout->setDirection(TopBottom ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    TMorvaEditorSP* Second = CreateEditor();
    // From this line IsSplit() is true and Editors() includes the new view.
    FSecondEditor = Second;
    PlaceEditor(Second);
    Second->SetBorderStyle(FMainEditor->BorderStyle());
    // Measured from the whole page along the split direction. A negative result is raised to 0
    // below, as a widget cannot have a negative fixed size.
    const int Size = SecondEditorSize(TopBottom ? height() : width());
    if (TopBottom)
        Second->setFixedHeight(std::max(0, Size));
    else
        Second->setFixedWidth(std::max(0, Size));
    // Index 0 puts the new view before the main editor; the splitter goes to index 1 later, giving
    // second view, splitter, main editor.
    FEditorLayout->insertWidget(0, Second);

    CopyEditorSettings(FMainEditor, Second);
    // With equal set numbers ApplyExtPrefsToEditors treats both views alike instead of applying a
    // set to just one of them.
    Second->FExtPrefsIndex = FMainEditor->FExtPrefsIndex;
    Second->FExtPrefsFixed = FMainEditor->FExtPrefsFixed;
    // The second view shows the document with the look of the first: the user's editor properties,
    // then the document's own display set.
    ApplyMainPropsToEditor(Second);
    ApplyExtPrefs(Second);
    Second->DrawHitUnderLine = FMainEditor->DrawHitUnderLine;
    Second->DrawHitColor = FMainEditor->DrawHitColor;
    Second->SetHitStyle(FMainEditor->HitStyle());
    if (FMainEditor->GuideLinesShown())
        Second->SetGuideLinesVisible(true);
    Second->SetHighlightEnabled(FMainEditor->HighlightEnabled());
    Second->SetHighlightText(FMainEditor->HighlightText());
    Second->SetImageMarks(FMainEditor->ImageMarks());
    Second->show();
    Second->SetTopRow(FMainEditor->TopRow());
    // The main editor carries on where the second view ends: if it started at row 100 and the
    // second view shows 20 rows, the second starts at 100 and the main one is scrolled to 120. The
    // top row is read back from the second view, so a value it adjusted is taken into account.
    FMainEditor->SetTopRow(Second->TopRow() + Second->VisibleRowCount());
    Second->SetRowCol(Second->TopRow(), 0);

    TTBXMorvaSplitter* Bar = CreateSplitter();
    FSplitter = Bar;
    Bar->setParent(FEditorArea);
    if (TopBottom) {
        Bar->setFixedHeight(8);
        Bar->setMinimumWidth(0);
        Bar->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        Bar->setFixedWidth(8);
        Bar->setMinimumHeight(0);
        Bar->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    Bar->SetResizeControl(Second, TopBottom ? TSplitterSide::Top : TSplitterSide::Left);
    // A minimum of 0 lets the user drag the second view down to nothing, which CheckSplitCollapse
    // then looks for.
    Bar->MinSize = 0;
    FEditorLayout->insertWidget(1, Bar);
    Bar->show();
    Bar->OnMoved = [this] { CheckSplitCollapse(); };
    // Posted to the window and so handled after this callback has returned; unsplitting right here
    // would delete the bar inside its own double-click handler.
    Bar->OnDblClick = [this] { PostMessage(window(), WM_SPLITEDITOR, WindowParam(this)); };

    // In an editor window the form attaches the handlers; anywhere else the second view copies
    // those of the main editor.
    if (TTabEditorBasicForm* Form = AsEditorWindow(window()))
        Form->ConnectEditorEvents(Second, true);
    else
        SyncPartnerEditor(FMainEditor);
    ApplyWorryCheck();
    FCaptionStrip->raise();
}

void TTBXMorvaEditorBasicPanel::Unsplit() {
    // Saved before the layout changes and restored as the very last step, because removing the
    // second view and moving the focus can both shift the main editor's view.
    const TEditorViewPos View = FMainEditor->SaveViewPos();
    TTabEditorBasicForm* Form = AsEditorWindow(window());
    if (FSplitter) {
        // The callbacks are cleared before anything is deleted, so a splitter move during teardown
        // cannot reach CheckSplitCollapse.
        FSplitter->OnMoved = nullptr;
        FSplitter->OnDblClick = nullptr;
    }
    // The handlers come off while the second editor is still alive. Each of these steps runs on
    // its own, so a failure in one does not leave the other parts standing.
    Step([&] {
        if (Form && FSecondEditor)
            Form->ConnectEditorEvents(FSecondEditor, false);
    });
    Step([this] { delete FSecondEditor.data(); });
    Step([this] { delete FSplitter.data(); });
    // Cleared before the main editor gets the focus; with the second editor gone, eventFilter no
    // longer records that focus, so the pointer stays null.
    FLastSplitEditor = nullptr;
    FMainEditor->setFocus();
    if (Form)
        Form->ConnectEditorEvents(FMainEditor, true);
    FMainEditor->RestoreViewPos(View, false);
}

void TTBXMorvaEditorBasicPanel::CheckSplitCollapse() {
    if (!IsSplit() || !FSplitter)
        return;
    TSplitGeometry Geometry;
    Geometry.TopBottom = Prefs.FSpritJoge;
    const QPoint At = FSplitter->mapTo(FClientPanel, QPoint(0, 0));
    const int CaptionHeight = FCaptionStrip->isVisible() ? FCaptionStrip->height() : 0;
    if (Geometry.TopBottom) {
        // With a visible caption strip 20 high and a second view 5 high, the splitter position is
        // 25, the caption height 20 and the second size 5. A hidden strip adds 0 to the position.
        Geometry.SplitterPos = CaptionHeight + FSecondEditor->height();
        Geometry.CaptionHeight = FCaptionStrip->height();
        Geometry.MainSize = FMainEditor->height();
        Geometry.SecondSize = FSecondEditor->height();
    } else {
        // Side by side the caption strip plays no part, so the position is simply the splitter's x
        // within the client panel.
        Geometry.SplitterPos = At.x();
        Geometry.MainSize = FMainEditor->width();
        Geometry.SecondSize = FSecondEditor->width();
    }
    // This runs inside the splitter's OnMoved, so the page is told by message and can close the
    // split once that call is over.
    if (IsSplitCollapsed(Geometry))
        PostMessage(this, WM_SPLITCOLLAPSED);
}

void TTBXMorvaEditorBasicPanel::RequestHTMLColouring() {
    if (OnColouringRequest)
        OnColouringRequest(this);
}

void TTBXMorvaEditorBasicPanel::ApplyPendingJump() {
    // A negative line leaves the request armed and untouched; a jump that is carried out disarms
    // it at the end, so it happens once.
    if (!FPendingJump.Armed || FPendingJump.Line < 0)
        return;
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetFindMarkVisible(true);
    // The editor named in the request comes first if it still exists, then the view of the split
    // focused last, then the main editor.
    TMorvaEditorSP* Editor = FPendingJump.Editor ? FPendingJump.Editor.data() : nullptr;
    if (!Editor)
        Editor = FLastSplitEditor ? FLastSplitEditor.data() : FMainEditor;
    Editor->setFocus();
    // These go in as line and column and are converted in place to the row and column of this
    // editor, which the caret call expects.
    int Row = FPendingJump.Line, Col = FPendingJump.Column;
    Editor->LineColToRowCol(Row, Col);
    Editor->SetRowCol(Row, Col);
    Editor->ScrollCaretToCenter();
    FPendingJump.Armed = false;
}

void TTBXMorvaEditorBasicPanel::LockDraw() { LockPageEditorsDraw(this, Editors()); }

void TTBXMorvaEditorBasicPanel::UnlockDraw() { UnlockPageEditorsDraw(this); }

void TTBXMorvaEditorBasicPanel::SetCaptionFromPath(const QString& Path) {
    TTBXMorvaDragPanel::SetCaptionFromPath(Path);
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FFileName = Path;
}

void TTBXMorvaEditorBasicPanel::ApplyEditorProp() {
    for (TMorvaEditorSP* Editor : Editors())
        ApplyEditorSettings(Editor);
    // Until the main editor has a window handle the flag is left as it was, so the page does not
    // yet count as having its settings applied.
    if (FMainEditor && FMainEditor->HandleAllocated())
        FEditorPropApplied = true;
}

void TTBXMorvaEditorBasicPanel::SetEditorFileNames(const QString& Text) {
    // The untitled placeholder is not a real document name, so the names the editors hold are
    // kept.
    if (Text == UntitledName())
        return;
    for (TMorvaEditorSP* Editor : Editors())
        if (auto* Document = AsDocumentEditor(Editor))
            Document->SetDocumentName(Text);
}

void TTBXMorvaEditorBasicPanel::SetUntitledNumber(const QString& Number) { FUntitledNumber = Number; }

void TTBXMorvaEditorBasicPanel::SetPageFindMarks(bool On) {
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetFindMarkVisible(On);
}

void TTBXMorvaEditorBasicPanel::SetFindString(const std::string& Text) {
    FFindString = Text;
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetFindString(Text);
}

void TTBXMorvaEditorBasicPanel::SetFountain(TFountain* Fountain) {
    if (!Fountain || !FMainEditor)
        return;
    FMainEditor->SetFountain(Fountain);
    // The second view takes the Cobol values from the main editor after that one has received its
    // new colouring, so the two stay the same.
    if (FSecondEditor) {
        FSecondEditor->SetFountain(Fountain);
        FSecondEditor->CobolColor = FMainEditor->CobolColor;
        FSecondEditor->CobolMode = FMainEditor->CobolMode;
    }
    // The index is looked up by the colouring's object name, so that name must be its type name.
    FFountainIndex = TFountainLoader::GetTypeIndex(Fountain->objectName());
}

void TTBXMorvaEditorBasicPanel::SetFileName(const QString& Name) {
    TTBXMorvaDragPanel::SetFileName(Name);
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FFileName = Name;
    // The tab shows the bare file name and the hint the full one: /docs/notes.txt gives the
    // caption notes.txt and the hint /docs/notes.txt.
    SetCaptionText(DoubleAmpersands(QFileInfo(Name).fileName()));
    SetHint(Name);
}

void TTBXMorvaEditorBasicPanel::SyncPartnerEditor(TMorvaEditorSP* Editor) {
    if (!IsSplit() || !Editor)
        return;
    // Anything other than the main editor is taken to be the second one, so the handlers then flow
    // from it to the main editor.
    TMorvaEditorSP* Partner = Editor == FMainEditor ? FSecondEditor.data() : FMainEditor;
    if (Partner)
        CopyEditorEvents(Editor, Partner);
}

void TTBXMorvaEditorBasicPanel::SetExSearchOptions(TMorvaExSearchOptions Options) {
    FExSearchOptions = Options;
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetExSearchOptions(Options);
}

void TTBXMorvaEditorBasicPanel::ClearPageState() {
    TTBXMorvaDragPanel::ClearPageState();
    for (TMorvaEditorSP* Editor : Editors()) {
        // After this reset, a later ApplyExtPrefsToEditors call with a number other than 0 finds a
        // difference and applies its set again.
        Editor->FExtPrefsIndex = 0;
        Editor->FExtPrefsFixed = false;
        Editor->FDelTabSpace = FileDialogSettings.FDelEndTabSP;
    }
}

void TTBXMorvaEditorBasicPanel::AfterDock() {
    // A page that is not showing must not pull the focus to itself. While split, the view the user
    // was last in gets it back.
    if (FMainEditor && FMainEditor->isVisible())
        GetLastActiveEditor()->setFocus();
}

// Answers the question about a file changed on disk: 0 reloads it, any other value keeps the
// edited text. Either way the list of waiting editors is emptied.
void TTBXMorvaEditorBasicPanel::AnswerFileChanged(int Choice) {
    if (Choice != 0) {
        // Keep the edited text: the file as it is now counts as seen, by every editor of the page.
        if (!FDocumentPath.isEmpty()) {
            // Read once for the page, so both views of a split store the same time and size.
            const TFileStamp Stamp = ReadFileStamp(FDocumentPath);
            for (TMorvaEditorSP* Editor : Editors()) {
                Editor->FStoredFileTime = Stamp.Time;
                Editor->FStoredFileSize = Stamp.Size;
            }
        }
    } else if (FMainEditor) {
        // Reload: the caret and the view come back once the read has ended.
        const TEditorViewPos View = FMainEditor->SaveViewPos();
        // The position is left in the document's restore fields rather than set here, since the
        // text it refers to has not been read yet.
        if (auto* Document = AsDocumentEditor(FMainEditor)) {
            Document->FRestoreRow = View.Row;
            Document->FRestoreCol = View.Col;
            Document->FRestoreTopRow = View.TopRow;
            Document->FRestoreTopCol = View.TopCol;
        }
        if (ReloadDocument)
            ReloadDocument(FMainEditor);
        else
            FMainEditor->LoadFile(FMainEditor->FFileName, FMainEditor->FEncoding, 0);
        // Just the main editor loads; the second view shares its text and needs no more than a
        // repaint.
        FMainEditor->update();
        if (FSecondEditor)
            FSecondEditor->update();
    }
    FWaitingEditors = {};
}

void TTBXMorvaEditorBasicPanel::SetEncodingCode(int Code) {
    // The page keeps the whole int while the editors store a single byte, so a code has to lie
    // between 0 and 255 to be the same in both.
    FEncodingCode = Code;
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FEncoding = static_cast<std::uint8_t>(Code);
}

void TTBXMorvaEditorBasicPanel::SetLineEndCode(int Code) {
    FLineEndCode = Code;
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FLineEnd = Code;
}

void TTBXMorvaEditorBasicPanel::ShowWhitespaceMarks(int Level, const QColor& MarkColor) {
    for (TMorvaEditorSP* Editor : Editors())
        ShowWhitespaceMarksOn(Editor, Level, MarkColor);
}

void TTBXMorvaEditorBasicPanel::SetHighlightText(const std::string& Text) {
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetHighlightText(Text);
}

void TTBXMorvaEditorBasicPanel::SetGuideLinesVisible(bool Visible) {
    for (TMorvaEditorSP* Editor : Editors())
        Editor->SetGuideLinesVisible(Visible);
}

bool TTBXMorvaEditorBasicPanel::IsSplitView() { return IsSplit(); }

TMorvaEditorSP* TTBXMorvaEditorBasicPanel::GetLastActiveEditor() {
    // FLastSplitEditor is null until one of the views has gained focus since the split, and the
    // main editor answers until then.
    if (IsSplit() && FLastSplitEditor)
        return FLastSplitEditor;
    return FMainEditor;
}

void TTBXMorvaEditorBasicPanel::SetExtPrefsFixed(bool Fixed) {
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FExtPrefsFixed = Fixed;
}

void TTBXMorvaEditorBasicPanel::SetFountainFixed(bool Fixed) {
    for (TMorvaEditorSP* Editor : Editors())
        Editor->FFountainFixed = Fixed;
}

void TTBXMorvaEditorBasicPanel::ApplyExtPrefsToEditors(int SetNumber,
                                                       const std::function<void(TMorvaEditorSP*)>& ApplySet) {
    // With SetNumber 3, a main editor at 3 and a second view at 0, only the second is changed. The
    // number is stored after the callback, which therefore still sees the old one, and it is
    // stored even when there is no callback.
    for (TMorvaEditorSP* Editor : Editors())
        if (Editor->FExtPrefsIndex != SetNumber) {
            if (ApplySet)
                ApplySet(Editor);
            Editor->FExtPrefsIndex = SetNumber;
        }
}
