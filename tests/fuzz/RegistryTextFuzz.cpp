// The text form of a registry hive: parsed, written, parsed again and written again, the two texts
// equal, and what was written never reads as damaged.
#include "tests/fuzz/FuzzSupport.h"
#include "platform/RegistryText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString hive = QStringLiteral("HKEY_CURRENT_USER");
    bool damaged = false;
    const auto root = HiveFromText(QByteArray(reinterpret_cast<const char*>(Data), static_cast<qsizetype>(Size)), hive, &damaged);
    FuzzCheck(root != nullptr, "a hive text always gives a hive");
    const QByteArray written = HiveToText(*root, hive);
    bool damagedAgain = true;
    const auto again = HiveFromText(written, hive, &damagedAgain);
    FuzzCheck(again != nullptr && HiveToText(*again, hive) == written, "a written hive reads back as it was");
    FuzzCheck(!damagedAgain, "a written hive is never damaged");
    return 0;
}
