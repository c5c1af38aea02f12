#pragma once
// The non-visual parts of the main form's settings layer (TFormQuilletHidden is made of these and its
// window layers): the settings manager, the user's and the default editor properties, the fountain
// loaders the loads make, and the hooks by which the parts of the program that own a stored object
// (key macro, printer, fixed phrases) take part in a load or a save. Loading and saving are the
// routines of SettingsLoad.h and SettingsSave.h.
#include "editor/MorvaEditorExProp.h"
#include "base/store/RegMng.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <memory>

class TFountainLoader;

class TQuilletSettingsParts {
public:
    TQuilletSettingsParts();
    virtual ~TQuilletSettingsParts();
    TQuilletSettingsParts(const TQuilletSettingsParts&) = delete;
    TQuilletSettingsParts& operator=(const TQuilletSettingsParts&) = delete;

    TRegManager* RegManager1;
    TMorvaEditorExProp* UserProp;
    TMorvaEditorExProp* DefProp;
    // The printer component whose properties are stored as PRINTER; null until one exists.
    QObject* StringsPrinter1 = nullptr;

    // Registers every item when none is registered and no export or import keeps them.
    void RegisterSettings();
    // Empties the items unless an export or import keeps them.
    void ClearRegItems();
    // Writes every setting to the registry (see SettingsSave.h). Errors reach the caller.
    virtual void SaveSettings();

    // Makes a new fountain loader over the settings and makes it the program's in place of the one
    // made before, which goes: the editors that show one of its schemes take the new loader's scheme
    // of the same type.
    TFountainLoader* NewFountainLoader();

    // Hooks of the parts that own what is stored.
    std::function<void(const QByteArray&)> LoadKeyMacro; // the stored key macro, not empty
    std::function<QByteArray()> SaveKeyMacro;            // the key macro, empty when none
    std::function<void()> LoadTeikei;                    // the fixed phrases

private:
    // Owns the components above.
    std::unique_ptr<QObject> FComponents;
    std::unique_ptr<TFountainLoader> FFountainLoader;
};

// The parts made last (the main form's), while they exist; null before.
TQuilletSettingsParts* MainSettingsForm();
// Registers an item in the main form's settings manager.
void RegisterPrefsItem(const QString& Name, const QString& Section, const QString& Ident, const QString& DefaultValue);

// Set by the settings export and import for their whole run: the items stay registered as they are.
extern bool KeepRegItems;
// Set when a value could not be read in the last load (that item took its default).
extern bool PrefsReadFailed;
// The names of those items.
extern QStringList UnreadablePrefs;
// Tells the user once that settings could not be read; by default a warning box.
extern std::function<void(const QStringList& Names)> ReportUnreadablePrefs;
