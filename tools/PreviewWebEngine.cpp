#include "tools/PreviewWebEngine.h"

#include "tools/PreviewProxy.h"
#include "tools/PreviewSource.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QStringDecoder>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace {

const QByteArray kSourceScheme = QByteArrayLiteral("quillet-preview");

struct TPreviewSource {
    QByteArray Bytes;
    QByteArray Charset;
    TPreviewReach Reach;
};

// The sources the browsers show now, by the host of their address: each source is an origin of its
// own, so that no page reads another.
QHash<QString, TPreviewSource>& Sources() {
    static QHash<QString, TPreviewSource> Table;
    return Table;
}

// Answers the preview scheme with the source a browser handed over; nothing else is served.
class TPreviewSourceHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* Job) override {
        const auto Found = Sources().constFind(Job->requestUrl().host());
        if (Job->requestMethod() != QByteArrayLiteral("GET") || Found == Sources().constEnd()) {
            Job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* Body = new QBuffer(Job);
        Body->setData(Found->Bytes);
        Body->open(QIODevice::ReadOnly);
        Job->reply("text/html;charset=" + Found->Charset, Body);
    }
};

// How long a passed https load waits for the proxy's tunnel to its host.
constexpr qint64 kTunnelGrantMs = 10000;

// The tunnels the proxy may open: one for each https load the request guard passed, to its host and
// port ("host:port"), each until it is used or its time is up. A peer connection's relay is no load
// of the guard's, so it finds none of its own.
QHash<QString, QList<QDeadlineTimer>>& TunnelGrants() {
    static QHash<QString, QList<QDeadlineTimer>> Table;
    return Table;
}

QString TunnelKey(const QUrl& Address) { return Address.host() + u':' + QString::number(Address.port(443)); }

void GrantTunnel(const QUrl& Address) {
    if (Address.scheme() != QLatin1String("https"))
        return;
    QList<QDeadlineTimer>& Grants = TunnelGrants()[TunnelKey(Address)];
    Grants.removeIf([](const QDeadlineTimer& Grant) { return Grant.hasExpired(); });
    Grants.append(QDeadlineTimer(kTunnelGrantMs));
}

// Takes a grant for a tunnel to Address; false when none is left.
bool TakeTunnelGrant(const QUrl& Address) {
    const auto Found = TunnelGrants().find(TunnelKey(Address));
    if (Found == TunnelGrants().end())
        return false;
    Found->removeIf([](const QDeadlineTimer& Grant) { return Grant.hasExpired(); });
    const bool Granted = !Found->isEmpty();
    if (Granted)
        Found->removeFirst();
    if (Found->isEmpty())
        TunnelGrants().erase(Found);
    return Granted;
}

// Every request is judged by what the source of the page that makes it may reach; the empty page
// and a page whose source is gone reach nothing. Which document a page's top frame shows is the
// page's to say (TWebPreviewPage::acceptNavigationRequest).
class TPreviewRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& Info) override {
        static const TPreviewReach Nothing;
        // A main frame's request makes its address the page.
        const QUrl Page = Info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ? Info.requestUrl()
                                                                                                 : Info.firstPartyUrl();
        const auto Found = Page.scheme() == QLatin1String(kSourceScheme) ? Sources().constFind(Page.host())
                                                                           : Sources().constEnd();
        if (!PreviewRequestAllowed(Info.requestUrl(), Info.resourceType(),
                                   Found == Sources().constEnd() ? Nothing : Found->Reach))
            Info.block(true);
        else
            GrantTunnel(Info.requestUrl());
    }
};

