#pragma once
// Shared by the colouring benchmarks: the scheme and the text named on the command line, and a text
// as rows of a row store, word wrap off.
#include "engine/EditorScreenStrings.h"
#include "engine/Fountain.h"
#include "colouring/FountainLoader.h"

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

// The built-in scheme of type index Type and at most MaxBytes of File (all of it when negative);
// false, with the reason on standard error, when either cannot be had.
inline bool LoadSchemeAndText(const char* Type, const char* File, std::unique_ptr<TFountain>& Scheme,
                              QByteArray& Text, qint64 MaxBytes = -1) {
    Scheme.reset(TFountainLoader::CreateFountain(std::atoi(Type)));
    if (!Scheme) {
        std::fprintf(stderr, "no built-in colouring of type %s\n", Type);
        return false;
    }
    QFile file(QString::fromLocal8Bit(File));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", File);
        return false;
    }
    Text = MaxBytes < 0 ? file.readAll() : file.read(MaxBytes);
    return true;
}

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
