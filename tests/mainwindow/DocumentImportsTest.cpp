// The imports of word-processor, spreadsheet, rich-text and HTML files through the open dialog: the
// text each gives, the page that takes it, the rich-text question and the failure message.
#include "mainwindow/DocumentImports.h"
#include "encoding/EncodingCodes.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RuntimeSubmenus.h"

#include <QAction>

namespace {

// Rows come back from the editor as Shift-JIS bytes, while the literals here are UTF-8; expected
// Japanese text has to be converted before it is compared.
std::string SJIS(const char* Utf8) { return WideToSJIS(QString::fromUtf8(Utf8)); }

// IMPORT_CORPUS must be a string literal defined by the build, since it is joined with "/" at
// compile time.
QString Corpus(const char* Name) { return QStringLiteral(IMPORT_CORPUS "/") + QString::fromUtf8(Name); }

// The file chooser is a replaceable global function, and the fixture puts in one that records each
// request in Asked and answers with Chosen, so no dialog opens. A test sets Chosen, runs an import
// and reads the result from the active page with TextOf. The chooser, the question box and the
// last dialog folder outlive the test, so SetUp keeps them and TearDown puts them back.
class DocumentImports : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        FSavedChooser = ChooseImportFile;
        FSavedQuestion = ImportQuestionBox;
        FSavedFolder = Prefs.FLastDialogDir;
        ChooseImportFile = [this](QWidget* Owner, const QString& Folder, const QString& Filter, const QString& Title) {
            // The owner and the flag are judged here, while the import is asking, because the flag
            // is expected to be down again once the import returns.
            Asked.push_back({Folder, Filter, Title, Form && Owner == Form.get() && Form->CommonDialogShowing});
            return Chosen;
        };
    }
    void TearDown() override {
        // The replacement holds a pointer to this fixture, so it must be gone before the fixture
        // is destroyed.
        ChooseImportFile = FSavedChooser;
        ImportQuestionBox = FSavedQuestion;
        Prefs.FLastDialogDir = FSavedFolder;
        MainWindowTest::TearDown();
    }
    // A new untitled page, once it is the active one.
    static TMorvaEditorSP* EmptyPage(TKestMainForm& Window) {
        TMorvaEditorSP* Editor = Window.NewEditor(QString());
        // A new page becomes active only through the event loop. Null is returned when that does
        // not happen in time, and the callers stop on it.
        return PumpUntil([&] { return Window.GetActiveEditor() == Editor; }) ? Editor : nullptr;
    }
    // Joins the rows with "\n" and puts none at the end: rows "a" and "b" give "a\nb". An empty
    // page and a page with one empty row both give an empty string.
    static std::string TextOf(TMorvaEditorSP* Editor) {
        std::string Text;
        for (int Row = 0; Row < Editor->GetRowCount(); ++Row)
            Text += (Row ? "\n" : "") + Editor->GetListString(Row);
        return Text;
    }

    // One request to the chooser. The order of the fields matters, as the recorder fills them by
    // position.
    struct TAsked {
        QString Folder, Filter, Title;
        bool ByTheWindowWithItsDialogFlag;
    };
    std::vector<TAsked> Asked;
    QString Chosen;

private:
    decltype(ChooseImportFile) FSavedChooser;
    decltype(ImportQuestionBox) FSavedQuestion;
    QString FSavedFolder;
};

TEST_F(DocumentImports, EachImportGivesItsTextAsAModifiedUntitledDocument) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    // Mixes the cases an HTML reader has to handle: tags and entities in both letter cases, a <br>
    // directly before </p>, which together give one break, and a raw line break, which starts a
    // new row. The result is four rows, the last being 四&<五.
    const QString Html = WriteTestFile(Dir, "page.html", QStringLiteral("<p>一<BR>二<br></p><i>三</i>\r\n四&amp;&LT;五").toUtf8());
    // Filter holds only the start of the expected filter, which is why it is compared with
    // startsWith. The workbook shows the layout of sheets: each name stands between two ruled
    // lines, cells are joined by ", " and empty rows stay as empty lines.
    const struct {
        const char* Command;
        QString File;
        const char* Filter;
        std::string Text;
    } cases[] = {
        {"ActionReadDoc", Corpus("read_doc/wide.doc"), "Word書類(*.DOC)", SJIS("Line one\nLine two\n三行目end")},
        {"ActionReadXLS", Corpus("xbiff/workbook.xls"), "Excel書類(*.XLS)",
         SJIS("/* ============================ */\nFirst\n/* ============================ */\n"
              "Name, ABCあいう\n-5, -0.05, 1234.5\n\n\n"
              "/* ============================ */\nSecond\n/* ============================ */\n"
              "合計, TRUE, 2.5\n1, 2, 3\nRich")},
        {"ActionReadRTF", Corpus("rtf_text/japanese.rtf"), "リッチテキスト書類(*.RTF)",
         SJIS("日本語\n漢字\nあ\tB\nx×y\tend")},
        {"ActionReadHTML", Html, "HTMLファイル(*.htm*) (*.HTM *.HTML *.SHTM *.SHTML)", SJIS("一\n二\n三\n四&<五")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        Asked.clear();
        // Set anew in each round, because the import before it moved the setting to the folder of
        // its own file.
        Prefs.FLastDialogDir = Dir.path();
        Chosen = c.File;
        // May be null in the first round; the wait below therefore asks for a page that exists and
        // differs from this one.
        TMorvaEditorSP* Before = Window.GetActiveEditor();
        Window.Action(QString::fromUtf8(c.Command))->trigger();
        ASSERT_EQ(Asked.size(), 1u);
        // Each import after the first goes into a page of its own, which becomes the active one.
        EXPECT_TRUE(PumpUntil([&] { return Window.GetActiveEditor() && Window.GetActiveEditor() != Before; }));
        EXPECT_EQ(Asked[0].Title, QStringLiteral("インポートファイルの選択"));
        EXPECT_TRUE(Asked[0].Filter.startsWith(QString::fromUtf8(c.Filter))) << Asked[0].Filter.toStdString();
        EXPECT_EQ(Asked[0].Folder, Dir.path());
        EXPECT_TRUE(Asked[0].ByTheWindowWithItsDialogFlag);
        EXPECT_FALSE(Window.CommonDialogShowing);
        // The folder of the chosen file is remembered, so the next dialog opens there.
        EXPECT_EQ(Prefs.FLastDialogDir, QFileInfo(c.File).absolutePath());
        TMorvaEditorSP* Editor = Window.GetActiveEditor();
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(TextOf(Editor), c.Text);
        // Modified and without a name: a later save has to ask where to write and does not go over
        // the imported file.
        EXPECT_TRUE(Editor->Modified);
        EXPECT_TRUE(Editor->FFileName.isEmpty());
        EXPECT_EQ(Editor->Row(), 0);
    }
}

