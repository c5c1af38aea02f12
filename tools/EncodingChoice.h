#pragma once
// What the two encoding dialogs show after a load that went wrong: the reopen buttons and the
// encoding each stands for, the verdict line and the captions of the two candidates.
#include <QString>

#include <array>
#include <cstdint>

struct TReopenButton {
    const char16_t* Caption;
    int Encoding; // editor encoding code; -1 for the cancel button
};

// The reopen dialog's ten buttons, in order.
inline constexpr std::array<TReopenButton, 10> kReopenButtons = {{
    {u"ShiftJISとして開き直す", 0},
    {u"UTF-8(BOMあり)として開き直す", 1},
    {u"UTF-8(BOMなし)として開き直す", 10},
    {u"UNICODE(LE)として開き直す", 2},
    {u"UNICODE(BE)として開き直す", 3},
    {u"JISとして開き直す", 6},
    {u"EUCとして開き直す", 8},
    {u"UTF-7として開き直す", 11},
    {u"自動判別で開き直す", 9},
    {u"キャンセル", -1},
}};

// The index of the button that reopens in Encoding (its low seven bits); -1 when no button does.
int ReopenButtonIndex(int Encoding);
// "Quillet は " + the long name of the detected encoding + " と判断しています。".
QString ReopenVerdictText(std::uint8_t Detected);
// The candidate's long name with its first character as the keyboard accelerator.
QString CandidateButtonCaption(std::uint8_t Candidate);
