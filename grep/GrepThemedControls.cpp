/*
 * Sizes and paints the small widgets of the grep window. Measuring a hint also puts its text into
 * the hint's label, so size and caption change together. The toolbar spacer works out its size
 * policy anew whenever its toolbar turns, docks or floats. The themed label takes one substituted
 * text for both its size hint and its painting, so the room asked for matches what is drawn. The
 * status line stretches its inner label over itself on each resize.
 */
#include "grep/GrepThemedControls.h"

#include "base/controls/ThemeDrawing.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QApplication>
#include <QPainter>
#include <QToolBar>

// An empty hint gives 0 by 0 and leaves the font and the caption alone. A text of 80 by 14 pixels
// gives 86 by 20.
void TThemeHintWindow::MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) {
    Width = Height = 0;
    if (Hint.isEmpty())
        return;
    QFont labelFont = TextLabel()->font();
    const QSize size = GetTahomaTextExtentW(labelFont, Hint, false);
    CanvasFont = labelFont;
    Width = size.width() + 6;
    Height = size.height() + 6;
    TextLabel()->SetCaption(Hint);
}

TTBXMorvaAutoWidthItem::TTBXMorvaAutoWidthItem(QToolBar* ToolBar) : QWidget(ToolBar), FToolBar(ToolBar) {
    // Clicks on the empty stretch pass through to the toolbar beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    FollowToolBar();
    if (FToolBar) {
        connect(FToolBar, &QToolBar::orientationChanged, this, [this] { FollowToolBar(); });
        connect(FToolBar, &QToolBar::topLevelChanged, this, [this] { FollowToolBar(); });
    }
}

void TTBXMorvaAutoWidthItem::FollowToolBar() {
    if (!FToolBar || FToolBar->isFloating()) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setFixedSize(0, 0);
        return;
    }
    // The floating state fixed both minimum and maximum at 0; both must be lifted, or the size
    // policy set below would have no effect.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (FToolBar->orientation() == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

TTBXMorvaLabel::TTBXMorvaLabel(QWidget* Parent) : QLabel(Parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void TTBXMorvaLabel::SetTBXColorCaption(bool Value) {
    if (FTBXColorCaption == Value)
        return;
    FTBXColorCaption = Value;
    // The size hint depends on this flag, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QString TTBXMorvaLabel::DrawnText() const {
    const QString caption = text();
    if (caption.isEmpty() || caption == u"&")
        return QStringLiteral(" ");
    return caption;
}

QSize TTBXMorvaLabel::sizeHint() const {
    if (!FTBXColorCaption)
        return QLabel::sizeHint();
    const QFontMetrics metrics(font());
    // With word wrap the lines break at the current width, taken as at least 1; without it the
    // width is practically unbounded. The flags match those in paintEvent.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, wordWrap() ? std::max(width(), 1) : QWIDGETSIZE_MAX, 0),
                                              int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic,
                                              DrawnText());
    return bounds.size() + QSize(2 * margin(), 2 * margin());
}

void TTBXMorvaLabel::paintEvent(QPaintEvent* Event) {
    if (!FTBXColorCaption) {
        QLabel::paintEvent(Event);
        return;
    }
    try {
        QPainter painter(this);
        painter.setFont(font());
        const int flags = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
        const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const QString caption = DrawnText();
        if (isEnabled()) {
            painter.setPen(ThemeItemTextColor(true));
            painter.drawText(area, flags, caption);
            return;
        }
        // The offset copy goes first, one pixel right and down, so that the second pass covers it
        // where they overlap.
        painter.setPen(ThemeItemTextColor(false));
        painter.drawText(area.translated(1, 1), flags, caption);
        painter.setPen(QApplication::palette().color(QPalette::Disabled, QPalette::Dark));
        painter.drawText(area, flags, caption);
    } catch (...) {
    }
}

TGrepStatusLine::TGrepStatusLine(QWidget* Parent) : QWidget(Parent), FLabel(new QLabel(this)) {
    FLabel->setContentsMargins(6, 2, 6, 2);
    FLabel->setFrameShape(QFrame::StyledPanel);
    // A long text is cut, never widens the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize TGrepStatusLine::sizeHint() const {
    const QMargins margins = FLabel->contentsMargins();
    return {0, FLabel->fontMetrics().height() + margins.top() + margins.bottom() + 2 * FLabel->frameWidth()};
}

void TGrepStatusLine::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // No layout manages the label, so it gets its place only here.
    FLabel->setGeometry(rect());
}
