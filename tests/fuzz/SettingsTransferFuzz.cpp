// The settings file: texts of any content the file can carry in the text items, exported, then imported
// into a fresh profile, come back as they were.
#include "platform/Cp932.h"
#include "tests/fuzz/FuzzSupport.h"
#include "settings/PrefsItems.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/SettingsFileParts.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsTransfer.h"

#include <QStringList>
#include <memory>

namespace {

// The text items that every export writes and every import reads back (UserDefFlgEx being set).
bool SettingsFuzzItem(const TPrefItem& Item) {
    return (Item.Kind == TPrefKind::Text || Item.Kind == TPrefKind::Wide) && Item.Coding == TPrefCoding::Plain &&
           (Item.Save & (svGeneral | svTab | svHtml)) != 0 &&
           (Item.Read == TPrefRead::Misc || Item.Read == TPrefRead::FlagEx || Item.Read == TPrefRead::TabWindow ||
            Item.Read == TPrefRead::Html || Item.Read == TPrefRead::HtmlEx);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    static const TPrefsSnapshot Fresh = CapturePrefs();
    static std::unique_ptr<TQuilletSettingsParts> Host = [] {
        SetRegistryFolder(ScratchFolder() + QStringLiteral("/registry"));
        CreateGlobalLists();
        return std::make_unique<TQuilletSettingsParts>();
    }();
    RestorePrefs(Fresh);
    Prefs.UserDefFlgEx = true;
    TFuzzInput Input(Data, Size);
    std::vector<std::pair<const TPrefItem*, std::string>> Sent;
    for (const TPrefItem& Item : PrefItems()) {
        if (Input.Rest().empty())
            break;
        if (!SettingsFuzzItem(Item))
            continue;
        const std::string_view Part = Input.Part();
        // Narrow text the file cannot carry (not code page 932, or reading as UTF-8) is refused by
        // both sides; wide text reaches the file as UTF-7.
        if (Item.Kind != TPrefKind::Wide && FirstLineNotInCodePage932(Part) != 0)
            continue;
        if (Item.Kind == TPrefKind::Wide)
            SetFromDefaultText(Item, QString::fromUtf8(Part.data(), static_cast<qsizetype>(Part.size())));
        else if (!SetFromStoredText(Item, std::string(Part)))
            continue;
        Sent.emplace_back(&Item, StoredTextOf(Item));
    }
    const QString File = ScratchFolder() + QStringLiteral("/settings.ini");
    QString Error;
    FuzzCheck(ExportSettingsFile(File, &Error), "the settings are exported");
    RestorePrefs(Fresh);
    ConfirmImportedPrograms = [](const QStringList&) { return true; };
    FuzzCheck(ImportSettingsFile(File, &Error), "an exported file imports");
    for (const auto& [Item, Text] : Sent)
        FuzzCheck(StoredTextOf(*Item) == Text, Item->Name);
    return 0;
}
