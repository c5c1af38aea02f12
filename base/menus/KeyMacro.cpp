/*
 * Records the key presses and committed input-method text that reach one control, and sends them
 * back to it as Qt events. While recording, an event filter turns these events into records in
 * FList. Execute walks that list, installs each record's Shift, Ctrl and Alt bytes as the keyboard
 * state and lets SendRecord rebuild the event. FState gates the calls: recording needs a control
 * and no playback in progress, playback needs a recorded, non-empty list. Records are saved as
 * text lines and read back by their first six numbers.
 */
#include "base/menus/KeyMacro.h"

#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "base/system/FileCopy.h"
#include "platform/KeyboardState.h"
#include "base/store/ShortcutTexts.h"

#include <QCoreApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSaveFile>
#include <QWidget>

#include <limits>
#include <optional>
#include <string_view>

namespace {

constexpr std::uint8_t kDown = 0x80;
constexpr std::int32_t kRepeatBit = 0x40000000; // the key-down is a repeat of a held key

std::uint8_t Bit(Qt::KeyboardModifiers Modifiers, Qt::KeyboardModifier Modifier) {
    return Modifiers & Modifier ? kDown : 0;
}

// Replaces the bytes AddMessage took from the keyboard state with the event's own modifiers, so a
// record agrees with the event it came from.
void SetModifiers(TKeyMacroData& Data, Qt::KeyboardModifiers Modifiers) {
    Data.Shift = Bit(Modifiers, Qt::ShiftModifier);
    Data.Ctrl = Bit(Modifiers, Qt::ControlModifier);
    Data.Alt = Bit(Modifiers, Qt::AltModifier);
}

Qt::KeyboardModifiers ModifiersOf(const TKeyMacroData& Data) {
    Qt::KeyboardModifiers Result;
    if (Data.Shift & kDown)
        Result |= Qt::ShiftModifier;
    if (Data.Ctrl & kDown)
        Result |= Qt::ControlModifier;
    if (Data.Alt & kDown)
        Result |= Qt::AltModifier;
    return Result;
}

// The character code's Shift-JIS bytes: a double-byte code high byte first.
std::string CodeBytes(std::uint16_t Code) {
    // 0x82A0 gives the bytes 82 A0, and 0x41 gives the single byte 41.
    if (Code >= 0x100)
        return {static_cast<char>(Code >> 8), static_cast<char>(Code & 0xFF)};
    return std::string(1, static_cast<char>(Code));
}

// The key a character is typed with, where the control tells keys apart by it.
int KeyOfCharacter(std::uint16_t Code) {
    switch (Code) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 10: case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    case 32: return Qt::Key_Space;
    default: break;
    }
    // Both cases give the same key, so 'a' and 'A' are Key_A; the difference stays in the event's
    // text.
    if (Code >= 'a' && Code <= 'z')
        return Qt::Key_A + (Code - 'a');
    if (Code >= 'A' && Code <= 'Z')
        return Qt::Key_A + (Code - 'A');
    if (Code >= '0' && Code <= '9')
        return Qt::Key_0 + (Code - '0');
    return Qt::Key_unknown;
}

// Keys that type a character: only their key-down is followed by the character it typed.
bool TypesCharacter(std::uint16_t VirtualKey) {
    switch (VirtualKey) {
    case 8: case 9: case 13: case 27: case 32: return true;
    default: break;
    }
    return (VirtualKey >= '0' && VirtualKey <= '9') || (VirtualKey >= 'A' && VirtualKey <= 'Z') ||
           (VirtualKey >= 96 && VirtualKey <= 111) || (VirtualKey >= 186 && VirtualKey <= 226);
}

// The character of a recorded code as the control is given it: control characters as the key
// event's text carries them, everything else decoded from Shift-JIS.
QString CharacterText(std::uint16_t Code) {
    if (Code < 0x20 || Code == 0x7F)
        return QString(QChar(Code));
    return SJISToWide(CodeBytes(Code));
}

void ShowDefaultBox(const QString& Text, bool Error) {
    if (Error)
        QMessageBox::critical(nullptr, QString(), Text, QMessageBox::Ok);
    else
        QMessageBox::information(nullptr, QString(), Text, QMessageBox::Ok);
}

