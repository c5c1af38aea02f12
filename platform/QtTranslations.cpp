#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <clocale>
#include <cstring>
#include <optional>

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

// LC_ALL outranks every other locale variable; its value before PrepareJapaneseToolkitLocale.
struct TSavedLocale {
    bool Prepared = false;
    std::optional<QByteArray> All;
};
TSavedLocale& SavedLocale() {
    static TSavedLocale saved;
    return saved;
}

// Texts of the toolkit that its Japanese catalogue lacks: the type names of the file dialogs' lists.
class TMissingToolkitTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* Context, const char* Source, const char* Disambiguation, int N) const override {
        Q_UNUSED(Disambiguation);
        Q_UNUSED(N);
        if (qstrcmp(Context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* Source;
            const char16_t* Text;
        } kTexts[] = {{"Folder", u"フォルダー"}, {"Drive", u"ドライブ"}, {"File", u"ファイル"}, {"%1 File", u"%1 ファイル"}};
        for (const auto& entry : kTexts)
            if (qstrcmp(Source, entry.Source) == 0)
                return QString::fromUtf16(entry.Text);
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void PrepareJapaneseToolkitLocale() {
    TSavedLocale& saved = SavedLocale();
    if (!saved.Prepared && qEnvironmentVariableIsSet("LC_ALL"))
        saved.All = qgetenv("LC_ALL");
    saved.Prepared = true;
    qputenv("LC_ALL", "ja_JP.UTF-8");
}

bool InstallToolkitTranslations() {
    TSavedLocale& saved = SavedLocale();
    if (saved.Prepared) {
        saved.Prepared = false;
        if (saved.All)
            qputenv("LC_ALL", *saved.All);
        else
            qunsetenv("LC_ALL");
        std::setlocale(LC_ALL, ""); // the C library's locale as the user's environment gives it
    }
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    static const bool loaded = [] {
        QCoreApplication::installTranslator(new TMissingToolkitTexts(QCoreApplication::instance()));
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
            QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
        return false;
    }();
    // Installed last, the key names are asked first.
    static QPointer<TShortcutKeyNames> KeyNames;
    if (KeyNames)
        QCoreApplication::removeTranslator(KeyNames);
    else
        KeyNames = new TShortcutKeyNames(QCoreApplication::instance());
    QCoreApplication::installTranslator(KeyNames);
    return loaded;
}
