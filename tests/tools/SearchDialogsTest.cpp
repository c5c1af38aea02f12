// The find and replace dialogs: the option words they hand to the window, the stored check boxes,
// the rules between their boxes, the refused patterns and the request they post.
#include "base/forms/BasicForm.h"
#include "base/controls/FlatButtons.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "platform/Registry.h"
#include "base/controls/SJISComboBox.h"
#include "tools/SQLFormReplaces.h"
#include "tools/SQLFormSearchs.h"
#include "tools/SearchDialogOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Root of the stored settings; Stored() appends the dialog's name and "\Options" to it.
const QString kBase = QStringLiteral("\\Software\\Morva\\Quillet");

TEST(SearchDialogOptions, FindChoicesMapToTheWindowsOptionWords) {
    struct Case {
        TFindDialogChoices Choices;
        TMorvaExSearchOptions Ex;
        TSearchOptions Search;
    };
    // The last value is Direction, where 1 is down and 0 is up; the six flags before it are the
    // check boxes.
    TFindDialogChoices All{true, true, true, true, true, true, 1};
    TFindDialogChoices Up;
    Up.Direction = 0;
    // Default choices search downward, so Up differs from them just by the missing sfrDown. In the
    // third row the start-at-the-top choice adds sfrReplaceAllFile to the search options, while
    // the other five boxes end up in the extended options.
    const Case Cases[] = {
        {TFindDialogChoices(), {}, sfrReplaceAll | sfrDown},
        {Up, {}, sfrReplaceAll},
        {All, moMatchCase | moWholeWord | moRegexp | moSelectAreaSearch | moNextEditor,
         sfrReplaceAll | sfrDown | sfrReplaceAllFile},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(FindDialogExOptions(C.Choices), C.Ex);
        EXPECT_EQ(FindDialogSearchOptions(C.Choices), C.Search);
    }
}

TEST(SearchDialogOptions, ReplaceChoicesAndButtonsMapToTheWindowsOptionWords) {
    TReplaceDialogChoices Plain;
    // Confirm is on by default and would otherwise add sfrReplaceConfirm to each expected value in
    // the Plain column.
    Plain.Confirm = false;
    TReplaceDialogChoices All{true, true, true, true, true, true, true, true};
    EXPECT_EQ(ReplaceDialogExOptions(Plain), TMorvaExSearchOptions());
    EXPECT_EQ(ReplaceDialogExOptions(All),
              moMatchCase | moWholeWord | moRegexp | moFindArea | moFastReplace | moNextEditor);
    struct Case {
        TReplaceButton Button;
        TSearchOptions Plain, All;
    };
    // The button picks the base option and the boxes add to it. The ReplaceAll button brings
    // sfrReplaceAllFile by itself, even with Plain choices; with all boxes set, ReplaceMore and
    // ReplaceAll therefore give the same word.
    const Case Cases[] = {
        {TReplaceButton::Replace, sfrReplace, sfrReplace | sfrReplaceConfirm | sfrReplaceAllFile},
        {TReplaceButton::ReplaceMore, sfrReplaceAll, sfrReplaceAll | sfrReplaceConfirm | sfrReplaceAllFile},
        {TReplaceButton::ReplaceAll, sfrReplaceAll | sfrReplaceAllFile,
         sfrReplaceAll | sfrReplaceConfirm | sfrReplaceAllFile},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(ReplaceDialogSearchOptions(Plain, C.Button), C.Plain) << int(C.Button);
        EXPECT_EQ(ReplaceDialogSearchOptions(All, C.Button), C.All) << int(C.Button);
    }
}

TEST(SearchDialogOptions, OnlyTheBareAnchorsAreRefusedAndOnlyAsRegularExpressions) {
    for (const char* Text : {"^", "$"}) {
        EXPECT_TRUE(IsEmptyMatchPattern(Text, true)) << Text;
        EXPECT_FALSE(IsEmptyMatchPattern(Text, false)) << Text;
    }
    // The check compares the whole pattern: a longer pattern that contains an anchor passes, and
    // so does the empty text.
    for (const char* Text : {"^$", "^a", "$$", ""})
        EXPECT_FALSE(IsEmptyMatchPattern(Text, true)) << Text;
}