// Reads the integers of one line: numbers (a leading minus sign belongs to them), words and symbols
// are the tokens; only numbers count. Nullopt for a number that no 32-bit field can hold.
std::optional<std::vector<std::int64_t>> LineNumbers(std::string_view Line, bool& HasToken) {
    std::vector<std::int64_t> Numbers;
    HasToken = false;
    std::size_t At = 0;
    const auto IsDigit = [&](std::size_t I) { return I < Line.size() && Line[I] >= '0' && Line[I] <= '9'; };
    const auto IsWordChar = [&](std::size_t I) {
        const char C = Line[I];
        return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || (C >= '0' && C <= '9');
    };
    while (At < Line.size()) {
        const auto Byte = static_cast<unsigned char>(Line[At]);
        // A line of nothing but such bytes leaves HasToken false, and ReadData skips it.
        if (Byte <= ' ') {
            ++At;
            continue;
        }
        HasToken = true;
        // A minus sign without a digit right after it is skipped as a symbol.
        if (IsDigit(At) || (Byte == '-' && IsDigit(At + 1))) {
            const bool Negative = Byte == '-';
            if (Negative)
                ++At;
            std::int64_t Value = 0;
            bool TooLarge = false;
            for (; IsDigit(At); ++At) {
                Value = Value * 10 + (Line[At] - '0');
                TooLarge = TooLarge || Value > std::numeric_limits<std::uint32_t>::max();
                // Starting again from 0 keeps a long run of digits from overflowing 64 bits;
                // TooLarge stays set, so the number is still refused.
                if (TooLarge)
                    Value = 0;
            }
            if (Negative)
                Value = -Value;
            // Signed and unsigned 32-bit values both pass, from -2147483648 to 4294967295, which
            // is why the numbers are held in 64 bits.
            if (TooLarge || Value < std::numeric_limits<std::int32_t>::min())
                return std::nullopt;
            Numbers.push_back(Value);
        } else if (IsWordChar(At)) {
            // Digits inside a word are skipped with it, so "F12" gives no number.
            while (At < Line.size() && IsWordChar(At))
                ++At;
        } else {
            // A double-byte character is one symbol, so its second byte is never read as a digit.
            At += Byte >= 0x80 && At + 1 < Line.size() ? 2 : 1;
        }
    }
    return Numbers;
}

} // namespace

// ---- TKeyMacroDataList -------------------------------------------------------------------------------

TKeyMacroData& TKeyMacroDataList::AddMessage() { return FItems.emplace_back(); }

// The reference points into the list's vector: it is good until the next record is added or the
// list is cleared, so fill the record at once.
TKeyMacroData& TKeyMacroDataList::AddMessage(std::uint32_t Msg, std::uint16_t CharCode, std::int32_t KeyData) {
    TKeyMacroData& Data = FItems.emplace_back();
    Data.Msg = Msg;
    Data.CharCode = CharCode;
    Data.KeyData = KeyData;
    const TKeyboardState Keys = GetKeyboardState();
    Data.Shift = Keys.Keys[VK_SHIFT];
    Data.Ctrl = Keys.Keys[VK_CONTROL];
    Data.Alt = Keys.Keys[VK_MENU];
    return Data;
}

// ---- TKeyMacro ---------------------------------------------------------------------------------------

TKeyMacro::TKeyMacro(QObject* Owner) : QObject(Owner), FList(this) { ShowBox = ShowDefaultBox; }

TKeyMacro::~TKeyMacro() {
    // Set first, so that the state changes below do not call OnChange on an object that is being
    // destroyed.
    FDestroying = true;
    if (FState == ksRecording)
        StopRecord();
    if (FState == ksPlaying)
        StopExecute();
}

void TKeyMacro::SetControl(QWidget* Control) {
    if (Control == FControl)
        return;
    if (FState != ksRecording) {
        FControl = Control;
        return;
    }
    // UnhookControl works on FControl, so it must run before the pointer changes, or the old
    // control would keep the filter. The records made so far stay, and recording goes on in the
    // new control; a null control drops them.
    UnhookControl();
    FControl = Control;
    if (FControl)
        HookControl();
    else
        CancelRecord();
}

void TKeyMacro::HookControl() {
    if (!FControl)
        return;
    FControl->installEventFilter(this);
    FHooked = true;
}

void TKeyMacro::UnhookControl() {
    // A control that is gone took its filters with it.
    if (FControl && FHooked)
        FControl->removeEventFilter(this);
    FHooked = false;
}

bool TKeyMacro::eventFilter(QObject* Watched, QEvent* Event) {
    // StopRecord changes the state before it removes the filter; the state test keeps out events
    // that an OnChange handler causes in between.
    if (Watched == FControl && FState == ksRecording)
        MacroWndProc(Event);
    // Every event goes on to the control.
    return false;
}

