/*
 * Opens real modal message boxes and answers them from inside their own event loop, then checks
 * the result, the clipboard, the beeps or the placement. DriveBox queues an action before the call
 * that blocks; the action finds the open box and has to close it, since the call returns only
 * then. Several tests of layout and text build the box without showing it. The fixture swaps the
 * global beep sink and resets global settings around the tests, so one test does not colour the
 * next.
 */
#include "base/controls/FlatButtons.h"
#include "base/system/HtmlHelp.h"
#include "base/messages/MessageBoxes.h"
#include "base/windows/DialogPlacement.h"
#include "base/messages/MessageDialogs.h"
#include "base/messages/MessageTexts.h"
#include "base/hooks/NeighbourServices.h"
#include "base/messages/MessageSounds.h"
#include "base/windows/Monitors.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/ToolCaptions.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Runs Show and lets Act drive the message box it opens, from the box's own modal loop.
int DriveBox(const std::function<int()>& Show, const std::function<void(TMorvaMessageForm&)>& Act) {
    bool Acted = false;
    // Queued before Show blocks: a zero timer runs once the box's modal loop takes events, when
    // activeModalWidget is that box. Anything else modal, or nothing, leaves Acted false, which is
    // reported after Show returns.
    QTimer::singleShot(0, [&] {
        auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget());
        if (!Box)
            return;
        Acted = true;
        Act(*Box);
    });
    const int Result = Show();
    EXPECT_TRUE(Acted) << "no message box was shown";
    return Result;
}

// Sends the press alone, to the widget with the focus, as a real key would go, or to the box when
// none has it. The key may close the box, so a test looks at an open box before sending it.
void Press(TMorvaMessageForm& Box, int Key, Qt::KeyboardModifiers Shift = Qt::NoModifier) {
    QWidget* Target = Box.focusWidget() ? Box.focusWidget() : &Box;
    QKeyEvent Down(QEvent::KeyPress, Key, Shift);
    QApplication::sendEvent(Target, &Down);
}

std::function<void(TMorvaMessageForm&)> PressKey(int Key) {
    return [Key](TMorvaMessageForm& Box) { Press(Box, Key); };
}

class MessageBoxes : public testing::Test {
protected:
    // Beeps are collected in place of sounding, and the dialog beep starts switched off, so a test
    // that wants it has to turn it on.
    void SetUp() override {
        SavedSink = MessageBeepSink;
        MessageBeepSink = [this](unsigned Sound) { Beeps.push_back(Sound); };
        DialogBeepEnabled = false;
    }
    // The sink captures this fixture, so it must be put back before the fixture is destroyed. The
    // beep setting and the shortcut hook are cleared so that they do not reach into other tests.
    void TearDown() override {
        MessageBeepSink = SavedSink;
        DialogBeepEnabled = false;
        MainWindowCopyShortCuts = nullptr;
    }
    std::vector<unsigned> Beeps;
    std::function<void(unsigned)> SavedSink;
};

