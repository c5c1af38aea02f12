// The key macro: recording real key and input-method events on an editor, replaying them with the
// recorded modifiers, the macro file written byte for byte and read back, and refused files.
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "base/system/FileCopy.h"
#include "base/menus/KeyMacro.h"
#include "platform/KeyboardState.h"

#include <QApplication>
#include <QBuffer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Sends the press and then the release straight to Target. sendEvent returns after the event has
// been handled, so a recorder or widget has finished with both by the time Key returns, and focus
// plays no part.
void Key(QWidget* Target, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {}) {
    QKeyEvent Press(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(Target, &Press);
    QKeyEvent Release(QEvent::KeyRelease, Key, Modifiers, Text);
    QApplication::sendEvent(Target, &Release);
}

void Commit(QWidget* Target, const QString& Text) {
    QInputMethodEvent Input;
    Input.setCommitString(Text);
    QApplication::sendEvent(Target, &Input);
}

struct TTestEditor {
    std::unique_ptr<TEditor> Editor = std::make_unique<TEditor>();
    TTestEditor() {
        Editor->resize(640, 400);
        Editor->show();
        Editor->CreateHandle();
    }
    std::string Text() const { return Editor->ScreenStrings().GetRowsText(0, Editor->GetRowCount()).Text; }
    // Empties the editor and puts the caret back at the start. A replay has to begin where the
    // recording began, or its text would land among what was typed before.
    void Reset() {
        Editor->Lines()->SetText({});
        Editor->SetRowCol(0, 0);
    }
};

// A control that notes the modifiers the keyboard state reports while it handles a key.
class TModifierProbe : public QWidget {
public:
    std::vector<Qt::KeyboardModifiers> Seen;
    // Runs after the modifiers are noted, so the key that makes a callback stop or restart the
    // macro is still counted in Seen.
    std::function<void()> OnKey;

protected:
    void keyPressEvent(QKeyEvent*) override {
        // The global state is read here, not the event's own modifiers, because the tests check
        // what code asking for the keyboard during a replay is told.
        Seen.push_back(KeyboardStateModifiers());
        if (OnKey)
            OnKey();
    }
};

std::string Written(TKeyMacro& Macro) {
    QBuffer Buffer;
    Buffer.open(QIODevice::WriteOnly);
    Macro.SaveToStream(Buffer);
    return Buffer.data().toStdString();
}

bool Read(TKeyMacro& Macro, const QByteArray& Text) {
    QByteArray Bytes = Text;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::ReadOnly);
    return Macro.LoadFromStream(Buffer);
}

} // namespace

