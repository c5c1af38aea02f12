// The window's find and replace on real tabs of the main window: replacement with its question
// answered by a script, the walk across the tabs and where it stops, and requests whose tab is gone.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/forms/BasicForm.h"
#include "encoding/EncodingCodes.h"
#include "mainwindow/FindReplace.h"
#include "mainwindow/PageKinds.h"
#include "base/messages/MessageDialogs.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "services/OpenRequest.h"
#include "platform/OnigLibrary.h"
#include "settings/PrefsVariables.h"
#include "services/ReplaceSteps.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabSets.h"
#include "base/windows/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

namespace {

// Builds real tabs in a main window, puts a request into the window's find fields and starts it
// with a window message, a command or a direct call. Notices are answered through the fixture's
// ShowNoticeBox hook, modal questions by a ModalAnswerer or a timer. A walk across tabs goes on
// through posted messages, so Settle must run before a test reads the outcome. The remembered
// start editor and the preferences live outside the window, so the fixture puts them back around a
// test. Editor text is Shift_JIS bytes, which is why Japanese samples are converted first.
std::string FindSjis(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }

class FindReplace : public MainWindowTest {
protected:
    // The preferences are saved before the window is made and before a test can change them. The
    // window is shown and settled because several tests depend on layout, focus and scrolling.
    void SetUp() override {
        MainWindowTest::SetUp();
        FSaved = {Prefs.FFixReplaceDialog, Prefs.FSearchRowAjustCenter};
        MakeForm();
        ShowAndSettle(*Form);
        // Stands in for the notice box: it records the text and hands out the scripted answers
        // from the front. With no answer left it returns mrCancel, so an unexpected notice ends
        // the walk instead of blocking the test, and shows up in Notices.
        Form->ShowNoticeBox = [this](const QString& Text, int, int) {
            Notices.push_back(Text);
            const int Answer = NoticeAnswers.empty() ? mrCancel : NoticeAnswers.front();
            if (!NoticeAnswers.empty())
                NoticeAnswers.pop_front();
            return Answer;
        };
        // The start editor is not part of the form, so a walk broken off in an earlier test could
        // otherwise leave a pointer to an editor that is gone.
        SetSearchStartEditor(nullptr);
    }
    // The start editor is cleared before the base class tears down, while the editors it may point
    // to still belong to this test.
    void TearDown() override {
        SetSearchStartEditor(nullptr);
        MainWindowTest::TearDown();
        std::tie(Prefs.FFixReplaceDialog, Prefs.FSearchRowAjustCenter) = FSaved;
    }

    // Opens an unnamed document holding the given bytes. The caret is put at the very start, so a
    // search without further set-up meets the first hit first.
    TMorvaEditorSP* Tab(const std::string& Text) {
        TMorvaEditorSP* Editor = Form->NewEditor(QString());
        Editor->SetText(Text);
        Editor->SetRowCol(0, 0);
        return Editor;
    }
    QTabWidget* TabSet() const { return Form->FTabSets->FirstTabSet(); }
    // Returns null when the current page is not a drag panel, so a comparison with an expected
    // editor fails instead of crashing.
    TMorvaEditorSP* ActiveEditor() const {
        auto* Page = qobject_cast<TTBXMorvaDragPanel*>(TabSet()->currentWidget());
        return Page ? Page->GetMainEditor() : nullptr;
    }
    // The window's find state as a dialog leaves it.
    void Request(const std::string& Find, const std::string& Replacement, TMorvaExSearchOptions Ex,
                 TSearchOptions Options) {
        // The history text is set along with the search string, so both hold the same value.
        // Nothing is started here; the test sends the message or makes the call itself.
        Form->FindString = Form->FindHistoryText = Find;
        Form->ReplaceString = Replacement;
        Form->ExSearchOptions = Ex;
        Form->SearchOptions = Options;
    }
    // Lets posted requests run until none is left.
    void Settle() {
        // One pass may not be enough, since handling the request for one tab can post the request
        // for the next. The fixed number of rounds also keeps a chain that does not end from
        // hanging the test.
        for (int Round = 0; Round < 20; ++Round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Texts of the notices in the order they were shown. Tests that run more than once clear it
    // between runs.
    std::vector<QString> Notices;
    // Answers still to be given to notices, first one first. Modal questions take theirs from a
    // ModalAnswerer and do not touch this queue.
    std::deque<int> NoticeAnswers;

private:
    // Holds the two preferences in the order SetUp lists them. TearDown ties them in the same
    // order, and as both are bool a swap would compile unnoticed.
    std::tuple<bool, bool> FSaved;
};

const QString CRLF = QStringLiteral("\r\n");

// Follows one confirmed replace-all over three tabs. Seven questions are asked for eight hits,
// because "all" in the second tab covers its last hit. The counts are 2, 3 and 0, which the last
// notice adds up to 5.
TEST_F(FindReplace, ScriptedConfirmationAcrossThreeTabsCountsEachTabAndTheTotal) {
    TMorvaEditorSP* First = Tab("xa ya za");
    TMorvaEditorSP* Second = Tab("a a a");
    TMorvaEditorSP* Third = Tab("a a");
    // The walk goes on to the next tab from where it stands, so the first tab is made current to
    // have it pass all three in order.
    TabSet()->setCurrentIndex(TabSet()->indexOf(PageOfWidget(First)));
    Request("a", "b", moNextEditor, sfrReplaceAll | sfrReplaceConfirm);
    // First tab: no, yes, yes. Second: yes, then all (the third hit without a question). Third: no, no.
    ModalAnswerer Answers({mrNo, mrYes, mrYes, mrYes, mrAll, mrNo, mrNo});
    // Two answers are enough for three notices: the third one reports the end and asks nothing, so
    // the mrCancel it gets from the empty queue has no effect on the result.
    NoticeAnswers = {mrYes, mrYes};
    SendMessage(Form.get(), WM_REPLACEREQUEST, WindowParam(First), 0);
    // The walk is still under way when SendMessage returns: its start editor is set, and the
    // remaining tabs are handled while Settle runs.
    EXPECT_EQ(SearchStartEditor(), First);
    Settle();

    // Checks the script from both sides: no answer was left over and no question came beyond the
    // seven. The ASSERT also guards the indexing of Texts below.
    EXPECT_EQ(Answers.Unused(), 0u);
    ASSERT_EQ(Answers.Texts.size(), 7u);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("'a' を"))) << Answers.Texts[0].toStdString();
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("'b' に 置き換えますか？")));
    // The refused first hit stays and the two accepted ones change, so a "no" moves past its hit
    // without ending the run in that tab.
    EXPECT_EQ(First->RowsToText(), "xa yb zb");
    EXPECT_EQ(Second->RowsToText(), "b b b");
    EXPECT_EQ(Third->RowsToText(), "a a");
    EXPECT_TRUE(Second->Modified);
    // A notice gives the count of its own tab, not a running sum. The last tab gets an empty line,
    // the closing words and the total in place of the question about the next tab.
    const std::vector<QString> Expected = {
        QStringLiteral("2個の置き換えを実行しました。") + CRLF + QStringLiteral("次のタブも置換しますか？"),
        QStringLiteral("3個の置き換えを実行しました。") + CRLF + QStringLiteral("次のタブも置換しますか？"),
        QStringLiteral("0個の置き換えを実行しました。") + CRLF + CRLF + QStringLiteral("すべてのタブを置換しました。") + CRLF +
            QStringLiteral("トータルで5個の置き換えを実行しました。"),
    };
    EXPECT_EQ(Notices, Expected);
    // The end of the walk clears both the start editor and the option to go on to other tabs, so
    // neither is carried into the next search.
    EXPECT_EQ(SearchStartEditor(), nullptr);
    EXPECT_FALSE(Form->ExSearchOptions.testFlag(moNextEditor));
}