// One profile for every preview of the run: kept in memory only, with the source scheme, the
// request guard and no downloads.
QWebEngineProfile* PreviewProfile() {
    static QPointer<QWebEngineProfile> Profile;
    if (Profile)
        return Profile;
    Profile = new QWebEngineProfile(QCoreApplication::instance());
    Profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    Profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    Profile->installUrlSchemeHandler(kSourceScheme, new TPreviewSourceHandler(Profile));
    Profile->setUrlRequestInterceptor(new TPreviewRequestGuard(Profile));
    QObject::connect(Profile, &QWebEngineProfile::downloadRequested, Profile,
                     [](QWebEngineDownloadRequest* Download) { Download->cancel(); });
    QWebEngineSettings* Settings = Profile->settings();
    Settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    Settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
    Settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    Settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    Settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    Settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    Settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    Settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    Settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    Settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    Settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    Settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    // A peer connection reaches any host and port its page names, out of the request guard's sight:
    // the page's documents cannot make one (an empty or inline frame still can; it sends no UDP).
    QWebEngineScript NoPeers;
    NoPeers.setName(QStringLiteral("PreviewNoPeers"));
    NoPeers.setSourceCode(QStringLiteral("['RTCPeerConnection','webkitRTCPeerConnection'].forEach("
                                         "function(n){try{delete window[n];}catch(e){}});"));
    NoPeers.setInjectionPoint(QWebEngineScript::DocumentCreation);
    NoPeers.setWorldId(QWebEngineScript::MainWorld);
    NoPeers.setRunsOnSubFrames(true);
    Profile->scripts()->insert(NoPeers);
    return Profile;
}

bool IsInlineScheme(const QString& Scheme) {
    return Scheme == QLatin1String("data") ||
           Scheme == QLatin1String("blob") || Scheme == QLatin1String("about");
}

// What a page may take from a file or another host: what it shows, never what a script reads.
bool IsShownResource(int ResourceType) {
    return ResourceType == QWebEngineUrlRequestInfo::ResourceTypeImage ||
           ResourceType == QWebEngineUrlRequestInfo::ResourceTypeMedia ||
           ResourceType == QWebEngineUrlRequestInfo::ResourceTypeStylesheet;
}

bool IsInFolder(const QString& Path, const QString& Folder) {
    if (Folder.isEmpty())
        return false;
    const QString Root = QDir::cleanPath(Folder);
    return QDir::cleanPath(Path).startsWith(Root.endsWith(u'/') ? Root : Root + u'/');
}

// The page's text as far as its addresses go: these are ASCII in every encoding but UTF-16.
QString AddressText(const QByteArray& Bytes, int EncodingCode) {
    if (EncodingCode == 2 || EncodingCode == 3)
        return QStringDecoder(EncodingCode == 2 ? QStringConverter::Utf16LE : QStringConverter::Utf16BE)(Bytes);
    return QString::fromLatin1(Bytes);
}

int SourceSerial = 0;

// A page that asks for this many boxes in a row, each within the gap after the one before closed, is
// shown no more of them: a script that does nothing else would otherwise hold the program forever.
constexpr int kLongestDialogRun = 3;
constexpr qint64 kDialogGapMs = 1000;

} // namespace

namespace {

// Whether the proxy may pass a request for Address: a plain request at an address some source may
// load from another host, a tunnel for an https load the request guard passed.
bool RemoteAllowed(const QUrl& Address, bool Tunnel) {
    if (Tunnel)
        return TakeTunnelGrant(Address);
    const QString Wanted = Address.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    for (const TPreviewSource& Source : Sources())
        if (Source.Reach.Addresses.contains(Wanted))
            return true;
    return false;
}

// The proxy every host is reached through; null before the engine starts.
QPointer<TPreviewProxy>& EngineProxy() {
    static QPointer<TPreviewProxy> Proxy;
    return Proxy;
}

void StartPreviewEngine() {
    // Every host is reached through the program's proxy, so that nothing the request guard does not
    // see, a peer connection's relay above all, goes out; hosts on this machine too. The engine
    // takes its switches once, when it first starts.
    QPointer<TPreviewProxy>& Proxy = EngineProxy();
    if (!Proxy) {
        Proxy = new TPreviewProxy(RemoteAllowed, QCoreApplication::instance());
        const QByteArray Port = QByteArray::number(Proxy->Listen() ? Proxy->Port() : 1); // else one nothing answers
        QByteArray Flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        Flags += " --proxy-server=http://127.0.0.1:" + Port + " --proxy-bypass-list=<-loopback>";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags.trimmed());
    }

    QWebEngineUrlScheme Scheme(kSourceScheme);
    // A host per source: each is an origin of its own.
    Scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // The page may show the pictures and style sheets of its own folder: the request guard holds it
    // to those, and the profile lets no script of it read a file.
    Scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(Scheme);
}

