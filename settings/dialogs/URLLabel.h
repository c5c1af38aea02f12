#pragma once
// A label that behaves like a link: it changes colour under the mouse and while pressed, and when
// Executable it opens its own text when clicked. Only web and mail addresses are opened: "http:",
// "https:" and "mailto:" addresses, and a bare mail address as a "mailto:" one.
#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>
#include <optional>

class TURLLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool HotTrack READ HotTrack WRITE SetHotTrack)
    Q_PROPERTY(QColor HotColor READ HotColor WRITE SetHotColor)
    Q_PROPERTY(QColor PushedColor READ PushedColor WRITE SetPushedColor)
    Q_PROPERTY(bool Executable READ Executable WRITE SetExecutable)
public:
    explicit TURLLabel(QWidget* Owner);

    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value);
    QColor HotColor() const { return FHotColor; }
    void SetHotColor(const QColor& Value);
    QColor PushedColor() const { return FPushedColor; }
    void SetPushedColor(const QColor& Value);
    bool Executable() const { return FExecutable; }
    void SetExecutable(bool Value) { FExecutable = Value; }

    // The font colour.
    QColor FontColor() const;
    void SetFontColor(const QColor& Color);

    // The address a click opens for a label text; nullopt for any other text.
    static std::optional<QUrl> LinkTarget(const QString& Text);
    // Opens an address; QDesktopServices by default, replaceable for tests.
    static std::function<bool(const QUrl&)> OpenLink;

protected:
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool FHotTrack = true;
    QColor FHotColor{0x00, 0xFF, 0xFF};    // clAqua
    QColor FPushedColor{0xFF, 0x00, 0x00}; // clRed
    bool FExecutable = false;
    QColor FSaveColor;
};
