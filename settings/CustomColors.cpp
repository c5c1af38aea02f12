#include "settings/CustomColors.h"

#include "encoding/EncodingCodes.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"

#include <QColorDialog>
#include <QRegularExpression>

void LoadCustomColors(QColorDialog* Dialog) {
    // Blanks around "=" are the stored default's own ("ColorA = F0FBFF"): they do not split an item.
    QString Text = SJISToWide(Prefs.FUserColorList);
    Text.replace(QRegularExpression(QStringLiteral("\\s*=\\s*")), QStringLiteral("="));
    QStringList& List = CustomColorList();
    List = Text.split(u',', Qt::SkipEmptyParts);
    for (QString& Item : List)
        Item = Item.trimmed();
    for (const QString& Item : List) {
        const qsizetype Equals = Item.indexOf(u'=');
        const QString Name = Item.left(Equals);
        if (Equals < 0 || Name.size() != 6 || !Name.startsWith(QStringLiteral("Color"), Qt::CaseInsensitive))
            continue;
        const int Slot = Name.back().toUpper().unicode() - u'A';
        if (Slot >= 0 && Slot < kCustomColorCount)
            if (const QColor Color = CustomColorFromText(Item.mid(Equals + 1)); Color.isValid())
                QColorDialog::setCustomColor(Slot, Color);
    }
    Q_UNUSED(Dialog); // the custom colours are shared by every colour dialog
}

void SaveCustomColors() { Prefs.FUserColorList = WideToSJIS(CustomColorList().join(u',')); }

void StoreChangedCustomColors(QColorDialog* Dialog, const QList<QRgb>& AtStart) {
    if (CurrentCustomColors() == AtStart)
        return;
    KeepCustomColors(Dialog);
    SaveCustomColors();
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        try {
            Host->RegisterSettings();
            WriteNamedPrefItem(*Host->RegManager1, "FUserColorList");
        } catch (...) {
            // The custom colours are a convenience: a failed write loses only them.
        }
}
