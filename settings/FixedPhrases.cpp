#include "FixedPhrases.h"

#include "Cp932.h"
#include "PrefsStandIns.h"
#include "Registry.h"

#include <array>

namespace {

std::array<std::string, kFixedPhraseCount>& Phrases() {
    static std::array<std::string, kFixedPhraseCount> Store;
    return Store;
}

std::string DefaultPhrase(int Number) {
    switch (Number) {
    case 1: return "%D";
    case 2: return "%T";
    case 3: return cp932::FromUnicode(QStringLiteral("次回は、%Dの予定です。"));
    default: return {};
    }
}

} // namespace

const std::string& FixedPhrase(int Number) {
    static const std::string Empty;
    return Number >= 1 && Number <= kFixedPhraseCount ? Phrases()[Number - 1] : Empty;
}

void SetFixedPhrase(int Number, const std::string& Text) {
    if (Number >= 1 && Number <= kFixedPhraseCount)
        Phrases()[Number - 1] = Text;
}

void LoadFixedPhrases() {
    TRegistry Registry;
    const bool Open = Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\TEIKEI"), false);
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number) {
        const QString Name = QStringLiteral("KeySQL%1").arg(Number);
        const bool Stored = Open && Registry.GetDataType(Name) == TRegDataType::rdString;
        SetFixedPhrase(Number, Stored ? cp932::FromUnicode(Registry.ReadString(Name)) : DefaultPhrase(Number));
    }
}
