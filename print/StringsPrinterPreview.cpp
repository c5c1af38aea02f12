/*
 * Shows the recorded pages of a print in a modal dialog. The constructor works out the sheet in
 * printer pixels and hands it to the page widget; after that ShowPage chooses the recording and
 * UpdateImage sets the widget's size for the current zoom. That size is the scale: painting
 * stretches the sheet to whatever size the widget has, so a zoom or a window resize changes no
 * recording. The recordings are plain pointers that are not deleted here, so they must outlive the
 * dialog.
 */
#include "print/StringsPrinterPreview.h"

#include "print/StringsPrinter.h"
#include "print/StringsPrinterEditor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

std::function<int(TFormStringsPrinterPreview&)> TFormStringsPrinterPreview::Run = [](TFormStringsPrinterPreview& Form) {
    return Form.exec();
};

// The sheet of paper with the page's recording stretched into its place; dragged with the mouse when
// larger than the view.
class TPrintPreviewPage : public QWidget {
public:
    // The scroll area is kept in a member of its own because setWidget later gives the page
    // another parent, while dragging still needs the area's viewport and scroll bars.
    TPrintPreviewPage(QScrollArea* Scroll) : QWidget(), FScroll(Scroll) {}
    const TMetafile* Page = nullptr;
    QSize Sheet;
    QPoint PageAt;

    bool LargerThanView() const {
        const QSize view = FScroll->viewport()->size();
        return width() > view.width() || height() > view.height();
    }
    void UpdateCursor() { setCursor(LargerThanView() ? Qt::OpenHandCursor : Qt::ArrowCursor); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Without a page the white paper is all that shows; the test for an empty sheet also keeps
        // the divisions below from dividing by zero.
        if (!Page || Sheet.isEmpty())
            return;
        painter.setRenderHint(QPainter::TextAntialiasing);
        // A sheet 5000 pixels wide in a widget 1000 wide scales by 0.2. The offset is applied
        // after the scale and so counts in printer pixels: 100 of them land 20 pixels from the
        // edge.
        painter.scale(static_cast<double>(width()) / Sheet.width(), static_cast<double>(height()) / Sheet.height());
        painter.translate(PageAt);
        Page->Play(painter);
    }
    void mousePressEvent(QMouseEvent* Event) override {
        if (Event->button() == Qt::LeftButton && LargerThanView()) {
            // Global positions, since scrolling moves this widget under the mouse and would shift
            // local ones.
            FDragFrom = Event->globalPosition().toPoint();
            FDragging = true;
        }
    }
    void mouseMoveEvent(QMouseEvent* Event) override {
        if (!FDragging)
            return;
        const QPoint now = Event->globalPosition().toPoint();
        const QPoint moved = now - FDragFrom;
        FDragFrom = now;
        // Subtracted, so that the paper follows the hand: a drag 10 pixels to the right lowers the
        // scroll value by 10. The scroll bar keeps the value within its own range.
        FScroll->horizontalScrollBar()->setValue(FScroll->horizontalScrollBar()->value() - moved.x());
        FScroll->verticalScrollBar()->setValue(FScroll->verticalScrollBar()->value() - moved.y());
    }
    void mouseReleaseEvent(QMouseEvent*) override { FDragging = false; }

private:
    QScrollArea* FScroll;
    QPoint FDragFrom;
    bool FDragging = false;
};

// FImage is built from FScroll, so FScroll must stay declared before it in the class.
TFormStringsPrinterPreview::TFormStringsPrinterPreview(QWidget* Owner, TStringsPrinter& Printer, const TStrings* Lines,
                                                       std::vector<const TMetafile*> Pages)
    : QDialog(Owner), FPrinter(Printer), FLines(Lines), FPages(std::move(Pages)), FScroll(new QScrollArea(this)),
      FImage(new TPrintPreviewPage(FScroll)), FPageLabel(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Preview"));
    const QSize page = Printer.PageSizePixels();
    const QMargins offsets = Printer.UnprintableOffsets();
    // The printable page plus its unprintable borders: 4800 pixels with 100 on either side make a
    // sheet 5000 wide.
    FSheet = QSize(page.width() + offsets.left() + offsets.right(), page.height() + offsets.top() + offsets.bottom());
    FPageAt = QPoint(offsets.left(), offsets.top());
    // A 96 dpi screen and a 600 dpi printer give 0.16; without a printer the factor stays 1.0.
    if (Printer.Printer())
        FScreenPerPrinter = static_cast<double>(logicalDpiX()) / Printer.Printer()->logicalDpiX();
    FImage->Sheet = FSheet;
    FImage->PageAt = FPageAt;
    // From here on the scroll area owns the page widget, which was created without a parent.
    FScroll->setWidget(FImage);
    FScroll->setAlignment(Qt::AlignCenter);
    FScroll->setBackgroundRole(QPalette::Dark);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const QString& Text, const std::function<void()>& Click) {
        auto* item = new QToolButton(this);
        item->setText(Text);
        connect(item, &QToolButton::clicked, this, Click);
        bar->addWidget(item);
        return item;
    };
    // ShowPage relies on this order, two buttons leading back and then two leading forward, and on
    // all four existing before its first call. It also clamps the index, so the handlers need no
    // check of their own.
    NavigationButtons = {button(QStringLiteral("|◀"), [this] { ShowPage(0); }),
                   button(QStringLiteral("◀"), [this] { ShowPage(FPageIndex - 1); }),
                   button(QStringLiteral("▶"), [this] { ShowPage(FPageIndex + 1); }),
                   button(QStringLiteral("▶|"), [this] { ShowPage(PageCount() - 1); })};
    button(QStringLiteral("全高表示"), [this] { SetZoom(zmWholeHeight); });
    button(QStringLiteral("全幅表示"), [this] { SetZoom(zmWholeWidth); });
    button(QStringLiteral("原寸表示"), [this] { SetZoom(zmActual); });
    button(QStringLiteral("閉じる"), [this] { accept(); });
    bar->addWidget(FPageLabel);
    button(QStringLiteral("印刷"), [this] { PrintClicked(); });
    button(QStringLiteral("設定変更"), [this] { ChangeSettingsClicked(); });
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(FScroll);
    ShowPage(0);
}

