// The index entries of recovery copies, read at start from the recovery folder: any bytes either are
// refused or give an entry whose names hold no NUL and that is stored and read back the same.
#include "tests/fuzz/FuzzSupport.h"
#include "editor/RecoveryCopies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const auto Entry = ParseRecoveryEntry(std::string_view(reinterpret_cast<const char*>(Data), Size));
    if (!Entry)
        return 0;
    FuzzCheck(Entry->Pid > 0 && !Entry->Original.empty() && !Entry->Copy.empty(), "an entry names a process and two files");
    FuzzCheck(Entry->Original.find('\0') == std::string::npos && Entry->Copy.find('\0') == std::string::npos,
              "a name holds no NUL that would cut it short");
    FuzzCheck(Entry->DamagedOf.find_first_of(std::string_view("/\0", 2)) == std::string::npos,
              "a copy of damaged bytes names an entry of the index, in no other folder");
    const auto Again = ParseRecoveryEntry(FormatRecoveryEntry(*Entry));
    FuzzCheck(Again && Again->Original == Entry->Original && Again->Copy == Entry->Copy && Again->Pid == Entry->Pid &&
                  Again->Time == Entry->Time && Again->Unsaved == Entry->Unsaved && Again->DamagedOf == Entry->DamagedOf &&
                  Again->CopyState == Entry->CopyState && Again->State == Entry->State,
              "an entry comes back from its stored form");
    return 0;
}