TPreviewBrowser* NewWebPreviewBrowser(QWidget* Parent) { return new TWebPreviewBrowser(Parent); }

} // namespace

const TPreviewEngine kWebPreviewEngine{StartPreviewEngine, NewWebPreviewBrowser};

extern "C" Q_DECL_EXPORT const TPreviewEngine* QuilletPreviewEngine() { return &kWebPreviewEngine; }

bool PreviewRequestAllowed(const QUrl& Url, int ResourceType, const TPreviewReach& Reach) {
    const QString Scheme = Url.scheme().toLower();
    if (Scheme == QLatin1String(kSourceScheme))
        return !Reach.Host.isEmpty() && Url.host() == Reach.Host;
    if (IsInlineScheme(Scheme))
        return true;
    if (!IsShownResource(ResourceType))
        return false;
    if (Url.isLocalFile())
        return IsInFolder(Url.toLocalFile(), Reach.Folder);
    return Reach.Addresses.contains(Url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded));
}

QByteArray PreviewCharset(int EncodingCode) {
    switch (EncodingCode) {
    case 1:
    case 10:
        return "UTF-8";
    case 2:
        return "UTF-16LE";
    case 3:
        return "UTF-16BE";
    case 6:
    case 7:
        return "ISO-2022-JP";
    case 8:
        return "EUC-JP";
    default: // Shift-JIS, and ASCII, which it contains
        return "Shift_JIS";
    }
}

void TWebPreviewPage::AllowDialogs() {
    FDialogRun = 0;
    FDialogsSilenced = false;
    FSinceLastDialog.invalidate();
}

bool TWebPreviewPage::MayShowDialog() {
    if (FDialogsSilenced)
        return false;
    const bool Rapid = FSinceLastDialog.isValid() && FSinceLastDialog.elapsed() < kDialogGapMs;
    FDialogRun = Rapid ? FDialogRun + 1 : 1;
    FDialogsSilenced = FDialogRun >= kLongestDialogRun;
    return true;
}

bool TWebPreviewPage::ShowDialog(const QString& Text, bool Confirm) {
    if (!OnShowMessage || !MayShowDialog())
        return false;
    const bool Answer = OnShowMessage(Text, Confirm);
    FSinceLastDialog.start();
    return Answer;
}

void TWebPreviewPage::javaScriptAlert(const QUrl&, const QString& Text) { ShowDialog(Text, false); }

bool TWebPreviewPage::javaScriptConfirm(const QUrl&, const QString& Text) { return ShowDialog(Text, true); }

void TWebPreviewPage::SetSource(const QUrl& Address) { FSource = Address; }

bool TWebPreviewPage::acceptNavigationRequest(const QUrl& Url, NavigationType, bool IsMainFrame) {
    // The page shows the document it was given (or the empty page), never another page's, whatever
    // its script asks for; a frame's load is the request guard's to judge.
    return !IsMainFrame || Url == QUrl(QStringLiteral("about:blank")) ||
           (!FSource.isEmpty() && Url.adjusted(QUrl::RemoveFragment) == FSource);
}

bool TWebPreviewPage::javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) { return false; }

QWebEnginePage* TWebPreviewPage::createWindow(WebWindowType) { return nullptr; }

TWebPreviewBrowser::TWebPreviewBrowser(QWidget* Parent)
    : TPreviewBrowser(Parent), FView(new QWebEngineView(Parent)), FPage(new TWebPreviewPage(PreviewProfile(), FView)),
      FSourceKey(QStringLiteral("s%1").arg(++SourceSerial)) {
    FView->setObjectName(QStringLiteral("PreviewWebView"));
    FView->setPage(FPage);
    FView->setContextMenuPolicy(Qt::NoContextMenu);
    FPage->OnShowMessage = [this](const QString& Text, bool Confirm) { return OnShowMessage && OnShowMessage(Text, Confirm); };
    connect(FPage, &QWebEnginePage::loadFinished, this, [this](bool) {
        if (OnDocumentComplete)
            OnDocumentComplete();
    });
    connect(FPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus Status, int) {
                if (Status != QWebEnginePage::NormalTerminationStatus && OnFailed)
                    OnFailed();
            });
    if (TPreviewProxy* Proxy = EngineProxy())
        connect(Proxy, &TPreviewProxy::BecameUnavailable, this, [this] {
            if (OnRemoteLoadsRefused)
                OnRemoteLoadsRefused();
        });
    WatchWidget(FView);
}

