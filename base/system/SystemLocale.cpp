/*
 * Keeps one process-wide Japanese flag in a function-local static, read from the system locale at
 * first use; getter and setter share it by reference.
 */
#include "base/system/SystemLocale.h"

#include <QLocale>

namespace {

bool& JapaneseLocale() {
    static bool Value = QLocale::system().language() == QLocale::Japanese;
    return Value;
}

} // namespace

bool IsJapaneseSystemLocale() { return JapaneseLocale(); }
void SetJapaneseSystemLocale(bool Value) { JapaneseLocale() = Value; }

// Setting the flag affects only the Japanese part: on a Chinese or Korean system the answer stays
// true even when the flag is false.
bool IsFarEastLocale() {
    const QLocale::Language Language = QLocale::system().language();
    return IsJapaneseSystemLocale() || Language == QLocale::Chinese || Language == QLocale::Korean;
}
