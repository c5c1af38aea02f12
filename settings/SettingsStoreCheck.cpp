/*
 * Passes each text returned by the start check to a replaceable reporter, by default a message
 * box.
 */
#include "settings/SettingsStoreCheck.h"

#include "base/messages/MessageDialogs.h"
#include "platform/RegistryStartCheck.h"

std::function<void(const QString&)> ReportSettingsStore = [](const QString& Text) { ShowMessageW(Text, nullptr); };

void CheckSettingsStore() {
    for (const QString& text : CheckSettingsFilesAtStart())
        ReportSettingsStore(text);
}
