/*
 * Registers the settings items of the table step by step and works out the defaults that the table
 * leaves null. Those defaults are computed at the time of the call, so the variables they read,
 * such as Prefs.StdDir and FixedInitialFolder, must be set before registration.
 */
#include "settings/PrefsItems.h"

#include "colouring/FountainSettings.h"
#include "base/hooks/PrefsStandIns.h"
#include "base/system/UnicodeFiles.h"
#include "base/windows/Monitors.h"
#include "base/system/OSVersion.h"
#include "base/system/SpecialFolders.h"

#include <cstring>

namespace {

QString VistaText() { return IsVistaOrLater() ? QStringLiteral("True") : QStringLiteral("False"); }

// The defaults that depend on the state of the program when the items are registered.
QString ComputedDefault(const char* Name) {
    // Compares with regard to case, unlike FindPrefItem, so the names below must be spelt exactly
    // as in the table.
    const auto is = [Name](const char* Other) { return std::strcmp(Name, Other) == 0; };
    if (is("FMonitorNo"))
        return QString::number(GetPrimaryMonitorNum());
    if (is("StdDir"))
        return Prefs.StdDir;
    if (is("FDefaultDirectoryPath"))
        return FixedInitialFolder;
    if (is("FAsPossibleCenter") || is("FTabMoreHeight"))
        return VistaText();
    if (is("FTemplateDirIchi") || is("FKeywordDirIchi") || is("FMacroDirIchi"))
        return GetDefaultLocationCode();
    if (is("FIEPath"))
        return GetIEPath();
    if (is("FDosFolder"))
        return GetSpecialFolderPathW(CSIDL_PERSONAL);
    // An item with a null default and no case above gets an empty default.
    return QString();
}

void RegisterStep(TRegManager& Manager, TPrefStep Step) {
    // Items marked ByColouring are left to RegisterFountainPrefsItems, so they are not added here
    // as well.
    for (const TPrefItem& item : PrefItems())
        if (item.Step == Step && !item.ByColouring)
            AddPrefsItem(Manager, QString::fromUtf8(item.Name), QString::fromUtf8(item.Section), item.IdentText(),
                         RegisteredDefault(item));
}

} // namespace

const TPrefItem* FindPrefItem(const QString& Name) {
    for (const TPrefItem& item : PrefItems())
        if (Name.compare(QString::fromUtf8(item.Name), Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

// Only a null Default is computed; an empty one is registered as it stands.
QString RegisteredDefault(const TPrefItem& Item) {
    return Item.Default ? QString::fromUtf8(Item.Default) : ComputedDefault(Item.Name);
}

QString BuiltInDefault(const TPrefItem& Item) {
    return Item.BuiltIn ? QString::fromUtf8(Item.BuiltIn) : RegisteredDefault(Item);
}

void AddPrefsItem(TRegManager& Manager, const QString& Name, const QString& Section, const QString& Ident,
                  const QString& DefaultValue) {
    RegisterPrefsItem(Manager, Name, Section, Ident, DefaultValue);
}

// Already includes the general and colouring items through RegisterPrefsItems, so calling that as
// well would register them a second time.
void RegisterMainItems(TRegManager& Manager) {
    RegisterStep(Manager, TPrefStep::MainForm);
    RegisterPrefsItems(Manager);
}

void RegisterPrefsItems(TRegManager& Manager) {
    RegisterStep(Manager, TPrefStep::General);
    RegisterFountainPrefsItems(Manager);
}

void RegisterHTMLPrefsItems(TRegManager& Manager) { RegisterStep(Manager, TPrefStep::Html); }

void RegisterTabEditorPrefsItems(TRegManager& Manager) { RegisterStep(Manager, TPrefStep::TabWindow); }

QString GetDefaultLocationCode() { return IsVistaOrLater() ? QStringLiteral("1") : QStringLiteral("0"); }

// The delimiter is added before joining, which gives "/opt/Internet Explorer/iexplore.exe".
QString GetIEPath() {
    // The program-files folder of this system: where packages outside the distribution go.
    return IncludeTrailingPathDelimiterW(QStringLiteral("/opt")) + QStringLiteral("Internet Explorer/iexplore.exe");
}