QString TWebPreviewBrowser::RemoteLoadsRefusal() const {
    const TPreviewProxy* Proxy = EngineProxy();
    return Proxy ? Proxy->Unavailable() : QString();
}

TWebPreviewBrowser::~TWebPreviewBrowser() {
    Sources().remove(FSourceKey);
    delete FView;
}

// The view's inner widgets come and go with the pages: each is watched for focus and keys.
void TWebPreviewBrowser::WatchWidget(QObject* Widget) {
    Widget->installEventFilter(this);
    for (QObject* Child : Widget->children())
        if (Child->isWidgetType())
            WatchWidget(Child);
}

bool TWebPreviewBrowser::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::ChildAdded:
        if (QObject* Child = static_cast<QChildEvent*>(Event)->child(); Child && Child->isWidgetType())
            WatchWidget(Child);
        break;
    case QEvent::FocusIn:
        if (OnFocus)
            OnFocus();
        break;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // F5 neither reloads the page nor reaches a command of the window.
        if (static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F5) {
            Event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return TPreviewBrowser::eventFilter(Watched, Event);
}

QWidget* TWebPreviewBrowser::View() const { return FView; }

void TWebPreviewBrowser::NavigateBlank() { FView->load(QUrl(QStringLiteral("about:blank"))); }

void TWebPreviewBrowser::LoadSource(const QByteArray& Bytes, int EncodingCode, const QString& Folder, bool RemoteLoads) {
    const QStringList Remote = RemoteLoads ? MarkupAddresses(AddressText(Bytes, EncodingCode)) : QStringList();
    Sources().insert(FSourceKey, {Bytes, PreviewCharset(EncodingCode), {FSourceKey, Folder, Remote}});
    FPage->AllowDialogs();
    QUrl Address;
    Address.setScheme(QString::fromLatin1(kSourceScheme));
    Address.setHost(FSourceKey);
    Address.setPath(QStringLiteral("/"));
    FPage->SetSource(Address);
    FView->load(Address);
}

QPoint TWebPreviewBrowser::ScrollPosition() const { return FPage->scrollPosition().toPoint(); }

void TWebPreviewBrowser::QueryScrollExtent(std::function<void(QSize)> Done) {
    // Asked in a world of its own, so that the page's scripts cannot answer in its place.
    FPage->runJavaScript(QStringLiteral("(function(){var e=document.scrollingElement||document.documentElement;"
                                        "return e?[e.scrollWidth,e.scrollHeight]:[0,0];})()"),
                         QWebEngineScript::ApplicationWorld, [Done = std::move(Done)](const QVariant& Answer) {
                             const QVariantList Sizes = Answer.toList();
                             if (Sizes.size() == 2)
                                 Done(QSize(Sizes[0].toInt(), Sizes[1].toInt()));
                         });
}

void TWebPreviewBrowser::ScrollTo(QPoint Position) {
    FPage->runJavaScript(QStringLiteral("(function(x,y){var e=document.scrollingElement||document.documentElement;"
                                        "if(e){e.scrollLeft=x;e.scrollTop=y;}})(%1,%2)")
                             .arg(Position.x())
                             .arg(Position.y()),
                         QWebEngineScript::ApplicationWorld);
}

void TWebPreviewBrowser::SetReadyScript(const QString& Script) {
    QWebEngineScript Ready;
    Ready.setName(QStringLiteral("PreviewReady"));
    Ready.setSourceCode(Script);
    Ready.setInjectionPoint(QWebEngineScript::DocumentReady);
    Ready.setWorldId(QWebEngineScript::MainWorld);
    Ready.setRunsOnSubFrames(true);
    for (const QWebEngineScript& Old : FPage->scripts().find(Ready.name()))
        FPage->scripts().remove(Old);
    FPage->scripts().insert(Ready);
}
