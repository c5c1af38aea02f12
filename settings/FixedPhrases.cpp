/*
 * Holds the phrases in memory as Shift-JIS and moves them to and from the registry. Loading fills
 * the memory; saving writes to the registry alone, so the new texts show up here after the next
 * load. The phrase palette's position is kept under a separate key.
 */
#include "settings/FixedPhrases.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"

#include <array>

namespace {

std::array<std::string, kFixedPhraseCount>& Phrases() {
    // Built on the first call, so its use does not depend on the order in which static objects are
    // initialised.
    static std::array<std::string, kFixedPhraseCount> Store;
    return Store;
}

QString PhraseKey() { return QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\TEIKEI"); }
QString MainKey() { return QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\MAIN"); }
QString PhraseValueName(int Number) { return QStringLiteral("KeySQL%1").arg(Number); }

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
    // Static because the function returns a reference, which must outlive the call.
    static const std::string Empty;
    return Number >= 1 && Number <= kFixedPhraseCount ? Phrases()[Number - 1] : Empty;
}

void SetFixedPhrase(int Number, const std::string& Text) {
    if (Number >= 1 && Number <= kFixedPhraseCount)
        Phrases()[Number - 1] = Text;
}

void LoadFixedPhrases() {
    TRegistry Registry;
    const bool Open = Registry.OpenKey(PhraseKey(), false);
    for (int Number = 1; Number <= kFixedPhraseCount; ++Number) {
        const QString Name = PhraseValueName(Number);
        // A value of another type counts as absent. A stored empty string is still a string, so
        // phrase 1 does not return to "%D" then.
        const bool Stored = Open && Registry.GetDataType(Name) == TRegDataType::rdString;
        SetFixedPhrase(Number, Stored ? InputToSJIS(Registry.ReadString(Name)) : DefaultPhrase(Number));
    }
}

bool SaveFixedPhrases(const std::array<std::string, kFixedPhraseCount>& Texts) {
    try {
        TRegistry Registry;
        if (!Registry.OpenKey(PhraseKey(), true))
            return false;
        // A failure at phrase 4 comes after phrases 1 to 3 have been written; nothing here takes
        // them back.
        for (int Number = 1; Number <= kFixedPhraseCount; ++Number)
            Registry.WriteString(PhraseValueName(Number), cp932::ToUnicode(Texts[Number - 1]));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QPoint ReadPhrasePalettePosition(const QPoint& Default) {
    TRegistry Registry;
    if (!Registry.OpenKey(MainKey(), false))
        return Default;
    // Each coordinate falls back by itself: stored "120" and "abc" with the default (10, 20) give
    // (120, 20).
    const auto Number = [&Registry](const char* Name, int Fallback) {
        const QString Value = QString::fromLatin1(Name);
        bool Ok = false;
        const int Read = Registry.ValueExists(Value) ? Registry.ReadString(Value).toInt(&Ok) : 0;
        return Ok ? Read : Fallback;
    };
    return {Number("TeikeiLeft", Default.x()), Number("TeikeiTop", Default.y())};
}

void WritePhrasePalettePosition(const QPoint& At) {
    try {
        TRegistry Registry;
        if (!Registry.OpenKey(MainKey(), true))
            return;
        Registry.WriteString(QStringLiteral("TeikeiLeft"), QString::number(At.x()));
        Registry.WriteString(QStringLiteral("TeikeiTop"), QString::number(At.y()));
    } catch (const std::exception&) {
    }
}
