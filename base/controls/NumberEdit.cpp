/*
 * An edit field that keeps a number, FValue, in step with its text. Setters change the value and
 * write it out through FormatValue; a changed text runs Change, which reads it back and checks it
 * against the range. Typed and pasted characters are filtered before they reach the text. While
 * the field has the focus, an out-of-range text stays as typed and only the value falls back;
 * leaving the field rewrites the text from the value. FLastValid remembers the last value that was
 * in range and is what bad input returns to.
 */
#include "base/controls/NumberEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Caps the decimals in RoundValue and also sets the number of significant digits in Decompose,
// where one digit stands before the point.
constexpr int MaxDecimals = 18;

// The significant digits of |Value| (at most 18, no trailing zeros, none for zero) and the place of
// the decimal point counted from the first digit.
void Decompose(long double Value, QString& Digits, int& PointAt) {
    // Zero and non-finite values keep this empty result, from which FormatValue builds a "0".
    Digits.clear();
    PointAt = 0;
    if (Value == 0 || !std::isfinite(Value))
        return;
    // Ample: a digit, the point, 17 decimals, "e", a sign and a four-digit exponent take 25
    // characters.
    char Buffer[64];
    const auto Result = std::to_chars(Buffer, Buffer + sizeof Buffer, std::fabs(Value),
                                      std::chars_format::scientific, MaxDecimals - 1);
    const std::string_view Text(Buffer, static_cast<std::size_t>(Result.ptr - Buffer));
    const std::size_t E = Text.find('e');
    for (std::size_t i = 0; i < E; ++i)
        if (Text[i] != '.')
            Digits += QLatin1Char(Text[i]);
    int Exponent = 0;
    // std::from_chars accepts no leading plus, so that of "e+03" is skipped.
    std::from_chars(Text.data() + E + 1 + (Text[E + 1] == '+'), Text.data() + Text.size(), Exponent);
    // 1234.5 is written as 1.2345e+03, giving the digits "12345" and the point at 4; 0.05 gives
    // "5" and -1.
    PointAt = Exponent + 1;
    while (Digits.endsWith(u'0'))
        Digits.chop(1);
}

// Inserts the thousands separator after every third digit left of the decimal point.
void GroupThousands(QString& Text) {
    qsizetype At = Text.indexOf(DecimalSeparator);
    if (At < 0)
        At = Text.size();
    int Digits = 0;
    // Goes from the point to the left, so an insertion does not shift the places still to be
    // visited: "-1234567.5" becomes "-1234,567.5" and then "-1,234,567.5" with a comma as
    // separator.
    for (qsizetype i = At; i > 0; --i) {
        if (++Digits % 3 != 0 || i - 1 == 0)
            continue;
        // A sign is no digit: "-123" must not get a separator after the minus.
        const QChar Before = Text[i - 2];
        if (Before != u'-' && Before != u'+')
            Text.insert(i - 1, ThousandSeparator);
    }
}

bool IsHexDigit(QChar C) {
    return (C >= u'0' && C <= u'9') || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
}

bool IsLoneSignOrEmpty(const QString& Text) { return Text.isEmpty() || Text == "-" || Text == "+"; }

} // namespace

// Rounds the magnitude and puts the sign back at the end, so rmRound takes halves away from zero
// (-2.5 becomes -3) and rmUp moves away from zero as well. Other modes cut off the rest.
long double RoundValue(int Decimals, long double Value, TRoundMode Mode) {
    Decimals = std::clamp(Decimals, 0, MaxDecimals);
    const bool Negative = Value < 0;
    const long double Magnitude = std::fabs(Value);
    // Only the fraction is scaled, which spares a large whole part the loss of precision. A carry
    // comes out right: 1.96 with one decimal gives 10 / 10 + 1 = 2.
    const long double Whole = std::trunc(Magnitude);
    const long double Power = std::pow(10.0L, Decimals);
    const long double Scaled = (Magnitude - Whole) * Power;
    long double Kept = std::trunc(Scaled);
    const long double Rest = Scaled - Kept;
    if ((Mode == rmRound && Rest >= 0.5L) || (Mode == rmUp && Rest != 0))
        Kept += 1;
    const long double Result = Kept / Power + Whole;
    return Negative ? -Result : Result;
}

