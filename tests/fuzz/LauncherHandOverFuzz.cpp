// The launcher's arguments as the editor gets them: joined by the launcher, sent in a hand-over block
// inside a frame, read back from the frame and split by the editor. Every list the launcher agrees to
// send comes back as it was; a list it refuses holds an argument that the separator would cut.
#include "tests/fuzz/FuzzSupport.h"
#include "platform/HandOverFrame.h"
#include "mainwindow/HandOverText.h"
#include "companions/LauncherArguments.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    QStringList Arguments;
    while (!Input.Rest().empty() && Arguments.size() < 16) {
        const std::string_view Part = Input.Part();
        Arguments << QString::fromUtf8(Part.data(), static_cast<qsizetype>(Part.size()));
    }
    if (ArgumentBrokenByHandOver(Arguments))
        return 0;
    const QString Text = JoinArgumentList(Arguments);
    THandOverFrame Sent{kHandOverDwData, BuildHandOverBlock(Text), QStringLiteral("/home/u")};
    const QByteArray Bytes = EncodeHandOverFrame(Sent);
    if (Bytes.isEmpty())
        return 0; // over the block limit: never sent
    THandOverFrame Got;
    qsizetype Consumed = 0;
    FuzzCheck(ParseHandOverFrame(Bytes, Got, Consumed) == TFrameParse::Complete && Consumed == Bytes.size(),
              "a frame reads back whole");
    FuzzCheck(SplitHandOverText(HandOverBlockText(Got.Block)) == Arguments, "the arguments come back");
    return 0;
}
