#pragma once
// The toolbar themes: a small table of named colour sets, the current theme with its colours and
// painters, and the notification every themed control listens to when the theme changes.
#include <QColor>
#include <QObject>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <span>

class QPainter;
class QPixmap;

// View types of the item-info record.
enum : int {
    VT_SECTION = 4096,    // a toolbar section
    VT_TOOLBAR = 4097,    // a normal toolbar
    VT_MENUBAR = 4098,
    VT_TRANSPARENT = 512, // added to a toolbar type: its items draw no background of their own
};
// The item options every themed control passes.
inline constexpr std::int32_t IO_DEFAULT = 33;
// Hover kinds.
enum : std::uint8_t { HK_NONE = 0, HK_MOUSEHOVER = 2 };

// What a painter is told about the item it paints.
struct TTBXItemInfo {
    std::int32_t ViewType = 0;
    std::int32_t ItemOptions = 0;
    std::uint8_t Enabled = 0;
    std::uint8_t Pushed = 0;
    std::uint8_t HoverKind = HK_NONE;
    std::uint8_t Selected = 0;
    std::uint8_t ImageShown = 0;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
};

// Edit-frame buttons: type and state.
enum : std::int32_t { EBT_NONE = 0, EBT_DROPDOWN = 1 };
enum : std::int32_t { EBDS_NORMAL = 0, EBDS_DISABLED = 1, EBDS_HOT = 2, EBDS_PRESSED = 4 };
struct TTBXButtonInfo {
    std::int32_t ButtonType = EBT_NONE;
    std::int32_t ButtonState = EBDS_NORMAL;
};
struct TTBXEditInfo {
    std::int32_t LeftBtnWidth = 0;
    std::int32_t RightBtnWidth = 0;
    TTBXButtonInfo LeftBtnInfo;
    TTBXButtonInfo RightBtnInfo;
};

// Parts of the status-bar painter.
enum : int { SBP_BODY = 0, SBP_PANE = 1, SBP_LASTPANE = 2, SBP_GRIPPER = 3 };
// Metrics a theme answers.
enum : int { TMB_EDITINTERIORFROMBACKGROUND = 5 };
enum : int { TMI_DROPDOWN_ARROWWIDTH = 20 };
// Codes of the theme-change notification: sent before and after the current theme is replaced.
enum : int { TSC_BEFOREVIEWCHANGE = 2, TSC_AFTERVIEWCHANGE = 3 };

// One row of the theme table.
struct TThemeColors {
    const char* Name;
    QRgb Toolbar;      // toolbar sections, panels, fixed grid cells
    QRgb Dock;         // normal toolbars and the dock around them
    QRgb Window;       // the interior of edits and check boxes
    QRgb Text;         // item text, enabled
    QRgb HotText;      // item text under the mouse or highlighted
    QRgb DisabledText;
    QRgb HotFace;      // buttons and menu items under the mouse
    QRgb HotFrame;
    QRgb PushedFace;
    QRgb SelectedFace; // checked buttons
    QRgb EditFrame;
    QRgb Separator;
    QRgb StatusBar;
    bool EditInteriorFromBackground; // the Boolean metric 5
};

class TTBXTheme {
public:
    explicit TTBXTheme(const TThemeColors& Colors) : F(&Colors) {}
    QString Name() const { return QString::fromLatin1(F->Name); }
    const TThemeColors& Colors() const { return *F; }

    // The background colour of a view type.
    QColor GetViewColor(int ViewType) const;
    // The text colour of an item: disabled, hot (hovered or selected) or plain.
    QColor GetItemTextColor(const TTBXItemInfo& Item) const;
    bool GetBooleanMetrics(int Index) const;
    int GetIntegerMetrics(int Index) const;
    // The colours of this theme over a widget's palette: window, button, texts and base.
    QPalette Palette(QPalette Base) const;

    // Fills PaintRect within ClipRect with Color (an invalid colour is the view type's colour)
    // unless Transparent. DockRect is the whole background PaintRect is a part of.
    void PaintBackgnd(QPainter& Canvas, const QRect& DockRect, const QRect& PaintRect, const QRect& ClipRect,
                      const QColor& Color, bool Transparent, int ViewType) const;
    // A button face by state: pushed, hot, selected; a plain button draws nothing.
    void PaintButton(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item) const;
    // A caption in the painter's font and pen colour.
    void PaintCaption(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item, const QString& Caption,
                      unsigned Format) const;
    // The frame of an edit with its optional drop-down button at the right.
    void PaintEditFrame(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item, const TTBXEditInfo& Edit) const;
    void PaintDock(QPainter& Canvas, const QRect& ClientRect, const QRect& DockRect, int DockPosition) const;
    void PaintMenuItem(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item) const;
    void PaintStatusBar(QPainter& Canvas, const QRect& Rect, int Part) const;
    void PaintSeparator(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item, bool Horizontal,
                        bool LineSeparator) const;
    // An image; greyed when the item is disabled.
    void PaintImage(QPainter& Canvas, const QRect& Rect, const TTBXItemInfo& Item, const QPixmap& Image) const;

private:
    const TThemeColors* F;
};

// The theme every themed control paints with ("Default" until another is chosen).
const TTBXTheme& CurrentTheme();
// The names of the themes in the table.
QStringList TBXThemeNames();
// The same names, read once.
const QStringList& InstalledThemeNames();
// The theme a fresh profile starts with.
QString GetDefaultThemeName();
// Makes the theme of that name (in any case) current, notifying before and after the change.
// False, and nothing changes, for a name the table does not hold.
bool TBXSetTheme(const QString& Name);

// The notification of a theme change. A handler is called with the code while Receiver exists.
void AddThemeNotification(QObject* Receiver, std::function<void(int Code)> Handler);
void RemoveThemeNotification(QObject* Receiver);
class QWidget;
// Registers the widget to be repainted after every theme change, for as long as it exists.
void RepaintOnThemeChange(QWidget* Widget);

// True when Text equals one of Texts, with the letters a-z compared as upper case.
bool IsTextInArray2(const QString& Text, std::span<const char* const> Texts);

// Whether the desktop draws controls with visual styles: then panels show their parent's
// background rather than filling their own. On by default.
bool UsingVisualStyles();
void SetUsingVisualStyles(bool Value);

// Carries the theme-change signal; controls go through AddThemeNotification.
class TThemeNotifier : public QObject {
    Q_OBJECT
signals:
    void ThemeChange(int Code);
};
TThemeNotifier& ThemeNotifier();