// A key press gives a key-down record, then one record for each character of its text: typing "a"
// gives CN_KEYDOWN 65 and CN_CHAR 97. Key releases are not recorded.
void TKeyMacro::MacroWndProc(QEvent* Event) {
    // One record per character of the text, as the editor takes it: a text holding a character
    // that has no Shift-JIS form at all enters nothing, so nothing of it is recorded either.
    const auto AddCharacters = [this](const QString& Text, std::uint32_t SingleByteMsg, std::int32_t KeyData,
                                      Qt::KeyboardModifiers Modifiers) {
        std::size_t Missing = 0;
        const std::string Bytes = InputToSJIS(Text, nullptr, &Missing);
        if (Missing > 0)
            return;
        for (std::size_t At = 0; At < Bytes.size();) {
            const auto First = static_cast<unsigned char>(Bytes[At]);
            // A lead byte at the very end has no partner and is recorded as a single byte. The
            // bytes 82 A0 become one WM_IME_CHAR record with code 0x82A0.
            const bool Double = cp932::IsLeadByte(First) && At + 1 < Bytes.size();
            const auto Code =
                static_cast<std::uint16_t>(Double ? First << 8 | static_cast<unsigned char>(Bytes[At + 1]) : First);
            SetModifiers(FList.AddMessage(Double ? WM_IME_CHAR : SingleByteMsg, Code, KeyData), Modifiers);
            At += Double ? 2 : 1;
        }
    };
    if (Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // The low part is a repeat count of 1: a first press gives 1, a repeat of a held key
        // 0x40000001.
        const std::int32_t KeyData = 1 | (Key->isAutoRepeat() ? kRepeatBit : 0);
        // A key without a virtual-key code leaves no key-down record, but its text is still
        // recorded below.
        if (const int Code = VirtualKeyOfQtKey(Key->key(), Key->modifiers()))
            SetModifiers(FList.AddMessage(CN_KEYDOWN, static_cast<std::uint16_t>(Code), KeyData), Key->modifiers());
        AddCharacters(Key->text(), CN_CHAR, KeyData, Key->modifiers());
    } else if (Event->type() == QEvent::InputMethod) {
        const auto* Input = static_cast<QInputMethodEvent*>(Event);
        // An input-method event carries no modifiers, so they come from the keyboard state.
        // One-byte characters are recorded as WM_IME_CHAR here too.
        AddCharacters(Input->commitString(), WM_IME_CHAR, 1, KeyboardStateModifiers());
    }
}

// FState changes before OnChange is called, so the handler reads the new state. It is called even
// if the state stays the same, as when an idle macro is cleared.
void TKeyMacro::SetState(TState State) {
    FState = State;
    if (!FDestroying)
        DoChange();
}

void TKeyMacro::DoChange() {
    if (OnChange)
        OnChange(this);
}

void TKeyMacro::StartRecord() {
    if (!FControl || FState == ksRecording || FState == ksPlaying)
        return;
    // The previous macro is gone from here on; CancelRecord does not bring it back.
    FList.Clear();
    SetState(ksRecording);
    HookControl();
}

void TKeyMacro::StopRecord() {
    if (FState != ksRecording)
        return;
    // A recording without a single key also ends as ksRecorded, so Execute tests the count itself.
    SetState(ksRecorded);
    UnhookControl();
}

void TKeyMacro::CancelRecord() {
    if (FState != ksRecording)
        return;
    // OnChange is called twice on this path: with ksRecorded while the records still exist, then
    // with ksIdle after they are gone.
    StopRecord();
    FList.Clear();
    SetState(ksIdle);
}

// Only the state changes here; the loop in Execute notices it once the event being sent has been
// handled.
void TKeyMacro::StopExecute() {
    if (FState == ksPlaying)
        SetState(ksRecorded);
}

void TKeyMacro::Clear() {
    if (FState == ksRecording)
        StopRecord();
    if (FState == ksPlaying)
        StopExecute();
    // OnChange runs before the list is emptied, so its handler still finds the old records.
    SetState(ksIdle);
    FList.Clear();
}