// Without sfrReplaceConfirm no question is expected, so no ModalAnswerer is set up. The three tabs
// hold 1, 2 and 1 hits, and the total has to be 4.
TEST_F(FindReplace, ReplaceAllWithoutQuestionsGoesOnAcrossTheTabs) {
    TMorvaEditorSP* First = Tab("a");
    TMorvaEditorSP* Second = Tab("a a");
    TMorvaEditorSP* Third = Tab("a");
    Request("a", "b", moNextEditor, sfrReplaceAll | sfrReplaceAllFile);
    NoticeAnswers = {mrYes, mrYes};
    // The request names its tab by window handle, so the walk starts in First without this test
    // choosing the current tab.
    SendMessage(Form.get(), WM_REPLACEREQUEST, WindowParam(First), 0);
    Settle();
    // Looks for a remaining "a" rather than comparing whole texts, as the three tabs hold
    // different numbers of hits.
    for (TMorvaEditorSP* Editor : {First, Second, Third})
        EXPECT_EQ(Editor->RowsToText().find('a'), std::string::npos) << Editor->RowsToText();
    // Two notices ask about the next tab and the third closes the walk. Notices[1] belongs to the
    // second tab, hence its 2.
    ASSERT_EQ(Notices.size(), 3u);
    EXPECT_EQ(Notices[1], QStringLiteral("2個の置き換えを実行しました。") + CRLF + QStringLiteral("次のタブも置換しますか？"));
    EXPECT_TRUE(Notices[2].endsWith(QStringLiteral("トータルで4個の置き換えを実行しました。"))) << Notices[2].toStdString();
}

// Cancel ends the whole walk, not just the current tab: the first hit stays replaced, the second
// tab is not entered, and no notice reports the one replacement made.
TEST_F(FindReplace, CancelKeepsWhatWasReplacedAndAsksNothingMore) {
    TMorvaEditorSP* First = Tab("a a a");
    TMorvaEditorSP* Second = Tab("a");
    Request("a", "b", moNextEditor, sfrReplaceAll | sfrReplaceConfirm);
    ModalAnswerer Answers({mrYes, mrCancel});
    SendMessage(Form.get(), WM_REPLACEREQUEST, WindowParam(First), 0);
    Settle();
    EXPECT_EQ(Answers.Texts.size(), 2u);
    EXPECT_EQ(First->RowsToText(), "b a a");
    EXPECT_EQ(Second->RowsToText(), "a");
    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(SearchStartEditor(), nullptr);
}

// Each ソ is two bytes in Shift_JIS, the second of them 0x5C, the code of the backslash. Stepping
// by a single byte after a "no" would resume the search in the middle of a character.
TEST_F(FindReplace, NoOnADoubleByteMatchMovesOnByTheWholeCharacter) {
    TMorvaEditorSP* Editor = Tab(FindSjis("ソソソ表"));
    Request(FindSjis("ソ"), "x", {}, sfrReplaceAll | sfrReplaceConfirm);
    // The answers fall on the three ソ in turn, so just the middle one becomes "x". The final 表
    // also ends in the byte 0x5C but is no hit, so there is no fourth question.
    ModalAnswerer Answers({mrNo, mrYes, mrNo});
    ReplaceInEditor(*Form, Form->FindString, Form->ReplaceString, 0, Editor, Form->ExSearchOptions,
                    Form->SearchOptions);
    EXPECT_EQ(Answers.Texts.size(), 3u);
    EXPECT_EQ(Editor->RowsToText(), FindSjis("ソxソ表"));
    // A run with questions in a single document ends without a count notice, unlike the walk
    // across tabs and the run without questions.
    EXPECT_EQ(Notices, std::vector<QString>{});

    // The step itself: a double-byte character and the line break are two bytes, anything else one.
    struct Case {
        // The line as Shift_JIS bytes, without its line break.
        std::string Line;
        // Both are counted in bytes, with Offset starting at 0.
        int Offset, Step;
    };
    // In "aソ" the step is 1 at offset 0 and 2 at offset 1. Offset 2 in "ab" is the end of the
    // line, where the break counts as two bytes. A lead byte with nothing after it steps by 1, so
    // the step does not run past the data.
    const Case Cases[] = {{FindSjis("ソa"), 0, 2}, {FindSjis("aソ"), 0, 1}, {FindSjis("aソ"), 1, 2}, {"ab", 2, 2}, {"\x83", 0, 1}};
    for (const Case& C : Cases)
        EXPECT_EQ(CharacterStepAt(C.Line, C.Offset), C.Step) << C.Offset;
}