// Escape gives mrCancel even for the Yes/No box, whose two buttons answer mrYes and mrNo, so a
// caller must not take mrNo as the sole refusal. Both Return and the keypad's Enter press the
// first button, Yes or OK.
TEST_F(MessageBoxes, EscapeAlwaysAnswersCancelAndEnterPressesTheFirstButton) {
    struct Case {
        std::function<int()> Show;
        int Key;
        int Expected;
    } Cases[] = {
        {[] { return ShowConfirmYesNo(nullptr, {}, QStringLiteral("続けますか？")); }, Qt::Key_Escape, mrCancel},
        {[] { return ShowErrorAbort(nullptr, QStringLiteral("失敗しました。")); }, Qt::Key_Escape, mrCancel},
        {[] { return ShowWarningYesNoCancel(nullptr, {}, {}, QStringLiteral("保存しますか？")); }, Qt::Key_Return, mrYes},
        {[] { return ShowConfirmOKCancel(nullptr, {}, QStringLiteral("実行します。")); }, Qt::Key_Enter, mrOk},
        {[] { return ShowInformation(nullptr, {}, {}, QStringLiteral("完了しました。")); }, Qt::Key_Return, mrOk},
        {[] { return ShowWarningYesCancel(nullptr, {}, {}, QStringLiteral("削除します。")); }, Qt::Key_Escape, mrCancel},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(DriveBox(C.Show, PressKey(C.Key)), C.Expected);
}

TEST_F(MessageBoxes, ButtonsAnswerTheirResults) {
    EXPECT_EQ(DriveBox([] { return ShowErrorAbort(nullptr, QStringLiteral("x")); },
                       [](TMorvaMessageForm& Box) { Box.findChild<QPushButton*>(QStringLiteral("Abort"))->click(); }),
              mrAbort);
    // Tab moves the focus to No; Enter then presses No, not the default Yes.
    EXPECT_EQ(DriveBox([] { return ShowConfirmYesNo(nullptr, {}, QStringLiteral("x")); },
                       [](TMorvaMessageForm& Box) {
                           Box.findChild<QPushButton*>(QStringLiteral("No"))->setFocus();
                           Press(Box, Qt::Key_Return);
                       }),
              mrNo);
}

// A button's access key answers with or without Alt; other letters do nothing.
TEST_F(MessageBoxes, AccessKeysAnswerWithoutAlt) {
    const auto Ask = [] { return ShowWarningYesNoCancel(nullptr, {}, {}, QStringLiteral("保存しますか？")); };
    EXPECT_EQ(DriveBox(Ask, PressKey(Qt::Key_N)), mrNo);
    EXPECT_EQ(DriveBox(Ask, PressKey(Qt::Key_Y)), mrYes);
    // Q belongs to no button, so the box has to be still open for the second key. Shift does not
    // keep N from answering.
    EXPECT_EQ(DriveBox(Ask, [](TMorvaMessageForm& Box) {
                  Press(Box, Qt::Key_Q);
                  EXPECT_TRUE(Box.isVisible());
                  Press(Box, Qt::Key_N, Qt::ShiftModifier);
              }),
              mrNo);
    // With Ctrl, N is no access key. Escape then closes the box, as its loop would otherwise keep
    // running.
    EXPECT_EQ(DriveBox(Ask, [](TMorvaMessageForm& Box) {
                  Press(Box, Qt::Key_N, Qt::ControlModifier);
                  EXPECT_TRUE(Box.isVisible());
                  Press(Box, Qt::Key_Escape);
              }),
              mrCancel);
}

TEST_F(MessageBoxes, CopyShortcutPutsTheFramedBoxOnTheClipboard) {
    QApplication::clipboard()->clear();
    const int Result = DriveBox(
        [] { return ShowConfirmYesNo(nullptr, {}, MessageText(59)); },
        [](TMorvaMessageForm& Box) {
            Press(Box, Qt::Key_C, Qt::ControlModifier);
            Press(Box, Qt::Key_Escape);
        });
    EXPECT_EQ(Result, mrCancel);
    const QString Dashes = QStringLiteral("---------------------------\r\n");
    // Title, message and buttons are set off by dashed lines with CR LF ends. Each button is its
    // caption with the access key in brackets and three trailing spaces, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), Dashes + QStringLiteral("確認\r\n") + Dashes +
                                                     QStringLiteral("この操作は取消できません。実行しますか？\r\n") + Dashes +
                                                     QStringLiteral("はい(Y)   いいえ(N)   \r\n") + Dashes);
}

TEST_F(MessageBoxes, CopyTextKeepsCharactersOutsideShiftJis) {
    // The box is built but not shown, since the copy text can be asked for directly. The tick has
    // no Shift-JIS code and would be lost if the text went through that encoding.
    const auto Box = CreateMessageFormW(QStringLiteral("Ünïcödé ✓"), TMsgDlgType::mtCustom, ButtonBit(mbOK), nullptr);
    EXPECT_TRUE(Box->GetCopyText().contains(QStringLiteral("Ünïcödé ✓\r\n")));
}

