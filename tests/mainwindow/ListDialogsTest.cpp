// The match list, the bookmark list and the path-list dialog over a main window: what they list,
// what choosing a row does to the document, and what the path lists keep.
#include "tests/mainwindow/MainWindowFixture.h"

#include "base/controls/CuteButtons.h"
#include "tools/DiffRows.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "base/windows/FormBroadcast.h"
#include "base/forms/GyoInfo.h"
#include "editor/MorvaEditorExGrep.h"
#include "editor/MorvaEditorSP.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "base/grids/MorvaStrGrid.h"
#include "base/grids/MorvaUnicodeStrGrid.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "base/store/RegMng.h"
#include "base/controls/SJISComboBox.h"
#include "settings/SettingsParts.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "tools/UnitSearchAll.h"
#include "tools/UnitSearchShiori.h"
#include "tools/Unitgaibu.h"
#include "tests/support/FileDialogTyping.h"
#include "base/windows/WindowHandles.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

// Fixture for the lists opened over the main window. It fixes the two stored list options for the
// length of a test and has helpers that open a document, run a search and read a grid column.
class ListDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Prefs outlives a single test, so the values are kept here and put back in TearDown,
        // before the base class takes the window down.
        FSaved = {Prefs.FGrepDup, Prefs.FGrepClose};
        Prefs.FGrepDup = true;
        Prefs.FGrepClose = false;
    }
    void TearDown() override {
        std::tie(Prefs.FGrepDup, Prefs.FGrepClose) = FSaved;
        MainWindowTest::TearDown();
    }
    // Goes through MakeForm, so a test calls this, or MakeForm itself, before it hands Form.get()
    // to a dialog.
    TMorvaEditorSP* Document(const std::string& Text) {
        TMorvaEditorSP* Editor = MakeForm().NewEditor(QString());
        Editor->SetText(Text);
        return Editor;
    }
    // The match list of Word over the editor, searched once.
    TFormSearchAll* MatchList(TMorvaEditorSP* Editor, const char* Word, bool NoDuplicates, bool RegExp = false) {
        TFormSearchAll* List = ShowSearchAll(Form.get(), Editor, {}, Word);
        // Every option is set explicitly before the search is run, so the rows depend on the
        // arguments and not on what the dialog took from the settings.
        List->ChkDelDupSearchAll->setChecked(NoDuplicates);
        List->CheckBoxKubetu->setChecked(false);
        List->CheckBoxWord->setChecked(false);
        List->CheckBoxRegexp->setChecked(RegExp);
        List->ChkFGrepClose->setChecked(false);
        List->SpeedButton1Click();
        return List;
    }
    static QStringList Column(const TStringGridCore& Grid, int Col) {
        QStringList Cells;
        // Row 0 is the header, so a grid without hits gives an empty list.
        for (int Row = 1; Row < Grid.RowCount(); ++Row)
            Cells << Grid.Cells(Col, Row);
        return Cells;
    }

private:
    std::pair<bool, bool> FSaved;
};

// Catches one message on the main window in place of its handler.
struct MessageCatcher {
    // The handler keeps a pointer to this object, so the catcher must stay alive and in place for
    // as long as the window can receive Msg. What the replaced handler would have done does not
    // happen; a test checks the parameters instead.
    MessageCatcher(QObject* Window, unsigned Msg) {
        TMessageHandlers::Of(Window).Set(Msg, [this](TMessage& Message) {
            Seen.push_back({Message.WParam, Message.LParam});
            return LRESULT(1);
        });
    }
    std::vector<std::pair<WPARAM, LPARAM>> Seen;
};

