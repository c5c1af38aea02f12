/*
 * Checks whether dialog controls take the main editor's colours or those of the system palette, as
 * DialogComponentColor decides. The fixture puts an editor property object behind the
 * MainEditorProp hook; the tests call the colouring functions and read the palettes back. The
 * hooks and the flag are globals, so they are reset after each test. The colour dialog's extra
 * strip is driven too, with its colour coming from StandardEditorProp.
 */
#include "base/dialogs/ColorDlgBottom.h"
#include "base/forms/DialogColors.h"
#include "engine/EditorFountain.h"
#include "engine/EditorProp.h"
#include "engine/EditorViewInfo.h"
#include "base/controls/FlatButtons.h"
#include "base/grids/MorvaStrGrid.h"

#include <QApplication>
#include <QColorDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

class DialogColors : public testing::Test {
protected:
    void SetUp() override {
        Main.reset(TEditorProp::Create<TEditorProp>());
        // The colours all differ, so a value read from the wrong place shows up in a comparison.
        Main->SetColor(QColor(20, 20, 30));
        Main->Font()->SetColor(QColor(230, 230, 200));
        Main->View()->Colors()->Select()->SetColor(QColor(1, 2, 3));
        Main->View()->Colors()->Select()->SetBkColor(QColor(4, 5, 6));
        MainEditorProp = [this] { return Main.get(); };
    }
    void TearDown() override {
        // The hooks hold lambdas that refer to this fixture or to a test's locals, so they must
        // not outlive the test.
        MainEditorProp = nullptr;
        StandardEditorProp = nullptr;
        DialogComponentColor = false;
    }
    std::unique_ptr<TEditorProp> Main;
};

TEST_F(DialogColors, TheSettingChoosesEditorOrSystemColours) {
    QWidget Form;
    auto* Group = new QGroupBox(&Form);
    auto* Edit = new QLineEdit(Group);
    auto* Grid = new TMorvaStrGrid(&Form);
    QMenu Menu;
    auto* Own = new QLineEdit(&Form);
    Own->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The same widgets go through both passes, so the second has to replace the system colours
    // that the first one applied.
    for (bool On : {false, true}) {
        DialogComponentColor = On;
        ApplyDialogColors(Form, &Menu);
        const QColor Back = On ? QColor(20, 20, 30) : QApplication::palette().color(QPalette::Base);
        const QColor Text = On ? QColor(230, 230, 200) : QApplication::palette().color(QPalette::Text);
        EXPECT_EQ(Edit->palette().color(QPalette::Base), Back) << "a control inside a group box counts too";
        EXPECT_EQ(Edit->palette().color(QPalette::Text), Text);
        EXPECT_EQ(Grid->palette().color(QPalette::Base), Back);

        std::unique_ptr<TEditorProp> Prop(TEditorProp::Create<TEditorProp>());
        AssignEditorPropWithDialogColors(*Prop);
        EXPECT_EQ(Prop->Color(), Back);
        const QColor Select = Prop->View()->Colors()->Select()->BkColor();
        EXPECT_EQ(Select, On ? QColor(4, 5, 6) : QApplication::palette().color(QPalette::Highlight))
            << "the editor keeps its own selection colours only while dialog colouring is on";
    }
    // The menu handed to ApplyDialogColors needs the custom policy; a control whose policy was
    // already changed is passed over.
    EXPECT_EQ(Edit->contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(Own->contextMenuPolicy(), Qt::ActionsContextMenu) << "a control with its own menu keeps it";
}

TEST_F(DialogColors, CheckListBoxesTakeOnlyTheirItemHeight) {
    DialogComponentColor = true;
    QListWidget Box;
    Box.addItem("a");
    const QColor Before = Box.palette().color(QPalette::Base);
    // Colouring is on, yet this call leaves the palette alone and sets only the height: a 9 point
    // font gives 17. The list box call below does colour the box and overwrites the height with
    // 13.
    ApplyCheckListBoxFont(Box, false);
    EXPECT_EQ(Box.palette().color(QPalette::Base), Before);
    EXPECT_EQ(Box.property("ItemHeight").toInt(), Box.font().pointSize() + 8);
    ApplyListBoxColors(Box, false);
    EXPECT_EQ(Box.palette().color(QPalette::Base), QColor(20, 20, 30));
    EXPECT_EQ(Box.property("ItemHeight").toInt(), Box.font().pointSize() + 4);
}

TEST_F(DialogColors, StripAddsTheStandardBackgroundToTheCustomColours) {
    std::unique_ptr<TEditorProp> Standard(TEditorProp::Create<TEditorProp>());
    Standard->SetColor(QColor(250, 240, 200));
    StandardEditorProp = [&] { return Standard.get(); };
    QColorDialog Dialog;
    // The strip is added to the dialog's layout, so the dialog has to be built from Qt's own
    // widgets.
    Dialog.setOption(QColorDialog::DontUseNativeDialog);
    TFormColorDlgBottom Strip;
    Strip.Dialog = &Dialog;
    Dialog.layout()->addWidget(&Strip);
    Dialog.show();
    Strip.BtnEditorBack->click();
    EXPECT_EQ(Dialog.currentColor(), QColor(250, 240, 200));
    bool Added = false;
    // Custom colours are shared by all colour dialogs, and the test does not depend on which slot
    // the strip filled.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        Added = Added || QColorDialog::customColor(i) == QColor(250, 240, 200);
    EXPECT_TRUE(Added);
    EXPECT_FALSE(GetColorAddButtonRect(Dialog).isEmpty());
    // Adding the strip made the dialog its parent. As it lives on the stack, it is taken out again
    // before both are destroyed.
    Dialog.layout()->removeWidget(&Strip);
    Strip.setParent(nullptr);
}

} // namespace
