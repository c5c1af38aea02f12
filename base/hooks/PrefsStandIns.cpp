/*
 * Registers settings items, points a settings store at the registry or an INI file, and owns the
 * program-wide lists. Import and export both switch the store to the INI file first, then run the
 * caller's callback inside one transaction.
 */
#include "base/hooks/PrefsStandIns.h"

#include <memory>

namespace {

std::unique_ptr<TGlobalLists>& TheGlobalLists() {
    static std::unique_ptr<TGlobalLists> lists;
    return lists;
}

void UseIniStore(TRegManager& Store, const QString& FileName) {
    Store.SetRegType(rtIni);
    Store.SetIniFileName(FileName);
}

} // namespace

void RegisterPrefsItem(TRegManager& Store, const QString& Name, const QString& Section, const QString& Ident,
                       const QString& DefaultValue) {
    TRegItem* item = Store.RegItems()->Add();
    item->SetName(Name);
    item->SetSection(Section);
    item->SetIdent(Ident);
    item->SetDefaultValue(DefaultValue);
}

void UseRegistryStore(TRegManager& Store) {
    Store.SetRegType(rtReg);
    Store.SetRegDir(QString::fromLatin1(kProgramRegDir));
}

void UseIniStoreAndLoad(TRegManager& Store, const QString& FileName, const std::function<void(TRegManager&)>& ReadSettings) {
    UseIniStore(Store, FileName);
    TRegManager::TTransaction transaction(Store);
    ReadSettings(Store);
    // An exception from ReadSettings skips the commit, and the store stays on the INI file either
    // way.
    transaction.Commit();
}

void UseIniStoreAndSave(TRegManager& Store, const QString& FileName, const std::function<void(TRegManager&)>& WriteSettings) {
    UseIniStore(Store, FileName);
    TRegManager::TTransaction transaction(Store);
    WriteSettings(Store);
    transaction.Commit();
}

TGlobalLists& CreateGlobalLists() {
    // A second call destroys the earlier lists, so no reference or pointer to them may be kept
    // across it.
    TheGlobalLists() = std::make_unique<TGlobalLists>();
    return *TheGlobalLists();
}

TGlobalLists* GlobalLists() { return TheGlobalLists().get(); }