TEST_F(MessageBoxes, MainWindowCopyShortcutsAlsoCopy) {
    // The hook adds keys to the built-in Ctrl+C and does not replace it. Modifiers have to match
    // exactly: Ctrl+Shift+C and a plain C are refused, and so is Shift+Insert.
    MainWindowCopyShortCuts = [] { return QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Insert)}; };
    EXPECT_TRUE(IsCopyShortCut(Qt::Key_Insert, Qt::ControlModifier));
    EXPECT_TRUE(IsCopyShortCut(Qt::Key_C, Qt::ControlModifier));
    EXPECT_FALSE(IsCopyShortCut(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(IsCopyShortCut(Qt::Key_C, Qt::NoModifier));
    EXPECT_FALSE(IsCopyShortCut(Qt::Key_Insert, Qt::ShiftModifier));

    QApplication::clipboard()->clear();
    DriveBox([] { return ShowInformation(nullptr, {}, {}, QStringLiteral("情報です。")); },
             [](TMorvaMessageForm& Box) {
                 Press(Box, Qt::Key_Insert, Qt::ControlModifier);
                 Press(Box, Qt::Key_Escape);
             });
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("情報です。")));
}

TEST_F(MessageBoxes, BeepFollowsTheDialogBeepSetting) {
    DriveBox([] { return ShowErrorAbort(nullptr, QStringLiteral("x")); }, PressKey(Qt::Key_Escape));
    DriveBox([] { return ShowConfirmYesNo(nullptr, {}, QStringLiteral("x")); }, PressKey(Qt::Key_Escape));
    EXPECT_TRUE(Beeps.empty());

    DialogBeepEnabled = true;
    DriveBox([] { return ShowErrorAbort(nullptr, QStringLiteral("x")); }, PressKey(Qt::Key_Escape));
    DriveBox([] { return ShowConfirmYesNo(nullptr, {}, QStringLiteral("x")); }, PressKey(Qt::Key_Escape));
    DriveBox([] { return ShowMessageW(QStringLiteral("x"), nullptr); }, PressKey(Qt::Key_Escape));
    EXPECT_EQ(Beeps, (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONQUESTION, MB_ICONASTERISK}));

    Beeps.clear();
    // BeepForMessage maps its argument to a sound: 0 and 1 share the exclamation, 2 is the
    // asterisk, 3 the question.
    for (int Kind : {0, 1, 2, 3})
        BeepForMessage(Kind);
    EXPECT_EQ(Beeps, (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONEXCLAMATION, MB_ICONASTERISK, MB_ICONQUESTION}));
}

TEST_F(MessageBoxes, OneLineBoxHasIconAtTheMarginsAndRoomForIt) {
    const auto Box = CreateMessageFormW(QStringLiteral("完了"), TMsgDlgType::mtInformation, ButtonBit(mbOK), nullptr);
    const QLabel* Image = Box->findChild<QLabel*>(QStringLiteral("Image"));
    const QLabel* Label = Box->findChild<QLabel*>(QStringLiteral("MessageLabel"));
    const QPushButton* OK = Box->findChild<QPushButton*>(QStringLiteral("OK"));
    ASSERT_TRUE(Image && Label && OK);
    EXPECT_EQ(Box->windowTitle(), QStringLiteral("情報"));
    EXPECT_EQ(Image->size(), QSize(32, 32));
    EXPECT_EQ(Image->y(), Label->y());
    EXPECT_GT(Label->x(), Image->geometry().right());
    EXPECT_GE(OK->y(), Image->y() + 32);
    // QRect::bottom() is y + height - 1, so the + 1 gives the first row below the button; the
    // space left under it has to equal the icon's top margin. With a button at 50 and 25 high,
    // bottom is 74 and the margin starts at 75.
    EXPECT_EQ(Box->height(), OK->geometry().bottom() + 1 + Image->y());
    EXPECT_TRUE(OK->isDefault());
    EXPECT_EQ(Box->width() - OK->geometry().right() - 1, OK->x()) << "the buttons are centred";
}