TEST_F(ListDialogs, EveryHitIsARowAndTheDuplicateBoxKeepsOnePerLine) {
    TMorvaEditorSP* Editor = Document("ab\tab ab\r\nxx\r\nAB");
    TFormSearchAll* List = MatchList(Editor, "ab", false);
    EXPECT_EQ(List->StringGrid1->Cells(0, 0), QStringLiteral("行"));
    EXPECT_EQ(Column(*List->StringGrid1, 0), (QStringList{"1", "1", "1", "3"}));
    EXPECT_EQ(List->StringGrid1->Cells(1, 1), QStringLiteral("ab    ab ab")) << "tabs become four blanks";
    EXPECT_EQ(List->StringGrid1->Cells(1, 4), QStringLiteral("AB"));

    List->ChkDelDupSearchAll->setChecked(true);
    List->SpeedButton1Click();
    EXPECT_EQ(Column(*List->StringGrid1, 0), (QStringList{"1", "3"}));
    EXPECT_EQ(List->focusWidget(), List->StringGrid1);
    EXPECT_EQ(Editor->Row(), 0) << "the document itself never moves";
}

TEST_F(ListDialogs, NoHitLeavesTheHeaderAndTheFocusInTheBox) {
    TMorvaEditorSP* Editor = Document("alpha\r\nbeta");
    TFormSearchAll* List = MatchList(Editor, "zzz", false);
    EXPECT_EQ(List->StringGrid1->RowCount(), 1);
    EXPECT_EQ(List->StringGrid1->Cells(0, 0), QStringLiteral("行"));
    ASSERT_NE(List->focusWidget(), nullptr);
    // Focus may sit on the combo box itself or on the edit field inside it, so both are accepted.
    EXPECT_TRUE(List->ComboBox1->isAncestorOf(List->focusWidget()) || List->focusWidget() == List->ComboBox1);
}

// Expressions that can match empty text end the walk instead of holding it on one place.
TEST_F(ListDialogs, EmptyMatchingExpressionsNeverHoldTheList) {
    TMorvaEditorSP* Editor = Document("aaa\r\n\r\nbxb\r\nxa\r\nb");
    const std::pair<const char*, QStringList> Cases[] = {
        {"a*", {"1", "4"}}, {"\\b", {}}, {"(?=x)", {}}, {"^$", {}}, {"x", {"3", "4"}}, {"a\\r\\nb", {"4"}}};
    for (const auto& [Pattern, Rows] : Cases) {
        TFormSearchAll* List = MatchList(Editor, Pattern, false, true);
        EXPECT_EQ(Column(*List->StringGrid1, 0), Rows) << Pattern;
        List->close();
    }
}

TEST_F(ListDialogs, ChoosingAHitJumpsTheDocumentAndTakesTheSearch) {
    TMorvaEditorSP* Editor = Document("one\r\ntwo\r\nthree two\r\nfour");
    TFormSearchAll* List = MatchList(Editor, "two", true);
    ASSERT_EQ(Column(*List->StringGrid1, 0), (QStringList{"2", "3"}));
    List->StringGrid1->SetRow(2);
    List->ShowRowPreview(2);
    EXPECT_EQ(List->JMEMO->Row(), 2);
    EXPECT_TRUE(List->JMEMO->GetRowMarks(2) & (1u << TMorvaEditorExGrep::kHitLineMark));
    List->ChkFGrepClose->setChecked(true);
    // The ticked box closes the list once a row is chosen. The QPointer turns null when the dialog
    // is destroyed, so the wait covers both the jump and the closing, and List must not be used
    // after ChooseRow.
    const QPointer<TFormSearchAll> Watch(List);
    List->ChooseRow();
    EXPECT_TRUE(PumpUntil([&] { return Editor->Row() == 2 && !Watch; }));
    EXPECT_EQ(Form->FindString, "two");
}

