#pragma once
// The colouring test harness: a text goes through the real row store (word wrap off, or on at a
// width), the store's row-state pass scans it with the scheme, and every row's tokens come back as
// "text:kind" (the engine tests' token dump), so that a scheme's tests are tables of text in and
// tokens out, tokens cut by a wrap included.
#include "tests/engine/TokenDump.h"

#include <string>
#include <vector>

class TFountain;

// The rows of Text (CR LF between lines) with their tokens; Width 0 leaves word wrap off, any other
// width is taken as it stands, also one narrower than the store's own setter allows.
std::vector<TTokenDump> ScanWrapped(TFountain& Scheme, const std::string& Text, int Width = 0);

// Per logical line, the colour each byte is painted in, as the editor paints row by row from the
// stored states (a letter per colour, '.' for blanks and bytes outside tokens): a colouring that does
// not depend on where a wrap falls gives the same for every width. Breaks, when given, receives per
// line the offsets at which the line's second and later display rows begin.
std::vector<std::string> ByteColours(TFountain& Scheme, const std::string& Text, int Width = 0,
                                     std::vector<std::vector<std::size_t>>* Breaks = nullptr);

// The rows of Text with their tokens as ScanColours gives them, each row painted from its stored state.
std::vector<TTokenDump> ScanWrappedColours(TFountain& Scheme, const std::string& Text, int Width = 0);

// The tokens of one row (no state carried in) as "text=ColourName": the published property of the
// scheme that holds the colour, "Bracket<n>" for a bracket item's, "-" for none.
TTokenDump ScanColours(TFountain& Scheme, const std::string& Row);

// Seeded random edits (rows replaced by texts joined from Pieces) at each of Widths (0: word wrap off),
// on a store whose rescan after an edit stops within a few rows: after every edit, each row state the
// store brought up to date equals the state a fresh scan from the top gives that row.
void CheckEditsKeepRowStates(TFountain& Scheme, const std::vector<std::string>& Pieces, unsigned Seed,
                             const std::vector<int>& Widths = {0, 20, 31});

// Text wrapped at Width, then its row Row replaced by NewRow: each row state the store brought up to
// date equals the state a fresh scan from the top gives that row.
void CheckRowEditKeepsRowStates(TFountain& Scheme, const std::string& Text, int Width, int Row,
                                const std::string& NewRow);

// At each of Widths (0: word wrap off), every row of Text gets from the scheme's own row update the
// state that the framework's row update gives it, which takes the row's tokens one at a time.
void CheckRowUpdateTakesEveryToken(TFountain& Scheme, const std::string& Text,
                                   const std::vector<int>& Widths);

// Seeded random Shift-JIS bytes (lone lead bytes at row ends, NUL, tabs, rows up to 32 KB) wrapped at
// random widths from 20 to 2000: painting each row from its stored state, with the text in a buffer of
// its exact size, scans it to its end (its first zero byte) with tokens that never step back.
void CheckRandomBytesScanToRowEnd(TFountain& Scheme, unsigned Seed);

// The wrap widths the tables are run at besides no wrap.
inline const int kWrapWidths[] = {20, 23, 31, 47};
