/*
 * Maps an encoding code to its reopen button and builds the dialogs' encoding texts.
 */
#include "tools/EncodingChoice.h"

#include "encoding/EncodingCodes.h"

int ReopenButtonIndex(int Encoding) {
    // 0x8A masks to 10, index 2; the cancel button's -1 can never match a masked code.
    const int code = Encoding & 0x7F;
    for (std::size_t i = 0; i < kReopenButtons.size(); ++i)
        if (kReopenButtons[i].Encoding == code)
            return int(i);
    return -1;
}

QString ReopenVerdictText(std::uint8_t Detected) {
    return QStringLiteral("Quillet は ") + GetEncodingNameW(Detected, true) + QStringLiteral(" と判断しています。");
}

QString CandidateButtonCaption(std::uint8_t Candidate) {
    const QString name = GetEncodingNameW(Candidate, true);
    return name + QStringLiteral("(&") + name.left(1) + u')';
}
