// The recent documents and the replace history as they are stored (comma text) and read back: what
// was added comes back, most recent first, each once, within the limit. A history entry holding the
// stored stand-in for "," itself is the one text that comes back otherwise, and is left out here.
#include "tests/fuzz/FuzzSupport.h"
#include "base/system/PathHelpers.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "base/store/TextSeparators.h"
#include "platform/TStringList.h"

#include <QStringList>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    std::vector<std::string> Added;
    while (!Input.Rest().empty() && Added.size() < 16) {
        const std::string_view Part = Input.Part();
        if (Part.find(kHistoryJoin) == std::string_view::npos)
            Added.emplace_back(Part);
    }

    // The replace history keeps empty entries: every added text counts.
    Prefs.FReplaceStrList.Clear();
    std::vector<std::string> Expected;
    for (const std::string& Text : Added) {
        AddReplaceHistory(Text);
        std::erase_if(Expected, [&Text](const std::string& Old) { return CompareListText(Old, Text, false) == 0; });
        Expected.insert(Expected.begin(), Text);
        if (Expected.size() > kFindHistoryLimit)
            Expected.pop_back();
    }
    const std::string Stored = Prefs.FReplaceStrList.CommaText();
    Prefs.FReplaceStrList.SetCommaText(Stored);
    TStringList Read;
    GetReplaceHistory(Read);
    std::vector<std::string> Got;
    for (int i = 0; i < Read.Count(); ++i)
        Got.push_back(Read.Get(i));
    FuzzCheck(Got == Expected, "the replace history comes back from its stored form");

    TTntStringList Recent;
    QStringList Paths;
    for (const std::string& Text : Added) {
        const QString Path = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
        AddToRecentList(Recent, Path, false);
        if (Path.isEmpty())
            continue;
        Paths.removeIf([&Path](const QString& Old) { return SamePathName(Old, Path); });
        Paths.prepend(Path);
        while (Paths.size() > kRecentListLimit + 1)
            Paths.removeLast();
    }
    TTntStringList Again;
    Again.SetCommaText(Recent.CommaText());
    QStringList GotPaths;
    for (int i = 0; i < Again.Count(); ++i)
        GotPaths << Again.Get(i);
    FuzzCheck(GotPaths == Paths, "the recent documents come back from their stored form");
    return 0;
}