TEST(SearchDialogOptions, HistoryTakesTheTextOnTopOnceAndKeepsThirtyTwo) {
    // Matching is case-sensitive: the old "a" moves to the top, while "A" stays as an entry of its
    // own.
    QStringList Items = {QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")};
    PutOnTopOfHistory(Items, QStringLiteral("a"));
    EXPECT_EQ(Items, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("A")}));
    QStringList Full;
    for (int Index = 0; Index < 32; ++Index)
        Full.append(QString::number(Index));
    // The list is already full with "0" to "31", so adding "new" pushes out "31" and leaves "30"
    // last.
    PutOnTopOfHistory(Full, QStringLiteral("new"));
    EXPECT_EQ(Full.size(), 32);
    EXPECT_EQ(Full.front(), QStringLiteral("new"));
    EXPECT_EQ(Full.back(), QStringLiteral("30"));
}

// A window that keeps the requests the dialogs hand it.
class RequestWindow : public TPinlBasicForm {
public:
    // Keeps the message number beside WParam, so one list shows the order of both kinds of request
    // and the editor each one names.
    void FindRequested(const TMessage& Message) override { Requests.push_back({WM_FINDREQUEST, Message.WParam}); }
    void ReplaceRequested(const TMessage& Message) override {
        Requests.push_back({WM_REPLACEREQUEST, Message.WParam});
    }
    std::vector<std::pair<unsigned, WPARAM>> Requests;
};

// Gives each test its own settings folder, a recording window and an editor with two lines of
// text. Tests open a dialog, work its controls, call Settle() and then look at the window, the
// stored values and whether the dialog is gone.
class SearchDialogs : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        // Set before a dialog is opened, because dialogs read their stored boxes when they start
        // and write them when they run.
        SetRegistryFolder(Dir.path());
        Window = std::make_unique<RequestWindow>();
        Editor = std::make_unique<TMorvaEditorSP>();
        Editor->SetText("alpha beta\r\ngamma");
    }
    void TearDown() override {
        // Dialogs go first, since they were given plain pointers to the editor and the window. For
        // one that has already closed the QPointer is null, and deleting null does nothing.
        delete Find.data();
        delete Replace.data();
        Editor.reset();
        Window.reset();
        SetRegistryFolder(QString());
    }
    // The returned reference is valid just as long as the dialog lives: once it has closed and
    // Settle() has run, use the Find pointer instead. By default the initial text "beta" also
    // stands in the history passed in.
    TSQLFormSearch& OpenFind(bool Selected = true, std::string Initial = "beta") {
        Find = new TSQLFormSearch(Window.get(), Editor.get(), Selected, kBase, {QStringLiteral("beta"), QStringLiteral("x")},
                                  std::move(Initial));
        Find->show();
        return *Find;
    }
    // Both histories are empty here, so the search text "beta" comes from the last argument.
    // CaretOffset is the position the caret is put back to after a replacement.
    TSQLFormReplace& OpenReplace(int CaretOffset = 0, bool Selected = true) {
        Replace = new TSQLFormReplace(Window.get(), Editor.get(), CaretOffset, Selected, kBase, {}, {}, "beta");
        Replace->show();
        return *Replace;
    }
    static QString Stored(const char* Dialog, const char* Name) {
        TRegistry Registry;
        if (!Registry.OpenKey(kBase + QLatin1Char('\\') + QLatin1String(Dialog) + QStringLiteral("\\Options"), false))
            return QStringLiteral("<no key>");
        return Registry.ValueExists(QLatin1String(Name)) ? Registry.ReadString(QLatin1String(Name))
                                                          : QStringLiteral("<none>");
    }
    // Runs what the dialogs posted, as no event loop is running in these tests. Deferred deletions
    // need the last call of their own, because a plain sendPostedEvents() outside an event loop
    // leaves them queued. Call it before checking requests or whether a dialog is gone.
    void Settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Declared first and so destroyed last: the folder outlasts the window, the editor and the
    // dialogs.
    QTemporaryDir Dir{QStringLiteral("/tmp/qsd-XXXXXX")};
    std::unique_ptr<RequestWindow> Window;
    std::unique_ptr<TMorvaEditorSP> Editor;
    // A QPointer turns null when its dialog is deleted, which is how the tests tell a closed
    // dialog from an open one.
    QPointer<TSQLFormSearch> Find;
    QPointer<TSQLFormReplace> Replace;
};

