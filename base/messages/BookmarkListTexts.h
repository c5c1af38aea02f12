#pragma once
// Texts of the bookmark list's rows: the bookmark number of a row mark set, which sets are listed,
// and the padded number column.
#include <QString>

// The lowest bookmark (bits 0 to 9) of a row mark set, else empty.
QString BookmarkNumberText(unsigned Marks);
// False only for a set that is one of the row states 10, 11, 12, 13 or 15 alone.
bool IsListedMarkSet(unsigned Marks);
QString PadTo5(const QString& Text);