// Tells a single replacement, which starts at the caret, from a replace-all over the whole file,
// which ignores where the caret stands.
TEST_F(FindReplace, ReplaceOneAtATimeAndAllWithoutQuestionsFromTheTop) {
    TMorvaEditorSP* Editor = Tab("cat cat cat");
    // Column 5 lies inside the second "cat", so the next whole match begins at column 8 and it is
    // the third word that changes.
    Editor->SetRowCol(0, 5);
    Request("cat", "dog", {}, sfrReplace);
    ReplaceInEditor(*Form, "cat", "dog", 0, Editor, {}, sfrReplace);
    EXPECT_EQ(Editor->RowsToText(), "cat cat dog");
    EXPECT_TRUE(Notices.empty());
    // The fast and the ordinary way of replacing must give the same text and the same notice.
    for (const bool Fast : {false, true}) {
        // Text, caret and notices are set again for each pass, as the pass before has changed
        // them. The caret returns to column 5 to show that the first "cat" is still reached.
        Editor->SetText("cat cat cat");
        Editor->SetRowCol(0, 5);
        Notices.clear();
        const TMorvaExSearchOptions Ex = Fast ? TMorvaExSearchOptions(moFastReplace) : TMorvaExSearchOptions();
        Request("cat", "dog", Ex, sfrReplaceAll | sfrReplaceAllFile);
        ReplaceInEditor(*Form, "cat", "dog", 0, Editor, Ex, sfrReplaceAll | sfrReplaceAllFile);
        EXPECT_EQ(Editor->RowsToText(), "dog dog dog") << Fast;
        EXPECT_EQ(Notices, std::vector<QString>{QStringLiteral("3個の置き換えを実行しました。")}) << Fast;
    }
}

TEST_F(FindReplace, RegularExpressionReplacementExpandsGroupsInTheQuestionAndTheText) {
    // The library is loaded at run time and may be absent. Skipping keeps such a machine from
    // reporting a failure that says nothing about replacing.
    if (!TOnigLibrary::Get())
        GTEST_SKIP() << "the regular-expression library is not installed";
    TMorvaEditorSP* Editor = Tab("key=1 x=22");
    // Group 1 is the word and group 2 the number, so "key=1" becomes "1:key" and "x=22" becomes
    // "22:x".
    Request("(\\w+)=(\\d+)", "\\2:\\1", moRegexp, sfrReplaceAll | sfrReplaceConfirm);
    ModalAnswerer Answers({mrYes, mrYes});
    ReplaceInEditor(*Form, Form->FindString, Form->ReplaceString, 0, Editor, moRegexp, Form->SearchOptions);
    EXPECT_EQ(Editor->RowsToText(), "1:key 22:x");
    ASSERT_EQ(Answers.Texts.size(), 2u);
    // The question shows the text that was matched and the replacement with its groups filled in,
    // not the pattern and the \2:\1 template.
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("'x=22' を"))) << Answers.Texts[1].toStdString();
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("'22:x' に")));
}

