// The display set dialog: new, delete, apply and cancel against the stored sets, and the panels that
// follow the editor settings.
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "settings/ExtPrefsObj.h"
#include "settings/dialogs/SubPrefsForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>

namespace {

// The display sets are a list shared by the whole process, so it is emptied before and after each
// test. The editor's tab width is set to 8, which differs from the 3 and 4 the tests give their
// own sets, so a value shows where it came from.
class SubPrefsDialog : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        FreeExtPrefsObjects();
        host->UserProp->Caret()->SetTabSpaceCount(8);
    }
    void TearDown() override {
        FreeExtPrefsObjects();
        SettingsFixture::TearDown();
    }

    // A dialog whose delete question is answered Answer and recorded.
    std::unique_ptr<TSubPrefsForm> Open(bool Answer = true) {
        auto Dialog = std::make_unique<TSubPrefsForm>(nullptr);
        // The answer is copied into the handler, while the question goes to the fixture's list
        // through this. No message box appears, and a test can compare the exact wording.
        Dialog->ConfirmDelete = [this, Answer](QWidget*, const QString& Question) {
            Questions << Question;
            return Answer;
        };
        return Dialog;
    }

    static QStringList ViewNames() {
        QStringList Names;
        for (const TExtPrefsObj* Set : ExtPrefsObjects())
            Names << cp932::ToUnicode(Set->ViewName);
        return Names;
    }

    QStringList Questions;
};

TEST_F(SubPrefsDialog, WithoutSetsTheDialogStartsANewOne) {
    auto Dialog = Open();
    // Nothing was added by the test: opening the dialog on an empty list makes the first set
    // itself.
    ASSERT_EQ(ExtPrefsObjects().size(), 1u);
    EXPECT_EQ(ExtPrefsObjects()[0]->objectName(), QStringLiteral("USER0ExtPrefsObj"));
    EXPECT_EQ(Dialog->SpTBXTabSet1->tabText(0), QStringLiteral("新規"));
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("拡張子別表示設定"));
    EXPECT_TRUE(Dialog->PanelSave->isHidden());
    EXPECT_TRUE(Dialog->CheckSaveDefault->isChecked());
}

TEST_F(SubPrefsDialog, ApplyStoresTheShownSetAndCancelDropsTheRest) {
    auto Dialog = Open();
    Dialog->EditName->setText(QStringLiteral("テキスト"));
    Dialog->CheckTabDefault->setChecked(false);
    Dialog->SpinTab->setValue(3);
    // The input has leading spaces, an ideographic space at the end and blank lines. The list
    // stored from it is ".LOG,.txt": trimmed, without empty entries, and in order rather than as
    // typed.
    Dialog->MemoExt->setPlainText(QStringLiteral("  .txt\u3000\n\n.LOG\n"));
    Dialog->ApplyClick();
    EXPECT_EQ(Dialog->SpTBXTabSet1->tabText(0), QStringLiteral("テキスト"));

    Dialog->EditName->setText(QStringLiteral("not applied"));
    // Cancel drops only what came after the last apply, so the stored name is still the applied
    // one.
    Dialog->reject();
    EXPECT_EQ(ViewNames(), (QStringList{"テキスト"}));
    const TExtPrefsObj& Stored = *ExtPrefsObjects()[0];
    // The flag is the reverse of the check box: unchecking "default" for tabs sets OrgTab, and the
    // boxes left checked keep OrgFont and OrgSave false.
    EXPECT_TRUE(Stored.OrgTab);
    EXPECT_EQ(Stored.TabSpaceCount, 3);
    EXPECT_FALSE(Stored.OrgFont);
    EXPECT_FALSE(Stored.OrgSave);
    EXPECT_EQ(Stored.FileExtList()->CommaText(), ".LOG,.txt");
}

