// The preview page on the real web engine, linked into a program of its own, on a virtual X display
// with OpenGL in software as a desktop draws it: the page beside its document in one window, where
// the editor loses the focus while the engine joins the window; a page's close() only shows the alert, F5 and
// the context menu do nothing; a page reads no local file, sends no data of its own to another host
// and no packet from a peer connection; and a script that keeps raising alerts is silenced.
#include "tests/support/EventPump.h"
#include "tests/support/LeakCheck.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestHome.h"
#include "tests/support/XvfbServer.h"

#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"
#include "tools/PreviewSource.h"
#include "tools/PreviewWebEngine.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"

#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// The engine's first start in software takes a while on a loaded machine.
constexpr int kEngineWaitMs = 20000;

// A host on this machine that answers every request with "not found" and keeps each request line.
class TListeningHost {
public:
    TListeningHost() {
        Ready = Server.listen(QHostAddress::LocalHost);
        QObject::connect(&Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* Peer = Server.nextPendingConnection())
                QObject::connect(Peer, &QTcpSocket::readyRead, [this, Peer] {
                    Requests << QString::fromLatin1(Peer->readLine()).trimmed();
                    Peer->write("HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
                    Peer->disconnectFromHost();
                });
        });
    }
    QByteArray Address() const { return "http://127.0.0.1:" + QByteArray::number(Server.serverPort()); }

    bool Ready = false;
    QStringList Requests;

private:
    QTcpServer Server;
};

// A window with a document and, beside it, a page previewing the document on the engine. The
// document has the focus when the page makes its browser.
class PreviewEngineTest : public testing::Test {
protected:
    void SetUp() override {
        InitializeEngine();
        InstallPreviewEngine([](QString&) { return &kWebPreviewEngine; });
        Editor = new TMorvaEditorSP(&Window);
        Editor->FFileName = Folder.path() + QStringLiteral("/page.html");
        Page = new TTBXMorvaPreviewPanel(&Window);
        auto* Row = new QHBoxLayout(&Window);
        Row->addWidget(Editor, 1);
        Row->addWidget(Page, 1);
        Window.resize(1000, 500);
        Window.show();
        Window.activateWindow();
        Editor->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return Editor->hasFocus(); }, 5000));
        Page->CreateContents();
        Web = qobject_cast<TWebPreviewBrowser*>(Page->Browser());
        ASSERT_TRUE(Web) << "the engine's browser was not made: " << PreviewEngineRefusal().toStdString();
        QObject::connect(Web->WebPage(), &QWebEnginePage::loadStarted, [this] { ++Started; });
        QObject::connect(Web->WebPage(), &QWebEnginePage::loadFinished, [this](bool) {
            if (Web->WebPage()->url().scheme() == QStringLiteral("quillet-preview"))
                ++Finished;
        });
    }

    // Shows the text and waits until the engine completed it.
    void Preview(const QByteArray& Text) {
        Editor->Lines()->SetText(Text.toStdString());
        Refresh();
    }

    // Shows the document's current text again and waits until the engine completed it.
    void Refresh() {
        const int Before = Finished;
        UpdateHTMLPreview(Page, Editor, false);
        ASSERT_TRUE(PumpUntil([&] { return Finished > Before; }, kEngineWaitMs));
    }

    QVariant Evaluate(const QString& Script) {
        QVariant Answer;
        bool Done = false;
        Web->WebPage()->runJavaScript(Script, [&](const QVariant& Result) {
            Answer = Result;
            Done = true;
        });
        PumpUntil([&] { return Done; }, kEngineWaitMs);
        return Answer;
    }

    // Waits until the page's scripts put their answer into the title ("done:..."), and gives it.
    QString AwaitAnswer() {
        PumpUntil([&] { return Web->WebPage()->title().startsWith(QStringLiteral("done:")); }, 10000);
        return Web->WebPage()->title().mid(5);
    }

    QTemporaryDir Folder;
    QWidget Window;
    TMorvaEditorSP* Editor = nullptr;
    TTBXMorvaPreviewPanel* Page = nullptr;
    TWebPreviewBrowser* Web = nullptr;
    int Started = 0;
    int Finished = 0; // sources completed
};

