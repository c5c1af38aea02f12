#pragma once
// Shared by the colouring benchmarks: a text as rows of a row store, word wrap off.
#include "EditorScreenStrings.h"

#include <QByteArray>
#include <string_view>

// Adds each line of Text (lines end in CR LF or LF) to Store as one row.
inline void AddSchemeRows(TEditorScreenStrings& Store, const QByteArray& Text) {
    for (qsizetype start = 0; start < Text.size();) {
        qsizetype end = Text.indexOf('\n', start);
        if (end < 0)
            end = Text.size();
        const qsizetype length = end > start && Text[end - 1] == '\r' ? end - 1 - start : end - start;
        Store.AddRow(std::string_view(Text.constData() + start, static_cast<std::size_t>(length)), 0);
        start = end + 1;
    }
}
