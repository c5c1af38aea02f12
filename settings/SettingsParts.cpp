/*
 * Owns the components the settings live in and gives the rest of the program access to them
 * through one current instance. The constructor creates the registry manager, the two property
 * sets and the printer under one parent object, then publishes itself for MainSettingsForm. Items
 * are registered only into an empty list, and each new fountain loader replaces the last without
 * leaving editors on the old one's schemes.
 */
#include "settings/SettingsParts.h"

#include "colouring/FountainLoader.h"
#include "base/messages/MessageDialogs.h"
#include "settings/PrefsItems.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/SettingsSave.h"
#include "print/StringsPrinter.h"
#include "engine/Editor.h"

#include <QApplication>

// While true, RegisterSettings and ClearRegItems do nothing, and ReadAndApplySettings does not
// report unreadable values.
bool KeepRegItems = false;
bool PrefsReadFailed = false;
QStringList UnreadablePrefs;

std::function<void(const QStringList&)> ReportUnreadablePrefs = [](const QStringList& Names) {
    ShowMessageW(QStringLiteral("設定の一部を読み込めなかったため、その項目は既定値になりました。\n") +
                     Names.join(QStringLiteral(", ")),
                 nullptr);
};

namespace {

TQuilletSettingsParts*& TheSettingsForm() {
    static TQuilletSettingsParts* parts = nullptr;
    return parts;
}

// Every editor that shows one of Old's schemes takes New's scheme of the same type instead, so that
// Old can go.
void HandSchemesOver(const TFountainLoader& Old, TFountainLoader& New) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* editor = qobject_cast<TEditor*>(widget))
            if (const int index = Old.TypeIndexOf(editor->Fountain()); index >= 0)
                editor->SetFountain(New.Fountain(index));
}

} // namespace

TQuilletSettingsParts::TQuilletSettingsParts() : FComponents(std::make_unique<QObject>()) {
    RegManager1 = new TRegManager(FComponents.get());
    UserProp = TFileExtComponent::Create<TMorvaEditorExProp>(FComponents.get());
    DefProp = TFileExtComponent::Create<TMorvaEditorExProp>(FComponents.get());
    StringsPrinter1 = new TStringsPrinter(FComponents.get());
    StringsPrinter1->setObjectName(QStringLiteral("StringsPrinter1"));
    UseRegistryStore(*RegManager1);
    TheSettingsForm() = this;
}

TQuilletSettingsParts::~TQuilletSettingsParts() {
    // The shared pointer is cleared before the loader it points to goes, and only if it still
    // points to this object's loader.
    if (FFountainLoader && CurrentFountainLoader() == FFountainLoader.get())
        SetCurrentFountainLoader(nullptr);
    FFountainLoader.reset();
    if (TheSettingsForm() == this)
        TheSettingsForm() = nullptr;
}

void TQuilletSettingsParts::RegisterSettings() {
    if (RegManager1->RegItems()->Count() > 0 || KeepRegItems)
        return;
    RegisterMainItems(*RegManager1);
    try {
        RegisterHTMLPrefsItems(*RegManager1);
    } catch (const std::exception&) {
        // The HTML items are optional; the other steps go on.
    }
    RegisterTabEditorPrefsItems(*RegManager1);
}

void TQuilletSettingsParts::ClearRegItems() {
    if (!KeepRegItems)
        RegManager1->RegItems()->Clear();
}

void TQuilletSettingsParts::SaveSettings() { SaveAllSettings(*this); }

TFountainLoader* TQuilletSettingsParts::NewFountainLoader() {
    auto loader = std::make_unique<TFountainLoader>(*RegManager1, FComponents.get());
    // Order matters: editors move to the new loader's schemes and the current pointer is switched
    // before the assignment below destroys the old loader.
    if (FFountainLoader)
        HandSchemesOver(*FFountainLoader, *loader);
    SetCurrentFountainLoader(loader.get());
    FFountainLoader = std::move(loader);
    return FFountainLoader.get();
}

TQuilletSettingsParts* MainSettingsForm() { return TheSettingsForm(); }

// Needs a live TQuilletSettingsParts, since MainSettingsForm returns null before the first is
// built and after the current one is destroyed.
void RegisterPrefsItem(const QString& Name, const QString& Section, const QString& Ident, const QString& DefaultValue) {
    AddPrefsItem(*MainSettingsForm()->RegManager1, Name, Section, Ident, DefaultValue);
}