// Blind to case, as the dialogs open, F3 passes lines of 100,000 letters holding one "Z" (with
// no match where the "Z" stands first) and reaches every hit after them, and replace-all replaces
// each hit and counts them.
TEST_F(FindReplace, FindAndReplaceAllBlindToCasePassLongLines) {
    if (!TOnigLibrary::Get())
        GTEST_SKIP() << "the regular-expression library is not installed";
    std::string letters(100'000, 'a');
    // A fixed seed gives the same letters on each run, so a failure can be repeated. The
    // multiplication wraps round, which is well defined for an unsigned type.
    std::uint32_t Seed = 3;
    for (char& c : letters) {
        Seed = Seed * 1103515245u + 12345u;
        // The remainder by 25 lies between 0 and 24, which gives the letters a to y. The one "Z"
        // put in below is therefore the line's only possible end of a match.
        c = char('a' + (Seed >> 16) % 25); // no "z"
    }
    std::string zFirst = letters, zMiddle = letters;
    // With "Z" in the first place no "c" and "d" can stand before it, so the pattern has to give
    // up on this line after trying it.
    zFirst[0] = 'Z';
    zMiddle[50'000] = 'Z';
    // Makes five rows: a short hit, the long line without one, a short hit in mixed case, the long
    // line with one, and a last row without any.
    const std::string Text = "cdz\r\n" + zFirst + "\r\nxCdZ\r\n" + zMiddle + "\r\nend";
    TMorvaEditorSP* Editor = Tab(Text);
    std::vector<QString> Stopped;
    // Collects what the editor reports when a search is stopped. The list must still be empty at
    // the end, after both the finds and the replace-all.
    Editor->OnSearchStopped = [&Stopped](const QString& Message) { Stopped.push_back(Message); };
    Request("c.*d.*z", "X", moRegexp, sfrDown);
    SetEditorFindState(*Form, Editor);
    std::vector<int> Rows;
    // The limit of 5 ends the loop if a search keeps returning the same hit. Three finds succeed
    // and the fourth returns false.
    while (Rows.size() < 5 && FindNextOrPrev(*Form, Editor))
        Rows.push_back(Editor->GetSelStartRow());
    EXPECT_EQ(Rows, (std::vector<int>{0, 2, 3}));
    // The finds have left the caret near the end. sfrReplaceAllFile makes the replacement begin at
    // the top again, so it reaches all three hits.
    Request("c.*d.*z", "X", moRegexp, sfrReplaceAll | sfrReplaceAllFile);
    ReplaceInEditor(*Form, "c.*d.*z", "X", 0, Editor, moRegexp, sfrReplaceAll | sfrReplaceAllFile);
    EXPECT_EQ(Notices, std::vector<QString>{QStringLiteral("3個の置き換えを実行しました。")});
    const std::size_t FirstC = zMiddle.find('c'); // a "d" follows it long before the "Z"
    // The match in the last long line runs from its first "c" to the "Z" at 50,000, so the text
    // before that "c" and the text from 50,001 on are kept. In "xCdZ" the leading "x" is outside
    // the match and stays.
    const std::string Expected =
        "X\r\n" + zFirst + "\r\nxX\r\n" + zMiddle.substr(0, FirstC) + "X" + zMiddle.substr(50'001) + "\r\nend";
    EXPECT_TRUE(Editor->RowsToText() == Expected); // (the texts are too long to print)
    EXPECT_TRUE(Stopped.empty());
}

// "\n", "\r" and "\r\n" take a whole line break, asked about or not; "\R" reaches the last break of a
// text ending in one, and the question changes nothing of what is replaced.
TEST_F(FindReplace, LineBreakEscapesReplaceWholeBreaksWithOrWithoutTheQuestion) {
    if (!TOnigLibrary::Get())
        GTEST_SKIP() << "the regular-expression library is not installed";
    for (const char* Find : {"\\n", "\\r", "\\r\\n"}) {
        // The sample has four breaks. If "\n" or "\r" took just its own character, the other half
        // of the pair would be left and the result would not be "abcde".
        TMorvaEditorSP* Editor = Tab("a\r\nb\r\nc\r\nd\r\ne");
        Notices.clear();
        Request(Find, "", moRegexp, sfrReplaceAll | sfrReplaceAllFile);
        ReplaceInEditor(*Form, Find, "", 0, Editor, moRegexp, sfrReplaceAll | sfrReplaceAllFile);
        EXPECT_EQ(Editor->RowsToText(), "abcde") << Find;
        EXPECT_EQ(Notices, std::vector<QString>{QStringLiteral("4個の置き換えを実行しました。")}) << Find;
    }
    // Runs the same replacement with a question for each break, with "all" given at the second
    // question, and with no question. The result must be the same in the three cases.
    const struct {
        std::deque<int> Answers;
        std::size_t Questions;
    } Runs[] = {{{mrYes, mrYes, mrYes, mrYes}, 4}, {{mrYes, mrAll}, 2}, {{}, 0}};
    for (const auto& Run : Runs) {
        // There are four breaks, one of them on an empty line and one at the very end, so the
        // result has "||" in the middle and a "|" at the end.
        TMorvaEditorSP* Editor = Tab("ab\r\ncd\r\n\r\nef\r\n");
        // The confirm option is added just for runs that expect questions; with it, the third run
        // would ask and find no scripted answer.
        const TSearchOptions Options =
            sfrReplaceAll | sfrReplaceAllFile | (Run.Questions ? sfrReplaceConfirm : TSearchOptions());
        Request("\\R", "|", moRegexp, Options);
        ModalAnswerer Answers(Run.Answers);
        ReplaceInEditor(*Form, "\\R", "|", 0, Editor, moRegexp, Options);
        EXPECT_EQ(Answers.Texts.size(), Run.Questions);
        EXPECT_EQ(Editor->RowsToText(), "ab|cd||ef|") << Run.Questions << " questions";
    }
}

TEST_F(FindReplace, FixedQuestionPlaceIsKeptWithinOneRun) {
    // TearDown puts this preference back, so the test can set it freely.
    Prefs.FFixReplaceDialog = true;
    TMorvaEditorSP* Editor = Tab("a a");
    Request("a", "b", {}, sfrReplaceAll | sfrReplaceConfirm);
    std::vector<QPoint> Places;
    QTimer Mover;
    // ReplaceInEditor does not return while a question is open, so the timer does the user's part
    // from inside the question's own event loop. A tick that finds no visible question does
    // nothing and waits for the next one.
    QObject::connect(&Mover, &QTimer::timeout, [&] {
        auto* Box = qobject_cast<TMorvaMessageForm*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        // The place is noted before the box is moved, so the second entry tells where the second
        // question came up by itself.
        Places.push_back(Box->pos());
        Box->move(123, 45); // the user drags the question away
        Box->done(mrNo);
    });
    Mover.start(5);
    ReplaceInEditor(*Form, "a", "b", 0, Editor, {}, Form->SearchOptions);
    // Two hits, both refused, make two questions. The second has to open where the first was
    // dragged to; the place of the first is not checked.
    ASSERT_EQ(Places.size(), 2u);
    EXPECT_EQ(Places[1], QPoint(123, 45));
}

// The walk starts in the second tab, passes the third, wraps round to the first and stops there,
// because the next tab would be the start editor again.
TEST_F(FindReplace, FindAcrossTabsStopsWhenItComesBackToTheStartEditor) {
    TMorvaEditorSP* First = Tab("none here");
    TMorvaEditorSP* Second = Tab("key at the top");
    TMorvaEditorSP* Third = Tab("nothing");
    // The walk does not return to search the part above the caret, so this hit stays unfound.
    Second->SetRowCol(0, 10); // past the only hit
    TabSet()->setCurrentIndex(TabSet()->indexOf(PageOfWidget(Second)));
    Request("key", "", moNextEditor, sfrDown | sfrReplaceAll);
    NoticeAnswers = {mrYes, mrYes};
    // The message at the end of the walk is a modal box and not a notice, so it needs an answerer
    // of its own.
    ModalAnswerer EndMessage({mrOk});
    SendMessage(Form.get(), WM_FINDREQUEST, WindowParam(Second), 0);
    Settle();
    const QString Asked = QStringLiteral("ファイルの最後まで検索しました。") + CRLF + QStringLiteral("次のタブも検索しますか？");
    // Three tabs are searched but just two questions are asked: after the first tab the next one
    // is the start editor, and the end message comes instead.
    EXPECT_EQ(Notices, (std::vector<QString>{Asked, Asked}));
    ASSERT_EQ(EndMessage.Texts.size(), 1u);
    EXPECT_EQ(ActiveEditor(), First);
    EXPECT_EQ(SearchStartEditor(), nullptr);
    EXPECT_FALSE(Form->ExSearchOptions.testFlag(moNextEditor));
    (void)Third;

    // With a hit in the next tab the walk ends there, on the hit.
    Third->SetText("a key");
    // The caret goes past the hit again; otherwise "key" would be found in this tab and the walk
    // would not begin.
    Second->SetRowCol(0, 10);
    Notices.clear();
    NoticeAnswers = {mrYes};
    // The walk before has cleared moNextEditor, so the request has to set it anew.
    Request("key", "", moNextEditor, sfrDown | sfrReplaceAll);
    SendMessage(Form.get(), WM_FINDREQUEST, WindowParam(Second), 0);
    Settle();
    EXPECT_EQ(Notices.size(), 1u);
    EXPECT_EQ(ActiveEditor(), Third);
    EXPECT_EQ(Third->GetSelText(), "key");
}

TEST_F(FindReplace, FindFromTheTopAndOneDocumentEndsTheRunWithoutAQuestion) {
    TMorvaEditorSP* Editor = Tab("key and key");
    // Column 11 is the end of the text. A search from the caret would find nothing, so the hit at
    // offset 0 shows that sfrReplaceAllFile started at the top.
    Editor->SetRowCol(0, 11);
    Request("key", "", moNextEditor, sfrDown | sfrReplaceAllFile);
    ModalAnswerer EndMessage({mrOk});
    SendMessage(Form.get(), WM_FINDREQUEST, WindowParam(Editor), 0);
    Settle();
    EXPECT_EQ(Editor->GetSelStart(), 0);
    EXPECT_EQ(Editor->GetSelText(), "key");
    // Nothing after the last hit: with one document the run ends, nothing is asked.
    Form->SearchOptions = sfrDown;
    // The options are set on the page as well, so the following finds run with going on to the
    // next tab switched on, although there is no other tab.
    PageOfWidget(Editor)->SetExSearchOptions(moNextEditor);
    // The first call takes the second "key" at offset 8. The next has nothing left and returns
    // false, with the end message answered by EndMessage.
    EXPECT_TRUE(FindNextOrPrev(*Form, Editor));
    EXPECT_FALSE(FindNextOrPrev(*Form, Editor));
    EXPECT_TRUE(Notices.empty());
    EXPECT_FALSE(Form->ExSearchOptions.testFlag(moNextEditor));
}

// A 20 MB document, searched from the dialog while the focus is elsewhere, then with F3 and
// Shift+F3: every hit it selects is on screen, the next and previous commands are on after the
// dialog's search.
TEST_F(FindReplace, EveryFoundHitIsScrolledIntoViewAndFindNextGoesOnFromTheDialog) {
    Prefs.FSearchRowAjustCenter = false;
    std::string Text;
    constexpr int kLines = 500000;
    // Reserves room up front, so the buffer is not copied again and again while half a million
    // lines are added.
    Text.reserve(std::size_t(kLines) * 44);
    for (int Line = 0; Line < kLines; ++Line) {
        Text += "line " + std::to_string(Line) + " of a long document, padded";
        Text += Line == 149 || Line == kLines - 1 ? " needle\r\n" : " ------\r\n";
    }
    // Makes sure the sample is as large as the test needs, above 20 MiB, should the line text be
    // changed.
    ASSERT_GT(Text.size(), std::size_t(20) << 20);
    TMorvaEditorSP* Editor = Tab(Text);
    // Gives back the memory of the sample, since the editor has been given its text.
    Text = std::string();
    // Before layout is done the editor shows no useful number of rows, and the check for being in
    // view would mean nothing.
    ASSERT_TRUE(PumpUntil([&] { return Editor->VisibleRowCount() > 1; }));
    Editor->clearFocus();
    // The last visible row is TopRow plus VisibleRowCount minus one, hence the strict comparison
    // at the lower edge.
    const auto InView = [Editor] {
        return Editor->TopRow() <= Editor->Row() && Editor->Row() < Editor->TopRow() + Editor->VisibleRowCount();
    };
    QAction* Next = Form->Action(QStringLiteral("ActionFindNext"));
    QAction* Previous = Form->Action(QStringLiteral("ActionFindPrev"));
    // Starts with both search text and commands empty or off, so their being on later can only
    // come from the dialog's search.
    Form->FindString.clear();
    Form->UpdateFindActions();
    ASSERT_FALSE(Next->isEnabled());

    Request("needle", "", {}, sfrDown);
    SendMessage(Form.get(), WM_FINDREQUEST, WindowParam(Editor), 0);
    Settle();
    EXPECT_EQ(Editor->GetSelText(), "needle");
    // A line may take more than one row on screen, so the row is turned into a line before it is
    // compared.
    EXPECT_EQ(Editor->RowToLine(Editor->Row()), 149);
    EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();
    EXPECT_TRUE(Next->isEnabled());
    EXPECT_TRUE(Previous->isEnabled());

    // The focus is taken away again before each command, so the command has to find its editor
    // without it.
    Editor->clearFocus();
    Next->trigger();
    Settle();
    EXPECT_EQ(Editor->GetSelText(), "needle");
    EXPECT_EQ(Editor->RowToLine(Editor->Row()), kLines - 1);
    EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();

    // Shift+F3 from the last hit goes back over half a million lines to the first.
    Editor->clearFocus();
    Previous->trigger();
    Settle();
    EXPECT_EQ(Editor->GetSelText(), "needle");
    EXPECT_EQ(Editor->RowToLine(Editor->Row()), 149);
    EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();

    Editor->CleanSelection(); // the caret moved away, as a click leaves it
    Editor->SetRowCol(Editor->LineToRow(300), 0);
    Editor->SetTopRow(Editor->Row());
    Editor->clearFocus();
    Previous->trigger();
    Settle();
    EXPECT_EQ(Editor->RowToLine(Editor->Row()), 149);
    EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();
}

// A find from the dialog, then F3 and Shift+F3, in either editor of a split page and in either pane
// of a compare page: the pane that finds the hit shows it.
TEST_F(FindReplace, HitsAreScrolledIntoViewInSplitAndComparePages) {
    Prefs.FSearchRowAjustCenter = false;
    std::string Text;
    for (int Line = 0; Line < 3000; ++Line)
        Text += "line " + std::to_string(Line) + (Line == 149 || Line == 2999 ? " needle\r\n" : " ------\r\n");
    // The first page is split into two editors. Both are taken from the page itself, as the one
    // created by the split is known only there.
    TMorvaEditorSP* Split = Tab(Text);
    TTBXMorvaDragPanel* SplitPage = PageOfWidget(Split);
    ASSERT_TRUE(SplitPage->ToggleSplit());
    const QList<TMorvaEditorSP*> SplitEditors = SplitPage->findChildren<TMorvaEditorSP*>();
    ASSERT_EQ(SplitEditors.size(), 2);

    TMorvaEditorSP* Left = Tab(Text);
    // The additional first line shifts the right text by one row against the left, so the panes
    // are later compared by the text of the line and not by its number.
    TMorvaEditorSP* Right = Tab("added\r\n" + Text);
    TTBXMorvaDiffBasicPanel* ComparePage = Form->FTabSets->CompareTwoPages(
        WindowHandleOf(Form->FTabSets->GetEditorDragPanel(Left)), WindowHandleOf(Form->FTabSets->GetEditorDragPanel(Right)));
    ASSERT_NE(ComparePage, nullptr);
    TMorvaEditorSP* LeftPane = ComparePage->GetMainEditor();
    // Pairs each of the four editors with the page that must be current for it to be seen. The
    // compare page is asked for its own panes.
    const std::vector<std::pair<TTBXMorvaDragPanel*, TMorvaEditorSP*>> Panes = {
        {SplitPage, SplitEditors[0]}, {SplitPage, SplitEditors[1]},
        {ComparePage, LeftPane},      {ComparePage, ComparePage->GetPartnerEditor(LeftPane)}};

    QAction* Next = Form->Action(QStringLiteral("ActionFindNext"));
    QAction* Previous = Form->Action(QStringLiteral("ActionFindPrev"));
    Request("needle", "", {}, sfrDown);
    // A widget can have the focus only in the active window, and the focus is checked below.
    QApplication::setActiveWindow(Form.get());
    for (const auto& [Page, Pane] : Panes) {
        TMorvaEditorSP* Editor = Pane; // a named copy: lambdas take no structured bindings
        SCOPED_TRACE(Editor->objectName().toStdString() + (Page == ComparePage ? " compared" : " split"));
        TabSet()->setCurrentWidget(Page);
        // A page that has just been made current may not be laid out yet, so the number of visible
        // rows is awaited.
        ASSERT_TRUE(PumpUntil([&] { return Editor->VisibleRowCount() > 1; }));
        // Selection, caret and scroll position are reset, so the first find starts at the top
        // whatever was done on this page before.
        Editor->CleanSelection();
        Editor->SetRowCol(0, 0);
        Editor->SetTopRow(0);
        const auto Line = [Editor] { return Editor->GetListString(Editor->Row()); };
        const auto InView = [Editor] {
            return Editor->TopRow() <= Editor->Row() && Editor->Row() < Editor->TopRow() + Editor->VisibleRowCount();
        };
        SendMessage(Form.get(), WM_FINDREQUEST, WindowParam(Editor), 0);
        Settle();
        // The next and previous commands name no editor, so the checks below rely on this pane
        // being the focused one of the two on its page.
        ASSERT_TRUE(Editor->hasFocus());
        EXPECT_EQ(Line(), "line 149 needle");
        EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();
        Next->trigger();
        Settle();
        EXPECT_EQ(Line(), "line 2999 needle");
        EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();
        Previous->trigger();
        Settle();
        EXPECT_EQ(Line(), "line 149 needle");
        EXPECT_TRUE(InView()) << Editor->Row() << " " << Editor->TopRow();
    }
}

TEST_F(FindReplace, ARequestWhoseTabClosedFirstIsDropped) {
    TMorvaEditorSP* Kept = Tab("a a");
    TMorvaEditorSP* Closing = Tab("a a");
    Request("a", "b", {}, sfrReplaceAll | sfrReplaceAllFile);
    // The handle is taken while the editor exists. Afterwards it is just a number that no longer
    // leads to an editor.
    const WPARAM Gone = WindowParam(Closing);
    // Posted and not sent, so both requests wait in the queue while the tab is closed.
    PostMessage(Form.get(), WM_DEFERREDREPLACE, Gone, 3);
    PostMessage(Form.get(), WM_DEFERREDFIND, Gone, 0);
    ASSERT_TRUE(Form->FTabSets->CloseDocumentTab(Closing, false, true, true, false));
    // Carries out just the delayed deletion. A general run of the event loop here would deliver
    // the two requests before the editor is known to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(EditorOfWindowHandle(Gone), nullptr);
    Settle();
    // The other tab holds the same searchable text, so its being unchanged shows that the request
    // was not passed on to it.
    EXPECT_EQ(Kept->RowsToText(), "a a");
    EXPECT_TRUE(Notices.empty());
}


TEST_F(FindReplace, DialogsOpenOnlyWhenTheWindowAndTheEditorAllowIt) {
    TMorvaEditorSP* Editor = Tab("alpha beta gamma");
    // Selects "beta", which takes offsets 6 to 9.
    Editor->SetSelStart(6);
    Editor->SetSelLength(4);
    // A locked window opens no dialog, and the search for a child form shows that none was even
    // created.
    SetOwnerLocked(*Form, true);
    ShowFindDialog(*Form, Editor);
    EXPECT_EQ(Form->findChild<TSQLFormSearch*>(), nullptr);
    SetOwnerLocked(*Form, false);

    ShowFindDialog(*Form, Editor);
    QPointer<TSQLFormSearch> Find = Form->findChild<TSQLFormSearch*>();
    ASSERT_TRUE(Find);
    EXPECT_TRUE(Find->Selected);
    EXPECT_TRUE(Form->FindDialogOpen);
    // Opening the dialog turns the selection into the search area and then drops it, leaving the
    // caret at its start. LastCol is 10, one past the selected text.
    EXPECT_FALSE(Editor->HasSelection());
    EXPECT_EQ(Editor->GetSelStart(), 6);
    EXPECT_EQ(Editor->FSearchArea.FirstCol, 6); // selection only still means the former selection
    EXPECT_EQ(Editor->FSearchArea.LastCol, 10);
    Find->close();
    // Closing deletes the dialog later, so that deletion is run now. The flag must be off again
    // before the replace dialog is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form->FindDialogOpen);

    // A read-only document refuses the replace dialog, which opens once the document can be
    // changed again.
    Editor->SetReadOnly(true);
    ShowReplaceDialog(*Form, Editor);
    EXPECT_EQ(Form->findChild<TSQLFormReplace*>(), nullptr);
    Editor->SetReadOnly(false);
    ShowReplaceDialog(*Form, Editor);
    QPointer<TSQLFormReplace> Replace = Form->findChild<TSQLFormReplace*>();
    ASSERT_TRUE(Replace);
    EXPECT_EQ(Replace->CaretOffset, 6);
    EXPECT_TRUE(Form->ReplaceDialogOpen);
    Replace->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form->ReplaceDialogOpen);
}

TEST_F(FindReplace, FocusedEditorIsFoundAmongTheShownPages) {
    Tab("one");
    TMorvaEditorSP* Second = Tab("two");
    TabSet()->setCurrentIndex(TabSet()->indexOf(PageOfWidget(Second)));
    // Starts at a value no count can have, so the 1 must have been written by the call, which sets
    // it even when it returns null.
    int Count = -1;
    EXPECT_EQ(FindFocusedEditor(*Form, Count), nullptr);
    EXPECT_EQ(Count, 1); // only the shown page is looked at
    Form->activateWindow();
    // Focus may arrive with a later event once the window is active, so it is awaited before the
    // lookup is repeated.
    Second->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return Second->hasFocus(); }));
    EXPECT_EQ(FindFocusedEditor(*Form, Count), Second);
}

