// A replace run of the grep tool over one fuzzed file: the find text (letters and digits), the
// replacement (without control characters) and the file's bytes, as NUL-separated parts. The run either leaves the file byte for
// byte, or the file read before and after (in the encoding the run read it in) differs only where
// the find text stood: each hit has become the replacement, every other character and every line
// break is as it was.
#include "platform/Cp932.h"
#include "editor/DocumentDecode.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingDetect.h"
#include "tests/fuzz/FuzzSupport.h"
#include "grep/GrepDriver.h"
#include "platform/Registry.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Letters and digits only: a plain text whose hits are found here without the matcher.
std::string FindTextOf(std::string_view Part) {
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string find;
    for (const char c : Part.substr(0, 8))
        find += kLetters.find(c) != std::string_view::npos ? c : kLetters[std::uint8_t(c) % kLetters.size()];
    return find.empty() ? std::string("a") : find;
}

// Every occurrence of Find in the Shift-JIS text replaced, stepping a whole character at a time as the
// matcher does, so that a hit never starts on a trail byte.
std::string ReplacedByHand(std::string_view Text, std::string_view Find, std::string_view Replacement) {
    std::string out;
    for (std::size_t i = 0; i < Text.size();) {
        if (Text.substr(i, Find.size()) == Find) {
            out += Replacement;
            i += Find.size();
            continue;
        }
        const std::size_t step = cp932::IsLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size() ? 2 : 1;
        out += Text.substr(i, step);
        i += step;
    }
    return out;
}

std::string Decoded(const QByteArray& Bytes, std::uint8_t Encoding) {
    return DecodeDocumentBytes(Bytes, Encoding, false).Text;
}

// One driver for the whole fuzz run: its work editor is a widget, made once in an application of
// widgets, at home in the scratch folder, where the run's history lists go too.
struct TReplaceRun {
    TReplaceRun() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        UseTestHome(ScratchFolder() + QStringLiteral("/home"));
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        App = std::make_unique<QApplication>(argc, argv);
        SetRegistryFolder(ScratchFolder() + QStringLiteral("/registry"));
        Host.ConfirmOkCancel = [](const QString&) { return true; };
        Driver = std::make_unique<TGrepDriver>(Cond, Host, Histories);
        Driver->WorkerThreads = 1;
        // A run ends in its program folder: here the folder the fuzzer works in, whose relative paths
        // (corpus, findings) must keep naming the same places.
        Driver->ProgramFolder = QDir::currentPath() + u'/';
        Cond.CheckBoxKubetu = true; // the hits found by hand are case-sensitive
        Cond.ComboBoxFile = QStringLiteral("fuzz.txt");
    }
    std::unique_ptr<QApplication> App;
    TGrepConditions Cond;
    TGrepHost Host;
    TGrepHistories Histories;
    std::unique_ptr<TGrepDriver> Driver;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TReplaceRun run;
    TFuzzInput input(Data, Size);
    const std::string find = FindTextOf(input.Part());
    std::string replacement(input.Part().substr(0, 8));
    // Text one types: no control characters (an escape or a shift would be JIS's own).
    std::erase_if(replacement, [](char c) { return std::uint8_t(c) < 0x20 || c == 0x7F; });
    const QString wideReplacement = SJISToWide(replacement);
    const std::string_view bytes = input.Rest();
    const QString path = WriteScratchFile(QStringLiteral("fuzz.txt"), bytes);

    run.Cond.ComboBoxDir = ScratchFolder();
    run.Cond.ComboBoxFindStr = QString::fromLatin1(find);
    run.Cond.ComboBoxReplaceStr = wideReplacement;
    run.Driver->StartChangeRun(QStringLiteral("置換"), gmReplace);

    QFile file(path);
    FuzzCheck(file.open(QIODevice::ReadOnly), "the file is still there");
    const QByteArray before(bytes.data(), qsizetype(bytes.size()));
    const QByteArray after = file.readAll();
    if (after == before)
        return 0;
    // The run read the file in the encoding detected; it writes the same one back.
    const std::uint8_t encoding = DetectBytesEncoding(bytes, false);
    const std::string written = WideToSJIS(wideReplacement);
    // Compared as characters: code page 932 gives some characters two codes (the IBM extensions and
    // their NEC-selected twins), and an encoding other than Shift-JIS reads back as either.
    FuzzCheck(SJISToWide(Decoded(after, encoding)) == SJISToWide(ReplacedByHand(Decoded(before, encoding), find, written)),
              "a changed file differs from the old one only at the hits");
    return 0;
}
