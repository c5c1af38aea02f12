#pragma once
// The preview pages' browser on the web engine. A page's source is loaded from memory through a URL
// scheme of the program's own, with the document's bytes and charset. A previewed page reads no
// local file: it shows only the pictures, style sheets and media of its document's folder, and its
// scripts read none. Each source is an origin of its own, which no other page can load or read.
// Another host is reached only where the user allows it for the page, and then only for the
// pictures, media and style sheets that its elements load, so no address a script makes up goes
// out. The engine reaches every other host through a proxy of the program's that passes only those
// (tools/PreviewProxy.h), so a peer connection, whichever frame makes it, reaches no one over UDP
// or plain TCP. A page's top frame shows only the document it was given. Nothing is downloaded, no
// plugin runs, no window opens, and nothing the page stores outlives the run. close() in a page only
// says that it cannot close; alerts and confirmations come up in the program's message box until a
// page asks too often; there is no context menu and F5 does nothing.
#include "tools/PreviewBrowser.h"
#include "tools/PreviewEngine.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QUrl>
#include <QWebEnginePage>


class QWebEngineView;

// The engine as its library gives it to the program (tools/PreviewEngine.h); a program that links
// the engine in uses it directly.
extern const TPreviewEngine kWebPreviewEngine;

// What a previewed page may load besides its own source and inline data.
struct TPreviewReach {
    QString Host;          // the host of the page's own source, the one source it may load
    QString Folder;        // the document's folder, whose files may be shown; empty for none
    QStringList Addresses; // the addresses on other hosts that the markup names (MarkupAddresses)
};

// Whether a request of a previewed page may go out: a local file only as a picture, style sheet or
// medium in the document's folder or below; another host only for such a thing at an address of
// the markup. The page's own source (never another page's), inline data and the empty page always
// may.
bool PreviewRequestAllowed(const QUrl& Url, int ResourceType, const TPreviewReach& Reach);

// The charset name of a preview source in the editor's encoding code.
QByteArray PreviewCharset(int EncodingCode);

class TWebPreviewPage : public QWebEnginePage {
    Q_OBJECT
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<bool(const QString& Text, bool Confirm)> OnShowMessage;
    // A new document may bring up boxes again.
    void AllowDialogs();
    // The address of the document the page shows; its top frame goes nowhere else.
    void SetSource(const QUrl& Address);

protected:
    void javaScriptAlert(const QUrl& Origin, const QString& Text) override;
    bool javaScriptConfirm(const QUrl& Origin, const QString& Text) override;
    bool javaScriptPrompt(const QUrl& Origin, const QString& Text, const QString& Default, QString* Result) override;
    QWebEnginePage* createWindow(WebWindowType Type) override;
    bool acceptNavigationRequest(const QUrl& Url, NavigationType Type, bool IsMainFrame) override;

private:
    // Whether the page's next box may come up: not once the page has asked for a few, each right
    // after the one before, which a script doing nothing else does.
    bool MayShowDialog();
    bool ShowDialog(const QString& Text, bool Confirm);

    int FDialogRun = 0;            // boxes in a row, each asked for soon after the one before closed
    bool FDialogsSilenced = false; // until the next document
    QElapsedTimer FSinceLastDialog;
    QUrl FSource;
};

class TWebPreviewBrowser : public TPreviewBrowser {
    Q_OBJECT
public:
    explicit TWebPreviewBrowser(QWidget* Parent);
    ~TWebPreviewBrowser() override;

    QWidget* View() const override;
    void NavigateBlank() override;
    void LoadSource(const QByteArray& Bytes, int EncodingCode, const QString& Folder, bool RemoteLoads) override;
    QPoint ScrollPosition() const override;
    void QueryScrollExtent(std::function<void(QSize)> Done) override;
    void ScrollTo(QPoint Position) override;
    void SetReadyScript(const QString& Script) override;
    bool RunsScripts() const override { return true; }
    QString RemoteLoadsRefusal() const override;

    TWebPreviewPage* WebPage() const { return FPage; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void WatchWidget(QObject* Widget);

    QWebEngineView* FView;
    TWebPreviewPage* FPage;
    QString FSourceKey;
};
