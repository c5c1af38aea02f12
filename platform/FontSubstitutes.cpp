/*
 * Replaces a known font family that is not installed with an installed one. The requested name is
 * looked up in a table that points to one of four candidate lists, and the first installed
 * candidate wins. SubstituteFont applies the same choice to a whole QFont. The lists and the table
 * are built on first use and not changed afterwards.
 */
#include "platform/FontSubstitutes.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {
const QStringList& JapaneseFixed() {
    static const QStringList faces{QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                                   QStringLiteral("IPAexGothic"), QStringLiteral("VL Gothic"),
                                   QStringLiteral("DejaVu Sans Mono")};
    return faces;
}

const QStringList& JapaneseSerifFixed() {
    static const QStringList faces{QStringLiteral("IPAMincho"), QStringLiteral("Noto Serif CJK JP"),
                                   QStringLiteral("Noto Sans Mono CJK JP")};
    return faces;
}

const QStringList& UiSans() {
    static const QStringList faces{QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"),
                                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Liberation Sans")};
    return faces;
}

const QStringList& FixedSans() {
    static const QStringList faces{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                                   QStringLiteral("Noto Sans Mono CJK JP")};
    return faces;
}

// Requested faces, compared without regard to case, with their candidate lists.
const QHash<QString, const QStringList*>& Table() {
    // Keys must be written case-folded, because the lookup folds only the requested name. Folding
    // leaves full-width letters full-width, so the Japanese names need entries apart from their
    // ASCII spellings. The pointers stay valid because the lists are function statics.
    static const QHash<QString, const QStringList*> table{
        {QStringLiteral("ｍｓ ゴシック"), &JapaneseFixed()},   {QStringLiteral("ms gothic"), &JapaneseFixed()},
        {QStringLiteral("ｍｓ 明朝"), &JapaneseSerifFixed()},  {QStringLiteral("ms mincho"), &JapaneseSerifFixed()},
        {QStringLiteral("fixedsys"), &JapaneseFixed()},        {QStringLiteral("terminal"), &JapaneseFixed()},
        {QStringLiteral("ｍｓ ｐゴシック"), &UiSans()},         {QStringLiteral("ms pgothic"), &UiSans()},
        {QStringLiteral("ms ui gothic"), &UiSans()},          {QStringLiteral("tahoma"), &UiSans()},
        {QStringLiteral("ms sans serif"), &UiSans()},         {QStringLiteral("courier new"), &FixedSans()},
    };
    return table;
}
} // namespace

QString SubstituteFontFamily(const QString& Family) {
    const auto found = Table().constFind(Family.toCaseFolded());
    if (found == Table().constEnd())
        return Family;
    // Installed families are listed only for names in the table; any other name has already been
    // returned.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(Family, Qt::CaseInsensitive))
        return Family;
    // List order is preference: for "Tahoma" with only Noto Sans and Liberation Sans installed,
    // the result is "Noto Sans". With no candidate installed the name goes back unchanged.
    for (const QString& face : **found)
        if (installed.contains(face, Qt::CaseInsensitive))
            return face;
    return Family;
}

QFont SubstituteFont(const QFont& Font) {
    const QString family = SubstituteFontFamily(Font.family());
    // An unchanged family returns the caller's font as it is, without setting its family anew.
    if (family == Font.family())
        return Font;
    QFont result(Font);
    result.setFamily(family);
    return result;
}