TEST_F(FindReplace, DiffMenuIsBuiltOnceAndClearedAgain) {
    auto* Submenu = Form->findChild<QMenu*>(QStringLiteral("mnuDIFF"));
    ASSERT_TRUE(Submenu);
    // Lists a menu by object names with "-" for a separator, so order and grouping can be compared
    // in one step.
    const auto Names = [](QMenu* Menu) {
        QStringList Found;
        for (QAction* Item : Menu->actions())
            Found.append(Item->isSeparator() ? QStringLiteral("-") : Item->objectName());
        return Found;
    };
    // Picks the diff items out of the editor's popup menu by their tag, as that menu holds other
    // items as well.
    const auto PopupDiffItems = [&] {
        QStringList Found;
        for (QAction* Item : Form->TBPopupMenuMemo->actions())
            if (Item->property("Tag").toInt() == 99999)
                Found.append(Item->objectName());
        return Found;
    };
    // Building twice in a row must give the same lists, so a second build replaces the entries of
    // the first instead of adding to them.
    for (int Round = 0; Round < 2; ++Round) {
        BuildDiffMenu(*Form, true);
        EXPECT_EQ(Names(Submenu), (QStringList{QStringLiteral("mnuActionDiffNext"), QStringLiteral("mnuActionDiffPrev"),
                                               QStringLiteral("-"), QStringLiteral("mnuActionDiffGyo"), QStringLiteral("-"),
                                               QStringLiteral("mnuActionDiffReload")}));
        EXPECT_EQ(PopupDiffItems(), (QStringList{QStringLiteral("SpTBXItemPopDiff1"), QStringLiteral("SpTBXItemPopDiff2"),
                                                 QStringLiteral("SpTBXItemPopDiff3")}));
        // The diff items go to the top of the popup menu, before the items it already has.
        EXPECT_EQ(Form->TBPopupMenuMemo->actions().front()->objectName(), QStringLiteral("SpTBXItemPopDiff1"));
    }
    EXPECT_EQ(Submenu->actions().front()->statusTip(), QStringLiteral("次の相違点に移動"));
    // One key, one command: the compare command's key stays its own.
    EXPECT_TRUE(Form->Action(QStringLiteral("ActionDiffSub"))->shortcut().isEmpty());
    // Clearing takes the entries out of both menus, the popup losing just the tagged ones.
    BuildDiffMenu(*Form, false);
    EXPECT_TRUE(Submenu->actions().isEmpty());
    EXPECT_TRUE(PopupDiffItems().isEmpty());
}