TEST_F(SubPrefsDialog, NamesAndExtensionsKeepTheTwinsOfJisForms) {
    auto Dialog = Open();
    Dialog->EditName->setText(QStringLiteral("\u301C\u2016"));
    Dialog->MemoExt->setPlainText(QStringLiteral(".\u2212\u2014"));
    Dialog->OKClick();
    ASSERT_FALSE(ExtPrefsObjects().empty());
    // U+301C and U+2016 are the JIS forms of characters that Microsoft's CP932 table maps to
    // U+FF5E and U+2225. A plain conversion by that table would lose them; here they must reach
    // the same bytes.
    EXPECT_EQ(ExtPrefsObjects()[0]->ViewName, "\x81\x60\x81\x61");
    EXPECT_EQ(ExtPrefsObjects()[0]->FileExtList()->CommaText(), ".\x81\x7C\x81\x5C");
}

TEST_F(SubPrefsDialog, AnEmptyNameIsStoredAsNoName) {
    auto Dialog = Open();
    Dialog->EditName->clear();
    Dialog->OKClick();
    EXPECT_EQ(ViewNames(), (QStringList{"NoName"}));
}

TEST_F(SubPrefsDialog, ChangingTabsKeepsWhatTheLeftTabShowed) {
    auto Dialog = Open();
    Dialog->EditName->setText(QStringLiteral("one"));
    Dialog->NewSetClick();
    EXPECT_EQ(Dialog->SpTBXTabSet1->currentIndex(), 1);
    Dialog->EditName->setText(QStringLiteral("two"));
    Dialog->SpTBXTabSet1->setCurrentIndex(0);
    EXPECT_EQ(Dialog->EditName->text(), QStringLiteral("one"));
    // Neither name was applied by a button: "one" was kept when the new set was made, and "two"
    // when the tab changed.
    EXPECT_EQ(ViewNames(), (QStringList{"one", "two"}));
}

TEST_F(SubPrefsDialog, DeletingTheOnlySetLeavesANewOneAndCancelBringsItBack) {
    TExtPrefsObj* Set = AddExtPrefsObject();
    Set->ViewName = "keep";
    // Saved first, because cancel can only bring back what is in the store.
    SaveExtPrefsObjects();
    auto Dialog = Open();
    Dialog->DeleteSetClick();
    EXPECT_EQ(Questions, (QStringList{"「keep」を削除します。\r\nよろしいですか？"}));
    ASSERT_EQ(ExtPrefsObjects().size(), 1u);
    // The set left after the delete is a new one with an empty name, so the old one was not merely
    // kept.
    EXPECT_EQ(ExtPrefsObjects()[0]->ViewName, "");
    EXPECT_EQ(Dialog->SpTBXTabSet1->count(), 1);
    Dialog->reject();
    EXPECT_EQ(ViewNames(), (QStringList{"keep"}));
}

TEST_F(SubPrefsDialog, ADeleteThatIsNotConfirmedKeepsTheSet) {
    AddExtPrefsObject()->ViewName = "";
    auto Dialog = Open(false);
    Dialog->DeleteSetClick();
    // The question shows an unnamed set as NoName, though its stored name is empty.
    EXPECT_EQ(Questions, (QStringList{"「NoName」を削除します。\r\nよろしいですか？"}));
    EXPECT_EQ(ExtPrefsObjects().size(), 1u);
}

TEST_F(SubPrefsDialog, AFollowingPanelShowsTheEditorSettingsDisabled) {
    TExtPrefsObj* Set = AddExtPrefsObject();
    Set->OrgTab = true;
    Set->TabSpaceCount = 4;
    auto Dialog = Open();
    EXPECT_FALSE(Dialog->CheckTabDefault->isChecked());
    EXPECT_TRUE(Dialog->SpinTab->isEnabled());
    EXPECT_EQ(Dialog->SpinTab->value(), 4);
    Dialog->CheckTabDefault->setChecked(true);
    EXPECT_FALSE(Dialog->SpinTab->isEnabled());
    // While the panel follows the editor it shows the editor's 8. That value must not be written
    // into the set, or unchecking the box below could not bring back 4.
    EXPECT_EQ(Dialog->SpinTab->value(), 8);
    Dialog->CheckTabDefault->setChecked(false);
    EXPECT_EQ(Dialog->SpinTab->value(), 4);
}

} // namespace