TTBXMorvaNumberEdit::TTBXMorvaNumberEdit(QWidget* Parent) : TTBXMorvaEdit(Parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set before the connection is made, so that Change does not run during construction.
    setText("0");
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
}

int TTBXMorvaNumberEdit::AsInteger() const {
    const long double Rounded = RoundValue(0, FValue);
    // The limit lies just under 2^63, which keeps the cast to 64 bits defined. The low 32 bits are
    // then kept, so 4294967295 becomes -1.
    if (!std::isfinite(Rounded) || std::fabs(Rounded) >= 9.2e18L)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(Rounded)));
}

QString TTBXMorvaNumberEdit::FormatValue() {
    if (FNumberType == ntHex) {
        // Hexadecimal shows the 32-bit pattern: -1 is written as FFFFFFFF, and ReadText turns that
        // back into -1.
        FValue = AsInteger();
        return QString::number(static_cast<std::uint32_t>(static_cast<std::int32_t>(FValue)), 16).toUpper();
    }
    // A plus sign exists only in the text, not in FValue, so it is taken from the old text before
    // that is replaced.
    const bool PlusSign = text().startsWith(u'+');
    // Formatting also changes the stored value: it is rounded to the decimals shown. A negative
    // FFigure leaves the decimals as they are.
    if (FFigure >= 0)
        FValue = RoundValue(FFigure, FValue);
    QString Digits;
    int PointAt = 0;
    Decompose(FValue, Digits, PointAt);
    QString Text;
    // 0.05 comes as "5" with the point at -1: two zeros in front give "005", and the separator
    // after the first makes "0.05".
    if (PointAt < 0) {
        Text = QString(1 - PointAt, u'0') + Digits;
        Text.insert(1, DecimalSeparator);
    } else if (Digits.size() < PointAt) {
        // Fills up the zeros that Decompose stripped: 1200 comes as "12" with the point at 4 and
        // becomes "1200.".
        Text = Digits + QString(PointAt - Digits.size(), u'0') + DecimalSeparator;
    } else {
        Text = Digits;
        Text.insert(PointAt, DecimalSeparator);
    }
    if (Text.startsWith(DecimalSeparator))
        Text.prepend(u'0');
    // A bare separator at the end goes unless fixed decimals follow it. With FFigure 2 and FFixed,
    // "1234." becomes "1234.00" and "1.5" becomes "1.50".
    if ((FFigure <= 0 || !FFixed) && Text.endsWith(DecimalSeparator)) {
        Text.chop(1);
    } else if (FFigure > 0 && FFixed) {
        const qsizetype Decimals = Text.size() - Text.indexOf(DecimalSeparator) - 1;
        if (Decimals < FFigure)
            Text += QString(FFigure - Decimals, u'0');
    } else if (FFigure == 0) {
        Text.truncate(Text.indexOf(DecimalSeparator));
    }
    if (FValue < 0)
        Text.prepend(u'-');
    if (const qsizetype Point = Text.indexOf(DecimalSeparator); FFigure >= 0 && Point >= 0)
        if (Text.size() - Point - 1 > FFigure)
            Text.truncate(Point + 1 + FFigure);
    if (FComma)
        GroupThousands(Text);
    if (PlusSign)
        Text.prepend(u'+');
    return Text;
}

// If the text differs from the old one, this runs Change, so the value is read back from what is
// shown and OnChange is called.
void TTBXMorvaNumberEdit::Reformat() { setText(FormatValue()); }

void TTBXMorvaNumberEdit::SetValue(long double Value) {
    FValue = Value;
    Reformat();
}

void TTBXMorvaNumberEdit::SetMin(long double Value) {
    // A minimum above the maximum is ignored. To move a range of 0 to 10 up to 20 to 30, set the
    // maximum first; to move a range down, the minimum.
    if (Value > FMax)
        return;
    FMin = Value;
    if (FMin > FValue) {
        FValue = FMin;
        Reformat();
    }
}

void TTBXMorvaNumberEdit::SetMax(long double Value) {
    if (Value < FMin)
        return;
    FMax = Value;
    if (FMax < FValue) {
        FValue = FMax;
        Reformat();
    }
}

