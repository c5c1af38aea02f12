// The preview source of any page text: no crash, and its size stays within bounds:
// the text itself, "<BR>" for each line break, and the folder and "file://" put before each local name
// of a src or href and each candidate of a srcset. Every byte of an address is escaped but letters,
// digits and a few signs, so a byte of a name may take nine (a character of three UTF-8 bytes, each
// written as "%XX"). A tag rewritten once holds no local name any more: rewritten again, it stays as
// it is. The addresses on other hosts that the page's markup names are all http or https
// addresses with a host.
#include "tests/fuzz/FuzzSupport.h"
#include "tools/PreviewSource.h"

#include <QUrl>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const bool LineBreaksAsBR = Input.Byte() & 1;
    const std::string_view Text = Input.Rest();
    const QString Folder = QStringLiteral("/home/u/src ページ");
    const std::vector<std::string> Items = BuildPreviewSource(Text, Folder, LineBreaksAsBR);
    std::size_t Total = 0;
    for (const std::string& Item : Items)
        Total += Item.size();
    // Each item at most its token with every byte taken as nine, the folder (escaped) and "file://"
    // before a local name, and the quotes around it. A tag has one src or href and one srcset, whose
    // candidates but the last each end at a comma.
    const std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
    const std::size_t Commas = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), ','));
    const std::size_t FolderBytes = static_cast<std::size_t>(Folder.toUtf8().toPercentEncoding("/").size());
    FuzzCheck(Total <= 9 * (Text.size() + 2 * Breaks) + (2 * Items.size() + Commas) * (FolderBytes + 24),
              "the source stays within bounds");
    TTokenReader Reader;
    std::string Source(Text);
    for (std::size_t At = Source.find("\r\n"); LineBreaksAsBR && At != std::string::npos; At = Source.find("\r\n", At))
        Source.replace(At, 2, "<BR>");
    Reader.SetText(Source);
    std::size_t Index = 0;
    for (Reader.Next(); Reader.Kind != TTokenReader::tkEnd; Reader.Next()) {
        if (Reader.Token.find_first_not_of("\t\r\n ") == std::string::npos)
            continue;
        FuzzCheck(Index < Items.size(), "every token that is not blank has its item");
        if (Reader.Kind != TTokenReader::tkText)
            FuzzCheck(BuildPreviewSource(Items[Index], Folder, false) == std::vector<std::string>{Items[Index]},
                      "a rewritten tag stays as it is");
        ++Index;
    }
    FuzzCheck(Index == Items.size(), "no item without its token");
    for (const QString& Address : MarkupAddresses(QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size())))) {
        const QUrl Url(Address);
        FuzzCheck(Url.isValid() && !Url.host().isEmpty() && Url.scheme().startsWith(QStringLiteral("http")),
                  "a markup address is a web address with a host");
    }
    return 0;
}
