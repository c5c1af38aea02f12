/*
 * Holds the registry manager with its list of settings items and the fountain loaders, and makes
 * the settings form created last reachable through MainSettingsForm. RegisterSettings fills the
 * list and ClearRegItems empties it; KeepRegItems blocks both. NewFountainLoader also makes its
 * new loader the current one.
 */
#include "QuilletHidden.h"

#include "FountainLoader.h"
#include "MessageDialogs.h"
#include "PrefsItems.h"
#include "PrefsStandIns.h"
#include "SettingsSave.h"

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

QPointer<TFormQuilletHidden>& TheSettingsForm() {
    // The QPointer turns null when the form is destroyed, so MainSettingsForm then answers null
    // instead of a dangling pointer.
    static QPointer<TFormQuilletHidden> form;
    return form;
}

} // namespace

TFormQuilletHidden::TFormQuilletHidden(QObject* Owner)
    : QObject(Owner), RegManager1(new TRegManager(this)),
      UserProp(TFileExtComponent::Create<TMorvaEditorExProp>(this)),
      DefProp(TFileExtComponent::Create<TMorvaEditorExProp>(this)) {
    UseRegistryStore(*RegManager1);
    TheSettingsForm() = this;
}

TFormQuilletHidden::~TFormQuilletHidden() {
    // The loaders are destroyed with the form, so the shared pointer is cleared if it still points
    // to the newest of them; a current loader from elsewhere stays set.
    if (CurrentFountainLoader() && !FFountainLoaders.empty() && CurrentFountainLoader() == FFountainLoaders.back().get())
        SetCurrentFountainLoader(nullptr);
}

void TFormQuilletHidden::RegisterSettings() {
    // A filled list is left as it is, so callers can call this before each use without registering
    // items twice.
    if (RegManager1->RegItems()->Count() > 0 || KeepRegItems)
        return;
    RegisterMainFormItems(*RegManager1);
    try {
        RegisterHTMLPrefsItems(*RegManager1);
    } catch (const std::exception&) {
        // The HTML items are optional; the other steps go on.
    }
    RegisterTabEditorPrefsItems(*RegManager1);
}

void TFormQuilletHidden::ClearRegItems() {
    if (!KeepRegItems)
        RegManager1->RegItems()->Clear();
}

void TFormQuilletHidden::SaveSettings() { SaveAllSettings(*this); }

TFountainLoader* TFormQuilletHidden::NewFountainLoader() {
    FFountainLoaders.push_back(std::make_unique<TFountainLoader>(*RegManager1, this));
    SetCurrentFountainLoader(FFountainLoaders.back().get());
    return FFountainLoaders.back().get();
}

TFormQuilletHidden* MainSettingsForm() { return TheSettingsForm(); }

void RegisterPrefsItem(const QString& Name, const QString& Section, const QString& Ident, const QString& DefaultValue) {
    AddPrefsItem(*MainSettingsForm()->RegManager1, Name, Section, Ident, DefaultValue);
}
