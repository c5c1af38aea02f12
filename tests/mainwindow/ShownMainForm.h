#pragma once
// A shown main window with a wide message item in its status bar, and how a test opens a document in
// it and looks at what the window drew.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/controls/StatusPanels.h"
#include "editor/MorvaEditorSP.h"

#include <QImage>
#include <QLabel>

// The image has more than one colour: something was drawn.
inline bool HasContent(const QImage& Image) {
    const QRgb First = Image.pixel(0, 0);
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) != First)
                return true;
    return false;
}

// With QUILLET_SCREENSHOT_DIR set, the widget is saved there too.
inline QImage Shot(QWidget& Widget, const char* Name) {
    const QImage Image = Widget.grab().toImage();
    if (const QString Folder = qEnvironmentVariable("QUILLET_SCREENSHOT_DIR"); !Folder.isEmpty())
        Image.save(Folder + u'/' + QLatin1String(Name) + QStringLiteral(".png"));
    return Image;
}

class ShownMainForm : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Window = &MakeForm();
        ShowAndSettle(*Window);
        Window->resize(900, 600);
        Status = Window->StatusItem(QStringLiteral("LabelMessage"));
        ASSERT_TRUE(Status);
        Status->setFixedWidth(800);
    }
    TMorvaEditorSP* Open(const char* Name) {
        TMorvaEditorSP* Editor = Window->NewEditor(WriteTestFile(Dir, Name, "text\r\n"));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        return Editor;
    }

    TKestMainForm* Window = nullptr;
    QLabel* Status = nullptr;
};