// A file opened on a tab of its own, with its replace-all run as the dialog asks for it.
class ReplaceThenEdit : public FindReplace {
protected:
    // Writes the file, opens it and waits until loading has ended, as an edit made earlier could
    // meet an incomplete text. The save question is replaced by a counter that answers Cancel, so
    // a close that asks leaves the tab open.
    TMorvaEditorSP* OpenFile(const QByteArray& Text) {
        FPath = WriteTestFile(Dir, "edited.txt", Text);
        TMorvaEditorSP* Editor = Form->NewEditor(TOpenRequest(FPath));
        EXPECT_TRUE(Editor && PumpUntil([&] { return !Editor->FLoading; }));
        Form->AskSaveDocument = [this](TMorvaEditorSP*) {
            ++Asked;
            return mrCancel;
        };
        return Editor;
    }
    // Goes through the window message and not a direct call, so the request takes the path a
    // dialog's request takes.
    void ReplaceAll(TMorvaEditorSP* Editor, TMorvaExSearchOptions Ex) {
        Request("cat", "dog", Ex, sfrReplaceAll | sfrReplaceAllFile);
        SendMessage(Form.get(), WM_REPLACEREQUEST, WindowParam(Editor), 0);
        Settle();
    }
    // Sends press and release straight to the editor, so typing does not depend on which widget
    // has the focus.
    static void Key(TMorvaEditorSP* Editor, int Code, Qt::KeyboardModifiers Modifiers = {}, const QString& Text = {}) {
        QKeyEvent Press(QEvent::KeyPress, Code, Modifiers, Text);
        QKeyEvent Release(QEvent::KeyRelease, Code, Modifiers, Text);
        QCoreApplication::sendEvent(Editor, &Press);
        QCoreApplication::sendEvent(Editor, &Release);
    }
    // Takes lower-case letters from a to z: 'c' gives Key_A + 2, which is Key_C. The text argument
    // carries the character to insert.
    static void Type(TMorvaEditorSP* Editor, char Letter) { Key(Editor, Qt::Key_A + (Letter - 'a'), {}, QString(QChar(Letter))); }
    void Command(const char* Name) { Form->Action(QString::fromLatin1(Name))->trigger(); }
    // An unreadable file gives "<missing>", which cannot be mistaken for a file that was saved
    // empty.
    QByteArray OnDisk() const {
        QFile File(FPath);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray("<missing>");
    }

