/*
 * Builds the five marks and copies their values; each mark reports changes through OnChange to the
 * marks object that owns it, and an update bracket turns a full copy into one signal.
 */
#include "engine/EditorMarks.h"

void TEditorMark::Assign(const QObject* Source) {
    // Copying the whole struct carries along any value later added to TValues.
    F = AssignSource<TEditorMark>(Source, this).F;
    Changed();
}

TEditorMarks::TEditorMarks(QObject* Parent)
    : TNotifyPersistent(Parent), FEofMark(CreateMark()), FRetMark(CreateMark()), FWrapMark(CreateMark()),
      FHideMark(CreateMark()), FUnderline(CreateMark()) {}

TEditorMark* TEditorMarks::CreateMark() {
    auto* mark = new TEditorMark(this);
    mark->OnChange = [this](QObject* Sender) { ChangedProc(Sender); };
    return mark;
}

void TEditorMarks::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorMarks>(Source, this);
    BeginUpdate();
    FEofMark->Assign(source.FEofMark);
    FRetMark->Assign(source.FRetMark);
    FWrapMark->Assign(source.FWrapMark);
    FHideMark->Assign(source.FHideMark);
    FUnderline->Assign(source.FUnderline);
    EndUpdate();
}