int TKeyMacro::SendRecord(int Index) {
    const TKeyMacroData& Data = FList.Items(Index);
    const Qt::KeyboardModifiers Modifiers = ModifiersOf(Data);
    // Text committed in one go was recorded per character, so it comes back as one input-method
    // event for each.
    if (Data.Msg == WM_IME_CHAR) {
        QInputMethodEvent Input;
        Input.setCommitString(SJISToWide(CodeBytes(Data.CharCode)));
        QCoreApplication::sendEvent(FControl, &Input);
        return 1;
    }
    // A macro file can hold other message numbers; such a record is used up without sending
    // anything.
    if (Data.Msg != CN_KEYDOWN && Data.Msg != CN_CHAR)
        return 1;
    const bool Repeat = Data.KeyData & kRepeatBit;
    // Reached by a character that no key-down took along, such as the second character of a longer
    // key text.
    if (Data.Msg == CN_CHAR) {
        QKeyEvent Key(QEvent::KeyPress, KeyOfCharacter(Data.CharCode), Modifiers, CharacterText(Data.CharCode),
                      Repeat);
        QCoreApplication::sendEvent(FControl, &Key);
        return 1;
    }
    // A key-down and the character it typed are one key event here.
    const bool WithCharacter =
        TypesCharacter(Data.CharCode) && Index + 1 < FList.Count() && FList.Items(Index + 1).Msg == CN_CHAR;
    // CN_KEYDOWN 65 followed by CN_CHAR 97 becomes one press of Key_A with the text "a" and uses
    // two records. Code 112 types no character, so a CN_CHAR after it is sent as an event of its
    // own.
    const QString Text = WithCharacter ? CharacterText(FList.Items(Index + 1).CharCode) : QString();
    // Qt gives keypad digits the same key values as the digit row; the modifier tells them apart.
    const bool Keypad = Data.CharCode >= 96 && Data.CharCode <= 111;
    QKeyEvent Key(QEvent::KeyPress, QtKeyOfVirtualKey(Data.CharCode), Modifiers | (Keypad ? Qt::KeypadModifier : Qt::NoModifier),
                  Text, Repeat);
    QCoreApplication::sendEvent(FControl, &Key);
    // Nothing may be read through Data after the event is sent: its handlers can clear the list
    // and leave the reference dangling.
    return WithCharacter ? 2 : 1;
}

void TKeyMacro::Execute() {
    if (FState != ksRecorded || !FControl || FList.Count() == 0)
        return;
    TKeyboardState Saved = GetKeyboardState();
    // While this state lasts, a handler of a replayed key can start neither a second playback nor
    // a recording.
    SetState(ksPlaying);
    try {
        for (int Index = 0; Index < FList.Count();) {
            // Taken anew for each record and put back after it, so one record's modifiers do not
            // carry over to the next.
            const TKeyboardState Before = GetKeyboardState();
            TKeyboardState Replayed = Before;
            Replayed.Installed = true;
            const TKeyMacroData& Data = FList.Items(Index);
            // Only these three bytes are replaced; the other keys keep their current state.
            Replayed.Keys[VK_SHIFT] = Data.Shift;
            Replayed.Keys[VK_CONTROL] = Data.Ctrl;
            Replayed.Keys[VK_MENU] = Data.Alt;
            SetKeyboardState(Replayed);
            Index += SendRecord(Index);
            // FControl turns null when a replayed key destroys the control. That ends playback
            // without a box; the box is for a changed state.
            if (FState != ksPlaying || !FControl) {
                if (FState != ksPlaying && ShowDialog)
                    ShowBox(QStringLiteral("Cancel Execute ") + objectName(), false);
                // After an early end the three modifiers are left up, even if they were down when
                // playback began.
                Saved.Keys[VK_SHIFT] = Saved.Keys[VK_CONTROL] = Saved.Keys[VK_MENU] = 0;
                break;
            }
            SetKeyboardState(Before);
        }
    } catch (...) {
        // The control's handlers may throw; the keyboard state and FState are restored before the
        // exception goes on.
        SetKeyboardState(Saved);
        SetState(ksRecorded);
        throw;
    }
    SetKeyboardState(Saved);
    SetState(ksRecorded);
}

// ---- the macro file ----------------------------------------------------------------------------------

std::string KeyMacroLine(const TKeyMacroData& Data) {
    std::string Line;
    switch (Data.Msg) {
    case WM_IME_CHAR: Line = "WM_IME_CHAR: "; break;
    case CN_KEYDOWN: Line = "CN_KEYDOWN: "; break;
    case CN_CHAR: Line = "CN_CHAR: "; break;
    default: break;
    }
    // ReadData takes these numbers by position, so their order is the file format. A typed "a"
    // gives "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a". A digit
    // after the slashes is a seventh number, which is ignored.
    Line += std::to_string(Data.Msg) + ", CharCode: " + std::to_string(Data.CharCode) +
            ", KeyData: " + std::to_string(Data.KeyData) + ", Shift: " + std::to_string(Data.Shift) +
            ", Ctrl: " + std::to_string(Data.Ctrl) + ", Alt: " + std::to_string(Data.Alt);
    if (Data.Msg == CN_KEYDOWN)
        return Line;
    Line += " // ";
    // A code that is no double-byte character is written as a number, so that no byte of it can end
    // the line.
    const bool Character = Data.CharCode < 0x100 || cp932::IsLeadByte(static_cast<unsigned char>(Data.CharCode >> 8));
    // Code 13 is written as #13, and 0x0D41, whose high byte is no lead byte, as #3393.
    if (Data.CharCode < 32 || !Character)
        Line += "#" + std::to_string(Data.CharCode);
    else
        Line += CodeBytes(Data.CharCode);
    return Line;
}

