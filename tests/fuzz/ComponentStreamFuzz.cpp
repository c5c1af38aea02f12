// Component streams into a colouring scheme and into a store component, in both stored forms: the
// binary stream as the registry keeps it, and the numbered hex lines of an INI file. A stream that
// is refused leaves the object as it was.
#include "engine/ComponentStream.h"
#include "tests/fuzz/FuzzSupport.h"
#include "colouring/SQLEFountain.h"
#include "engine/StoreComponent.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    EnsureFuzzApp();
    TFuzzInput input(Data, Size);
    const std::uint8_t mode = input.Byte();
    const std::string_view stored = input.Rest();

    std::unique_ptr<TStoreComponent> object;
    if (mode & 2)
        object = std::make_unique<TStoreComponent>();
    else
        object.reset(TFountain::Create<TSQLEFountain>());
    const QByteArray before = ComponentStreamOf(*object);
    bool read = false;
    if (mode & 1) {
        read = object->ReadIni(WriteScratchFile("stream.ini", stored), "Fountain", "Fountain");
    } else {
        read = ReadComponentStream(QByteArray(stored.data(), static_cast<qsizetype>(stored.size())), *object);
    }
    if (!read)
        FuzzCheck(ComponentStreamOf(*object) == before, "a refused stream leaves the object as it was");
    return 0;
}
