/*
 * Copies lines between a string list and a list of byte arrays by their length, not up to a
 * terminator, so zero bytes inside a line are kept.
 */
#include "engine/ByteLines.h"

QByteArrayList ToByteLines(const TStrings& List) {
    QByteArrayList lines;
    lines.reserve(List.Count());
    for (int i = 0; i < List.Count(); ++i) {
        const std::string line = List.Get(i);
        lines << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    }
    return lines;
}

void FromByteLines(const QByteArrayList& Lines, TStrings& List) {
    List.BeginUpdate();
    List.Clear();
    for (const QByteArray& line : Lines)
        List.Add(line.toStdString());
    List.EndUpdate();
}