// Formats single records. The initialisers run message, character code, key data, Shift, Ctrl,
// Alt. A double-byte code is written high byte first: 35519 is 0x8ABF, so its remark holds the
// bytes 8A BF. The carriage return is shown as # and its decimal number, the key-down gets no
// remark, and message 7, which has no name here, starts with its bare number.
TEST(KeyMacroFile, EachRecordIsOneLineAsTheFileHoldsIt) {
    struct Case {
        TKeyMacroData Data;
        std::string Line;
    } Cases[] = {
        {{CN_CHAR, 'a', 1, 0, 0, 0}, "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a"},
        {{CN_KEYDOWN, 65, 1, 128, 0, 0}, "CN_KEYDOWN: 48384, CharCode: 65, KeyData: 1, Shift: 128, Ctrl: 0, Alt: 0"},
        {{WM_IME_CHAR, 0x8ABF, 1, 0, 0, 0},
         "WM_IME_CHAR: 646, CharCode: 35519, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // \x8A\xBF"},
        {{CN_CHAR, 13, -1, 0, 128, 1}, "CN_CHAR: 48386, CharCode: 13, KeyData: -1, Shift: 0, Ctrl: 128, Alt: 1 // #13"},
        {{7, 0xB1, 0, 0, 0, 0}, "7, CharCode: 177, KeyData: 0, Shift: 0, Ctrl: 0, Alt: 0 // \xB1"},
        // No double-byte character: its bytes (here a line feed) would cut the line.
        {{CN_CHAR, 0x0A41, 1, 0, 0, 0}, "CN_CHAR: 48386, CharCode: 2625, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // #2625"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(KeyMacroLine(C.Data), C.Line);
}

TEST(KeyMacroFile, ReadingTakesTheSixNumbersOfEachLineWhateverTheCommentHolds) {
    TKeyMacro Macro;
    int Changes = 0;
    Macro.OnChange = [&](QObject*) { ++Changes; };
    // The lines end in CR LF, LF, a lone CR and nothing at all, with an empty and a blank line
    // among them, and four records must still come out. The remarks hold a quote, a # and the
    // number 12, none of which may be read as data.
    ASSERT_TRUE(Read(Macro, "CN_CHAR: 48386, CharCode: 39, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // '\r\n"
                            "\r\n   \r\n"
                            "CN_CHAR: 48386, CharCode: 35, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // #\n"
                            "WM_IME_CHAR: 646, CharCode: 35519, KeyData: -5, Shift: 128, Ctrl: 0, Alt: 0 // \x8A\xBF 12 '\r"
                            "CN_KEYDOWN: 48384, CharCode: 70000, KeyData: 4294967295, Shift: 384, Ctrl: 0, Alt: 0 // \x83\x41"));
    EXPECT_EQ(Macro.State(), TKeyMacro::ksRecorded);
    EXPECT_GT(Changes, 0);
    ASSERT_EQ(Macro.Data().Count(), 4);
    EXPECT_EQ(Macro.Data().Items(0).CharCode, 39);
    EXPECT_EQ(Macro.Data().Items(1).CharCode, 35);
    const TKeyMacroData& Ime = Macro.Data().Items(2);
    EXPECT_EQ(Ime.Msg, WM_IME_CHAR);
    EXPECT_EQ(Ime.CharCode, 0x8ABF);
    EXPECT_EQ(Ime.KeyData, -5);
    EXPECT_EQ(Ime.Shift, 128);
    // Values too large for their field lose the upper bits: 70000 - 65536 = 4464 for the character
    // code, 4294967295 becomes -1 as a signed 32-bit number, and 384 - 256 = 128 for Shift.
    const TKeyMacroData& Wide = Macro.Data().Items(3);
    EXPECT_EQ(Wide.CharCode, 70000 & 0xFFFF) << "the character code is 16 bits";
    EXPECT_EQ(Wide.KeyData, -1);
    EXPECT_EQ(Wide.Shift, 384 & 0xFF);
}

TEST(KeyMacroFile, BadFilesAreRefusedAndLeaveNoMacro) {
    const QByteArray Good = "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a\r\n";
    // Each text opens with a valid line, so a refusal has to drop a record already read. What
    // follows lacks its sixth number, has key data beyond 32 bits, or holds no numbers.
    const QByteArray Bad[] = {
        Good + "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0 // a",
        Good + "CN_CHAR: 48386, CharCode: 97, KeyData: 99999999999, Shift: 0, Ctrl: 0, Alt: 0",
        Good + "hello",
    };
    for (const QByteArray& Text : Bad) {
        SCOPED_TRACE(Text.toStdString());
        TKeyMacro Macro;
        Macro.setObjectName(QStringLiteral("KeyMacro1"));
        QString Shown;
        Macro.ShowBox = [&](const QString& Message, bool Error) {
            EXPECT_TRUE(Error);
            Shown = Message;
        };
        // A good macro is loaded first so that the failed load has something to clear. ShowBox
        // takes the place of a real box, and the object name ends up at the end of its message.
        ASSERT_TRUE(Read(Macro, Good));
        Macro.ShowDialog = true;
        EXPECT_FALSE(Read(Macro, Text));
        EXPECT_EQ(Macro.State(), TKeyMacro::ksIdle);
        EXPECT_EQ(Macro.Data().Count(), 0);
        EXPECT_EQ(Shown, QStringLiteral("Invalid data loaded.KeyMacro1"));
    }
}

TEST(KeyMacroFile, AnEmptyFileIsAnEmptyMacroThatPlaysNothing) {
    TTestEditor E;
    TKeyMacro Macro;
    Macro.SetControl(E.Editor.get());
    ASSERT_TRUE(Read(Macro, {}));
    // Reading no lines is still a successful load: the state is recorded, not idle as after a
    // refused file.
    EXPECT_EQ(Macro.State(), TKeyMacro::ksRecorded);
    int Changes = 0;
    // Set after the load, so that a state change made by loading is not counted.
    Macro.OnChange = [&](QObject*) { ++Changes; };
    Macro.Execute();
    EXPECT_EQ(Changes, 0) << "nothing to play: the state never moves";
    EXPECT_EQ(E.Text(), "");
}

TEST(KeyMacroFile, SavedMacrosLoadBackAndAFailedSaveKeepsTheOldFile) {
    QTemporaryDir Dir;
    TKeyMacro Macro;
    ASSERT_TRUE(Read(Macro, "CN_KEYDOWN: 48384, CharCode: 65, KeyData: 1, Shift: 128, Ctrl: 0, Alt: 0\r\n"
                            "WM_IME_CHAR: 646, CharCode: 35519, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // \x8A\xBF\r\n"));
    const QString File = Dir.filePath(QStringLiteral("マクロ.zmc"));
    Macro.SaveToFileW(File);
    TKeyMacro Again;
    ASSERT_TRUE(Again.LoadFromFileW(File));
    EXPECT_EQ(Written(Again), Written(Macro));

    EXPECT_THROW(Macro.SaveToFileW(Dir.filePath(QStringLiteral("none/x.zmc"))), EFCreateError);
    EXPECT_THROW(Again.LoadFromFileW(Dir.filePath(QStringLiteral("none.zmc"))), EFOpenError);
    EXPECT_EQ(Again.Data().Count(), 2) << "a file that cannot be opened changes nothing";
}

TEST(KeyMacroRecording, TypedKeysAndInputMethodTextReplayIntoTheEditor) {
    TTestEditor E;
    E.Reset();
    TMorvaKeyMacro Macro;
    std::vector<int> States;
    Macro.OnChange = [&](QObject*) { States.push_back(Macro.State()); };
    Macro.SetControl(E.Editor.get());
    Macro.StartRecord();
    ASSERT_EQ(Macro.State(), TKeyMacro::ksRecording);
    Key(E.Editor.get(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    Key(E.Editor.get(), Qt::Key_B, Qt::ShiftModifier, QStringLiteral("B"));
    Key(E.Editor.get(), Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    // Takes back the c, so the replay has to repeat an editing key and not just insert characters.
    // Typed is then a, B, the three bytes of the committed text, the line break and the
    // exclamation mark.
    Key(E.Editor.get(), Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    Commit(E.Editor.get(), QStringLiteral("漢ｱ"));
    Key(E.Editor.get(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    Key(E.Editor.get(), Qt::Key_Left);
    Key(E.Editor.get(), Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"));
    Macro.StopRecord();
    const std::string Typed = E.Text();
    ASSERT_EQ(Typed, "aB\x8A\xBF\xB1\r\n!") << "Left at the start of a line stays there";
    EXPECT_EQ(States, (std::vector<int>{1, 2}));
    // The Shift+B key-down carries Shift; the input-method text is one record per character.
    EXPECT_EQ(Macro.Data().Items(2).Msg, CN_KEYDOWN);
    EXPECT_EQ(Macro.Data().Items(2).Shift, 0x80);
    EXPECT_EQ(Macro.Data().Items(3).Msg, CN_CHAR);
    EXPECT_EQ(Macro.Data().Items(3).CharCode, 'B');

    int Before = -1, After = -1;
    Macro.OnBeforeExecute = [&](QObject*) { Before = static_cast<int>(E.Text().size()); };
    Macro.OnAfterExecute = [&](QObject*) { After = static_cast<int>(E.Text().size()); };
    E.Reset();
    States.clear();
    Macro.Execute();
    EXPECT_EQ(E.Text(), Typed);
    EXPECT_EQ(States, (std::vector<int>{3, 2}));
    EXPECT_EQ(Before, 0) << "the before event comes ahead of the keys";
    EXPECT_EQ(After, static_cast<int>(Typed.size())) << "the after event comes once the keys are in";

    // Keys typed after the recording stopped are not part of it.
    const int Count = Macro.Data().Count();
    Key(E.Editor.get(), Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_EQ(Macro.Data().Count(), Count);
}

// Input methods commit 〜 ‖ − — in their JIS forms: the macro records the code page 932 twins the
// editor takes and replays them, never "?". A commit the editor refuses (a character without any
// form) is not recorded either.
TEST(KeyMacroRecording, JisFormsAreRecordedAsTheTwinsTheEditorTakes) {
    TTestEditor E;
    E.Reset();
    TKeyMacro Macro;
    Macro.SetControl(E.Editor.get());
    Macro.StartRecord();
    // U+301C, U+2016, U+2212 and U+2014 come out as 0x8160, 0x8161, 0x817C and 0x815C; the digits
    // and 時 have ordinary code page 932 codes.
    Commit(E.Editor.get(), QStringLiteral("１０時\u301C１２時"));
    // U+D55C has no code in the page, so the whole commit is refused, including the wave dash
    // after it: 0x8160 appears just once in the result.
    Commit(E.Editor.get(), QStringLiteral("\uD55C\u301C"));
    Key(E.Editor.get(), Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u2016"));
    Commit(E.Editor.get(), QStringLiteral("\u2212\u2014"));
    Macro.StopRecord();
    const std::string Twins = "\x82\x50\x82\x4F\x8E\x9E\x81\x60\x82\x50\x82\x51\x8E\x9E\x81\x61\x81\x7C\x81\x5C";
    ASSERT_EQ(E.Text(), Twins);
    std::vector<std::uint16_t> Codes;
    // The loop takes the codes of all records, whatever their message, so the ten expected values
    // also show that Key_unknown leaves no key-down record.
    for (int Index = 0; Index < Macro.Data().Count(); ++Index)
        Codes.push_back(Macro.Data().Items(Index).CharCode);
    EXPECT_EQ(Codes, (std::vector<std::uint16_t>{0x8250, 0x824F, 0x8E9E, 0x8160, 0x8250, 0x8251, 0x8E9E, 0x8161,
                                                  0x817C, 0x815C}));
    E.Reset();
    Macro.Execute();
    EXPECT_EQ(E.Text(), Twins);
}

TEST(KeyMacroRecording, ReplayReportsTheRecordedModifiersOnlyWhileTheKeyIsHandled) {
    TModifierProbe Probe;
    TKeyMacro Macro;
    Macro.SetControl(&Probe);
    Macro.StartRecord();
    Key(&Probe, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    Key(&Probe, Qt::Key_Left);
    Macro.StopRecord();
    Probe.Seen.clear();
    Macro.Execute();
    ASSERT_EQ(Probe.Seen.size(), 2u) << "the key-down and its character are one key event";
    EXPECT_EQ(Probe.Seen[0], Qt::ShiftModifier);
    // Left was recorded without modifiers, so the Shift of the key before it must not linger.
    EXPECT_EQ(Probe.Seen[1], Qt::NoModifier);
    EXPECT_FALSE(GetKeyboardState().Installed) << "the window system's state is back";
    EXPECT_FALSE(KeyboardStateModifiers() & Qt::ShiftModifier);
}

TEST(KeyMacroRecording, StoppingAReplayEndsItAndSaysSoWhenAsked) {
    TModifierProbe Probe;
    TKeyMacro Macro;
    Macro.setObjectName(QStringLiteral("KeyMacro1"));
    Macro.SetControl(&Probe);
    Macro.StartRecord();
    // Three keys are recorded and the probe calls StopExecute from inside the first one replayed,
    // so a single entry in Seen shows that the other two were dropped.
    for (int i = 0; i < 3; ++i)
        Key(&Probe, Qt::Key_Left, Qt::ControlModifier);
    Macro.StopRecord();
    QString Shown;
    Macro.ShowBox = [&](const QString& Text, bool) { Shown = Text; };
    Macro.ShowDialog = true;
    Probe.Seen.clear();
    Probe.OnKey = [&] { Macro.StopExecute(); };
    Macro.Execute();
    EXPECT_EQ(Probe.Seen.size(), 1u);
    EXPECT_EQ(Shown, QStringLiteral("Cancel Execute KeyMacro1"));
    EXPECT_EQ(Macro.State(), TKeyMacro::ksRecorded);
    EXPECT_FALSE(GetKeyboardState().Installed) << "the recorded Ctrl is no longer reported";
}

TEST(KeyMacroRecording, RecordingNeedsAControlAndFollowsItWhenItChanges) {
    TModifierProbe First, Second;
    TKeyMacro Macro;
    Macro.StartRecord();
    EXPECT_EQ(Macro.State(), TKeyMacro::ksIdle) << "no control, no recording";

    Macro.SetControl(&First);
    Macro.StartRecord();
    Key(&First, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // Moves a running recording: a from First and c from Second end in one macro, while b, sent to
    // the control that was left, is ignored.
    Macro.SetControl(&Second);
    Key(&First, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    Key(&Second, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    Macro.StopRecord();
    std::string Chars;
    for (int i = 0; i < Macro.Data().Count(); ++i)
        if (Macro.Data().Items(i).Msg == CN_CHAR)
            Chars += static_cast<char>(Macro.Data().Items(i).CharCode);
    EXPECT_EQ(Chars, "ac") << "the old control is no longer recorded, the new one is";

    // Started again while playing: nothing changes.
    Second.OnKey = [&] { Macro.StartRecord(); };
    // The probe calls StartRecord from inside the replay. Were it obeyed, the macro would be left
    // recording, or with other records than the number taken here.
    const int Count = Macro.Data().Count();
    Macro.Execute();
    EXPECT_EQ(Macro.State(), TKeyMacro::ksRecorded);
    EXPECT_EQ(Macro.Data().Count(), Count);

    // Taking the control away while recording cancels the recording.
    Second.OnKey = nullptr;
    Macro.StartRecord();
    Macro.SetControl(nullptr);
    EXPECT_EQ(Macro.State(), TKeyMacro::ksIdle);
    EXPECT_EQ(Macro.Data().Count(), 0);
}

TEST(KeyMacroRecording, AControlDestroyedWhileRecordingIsForgotten) {
    auto Control = std::make_unique<TModifierProbe>();
    TKeyMacro Macro;
    Macro.SetControl(Control.get());
    Macro.StartRecord();
    // The macro holds the control without owning it, so it has to notice the deletion; Control()
    // would otherwise return a dangling pointer.
    Control.reset();
    EXPECT_EQ(Macro.Control(), nullptr);
    Macro.StopRecord();
    // Losing the control by deletion does not cancel the recording as SetControl(nullptr) does;
    // StopRecord still ends it in the recorded state.
    EXPECT_EQ(Macro.State(), TKeyMacro::ksRecorded);
}
