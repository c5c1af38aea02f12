#include "settings/SettingsStoreCheck.h"

#include "base/MessageDialogs.h"
#include "platform/Registry.h"

#include <QDir>

std::function<void(const QString&)> ReportSettingsStore = [](const QString& Text) { ShowMessageW(Text, nullptr); };

void CheckSettingsStore() {
    TRegistryHive& hive = RegistryHiveOf(HKEY_CURRENT_USER);
    const QString file = QDir::toNativeSeparators(hive.FileName());
    if (const std::optional<QString> kept = hive.TakeDamageNote()) {
        QString text = QStringLiteral("設定ファイル %1 が壊れていたため、読み込めた設定だけを使います。").arg(file);
        if (!kept->isEmpty())
            text += QStringLiteral("\n元のファイルは %1 として残しました。").arg(QDir::toNativeSeparators(*kept));
        hive.HoldChanges();
        ReportSettingsStore(text);
    }
    if (!hive.InMemoryOnly() && !hive.CanStore()) {
        hive.KeepInMemoryOnly();
        ReportSettingsStore(
            QStringLiteral("設定ファイル %1 に書き込めません。今回の設定の変更は保存されません。").arg(file));
    }
}

void EndSettingsStartup() { RegistryHiveOf(HKEY_CURRENT_USER).EndHold(); }
