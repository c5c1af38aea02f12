/*
 * Holds the fixed names of the built-in colouring schemes and the particle that links a short name
 * to the rest of a long one.
 */
#include "base/store/SchemeNames.h"

const QStringList& BuiltInSchemeNames() {
    // Built once on the first call. Position is the type index, PLSQL at 0 and Mail at 19, so
    // reordering would rename schemes.
    static const QStringList names = {
        QStringLiteral("PLSQL用強調ファイル"),    QStringLiteral("HTML用強調ファイル"),
        QStringLiteral("DELPHI用強調ファイル"),   QStringLiteral("JAVA用強調ファイル"),
        QStringLiteral("C/C++用強調ファイル"),    QStringLiteral("PERL用強調ファイル"),
        QStringLiteral("COBOL用強調ファイル"),    QStringLiteral("JSP用強調ファイル"),
        QStringLiteral("VB用強調ファイル"),       QStringLiteral("CSS用強調ファイル"),
        QStringLiteral("UnixShell用強調ファイル"), QStringLiteral("Bat用強調ファイル"),
        QStringLiteral("Ruby用強調ファイル"),     QStringLiteral("PHP用強調ファイル"),
        QStringLiteral("ORA用強調ファイル"),      QStringLiteral("INI用強調ファイル"),
        QStringLiteral("INNO用強調ファイル"),     QStringLiteral("XML用強調ファイル"),
        QStringLiteral("Text用強調ファイル"),     QStringLiteral("Mail用強調ファイル"),
    };
    return names;
}

QString SchemeNameJoin() { return QStringLiteral("用"); }
