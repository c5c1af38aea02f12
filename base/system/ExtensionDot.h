#pragma once
// A file extension written with its leading dot.
#include <QString>

QString EnsureLeadingDot(const QString& Extension);
