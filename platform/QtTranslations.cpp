#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace {

// The key names of shortcut texts (menus, key fields) as the desktop writes them, in its own words:
// the toolkit's translations would rename keys ("Ctrl+↓") or garble them. The keys the programs
// name differently from the toolkit get their names here; every other key keeps the toolkit's
// untranslated name.
class TShortcutKeyNames : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* Context, const char* Source, const char*, int) const override {
        if (!Context || std::strcmp(Context, "QShortcut") != 0 || !Source)
            return QString();
        static const struct {
            const char* Toolkit;
            const char* Shown;
        } Renamed[] = {{"Backspace", "BkSp"}, {"Return", "Enter"}, {"PgDown", "PgDn"}};
        for (const auto& Name : Renamed)
            if (std::strcmp(Source, Name.Toolkit) == 0)
                return QString::fromLatin1(Name.Shown);
        return QString::fromUtf8(Source);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallToolkitTranslations() {
    QCoreApplication* Application = QCoreApplication::instance();
    auto* translator = new QTranslator(Application);
    const bool Loaded = translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                        QCoreApplication::installTranslator(translator);
    if (!Loaded)
        delete translator;
    // Installed last, the key names are asked first.
    static QPointer<TShortcutKeyNames> KeyNames;
    if (KeyNames)
        QCoreApplication::removeTranslator(KeyNames);
    else
        KeyNames = new TShortcutKeyNames(Application);
    QCoreApplication::installTranslator(KeyNames);
    return Loaded;
}
