// The row store over any text and any edits: after each edit the rows are those a store made from the
// edited text has, and undoing every edit brings the first text back.
//   options byte (bit 0: wrap off), wrap byte (a width of 8 + byte % 32), the text, then edits, each a
//   row byte, a count byte and the replacing text.
#include "engine/EditorScreenStrings.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/engine/RecordingView.h"

namespace {

void SetWrap(TEditorScreenStrings& Store, bool Wrap, int WrapByte) {
    Store.WrapOption().SetWrapByte(WrapByte);
    Store.SetWordWrap(Wrap);
}

bool SameRows(const TEditorScreenStrings& A, const TEditorScreenStrings& B) {
    if (A.Count() != B.Count())
        return false;
    for (int Row = 0; Row < A.Count(); ++Row)
        if (A.Text(Row) != B.Text(Row) || A.GetRowAttribute(Row) != B.GetRowAttribute(Row))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    TFuzzInput Input(Data, Size);
    const bool Wrap = (Input.Byte() & 1) == 0;
    const int WrapByte = 8 + Input.Byte() % 32;
    TEditorScreenStrings Store;
    SetWrap(Store, Wrap, WrapByte);
    Store.UndoObj().SetUndoListMax(1000);
    Store.UpdateRows(0, 0, Input.Part());
    Store.UndoObj().Clear();
    const std::string First = StoreText(Store);

    for (int Edit = 0; Edit < 32 && !Input.Rest().empty(); ++Edit) {
        const int Row = Input.Byte() % (Store.Count() + 1);
        const int Count = Input.Byte() % (Store.Count() - Row + 1);
        const std::string_view Text = Input.Part();
        Store.UpdateRows(Row, Count, Text);
        TEditorScreenStrings Fresh;
        SetWrap(Fresh, Wrap, WrapByte);
        Fresh.UpdateRows(0, 0, StoreText(Store));
        FuzzCheck(SameRows(Store, Fresh), "an edited store has the rows of a store made from its text");
    }
    while (Store.UndoObj().CanUndo())
        Store.Undo();
    FuzzCheck(StoreText(Store) == First, "undoing every edit brings the first text back");
    return 0;
}