    QString FPath;
    // Number of times the window asked whether to save; a test resets it before the close it wants
    // to watch.
    int Asked = 0;
};

// Types one letter after the replacement, one after the first save and one after the second. The
// first two must reach the disk and the third must bring up the save question, with either way of
// replacing.
TEST_F(ReplaceThenEdit, EveryEditAfterASavedReplaceAllIsSavedAndAskedAbout) {
    for (const bool Fast : {false, true}) {
        SCOPED_TRACE(Fast);
        TMorvaEditorSP* Editor = OpenFile("cat\r\ncat\r\n");
        ReplaceAll(Editor, Fast ? TMorvaExSearchOptions(moFastReplace) : TMorvaExSearchOptions());
        ASSERT_EQ(Editor->RowsToText(), "dog\r\ndog\r\n");
        // Moves behind the last line break, so the letters form a third line without a break of
        // its own.
        Key(Editor, Qt::Key_End, Qt::ControlModifier);
        Type(Editor, 'a');
        Command("ActionFileSave");
        EXPECT_EQ(OnDisk(), "dog\r\ndog\r\na");
        Type(Editor, 'b');
        EXPECT_TRUE(Editor->Modified);
        Command("ActionFileSave");
        EXPECT_EQ(OnDisk(), "dog\r\ndog\r\nab");
        Type(Editor, 'c');
        Asked = 0;
        // The unsaved "c" makes the window ask once. The hook answers Cancel, so the tab stays
        // open and Editor can still be used.
        Command("ActionCloseActiveTab");
        EXPECT_EQ(Asked, 1);
        // With the mark taken off, the tab closes without a question, and the deletion is run
        // before the next pass writes and opens the same file name.
        Editor->Modified = false;
        Command("ActionCloseActiveTab");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReplaceThenEdit, UndoAndRedoAfterASavedReplaceAllMarkTheDocumentAndAreSaved) {
    TMorvaEditorSP* Editor = OpenFile("cat\r\n");
    ReplaceAll(Editor, {});
    Command("ActionFileSave");
    ASSERT_EQ(OnDisk(), "dog\r\n");
    // The disk holds "dog" at this point, so going back to "cat" is a change against the saved
    // file and must mark the document, although it restores the text first loaded.
    Command("EditUndo1");
    EXPECT_EQ(Editor->RowsToText(), "cat\r\n");
    EXPECT_TRUE(Editor->Modified);
    EXPECT_TRUE(Form->Action(QStringLiteral("EditRedo1"))->isEnabled());
    Command("ActionFileSave");
    EXPECT_EQ(OnDisk(), "cat\r\n");
    // The same holds in the other direction: "cat" has just been saved, so the redo makes the text
    // differ from the disk again. Redo must also still be possible after that save.
    Command("EditRedo1");
    EXPECT_EQ(Editor->RowsToText(), "dog\r\n");
    EXPECT_TRUE(Editor->Modified);
    Command("ActionFileSave");
    EXPECT_EQ(OnDisk(), "dog\r\n");
}

} // namespace
