// The editor program's preview engine comes from a library of its own, loaded only when the first
// preview page makes its browser, after the application object exists: until then the process holds
// none of the engine; then the page is the engine's, and its address scheme was still registered in
// time to keep its rules: the page runs its scripts, shows the pictures of its document's folder and
// none from another folder; the page is drawn on the display, though the program made no OpenGL
// context before the engine came. Without the library the page falls back to the text browser. A
// program of its own (it must not link the engine), on a virtual X display with OpenGL in software as
// a desktop draws the page.
#include "tests/support/EventPump.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestHome.h"
#include "tests/support/XvfbServer.h"

#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"
#include "tools/PreviewEngine.h"
#include "tools/PreviewSource.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The engine's first start in software takes a while on a loaded machine: the tests' one generous
// bound, which only a failing test waits out.
constexpr int kEngineWaitMs = kWaitCapMs;

// Whether the engine's core library is mapped into this process.
bool EngineLoaded() {
    QFile Maps(QStringLiteral("/proc/self/maps"));
    return Maps.open(QIODevice::ReadOnly) && Maps.readAll().contains("libQt6WebEngineCore");
}

// Whether the display shows Colour in the middle of View (read back from the X server, as a user
// sees it).
bool ShownOnDisplay(QWidget* View, QColor Colour) {
    const QPoint Middle = View->mapTo(View->window(), View->rect().center());
    const QImage Shot =
        View->screen()->grabWindow(View->window()->winId(), Middle.x(), Middle.y(), 1, 1).toImage();
    return !Shot.isNull() && Shot.pixelColor(0, 0) == Colour;
}

// A window with a document and, beside it, a preview page whose browser is not made yet.
class PreviewPlugin : public testing::Test {
protected:
    void SetUp() override {
        InitializeEngine();
        Editor = new TMorvaEditorSP(&Window);
        Editor->FFileName = Folder.path() + QStringLiteral("/page.html");
        Page = new TTBXMorvaPreviewPanel(&Window);
        auto* Row = new QHBoxLayout(&Window);
        Row->addWidget(Editor, 1);
        Row->addWidget(Page, 1);
        Window.resize(1000, 500);
        Window.show();
    }

    QTemporaryDir Folder;
    QWidget Window;
    TMorvaEditorSP* Editor = nullptr;
    TTBXMorvaPreviewPanel* Page = nullptr;
};

// Without the library the page shows its source in the built-in text browser and says why, once.
TEST_F(PreviewPlugin, WithoutTheLibraryThePageTakesTheTextBrowser) {
    InstallPreviewEngine([](QString& Error) {
        return LoadPreviewEngine(QDir::tempPath() + QStringLiteral("/none/libQuilletPreviewEngine.so"), Error);
    });
    Page->CreateContents();
    ASSERT_TRUE(Page->Browser());
    EXPECT_FALSE(Page->Browser()->RunsScripts());
    EXPECT_FALSE(EngineLoaded());
    QString Notice;
    ASSERT_TRUE(PumpUntil([&] {
        for (QWidget* Top : QApplication::topLevelWidgets())
            if (auto* Box = qobject_cast<TMorvaMessageForm*>(Top); Box && Box->isVisible())
                Notice = Box->GetCopyText();
        return !Notice.isEmpty();
    }));
    EXPECT_TRUE(Notice.contains(QStringLiteral("表示エンジンのライブラリを読み込めません"))) << Notice.toStdString();
    EXPECT_TRUE(Notice.contains(QStringLiteral("スクリプトを実行しない簡易表示"))) << Notice.toStdString();
    // The text browser shows nothing of another host: the box that allows it is off, saying why.
    ASSERT_TRUE(Page->RemoteLoadBox);
    EXPECT_FALSE(Page->RemoteLoadBox->isEnabled());
    EXPECT_TRUE(Page->RemoteLoadBox->toolTip().contains(QStringLiteral("表示エンジンのライブラリを読み込めません")))
        << Page->RemoteLoadBox->toolTip().toStdString();
}

TEST_F(PreviewPlugin, TheEngineIsLoadedForTheFirstPageAndKeepsThePagesRules) {
    InstallPreviewEngine([](QString& Error) { return LoadPreviewEngine(QStringLiteral(QUILLET_PREVIEW_ENGINE), Error); });
    QTemporaryDir Outside;
    QImage Picture(4, 3, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    ASSERT_TRUE(Picture.save(Folder.filePath(QStringLiteral("pic.png"))));
    ASSERT_TRUE(Picture.save(Outside.filePath(QStringLiteral("out.png"))));
    EXPECT_FALSE(EngineLoaded());

    ModalAnswerer Answers({mrOk});
    Page->CreateContents();
    ASSERT_TRUE(Page->Browser());
    EXPECT_TRUE(Page->Browser()->RunsScripts()) << "the text browser was made instead of the engine's";
    EXPECT_TRUE(EngineLoaded());
    const QByteArray Out = QUrl::fromLocalFile(Outside.filePath(QStringLiteral("out.png"))).toEncoded();
    Editor->Lines()->SetText("<html><body style=\"background:#12c456\"><img id=a src=\"pic.png\"><img id=c src=\"" +
                             Out.toStdString() +
                             "\"><script>window.onload=function(){var i=function(n){"
                             "return document.getElementById(n).naturalWidth;};alert('seen:'+i('a')+','+i('c'));};"
                             "</script></body></html>");
    UpdateHTMLPreview(Page, Editor, false);
    ASSERT_TRUE(PumpUntil([&] { return !Answers.Texts.empty(); }, kEngineWaitMs));
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("seen:4,0"))) << Answers.Texts[0].toStdString();
    EXPECT_TRUE(PumpUntil([&] { return ShownOnDisplay(Page->Browser()->View(), QColor(0x12, 0xc4, 0x56)); },
                          kEngineWaitMs))
        << "the engine's page is not drawn";
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    XvfbServer Display;
    if (!Display.Start()) {
        std::fprintf(stderr, "preview_plugin_tests: the virtual X display (Xvfb) does not start\n");
        return 1;
    }
    Display.UseDisplay();
    // The engine refuses the superuser its sandbox: a test run as root turns it off for itself.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir Home(QDir::tempPath() + QStringLiteral("/quillet-test-home-XXXXXX"));
    if (!Home.isValid())
        return 1;
    UseTestHome(Home.path());
    PreparePreviewEngine();
    QApplication App(argc, argv);
    const int Result = RUN_ALL_TESTS();
    CheckLeaksNow();
    return Result;
}
