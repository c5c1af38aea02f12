/*
 * Keeps the frame, caption strip and children of a settings panel in step with the theme. Setters
 * that change the frame or the strip's visibility end in LayoutCaption and update; LayoutCaption
 * turns the area left inside the frame and below the strip into contents margins. Theme
 * notifications and Qt's theme event meet in ThemeChanged. ApplyChildColors reaches direct
 * children only and also runs while painting without visual styles.
 */
#include "base/controls/PrefsPanel.h"

#include "base/controls/PrefsButtons.h"
#include "base/controls/SystemPaint.h"
#include "base/controls/ThemeDrawing.h"
#include "base/controls/ToolCaptions.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

TSpTBXMorvaPrefsPanel::TSpTBXMorvaPrefsPanel(QWidget* Parent) : QWidget(Parent) {
    FCaptionStrip = new TSpTBXMorvaToolCaptionOnPanel(this);
    FCaptionStrip->SetCaption(FCaption);
    Color = GetThemeToolbarColor();
    ParentBackground = UsingVisualStyles();
    AddThemeNotification(this, [this](int Code) { ThemeChanged(Code == TSC_AFTERVIEWCHANGE); });
    LayoutCaption();
}

TSpTBXMorvaPrefsPanel::~TSpTBXMorvaPrefsPanel() {
    // The notification's lambda holds this, so it is withdrawn first. If the strip was already
    // destroyed elsewhere, its QPointer is null and the delete does nothing.
    RemoveThemeNotification(this);
    delete FCaptionStrip;
}

void TSpTBXMorvaPrefsPanel::SetCaption(const QString& Value) {
    FCaption = Value;
    if (FCaptionStrip)
        FCaptionStrip->SetCaption(Value);
}

// isHidden reflects the strip's own setting; isVisible would also be false while the panel itself
// is not shown, and the layout would then leave no room for the strip.
bool TSpTBXMorvaPrefsPanel::CaptionVisible() const { return FCaptionStrip && !FCaptionStrip->isHidden(); }

void TSpTBXMorvaPrefsPanel::SetCaptionVisible(bool Value) {
    if (!FCaptionStrip || CaptionVisible() == Value)
        return;
    FCaptionStrip->setVisible(Value);
    LayoutCaption();
    update();
}

void TSpTBXMorvaPrefsPanel::SetNoFrame(bool Value) {
    if (FNoFrame == Value)
        return;
    FNoFrame = Value;
    if (Value) {
        FBevelOuter = bvNone;
        FBevelInner = bvNone;
    }
    LayoutCaption();
    update();
}

void TSpTBXMorvaPrefsPanel::SetBevelInner(TBevelCut Value) {
    FBevelInner = Value;
    LayoutCaption();
    update();
}

void TSpTBXMorvaPrefsPanel::SetBevelOuter(TBevelCut Value) {
    FBevelOuter = Value;
    LayoutCaption();
    update();
}

void TSpTBXMorvaPrefsPanel::SetBorderWidth(int Value) {
    FBorderWidth = std::max(0, Value);
    LayoutCaption();
    update();
}

int TSpTBXMorvaPrefsPanel::FrameInset() const {
    return FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

// In a panel 200 wide with an inset of 2 and a strip 20 high, the strip sits at 2, 2 with width
// 196 and the margins become 2, 22, 2, 2. Without a visible strip the top margin is just the
// inset.
void TSpTBXMorvaPrefsPanel::LayoutCaption() {
    const int Inset = FrameInset();
    int Top = Inset;
    if (CaptionVisible()) {
        const int Height = FCaptionStrip->StripHeight();
        FCaptionStrip->setGeometry(Inset, Inset, width() - 2 * Inset, Height);
        Top += Height;
    }
    setContentsMargins(Inset, Top, Inset, Inset);
}

void TSpTBXMorvaPrefsPanel::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    LayoutCaption();
}

void TSpTBXMorvaPrefsPanel::ApplyChildColors() {
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Set only where it differs, since this also runs from paintEvent and a new direction
        // makes the child update its layout.
        if (Child->layoutDirection() != layoutDirection())
            Child->setLayoutDirection(layoutDirection());
        // With visual styles the buttons do not fill their background, so their colour is not
        // needed. Writing it schedules no repaint; callers that want one call update.
        if (UsingVisualStyles())
            continue;
        if (auto* Box = qobject_cast<TTBXMorvaPrefsCheckBox*>(Child))
            Box->Color = GetThemeToolbarColor();
        else if (auto* Radio = qobject_cast<TTBXMorvaPrefsRadioButton*>(Child))
            Radio->Color = GetThemeToolbarColor();
    }
}

void TSpTBXMorvaPrefsPanel::UpdateChildControls() {
    ApplyChildColors();
    for (QWidget* Child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Child->update();
}

void TSpTBXMorvaPrefsPanel::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        UpdateChildControls();
        break;
    case QEvent::ThemeChange:
        ThemeChanged(true);
        break;
    default:
        break;
    }
}

// Color and ParentBackground are overwritten here, so values set from outside last only until the
// next theme change. Without Repaint, only these two are refreshed.
void TSpTBXMorvaPrefsPanel::ThemeChanged(bool Repaint) {
    Color = GetThemeToolbarColor();
    ParentBackground = UsingVisualStyles();
    if (!Repaint)
        return;
    ApplyChildColors();
    update();
    // Every control inside the panel repaints, down to the children of child panels.
    for (QWidget* Child : findChildren<QWidget*>())
        Child->update();
}

void TSpTBXMorvaPrefsPanel::paintEvent(QPaintEvent*) {
    QPainter Canvas(this);
    // With visual styles and ParentBackground on, neither branch runs and the parent's background
    // stays visible.
    if (!UsingVisualStyles()) {
        Canvas.fillRect(rect(), GetThemeToolbarColor());
        // Children inside the repainted area are painted after the panel anyway; only their
        // colours need setting here.
        ApplyChildColors();
    } else if (!ParentBackground) {
        Canvas.fillRect(rect(), Color);
    }
    if (FNoFrame)
        return;
    QRect Frame = rect();
    // A lowered bevel passes the shadow colour first, a raised one the highlight. The calls below
    // share Frame and run from the outside in.
    const auto Bevel = [&](TBevelCut Cut) {
        if (Cut == bvNone)
            return;
        const QColor Shadow = clBtnShadow(), Highlight = clBtnHighlight();
        if (Cut == bvLowered)
            Frame3D(Canvas, Frame, Shadow, Highlight, FBevelWidth);
        else
            Frame3D(Canvas, Frame, Highlight, Shadow, FBevelWidth);
    };
    Bevel(FBevelOuter);
    Frame3D(Canvas, Frame, Color, Color, FBorderWidth);
    Bevel(FBevelInner);
}