QString TFormStringsPrinterPreview::PageLabelText() const {
    return QString::asprintf("%3d / %3d", FPageIndex + 1, PageCount());
}

void TFormStringsPrinterPreview::ShowPage(int Index) {
    // An empty list is handled apart because clamping to an upper bound of -1, below the lower
    // bound 0, is undefined.
    if (FPages.empty())
        Index = 0;
    else
        Index = std::clamp(Index, 0, PageCount() - 1);
    FPageIndex = Index;
    FImage->Page = FPages.empty() ? nullptr : FPages[static_cast<std::size_t>(Index)];
    FPageLabel->setText(PageLabelText());
    const bool before = Index > 0, after = Index + 1 < PageCount();
    NavigationButtons[0]->setEnabled(before);
    NavigationButtons[1]->setEnabled(before);
    NavigationButtons[2]->setEnabled(after);
    NavigationButtons[3]->setEnabled(after);
    FImage->update();
}

QSize TFormStringsPrinterPreview::ImageSize() const {
    if (FSheet.isEmpty())
        return {};
    const QSize view = FScroll->viewport()->size();
    switch (FZoom) {
    case zmWholeWidth: {
        // The scroll bar's width is taken off whether or not the bar is showing, so its appearing
        // cannot change the result. An area 1000 wide with a bar of 16 and a frame of 1 leaves
        // 982, and a 5000 by 7000 sheet then becomes 982 by 1375.
        const int width = FScroll->width() - FScroll->verticalScrollBar()->sizeHint().width() - 2 * FScroll->frameWidth();
        return {width, static_cast<int>(std::lround(static_cast<double>(width) * FSheet.height() / FSheet.width()))};
    }
    case zmWholeHeight: {
        const int height = FScroll->height() - FScroll->horizontalScrollBar()->sizeHint().height() - 2 * FScroll->frameWidth();
        return {static_cast<int>(std::lround(static_cast<double>(height) * FSheet.width() / FSheet.height())), height};
    }
    // Actual size leaves the switch for the screen-to-printer factor below: 5000 pixels at 0.16
    // become 800.
    case zmActual:
        break;
    }
    (void)view;
    return {static_cast<int>(std::lround(FSheet.width() * FScreenPerPrinter)),
            static_cast<int>(std::lround(FSheet.height() * FScreenPerPrinter))};
}

void TFormStringsPrinterPreview::SetZoom(TZoom Zoom) {
    FZoom = Zoom;
    UpdateImage();
}

void TFormStringsPrinterPreview::UpdateImage() {
    // At least one pixel each way, for an empty sheet or a window too small to leave any room. The
    // size is set before the cursor, which is chosen by comparing that size with the view.
    FImage->setFixedSize(ImageSize().expandedTo(QSize(1, 1)));
    FImage->UpdateCursor();
    FImage->update();
}

void TFormStringsPrinterPreview::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const int width = std::min(screen->virtualGeometry().width(),
                                   ImageSize().width() + FScroll->verticalScrollBar()->sizeHint().width() + 16);
        // Five sixths of the screen's height, divided first: 1080 gives 900.
        resize(width, screen->geometry().height() / 6 * 5);
    }
    // Needed even after the resize, which sends no resize event when the size stays the same.
    UpdateImage();
}

void TFormStringsPrinterPreview::resizeEvent(QResizeEvent* Event) {
    QDialog::resizeEvent(Event);
    UpdateImage();
}

// Without lines nothing is printed, yet the editor windows are still hidden and the result is
// still mrPrinted.
void TFormStringsPrinterPreview::PrintClicked() {
    if (FLines)
        PrintWithSettings(&FPrinter, FLines, this);
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* editor = qobject_cast<TFormStringsPrinterEditor*>(widget); editor && editor->isVisible())
            editor->hide();
    done(mrPrinted);
}