TEST_F(MessageBoxes, TheBoxIsMadeOfThemedParts) {
    const auto Box = CreateMessageFormW(QStringLiteral("a & b"), TMsgDlgType::mtConfirmation,
                                        ButtonBit(mbYes) | ButtonBit(mbNo), nullptr);
    const auto* Label = Box->findChild<TSpTBXMorvaLabel*>(QStringLiteral("MessageLabel"));
    ASSERT_NE(Label, nullptr);
    // An ampersand in the message is plain text, not the mark of an access key, and must come back
    // unchanged.
    EXPECT_EQ(Label->Caption(), QStringLiteral("a & b"));
    EXPECT_TRUE(Label->WordWrap());
    EXPECT_NE(qobject_cast<TSpTBXMorvaToolCaption*>(Label->parentWidget()), nullptr) << "on the background caption";
    const auto* Yes = Box->findChild<TSpTBXMorvaButton*>(QStringLiteral("Yes"));
    const auto* No = Box->findChild<TSpTBXMorvaButton*>(QStringLiteral("No"));
    ASSERT_TRUE(Yes && No);
    EXPECT_TRUE(Yes->DefaultButton());
    EXPECT_FALSE(Yes->CancelButton);
    EXPECT_TRUE(No->CancelButton);
}

// Freed by its owner while open, the box is not freed a second time (the sanitizer sees to that).
TEST_F(MessageBoxes, AnOwnerThatGoesWhileTheBoxIsOpenTakesItAlong) {
    // A plain pointer, because the queued delete destroys the owner while MessageDlgW is still in
    // its modal loop. The call must still return, with mrNone, as no button was chosen.
    auto* Owner = new QWidget;
    Owner->show();
    QTimer::singleShot(0, [Owner] { delete Owner; });
    EXPECT_EQ(MessageDlgW(QStringLiteral("x"), TMsgDlgType::mtInformation, ButtonBit(mbOK), 0, Owner), mrNone);
}

TEST_F(MessageBoxes, RightToLeftPutsTheIconRightOfTheMessage) {
    // The direction is application-wide and is needed just while the box is laid out, so it is set
    // back at once and later tests run left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const auto Box = CreateMessageFormW(QStringLiteral("完了しました"), TMsgDlgType::mtWarning, ButtonBit(mbOK), nullptr);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    const QLabel* Image = Box->findChild<QLabel*>(QStringLiteral("Image"));
    const QLabel* Label = Box->findChild<QLabel*>(QStringLiteral("MessageLabel"));
    EXPECT_GT(Image->x(), Label->geometry().right());
    EXPECT_EQ(Box->width() - Image->geometry().right() - 1, Label->x()) << "mirrored margins";
}

TEST_F(MessageBoxes, LongMessageWrapsAtHalfTheWorkArea) {
    const QString Long = MessageText(52).repeated(6);
    const auto Box = CreateMessageFormW(Long, TMsgDlgType::mtWarning, ButtonBit(mbYes) | ButtonBit(mbNo), nullptr);
    const QLabel* Label = Box->findChild<QLabel*>(QStringLiteral("MessageLabel"));
    const int Half = GetMonitorWorkWidth(GetPrimaryMonitorNum()) / 2;
    EXPECT_LE(Label->width(), Half);
    // The limit of half the work area applies to the text; 200 pixels more are allowed for the
    // rest of the box's width.
    EXPECT_LT(Box->width(), Half + 200);
    EXPECT_GT(Label->height(), 3 * Label->fontMetrics().height());
    const auto Buttons = Box->findChildren<QPushButton*>();
    ASSERT_EQ(Buttons.size(), 2);
    EXPECT_EQ(Buttons[0]->objectName(), QStringLiteral("Yes"));
    EXPECT_LT(Buttons[0]->x(), Buttons[1]->x());
}