// The list searches a copy of the document: edits made to the document after the search change
// neither the listed rows nor the preview.
TEST_F(ListDialogs, TheListAndItsPreviewKeepTheTextTheySearched) {
    TMorvaEditorSP* Editor = Document("one\r\ntwo\r\nthree two\r\nfour");
    TFormSearchAll* List = MatchList(Editor, "two", true);
    ASSERT_EQ(Column(*List->StringGrid1, 1), (QStringList{"two", "three two"}));
    List->ShowRowPreview(2);
    Editor->SetReadOnly(false);
    // After these three edits both hits are gone from the document: row 2 loses its "two", a new
    // first line shifts everything down by one, and the old second line, now at row 2, is deleted.
    // A list that read the live document would show other text or other numbers.
    Editor->Lines()->Put(2, "three");
    Editor->Lines()->Insert(0, "zero");
    Editor->Lines()->Delete(2);
    ASSERT_EQ(Editor->GetDocumentText(false), "zero\r\none\r\nthree\r\nfour");
    EXPECT_EQ(Column(*List->StringGrid1, 0), (QStringList{"2", "3"}));
    EXPECT_EQ(Column(*List->StringGrid1, 1), (QStringList{"two", "three two"}));
    EXPECT_EQ(List->JMEMO->GetDocumentText(false), "one\r\ntwo\r\nthree two\r\nfour");
    List->ShowRowPreview(1);
    EXPECT_EQ(List->JMEMO->Row(), 1);
    EXPECT_EQ(List->JMEMO->GetRowString(1), "two");
}

// A payload that says when it is freed.
class CountedGyoInfo : public TGyoInfo {
public:
    // Freed is written from the destructor, so the counter must outlive the message that carries
    // this payload.
    CountedGyoInfo(int* Freed) : TGyoInfo(2, 3), FFreed(Freed) {}
    ~CountedGyoInfo() override { ++*FFreed; }

private:
    int* FFreed;
};

TEST_F(ListDialogs, AJumpWhoseEditorClosedFirstIsFreedAndDoesNothing) {
    TMorvaEditorSP* Editor = Document("1\r\n2\r\n3\r\n4");
    auto Gone = std::make_unique<TMorvaEditorSP>();
    int Freed = 0;
    // The message takes ownership of the payload but holds only the address of the editor. It is
    // delivered when the queue is pumped, and by then the editor has been destroyed.
    PostMessage(Form.get(), WM_GYOINFO, WindowParam(Gone.get()), 0, std::make_unique<CountedGyoInfo>(&Freed));
    Gone.reset();
    PumpUntil([&] { return Freed > 0; });
    // Exactly one: the payload is neither leaked nor freed twice when the jump is dropped.
    EXPECT_EQ(Freed, 1);
    EXPECT_EQ(Editor->Row(), 0);
}

TEST_F(ListDialogs, TheBookmarkListShowsMarkedLinesAndJumpsByBookmarkOrLine) {
    std::string Text;
    for (int Line = 1; Line <= 12; ++Line)
        Text += "line " + std::to_string(Line) + "\r\n";
    TMorvaEditorSP* Editor = Document(Text);
    // Row 2 carries two bookmarks but gets one row in the list, under the lower number, 3. Row 9
    // is listed under 4, as its other mark, 12, is not a bookmark.
    Editor->PutRowMark(2, 3);
    Editor->PutRowMark(2, 7);
    Editor->PutRowMark(5, 14); // the bookmark without a number
    Editor->PutRowMark(9, 12);
    Editor->PutRowMark(9, 4);
    Editor->PutRowMark(11, 12); // a row state alone is no bookmark
    TFormSearchShiori* List = ShowSearchShiori(Form.get(), Editor);
    List->ChkFGrepClose->setChecked(false);
    EXPECT_EQ(List->StringGrid1->Cells(0, 0), QStringLiteral("No"));
    EXPECT_EQ(Column(*List->StringGrid1, 0), (QStringList{"3", "", "4"}));
    EXPECT_EQ(Column(*List->StringGrid1, 1), (QStringList{"3", "6", "10"}));
    EXPECT_EQ(Column(*List->StringGrid1, 2), (QStringList{"line 3", "line 6", "line 10"}));

    // The preview: the line and two around it, numbered from the real line.
    List->ShowRowPreview(3);
    EXPECT_EQ(List->JMEMO->FLineNumberBase, 7);
    EXPECT_EQ(List->JMEMO->GetDocumentText(false), "line 8\r\nline 9\r\nline 10\r\nline 11\r\nline 12\r\n");
    EXPECT_EQ(List->JMEMO->Row(), 2);

    // From here the window no longer acts on this message, so the numbered bookmark is checked by
    // what is sent: the editor as WParam and the number 3 as LParam.
    MessageCatcher Bookmarks(Form.get(), WM_GOTOBOOKMARK);
    List->StringGrid1->SetRow(1);
    List->ChooseRow();
    PumpUntil([&] { return !Bookmarks.Seen.empty(); });
    ASSERT_EQ(Bookmarks.Seen.size(), 1u);
    EXPECT_EQ(Bookmarks.Seen[0], std::make_pair(WindowParam(Editor), LPARAM(3)));

    List->StringGrid1->SetRow(2);
    List->ChooseRow();
    EXPECT_TRUE(PumpUntil([&] { return Editor->Row() == 5; }));
}

