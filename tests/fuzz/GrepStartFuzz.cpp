// The editor's grep start text as the grep tool reads it: the folder, the mask and the search text
// (empty when the editor refused it) come back, and grep-only is set exactly when it was sent.
#include "tests/fuzz/FuzzSupport.h"
#include "base/greptool/GrepCommandLine.h"
#include "mainwindow/GrepToolStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp(); // the launcher field names the running program
    TFuzzInput Input(Data, Size);
    const bool GrepOnly = Input.Byte() & 1;
    const auto Text = [&Input] {
        const std::string_view Part = Input.Part();
        return QString::fromUtf8(Part.data(), static_cast<qsizetype>(Part.size()));
    };
    const QString Folder = QLatin1Char('/') + Text();
    const QString Mask = QLatin1Char('*') + Text();
    const QString Word = Text();
    const TGrepArgumentList Got =
        ReadGrepArguments(HandOverArgumentList(QStringLiteral("/opt/grep"), GrepStartText(Folder, Mask, Word, GrepOnly)));
    FuzzCheck(Got.Folder == Folder, "the folder comes back");
    FuzzCheck(Got.Mask == Mask, "the mask comes back");
    FuzzCheck(Got.FindText == (GrepStartCarriesWord(Word) ? Word : QString()),
              "the search text comes back, or is empty when it was refused");
    FuzzCheck(Got.GrepOnly == GrepOnly, "grep-only comes back");
    return 0;
}
