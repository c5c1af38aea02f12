/*
 * Wires up the form in its constructor: the key-macro recorder, the status bar labels and the
 * function members that load and save the macro, make the dialog panel and load the phrases.
 * Labels are looked up later by object name, so the names given at construction are what ties
 * other code to them. Changes in the recorder come back through its OnChange handler and go out as
 * a window message, while free code reaches the recorder through MainKeyMacro.
 */
#include "mainwindow/QuilletHidden.h"

#include "editor/DialogEditor.h"
#include "services/PreviewEditors.h"
#include "settings/FixedPhrases.h"
#include "base/windows/FormBroadcast.h"
#include "base/windows/FormGuards.h"
#include "platform/Guarded.h"
#include "base/menus/KeyMacro.h"
#include "editor/MorvaEditorsGeneral.h"
#include "settings/SettingsLoad.h"
#include "base/messages/StatusBarTexts.h"
#include "base/controls/StatusPanels.h"

#include <QBuffer>
#include <QStatusBar>

#include <utility>

TFormQuilletHidden::TFormQuilletHidden(QWidget* Parent)
    : TKestBasicHiddenForm(Parent), TBXMorvaToolStatusBar1(new QStatusBar(this)), KeyMacro1(new TMorvaKeyMacro(this)) {
    KeyMacro1->setObjectName(QStringLiteral("KeyMacro1"));
    HTMLHelp1 = std::make_unique<THTMLHelp>();
    HTMLHelp1->Loaded();
    KeyMacro1->OnChange = [this](QObject*) { KeyMacro1Change(); };
    LoadKeyMacro = [this](const QByteArray& Stored) {
        // QBuffer needs a pointer to a QByteArray it may change, so the const argument is copied;
        // the copy outlives the buffer, which is gone when the lambda returns.
        QByteArray Bytes = Stored;
        QBuffer Stream(&Bytes);
        Stream.open(QIODevice::ReadOnly);
        KeyMacro1->LoadFromStream(Stream);
    };
    SaveKeyMacro = [this] {
        QBuffer Stream;
        Stream.open(QIODevice::WriteOnly);
        KeyMacro1->SaveToStream(Stream);
        return Stream.data();
    };
    // The file dialogs' encoding and preview panel, made on the first dialog.
    CreateDialogEditor = [] {
        auto* Panel = new TDialogEditor;
        SetupPreviewEditor(Panel->FMemo);
        return Panel;
    };
    setStatusBar(TBXMorvaToolStatusBar1);
    LoadTeikei = LoadFixedPhrases;
    auto* Message = new TSpTBXMorvaStatusLabel(TBXMorvaToolStatusBar1);
    Message->setObjectName(QStringLiteral("LabelMessage"));
    Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TBXMorvaToolStatusBar1->addWidget(Message, 1);
    // The order here is the order in which the labels stand in the bar. Each is a child of the bar
    // and carries its object name, and StatusItem needs both to find it.
    for (const char* Name : {"TBXToolWindow1", "TBXLabelSelLength", "TBXLabelWideSelCount", "TBXLabelSelGyoCount",
                             "TBXSubPrefs", "TBXFountain", "TBXLabelMoji",
                             "TBXLabelICr", "TBXLabelShare", "TBXLabelINS", "TBXLabelIME", "TBXLabelCaps",
                             "TBXLabelNum"}) {
        auto* Item = new TSpTBXMorvaStatusLabel(TBXMorvaToolStatusBar1);
        Item->setObjectName(QString::fromLatin1(Name));
        TBXMorvaToolStatusBar1->addPermanentWidget(Item);
    }
    // Has to follow the loop above: until the label exists the lookup gives null.
    StatusItem(QStringLiteral("TBXSubPrefs"))->setText(StandardEntryText());
    // The counts' hints until a selection is first counted.
    for (const auto& [Name, Hint] : {std::pair{"TBXLabelSelLength", "選択バイト数数"},
                                     std::pair{"TBXLabelWideSelCount", "選択文字数"},
                                     std::pair{"TBXLabelSelGyoCount", "選択行数"}})
        StatusItem(QString::fromLatin1(Name))->setToolTip(QString::fromUtf8(Hint));
}

// Null when no label has exactly this name, so a misspelt name shows up only when the result is
// used.
TSpTBXMorvaStatusLabel* TFormQuilletHidden::StatusItem(const QString& Name) const {
    return TBXMorvaToolStatusBar1->findChild<TSpTBXMorvaStatusLabel*>(Name);
}

void TFormQuilletHidden::LoadSettings() {
    if (FSettingsLoaded) {
        ReloadSettings(true);
        return;
    }
    // Set before the load, so a call that comes in while the startup load is running takes the
    // reload branch instead of starting a second one.
    FSettingsLoaded = true;
    LoadSettingsAtStartup();
}

LRESULT TFormQuilletHidden::BroadcastPrefsChanged() { return BroadcastToAllForms(WM_PREFSCHANGED); }

void TFormQuilletHidden::KeyMacro1Change() {
    if (!MainFormDestroying())
        BroadcastToEditorWindows(WM_MACROSTATE, true);
}

TMorvaKeyMacro* MainKeyMacro() {
    // The cast gives null both when there is no settings form and when it is of another class, so
    // callers must check the result.
    auto* Hidden = dynamic_cast<TFormQuilletHidden*>(MainSettingsForm());
    return Hidden ? Hidden->KeyMacro1 : nullptr;
}

void TFormQuilletHidden::BackupDialog1TypeChange(TApCustomOpenLiteDialogW& BackupDialog1) {
    RunGuarded([&] { ApplyBackupDialogTypeExtension(BackupDialog1); });
}