TEST_F(ListDialogs, ThePreviewOfTheFirstLineIsNumberedFromOne) {
    TMorvaEditorSP* Editor = Document("first\r\nsecond\r\nthird\r\nfourth\r\n");
    Editor->PutRowMark(0, 1);
    TFormSearchShiori* List = ShowSearchShiori(Form.get(), Editor);
    // There are no lines above the first one, so the preview starts at the line itself, with base
    // 0 and only the two lines after it.
    List->ShowRowPreview(1);
    EXPECT_EQ(List->JMEMO->FLineNumberBase, 0);
    EXPECT_EQ(List->JMEMO->GetDocumentText(false), "first\r\nsecond\r\nthird\r\n");
    EXPECT_EQ(List->JMEMO->Row(), 0);
}

// A compare pane lists its own lines: filler rows count no line, and the jump lands on the line listed.
TEST_F(ListDialogs, AComparePaneListsAndJumpsByItsRealLines) {
    MakeForm();
    auto* Pane = new TMorvaEditorSPQuDiff(Form.get());
    Pane->FFillerCode = drRightOnly;
    Pane->LoadRows("a\r\n\r\n\r\nb\r\nc\r\n", {drEqual, drRightOnly, drRightOnly, drEqual, drChanged}, true);
    Pane->PutRowMark(4, 14);
    TFormSearchShiori* List = ShowSearchShiori(Form.get(), Pane);
    EXPECT_EQ(Column(*List->StringGrid1, 1), QStringList{"3"});
    EXPECT_EQ(Column(*List->StringGrid1, 2), QStringList{"c"});
    List->ShowRowPreview(1);
    // The preview leaves the filler rows out as well, otherwise its numbering would not agree with
    // the listed line.
    EXPECT_EQ(List->JMEMO->GetDocumentText(false), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(List->JMEMO->FLineNumberBase, 0);
    List->StringGrid1->SetRow(1);
    List->ChooseRow();
    EXPECT_TRUE(PumpUntil([&] { return Pane->Row() == 4; }));
}

// ---- the path lists

class PathLists : public ListDialogs {
protected:
    // Saves the four stored path lists and the history switch, then empties the lists so that
    // counts and row numbers in the tests start from nothing. The form is made here, so tests can
    // pass Form.get() straight to a dialog.
    void SetUp() override {
        ListDialogs::SetUp();
        FSaved = {Prefs.FGFILE.CommaText(), Prefs.FFavoriteList.CommaText(), Prefs.FSpecialDocList2.CommaText(),
                  Prefs.FOtherProcessList.CommaText(), Prefs.UnicodeHistory};
        for (TTntStringList* List : {&Prefs.FGFILE, &Prefs.FFavoriteList, &Prefs.FSpecialDocList2, &Prefs.FOtherProcessList})
            List->Clear();
        MakeForm();
    }
    void TearDown() override {
        // The indexes follow the order in which SetUp filled the tuple; a new saved value has to
        // be added in both places.
        Prefs.FGFILE.SetCommaText(std::get<0>(FSaved));
        Prefs.FFavoriteList.SetCommaText(std::get<1>(FSaved));
        Prefs.FSpecialDocList2.SetCommaText(std::get<2>(FSaved));
        Prefs.FOtherProcessList.SetCommaText(std::get<3>(FSaved));
        Prefs.UnicodeHistory = std::get<4>(FSaved);
        ListDialogs::TearDown();
    }
    // Creates an empty file below the test directory, with its parent folders, and returns its
    // full path. A failed open is reported, but the path is still returned.
    QString MakeFile(const QString& Relative) {
        const QString Path = Dir.filePath(Relative);
        QDir().mkpath(QFileInfo(Path).absolutePath());
        QFile File(Path);
        EXPECT_TRUE(File.open(QIODevice::WriteOnly));
        return Path;
    }

private:
    // Separate from the base fixture's member of the same name; each class restores its own
    // values.
    std::tuple<QString, QString, QString, QString, std::string> FSaved;
};

TEST_F(PathLists, ALinkAddsWhatItPointsToAndEachModeTakesItsKind) {
    const QString Program = MakeFile(QStringLiteral("bin/tool"));
    const QString Link = Dir.filePath(QStringLiteral("tool-link"));
    ASSERT_TRUE(QFile::link(Program, Link));
    TfrmGaibu* External = ShowGaibuDialog(Form.get(), 0);
    // The link is followed before the entry is made, so the row shows the target's name and path
    // and not "tool-link".
    EXPECT_TRUE(External->AddPath(Link));
    EXPECT_EQ(External->FileGrid1->RowTexts(1), (QStringList{"", "tool", Program}));
    // Mode 0 takes files only. A folder is refused with a message in the panel, a missing path is
    // refused too, and neither adds a row: the count stays at the header plus one.
    EXPECT_FALSE(External->AddPath(Dir.filePath(QStringLiteral("bin"))));
    EXPECT_EQ(External->Panel2->text(), QStringLiteral("フォルダは、お気に入りフォルダに登録してください。"));
    EXPECT_FALSE(External->AddPath(Dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(External->FileGrid1->RowCount(), 2);
    // Closing the dialog writes its rows to Prefs. The stored form is name, file and path joined
    // by "=", and the leading "=" stands for the empty name.
    External->close();
    ASSERT_EQ(Prefs.FGFILE.Count(), 1);
    EXPECT_EQ(Prefs.FGFILE.Get(0), QStringLiteral("=tool=") + Program);

    TfrmGaibu* Folders = ShowGaibuDialog(Form.get(), 1);
    // Mode 1 keeps folders, so a file adds the folder it is in. The grid shows it with a trailing
    // slash, while the entry itself has none.
    EXPECT_TRUE(Folders->AddPath(Program));
    EXPECT_EQ(Folders->FileGrid1->Cells(0, 1), Dir.filePath(QStringLiteral("bin/")));
    EXPECT_EQ(Folders->Entries(), QStringList{Dir.filePath(QStringLiteral("bin"))});

    TfrmGaibu* Programs = ShowGaibuDialog(Form.get(), 3);
    EXPECT_TRUE(Programs->AddPath(Program));
    EXPECT_EQ(Programs->Entries(), QStringList{Program});
    EXPECT_EQ(Programs->FileGrid1->Cells(0, 1), QStringLiteral("tool"));
}

// The favourite folders' browse button asks with the folder chooser, starting at the nearest
// existing folder of the typed path, and the chosen folder replaces the typed text.
TEST_F(PathLists, TheFolderChooserOfTheFavouriteFoldersAsksWithItsInstruction) {
    const QString Folder = QFileInfo(MakeFile(QStringLiteral("kept/a.txt"))).absolutePath();
    TfrmGaibu* Folders = ShowGaibuDialog(Form.get(), 1);
    Folders->EditGaibuPath->setText(Folder + QStringLiteral("/gone/deeper"));
    QString Title, Instruction;
    // The click below runs a modal dialog and does not return until it is closed. The timer is
    // therefore queued first and fires inside the dialog's own event loop, where it reads the
    // texts and accepts.
    QTimer::singleShot(0, [&] {
        auto* Chooser = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(Chooser);
        Title = Chooser->windowTitle();
        if (const auto* Label = Chooser->findChild<QLabel*>())
            Instruction = Label->text();
        // Accepted without picking anything, so the result is the folder the chooser started in:
        // the existing one, with "/gone/deeper" dropped.
        Chooser->accept();
    });
    Folders->BtnGaibuTree->click();
    EXPECT_EQ(Title, QStringLiteral("ファイルの選択"));
    EXPECT_EQ(Instruction, QStringLiteral("フォルダを選択してください"));
    EXPECT_EQ(Folders->EditGaibuPath->text(), QDir::toNativeSeparators(Folder));
}

// The file lists' browse box takes a pattern typed into it as a pattern: it lists the matching files,
// stays open, and leaves the typed path as it was.
TEST_F(PathLists, APatternInTheFileChooserListsTheMatchingFiles) {
    const QString Folder = QFileInfo(MakeFile(QStringLiteral("kept/a.txt"))).absolutePath();
    TfrmGaibu* Files = ShowGaibuDialog(Form.get(), 2);
    Files->EditGaibuPath->setText(Folder + QStringLiteral("/a.txt"));
    // Has to be in place before the click, because the checks after it read what was recorded
    // while the chooser was open.
    FileDialogTyping Typing(Folder, QStringLiteral("*.txt"));
    Files->BtnGaibuTree->click();
    EXPECT_TRUE(Typing.Came);
    EXPECT_TRUE(Typing.StayedOpen);
    EXPECT_EQ(Typing.Filters, QStringList{QStringLiteral("*.txt")});
    EXPECT_EQ(Files->EditGaibuPath->text(), Folder + QStringLiteral("/a.txt"));
}

TEST_F(PathLists, EntriesMoveWithinTheirBounds) {
    TfrmGaibu* Files = ShowGaibuDialog(Form.get(), 2);
    const QStringList Paths{MakeFile(QStringLiteral("a")), MakeFile(QStringLiteral("b")), MakeFile(QStringLiteral("c"))};
    for (const QString& Path : Paths)
        ASSERT_TRUE(Files->AddPath(Path));
    Files->FileGrid1->SetRow(1);
    Files->UpdateButtons();
    EXPECT_FALSE(Files->CuteButtonUp->isEnabled());
    EXPECT_TRUE(Files->CuteButtonDown->isEnabled());
    // True moves the selected entry up and false moves it down. At the top or the bottom the move
    // does nothing, and the order stays the same.
    Files->MoveSelected(true);
    EXPECT_EQ(Files->Entries(), Paths);
    Files->FileGrid1->SetRow(3);
    Files->UpdateButtons();
    EXPECT_FALSE(Files->CuteButtonDown->isEnabled());
    Files->MoveSelected(false);
    EXPECT_EQ(Files->Entries(), Paths);
    // Row 3 is still selected, so the third file changes places with the second.
    Files->MoveSelected(true);
    EXPECT_EQ(Files->Entries(), (QStringList{Paths[0], Paths[2], Paths[1]}));

    // The favourite files end with the two hosts settings off: their boxes are never shown. The
    // editor windows hear of the stored lists.
    Prefs.FLmhosts = Prefs.FHosts = true;
    MessageCatcher Changed(Form.get(), WM_RESTORELEFTBAR);
    // Tells the broadcast which windows count as editor windows. The function captures this test,
    // so it is taken out again at the end; left in place, it would be called after the fixture is
    // gone.
    SetEditorWindowTest([this](QWidget* Window) { return Window == Form.get(); });
    Files->close();
    EXPECT_EQ(Prefs.FSpecialDocList2.Count(), 3);
    EXPECT_FALSE(Prefs.FLmhosts || Prefs.FHosts);
    EXPECT_TRUE(PumpUntil([&] { return !Changed.Seen.empty(); }));
    SetEditorWindowTest(nullptr);
}

TEST_F(PathLists, FileNamesAndFoldersHoldingEqualSignsReadBack) {
    const struct {
        const char* Entry;
        const char *Name, *File, *Path;
    } Cases[] = {
        {"=a=b.txt=/x/a=b.txt", "", "a=b.txt", "/x/a=b.txt"},
        {"memo=f.txt=/d=e/f.txt", "memo", "f.txt", "/d=e/f.txt"},
        {"name=file=/a=b", "name", "file", "/a=b"}, // no place fits: the second "="
        {"name=/bin/tool", "name", "", "/bin/tool"},
        {"/bin/tool", "", "", "/bin/tool"},
    };
    for (const auto& C : Cases) {
        // The "=" that ends the file name is the one after which the path's last part equals that
        // name. In the first case the second "=" would give file "a", which does not fit; the
        // third gives "a=b.txt" and "/x/a=b.txt", which does. With a single "=" there is a name
        // and a path but no file.
        const TGaibuEntry Entry = SplitGaibuEntry(QString::fromUtf8(C.Entry));
        EXPECT_EQ(Entry.Name, QString::fromUtf8(C.Name)) << C.Entry;
        EXPECT_EQ(Entry.File, QString::fromUtf8(C.File)) << C.Entry;
        EXPECT_EQ(Entry.Path, QString::fromUtf8(C.Path)) << C.Entry;
    }
    const QString Path = MakeFile(QStringLiteral("x=y/a=b.txt"));
    TfrmGaibu* External = ShowGaibuDialog(Form.get(), 0);
    ASSERT_TRUE(External->AddPath(Path));
    External->close();
    ASSERT_EQ(Prefs.FGFILE.Count(), 1);
    EXPECT_EQ(Prefs.FGFILE.Get(0), QStringLiteral("=a=b.txt=") + Path) << "the stored form stays";
    // Opened a second time to show that the stored text splits back into the same row, although
    // both the folder and the file name contain "=".
    TfrmGaibu* Again = ShowGaibuDialog(Form.get(), 0);
    EXPECT_EQ(Again->FileGrid1->RowTexts(1), (QStringList{"", "a=b.txt", Path}));
}

// A store that still keeps the lists narrow is read narrow and, once the dialog closes, holds them
// wide, the switch with them.
TEST_F(PathLists, ANarrowListIsReadAndWrittenBackWide) {
    TRegManager& Store = *MainSettingsForm()->RegManager1;
    const QString Path = MakeFile(QStringLiteral("日本語.txt"));
    // With the switch at "0" the two writes below leave a narrow list in the store, with the
    // switch saying so.
    Prefs.UnicodeHistory = "0";
    Prefs.FGFILE.Add(QStringLiteral("=日本語.txt=") + Path);
    WriteNamedPrefItem(Store, "UnicodeHistory");
    WriteNamedPrefItem(Store, "FGFILE");
    // Emptied before reading, so the entry counted next must have come from the store.
    Prefs.FGFILE.Clear();
    ASSERT_TRUE(ReadNamedPrefItem(Store, "FGFILE"));
    ASSERT_EQ(Prefs.FGFILE.Count(), 1);

    TfrmGaibu* External = ShowGaibuDialog(Form.get(), 0);
    EXPECT_EQ(External->FileGrid1->RowTexts(1), (QStringList{"", "日本語.txt", Path}));
    External->close();
    EXPECT_EQ(Prefs.UnicodeHistory, "1");
    // Set back to the old value in memory so that the "1" read next is known to come from the
    // store. The switch is read before the list because it tells in which form the list is kept.
    Prefs.UnicodeHistory = "0";
    Prefs.FGFILE.Clear();
    ASSERT_TRUE(ReadNamedPrefItem(Store, "UnicodeHistory"));
    EXPECT_EQ(Prefs.UnicodeHistory, "1");
    ASSERT_TRUE(ReadNamedPrefItem(Store, "FGFILE"));
    ASSERT_EQ(Prefs.FGFILE.Count(), 1);
    EXPECT_EQ(Prefs.FGFILE.Get(0), QStringLiteral("=日本語.txt=") + Path);
}

} // namespace
