#pragma once
// The bytes a grep run writes for a text, in the file's own form (each line's own break, its encoding
// and byte-order mark, its JIS designations), and the check made before any change is written: the
// file's unchanged text must give back the very bytes it was read from, valid throughout in the
// encoding the change writes, with no part that reads as another encoding.
#include "grep/GrepFileText.h"

#include <string>
#include <string_view>

// Text (CR LF breaks) with each line's own break: the format's breaks in order, its first break for
// lines past them (lines a change added).
std::string WithFileBreaks(std::string_view Text, const TGrepTextFormat& Format);
// The file's bytes for Text (CR LF breaks); false when the encoding has no writer or a character would not come
// back from the bytes.
bool EncodeGrepText(std::string_view Text, const TGrepTextFormat& Format, std::string& Bytes);
// Safe when the file may be changed; otherwise why it may not.
TRoundTrip CheckGivesBack(const TGrepFileText& File);