void TTBXMorvaNumberEdit::SetFigure(int Value) {
    FFigure = Value;
    Reformat();
}

void TTBXMorvaNumberEdit::SetFixed(bool Value) {
    FFixed = Value;
    Reformat();
}

void TTBXMorvaNumberEdit::SetComma(bool Value) {
    FComma = Value;
    Reformat();
}

void TTBXMorvaNumberEdit::SetNumberType(TNumberType Value) {
    FNumberType = Value;
    Reformat();
}

bool TTBXMorvaNumberEdit::ReadText(QString Text, long double& Result) const {
    bool Ok = false;
    if (FNumberType == ntHex) {
        const qulonglong Number = Text.toULongLong(&Ok, 16);
        Ok = Ok && Number <= 0xFFFFFFFFull;
        Result = static_cast<std::int32_t>(static_cast<std::uint32_t>(Number));
        return Ok;
    }
    // Only decimal mode reads an empty text as 0; in hexadecimal mode it fails above.
    if (Text.isEmpty()) {
        Result = 0;
        return true;
    }
    const QByteArray Latin = Text.toLatin1();
    const char* First = Latin.constData() + (Latin.startsWith('+') ? 1 : 0);
    const char* Last = Latin.constData() + Latin.size();
    // Reads "." as the decimal point whatever the locale. The whole text must be used up, so "1e5"
    // or "12x" fails.
    const auto Parsed = std::from_chars(First, Last, Result, std::chars_format::fixed);
    return Parsed.ec == std::errc() && Parsed.ptr == Last && std::isfinite(Result);
}

long double TTBXMorvaNumberEdit::FallbackValue() const {
    // The last valid value is tested again, since the range may have changed after it was stored.
    if (FLastValid >= FMin && FLastValid <= FMax)
        return FLastValid;
    return FMin > FValue ? FMin : FMax;
}

void TTBXMorvaNumberEdit::TakeValue(long double Candidate) {
    // Stored before the check because FallbackValue compares FValue with the minimum. In a range
    // of 10 to 20 with 15 as last valid value, 30 gives 15; were that value no longer in range, 30
    // would give 20 and 3 would give 10.
    FValue = Candidate;
    if (FValue < FMin || FValue > FMax)
        FValue = FallbackValue();
    else
        FLastValid = FValue;
}

// A text that is no number counts as out of range: the fallback value serves.
void TTBXMorvaNumberEdit::Change() {
    const QString Text = text();
    // A number just being started: the value is 0 for now, without a range check or OnChange.
    if (IsLoneSignOrEmpty(Text)) {
        FValue = 0;
        return;
    }
    QString Plain;
    for (const QChar C : Text)
        if (C != ThousandSeparator && C.unicode() >= 0x20)
            Plain += C;
    long double Read = 0;
    if (ReadText(Plain, Read))
        TakeValue(Read);
    else
        FValue = FallbackValue();
    if (OnChange)
        OnChange(this);
}

void TTBXMorvaNumberEdit::SwitchSign(QChar Sign) {
    // Typing a sign over a selection that starts at the front replaces it, so a new negative
    // number can be begun.
    if (hasSelectedText() && selectionStart() == 0)
        del();
    const QChar Other = Sign == u'-' ? u'+' : u'-';
    QString Text = text();
    int Caret = cursorPosition();
    // No sign: add it. The same sign: remove it. The other sign: replace it. So "-" turns "5" into
    // "-5" and back, and "+" turns "-5" into "+5".
    if (!Text.contains(Sign) && !Text.contains(Other)) {
        Text.prepend(Sign);
        ++Caret;
    } else if (Text.contains(Sign) && !Text.contains(Other)) {
        Text.remove(0, 1);
        --Caret;
    } else if (Text.contains(Other)) {
        Text[0] = Sign;
    }
    setText(Text);
    // setText puts the caret at the end, so it is moved back to its place among the digits.
    setCursorPosition(std::max(Caret, 0));
}

