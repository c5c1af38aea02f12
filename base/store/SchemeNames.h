#pragma once
// The names of the built-in colouring schemes.
#include <QString>
#include <QStringList>

// The names of the twenty built-in colouring schemes by type index.
const QStringList& BuiltInSchemeNames();
// Between a scheme's short name and "強調ファイル" in long names.
QString SchemeNameJoin();
