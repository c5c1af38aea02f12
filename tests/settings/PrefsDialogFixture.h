#pragma once
// The preferences dialog over a scratch registry: shown and filled as the user sees it.
#include "tests/settings/SettingsFixture.h"

#include "settings/dialogs/PrefsControls.h"
#include "settings/PrefsItems.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/dialogs/QuPrefs.h"
#include "base/store/SettingsBackEnds.h"
#include "settings/SettingsLoad.h"
#include "base/controls/UpDown.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QProcess>

#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

class PrefsDialog : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        host->SaveSettings();
        ReloadSettings(true);
        NewDocumentName = Prefs.FFirstName;
    }
    void TearDown() override {
        if (FLockedFolder.isEmpty()) {
            SettingsFixture::TearDown();
            return;
        }
        QProcess::execute("chattr", {"-i", FLockedFolder});
        QFile::setPermissions(FLockedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        SettingsFixture::TearDown();
    }

    // Makes the registry folder refuse new files (read-only; for the superuser also immutable). False
    // when the system lets the folder be written all the same.
    bool LockRegistryFolder() {
        FLockedFolder = dir.filePath("registry");
        QFile::setPermissions(FLockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (FolderWritable(FLockedFolder) && geteuid() == 0)
            QProcess::execute("chattr", {"+i", FLockedFolder});
        return !FolderWritable(FLockedFolder);
    }
    static bool FolderWritable(const QString& Folder) {
        QFile Probe(Folder + "/probe");
        const bool Made = Probe.open(QIODevice::WriteOnly);
        if (Made)
            Probe.remove();
        return Made;
    }
    QString FLockedFolder;

    // A shown dialog whose controls are filled.
    std::unique_ptr<TQuPrefsForm> Open() {
        auto Dialog = std::make_unique<TQuPrefsForm>(nullptr);
        Dialog->ChooseColor = nullptr;
        Dialog->show();
        for (int Round = 0; Round < 20 && !Dialog->Loaded; ++Round)
            QApplication::processEvents();
        EXPECT_TRUE(Dialog->Loaded);
        return Dialog;
    }

    // Every value the settings store holds for the dialog's items, the editor properties and the grep
    // tool's font sizes, by "section/key".
    std::map<std::string, std::optional<std::string>> StoredValues() {
        std::map<std::string, std::optional<std::string>> Values;
        for (const TPrefItem& Item : PrefItems())
            Values[std::string(Item.Section) + "/" + Item.IdentText().toStdString()] = StoredText(Item.Section, Item.IdentText());
        QBuffer Stream;
        Stream.open(QIODevice::ReadWrite);
        OpenRegistryBackEnd(QString::fromLatin1(kProgramRegDir))->ReadStream("MAIN", "USERProp", Stream);
        Values["MAIN/USERProp"] = Stream.data().isEmpty() ? std::nullopt : std::optional(Stream.data().toStdString());
        Values["Grep/FGridFontSize"] = StoredText("Grep", "FGridFontSize");
        Values["Grep/FPreviewFontSize"] = StoredText("Grep", "FPreviewFontSize");
        return Values;
    }

    // Every control of the page away from what it shows: boxes toggled, the next radio button of each
    // group, the next list entry, numbers one up (down at the top), new colours, texts lengthened.
    static void ChangeEveryControl(QWidget* Page) {
        int Step = 0;
        for (QCheckBox* Box : Page->findChildren<QCheckBox*>())
            Box->setChecked(!Box->isChecked());
        for (QGroupBox* Group : Page->findChildren<QGroupBox*>()) {
            const QList<QRadioButton*> Radios = Group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
            for (QRadioButton* Radio : Radios)
                if (!Radio->isChecked() && !Radio->isHidden()) {
                    Radio->click();
                    break;
                }
        }
        for (QComboBox* Box : Page->findChildren<QComboBox*>())
            if (Box->count() > 1)
                Box->setCurrentIndex((Box->currentIndex() + 1) % Box->count());
        for (TPrefsNumberField* Field : Page->findChildren<TPrefsNumberField*>()) {
            Field->SetPosition(Field->Position() + (Field->Position() < Field->UpDown->Max() ? 1 : -1));
        }
        for (TPrefsColorButton* Button : Page->findChildren<TPrefsColorButton*>())
            Button->SetColor(QColor::fromHsv((Step++ * 37) % 360, 200, 150));
        for (QLineEdit* Edit : Page->findChildren<QLineEdit*>())
            if (!qobject_cast<TPrefsNumberField*>(Edit->parentWidget()))
                Edit->setText(Edit->text() + "z");
    }

    static void LeaveField(TPrefsNumberField* Field) {
        QFocusEvent Leave(QEvent::FocusOut);
        QCoreApplication::sendEvent(Field->Edit, &Leave);
    }

    static bool Contains(const std::vector<QString>& Texts, const char* Text) {
        for (const QString& Shown : Texts)
            if (Shown.contains(QString::fromUtf8(Text)))
                return true;
        return false;
    }
};
