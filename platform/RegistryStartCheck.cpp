/*
 * Looks at both settings hives when a program starts and gathers the messages to show.
 * CheckSettingsFilesAtStart comes first and puts a damaged hive on hold; the program then reads
 * its settings, and EndSettingsFilesStart ends the holds.
 */
#include "platform/RegistryStartCheck.h"

#include "platform/Registry.h"

#include <QDir>

namespace {

// The user's settings and the machine's, which the programs keep alike.
constexpr HKEY kSettingsHives[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

} // namespace

QStringList CheckSettingsFilesAtStart() {
    QStringList told;
    for (const HKEY root : kSettingsHives) {
        TRegistryHive& hive = RegistryHiveOf(root);
        if (const std::optional<QString> kept = hive.TakeDamageNote()) {
            QString text = QStringLiteral("設定ファイル %1 が壊れていたため、読み込めた設定だけを使います。")
                               .arg(QDir::toNativeSeparators(hive.FileName()));
            if (!kept->isEmpty())
                text += QStringLiteral("\n元のファイルは %1 として残しました。").arg(QDir::toNativeSeparators(*kept));
            hive.HoldChanges();
            told << text;
        }
    }
    // Only the user's file is tested for writing; the machine's is looked at for damage alone.
    TRegistryHive& user = RegistryHiveOf(HKEY_CURRENT_USER);
    if (!user.InMemoryOnly() && !user.CanStore()) {
        user.KeepInMemoryOnly();
        told << QStringLiteral("設定ファイル %1 に書き込めません。今回の設定の変更は保存されません。")
                    .arg(QDir::toNativeSeparators(user.FileName()));
    }
    return told;
}

void EndSettingsFilesStart() {
    for (const HKEY root : kSettingsHives) {
        // The try stands inside the loop, so a failure on the user's hive does not keep the
        // machine's hold from being ended.
        try {
            RegistryHiveOf(root).EndHold();
        } catch (const ERegistryException&) {
            // The damaged file stays, kept aside already; a later change tries again.
        }
    }
}