TEST_F(MessageBoxes, HelpButtonShowsTheContextAndKeepsTheBoxOpen) {
    // Notes the context numbers and answers the other requests with fixed values. The help object
    // owns the viewer, so the list lives outside it and is handed in by pointer; it is declared
    // before Help to outlive it.
    struct Viewer final : THelpViewer {
        std::vector<int>* Contexts;
        explicit Viewer(std::vector<int>* C) : Contexts(C) {}
        int Initialize() override { return 1; }
        bool DisplayTopic(const QString&) override { return true; }
        bool DisplayContext(const QString&, int Context) override {
            Contexts->push_back(Context);
            return true;
        }
        bool DisplayTextPopup(const QString&, int, QPoint) override { return true; }
        void CloseAll() override {}
        QString LastError() override { return {}; }
    };
    std::vector<int> Contexts;
    THTMLHelp Help(std::make_unique<Viewer>(&Contexts));
    Help.Loaded();
    const int Result = DriveBox(
        [] {
            return MessageDlgPosHelpW(QStringLiteral("x"), TMsgDlgType::mtConfirmation, ButtonBit(mbOK) | ButtonBit(mbHelp),
                                      77, -1, -1, QStringLiteral("/opt/q/help.chm"), nullptr);
        },
        [](TMorvaMessageForm& Box) {
            // Help gives no answer of its own: the box is still open after the click, and Escape
            // supplies the result.
            Box.findChild<QPushButton*>(QStringLiteral("Help"))->click();
            EXPECT_TRUE(Box.isVisible());
            Press(Box, Qt::Key_Escape);
        });
    EXPECT_EQ(Result, mrCancel);
    EXPECT_EQ(Contexts, std::vector<int>{77});
    EXPECT_TRUE(ApplicationHelpFile.isEmpty()) << "the box's help file serves its own request only";
}

TEST_F(MessageBoxes, OwnedBoxRestoresAMinimisedOwner) {
    QWidget Owner;
    Owner.resize(300, 200);
    Owner.showMinimized();
    bool OwnerRestored = false;
    DriveBox([&] { return ShowInformation(&Owner, {}, {}, QStringLiteral("x")); },
             [&](TMorvaMessageForm& Box) {
                 OwnerRestored = !Owner.isMinimized();
                 EXPECT_EQ(Box.parentWidget(), &Owner);
                 Press(Box, Qt::Key_Escape);
             });
    EXPECT_TRUE(OwnerRestored);
}

TEST_F(MessageBoxes, PlacementOverTheOwnerAndAtAGivenPoint) {
    QWidget Form;
    Form.setGeometry(100, 100, 400, 300);
    QWidget Dialog;
    Dialog.resize(200, 101);
    CenterOnForm(&Dialog, &Form);
    // Across: 100 + 400 / 2 - 200 / 2 = 200. Down, the odd height matters: 100 + 150 - 101 / 2 =
    // 250 - 50 = 200, whereas halving the difference, (300 - 101) / 2 = 99, would give 199.
    EXPECT_EQ(Dialog.pos(), QPoint(200, 200));
    CenterOnForm(&Dialog, nullptr);
    // Without a form there is nothing to centre on and the dialog stays where it was.
    EXPECT_EQ(Dialog.pos(), QPoint(200, 200));

    QPoint Shown;
    DriveBox([] { return ShowMessagePosW(QStringLiteral("x"), 30, 40, nullptr); },
             [&](TMorvaMessageForm& Box) {
                 // The position is taken inside the action because the box is closed when the call
                 // returns.
                 Shown = Box.pos();
                 Press(Box, Qt::Key_Escape);
             });
    EXPECT_EQ(Shown, QPoint(30, 40));
}

} // namespace
