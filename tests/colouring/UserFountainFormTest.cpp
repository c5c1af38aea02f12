/*
 * Runs the save and cancel routines behind the user scheme dialog against a fake dialog, a real
 * list and a temporary keywords folder. A save asks the dialog to store its current scheme, writes
 * the files, reloads the list, rebuilds the tabs and sends a message to the open forms; a failure
 * on the way leaves the list as it was. A cancel reloads the list, closes the dialog and posts a
 * message to the editor windows alone. The tests read the outcome from the fake's counters, the
 * counting forms and the files on disk.
 */
#include "ColouringFixture.h"
#include "FormBroadcast.h"
#include "UserFountainForm.h"
#include "UserFountains.h"
#include "UserSchemeSample.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The dialog's side: what the routines asked of it, and whether its store step succeeds.
struct FakeDialog : TUserFountainDialog {
    bool StoreSucceeds = true;
    int Stores = 0, Rebuilds = 0, Closes = 0;
    QString ErrorText;
    // Seen while the routine runs: the hourglass is up.
    bool HourglassDuringStore = false;

    // The cursor is sampled here because the routine has taken the hourglass down again by the
    // time it returns, when a test could no longer see it.
    bool StoreCurrentFountain() override {
        ++Stores;
        HourglassDuringStore = QApplication::overrideCursor() != nullptr;
        return StoreSucceeds;
    }
    void SetErrorText(const QString& Text) override { ErrorText = Text; }
    void RebuildTabs() override { ++Rebuilds; }
    void CloseDialog() override { ++Closes; }
};

// A top-level form that counts the messages it receives.
struct CountingForm {
    QWidget Form;
    int Received = 0;
    explicit CountingForm(unsigned Msg) {
        // The handler captures this, so the object has to stay where it was built for as long as
        // its form can receive messages.
        TMessageHandlers::Of(&Form).Set(Msg, [this](TMessage&) -> LRESULT { return ++Received; });
    }
};

class UserFountainForm : public ColouringFixture {
protected:
    std::unique_ptr<TFountainLoader> loader;
    TUserFountainList list;
    FakeDialog dialog;
    QString folder;

    // The sample is copied before the load, so that a test starts with one scheme read from a
    // file. A failed ASSERT here makes the framework skip the test body.
    void SetUp() override {
        ColouringFixture::SetUp();
        loader = MakeLoader();
        folder = dir.filePath("Keywords");
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(SamplePath(), QDir(folder).filePath("Sample.kwd")));
        list.LoadUserFountains(folder);
        ASSERT_EQ(list.Count(), 1);
    }
    void TearDown() override {
        // The cancel test installs a lambda that refers to one of its local forms. That form is
        // gone by now, so the lambda must not stay installed for a later test.
        SetEditorWindowTest(nullptr);
        ColouringFixture::TearDown();
    }
    // The list takes the new scheme in at its end. The returned pointer is good only until the
    // list is reloaded, which is why the save test reads the scheme again through Items.
    TSQLEFountain* AddNew(const std::string& shortName) {
        TSQLEFountain* scheme = TFountain::Create<TSQLEFountain>();
        scheme->ShortName = shortName;
        scheme->SetLongName(shortName + cp932::FromUnicode(QStringLiteral("用強調ファイル")));
        scheme->Modified = true;
        list.Add(scheme);
        return scheme;
    }
};

TEST_F(UserFountainForm, SavingWritesReloadsAndTellsEveryForm) {
    CountingForm other(kColouringChangedMessage);
    AddNew("fresh");
    EXPECT_TRUE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_TRUE(dialog.HourglassDuringStore);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath("fresh.kwd")));
    // The list now holds what the files hold: the new scheme is read back, nothing is left modified.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->ShortName, "fresh");
    EXPECT_FALSE(list.Items(1)->Modified);
    EXPECT_EQ(dialog.Rebuilds, 1);
    EXPECT_EQ(other.Received, 1);
    EXPECT_EQ(dialog.Closes, 0);
}

TEST_F(UserFountainForm, ARefusedStoreOrAFailedWriteKeepsTheEditsInMemory) {
    CountingForm other(kColouringChangedMessage);
    dialog.StoreSucceeds = false;
    AddNew("fresh");
    EXPECT_FALSE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath("fresh.kwd")));
    EXPECT_TRUE(dialog.ErrorText.isEmpty());

    dialog.StoreSucceeds = true;
    TSQLEFountain* blocked = AddNew("blocked");
    // The target path is made a directory below, so writing a file there fails.
    blocked->FilePath = QDir(folder).filePath("blocked");
    blocked->IniLoaded = true;
    QDir(folder).mkdir("blocked");
    EXPECT_FALSE(SaveUserFountainsFromForm(list, dialog));
    EXPECT_EQ(dialog.ErrorText, QStringLiteral("保存に失敗しました。"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(list.Count(), 3);
    // The same pointer at the same place shows that the failed save did not reload the list, which
    // would have thrown the unsaved edits away.
    EXPECT_EQ(list.Items(2), blocked);
    EXPECT_TRUE(blocked->Modified);
    EXPECT_EQ(dialog.Rebuilds, 0);
    EXPECT_EQ(other.Received, 0);
}

TEST_F(UserFountainForm, CancelDropsTheEditsAndRefreshesOnlyTheEditorWindows) {
    // Both forms handle the message, so only the window test installed next can keep it from
    // toolForm.
    CountingForm editorWindow(kReapplyColouringMessage), toolForm(kReapplyColouringMessage);
    SetEditorWindowTest([&](QWidget* form) { return form == &editorWindow.Form; });
    list.Items(0)->ShortName = "renamed";
    AddNew("unsaved");

    ReloadUserFountainsAndClose(list, dialog);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0)->ShortName, "Sample");
    EXPECT_EQ(dialog.Closes, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The message is posted: it arrives with the event loop.
    EXPECT_EQ(editorWindow.Received, 0);
    QApplication::processEvents();
    EXPECT_EQ(editorWindow.Received, 1);
    EXPECT_EQ(toolForm.Received, 0);
}

} // namespace
