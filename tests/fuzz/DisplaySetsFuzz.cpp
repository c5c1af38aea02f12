// The display sets of a settings file as the import reads them: any file is read or refused without
// a crash, a refused file leaves the sets as they were, and the sets an import gave come back the
// same, in the same order, from their own export.
#include "settings/ExtPrefsObj.h"
#include "tests/fuzz/FuzzSupport.h"
#include "platform/Registry.h"

#include <QFile>
#include <string>
#include <vector>

namespace {

std::vector<std::string> DisplaySetViews() {
    std::vector<std::string> Views;
    for (const TExtPrefsObj* Set : ExtPrefsObjects())
        Views.push_back(Set->ViewName + '|' + std::to_string(Set->FontSize) + '|' + std::to_string(Set->WrapBytes) + '|' +
                        Set->FileExtList()->CommaText());
    return Views;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    static const bool Scratch = (SetRegistryFolder(ScratchFolder() + QStringLiteral("/registry")), true);
    (void)Scratch;
    FreeExtPrefsObjects();
    TExtPrefsObj* Kept = AddExtPrefsObject();
    Kept->ViewName = "kept";
    const std::vector<std::string> Before = DisplaySetViews();
    const QString File = WriteScratchFile(QStringLiteral("sets.ini"), std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (!ImportExtPrefsObjects(File)) {
        FuzzCheck(DisplaySetViews() == Before, "a refused file leaves the sets as they were");
        FreeExtPrefsObjects();
        return 0;
    }
    const std::vector<std::string> Imported = DisplaySetViews();
    const QString Again = ScratchFolder() + QStringLiteral("/again.ini");
    QFile::remove(Again);
    ExportExtPrefsObjects(Again);
    FreeExtPrefsObjects();
    FuzzCheck(ImportExtPrefsObjects(Again), "an export imports again");
    FuzzCheck(DisplaySetViews() == Imported, "the sets come back the same and in their order");
    FreeExtPrefsObjects();
    return 0;
}