TEST_F(SearchDialogs, FindHandsItsStateToTheWindowStoresItsBoxesAndCloses) {
    TSQLFormSearch& Dialog = OpenFind();
    EXPECT_TRUE(Window->FindDialogOpen);
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("検索設定"));
    EXPECT_EQ(Dialog.chkNextForm->text(), QStringLiteral("次のタブを続けて検索"));
    // The proposed text stands on top and at its old place.
    EXPECT_EQ(ComboHistory(*Dialog.ComboBox1),
              (QStringList{QStringLiteral("beta"), QStringLiteral("beta"), QStringLiteral("x")}));
    EXPECT_TRUE(Dialog.btnOK->isEnabled());
    Dialog.ComboBox1->SetEditorText(QStringLiteral("gam"));
    Dialog.chkMatchCase->setChecked(true);
    Dialog.ChkFileAll->setChecked(true);
    Dialog.btnOK->click();
    // From here on Dialog refers to a deleted object; the checks below use just the window, the
    // stored values and the Find pointer.
    Settle();
    EXPECT_TRUE(Find.isNull());
    EXPECT_FALSE(Window->FindDialogOpen);
    EXPECT_EQ(Window->FindString, "gam");
    EXPECT_EQ(Window->FindHistoryText, "gam");
    EXPECT_EQ(Window->ExSearchOptions, TMorvaExSearchOptions(moMatchCase));
    EXPECT_EQ(Window->SearchOptions, sfrReplaceAll | sfrDown | sfrReplaceAllFile);
    ASSERT_EQ(Window->Requests.size(), 1u);
    // The request carries the editor as its parameter, so the window knows which document to
    // search.
    EXPECT_EQ(Window->Requests[0], std::make_pair(WM_FINDREQUEST, WindowParam(Editor.get())));
    EXPECT_EQ(Stored("Search", "MatchCase"), QStringLiteral("1"));
    EXPECT_EQ(Stored("Search", "ChkFileAll"), QStringLiteral("1"));
    // Boxes left unchecked are stored too, as "0", and not left out.
    EXPECT_EQ(Stored("Search", "ChkFindAREA"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Search", "Direction"), QStringLiteral("1"));
    // Each dialog has its own key, so a search leaves the replace dialog's settings untouched.
    EXPECT_EQ(Stored("Replace", "MatchCase"), QStringLiteral("<no key>"));

    // The next dialog starts with the stored boxes.
    TSQLFormSearch& Again = OpenFind();
    EXPECT_TRUE(Again.chkMatchCase->isChecked());
    EXPECT_TRUE(Again.ChkFileAll->isChecked());
}

TEST_F(SearchDialogs, BareAnchorAsRegularExpressionIsRefusedAndTheDialogStays) {
    TSQLFormSearch& Dialog = OpenFind();
    Dialog.chkRegExp->setChecked(true);
    Dialog.ComboBox1->SetEditorText(QStringLiteral("^"));
    {
        // Must exist before the click, because the message box is shown and answered while click()
        // is still running.
        ModalAnswerer Answers({mrOk});
        Dialog.btnOK->click();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(EmptyMatchPatternMessage()));
    }
    Settle();
    ASSERT_FALSE(Find.isNull());
    EXPECT_TRUE(Window->Requests.empty());
    // The refusal comes before anything is stored or posted, so not even the key has been created.
    EXPECT_EQ(Stored("Search", "chkRegExp"), QStringLiteral("<no key>"));
    // As plain text the same "^" is searched.
    Dialog.chkRegExp->setChecked(false);
    Dialog.btnOK->click();
    Settle();
    EXPECT_EQ(Window->Requests.size(), 1u);
    EXPECT_EQ(Window->FindString, "^");
}

