// The preview page on the real web engine, in a program of its own (the engine must be told about
// the preview's address scheme before the application exists): a page's close() only shows the
// alert, F5 and the context menu do nothing, and a page that asks another host for a script or data
// sends no request there.
#include "ModalAnswerer.h"
#include "TestHome.h"

#include "EditorStrings.h"
#include "EngineStartup.h"
#include "MorvaEditorSP.h"
#include "PreviewSource.h"
#include "PreviewWebEngine.h"
#include "TBXMorvaPreviewPanel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs the event loop in slices of at most 20 ms until the condition holds or the time is up. The
// condition is asked once more at the end, so the result is false only if it does not hold even
// then.
bool PumpUntil(const std::function<bool()>& Done, int Ms = 20000) {
    QElapsedTimer Clock;
    Clock.start();
    while (!Done() && Clock.elapsed() < Ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return Done();
}

// Pumps for a while; for checking that something does not happen.
void PumpFor(int Ms) {
    // The condition never holds, so the full time passes while events are handled.
    PumpUntil([] { return false; }, Ms);
}

// A page previewing an editor's text on the engine, shown, with its loads counted.
class PreviewEngineTest : public testing::Test {
protected:
    // The engine is installed before the panel makes its contents, as the panel then has to come
    // up with the engine's browser. If it made another one, the cast gives null and the failed
    // ASSERT in SetUp keeps the test body from running, so the tests can use Web unchecked.
    void SetUp() override {
        InitializeEngine();
        InstallPreviewEngine();
        Page = std::make_unique<TTBXMorvaPreviewPanel>();
        Page->resize(600, 400);
        Page->show();
        Page->CreateContents();
        Web = qobject_cast<TWebPreviewBrowser*>(Page->Browser());
        ASSERT_TRUE(Web) << "the engine's browser was not made: " << PreviewEngineRefusal().toStdString();
        // Every load counts as started, whatever its address, so a reload of any kind shows up
        // here.
        QObject::connect(Web->WebPage(), &QWebEnginePage::loadStarted, [this] { ++Started; });
        // Only loads that end on the preview's own scheme count as finished; another page, such as
        // a blank one, does not release a waiting Preview.
        QObject::connect(Web->WebPage(), &QWebEnginePage::loadFinished, [this](bool) {
            if (Web->WebPage()->url().scheme() == QStringLiteral("quillet-preview"))
                ++Finished;
        });
    }

    // Shows the text and waits until the engine completed it.
    void Preview(const QByteArray& Text) {
        // The name gives the document a folder; the file itself is never written, the text comes
        // from the editor.
        Editor.FFileName = Folder.path() + QStringLiteral("/page.html");
        Editor.Lines()->SetText(Text.toStdString());
        // Taken before the update, so that only a load finished after it ends the wait. Comparing
        // with the former count lets a test preview several texts in turn.
        const int Before = Finished;
        UpdateHTMLPreview(Page.get(), &Editor, false);
        ASSERT_TRUE(PumpUntil([&] { return Finished > Before; }));
    }

    // The page runs in another process and answers through a callback, so events are pumped until
    // it comes. If none comes in time, the answer is an invalid QVariant, whose toString() is
    // empty.
    QVariant Evaluate(const QString& Script) {
        QVariant Answer;
        bool Done = false;
        Web->WebPage()->runJavaScript(Script, [&](const QVariant& Result) {
            Answer = Result;
            Done = true;
        });
        PumpUntil([&] { return Done; });
        return Answer;
    }

    // The page is declared after the editor and the folder and is destroyed before them. Web only
    // points to the browser got from the page and owns nothing.
    QTemporaryDir Folder;
    TMorvaEditorSP Editor;
    std::unique_ptr<TTBXMorvaPreviewPanel> Page;
    TWebPreviewBrowser* Web = nullptr;
    int Started = 0;
    int Finished = 0; // sources completed
};

TEST_F(PreviewEngineTest, ClosingThePageOnlyShowsTheAlertInTheMessageBox) {
    // The bytes are 日本語 in Shift-JIS. Reading the paragraph back from the page shows that the
    // engine decoded the source with the right character set.
    Preview("<html><body><p id=x>\x93\xFA\x96\x7B\x8C\xEA</p></body></html>");
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('x').textContent.trim()")).toString(), QStringLiteral("日本語"));
    // Made before the script runs: the message box is modal, and something must be ready to answer
    // it when it opens.
    ModalAnswerer Answers({mrOk});
    Evaluate(QStringLiteral("close(); 'asked'"));
    ASSERT_TRUE(PumpUntil([&] { return !Answers.Texts.empty(); }, 5000));
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("JavaScriptのCloseメソッドが正常に実行されました。")))
        << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("JavaScriptによるCloseはできません")));
    // The page is still the preview and still ready, so close() did not take it away.
    EXPECT_EQ(Web->WebPage()->url().scheme(), QStringLiteral("quillet-preview"));
    EXPECT_TRUE(Page->IsPreviewReady());
}

