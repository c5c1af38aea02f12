/*
 * Loads and saves the grep window's settings, works out where the window opens, and passes theme
 * names. Loading starts from the struct's defaults and overwrites just the entries that can be
 * read. The theme is read from the editor's key but written to the grep's own, so a pick here
 * leaves the editor's choice alone. Registry failures end in defaults or in nothing reported, and
 * do not reach the caller as standard exceptions.
 */
#include "grep/GrepWindowSettings.h"

#include "grep/GrepHistory.h"
#include "platform/Registry.h"

#include <algorithm>

namespace {

const QString kEditorMainKey = QStringLiteral("\\Software\\Morva\\Quillet\\MAIN");

// Value changes only when the whole trimmed text is a decimal int: " 740 " gives 740, while
// "740px", an empty text or a number too large for int leaves it.
void ReadNumber(const TRegistry& Registry, const QString& Name, int& Value) {
    try {
        if (!Registry.ValueExists(Name))
            return;
        bool number = false;
        const int read = Registry.ReadString(Name).trimmed().toInt(&number);
        if (number)
            Value = read;
    } catch (const std::exception&) {
        // A value of another type keeps the default.
    }
}

} // namespace

TGrepWindowSettings LoadGrepWindowSettings() {
    TGrepWindowSettings settings;
    try {
        TRegistry registry;
        if (!registry.OpenKey(TGrepHistories::RegistryKey(), false))
            return settings;
        ReadNumber(registry, QStringLiteral("State"), settings.State);
        ReadNumber(registry, QStringLiteral("Left"), settings.Left);
        ReadNumber(registry, QStringLiteral("Top"), settings.Top);
        ReadNumber(registry, QStringLiteral("Width"), settings.Width);
        ReadNumber(registry, QStringLiteral("Height"), settings.Height);
        ReadNumber(registry, QStringLiteral("TABCOUNT"), settings.TabCount);
    } catch (const std::exception&) {
        return TGrepWindowSettings();
    }
    return settings;
}

void SaveGrepWindowSettings(const TGrepWindowSettings& Settings) {
    try {
        TRegistryTransaction transaction;
        TRegistry registry;
        if (!registry.OpenKey(TGrepHistories::RegistryKey(), true))
            return;
        registry.WriteString(QStringLiteral("State"), QString::number(Settings.State));
        registry.WriteString(QStringLiteral("Left"), QString::number(Settings.Left));
        registry.WriteString(QStringLiteral("Top"), QString::number(Settings.Top));
        registry.WriteString(QStringLiteral("Width"), QString::number(Settings.Width));
        registry.WriteString(QStringLiteral("Height"), QString::number(Settings.Height));
        registry.WriteString(QStringLiteral("TABCOUNT"), QString::number(Settings.TabCount));
        // Reached only after all six writes; a key that does not open or a write that throws
        // leaves without committing.
        transaction.Commit();
    } catch (const std::exception&) {
    }
}

TGrepWindowPlacement GrepWindowPlacement(const TGrepWindowSettings& Settings, const QRect& WorkArea) {
    if (Settings.State == 2)
        return {true, {}};
    // With a work area starting at (0, 25), a stored place of (-40, 10) becomes (0, 25); the
    // stored size is passed on unchanged.
    return {false, QRect(std::max(WorkArea.left(), Settings.Left), std::max(WorkArea.top(), Settings.Top),
                         Settings.Width, Settings.Height)};
}

QString ReadEditorThemeName() {
    try {
        TRegistry registry;
        // A missing key, a missing value, an empty name and an exception all fall through to the
        // default at the end.
        if (registry.OpenKey(kEditorMainKey, false) && registry.ValueExists(QStringLiteral("FThemeString"))) {
            const QString name = registry.ReadString(QStringLiteral("FThemeString"));
            if (!name.isEmpty())
                return name;
        }
    } catch (const std::exception&) {
    }
    return QStringLiteral("Office11Adaptive");
}

void WriteGrepThemeName(const QString& Name) {
    try {
        TRegistry registry;
        if (registry.OpenKey(TGrepHistories::RegistryKey(), true))
            registry.WriteString(QStringLiteral("FThemeString"), Name);
    } catch (const std::exception&) {
    }
}
