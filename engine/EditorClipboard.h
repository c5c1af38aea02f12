#pragma once
// Text on the clipboard and in drags: every writer puts the text as Unicode for other programs and
// its Shift-JIS bytes under a format of our own, so that text copied between our controls comes back
// byte for byte; readers take our bytes when they are there and convert the Unicode text otherwise.
#include <QString>
#include <cstddef>
#include <string>

class QMimeData;

// The MIME name of the Shift-JIS bytes.
QString SJISTextFormat();
// Puts Text (Shift-JIS) into Data in both forms.
void PutSJISText(QMimeData& Data, const std::string& Text);
// The text of Data as Shift-JIS. A character without a Shift-JIS code becomes "?" and is counted in
// Lost when given. False, with Text empty, when Data holds no text.
bool GetSJISText(const QMimeData* Data, std::string& Text, std::size_t* Lost = nullptr);
