/*
 * Swaps the label's text colour on mouse events and hands its text to OpenLink on a press. The
 * colour lives in the palette; FSaveColor holds the normal one while a hover or pressed colour is
 * shown. LinkTarget alone decides which texts may be opened.
 */
#include "settings/dialogs/URLLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QRegularExpression>

// Static, so replacing it affects every label.
std::function<bool(const QUrl&)> TURLLabel::OpenLink = [](const QUrl& Url) {
    return QDesktopServices::openUrl(Url);
};

TURLLabel::TURLLabel(QWidget* Owner) : QLabel(Owner) {
    setCursor(Qt::PointingHandCursor);
    FSaveColor = FontColor();
}

void TURLLabel::SetHotTrack(bool Value) {
    if (FHotTrack == Value)
        return;
    FHotTrack = Value;
    update();
}

void TURLLabel::SetHotColor(const QColor& Value) {
    if (FHotColor == Value)
        return;
    FHotColor = Value;
    update();
}

void TURLLabel::SetPushedColor(const QColor& Value) {
    if (FPushedColor == Value)
        return;
    FPushedColor = Value;
    update();
}

QColor TURLLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TURLLabel::SetFontColor(const QColor& Color) {
    QPalette Colours = palette();
    Colours.setColor(QPalette::WindowText, Color);
    setPalette(Colours);
    update();
}

// The bare mail pattern is tried first, since such a text has no scheme and would fail the checks
// below. A web address needs a host and a mail address a path; a host name without a scheme gives
// nullopt.
std::optional<QUrl> TURLLabel::LinkTarget(const QString& Text) {
    const QString Address = Text.trimmed();
    static const QRegularExpression MailAddress(QStringLiteral("^[^@\\s:/]+@[^@\\s:/]+\\.[^@\\s:/]+$"));
    if (MailAddress.match(Address).hasMatch())
        return QUrl(QStringLiteral("mailto:") + Address);
    const QUrl Url(Address, QUrl::StrictMode);
    const QString Scheme = Url.scheme().toLower();
    if (!Url.isValid())
        return std::nullopt;
    if ((Scheme == QLatin1String("http") || Scheme == QLatin1String("https")) && !Url.host().isEmpty())
        return Url;
    if (Scheme == QLatin1String("mailto") && !Url.path().isEmpty())
        return Url;
    return std::nullopt;
}

void TURLLabel::enterEvent(QEnterEvent* Event) {
    QLabel::enterEvent(Event);
    if (!FHotTrack)
        return;
    // Saved on each entry, so a colour set between two hovers is the one restored.
    FSaveColor = FontColor();
    SetFontColor(FHotColor);
}

void TURLLabel::leaveEvent(QEvent* Event) {
    QLabel::leaveEvent(Event);
    if (FHotTrack)
        SetFontColor(FSaveColor);
}

void TURLLabel::mousePressEvent(QMouseEvent* Event) {
    QLabel::mousePressEvent(Event);
    if (FHotTrack)
        SetFontColor(FPushedColor);
    // Opens on the press, without waiting for the release.
    if (FExecutable)
        if (const std::optional<QUrl> Target = LinkTarget(text()))
            OpenLink(*Target);
}

void TURLLabel::mouseReleaseEvent(QMouseEvent* Event) {
    QLabel::mouseReleaseEvent(Event);
    // Released outside the label, the normal colour returns at once.
    if (FHotTrack)
        SetFontColor(rect().contains(Event->position().toPoint()) ? FHotColor : FSaveColor);
}
