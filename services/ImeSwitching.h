#pragma once
// Opening the input method of a window, and switching it as the settings say when a control takes
// the focus.
class QWidget;

void SetImeOpen(QWidget* Window);
// The input-method mode an editor takes with the focus, by FFocusedIME.
enum class TFocusImeMode { NoChange, Hiragana, Disabled };
TFocusImeMode GetFocusImeMode();
// Switches the input method by that mode: on for hiragana (the input method's own first mode), off
// for disabled; the user can switch it on again. Nothing where the input method cannot be reached.
void SwitchImeForFocus();
// From now on the control switches the input method by that mode whenever it takes the focus.
void ApplyFocusImeMode(QWidget* Control);