// A pattern the engine refuses is told in the engine's words, and neither dialog hands anything on.
TEST_F(SearchDialogs, APatternTheEngineRefusesIsToldAndTheDialogStays) {
    // The expected wording is taken from the editor itself, so the test does not depend on how the
    // engine phrases its errors.
    const QString refusal = Editor->PatternRefusal("a(b", moRegexp);
    ASSERT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(Editor->PatternRefusal("a(b", {}).isEmpty()) << "as plain text it is taken";
    EXPECT_TRUE(Editor->PatternRefusal("a(b)", moRegexp).isEmpty());
    // The ASSERT inside returns from this lambda alone; the test goes on after a failure.
    const auto refused = [&](TSpTBXMorvaButton& Button) {
        ModalAnswerer Answers({mrOk});
        Button.click();
        ASSERT_EQ(Answers.Texts.size(), 1u);
        EXPECT_TRUE(Answers.Texts[0].contains(refusal)) << Answers.Texts[0].toStdString();
    };
    // This local, like Replace below, hides the fixture's pointer of the same name, which is why
    // the last checks go through this->.
    TSQLFormSearch& Find = OpenFind();
    Find.chkRegExp->setChecked(true);
    Find.ComboBox1->SetEditorText(QStringLiteral("a(b"));
    refused(*Find.btnOK);
    TSQLFormReplace& Replace = OpenReplace();
    Replace.chkRegExp->setChecked(true);
    Replace.ComboBox1->SetEditorText(QStringLiteral("a(b"));
    refused(*Replace.btnAll);
    Settle();
    EXPECT_FALSE(this->Find.isNull());
    EXPECT_FALSE(this->Replace.isNull());
    EXPECT_TRUE(Window->Requests.empty());
}

TEST_F(SearchDialogs, FindBoxRulesAndF3SearchesDownward) {
    TSQLFormSearch& Dialog = OpenFind(true);
    ASSERT_TRUE(Dialog.ChkFindArea->isEnabled());
    Dialog.ChkFindArea->setChecked(true);
    // Starting at the top of the document and searching just the selection exclude each other:
    // checking this box clears and disables the other.
    Dialog.ChkFileAll->setChecked(true);
    EXPECT_FALSE(Dialog.ChkFindArea->isChecked());
    EXPECT_FALSE(Dialog.ChkFindArea->isEnabled());
    // Up unchecks and disables "start at the top".
    Dialog.RadioGroup1->findChildren<QAbstractButton*>().front()->click();
    EXPECT_EQ(Dialog.Direction(), 0);
    EXPECT_FALSE(Dialog.ChkFileAll->isChecked());
    EXPECT_FALSE(Dialog.ChkFileAll->isEnabled());
    // One document: no next tab, whatever was stored.
    EXPECT_FALSE(Dialog.chkNextForm->isEnabled());
    EXPECT_FALSE(Dialog.chkNextForm->isChecked());
    // Up is still chosen at this point, yet F3 searches downward and also stores Direction as 1.
    Dialog.actnF3->trigger();
    Settle();
    EXPECT_TRUE(Window->SearchOptions.testFlag(sfrDown));
    EXPECT_EQ(Stored("Search", "Direction"), QStringLiteral("1"));
}

