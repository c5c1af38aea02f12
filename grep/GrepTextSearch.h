#pragma once
// The searches and replacements of a grep run on a whole text with the file's own line breaks (CR LF,
// CR or LF, mixed or not), shared by the work editor and the worker threads of a run: a pattern meets
// exactly the break bytes the file holds. A line starts after a lone CR as after an LF ("^"), so a
// hit ends at a lone CR at the latest and never runs on into the next line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TTextMatcher;

// One hit: its row (= line, the work editor does not wrap), its 0-based byte column in the row and
// the whole line that holds it. A hit that starts inside a line's break belongs to that line.
struct TGrepHit {
    int Row = 0;
    int Col = 0;
    std::string LineText;
};

// How a search meets the lines of a text.
enum class TGrepLines {
    // The whole text is the subject, breaks included: for a pattern that spans lines.
    Whole,
    // Each line is a subject of its own, without its break, as the replace and the editor's Find take
    // a pattern that spans no lines: "$", "\s" or "[^a]" then never reach into the break or the next
    // line.
    ByRow,
    // A pattern that finds the same hits both ways, such as plain text, which holds no break: the
    // whole text, which is faster, and line by line on from the line where a search gives up.
    Either,
};

// How FindAllHitsIn goes through a text.
struct TGrepHitSearch {
    TGrepLines Lines = TGrepLines::Whole;
    // Stops the search early once it says so.
    std::function<bool()> Cancelled;
    // Offsets of the "?" standing for characters the text has no form for, in order: "." and classes
    // take each as one character, while a "?" typed never matches one.
    const std::vector<std::size_t>* Placeholders = nullptr;
    // Offsets of the two-byte twins of characters the editor shows as a one-byte "?", in order: a
    // hit's column counts each as that one byte, so that it names the place the editor shows.
    const std::vector<std::size_t>* Twins = nullptr;
    // When given, a line whose search gives up loses only its own hits and is counted here (unless the
    // lines are Whole); else the give-up is raised.
    int* GaveUpLines = nullptr;
};

// Line breaks (CR LF, CR or LF) in Bytes[From, To), sixteen bytes at a time; LineStart becomes the
// place after the last CR or LF among them, and stays as it is when there is none.
int CountBreaks(std::string_view Bytes, std::size_t From, std::size_t To, std::size_t& LineStart);

// Every hit of the matcher in the text, in text order. Raises what the matcher raises.
std::vector<TGrepHit> FindAllHitsIn(TTextMatcher& Matcher, std::string_view Text, const TGrepHitSearch& How = {});

// Replaces every hit, line by line when ByRow, else over the whole text; the replacement's groups are
// expanded by a matcher that has them, and each line break it brings is written as NewBreak (line-end
// code: 1 CR LF, 2 CR, 3 LF). Everything else keeps its bytes, the breaks a hit leaves or takes
// included. Returns the number of hits whose replacement changed the text; Result is left as it was
// when there is none.
int ReplaceAllHitsIn(TTextMatcher& Matcher, std::string_view Text, std::string_view Replacement, bool ByRow,
                     std::uint8_t NewBreak, std::string& Result);
