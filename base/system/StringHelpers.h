#pragma once
// Small text functions shared by every part of the program. "ANSI" functions take Shift-JIS byte
// text and keep it as bytes: they never stop inside a double-byte character and never rewrite a
// character's code. Positions are 1-based.
#include <QChar>
#include <QString>

#include <span>
#include <string>
#include <string_view>

// The blanks of the full-width trims: blank, tab and the ideographic space (0x81 0x40, U+3000).
std::string TrimLeftFullWidth(std::string_view Text);
std::string TrimRightFullWidth(std::string_view Text);
// The ordinary trim (bytes up to and including the blank at both ends), then both full-width trims.
std::string TrimFullWidth(std::string_view Text);
QString TrimLeftFullWidthW(const QString& Text);
QString TrimRightFullWidthW(const QString& Text);
QString TrimFullWidthW(const QString& Text);
inline std::string LeftTrimSpaces(std::string_view Text) { return TrimLeftFullWidth(Text); }
inline std::string RightTrimSpaces(std::string_view Text) { return TrimRightFullWidth(Text); }
int TrimmedLength(std::string_view Text);
// The text without the control characters and blanks (bytes up to the blank) at either end.
std::string_view OrdinaryTrim(std::string_view Text);

// Removes every trailing CR and LF.
std::string RemoveTrailingLineBreaks(std::string_view Text);
// The last character is a blank, a tab or the ideographic space.
bool EndsWithSpace(std::string_view Text);
// The first blank-separated or quoted token of the trimmed text, with the blank or closing quote
// that ends it; End receives that character's 0-based index, or the trimmed length.
std::string GetFirstToken(std::string_view Text, int& End);
// Splits at the first Separator: Before and After the text around it; not found, Before is the
// whole text and After empty.
void SplitAt(std::string_view Separator, std::string_view Text, std::string& After, std::string& Before);
void SplitAtW(const QString& Separator, const QString& Text, QString& After, QString& Before);

inline bool IsNotEmpty(std::string_view Text) { return !Text.empty(); }
inline bool IsNotEmptyW(const QString& Text) { return !Text.isEmpty(); }
// Something is left after the ordinary trim.
bool IsNotBlank(std::string_view Text);
bool IsNotBlankW(const QString& Text);

// The first element equal to Text without regard to the case of its single-byte letters; -1.
int IndexOfTextInArray(std::string_view Text, std::span<const std::string> Texts);
inline bool IsTextInArray(std::string_view Text, std::span<const std::string> Texts) {
    return IndexOfTextInArray(Text, Texts) >= 0;
}

// Characters of the text: a double-byte character once, a CR LF pair not at all, a lone CR or LF once.
int CountChars(std::string_view Text);
// The double-byte code at Position (first byte) and Position + 1 is one of the machine-dependent
// codes: 0x8540-0x889E, 0xEB40-0xEFFC or 0xF040 and above. False when the code does not fit.
bool IsMachineDependentChar(std::string_view Text, int Position);

// Doubles every "&" that a character other than "&" follows, so a caption shows it as written.
QString EscapeAmpersandsW(const QString& Text);

inline int GreaterOf(int A, int B) { return A > B ? A : B; }
inline int LesserOf(int A, int B) { return A < B ? A : B; }
// Caps Value at High, then raises it to Low (Low wins when Low > High).
inline int ClampHighLow(int Value, int High, int Low) { return GreaterOf(LesserOf(Value, High), Low); }
// Raises Value to Low, then caps it at High (High wins).
inline int ClampLowHigh(int Value, int Low, int High) { return LesserOf(GreaterOf(Value, Low), High); }

// Shift-JIS to wide text and back, always through code page 932 whatever the machine's locale;
// characters without a code become "?".
QString LocaleSJISToWide(std::string_view Text);
std::string WideToLocaleSJIS(const QString& Text);

// Swallows the Enter key (CR becomes 0); other keys pass.
void SuppressEnterKey(QChar& Key);