// Keys typed into the boxes' own editors, as the user types them: Enter runs the dialog's search or
// replacement, Escape closes the dialog and leaves the box's text alone.
TEST_F(SearchDialogs, EnterRunsAndEscapeClosesFromTheBoxesOfBothDialogs) {
    const auto Press = [](TMorvaSpTBXEditableComboBoxSJIS& Box, Qt::Key Key) {
        QKeyEvent Down(QEvent::KeyPress, Key, Qt::NoModifier, Key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\r"));
        // Delivered straight to the inner editor and handled before sendEvent returns, so the box
        // needs no keyboard focus.
        QCoreApplication::sendEvent(Box.Editor(), &Down);
    };
    TSQLFormSearch& Searching = OpenFind();
    Searching.ComboBox1->SetEditorText(QStringLiteral("gam"));
    Press(*Searching.ComboBox1, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(Find.isNull());
    ASSERT_EQ(Window->Requests.size(), 1u);
    EXPECT_EQ(Window->FindString, "gam");

    TSQLFormSearch& Closing = OpenFind();
    Press(*Closing.ComboBox1, Qt::Key_Escape);
    // Read before Settle(), which deletes the dialog along with its boxes.
    EXPECT_EQ(Closing.ComboBox1->Text(), QStringLiteral("beta"));
    Settle();
    EXPECT_TRUE(Find.isNull());
    EXPECT_EQ(Window->Requests.size(), 1u);

    // Qt reports the main Enter key and the keypad's as different keys, and both have to run the
    // replacement.
    for (const Qt::Key Key : {Qt::Key_Return, Qt::Key_Enter}) {
        TSQLFormReplace& Dialog = OpenReplace();
        Dialog.ComboBox2->SetEditorText(QStringLiteral("BETA"));
        Press(*Dialog.ComboBox2, Key);
        Settle();
        EXPECT_TRUE(Replace.isNull());
        EXPECT_EQ(Window->Requests.back().first, WM_REPLACEREQUEST);
        EXPECT_EQ(Window->ReplaceString, "BETA");
    }
    // One search and two replacements; the search dialog closed with Escape added nothing.
    EXPECT_EQ(Window->Requests.size(), 3u);
    TSQLFormReplace& Dialog = OpenReplace();
    Press(*Dialog.ComboBox1, Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Replace.isNull());
    EXPECT_EQ(Window->Requests.size(), 3u);
}

TEST_F(SearchDialogs, ReplaceBoxRulesAndTheRequestOfEachButton) {
    // Offset 6 is the start of "beta" in "alpha beta"; the caret is expected back there at the
    // end.
    TSQLFormReplace& Dialog = OpenReplace(6, true);
    EXPECT_TRUE(Window->ReplaceDialogOpen);
    EXPECT_EQ(Dialog.chkNextForm->text(), QStringLiteral("次のタブを続けて置換"));
    // Confirmation is on by default, which rules out the fast replacement and selection only.
    EXPECT_TRUE(Dialog.chkReplaceConfirm->isChecked());
    EXPECT_FALSE(Dialog.ChkFasrReplace->isEnabled());
    EXPECT_FALSE(Dialog.ChkFindArea->isEnabled());
    Dialog.chkReplaceConfirm->setChecked(false);
    EXPECT_TRUE(Dialog.ChkFasrReplace->isEnabled());
    EXPECT_TRUE(Dialog.ChkFindArea->isEnabled());
    Dialog.ChkFindArea->setChecked(true);
    // Replacing within the selection works just as a whole, so the two single-step buttons are
    // disabled and btnAll stays.
    EXPECT_FALSE(Dialog.btnOK->isEnabled());
    EXPECT_FALSE(Dialog.btnOKS->isEnabled());
    EXPECT_TRUE(Dialog.btnAll->isEnabled());
    Dialog.chkReplaceConfirm->setChecked(true);
    EXPECT_FALSE(Dialog.ChkFasrReplace->isChecked());

    // Clears both boxes again, so that the options checked below come from the btnAll button
    // alone.
    Dialog.ChkFindArea->setChecked(false);
    Dialog.chkReplaceConfirm->setChecked(false);
    Dialog.ComboBox2->SetEditorText(QStringLiteral("BETA"));
    // Moves the caret to the start of "gamma" (10 characters plus the two of the line break), so
    // that its return to 6 can be seen.
    Editor->SetSelStart(12);
    Dialog.btnAll->click();
    Settle();
    EXPECT_TRUE(Replace.isNull());
    EXPECT_FALSE(Window->ReplaceDialogOpen);
    EXPECT_EQ(Window->FindString, "beta");
    EXPECT_EQ(Window->ReplaceString, "BETA");
    EXPECT_EQ(Window->SearchOptions, sfrReplaceAll | sfrReplaceAllFile);
    EXPECT_EQ(Editor->GetSelStart(), 6); // back where the dialog was opened
    ASSERT_EQ(Window->Requests.size(), 1u);
    EXPECT_EQ(Window->Requests[0], std::make_pair(WM_REPLACEREQUEST, WindowParam(Editor.get())));
    EXPECT_EQ(Stored("Replace", "chkReplaceConfirm"), QStringLiteral("0"));
    EXPECT_EQ(Stored("Replace", "ChkFindArea"), QStringLiteral("0"));

    TSQLFormReplace& Again = OpenReplace();
    // The box can be used at once because the first dialog stored the confirmation as off. That is
    // also why the search options below lack sfrReplaceConfirm.
    Again.ChkFasrReplace->setChecked(true);
    Again.btnOK->click();
    Settle();
    EXPECT_EQ(Window->ExSearchOptions, TMorvaExSearchOptions(moFastReplace));
    EXPECT_EQ(Window->SearchOptions, TSearchOptions(sfrReplace));
    // The replacement box starts empty, so "BETA" from the first dialog does not carry over.
    EXPECT_EQ(Window->ReplaceString, "");
}

} // namespace
