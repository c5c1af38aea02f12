// Each built-in colouring over any bytes: the scanner states of a text edited in one place and
// brought up to date row by row from there equal those of the edited text scanned whole.
#include "engine/EditorScreenStrings.h"
#include "engine/Fountain.h"
#include "colouring/FountainLoader.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/engine/RecordingView.h"

#include <memory>

namespace {

// Ties one store to one view for its whole life. Each holds the other's address, so an object must
// stay where it was built and not be copied.
struct TSchemeStore {
    explicit TSchemeStore(TFountain& Scheme) {
        // Scheme is captured by reference and must outlive this object; the entry point declares
        // it before both stores, so it is destroyed after them.
        View.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
        View.Store = &Store;
        Store.AttachEditor(&View);
    }
    // Members are destroyed in reverse order, View before Store, so detaching here keeps the store
    // from holding a dead view.
    ~TSchemeStore() { Store.DetachEditor(&View); }
    TEditorScreenStrings Store;
    RecordingView View;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    TFuzzInput Input(Data, Size);
    const std::unique_ptr<TFountain> Scheme(TFountainLoader::CreateFountain(Input.Byte() % (TFountainLoader::tiMailLog + 1)));
    if (!Scheme)
        return 0;
    const std::uint8_t EditRow = Input.Byte();
    const std::string_view Before = Input.Part();
    const std::string_view Edit = Input.Part();

    TSchemeStore Edited(*Scheme);
    Edited.Store.UpdateRows(0, 0, Before);
    Edited.Store.RescanAll();
    // An empty store would make the remainder divide by zero. With 5 rows, an EditRow of 12
    // replaces row 2.
    if (Edited.Store.Count() > 0)
        Edited.Store.UpdateRows(EditRow % Edited.Store.Count(), 1, Edit);
    for (int Row = 0; Row < Edited.Store.Count(); ++Row)
        Edited.Store.RescanFrom(Row, false);

    TSchemeStore Whole(*Scheme);
    Whole.Store.UpdateRows(0, 0, StoreText(Edited.Store));
    Whole.Store.RescanAll();
    // Equal counts also keep Row valid in both stores in the loop below.
    FuzzCheck(Whole.Store.Count() == Edited.Store.Count(), "the edited text has the same rows read whole");
    for (int Row = 0; Row < Whole.Store.Count(); ++Row)
        FuzzCheck(Whole.Store.GetRowAttributeData(Row).SameScanState(Edited.Store.GetRowAttributeData(Row)),
                  "a row's scanner state is the same after an edit as after a whole scan");
    return 0;
}
