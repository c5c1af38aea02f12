// A stored external-file entry of any text: no crash, the parts never hold more than the entry, and
// an entry the dialog would have stored ("name=file=path" with a path ending in that file name)
// splits back into its parts.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/Unitgaibu.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const QString Entry = QString::fromUtf8(Input.Rest());
    const TGaibuEntry Split = SplitGaibuEntry(Entry);
    FuzzCheck(Split.Name.size() + Split.File.size() + Split.Path.size() <= Entry.size(), "the parts come from the entry");
    const TGaibuEntry Stored{QString(), QFileInfo(Split.Path).fileName(), Split.Path};
    if (!Stored.File.isEmpty()) {
        const TGaibuEntry Back = SplitGaibuEntry(JoinGaibuEntry(Stored));
        FuzzCheck(Back.File == Stored.File && Back.Path == Stored.Path, "a stored entry reads back");
    }
    return 0;
}
