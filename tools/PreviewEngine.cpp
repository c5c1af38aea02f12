#include "tools/PreviewEngine.h"

#include "tools/PreviewBrowser.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibrary>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QWidget>

#include <unistd.h>

// The toolkit's shared context, which every context made after it shares with.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* Context);

namespace {

// The engine's view shares its OpenGL resources with the program's windows through the toolkit's
// shared context. The toolkit would make that context as the application starts, loading the
// system's OpenGL in every run; it is made here instead, once, just before the engine loads. It
// lives as long as the process: the engine's contexts share with it to the end.
void ShareOpenGLContexts() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* Context = new QOpenGLContext;
    Context->setFormat(QSurfaceFormat::defaultFormat());
    Context->create();
    qt_gl_set_global_share_context(Context);
}

// The engine's view draws through OpenGL on a windowing system: without a context it cannot show a
// page (and would take the program down trying).
bool OpenGLWorks() {
    QOpenGLContext Context;
    if (!Context.create())
        return false;
    QOffscreenSurface Surface;
    Surface.setFormat(Context.format());
    Surface.create();
    if (!Surface.isValid() || !Context.makeCurrent(&Surface))
        return false;
    Context.doneCurrent();
    return true;
}

} // namespace

void PreparePreviewEngine() {
    // A peer connection would send to any host and port it names, past the request guard: no UDP
    // leaves without a proxy, which the preview has none of.
    QByteArray Flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    Flags += " --force-webrtc-ip-handling-policy=disable_non_proxied_udp";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", Flags.trimmed());
}

const TPreviewEngine* LoadPreviewEngine(const QString& Path, QString& Error) {
    // Every name the library needs is bound now: one the program lacks fails the load, not a call.
    QLibrary Library(Path);
    Library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    using TEntry = const TPreviewEngine* (*)();
    const auto Entry = reinterpret_cast<TEntry>(Library.resolve(kPreviewEngineEntry));
    if (!Entry) {
        Error = Library.errorString();
        return nullptr;
    }
    return Entry(); // the library stays loaded for the rest of the run
}

QString PreviewEnginePath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libQuilletPreviewEngine.so");
}

QString PreviewEngineRefusal() {
    const QString Platform = QGuiApplication::platformName();
    if (Platform == QLatin1String("minimal"))
        return QStringLiteral("画面のない環境です");
    static const bool HasOpenGL = Platform == QLatin1String("offscreen") || OpenGLWorks();
    if (!HasOpenGL)
        return QStringLiteral("OpenGLが使えません");
    const bool SandboxOff = !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX") ||
                            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
    if (geteuid() == 0 && !SandboxOff)
        return QStringLiteral("管理者権限では表示エンジンの保護機能が使えません");
    return QString();
}

void InstallPreviewEngine(TPreviewEngineLoad Load) {
    CreatePreviewBrowser = [Load, Engine = static_cast<const TPreviewEngine*>(nullptr), LoadError = QString(),
                            Tried = false](QWidget* Parent) mutable -> TPreviewBrowser* {
        QString Refusal = PreviewEngineRefusal();
        if (Refusal.isEmpty() && !Tried) {
            Tried = true;
            ShareOpenGLContexts();
            Engine = Load(LoadError);
            if (Engine)
                Engine->Start();
        }
        if (Refusal.isEmpty() && !Engine)
            Refusal = QStringLiteral("表示エンジンのライブラリを読み込めません: %1").arg(LoadError);
        if (!Refusal.isEmpty()) {
            SayPreviewFallbackOnce(Parent ? Parent->window() : nullptr, Refusal);
            return nullptr;
        }
        return Engine->NewBrowser(Parent);
    };
}
