#pragma once
// The window shade chord: right Shift and right Ctrl held together; releasing either of them while
// the other is still held completes it. Keys are the window system's key symbols.
class TShadeKeyChord {
public:
    static constexpr unsigned kRightShift = 0xffe2; // XK_Shift_R
    static constexpr unsigned kRightControl = 0xffe4; // XK_Control_R

    void KeyDown(unsigned Key);
    // True when this release completes the chord.
    bool KeyUp(unsigned Key);

private:
    bool FShiftDown = false;
    bool FControlDown = false;
};
