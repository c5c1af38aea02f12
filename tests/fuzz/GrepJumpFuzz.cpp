// The grep tool's "/G=" jump argument as the editor reads it: the path, the find text (empty when the
// sender refused it), the options, the line, the encoding and the column come back as they were sent.
#include "services/CommandParameters.h"
#include "encoding/EncodingCodes.h"
#include "encoding/FileHelpers.h"
#include "tests/fuzz/FuzzSupport.h"
#include "grep/GrepResultFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t Options = Input.Byte();
    const int Line = static_cast<int>(Input.Byte() | Input.Byte() << 8) - 1;
    const int Encoding = Input.Byte();
    const int Column = Input.Byte() | Input.Byte() << 8;
    const std::string_view Name = Input.Part();
    const std::string_view Find = Input.Part();
    TGrepJump Jump;
    // Under a folder that does not exist, so that no link on the way changes the name.
    Jump.Path = QStringLiteral("/nonexistent-fuzz/") + QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size()));
    if (Jump.Path.endsWith(QLatin1Char('/')))
        return 0; // a folder: a hit is always in a file
    Jump.FindText = QString::fromUtf8(Find.data(), static_cast<qsizetype>(Find.size()));
    Jump.OptionCode = MakeOptionCode(Options & 1, Options & 2, Options & 4);
    Jump.Line = QString::number(Line);
    Jump.EncodingCode = Encoding;
    Jump.Column = QString::number(Column);

    const TCommandParameter Got = ParseCommandParameter(MakeGrepJumpArgument(Jump), 9);
    FuzzCheck(Got.Jump && Got.Path == Jump.Path, "the path comes back");
    FuzzCheck(Got.SearchText == (GrepJumpCarriesFindText(Jump.FindText) ? Jump.FindText : QString()),
              "the find text comes back, or is empty when it was refused");
    FuzzCheck(Got.SearchOptions == DecodeDigitFlags(QString::number(Jump.OptionCode)), "the options come back");
    FuzzCheck(Got.Line == Jump.Line, "the line comes back");
    FuzzCheck(Got.Encoding == StoredToEditorEncoding(Encoding), "the encoding comes back");
    FuzzCheck(Got.Column == Column, "the column comes back");
    return 0;
}
