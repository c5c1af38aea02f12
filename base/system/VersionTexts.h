#pragma once
// The program's version strings and the version text made from them.
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// The version strings of the program, registered at start-up: keys "\StringFileInfo\<translation>\<key>"
// where a translation is eight hex digits (language, then code page).
struct TVersionResource {
    QStringList Translations;
    QHash<QString, QString> Strings;
};
void SetVersionResource(std::optional<TVersionResource> Resource);
// The string Key of the first translation, in Shift-JIS; empty when there is no translation or no
// such key, "バージョン情報がありません。" when the program has no version strings at all.
std::string GetVersionInfoText(const QString& Key);
// "r.a.b.c Build d" (or " Beta " in place of " Build ") from the file version "a.b.c.d".
std::string VersionTextOf(const QString& FileVersion, bool Beta);
std::string GetVersionText(bool Beta);
