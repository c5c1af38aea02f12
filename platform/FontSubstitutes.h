#pragma once
// Font faces named in settings and streams that this system's machines may not have: each is mapped
// to the first installed face of a short list that looks and measures like it (a Japanese fixed-pitch
// face to a CJK monospace, a UI face to a sans face). The requested size and style are kept.
#include <QFont>
#include <QString>

// The installed family that stands in for Family; Family itself when it is installed or unknown.
QString SubstituteFontFamily(const QString& Family);
// Font with its family replaced by SubstituteFontFamily; size, weight and style unchanged.
QFont SubstituteFont(const QFont& Font);