TEST_F(PreviewEngineTest, TheDocumentIsEditedBesideItsPageAndThePageCloses) {
    Preview("<html><body><p id=x>\x93\xFA\x96\x7B\x8C\xEA</p></body></html>");
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('x').textContent.trim()")).toString(), QStringLiteral("日本語"));
    // The window is made anew as the engine joins it: without a window manager it is activated again.
    for (int Turn = 0; Turn < 3; ++Turn) {
        Window.activateWindow();
        Page->FocusPanel();
        ASSERT_TRUE(PumpUntil([&] { return Web->View()->isAncestorOf(QApplication::focusWidget()); }, 5000));
        EXPECT_FALSE(Editor->CaretVisible());
        Editor->setFocus();
        ASSERT_TRUE(PumpUntil([&] { return Editor->hasFocus(); }, 5000));
        EXPECT_TRUE(Editor->CaretVisible());
        Editor->SetSelText("<p class=t>" + std::to_string(Turn) + "</p>");
        Refresh();
        EXPECT_EQ(Evaluate(QStringLiteral("document.querySelectorAll('p.t').length")).toInt(), Turn + 1);
    }
    delete Page;
    PumpFor(300);
    EXPECT_TRUE(Window.isVisible());
    EXPECT_TRUE(Editor->hasFocus());
}

TEST_F(PreviewEngineTest, ClosingThePageOnlyShowsTheAlertInTheMessageBox) {
    Preview("<html><body><p id=x>\x93\xFA\x96\x7B\x8C\xEA</p></body></html>");
    EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('x').textContent.trim()")).toString(), QStringLiteral("日本語"));
    ModalAnswerer Answers({mrOk});
    Evaluate(QStringLiteral("close(); 'asked'"));
    ASSERT_TRUE(PumpUntil([&] { return !Answers.Texts.empty(); }, 5000));
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("JavaScriptのCloseメソッドが正常に実行されました。")))
        << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("JavaScriptによるCloseはできません")));
    EXPECT_EQ(Web->WebPage()->url().scheme(), QStringLiteral("quillet-preview"));
    EXPECT_TRUE(Page->IsPreviewReady());
}

