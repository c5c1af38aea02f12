#pragma once
// The key macro: records the keys typed into one control and plays them back to it with the Shift,
// Ctrl and Alt states of the moment of recording; saves a macro as text and reads it again.
//
// A recorded key is kept as the message the control would have been sent for it: a key-down
// (CN_KEYDOWN, the virtual-key code), a character (CN_CHAR, a one-byte code) or an input-method
// character (WM_IME_CHAR, a double-byte Shift-JIS code, high byte first). Here one key event carries
// both the key and its text, so a recorded key press gives its key-down followed by its character,
// and a replayed key-down followed by its character is handed to the control as one key event again.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class QEvent;
class QIODevice;


inline constexpr std::uint32_t WM_IME_CHAR = 646;
inline constexpr std::uint32_t CN_KEYDOWN = 48384; // the key-down message as the control receives it
inline constexpr std::uint32_t CN_CHAR = 48386;    // the character message as the control receives it

// One recorded message.
struct TKeyMacroData {
    std::uint32_t Msg = 0;
    std::uint16_t CharCode = 0; // the character code or virtual key
    std::int32_t KeyData = 0;   // the key's repeat count and flags
    std::uint8_t Shift = 0;     // 0x80 set: the key was down
    std::uint8_t Ctrl = 0;
    std::uint8_t Alt = 0;
};

class TKeyMacro;

// The records of a macro, in order; owns them.
class TKeyMacroDataList {
public:
    explicit TKeyMacroDataList(TKeyMacro* Macro) : FMacro(Macro) {}

    // A new record for the caller to fill.
    TKeyMacroData& AddMessage();
    // A record of the message with the keyboard state's Shift, Ctrl and Alt bytes.
    TKeyMacroData& AddMessage(std::uint32_t Msg, std::uint16_t CharCode, std::int32_t KeyData);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TKeyMacroData& Items(int Index) const { return FItems[static_cast<std::size_t>(Index)]; }
    TKeyMacro* Macro() const { return FMacro; }

private:
    TKeyMacro* FMacro;
    std::vector<TKeyMacroData> FItems;
};

class TKeyMacro : public QObject {
    Q_OBJECT
public:
    enum TState : std::uint8_t { ksIdle = 0, ksRecording = 1, ksRecorded = 2, ksPlaying = 3 };

    explicit TKeyMacro(QObject* Owner = nullptr);
    ~TKeyMacro() override;

    QWidget* Control() const { return FControl; }
    virtual void SetControl(QWidget* Control);
    bool ShowDialog = false;
    std::function<void(QObject* Sender)> OnChange;

    TState State() const { return FState; }
    const TKeyMacroDataList& Data() const { return FList; }

    virtual void StartRecord();
    virtual void StopRecord();
    virtual void CancelRecord();
    virtual void Execute();
    virtual void StopExecute();
    virtual void Clear();

    // The macro as text, one CRLF-ended line per record.
    virtual void WriteData(QIODevice& Stream);
    // Replaces the macro with the text's; false (and an empty macro) for a line with fewer than six
    // numbers or a number out of range.
    virtual bool ReadData(QIODevice& Stream);
    bool LoadFromStream(QIODevice& Stream) { return ReadData(Stream); }
    void SaveToStream(QIODevice& Stream) { WriteData(Stream); }
    // The file is written whole beside its place and then takes it, so a failed save leaves the old
    // file. Both raise EFOpenError / EFCreateError when the file cannot be opened or written.
    virtual bool LoadFromFileW(const QString& FileName);
    virtual void SaveToFileW(const QString& FileName);
    // The same for Shift-JIS names.
    virtual bool LoadFromFile(std::string_view FileName);
    virtual void SaveToFile(std::string_view FileName);

    // The information and error boxes ShowDialog asks for; replaceable for tests.
    std::function<void(const QString& Text, bool Error)> ShowBox;

protected:
    virtual void HookControl();
    virtual void UnhookControl();
    // Keeps a copy of each key and input-method character that reaches the control while recording.
    virtual void MacroWndProc(QEvent* Event);
    virtual void SetState(TState State);
    virtual void DoChange();
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Hands one record, or a key-down with the character that follows it, to the control; the
    // records it used.
    int SendRecord(int Index);

    QPointer<QWidget> FControl;
    TKeyMacroDataList FList;
    bool FHooked = false;
    TState FState = ksIdle;
    bool FDestroying = false;
};

class TMorvaKeyMacro : public TKeyMacro {
    Q_OBJECT
public:
    using TKeyMacro::TKeyMacro;

    std::function<void(QObject* Sender)> OnBeforeExecute;
    std::function<void(QObject* Sender)> OnAfterExecute;

    void Execute() override;

protected:
    virtual void DoBeforeExecute();
    virtual void DoAfterExecute();
};

// One line of the macro file for a record, without its line end.
std::string KeyMacroLine(const TKeyMacroData& Data);
