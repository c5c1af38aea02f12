/*
 * Puts together the program's longer messages from numbered texts, counts and line breaks. Most
 * builders return a QString; the drop-folder notice and the replace question return bytes made by
 * WideToLocaleSJIS. The replace-count text is built in one place and opens both messages about
 * going on to other tabs.
 */
#include "base/messages/MessageTexts.h"

#include "base/system/StringHelpers.h"

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString Number(qint64 Value) { return QString::number(Value); }

// Works byte by byte, which suits Shift_JIS: the second byte of a character is never below 0x40,
// so a 0x26 is a real ampersand. "R&D" becomes "R&&D", which a control that reads "&" as an
// access-key mark shows as "R&D".
std::string DoubleAmpersands(const std::string& Text) {
    std::string Result;
    Result.reserve(Text.size());
    for (char C : Text) {
        Result += C;
        if (C == '&')
            Result += '&';
    }
    return Result;
}

} // namespace

// The size is shown as given, so the caller converts bytes to megabytes first.
QString BuildLargeFileQuestion(qint64 SizeInMB) {
    return CRLF + CRLF + MessageText(90) + Number(SizeInMB) + MessageText(91) + CRLF + MessageText(92) + CRLF + CRLF +
           MessageText(57);
}

QString BuildWrapOffNotice(const QString& Text) {
    return Text + CRLF + CRLF + MessageText(85) + CRLF + MessageText(86) + CRLF + CRLF + MessageText(87);
}

QString BuildSameFileOpenNotice() { return MessageText(150) + CRLF + QStringLiteral("Quillet") + MessageText(151); }

QString BuildRichTextQuestion(const QString& Text) {
    return Text + CRLF + CRLF + MessageText(153) + CRLF + MessageText(154);
}

QString BuildUnknownEncodingQuestion() { return MessageText(79) + CRLF + MessageText(80) + CRLF + CRLF + MessageText(57); }

QString BuildBackgroundColorNotice() {
    return MessageText(51) + CRLF + MessageText(52) + CRLF + MessageText(53) + CRLF;
}

std::string BuildDropFolderNotice() {
    return WideToLocaleSJIS(MessageText(114) + CRLF + MessageText(115) + CRLF + MessageText(116) + CRLF +
                            MessageText(117) + CRLF + CRLF + MessageText(118) + CRLF + MessageText(57));
}

QString BuildManyFilesQuestion(int Count) {
    return Number(Count) + MessageText(149) + MessageText(92) + CRLF + CRLF + MessageText(57);
}

QString BuildClearQuestion(const QString& What) { return What + MessageText(104) + CRLF + MessageText(59); }

QString BuildReplaceCountText(int Count) { return Number(Count) + MessageText(98); }

QString BuildReplaceNextTabQuestion(int Count) { return BuildReplaceCountText(Count) + CRLF + MessageText(162); }

// With Count 3 and Total 12, the first line is 3 and text 98, and the last line holds 12 before
// the same text.
QString BuildReplaceAllTabsText(int Count, int Total) {
    return BuildReplaceCountText(Count) + CRLF + CRLF + MessageText(164) + CRLF + QStringLiteral("トータルで") +
           Number(Total) + MessageText(98);
}

// Both arguments are joined as bytes and must already be in the encoding that WideToLocaleSJIS
// gives; only the fixed words are converted here.
std::string BuildReplaceQuestion(const std::string& FindText, const std::string& ReplaceText) {
    return "'" + DoubleAmpersands(FindText) + "'" + WideToLocaleSJIS(QStringLiteral(" を")) + "\r\n'" +
           DoubleAmpersands(ReplaceText) + "'" + WideToLocaleSJIS(QStringLiteral(" に 置き換えますか？"));
}
