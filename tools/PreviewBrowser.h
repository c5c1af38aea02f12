#pragma once
// The browser a preview page shows its source in, as the page sees it: it loads an empty page or a
// source given as the document's bytes, reports every completed document, gives and sets the scroll
// position, and hands the page's message boxes and its focus to the page. The program installs a
// browser with a script engine; where none is installed or it cannot run, a text browser shows the
// page without scripts and without anything the page refers to.
#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

class TPreviewBrowser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The widget that shows the page.
    virtual QWidget* View() const = 0;
    // Starts loading an empty page.
    virtual void NavigateBlank() = 0;
    // Starts loading a page from its bytes, written in the encoding of the editor's code (a
    // byte-order mark included where the encoding takes one). Folder is the document's folder (empty
    // for an untitled one): the page may show the pictures, style sheets and media in it. With
    // RemoteLoads it may also show those of other hosts that its elements load.
    virtual void LoadSource(const QByteArray& Bytes, int EncodingCode, const QString& Folder, bool RemoteLoads) = 0;
    // The scroll position shown now, in pixels of the page.
    virtual QPoint ScrollPosition() const = 0;
    // Reads the page's scroll extent (its scrolling element's width and height) and hands it to Done,
    // at once or once the browser answers; never waits for it.
    virtual void QueryScrollExtent(std::function<void(QSize Extent)> Done) = 0;
    virtual void ScrollTo(QPoint Position) = 0;
    // A script that every document of the browser runs as soon as it is ready.
    virtual void SetReadyScript(const QString& Script) = 0;
    // Whether the pages' scripts run.
    virtual bool RunsScripts() const = 0;
    // Why pictures and the like of other hosts cannot come in, though a page is allowed them; empty
    // while they can.
    virtual QString RemoteLoadsRefusal() const { return QString(); }

    // A document finished loading.
    std::function<void()> OnDocumentComplete;
    // The page shows an alert (Confirm false) or asks to confirm: true for OK.
    std::function<bool(const QString& Text, bool Confirm)> OnShowMessage;
    // The user clicked into the page.
    std::function<void()> OnFocus;
    // The browser stopped working (its engine ended); the page shows its source another way.
    std::function<void()> OnFailed;
    // Other hosts' pictures and the like stopped coming in, for the reason RemoteLoadsRefusal gives.
    std::function<void()> OnRemoteLoadsRefused;
};

// Makes the browser of a new preview page. The program sets it to its engine's browser; that may
// answer null when the engine cannot run, and the page then takes the text browser.
extern std::function<TPreviewBrowser*(QWidget* Parent)> CreatePreviewBrowser;
TPreviewBrowser* CreateTextPreviewBrowser(QWidget* Parent);
// Tells the user, the first time in a run, that previews are shown without scripts because the
// browser engine cannot run, and why.
void SayPreviewFallbackOnce(QWidget* Owner, const QString& Reason);
// The reason last given for showing previews without scripts, or empty.
QString PreviewFallbackReason();
// A saved scroll position kept within the page's scroll extent, never negative.
QPoint ClipScrollPosition(QPoint Saved, QSize Extent);
