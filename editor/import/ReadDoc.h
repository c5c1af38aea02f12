#pragma once
// Extracts the text of a word-processor file in the binary Word format, either of the older kind with
// byte text or of the kind with 16-bit text, and recognises RTF files that merely carry the name.
#include "platform/TStringList.h"

#include <QObject>
#include <QString>

#include <stdexcept>

// The byte text of the file could not be read whole.
class EReadDocError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TReadDoc : public QObject {
    Q_OBJECT
public:
    explicit TReadDoc(QObject* Owner = nullptr);

    // 1 when the file is RTF (Lines untouched). Otherwise 0, with the text found in Lines in Shift-JIS:
    // byte text is added line by line, 16-bit text replaces the lines. A file that cannot be read
    // gives 0 and leaves Lines alone; byte text that cannot be read throws EReadDocError.
    int GetText(const QString& FileName, TStringList& Lines);
};