TEST_F(DocumentImports, TheEmptyUntitledPageIsReusedAndAPageWithTextIsNot) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Empty = EmptyPage(Window);
    ASSERT_NE(Empty, nullptr);
    Prefs.FLastDialogDir = Dir.filePath(QStringLiteral("gone")); // missing: the default folder instead
    Chosen = Corpus("rtf_text/japanese.rtf");
    ImportRichText(Window);
    ASSERT_EQ(Asked.size(), 1u);
    // Only the missing folder is ruled out; which default is offered instead is left open.
    EXPECT_NE(Asked[0].Folder, Dir.filePath(QStringLiteral("gone")));
    EXPECT_EQ(Window.GetActiveEditor(), Empty);
    const std::string First = TextOf(Empty);

    // Chosen is unchanged, so the second page must end up with the same text, while the first must
    // be neither extended nor replaced.
    ImportRichText(Window);
    ASSERT_TRUE(PumpUntil([&] { return Window.GetActiveEditor() != Empty; }));
    TMorvaEditorSP* Second = Window.GetActiveEditor();
    EXPECT_NE(Second, Empty);
    EXPECT_EQ(TextOf(Second), First);
    EXPECT_EQ(TextOf(Empty), First) << "the first page keeps its text";
}

TEST_F(DocumentImports, AWordFileThatIsRichTextIsImportedAsRichTextOnlyWhenTheUserAgrees) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EmptyPage(Window);
    ASSERT_NE(Editor, nullptr);
    // The name ends in ".doc" but the content is rich text, so the question below can come only
    // from looking at the content.
    Chosen = Corpus("read_doc/text.rtf.doc");
    QStringList Questions;
    int Answer = mrNo;
    // Answer is captured by reference, so changing it further down changes the reply without a new
    // function. The locals used here end with the test, and TearDown then restores the global.
    ImportQuestionBox = [&](QWidget*, const QString& Text, const QString& Title) {
        Questions << Title + QStringLiteral("|") + Text;
        return Answer;
    };
    ImportWordDocument(Window);
    ASSERT_EQ(Questions.size(), 1);
    EXPECT_EQ(Questions[0], QStringLiteral("インポートに失敗しました。|ワードファイルではなく、リッチテキストファイルのようです。\r\n"
                                           "リッチテキストファイルとして読み込みますか？"));
    // Refusing leaves the page empty and unmodified, which is the condition for reusing it in the
    // second attempt.
    EXPECT_EQ(TextOf(Editor), "");
    EXPECT_FALSE(Editor->Modified);

    Answer = mrYes;
    ImportWordDocument(Window);
    EXPECT_EQ(Window.GetActiveEditor(), Editor) << "the page left empty by the refusal is used";
    EXPECT_EQ(TextOf(Editor), "hello");
    EXPECT_TRUE(Editor->Modified);
}

TEST_F(DocumentImports, AFailedImportShowsTheFileNameAndTheReadersTextAndLeavesThePageEmpty) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = EmptyPage(Window);
    ASSERT_NE(Editor, nullptr);
    QStringList Notices;
    // This hook belongs to the window, not to the program, so the fixture does not have to restore
    // it.
    Window.ShowNoticeBox = [&Notices](const QString& Text, int, int) {
        Notices << Text;
        return 1;
    };
    // Neither this file nor missing.doc is ever created, so both readers fail on opening.
    Chosen = Dir.filePath(QStringLiteral("missing.xls"));
    ImportSpreadsheet(Window);
    Chosen = Dir.filePath(QStringLiteral("missing.doc"));
    ImportWordDocument(Window);
    ASSERT_EQ(Notices.size(), 2);
    EXPECT_EQ(Notices[0], Dir.filePath(QStringLiteral("missing.xls")) + QStringLiteral("\r\n\r\nファイルを開くことに失敗しました"));
    EXPECT_TRUE(Notices[1].startsWith(Dir.filePath(QStringLiteral("missing.doc")) + QStringLiteral("\r\n\r\n")));
    // The 4 stands for the two "\r\n" pairs after the name; anything longer means that the
    // reader's own text follows. Its wording is not fixed here.
    EXPECT_GT(Notices[1].size(), Dir.filePath(QStringLiteral("missing.doc")).size() + 4) << "with the reason";
    EXPECT_EQ(Window.GetActiveEditor(), Editor);
    EXPECT_EQ(TextOf(Editor), "");
    EXPECT_FALSE(Editor->Modified);
}

} // namespace
