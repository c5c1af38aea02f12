#include "encoding/InputText.h"

#include "encoding/EncodingCodes.h"
#include "platform/Cp932.h"

#include <QString>

namespace {
// The code page 932 twin of a JIS form, or the character itself. The last three are the code page's
// best fit too, the form a file's own ¢ £ ¬ take when the file is read.
char16_t Twin(char16_t ch) {
    switch (ch) {
    case u'\u301C': return u'\uFF5E'; // WAVE DASH: FULLWIDTH TILDE, 0x8160
    case u'\u2016': return u'\u2225'; // DOUBLE VERTICAL LINE: PARALLEL TO, 0x8161
    case u'\u2212': return u'\uFF0D'; // MINUS SIGN: FULLWIDTH HYPHEN-MINUS, 0x817C
    case u'\u2014': return u'\u2015'; // EM DASH: HORIZONTAL BAR, 0x815C
    case u'\u00A2': return u'\uFFE0'; // CENT SIGN: FULLWIDTH CENT SIGN, 0x8191
    case u'\u00A3': return u'\uFFE1'; // POUND SIGN: FULLWIDTH POUND SIGN, 0x8192
    case u'\u00AC': return u'\uFFE2'; // NOT SIGN: FULLWIDTH NOT SIGN, 0x81CA
    default: return ch;
    }
}
} // namespace

std::string InputToSJIS(QStringView text, std::size_t* lost, std::size_t* missing) {
    QString twins(text.size(), Qt::Uninitialized);
    std::size_t none = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = Twin(text[i].unicode());
        twins[i] = QChar(ch);
        // A surrogate pair is one character without a code; a lone surrogate is one too.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            continue;
        if (cp932::EncodeCharBestFit(ch) < 0)
            ++none;
    }
    if (missing)
        *missing = none;
    return WideToSJIS(twins, lost);
}
