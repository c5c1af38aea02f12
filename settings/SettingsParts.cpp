#include "settings/SettingsParts.h"

#include "colouring/FountainLoader.h"
#include "base/MessageDialogs.h"
#include "settings/PrefsItems.h"
#include "base/PrefsStandIns.h"
#include "settings/SettingsSave.h"
#include "print/StringsPrinter.h"

#include <QPointer>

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
    if (CurrentFountainLoader() && !FFountainLoaders.empty() && CurrentFountainLoader() == FFountainLoaders.back().get())
        SetCurrentFountainLoader(nullptr);
    FFountainLoaders.clear();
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
    FFountainLoaders.push_back(std::make_unique<TFountainLoader>(*RegManager1, FComponents.get()));
    SetCurrentFountainLoader(FFountainLoaders.back().get());
    return FFountainLoaders.back().get();
}

TQuilletSettingsParts* MainSettingsForm() { return TheSettingsForm(); }

void RegisterPrefsItem(const QString& Name, const QString& Section, const QString& Ident, const QString& DefaultValue) {
    AddPrefsItem(*MainSettingsForm()->RegManager1, Name, Section, Ident, DefaultValue);
}
