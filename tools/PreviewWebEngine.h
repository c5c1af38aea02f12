#pragma once
// The preview pages' browser on the web engine. A page's source is loaded from memory through a URL
// scheme of the program's own, with the document's bytes and charset. A previewed page cannot send
// data out: requests to other hosts are refused except pictures, media and style sheets; nothing is
// downloaded, no plugin runs, no window opens, and nothing the page stores outlives the run.
// close() in a page only says that it cannot close; alerts and confirmations come up in the
// program's message box; there is no context menu and F5 does nothing.
#include "PreviewBrowser.h"

#include <QUrl>
#include <QWebEnginePage>


class QWebEngineView;

// Registers the preview's URL scheme; must run before the application object is made.
void PreparePreviewEngine();
// Makes preview pages use the engine from now on (where it can run; see PreviewEngineRefusal).
void InstallPreviewEngine();
// Why the engine cannot run in this process (run by the superuser with the engine's sandbox on, no
// OpenGL for its view, or a platform without windows), or empty.
QString PreviewEngineRefusal();

// Whether a request of a previewed page may go out: only pictures, media and style sheets may come
// from other hosts; local files, the page's own source and inline data always may.
bool PreviewRequestAllowed(const QUrl& Url, int ResourceType);

// The charset name of a preview source in the editor's encoding code.
QByteArray PreviewCharset(int EncodingCode);

class TWebPreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<bool(const QString& Text, bool Confirm)> OnShowMessage;

protected:
    void javaScriptAlert(const QUrl& Origin, const QString& Text) override;
    bool javaScriptConfirm(const QUrl& Origin, const QString& Text) override;
    bool javaScriptPrompt(const QUrl& Origin, const QString& Text, const QString& Default, QString* Result) override;
    QWebEnginePage* createWindow(WebWindowType Type) override;
};

class TWebPreviewBrowser : public TPreviewBrowser {
    Q_OBJECT
public:
    explicit TWebPreviewBrowser(QWidget* Parent);
    ~TWebPreviewBrowser() override;

    QWidget* View() const override;
    void NavigateBlank() override;
    void LoadSource(const QByteArray& Bytes, int EncodingCode) override;
    QPoint ScrollPosition() const override;
    void QueryScrollExtent(std::function<void(QSize)> Done) override;
    void ScrollTo(QPoint Position) override;
    void SetReadyScript(const QString& Script) override;
    bool RunsScripts() const override { return true; }

    TWebPreviewPage* WebPage() const { return FPage; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void WatchWidget(QObject* Widget);

    QWebEngineView* FView;
    TWebPreviewPage* FPage;
    QString FSourceKey;
};
