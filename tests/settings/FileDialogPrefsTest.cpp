// The file dialogs take their settings from every load: the open dialog preselects the default
// encoding the user chose, and its preview, size, placement and the save dialog's tab box follow.
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "base/filedialogs/DialogEditorBase.h"
#include "encoding/EncodingCodes.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/filedialogs/LiteDialog.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "services/OpenDefaults.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsTransfer.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/filedialogs/UnitDialog.h"

#include <QCheckBox>
#include <QFile>

namespace {

// Checks that the settings shared by the file dialogs follow each load of the preferences. Choose
// stores a set of choices, blanks the shared dialog settings and reloads, so that whatever the
// tests then read must have come from the load. The encoding is checked on a real dialog panel,
// which OpenDialogEncoding creates, shows and prepares. The shared settings and the panel factory
// are process-wide, so the fixture saves both and puts them back.
class FileDialogPrefs : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        SavedDialogs = FileDialogSettings;
        SavedFactory = CreateDialogEditor;
        CreateDialogEditor = [] { return new TDialogEditorBase; };
    }
    void TearDown() override {
        // The panel form outlives the open dialog it was prepared for, so it is deleted here;
        // otherwise the next test would meet a form already filled.
        delete DialogEditorForm();
        CreateDialogEditor = SavedFactory;
        FileDialogSettings = SavedDialogs;
        SettingsFixture::TearDown();
    }
    // The user's choices saved as the preferences dialog saves them, then the reload that follows.
    void Choose(const char* Encoding, bool Preview, int Size, bool Centre, bool TabsToSpaces, const QString& Folder) {
        Prefs.UserDefFlgEx = true;
        // The setting holds the encoding's display name as code page 932 bytes, while the dialog
        // settings checked below hold it as Unicode text.
        Prefs.FOpenDefMoji = cp932::FromUnicode(QString::fromUtf8(Encoding));
        Prefs.FPreView = Preview;
        Prefs.FPreSize = Size;
        Prefs.FAsPossibleCenter = Centre;
        Prefs.FTabSP = TabsToSpaces;
        Prefs.FLastDialogDir = Folder;
        host->SaveSettings();
        // Blank settings make a reload that skips a field show up as a wrong value instead of
        // passing on the one left from the previous case.
        FileDialogSettings = TFileDialogSettings();
        ReloadSettings(true);
    }
    // The encoding the open dialog's panel offers when it opens (shown, as inside the dialog).
    static int OpenDialogEncoding() {
        TUnicodeOpenLiteDialog Dialog;
        EnsureFileDialogForms();
        DialogEditorForm()->show();
        PrepareOpenDialogPanels(Dialog);
        return DialogEditorForm()->EncodingCode;
    }

    TFileDialogSettings SavedDialogs;
    std::function<TDialogEditorBase*()> SavedFactory;
};

TEST_F(FileDialogPrefs, TheDialogsFollowEveryLoadOfTheSettings) {
    const struct {
        const char* Encoding;
        bool Preview;
        int Size;
        bool Centre, TabsToSpaces;
    } Cases[] = {
        {"Unicode(UTF-8 BOM無)", false, 0, false, true},
        {"自動判別", true, 2048, true, false},
        {"EUC", true, 100, false, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Encoding);
        const QString Folder = dir.filePath(QString::fromUtf8(C.Encoding));
        Choose(C.Encoding, C.Preview, C.Size, C.Centre, C.TabsToSpaces, Folder);
        EXPECT_EQ(FileDialogSettings.DefaultEncodingName, QString::fromUtf8(C.Encoding));
        // The panel and the editor number the encodings differently, so the panel's code is
        // converted before it is compared with the default for opening.
        EXPECT_EQ(StoredToEditorEncoding(OpenDialogEncoding()), GetDefaultOpenEncoding());
        EXPECT_EQ(DialogEditorForm()->Cmb->currentText(), QString::fromUtf8(C.Encoding));
        EXPECT_EQ(FileDialogSettings.FPreView, C.Preview);
        EXPECT_EQ(FileDialogSettings.FPreSize, C.Size);
        EXPECT_EQ(FileDialogSettings.FAsPossibleCenter, C.Centre);
        EXPECT_EQ(FileDialogSettings.FLastDialogDir, Folder);
        TApCustDlgParams Params;
        QWidget Form;
        BindDialogParamsToForm(Params, &Form);
        EXPECT_EQ(Params.Position, C.Centre ? dpFormCenter : dpDefault);
        DialogEditorForm()->show();
        // FormShow is called directly so that the tab box is filled from this case's settings even
        // though the form was already shown by OpenDialogEncoding.
        DialogEditorForm()->FormShow();
        EXPECT_EQ(DialogEditorForm()->CheckBox1->isChecked(), C.TabsToSpaces);
        DialogEditorForm()->hide();
    }
}

TEST_F(FileDialogPrefs, AFailedImportPutsTheDialogsBackWithTheSettings) {
    Choose("EUC", true, 300, true, false, dir.path());
    const QString File = dir.filePath("damaged.ini");
    QFile Damaged(File);
    ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
    // The encoding is readable and comes before the unreadable colour, so a value taken before the
    // failure would show if the import did not put everything back.
    Damaged.write("[MAIN]\r\nUserDefFlgEx=1\r\nFOpenDefMoji=Shift-JIS\r\nFZebraColor=not a colour\r\n");
    Damaged.close();
    EXPECT_FALSE(ImportSettingsFile(File));
    EXPECT_EQ(FileDialogSettings.DefaultEncodingName, QStringLiteral("EUC"));
    EXPECT_EQ(FileDialogSettings.FPreSize, 300);
}

TEST(LastDialogFolder, TheDialogStartsFromTheSettingAndLeavesItsFolderThere) {
    QString Setting = QStringLiteral("/start");
    {
        // The scope copies the setting into the dialog settings when it opens and writes the
        // folder back to the setting when it closes, so the inner block must end before the last
        // check.
        const TLastDialogDirScope Scope(Setting);
        EXPECT_EQ(FileDialogSettings.FLastDialogDir, QStringLiteral("/start"));
        FileDialogSettings.FLastDialogDir = QStringLiteral("/previewed"); // as the preview records it
    }
    EXPECT_EQ(Setting, QStringLiteral("/previewed"));
}

} // namespace
