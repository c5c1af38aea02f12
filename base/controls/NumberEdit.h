#pragma once
// The number edit: a right-aligned themed edit that keeps a floating-point Value and shows it in its
// own format (decimals, fixed decimals, thousands grouping, or hexadecimal), accepts only the keys
// and pasted characters of a number, switches the sign with "+" and "-" wherever the caret is, and
// falls back to the last valid value when a typed one lies outside Min..Max.
#include "base/controls/ThemedEdits.h"

#include <QString>

#include <functional>

enum TNumberType { ntDecimal, ntHex };
enum TRoundMode { rmDown, rmRound, rmUp };

// The locale's separators, pinned to the Japanese desktop's.
inline constexpr QChar DecimalSeparator = u'.';
inline constexpr QChar ThousandSeparator = u',';

// x kept to Decimals decimals: the rest cut off (rmDown), rounded half up (rmRound) or any rest
// rounded up (rmUp), all on the magnitude, so negative values mirror positive ones.
long double RoundValue(int Decimals, long double Value, TRoundMode Mode);

class TTBXMorvaNumberEdit : public TTBXMorvaEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TTBXMorvaNumberEdit(QWidget* Parent = nullptr);

    long double Value() const { return FValue; }
    void SetValue(long double Value);
    long double Min() const { return FMin; }
    void SetMin(long double Value);
    long double Max() const { return FMax; }
    void SetMax(long double Value);
    int Figure() const { return FFigure; }
    void SetFigure(int Value);
    bool Fixed() const { return FFixed; }
    void SetFixed(bool Value);
    bool Comma() const { return FComma; }
    void SetComma(bool Value);
    TNumberType NumberType() const { return FNumberType; }
    void SetNumberType(TNumberType Value);
    TRoundMode RoundMode = rmDown;
    bool AutoSelect = true;
    long double LastValidValue() const { return FLastValid; }

    long double RoundValue(int Decimals, long double X) const { return ::RoundValue(Decimals, X, RoundMode); }
    // Value rounded by RoundMode to a whole number, as a 32-bit integer.
    int AsInteger() const;
    // The display text of Value; Value takes the rounded number shown.
    QString FormatValue();

    TNotifyEvent OnChange, OnEnter, OnExit;

    // A typed key: false when it is swallowed (it may have switched the sign instead).
    bool KeyAccepted(QChar Key);
    // Pastes Text the way the clipboard paste does.
    void PasteText(const QString& Text);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void Reformat();
    void Change();
    // The text read as a number (decimal or hexadecimal); false when it is none.
    bool ReadText(QString Text, long double& Result) const;
    // Value within the limits becomes the last valid one; outside, the fallback replaces it.
    void TakeValue(long double Candidate);
    long double FallbackValue() const;
    void SwitchSign(QChar Sign);
    void PasteFromClipboard();

    long double FValue = 0;
    long double FMin = -2147483647.0L;
    long double FMax = 2147483647.0L;
    int FFigure = -1;
    bool FFixed = false;
    bool FComma = false;
    TNumberType FNumberType = ntDecimal;
    long double FLastValid = 0;
};
