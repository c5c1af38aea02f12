#pragma once
// UTF-7 (RFC 2152). Letters, digits, ' ( ) , - . / : ? space, tab, CR and LF are written directly,
// and so are the optional characters ! # $ % & * ; < = > @ [ ] ^ _ ` { | } and the double quote;
// everything else goes into base64 runs of 16-bit units.
#include <QString>
#include <QStringView>
#include <cstddef>
#include <string>
#include <string_view>

class ByteWriter;

// ASCII-only output; the same text always gives the same bytes. A plus sign outside a run is written
// "+-"; a run is closed by "-" only when a base64 character or "-" follows it.
std::string WideToUTF7(QStringView text);
// The same, written to `out` (which may stream the bytes away as it goes).
void WideToUTF7(QStringView text, ByteWriter& out);

// Decodes as far as the input goes: "+-" is a plus sign, the "-" that ends a run is dropped, any
// other character ends the run and is kept. `lost` counts malformed pieces: runs with bits left over,
// bytes above 7F (which become U+FFFD).
QString UTF7ToWide(std::string_view text, std::size_t* lost = nullptr);
