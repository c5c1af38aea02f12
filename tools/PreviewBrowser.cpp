/*
 * Shows preview pages in a plain text browser and keeps the reason why that was needed. The source
 * bytes are decoded to text and set as HTML, and completion is reported later from the event loop.
 * The default factory answers null, which sends the caller to CreateTextPreviewBrowser. The reason
 * and the notice flag are shared by the whole run.
 */
#include "tools/PreviewBrowser.h"

#include "base/messages/MessageDialogs.h"
#include "base/filedialogs/PreviewPanels.h"
#include "encoding/StreamDecode.h"

#include <QBuffer>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

// The page as a document: no scripts, nothing fetched, no links followed, no context menu.
class TPreviewTextBrowser : public TPreviewBrowser {
public:
    explicit TPreviewTextBrowser(QWidget* Parent) : TPreviewBrowser(Parent), FView(new TMorvaPreviewBrowser(Parent)) {
        FView->setObjectName(QStringLiteral("PreviewTextBrowser"));
        FView->installEventFilter(this);
        // Mouse presses arrive at the viewport and focus at the view itself, so both are watched.
        FView->viewport()->installEventFilter(this);
    }
    // Parent owns the view as well and may have deleted it already; the QPointer is then null and
    // the delete does nothing.
    ~TPreviewTextBrowser() override { delete FView; }

    QWidget* View() const override { return FView; }
    void NavigateBlank() override { Show(QString()); }
    void LoadSource(const QByteArray& Bytes, int EncodingCode, const QString&, bool) override {
        QByteArray Copy = Bytes;
        QBuffer Stream(&Copy);
        Stream.open(QIODevice::ReadOnly);
        const auto Code = static_cast<std::uint8_t>(EncodingCode);
        // The byte-order mark is passed over before decoding, so it doesn't end up in the page's
        // text.
        SkipBOM(Stream, Code);
        QString Text;
        // If decoding fails, all the bytes are read again in the system's local encoding, so the
        // page still shows something.
        if (!DecodeStreamToWide(Stream, Code, Text))
            Text = QString::fromLocal8Bit(Bytes);
        Show(Text);
    }
    QPoint ScrollPosition() const override {
        return {FView->horizontalScrollBar()->value(), FView->verticalScrollBar()->value()};
    }
    void QueryScrollExtent(std::function<void(QSize)> Done) override {
        const QSizeF Size = FView->document()->size();
        Done(QSize(int(Size.width()), int(Size.height())));
    }
    void ScrollTo(QPoint Position) override {
        FView->horizontalScrollBar()->setValue(Position.x());
        FView->verticalScrollBar()->setValue(Position.y());
    }
    void SetReadyScript(const QString&) override {}
    bool RunsScripts() const override { return false; }

protected:
    // Only listens: the event goes on to the view, so clicks and focus work as usual.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::FocusIn || Event->type() == QEvent::MouseButtonPress)
            if (OnFocus)
                OnFocus();
        return TPreviewBrowser::eventFilter(Watched, Event);
    }

private:
    // Completes like a browser does: after the caller's step, from the event loop.
    void Show(const QString& Html) {
        FView->setHtml(Html);
        // With this as the context object, the pending call is dropped if the browser is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            if (OnDocumentComplete)
                OnDocumentComplete();
        });
    }

    QPointer<TMorvaPreviewBrowser> FView;
};

bool FallbackNoticeShown = false;
QString FallbackReason;

} // namespace

std::function<TPreviewBrowser*(QWidget* Parent)> CreatePreviewBrowser = [](QWidget*) -> TPreviewBrowser* {
    return nullptr;
};

TPreviewBrowser* CreateTextPreviewBrowser(QWidget* Parent) { return new TPreviewTextBrowser(Parent); }

QString PreviewFallbackReason() { return FallbackReason; }

void SayPreviewFallbackOnce(QWidget* Owner, const QString& Reason) {
    // Stored before the early return, so PreviewFallbackReason gives the latest reason even when
    // no notice appears.
    FallbackReason = Reason;
    if (FallbackNoticeShown)
        return;
    FallbackNoticeShown = true;
    auto* Box = new TMorvaMessageForm(QStringLiteral("内蔵ブラウザを起動できません（%1）。\r\n"
                                                     "プレビューはスクリプトを実行しない簡易表示になります。")
                                          .arg(Reason),
                                      TMsgDlgType::mtInformation, ButtonBit(mbOK), Owner);
    // open() returns at once, so the box has to delete itself when closed.
    Box->setAttribute(Qt::WA_DeleteOnClose);
    // Said without holding up the preview that is being made.
    Box->open();
}

QPoint ClipScrollPosition(QPoint Saved, QSize Extent) {
    // Zero is applied last and wins: a saved (-5, 900) with an extent of 800 by 600 becomes (0,
    // 600).
    return {std::max(0, std::min(Saved.x(), Extent.width())), std::max(0, std::min(Saved.y(), Extent.height()))};
}
