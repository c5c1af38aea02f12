// The preview source of any page text: no crash, and its size stays within bounds:
// the text itself, "<BR>" for each line break, and the folder and "file://" put before each local name
// of a src or href and each candidate of a srcset (a sign that an address cannot hold as it is takes
// three bytes there). The
// addresses on other hosts that the page's markup names are all http or https addresses with a host.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/PreviewSource.h"

#include <QUrl>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const bool LineBreaksAsBR = Input.Byte() & 1;
    const std::string_view Text = Input.Rest();
    const QString Folder = QStringLiteral("/home/u/ページ");
    const std::vector<std::string> Items = BuildPreviewSource(Text, Folder, LineBreaksAsBR);
    std::size_t Total = 0;
    for (const std::string& Item : Items)
        Total += Item.size();
    // Each item at most its token with every byte taken as three (a double-byte "?" from the code page,
    // or an escaped sign of the address), the folder and "file://" before a local name, the quotes and
    // the ">" it is closed with. A tag has one src or href and one srcset, whose candidates but the
    // last each end at a comma.
    const std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
    const std::size_t Commas = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), ','));
    FuzzCheck(Total <= 3 * (Text.size() + 2 * Breaks) +
                           (2 * Items.size() + Commas) * (3 * static_cast<std::size_t>(Folder.size()) + 24),
              "the source stays within bounds");
    for (const QString& Address : MarkupAddresses(QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size())))) {
        const QUrl Url(Address);
        FuzzCheck(Url.isValid() && !Url.host().isEmpty() && Url.scheme().startsWith(QStringLiteral("http")),
                  "a markup address is a web address with a host");
    }
    return 0;
}
