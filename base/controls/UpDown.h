#pragma once
// The themed up-down pair: two arrow buttons that step an integer Position within Min..Max, write it
// into an associated edit, and repeat while held (after 400 ms, then every 100 ms).
#include "base/controls/ThemeColors.h"
#include "base/controls/ToolCaptions.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class QTimer;
class TTBXMorvaEdit;

enum TUDBtnType { btNext, btPrev };

class TTBXMorvaUpDownButton : public TTBXMorvaToolCaption {
    Q_OBJECT
public:
    using TMouseHook = std::function<void(QObject* Sender, unsigned Shift, int X, int Y)>;
    static constexpr int InitialDelay = 400;
    static constexpr int RepeatInterval = 100;

    explicit TTBXMorvaUpDownButton(QWidget* Parent = nullptr);
    bool Hot() const { return FHot; }
    bool Repeating() const { return FRepeatTimer != nullptr; }
    bool RepeatSwitch = true;
    // The press handling: one step.
    std::function<void()> OnPress;
    TMouseHook OnMouseEnter, OnMouseLeave;
    // One tick of the repeat timer: another step while the pointer is over the button, else the end.
    void RepeatTick();

protected:
    // The record the hot face is painted with.
    virtual void FillItemInfo(TTBXItemInfo& Item) const;
    void DrawCaption(QPainter& Canvas) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;
    // Whether the pointer is over the button now.
    virtual bool PointerInside() const;

private:
    void SetHot(bool Value);
    void StopRepeat();
    bool FHot = false;
    QTimer* FRepeatTimer = nullptr;
};

class TTBXMorvaCustomUpDown : public QWidget {
    Q_OBJECT
public:
    using TUpDownClickEvent = std::function<void(QObject* Sender, TUDBtnType Button)>;

    explicit TTBXMorvaCustomUpDown(QWidget* Parent = nullptr);

    std::int16_t Position() const { return FPosition; }
    void SetPosition(int Value);
    std::int16_t Min() const { return FMin; }
    void SetMin(std::int16_t Value) { FMin = Value; }
    std::int16_t Max() const { return FMax; }
    void SetMax(std::int16_t Value) { FMax = Value; }
    int Increment = 1;
    QWidget* Associate() const { return FAssociate; }
    void SetAssociate(QWidget* Value);
    TUpDownClickEvent OnUpDownClick;

    void StepUp();
    void StepDown();
    TTBXMorvaUpDownButton* UpButton() const { return FUpButton; }
    TTBXMorvaUpDownButton* DownButton() const { return FDownButton; }

    virtual void SetDefaultSize();
    QSize sizeHint() const override { return {16, 32}; }

protected:
    virtual void PositionButtons();
    virtual void AlignButtons();
    virtual void SetButtonGlyphs();
    virtual void UpdateButtonsEnabled();
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    void WritePosition();
    void SetAssociateHot(bool Hot);
    TTBXMorvaUpDownButton* FDownButton;
    TTBXMorvaUpDownButton* FUpButton;
    std::int16_t FPosition = 0;
    std::int16_t FMin = 0;
    std::int16_t FMax = 100;
    QPointer<QWidget> FAssociate;
};

class TTBXMorvaUpDown : public TTBXMorvaCustomUpDown {
    Q_OBJECT
public:
    using TTBXMorvaCustomUpDown::TTBXMorvaCustomUpDown;
};
