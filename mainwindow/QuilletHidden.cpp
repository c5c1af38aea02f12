#include "QuilletHidden.h"

#include "FixedPhrases.h"
#include "FormBroadcast.h"
#include "FormGuards.h"
#include "SettingsLoad.h"
#include "StatusPanels.h"

#include <QStatusBar>

TFormQuilletHidden::TFormQuilletHidden(QWidget* Parent)
    : TKestBasicHiddenForm(Parent), TBXMorvaToolStatusBar1(new QStatusBar(this)) {
    setStatusBar(TBXMorvaToolStatusBar1);
    LoadTeikei = LoadFixedPhrases;
    auto* Message = new TSpTBXMorvaStatusLabel(TBXMorvaToolStatusBar1);
    Message->setObjectName(QStringLiteral("LabelMessage"));
    Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TBXMorvaToolStatusBar1->addWidget(Message, 1);
    for (const char* Name : {"TBXLabelSelLength", "TBXLabelWideSelCount", "TBXSubPrefs", "TBXFountain", "TBXLabelMoji",
                             "TBXLabelICr", "TBXLabelShare", "TBXLabelINS", "TBXLabelIME", "TBXLabelCaps",
                             "TBXLabelNum"}) {
        auto* Item = new TSpTBXMorvaStatusLabel(TBXMorvaToolStatusBar1);
        Item->setObjectName(QString::fromLatin1(Name));
        TBXMorvaToolStatusBar1->addPermanentWidget(Item);
    }
    StatusItem(QStringLiteral("TBXSubPrefs"))->setText(QStringLiteral("標準"));
}

TSpTBXMorvaStatusLabel* TFormQuilletHidden::StatusItem(const QString& Name) const {
    return TBXMorvaToolStatusBar1->findChild<TSpTBXMorvaStatusLabel*>(Name);
}

void TFormQuilletHidden::LoadSettings() {
    if (FSettingsLoaded) {
        ReloadSettings(true);
        return;
    }
    FSettingsLoaded = true;
    LoadSettingsAtStartup();
}

LRESULT TFormQuilletHidden::BroadcastPrefsChanged() { return BroadcastToAllForms(WM_PREFSCHANGED); }

void TFormQuilletHidden::KeyMacro1Change() {
    if (!MainFormDestroying())
        BroadcastToEditorWindows(WM_MACROSTATE, true);
}