TEST_F(PreviewEngineTest, F5AndTheContextMenuDoNothing) {
    Preview("<p>still</p>");
    const int Before = Started;
    // The web view hands its focus to an inner widget that takes the input; events sent to the
    // outer view could miss it and the test would prove nothing.
    QWidget* Target = Web->View()->focusProxy() ? Web->View()->focusProxy() : Web->View();
    Target->setFocus();
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(Target, &Press);
    QApplication::sendEvent(Target, &Release);
    QContextMenuEvent Menu(QContextMenuEvent::Mouse, QPoint(20, 20), Target->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Target, &Menu);
    // A reload or a menu would come later, through the engine, so time has to pass before their
    // absence means anything.
    PumpFor(1500);
    EXPECT_EQ(Started, Before);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Web->View()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(PreviewEngineTest, APageSendsNoScriptOrDataRequestToAnotherHost) {
    QTcpServer Host;
    // Listens on this machine only, on a free port picked by the system, so that test runs do not
    // collide.
    ASSERT_TRUE(Host.listen(QHostAddress::LocalHost));
    QStringList Requests;
    // One signal may stand for several waiting connections, so all of them are taken.
    QObject::connect(&Host, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* Peer = Host.nextPendingConnection())
            QObject::connect(Peer, &QTcpSocket::readyRead, [&Requests, Peer] {
                // Only the request line is kept, such as "GET /p.png HTTP/1.1"; the empty 404 then
                // ends the exchange, so the browser does not wait for a picture.
                Requests << QString::fromLatin1(Peer->readLine()).trimmed();
                Peer->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                Peer->disconnectFromHost();
            });
    });
    const QByteArray Address = "http://127.0.0.1:" + QByteArray::number(Host.serverPort());
    // The page asks for three things: a script, a picture and data by fetch. A fetch that fails
    // sets the title to "refused", the trace checked at the end.
    Preview("<html><head><script src=\"" + Address + "/x.js\"></script></head><body>"
            "<img src=\"" + Address + "/p.png\">"
            "<script>fetch('" + Address + "/data?secret=1').catch(function(){document.title='refused';});</script>"
            "</body></html>");
    // The picture may come; the script and the data never go out.
    PumpUntil([&] { return Requests.contains(QStringLiteral("GET /p.png HTTP/1.1")); }, 5000);
    // A further second, so that a script or data request slower than the picture would still be
    // seen.
    PumpFor(1000);
    // The picture's request shows that the host could be reached; without it the missing script
    // and data requests would say nothing.
    EXPECT_TRUE(Requests.contains(QStringLiteral("GET /p.png HTTP/1.1"))) << Requests.join(u',').toStdString();
    for (const QString& Request : Requests)
        EXPECT_TRUE(Request.contains(QStringLiteral("/p.png"))) << Request.toStdString();
    // The page's script did ask: its request failed without reaching the host.
    EXPECT_EQ(Evaluate(QStringLiteral("document.title")).toString(), QStringLiteral("refused"));
}

// The verdict depends on scheme and kind together: an http or https address passes only as
// picture, style sheet or media, while the local file, the preview's own page and inline data pass
// even as script, main frame or data request.
TEST(PreviewRequests, OnlyPicturesMediaAndStyleSheetsComeFromOtherHosts) {
    const struct {
        const char* Url;
        QWebEngineUrlRequestInfo::ResourceType Type;
        bool Allowed;
    } Cases[] = {
        {"http://h/p.png", QWebEngineUrlRequestInfo::ResourceTypeImage, true},
        {"https://h/s.css", QWebEngineUrlRequestInfo::ResourceTypeStylesheet, true},
        {"https://h/v.mp4", QWebEngineUrlRequestInfo::ResourceTypeMedia, true},
        {"https://h/x.js", QWebEngineUrlRequestInfo::ResourceTypeScript, false},
        {"https://h/api", QWebEngineUrlRequestInfo::ResourceTypeXhr, false},
        {"https://h/page", QWebEngineUrlRequestInfo::ResourceTypeMainFrame, false},
        {"https://h/frame", QWebEngineUrlRequestInfo::ResourceTypeSubFrame, false},
        {"wss://h/socket", QWebEngineUrlRequestInfo::ResourceTypeWebSocket, false},
        {"https://h/font.woff", QWebEngineUrlRequestInfo::ResourceTypeFontResource, false},
        {"file:///w/a.js", QWebEngineUrlRequestInfo::ResourceTypeScript, true},
        {"quillet-preview:/1", QWebEngineUrlRequestInfo::ResourceTypeMainFrame, true},
        {"data:text/plain,x", QWebEngineUrlRequestInfo::ResourceTypeXhr, true},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PreviewRequestAllowed(QUrl(QString::fromLatin1(Case.Url)), Case.Type), Case.Allowed) << Case.Url;
    EXPECT_EQ(PreviewCharset(0), QByteArray("Shift_JIS"));
    EXPECT_EQ(PreviewCharset(8), QByteArray("EUC-JP"));
    EXPECT_EQ(PreviewCharset(7), QByteArray("ISO-2022-JP"));
    EXPECT_EQ(PreviewCharset(3), QByteArray("UTF-16BE"));
}

} // namespace

int main(int argc, char** argv) {
    // Takes the test framework's own options out of argv before Qt reads the rest.
    testing::InitGoogleTest(&argc, argv);
    // A platform already set in the environment is kept, so the tests can also be watched on a
    // real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine refuses the superuser its sandbox: a test run as root turns it off for itself.
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    }
    // Declared before the application and so removed after it, when nothing of the application
    // uses the folder any more.
    QTemporaryDir Home(QDir::tempPath() + QStringLiteral("/quillet-test-home-XXXXXX"));
    if (!Home.isValid())
        return 1;
    // The home is switched before the engine and the application start, so that what they look up
    // there is found in the temporary folder.
    UseTestHome(Home.path());
    PreparePreviewEngine();
    QApplication App(argc, argv);
    return RUN_ALL_TESTS();
}
