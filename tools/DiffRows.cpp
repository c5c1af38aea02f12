/*
 * Turns the change runs of a line comparison into two texts with the same number of rows and one
 * code per row, and steps between the blocks of differences. HashDiffLine gives the value by which
 * two lines count as equal. BuildDiffRows walks both sides along the runs, which must come in text
 * order. DiffStepCode reduces a row's marks to the codes that NextDifferenceRow and
 * PrevDifferenceRow read from their vector.
 */
#include "tools/DiffRows.h"

#include <array>

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> Table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t C = i;
        // Eight shifts, one per bit of the index: 128 reaches 1 after seven, and the eighth turns
        // it into 0xEDB88320, which becomes entry 128.
        for (int Bit = 0; Bit < 8; ++Bit)
            C = (C & 1u) ? 0xEDB88320u ^ (C >> 1) : C >> 1;
        Table[i] = C;
    }
    return Table;
}

constexpr std::array<std::uint32_t, 256> CrcTable = MakeCrcTable();

bool IsLead(unsigned char C) { return (C >= 0x81 && C <= 0x9F) || (C >= 0xE0 && C <= 0xFC); }

void AppendRow(std::string& Text, std::string_view Line) {
    Text.append(Line);
    Text.append("\r\n");
}

} // namespace

std::uint32_t UpdateCRC32(std::uint32_t Crc, std::string_view Bytes) {
    for (const char Byte : Bytes)
        Crc = CrcTable[(Crc ^ static_cast<unsigned char>(Byte)) & 0xFFu] ^ (Crc >> 8);
    return Crc;
}

std::uint32_t HashDiffLine(std::string_view Line, bool IgnoreCase, bool IgnoreBlanks) {
    if (!IgnoreCase && !IgnoreBlanks)
        return Line.empty() ? 0 : ~UpdateCRC32(0xFFFFFFFFu, Line);
    std::string Key;
    Key.reserve(Line.size());
    for (std::size_t i = 0; i < Line.size(); ++i) {
        const auto C = static_cast<unsigned char>(Line[i]);
        // The second byte of a pair may lie in the range of A to Z: 0x83 0x41 must not become 0x83
        // 0x61, so both bytes are copied as they are. A lead byte at the end of the line has no
        // partner and passes through as a single byte.
        if (IsLead(C) && i + 1 < Line.size()) {
            Key.push_back(Line[i]);
            Key.push_back(Line[++i]);
            continue;
        }
        if (IgnoreBlanks && (C == 9 || C == 32))
            continue;
        Key.push_back(IgnoreCase && C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : Line[i]);
    }
    return Key.empty() ? 0 : ~UpdateCRC32(0xFFFFFFFFu, Key);
}