void TKeyMacro::WriteData(QIODevice& Stream) {
    std::string Text;
    for (int Index = 0; Index < FList.Count(); ++Index)
        Text += KeyMacroLine(FList.Items(Index)) + "\r\n";
    Stream.write(Text.data(), static_cast<qint64>(Text.size()));
}

bool TKeyMacro::ReadData(QIODevice& Stream) {
    // Ends a running recording or playback and drops the old macro before the text is known to be
    // valid.
    Clear();
    const QByteArray Bytes = Stream.readAll();
    const std::string_view Text(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
    bool Valid = true;
    for (std::size_t Start = 0; Valid && Start < Text.size();) {
        std::size_t End = Text.find_first_of("\r\n", Start);
        if (End == std::string_view::npos)
            End = Text.size();
        bool HasToken = false;
        const auto Numbers = LineNumbers(Text.substr(Start, End - Start), HasToken);
        if (!Numbers || (HasToken && Numbers->size() < 6)) {
            Valid = false;
        } else if (HasToken) {
            TKeyMacroData& Data = FList.AddMessage();
            const std::vector<std::int64_t>& N = *Numbers;
            Data.Msg = static_cast<std::uint32_t>(N[0]);
            // Narrowing keeps the low 16 bits here and the low 8 in the key bytes, so 65601 is
            // read as 65.
            Data.CharCode = static_cast<std::uint16_t>(N[1]);
            // Going through the unsigned type keeps the bits: 3221225473 becomes -1073741823.
            Data.KeyData = static_cast<std::int32_t>(static_cast<std::uint32_t>(N[2]));
            Data.Shift = static_cast<std::uint8_t>(N[3]);
            Data.Ctrl = static_cast<std::uint8_t>(N[4]);
            Data.Alt = static_cast<std::uint8_t>(N[5]);
        }
        // CRLF counts as one line end, a lone CR or LF as well. Without a final line end, End is
        // the text's size and Start moves past it, which ends the loop.
        Start = End + (Text.compare(End, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (!Valid) {
        // Drops the records of the good lines before the bad one.
        Clear();
        if (ShowDialog)
            ShowBox(QStringLiteral("Invalid data loaded.") + objectName(), true);
        return false;
    }
    // An empty text is valid too and gives a recorded macro without records.
    SetState(ksRecorded);
    return true;
}

bool TKeyMacro::LoadFromFileW(const QString& FileName) {
    QFile File(FileName);
    // A file that cannot be opened throws before ReadData runs, so the current macro stays.
    if (!File.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("ファイル %1 は開けません").arg(FileName).toStdString());
    return ReadData(File);
}

void TKeyMacro::SaveToFileW(const QString& FileName) {
    QSaveFile File(FileName);
    if (!File.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("ファイル %1 が作成できません").arg(FileName).toStdString());
    WriteData(File);
    // QSaveFile remembers a failed write, so commit also reports an error met in WriteData.
    if (!File.commit())
        throw EFCreateError(QStringLiteral("ファイル %1 が作成できません").arg(FileName).toStdString());
}

// Goes through the virtual LoadFromFileW, so an override of that one serves both kinds of name.
bool TKeyMacro::LoadFromFile(std::string_view FileName) { return LoadFromFileW(SJISToWide(FileName)); }

void TKeyMacro::SaveToFile(std::string_view FileName) { SaveToFileW(SJISToWide(FileName)); }

// ---- TMorvaKeyMacro ----------------------------------------------------------------------------------

void TMorvaKeyMacro::Execute() {
    // Both handlers are called even when the base class declines to play, as for an empty macro.
    // An exception from playback leaves before DoAfterExecute.
    DoBeforeExecute();
    TKeyMacro::Execute();
    DoAfterExecute();
}

void TMorvaKeyMacro::DoBeforeExecute() {
    if (OnBeforeExecute)
        OnBeforeExecute(this);
}

void TMorvaKeyMacro::DoAfterExecute() {
    if (OnAfterExecute)
        OnAfterExecute(this);
}