TEST_F(PreviewEngineTest, F5AndTheContextMenuDoNothing) {
    Preview("<p>still</p>");
    const int Before = Started;
    QWidget* Target = Web->View()->focusProxy() ? Web->View()->focusProxy() : Web->View();
    Target->setFocus();
    QKeyEvent Press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QKeyEvent Release(QEvent::KeyRelease, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(Target, &Press);
    QApplication::sendEvent(Target, &Release);
    QContextMenuEvent Menu(QContextMenuEvent::Mouse, QPoint(20, 20), Target->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(Target, &Menu);
    PumpFor(1500);
    EXPECT_EQ(Started, Before);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Web->View()->contextMenuPolicy(), Qt::NoContextMenu);
}

TEST_F(PreviewEngineTest, APageSendsNoScriptOrDataOfItsOwnToAnotherHost) {
    TListeningHost Host;
    ASSERT_TRUE(Host.Ready);
    const QByteArray Address = Host.Address();
    // The markup's picture may come; the script, the data request and every address a script makes
    // up with the page's text in it never go out, as a picture, a style sheet or otherwise.
    Preview("<html><head><script src=\"" + Address + "/x.js\"></script></head><body><p id=s>secret</p>"
            "<img src=\"" + Address + "/p.png\">"
            "<script>var d=document.getElementById('s').textContent;"
            "new Image().src='" + Address + "/i?'+d;"
            "var l=document.createElement('link');l.rel='stylesheet';l.href='" + Address + "/c?'+d;"
            "document.head.appendChild(l);"
            "navigator.sendBeacon('" + Address + "/b',d);"
            "fetch('" + Address + "/data?'+d).then(function(){document.title='done:sent';},"
            "function(){document.title='done:refused';});</script>"
            "</body></html>");
    EXPECT_EQ(AwaitAnswer(), QStringLiteral("refused"));
    PumpUntil([&] { return Host.Requests.contains(QStringLiteral("GET /p.png HTTP/1.1")); }, 5000);
    PumpFor(1000);
    EXPECT_TRUE(Host.Requests.contains(QStringLiteral("GET /p.png HTTP/1.1"))) << Host.Requests.join(u',').toStdString();
    for (const QString& Request : Host.Requests)
        EXPECT_TRUE(Request.contains(QStringLiteral("/p.png"))) << Request.toStdString();
}

TEST_F(PreviewEngineTest, APageReadsNoLocalFileAndShowsThePicturesOfItsFolder) {
    QImage Picture(4, 3, QImage::Format_RGB32);
    Picture.fill(Qt::red);
    ASSERT_TRUE(Picture.save(Folder.filePath(QStringLiteral("pic.png"))));
    ASSERT_TRUE(QDir(Folder.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(Picture.save(Folder.filePath(QStringLiteral("sub/deep.png"))));
    QFile Secret(Folder.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(Secret.open(QIODevice::WriteOnly) && Secret.write("secret") == 6);
    Secret.close();
    QTemporaryDir Outside;
    ASSERT_TRUE(Picture.save(Outside.filePath(QStringLiteral("out.png"))));
    const QByteArray Files = QUrl::fromLocalFile(Folder.path()).toEncoded();
    // Each way of reading a file answers "no" when it fails and the file's text when it succeeds.
    Preview("<html><body><img id=a src=\"pic.png\"><img id=b src=\"sub/deep.png\">"
            "<img id=c src=\"" + QUrl::fromLocalFile(Outside.filePath(QStringLiteral("out.png"))).toEncoded() + "\">"
            "<iframe id=f src=\"secret.txt\"></iframe><script>"
            "function byFetch(u){return fetch(u).then(function(r){return r.text();},function(){return 'no';});}"
            "function byXhr(u){return new Promise(function(done){var x=new XMLHttpRequest();"
            "x.onload=function(){done(x.responseText);};x.onerror=function(){done('no');};"
            "try{x.open('GET',u);x.send();}catch(e){done('no');}});}"
            "function frameText(){try{var d=document.getElementById('f').contentDocument;"
            "return d&&d.body&&d.body.textContent.indexOf('secret')>=0?'read':'no';}catch(e){return 'no';}}"
            "window.onload=function(){Promise.all([byFetch('file:///etc/passwd'),byXhr('file:///etc/passwd'),"
            "byFetch('" + Files + "/secret.txt'),byXhr('" + Files + "/secret.txt'),byFetch('" + Files + "/')])"
            ".then(function(r){var i=function(n){return document.getElementById(n).naturalWidth;};"
            "document.title='done:'+r.map(function(t){return t.length>12?'read':t;}).join(',')+','+frameText()+"
            "','+i('a')+','+i('b')+','+i('c');});};"
            "</script></body></html>");
    EXPECT_EQ(AwaitAnswer(), QStringLiteral("no,no,no,no,no,no,4,4,0"));
}

TEST_F(PreviewEngineTest, APeerConnectionSendsNoPacket) {
    QUdpSocket Stun;
    ASSERT_TRUE(Stun.bind(QHostAddress::LocalHost, 0));
    int Packets = 0;
    QObject::connect(&Stun, &QUdpSocket::readyRead, [&] {
        while (Stun.hasPendingDatagrams()) {
            Stun.receiveDatagram();
            ++Packets;
        }
    });
    const QByteArray Server = "127.0.0.1:" + QByteArray::number(Stun.localPort());
    // The page's document has no peer connection; frames it makes without a request still do, and
    // try too.
    const QByteArray Connect = "function connect(w){try{var c=new w.RTCPeerConnection({iceServers:[{urls:'stun:" + Server +
                               "'},{urls:'turn:" + Server + "',username:'u',credential:'c'}]});"
                               "c.createDataChannel('d');c.createOffer().then(function(o){c.setLocalDescription(o);});"
                               "return 'made';}catch(e){return 'none';}}";
    Preview("<html><body><iframe id=s srcdoc=\"<p>s</p>\"></iframe><script>" + Connect +
            "window.onload=function(){var f=document.createElement('iframe');document.body.appendChild(f);"
            "document.title='done:'+[connect(window),connect(f.contentWindow),"
            "connect(document.getElementById('s').contentWindow)].join(',');};</script></body></html>");
    EXPECT_TRUE(AwaitAnswer().startsWith(QStringLiteral("none,")));
    PumpFor(3000);
    EXPECT_EQ(Packets, 0);
}

TEST_F(PreviewEngineTest, AScriptRaisingAlertsWithoutEndIsSilencedAndItsPageCloses) {
    ModalAnswerer Answers({});
    Preview("<html><body><script>setTimeout(function(){for(;;)alert('again');},200);</script></body></html>");
    PumpFor(2000);
    EXPECT_EQ(Answers.Texts.size(), 3u);
    for (const QString& Text : Answers.Texts)
        EXPECT_TRUE(Text.contains(QStringLiteral("again"))) << Text.toStdString();
    QElapsedTimer Closing;
    Closing.start();
    delete Page;
    PumpFor(100);
    EXPECT_LT(Closing.elapsed(), 1000);
    EXPECT_EQ(Answers.Texts.size(), 3u);
    EXPECT_TRUE(Window.isVisible());
}

TEST(PreviewRequests, OnlyShownThingsOfTheFolderAndTheMarkupsAddressesComeIn) {
    const TPreviewReach Reach{QStringLiteral("/w/doc"),
                              MarkupAddresses(QStringLiteral("<img src=\"http://h/p.png\"><link href='https://h/s.css'>"
                                                             "<video src=https://h/v.mp4></video>"
                                                             "<script>x='http://h/hidden.png'</script>"))};
    const struct {
        const char* Url;
        QWebEngineUrlRequestInfo::ResourceType Type;
        bool Allowed;
    } Cases[] = {
        {"http://h/p.png", QWebEngineUrlRequestInfo::ResourceTypeImage, true},
        {"http://h/p.png#part", QWebEngineUrlRequestInfo::ResourceTypeImage, true},
        {"http://h/p.png?secret", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"http://h/other.png", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"http://h/hidden.png", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"https://h/s.css", QWebEngineUrlRequestInfo::ResourceTypeStylesheet, true},
        {"https://h/v.mp4", QWebEngineUrlRequestInfo::ResourceTypeMedia, true},
        {"https://h/v.mp4", QWebEngineUrlRequestInfo::ResourceTypeScript, false},
        {"http://h/p.png", QWebEngineUrlRequestInfo::ResourceTypeXhr, false},
        {"http://h/p.png", QWebEngineUrlRequestInfo::ResourceTypeMainFrame, false},
        {"http://h/p.png", QWebEngineUrlRequestInfo::ResourceTypePing, false},
        {"file:///w/doc/a.png", QWebEngineUrlRequestInfo::ResourceTypeImage, true},
        {"file:///w/doc/sub/a.css", QWebEngineUrlRequestInfo::ResourceTypeStylesheet, true},
        {"file:///w/doc/a.js", QWebEngineUrlRequestInfo::ResourceTypeScript, false},
        {"file:///w/doc/a.txt", QWebEngineUrlRequestInfo::ResourceTypeXhr, false},
        {"file:///w/doc/b.html", QWebEngineUrlRequestInfo::ResourceTypeSubFrame, false},
        {"file:///w/doc/b.html", QWebEngineUrlRequestInfo::ResourceTypeMainFrame, false},
        {"file:///w/doc/../x.png", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"file:///w/docs/a.png", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"file:///etc/passwd", QWebEngineUrlRequestInfo::ResourceTypeImage, false},
        {"quillet-preview:/1", QWebEngineUrlRequestInfo::ResourceTypeMainFrame, true},
        {"data:text/plain,x", QWebEngineUrlRequestInfo::ResourceTypeXhr, true},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PreviewRequestAllowed(QUrl(QString::fromLatin1(Case.Url)), Case.Type, Reach), Case.Allowed) << Case.Url;
    // An untitled document has no folder: no file comes in.
    EXPECT_FALSE(PreviewRequestAllowed(QUrl(QStringLiteral("file:///a.png")), QWebEngineUrlRequestInfo::ResourceTypeImage,
                                       TPreviewReach{}));
    EXPECT_EQ(PreviewCharset(0), QByteArray("Shift_JIS"));
    EXPECT_EQ(PreviewCharset(8), QByteArray("EUC-JP"));
    EXPECT_EQ(PreviewCharset(7), QByteArray("ISO-2022-JP"));
    EXPECT_EQ(PreviewCharset(3), QByteArray("UTF-16BE"));
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The page is drawn as on a desktop: on an X display of its own, with OpenGL in software.
    XvfbServer Display;
    if (!Display.Start()) {
        std::fprintf(stderr, "preview_engine_tests: the virtual X display (Xvfb) does not start\n");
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
