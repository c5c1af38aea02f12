// The hand-over frame from a second start: the parser never reads past its input, takes no block
// above the limit, a parsed frame encodes back to the bytes it came from, and its block counts as
// terminated exactly when its text stops at a NUL; the block's text never holds a NUL and has at most
// one unit per two bytes.
#include "tests/fuzz/FuzzSupport.h"
#include "platform/HandOverFrame.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    THandOverFrame Frame;
    qsizetype Consumed = 0;
    if (ParseHandOverFrame(Bytes, Frame, Consumed) == TFrameParse::Complete) {
        FuzzCheck(Consumed <= Bytes.size(), "a frame lies within its input");
        FuzzCheck(Frame.Block.size() <= qsizetype(kMaxHandOverBlock), "a block stays within the limit");
        FuzzCheck(EncodeHandOverFrame(Frame) == Bytes.left(Consumed), "a frame encodes back to its bytes");
        // What a receiver that asks for the NUL refuses: a text that runs to the block's end.
        FuzzCheck(HandOverBlockTerminated(Frame.Block) ==
                      (HandOverBlockText(Frame.Block).size() < Frame.Block.size() / 2),
                  "a block is terminated exactly when its text ends before its last whole unit");
    }
    const QString Text = HandOverBlockText(Bytes);
    FuzzCheck(!Text.contains(QChar(0)), "the text ends at the first NUL");
    FuzzCheck(Text.size() <= Bytes.size() / 2, "the text has at most one unit per two bytes");
    return 0;
}
