#pragma once
// One row the grep run hands to the result grid: a hit (line from 1, text, column from 1 in Shift-JIS
// bytes) or a message about a whole file (line -1, column 0; marker "1" for a failure, drawn red).
#include <QString>

struct TGrepResultRow {
    QString Path;
    int Line = -1;
    QString Text;
    int Column = 0;
    QString Marker;

    static TGrepResultRow Message(const QString& Path, const QString& Text, bool Failure) {
        return {Path, -1, Text, 0, Failure ? QStringLiteral("1") : QString()};
    }
};
