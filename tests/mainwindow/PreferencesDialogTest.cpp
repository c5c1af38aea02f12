// The preferences dialog as the main window opens it: from the tools menu, not while the window is
// locked, and its apply reaching the open documents.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/forms/BasicForm.h"
#include "engine/EditorCaret.h"
#include "engine/EditorProps.h"
#include "base/controls/FlatButtons.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "settings/dialogs/PrefsControls.h"
#include "settings/dialogs/QuPrefs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolBar>

namespace {

using PreferencesDialog = MainWindowTest;

// The values are set through the dialog's own controls, then read back from the editor that was
// already open before the dialog.
TEST_F(PreferencesDialog, AnApplyShowsTheNewFontTabWidthAndWrapInTheOpenDocument) {
    MakeForm();
    ShowAndSettle(*Form);
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    Form->Action(QStringLiteral("ActionPrefs"))->trigger();
    TQuPrefsForm* Dialog = nullptr;
    // The dialog is looked up anew on each pass, since it may not exist yet when trigger()
    // returns, and its controls are used only once Loaded is set.
    ASSERT_TRUE(PumpUntil([&] {
        Dialog = Form->findChild<TQuPrefsForm*>();
        return Dialog && Dialog->Loaded;
    }));
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_FALSE(Dialog->isModal());

    QComboBox* Names = Dialog->ComboFontName;
    ASSERT_GT(Names->count(), 0);
    // Takes the font after the current one, wrapping to the first: with 5 fonts and index 4, 5 < 5
    // fails and gives 0. With a single font the choice stays the same.
    const int Other = Names->currentIndex() + 1 < Names->count() ? Names->currentIndex() + 1 : 0;
    Names->setCurrentIndex(Other);
    // Qt emits textActivated only for a user's choice, not for setCurrentIndex, so the test emits
    // it itself.
    emit Names->textActivated(Names->currentText());
    const QString Family = Names->currentText();
    QComboBox* Sizes = Dialog->ComboFontSize;
    const int Size = Sizes->findText(QStringLiteral("14"));
    // findText gives -1 for a size not listed, and setting that index would clear the selection.
    ASSERT_GE(Size, 0);
    Sizes->setCurrentIndex(Size);
    emit Sizes->textActivated(Sizes->currentText());
    Dialog->EditTabWidth->SetPosition(3);
    Dialog->RadioWrapBytes->click();
    Dialog->EditWrapBytes->SetPosition(40);
    {
        // Stands before the click, because a modal box opened by the apply would hold click()
        // until it is answered.
        ModalAnswerer Answers({mrOk, mrOk});
        Dialog->SetPrefsBtn->click();
    }
    // Nothing pumps events after the click, so the apply must have reached the editor by the time
    // click() returns.
    EXPECT_EQ(Editor->font().family(), Family);
    EXPECT_EQ(Editor->font().pointSize(), 14);
    EXPECT_EQ(Editor->Caret()->TabSpaceCount(), 3);
    EXPECT_TRUE(Editor->WordWrap());
    EXPECT_EQ(Editor->WrapOption()->WrapByte(), 40);
    Dialog->close();
    CloseForm();
}

TEST_F(PreferencesDialog, TheMainToolbarFollowsAnApplyAndTheWindowGivesItsCurrentPlace) {
    MakeForm();
    ShowAndSettle(*Form);
    ASSERT_TRUE(Form->SpTBXToolbar2->isVisible());
    Form->Action(QStringLiteral("ActionPrefs"))->trigger();
    TQuPrefsForm* Dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        Dialog = Form->findChild<TQuPrefsForm*>();
        return Dialog && Dialog->Loaded;
    }));
    Dialog->BtnCurrentSize->click();
    // The frame includes the window manager's decorations, unlike geometry().
    const QRect Frame = Form->frameGeometry();
    EXPECT_EQ(Dialog->EditIchiYoko->Position(), Frame.left());
    EXPECT_EQ(Dialog->EditSizeTate->Position(), Frame.height());
    Dialog->CheckShowMainToolbar->setChecked(false);
    {
        ModalAnswerer Answers({mrOk});
        Dialog->SetPrefsBtn->click();
    }
    EXPECT_FALSE(Form->SpTBXToolbar2->isVisible());
    // The same open dialog applies a second time, which covers showing the toolbar as well as
    // hiding it.
    Dialog->CheckShowMainToolbar->setChecked(true);
    {
        ModalAnswerer Answers({mrOk});
        Dialog->SetPrefsBtn->click();
    }
    EXPECT_TRUE(Form->SpTBXToolbar2->isVisible());
    Dialog->close();
    CloseForm();
}

TEST_F(PreferencesDialog, NothingOpensWhileTheWindowIsLocked) {
    MakeForm();
    ShowAndSettle(*Form);
    SetOwnerLocked(*Form, true);
    Form->Action(QStringLiteral("ActionPrefs"))->trigger();
    // Lets an opening that was only queued take place, so that finding no dialog means more than
    // "not yet".
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->findChild<TQuPrefsForm*>(), nullptr);
    SetOwnerLocked(*Form, false);
    CloseForm();
}

} // namespace
