#pragma once
// What every fuzz target shares: the entry point libFuzzer calls, a reader that cuts one input into
// an options byte and NUL-separated parts, scratch files for readers that take a file name, the Qt
// application some readers need, and the check that stops the run when a documented property breaks.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

class TFuzzInput {
public:
    TFuzzInput(const std::uint8_t* Data, std::size_t Size) : FRest(reinterpret_cast<const char*>(Data), Size) {}
    // The next byte, 0 once the input is used up.
    std::uint8_t Byte();
    // The bytes up to the next NUL (which is dropped), or all that is left.
    std::string_view Part();
    // Everything not yet taken.
    std::string_view Rest() const { return FRest; }

private:
    std::string_view FRest;
};

// Makes the headless Qt application once per process.
void EnsureFuzzApp();

// Writes Bytes to the file Name in a folder of this process's own and gives its path.
QString WriteScratchFile(const QString& Name, std::string_view Bytes);
// The scratch folder itself.
QString ScratchFolder();

// Aborts with the property's name when it does not hold, so that the fuzzer keeps the input.
void FuzzCheck(bool Holds, const char* Property);
