// The wide INI reader: a whole file loaded into memory, every key of every section read in each
// typed way (UTF-7 wide values and names among them), and the file's lines given back, read again
// and given back once more unchanged.
#include "platform/Cp932.h"
#include "tests/fuzz/FuzzSupport.h"
#include "base/store/MemIniFileW.h"
#include "platform/TStringList.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TMemIniFileW ini(WriteScratchFile(QStringLiteral("wide.ini"), std::string_view(reinterpret_cast<const char*>(Data), Size)));
    TStringList sections;
    ini.ReadSections(sections);
    for (int s = 0; s < sections.Count(); ++s) {
        const std::string section = sections.Strings(s);
        TStringList keys, values;
        ini.ReadSection(section, keys);
        ini.ReadSectionValues(section, values);
        for (int k = 0; k < keys.Count(); ++k) {
            const std::string key = keys.Strings(k);
            ini.ReadString(section, key, "");
            ini.ReadWideString(section, key, QString());
            ini.ReadWideStringByWideKey(section, key, QString());
            ini.ReadIntegerByWideKey(cp932::ToUnicode(section), cp932::ToUnicode(key), 0);
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadFloat(section, key, 0);
            ini.ReadDate(section, key, QDate());
            ini.ReadTime(section, key, QTime());
            ini.ReadDateTime(section, key, QDateTime());
            QBuffer stream;
            stream.open(QIODevice::ReadWrite);
            ini.ReadBinaryStream(section, key, stream);
        }
    }
    TStringList lines, again;
    ini.GetStrings(lines);
    TMemIniFileW copy(QString{});
    copy.SetStrings(lines);
    copy.GetStrings(again);
    FuzzCheck(again.Text() == lines.Text(), "the lines of an INI read back give the same lines");
    return 0;
}