bool TTBXMorvaNumberEdit::KeyAccepted(QChar Key) {
    if (Key == u'\b' || Key == u'\t' || Key == u'\r')
        return true;
    if (FNumberType == ntHex)
        return IsHexDigit(Key);
    if (Key == u'+' || Key == u'-') {
        // SwitchSign has already edited the text; false keeps the key from being inserted as well.
        SwitchSign(Key);
        return false;
    }
    if (Key == DecimalSeparator)
        return !text().contains(DecimalSeparator);
    return Key >= u'0' && Key <= u'9';
}

void TTBXMorvaNumberEdit::PasteText(const QString& Pasted) {
    QString Work = text();
    int At = cursorPosition();
    if (hasSelectedText()) {
        At = selectionStart();
        Work.remove(At, selectedText().size());
    }
    const QString After = Work.mid(At);
    // Pasting in front of a sign would put digits before it, so nothing is done; a sign inside the
    // selection has already been removed from the copy.
    if (After.contains(u'-') || After.contains(u'+'))
        return;
    const bool HadSign = Work.contains(u'-') || Work.contains(u'+');
    bool First = true;
    // Unfit characters are dropped one by one and the rest is kept: "12 kg" pastes as "12". A sign
    // counts only as the first pasted character, at the front of a text without one.
    for (const QChar C : Pasted) {
        bool Take = false;
        if (FNumberType == ntHex)
            Take = IsHexDigit(C);
        else if (C >= u'0' && C <= u'9')
            Take = true;
        else if (C == DecimalSeparator)
            Take = !Work.contains(DecimalSeparator);
        else if (C == u'-' || C == u'+')
            Take = First && At == 0 && !HadSign;
        First = false;
        if (Take)
            Work.insert(At++, C);
    }
    // Set once for the whole paste, so Change sees only the finished text.
    setText(Work);
    setCursorPosition(At);
}

void TTBXMorvaNumberEdit::PasteFromClipboard() {
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    if (Data && Data->hasText())
        PasteText(Data->text());
}

void TTBXMorvaNumberEdit::keyPressEvent(QKeyEvent* Event) {
    if (Event->matches(QKeySequence::Paste)) {
        PasteFromClipboard();
        return;
    }
    const QString Typed = Event->text();
    const bool Command = Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Shortcuts and keys without a printable character, such as the arrows, pass on to the base
    // class; a refused character is swallowed here.
    if (!Command && Typed.size() == 1 && Typed[0].isPrint() && !KeyAccepted(Typed[0]))
        return;
    TTBXMorvaEdit::keyPressEvent(Event);
}

void TTBXMorvaNumberEdit::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu* Menu = createStandardContextMenu();
    for (QAction* Action : Menu->actions())
        if (Action->objectName() == QLatin1String("edit-paste")) {
            // The standard paste action would put the clipboard in unfiltered, so its connections
            // are replaced.
            disconnect(Action, nullptr, nullptr, nullptr);
            connect(Action, &QAction::triggered, this, [this] { PasteFromClipboard(); });
        }
    // popup() returns at once, so the menu has to delete itself when it closes.
    Menu->setAttribute(Qt::WA_DeleteOnClose);
    Menu->popup(Event->globalPos());
}

void TTBXMorvaNumberEdit::focusInEvent(QFocusEvent* Event) {
    TTBXMorvaEdit::focusInEvent(Event);
    if (FNumberType == ntHex)
        setText(QString::number(static_cast<std::uint32_t>(AsInteger()), 16).toUpper());
    else
        setText(FormatValue().remove(ThousandSeparator));
    // Comes after setText, which clears the selection.
    if (AutoSelect)
        selectAll();
    else
        end(false);
    if (OnEnter)
        OnEnter(this);
}

void TTBXMorvaNumberEdit::focusOutEvent(QFocusEvent* Event) {
    TTBXMorvaEdit::focusOutEvent(Event);
    long double Read = 0;
    // Here an empty field or a lone sign does not count as 0: with 7 as last valid value in a
    // range of 5 to 10, a cleared field returns to 7.
    if (IsLoneSignOrEmpty(text()) || !ReadText(text(), Read))
        FValue = FallbackValue();
    else
        TakeValue(Read);
    // Brings back the thousands separators that focusInEvent took out, and shows the fallback
    // where one was used.
    setText(FormatValue());
    if (OnExit)
        OnExit(this);
}