TDiffRows BuildDiffRows(const std::vector<std::string>& Left, const std::vector<std::string>& Right,
                        const std::vector<TDiffChange>& Runs) {
    TDiffRows Rows;
    // Every row goes through here, so both texts and Codes grow together and one row index fits
    // all three.
    const auto Emit = [&Rows](std::string_view L, std::string_view R, TDiffRowCode Code) {
        AppendRow(Rows.LeftText, L);
        AppendRow(Rows.RightText, R);
        Rows.Codes.push_back(Code);
    };
    if (Left.empty()) {
        for (const std::string& Line : Right)
            Emit({}, Line, drRightOnly);
        Rows.RightOnly = static_cast<int>(Right.size());
        return Rows;
    }
    if (Right.empty()) {
        for (const std::string& Line : Left)
            Emit(Line, {}, drLeftOnly);
        Rows.LeftOnly = static_cast<int>(Left.size());
        return Rows;
    }
    const auto LeftCount = static_cast<std::size_t>(Left.size());
    const auto RightCount = static_cast<std::size_t>(Right.size());
    // n and i are the next lines to lay out on the left and on the right. For {a,b,c} against
    // {a,x,c} with a modify run at X 1, Y 1, Range 1, the rows get the codes 10, 13, 10.
    std::size_t n = 0, i = 0;
    const auto EqualUntil = [&](std::size_t X) {
        for (; n < X && n < LeftCount && i < RightCount; ++n, ++i)
            Emit(Left[n], Right[i], drEqual);
    };
    for (const TDiffChange& Run : Runs) {
        const auto X = static_cast<std::size_t>(Run.X), Y = static_cast<std::size_t>(Run.Y);
        const auto Range = static_cast<std::size_t>(Run.Range);
        EqualUntil(X);
        switch (Run.Kind) {
        case dcModify:
            for (std::size_t k = 0; k < Range && X + k < LeftCount && i + k < RightCount; ++k)
                Emit(Left[X + k], Right[i + k], drChanged);
            n = X + Range;
            i = Y + Range;
            Rows.Changed += Run.Range;
            break;
        case dcDelete:
            for (std::size_t k = 0; k < Range && X + k < LeftCount; ++k)
                Emit(Left[X + k], {}, drLeftOnly);
            // The right side does not move: the filler rows use up none of its lines.
            n = X + Range;
            Rows.LeftOnly += Run.Range;
            break;
        case dcAdd:
            for (std::size_t k = 0; k < Range && i + k < RightCount; ++k)
                Emit({}, Right[i + k], drRightOnly);
            i = Y + Range;
            Rows.RightOnly += Run.Range;
            break;
        }
    }
    EqualUntil(LeftCount);
    return Rows;
}

int DiffStepCode(std::uint16_t Marks) {
    // Bookmarks and bit 10 are passed over: marks 0x1008 hold bits 3 and 12 and give 12.
    for (const int Code : {drRightOnly, drLeftOnly, drChanged})
        if (Marks & (1u << Code))
            return Code;
    return 0;
}

int NextDifferenceRow(const std::vector<int>& StepCodes, int Caret) {
    const int Count = static_cast<int>(StepCodes.size());
    if (Caret < 0 || Caret >= Count)
        return -1;
    int Current = StepCodes[static_cast<std::size_t>(Caret)];
    for (int Row = Caret + 1; Row < Count; ++Row) {
        const int Code = StepCodes[static_cast<std::size_t>(Row)];
        // A row without a difference ends the block, so the same code below it counts as new:
        // {13,13,0,13} from row 0 gives 3, while {13,13,11} gives 2.
        if (Code == 0)
            Current = 0;
        else if (Code != Current)
            return Row;
    }
    return -1;
}

namespace {

// One step up to the previous block edge.
int PrevDifferenceStep(const std::vector<int>& Codes, int Row) {
    const auto Code = [&Codes](int R) { return Codes[static_cast<std::size_t>(R)]; };
    // From the first row of a block the search starts one row higher; otherwise it would find the
    // same row again.
    if (Row > 0 && Code(Row - 1) != Code(Row))
        --Row;
    const int Block = Code(Row);
    for (int Above = Row - 1; Above >= 0; --Above) {
        if (Block != 0 && Code(Above) != Block)
            return Above + 1;
        if (Block == 0 && Code(Above) != 0)
            return Above;
    }
    // Reached the top: row 0, or row 1 when row 0 carries no difference.
    return Code(0) != 0 || Codes.size() < 2 ? 0 : 1;
}

} // namespace

int PrevDifferenceRow(const std::vector<int>& StepCodes, int Caret) {
    const int Count = static_cast<int>(StepCodes.size());
    if (Caret < 0 || Caret >= Count)
        return Caret;
    // With {0,13,13,0,0,0} and the caret on row 4, the first step stops on row 2, the last of the
    // block, and the second goes on to row 1.
    int Row = PrevDifferenceStep(StepCodes, Caret);
    const auto Code = [&StepCodes](int R) { return StepCodes[static_cast<std::size_t>(R)]; };
    // On the last row of a block of two or more: once more, to that block's first row.
    if (Row >= 2 && Row <= Count - 3 && Code(Row) != Code(Row + 1) && Code(Row) == Code(Row - 1))
        Row = PrevDifferenceStep(StepCodes, Row);
    return Row;
}
