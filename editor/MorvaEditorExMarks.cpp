/*
 * Builds the marks with their default colours, makes each a child of this object and routes its
 * change callback to ChangedProc. Assign copies a whole set mark by mark inside one update
 * bracket, then repairs the highlight and caret-row colours if they came in invalid.
 */
#include "editor/MorvaEditorExMarks.h"

namespace {
const QColor kGray(0x80, 0x80, 0x80);
} // namespace

// Qt deletes the mark together with its parent, so no destructor code is needed for it.
template <class T> T* TMorvaEditorExMarks::Own(T* Mark) {
    Mark->setParent(this);
    Mark->OnChange = [this](QObject* Sender) { ChangedProc(Sender); };
    return Mark;
}

// Colour and visibility are set before Own attaches the callback, so building a mark reports
// nothing.
TEditorMark* TMorvaEditorExMarks::Mark(const QColor& Colour, bool Visible) {
    auto* mark = new TEditorMark;
    mark->SetColor(Colour);
    mark->SetVisible(Visible);
    return Own(mark);
}

TMorvaEditorExMarks::TMorvaEditorExMarks(QObject* Parent)
    : TNotifyPersistent(Parent), FCurrentLine(Mark(kSkyBlue, false)), FDBSpaceMark(Mark(kGray, false)),
      FDeleteRowMark(Mark(kGray, false)), FDoubleByte(Mark(kGray, false)), FErrorLine(Mark(kGray, false)),
      FEvenLine(Mark(kGray, false)), FFindMark(Mark(kGray, false)), FHalfAlpha(Mark(kGray, false)),
      FHalfDoubleByte(Mark(kGray, false)), FHalfInteger(Mark(kGray, false)), FHit(Own(new TFountainColor)),
      FParenMark(Mark(Qt::red, true)), FPlatformDependent(Mark(kGray, false)), FSeigyoCode(Mark(kGray, false)),
      FSpaceMark(Mark(kGray, false)), FSyntaxWordMark(Own(new TFountainColor)), FTabMark(Mark(kGray, false)) {
    FHit->SetBkColor(Qt::cyan);
    ResetSyntaxWordMark();
}

void TMorvaEditorExMarks::ResetSyntaxWordMark() {
    // Assign calls this inside its own bracket, so the two updates nest; each BeginUpdate needs
    // its EndUpdate.
    BeginUpdate();
    FSyntaxWordMark->SetColor(Qt::black);
    FSyntaxWordMark->SetBkColor(Qt::green);
    FSyntaxWordMark->SetStyle({});
    EndUpdate();
}

void TMorvaEditorExMarks::Assign(const QObject* Source) {
    const auto& source = AssignSource<TMorvaEditorExMarks>(Source, this);
    BeginUpdate();
    FCurrentLine->Assign(source.FCurrentLine);
    FDBSpaceMark->Assign(source.FDBSpaceMark);
    FDeleteRowMark->Assign(source.FDeleteRowMark);
    FDoubleByte->Assign(source.FDoubleByte);
    FErrorLine->Assign(source.FErrorLine);
    FEvenLine->Assign(source.FEvenLine);
    FFindMark->Assign(source.FFindMark);
    FHalfAlpha->Assign(source.FHalfAlpha);
    FHalfDoubleByte->Assign(source.FHalfDoubleByte);
    FHalfInteger->Assign(source.FHalfInteger);
    FHit->Assign(source.FHit);
    FParenMark->Assign(source.FParenMark);
    FPlatformDependent->Assign(source.FPlatformDependent);
    FSeigyoCode->Assign(source.FSeigyoCode);
    FSpaceMark->Assign(source.FSpaceMark);
    FSyntaxWordMark->Assign(source.FSyntaxWordMark);
    FTabMark->Assign(source.FTabMark);
    // One missing colour resets the whole highlight: red text without a background ends as black
    // on lime, and its style is dropped too.
    if (!FSyntaxWordMark->Color().isValid() || !FSyntaxWordMark->BkColor().isValid())
        ResetSyntaxWordMark();
    if (!FCurrentLine->Color().isValid())
        FCurrentLine->SetColor(kSkyBlue);
    EndUpdate();
}
