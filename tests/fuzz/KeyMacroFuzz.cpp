// The key-macro file as it is found on disk: a file is either refused with an empty idle macro or
// read as a recorded macro, and a read macro written out reads back to the same text.
#include "tests/fuzz/FuzzSupport.h"
#include "base/menus/KeyMacro.h"

#include <QBuffer>

namespace {
QByteArray Written(TKeyMacro& Macro) {
    QBuffer Buffer;
    Buffer.open(QIODevice::WriteOnly);
    Macro.SaveToStream(Buffer);
    return Buffer.data();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    QByteArray Bytes(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size));
    QBuffer Input(&Bytes);
    Input.open(QIODevice::ReadOnly);
    TKeyMacro Macro;
    if (!Macro.LoadFromStream(Input)) {
        FuzzCheck(Macro.State() == TKeyMacro::ksIdle && Macro.Data().Count() == 0, "a refused file leaves no macro");
        return 0;
    }
    FuzzCheck(Macro.State() == TKeyMacro::ksRecorded, "a read file is a recorded macro");
    QByteArray Text = Written(Macro);
    QBuffer Again(&Text);
    Again.open(QIODevice::ReadOnly);
    TKeyMacro Copy;
    FuzzCheck(Copy.LoadFromStream(Again), "a written macro reads back");
    FuzzCheck(Copy.Data().Count() == Macro.Data().Count(), "as many records as were written");
    FuzzCheck(Written(Copy) == Text, "the same records");
    return 0;
}
