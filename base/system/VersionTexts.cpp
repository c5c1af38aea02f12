/*
 * Keeps one set of version strings for the whole process and makes Shift-JIS texts from it.
 * SetVersionResource has to run before the first query, since until then every lookup returns the
 * notice text. GetVersionText looks up the file version, converts it back to a wide string and
 * passes it to VersionTextOf for layout.
 */
#include "base/system/VersionTexts.h"

#include "base/system/StringHelpers.h"

namespace {

std::optional<TVersionResource>& VersionResource() {
    static std::optional<TVersionResource> Resource;
    return Resource;
}

} // namespace

void SetVersionResource(std::optional<TVersionResource> Resource) { VersionResource() = std::move(Resource); }

std::string GetVersionInfoText(const QString& Key) {
    const std::optional<TVersionResource>& Resource = VersionResource();
    if (!Resource)
        return WideToLocaleSJIS(QStringLiteral("バージョン情報がありません。"));
    if (Resource->Translations.isEmpty())
        return {};
    const QString Path = QStringLiteral("\\StringFileInfo\\") + Resource->Translations.first() + u'\\' + Key;
    return WideToLocaleSJIS(Resource->Strings.value(Path));
}

std::string VersionTextOf(const QString& FileVersion, bool Beta) {
    const qsizetype LastDot = FileVersion.lastIndexOf(u'.');
    const QString Release = LastDot < 0 ? FileVersion : FileVersion.left(LastDot);
    const QString Build = LastDot < 0 ? QString() : FileVersion.mid(LastDot + 1);
    return WideToLocaleSJIS(QStringLiteral("r.") + Release +
                            (Beta ? QStringLiteral(" Beta ") : QStringLiteral(" Build ")) + Build);
}

std::string GetVersionText(bool Beta) {
    return VersionTextOf(LocaleSJISToWide(GetVersionInfoText(QStringLiteral("FileVersion"))), Beta);
}
