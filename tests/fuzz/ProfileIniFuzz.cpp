// The profile INI reader (code page 932, key by key as it stands on disk): a section name and a key
// name, then the file. Reads of the named and of a fixed key, then a write and a read back.
#include "tests/fuzz/FuzzSupport.h"
#include "platform/ProfileIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput input(Data, Size);
    const std::string section(input.Part());
    const std::string key(input.Part());
    TProfileIniFile ini(WriteScratchFile(QStringLiteral("profile.ini"), input.Rest()));
    ini.ReadString(section, key, "");
    ini.ReadInteger(section, key, 0);
    for (const std::string& name : ini.ReadSection(section))
        ini.ReadString(section, name, "");
    ini.ReadSectionValues(section);
    TProfileIniFile::FoldName(section);

    ini.WriteString("Fuzz", "Written", "value");
    FuzzCheck(ini.ReadString("Fuzz", "Written", "") == "value", "a written key reads back");
    ini.DeleteKey("Fuzz", "Written");
    FuzzCheck(ini.ReadString("Fuzz", "Written", "gone") == "gone", "a deleted key is gone");
    return 0;
}
