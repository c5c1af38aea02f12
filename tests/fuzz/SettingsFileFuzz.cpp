// Settings and favourites files of any content: read, they are either taken or refused; a refused
// file leaves every setting as it was and the store in registry mode.
#include "settings/FavoritesFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsTransfer.h"

#include <QFile>

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    // As after the program's start: the colouring loader made, and its lists stored.
    static std::unique_ptr<TQuilletSettingsParts> Host = [] {
        SetRegistryFolder(ScratchFolder() + QStringLiteral("/registry"));
        CreateGlobalLists();
        auto Parts = std::make_unique<TQuilletSettingsParts>();
        Parts->NewFountainLoader();
        return Parts;
    }();
    static const TPrefsSnapshot Fresh = CapturePrefs();
    RestorePrefs(Fresh);
    const QString File = ScratchFolder() + QStringLiteral("/file.ini");
    {
        QFile Out(File);
        FuzzCheck(Out.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file is written");
        Out.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size));
    }
    ConfirmImportedPrograms = [](const QStringList&) { return false; };
    const TPrefsSnapshot Before = CapturePrefs();
    if (!ImportSettingsFile(File))
        FuzzCheck(CapturePrefs() == Before, "a refused settings file changes nothing");
    FuzzCheck(Host->RegManager1->RegType() == rtReg, "the store is back in registry mode");
    const TPrefsSnapshot Between = CapturePrefs();
    if (!ReadFavoritesFile(File))
        FuzzCheck(CapturePrefs() == Between, "a refused favourites file changes nothing");
    return 0;
}
