// A user colouring file in the Keywords folder: its header read at start-up, then its body on first use.
#include "tests/fuzz/FuzzSupport.h"
#include "colouring/UserFountains.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    static const QString folder = [] {
        QDir(ScratchFolder()).mkpath(QStringLiteral("Keywords"));
        return ScratchFolder() + QStringLiteral("/Keywords");
    }();
    WriteScratchFile(QStringLiteral("Keywords/fuzz.kwd"), std::string_view(reinterpret_cast<const char*>(Data), Size));
    TUserFountainList list;
    list.LoadUserFountains(folder);
    for (int i = 0; i < list.Count(); ++i) {
        TSQLEFountain& scheme = *list.Items(i);
        LoadUserFountain(scheme);
        GetUserFountainShortName(scheme);
        scheme.LongNameW();
    }
    return 0;
}
