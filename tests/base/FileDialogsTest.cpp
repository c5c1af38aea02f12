/*
 * Runs the open and save dialogs on a small temporary tree and checks what they show, choose and
 * return. The fixture owns one dialog of each kind and answers MainFileDialogOf with them, so code
 * that asks for the main dialog gets the test's own. Some tests show a dialog without blocking and
 * type into its name box; others call Execute, which blocks, and therefore act from the show
 * callback or a timer. Settings, the dialog lookup and the chosen save name are global, so the
 * fixture restores or clears them after each test.
 */
#include "base/filedialogs/DialogEditorBase.h"
#include "base/windows/DialogScreenFit.h"
#include "base/hooks/FileDialogSettings.h"
#include "base/filedialogs/FileListTexts.h"
#include "base/controls/FlatButtons.h"
#include "base/filedialogs/FormDialogPanels.h"
#include "base/messages/MessageDialogs.h"
#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/filedialogs/PatternFileDialog.h"
#include "base/filedialogs/PreviewPanels.h"
#include "tests/base/TempTree.h"
#include "tests/support/EventPump.h"
#include "base/controls/ThemeFonts.h"
#include "base/controls/ThemedComboBoxes.h"
#include "base/filedialogs/UnitDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <memory>

namespace {

// Answers the next message box with the button of that name; Asked tells whether one came.
void AnswerNextBox(const char* Button, bool* Asked) {
    // The timer is queued before the box exists and fires in the box's own event loop, while the
    // caller is blocked in it. When no box comes, it fires at the next event processing and leaves
    // Asked alone. Asked must live until then.
    QTimer::singleShot(0, [Button, Asked] {
        QWidget* Box = QApplication::activeModalWidget();
        if (!Box)
            return;
        *Asked = true;
        // The button is found by its object name, not its caption, so the language of the box does
        // not matter.
        if (auto* B = Box->findChild<QPushButton*>(QString::fromLatin1(Button)))
            B->click();
    });
}

// Each test starts with a.txt, sub/b.txt and a fresh pair of dialogs that have the handlers of the
// main dialogs. Tests that need more files add them before the dialog lists the folder.
class FileDialogs : public TempTree {
protected:
    void SetUp() override {
        TempTree::SetUp();
        Saved = FileDialogSettings;
        CreateDialogEditor = [] { return new TDialogEditorBase; };
        // The pointers are read at each call, so the lookup can be installed before the dialogs
        // are made; until then it answers null. Any kind other than kMainSaveDialog gets the open
        // dialog.
        MainFileDialogOf = [this](int Kind) -> TFileDialogAccess* {
            return Kind == kMainSaveDialog ? static_cast<TFileDialogAccess*>(Save.get())
                                           : static_cast<TFileDialogAccess*>(Open.get());
        };
        MakeFolder("sub");
        MakeFile("a.txt");
        MakeFile("sub/b.txt");
        Open = std::make_unique<TUnicodeOpenLiteDialog>();
        Save = std::make_unique<TUnicodeSaveLiteDialog>();
        for (TApCustomOpenLiteDialogW* D : {static_cast<TApCustomOpenLiteDialogW*>(Open.get()),
                                            static_cast<TApCustomOpenLiteDialogW*>(Save.get())}) {
            // Captions and patterns alternate between bars, which gives three entries: text, HTML
            // and all files. GetFilterExtension counts them from 1.
            D->Filter = QStringLiteral("テキスト|*.txt|HTML|*.html;*.htm|すべて|*.*");
            D->InitialDir = Base;
            D->CustDlgParams().RightFormName = QStringLiteral("FormDialog");
            D->CustDlgParams().BottomFormName = QStringLiteral("DialogEditor");
        }
        Save->OnCanClose = [this](int Index, bool& CanClose) { SaveDialogCanClose(*Save, Index, CanClose); };
        Save->OnShow = [this](QObject*) { PrepareSaveDialogPanels(*Save); };
        Open->OnShow = [this](QObject*) { PrepareOpenDialogPanels(*Open); };
        EnsureFileDialogForms();
    }
    void TearDown() override {
        Open.reset();
        Save.reset();
        // The lookup holds a pointer to this fixture, so it must not outlive the test. The
        // CreateDialogEditor factory captures nothing and can stay.
        MainFileDialogOf = nullptr;
        FileDialogSettings = Saved;
        ChosenSaveName.clear();
    }
    // Shows the save dialog in the test folder without running it modally.
    void ShowSave() {
        // Execute is bypassed here, so the mode, filter and folder are set by hand before showing.
        // Making the window active lets the name box take the focus that Type relies on.
        Save->setAcceptMode(QFileDialog::AcceptSave);
        Save->ApplyFilter();
        Save->setDirectory(Base);
        Save->show();
        QApplication::setActiveWindow(Save.get());
    }
    // Types into the file-name box as the user does, with the focus in it (the dialog writes the
    // names selected in its list into the box only while the box has no focus).
    void Type(const QString& Text) {
        Save->GetFileNameBox()->setFocus();
        Save->GetFileNameBox()->setText(Text);
    }

    TFileDialogSettings Saved;
    std::unique_ptr<TUnicodeOpenLiteDialog> Open;
    std::unique_ptr<TUnicodeSaveLiteDialog> Save;
};

TEST_F(FileDialogs, AMainDialogShowsBothPanelsAndIsTheMainDialogOnlyWhileItRuns) {
    // A copy of the fixture's lookup, to compare with what is in force once the inner dialog has
    // gone.
    const auto Before = MainFileDialogOf;
    {
        TUnicodeOpenLiteDialog Dialog;
        // Panels is declared after Dialog and so is destroyed first, while the dialog it was given
        // still lives.
        const TMainDialogPanels Panels(Dialog, kMainOpenDialog);
        EXPECT_EQ(Dialog.CustDlgParams().RightFormName, QStringLiteral("FormDialog"));
        EXPECT_EQ(Dialog.CustDlgParams().BottomFormName, QStringLiteral("DialogEditor"));
        EXPECT_TRUE(static_cast<bool>(Dialog.OnSelectionChange));
        EXPECT_EQ(MainFileDialogOf(kMainOpenDialog), static_cast<TFileDialogAccess*>(&Dialog));
        // While this dialog runs, the other kind gets null, although the fixture has a save dialog
        // of its own.
        EXPECT_EQ(MainFileDialogOf(kMainSaveDialog), nullptr);
        EXPECT_NE(DialogEditorForm(), nullptr);
    }
    ASSERT_TRUE(static_cast<bool>(MainFileDialogOf));
    EXPECT_EQ(MainFileDialogOf(kMainOpenDialog), Before(kMainOpenDialog)) << "the former main dialog is back";
}

TEST_F(FileDialogs, SaveTargetNamesResolveTypedPathsAndExtensions) {
    ShowSave();
    struct Case {
        QString Typed;
        // Matters for a name without an extension under "*": new becomes new.txt when true, from
        // FStrExtention, and stays new when false.
        bool DefExt;
        // Accepted with or without its dot: html gives new.html and .md gives new.md. A name that
        // already has an extension keeps it, as keep.log does under html.
        QString Extension;
        QString Expected;
    };
    // Relative names are resolved against the dialog's folder, with sub/../a.txt reduced to a.txt.
    // An absolute path stands as typed, and ~/ leads to the home folder.
    const Case Cases[] = {
        {"a.txt", false, "txt", PathOf("a.txt")},
        {"sub/b.txt", false, "txt", PathOf("sub/b.txt")},
        {"sub/../a.txt", false, "", PathOf("a.txt")},
        {PathOf("sub/b.txt"), false, "", PathOf("sub/b.txt")},
        {"new", false, "html", PathOf("new.html")},
        {"new", false, ".md", PathOf("new.md")},
        {"new", false, "*", PathOf("new")},
        {"new", true, "*", PathOf("new.txt")},
        {"keep.log", true, "html", PathOf("keep.log")},
        // A name starting with ':' is a file in the folder, not one of the toolkit's resources.
        {":memo", false, "txt", PathOf(":memo.txt")},
        {"sub/:memo.txt", false, "", PathOf("sub/:memo.txt")},
        {"~/:memo.txt", false, "", QDir::homePath() + "/:memo.txt"},
    };
    FileDialogSettings.FStrExtention = "txt";
    for (const Case& C : Cases) {
        Type(C.Typed);
        // Two steps: the typed text first becomes a full path, then the extension is added where
        // it is missing.
        EXPECT_EQ(AddSaveExtension(GetSaveTargetName(*Save), C.DefExt, C.Extension), C.Expected) << C.Typed.toStdString();
    }
}

TEST_F(FileDialogs, FilterChangeGivesTheTypedNameTheFiltersExtension) {
    ShowSave();
    struct Case {
        // Counted from 1, while nameFilters() counts from 0; hence the C.Filter - 1 below.
        int Filter;
        bool AddDefault;
        QString Typed, Expected, DefaultExt;
    };
    // A filter with an extension swaps the typed one: memo.txt under filter 2 becomes memo.html.
    // Filter 3 has only "*", so the extension is dropped and memo remains, unless AddDefault is
    // set: then memo.html becomes memo.txt from FStrExtention.
    const Case Cases[] = {
        {2, false, "memo.txt", "memo.html", "html"},
        {1, false, "memo.html", "memo.txt", "txt"},
        {3, false, "memo.txt", "memo", "*"},
        {3, true, "memo.html", "memo.txt", "*"},
    };
    FileDialogSettings.FStrExtention = "txt";
    for (const Case& C : Cases) {
        FileDialogSettings.FBoolExtention = C.AddDefault;
        Type(C.Typed);
        Save->selectNameFilter(Save->nameFilters().value(C.Filter - 1));
        // The handler is called directly, so the result does not depend on whether selecting a
        // filter from code sends a signal.
        SaveDialogTypeChanged(*Save);
        EXPECT_EQ(Save->GetFileNameText(), C.Expected) << C.Filter;
        EXPECT_EQ(Save->DefaultExt, C.DefaultExt);
    }
    // Zero lies before the first entry and gives no extension, unlike an index past the end.
    EXPECT_EQ(GetFilterExtension(0, *Save), "");
    EXPECT_EQ(GetFilterExtension(9, *Save), "txt") << "an index past the list takes the first entry";
}

TEST_F(FileDialogs, OverwriteQuestionGuardsTheResolvedFile) {
    ShowSave();
    Type("sub/b.txt");
    bool Asked = false;
    // The answer has to be queued before accept, which does not return while the question is open.
    AnswerNextBox("Cancel", &Asked);
    Save->accept();
    EXPECT_TRUE(Asked) << "a typed relative path to an existing file is asked about";
    EXPECT_TRUE(Save->isVisible());
    // Cancelling keeps the dialog up, reduces the typed path to the bare file name and chooses
    // nothing.
    EXPECT_EQ(Save->GetFileNameText(), "b.txt");
    EXPECT_TRUE(ChosenSaveName.isEmpty());

    // The same file by its absolute path: after Yes the dialog closes and the full path becomes
    // the chosen name.
    Type(PathOf("sub/b.txt"));
    Asked = false;
    AnswerNextBox("Yes", &Asked);
    Save->accept();
    EXPECT_TRUE(Asked);
    EXPECT_FALSE(Save->isVisible());
    EXPECT_EQ(ChosenSaveName, PathOf("sub/b.txt"));

    // A new name needs no question.
    ShowSave();
    Type("sub/c.txt");
    Asked = false;
    AnswerNextBox("Yes", &Asked);
    Save->accept();
    // No box opened, so the queued answer is still waiting. It must run now, while Asked exists
    // and before its value is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Asked);
    EXPECT_EQ(ChosenSaveName, PathOf("sub/c.txt"));
}

TEST_F(FileDialogs, OpenFlowReadsThePanelAfterTheDialogCloses) {
    MakeFile("c.txt");
    Open->Options |= ofAllowMultiSelect;
    // The callback runs inside Execute once the dialog is up; it is the place to act on a dialog
    // whose caller is blocked.
    Open->SetShowCallback([this] {
        TDialogEditorBase* Panel = DialogEditorForm();
        ASSERT_NE(Panel, nullptr);
        EXPECT_TRUE(Open->isAncestorOf(Panel)) << "the editor panel is embedded below the dialog";
        EXPECT_TRUE(Open->isAncestorOf(FormDialogForm()));
        EXPECT_EQ(Panel->Cmb->count(), 9) << "opening offers detection";
        EXPECT_FALSE(Panel->Panel1->isVisibleTo(Panel));
        EXPECT_FALSE(Panel->ChkDefExt->isVisibleTo(Panel));
        // Entry 6 must come out as EncodingCode 10 after the dialog has closed. MojiCChange is
        // called by hand after the index is set, so the choice is taken over for certain.
        Panel->Cmb->setCurrentIndex(6);
        Panel->MojiCChange();
        Panel->CheckBox2->setChecked(true);
        // Several names are typed in quotes with a space between; each is resolved in the dialog's
        // folder, and the first also becomes FileName.
        Open->GetFileNameBox()->setText("\"a.txt\" \"c.txt\"");
        // 1 accepts the dialog; 2, used in other tests, cancels it.
        Open->PressButton(1);
    });
    ASSERT_TRUE(Open->Execute());
    EXPECT_EQ(Open->Files, QStringList({PathOf("a.txt"), PathOf("c.txt")}));
    EXPECT_EQ(Open->FileName, PathOf("a.txt"));
    // The panel outlives its stay in the dialog, so the choices made there can still be read from
    // it.
    TDialogEditorBase* Panel = DialogEditorForm();
    EXPECT_FALSE(Open->isAncestorOf(Panel)) << "the panel is taken out when the dialog closes";
    EXPECT_EQ(Panel->EncodingCode, 10);
    EXPECT_TRUE(Panel->CheckBox2->isChecked());
    // The pointer to the running dialog must be empty again once Execute has returned.
    EXPECT_EQ(ActiveLiteDialog, nullptr);
}

TEST_F(FileDialogs, ANameStartingWithAColonIsAFileInTheDialogsFolder) {
    // Proposed by the caller, as a backup's name is, then kept or typed over by the user.
    const QString Proposed = QStringLiteral(":memo_20261214.txt");
    // The empty entry is the user who accepts the proposed name; the other types a new name over
    // it.
    for (const QString& Typed : {QString(), QStringLiteral(":typed.txt")}) {
        SCOPED_TRACE(Typed.toStdString());
        Save->FileName = Proposed;
        QString Shown, Folder;
        // Name and folder are recorded while the dialog is open and compared after Execute, when
        // the box may hold something else.
        Save->SetShowCallback([&] {
            Shown = Save->GetFileNameBox()->text();
            Folder = Save->directory().absolutePath();
            if (!Typed.isEmpty())
                Type(Typed);
            Save->PressButton(1);
        });
        ASSERT_TRUE(Save->Execute());
        EXPECT_EQ(Shown, Proposed);
        EXPECT_EQ(Folder, Base);
        // The result is a full path in Base in both rounds, with the colon kept as part of the
        // file name.
        EXPECT_EQ(Save->FileName, PathOf(Typed.isEmpty() ? Proposed : Typed));
    }
}

TEST_F(FileDialogs, TheCommandsSaveBoxTakesANameStartingWithAColonInItsFolder) {
    // The toolkit hands such a typed name back as it was, which a caller would write into the program's
    // current folder.
    QTimer Typist;
    // ChooseSaveFileName makes its dialog inside the call and blocks, so a repeating timer looks
    // for it among the modal windows. A tick that finds no visible TPatternFileDialog simply waits
    // for the next.
    QObject::connect(&Typist, &QTimer::timeout, [&Typist] {
        auto* Dialog = qobject_cast<TPatternFileDialog*>(QApplication::activeModalWidget());
        if (!Dialog || !Dialog->isVisible())
            return;
        // Stopped before accept, so that a later tick cannot type and accept a second time.
        Typist.stop();
        // fileNameEdit is the object name Qt gives the name box of its own file dialog.
        auto* Box = Dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(Box, nullptr);
        Box->setText(QStringLiteral(":typed.csv"));
        Dialog->accept();
    });
    Typist.start(10);
    EXPECT_EQ(ChooseSaveFileName(nullptr, QStringLiteral("t"), Base, QStringLiteral("CSV (*.csv)")),
              PathOf(":typed.csv"));
}

TEST_F(FileDialogs, FileNameQueryCanKeepTheDialogWhereItIs) {
    int Asked = 0;
    // Setting GoOn to 0 refuses the entered name, and the dialog stays open.
    Open->OnFilenameEntering = [&](QObject*, int& GoOn) {
        ++Asked;
        GoOn = 0;
    };
    Open->SetShowCallback([this] {
        Open->GetFileNameBox()->setText("a.txt");
        // Window and box are made active because a box without focus may have its text replaced by
        // the names selected in the list.
        Open->GetFileNameBox()->setFocus();
        Open->activateWindow();
        QApplication::setActiveWindow(Open.get());
        Open->PressButton(1);
        EXPECT_TRUE(Open->isVisible());
        // Cancelling is the way out after the refusal. It asks no name query, so the count stays
        // at 1 and Execute returns false.
        Open->PressButton(2);
    });
    EXPECT_FALSE(Open->Execute());
    EXPECT_EQ(Asked, 1);
}

TEST_F(FileDialogs, SaveModeNameActionsKeepOrExtendTheTypedName) {
    ShowSave();
    TDialogEditorBase* Panel = DialogEditorForm();
    // A fixed clock makes the names predictable: 14 December 2026, 09:08:07 and 65 milliseconds.
    Panel->Now = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 8, 7, 65)); };
    Panel->OpenMode = false;
    Type("report.txt");
    // The date takes the place of the name and the extension stays: report.txt becomes
    // 20261214.txt. FileName follows with the full path.
    Panel->ActionSetDate->trigger();
    EXPECT_EQ(Save->GetFileNameText(), "20261214.txt");
    EXPECT_EQ(Save->FileName, PathOf("20261214.txt"));
    Type("report.txt");
    // This action keeps the name and appends an underscore, the date, the time and three digits of
    // milliseconds: 20261214, 090807 and 065.
    Panel->ActionSetDateTimeplus->trigger();
    EXPECT_EQ(Save->GetFileNameText(), "report_20261214090807065.txt");
    Panel->OpenMode = true;
    Panel->ActionSetDate->trigger();
    EXPECT_EQ(Save->GetFileNameText(), "report_20261214090807065.txt") << "opening changes no name";
}

TEST_F(FileDialogs, SidePanelListsAndMissingEntries) {
    // The lists are global, so they are emptied before the panel is used.
    DialogPanelLists = {};
    TFormDialog Panel;
    // An empty list still shows one entry, disabled, so the section does not look broken or invite
    // a click.
    Panel.FillList({}, 1);
    ASSERT_EQ(Panel.TBXDialogToolbar->actions().size(), 1);
    EXPECT_FALSE(Panel.TBXDialogToolbar->actions()[0]->isEnabled());
    // A root path has no last part to use as a caption, so the whole path is shown.
    Panel.FillList({"/"}, 2);
    EXPECT_EQ(Panel.TBXDialogToolbar->actions()[0]->text(), "/") << "a root shows whole";

    // Section 2 is filled from RecentFolders when its header is clicked, while section 1 was the
    // open one. The full path goes into the tool tip.
    DialogPanelLists.RecentFolders = QStringList{Base};
    Panel.ArrangeSections(1);
    Panel.Header(2)->click();
    EXPECT_EQ(Panel.OpenSection(), 2);
    EXPECT_EQ(Panel.TBXDialogToolbar->actions()[0]->toolTip(), Base);
    Panel.FillList({}, 2);
    Panel.Header(2)->click();
    EXPECT_EQ(Panel.TBXDialogToolbar->actions().size(), 1) << "the open header's click refills nothing";

    // A file that is gone turns the dialog to its folder, empties the name and says so.
    ShowSave();
    // The dialog starts in another folder with a name in its box, so that both the turn to sub and
    // the emptied name can be seen.
    Save->setDirectory(QDir::tempPath());
    Type("x");
    Panel.DialogKind = kMainSaveDialog;
    Panel.ArrangeSections(3);
    // The folder sub exists but gone.txt does not: the dialog moves as far as it can and reports
    // the missing file on the editor panel.
    Panel.ItemChosen(PathOf("sub/gone.txt"));
    EXPECT_EQ(Save->GetCurrentFolder(), PathOf("sub"));
    EXPECT_EQ(Save->GetFileNameText(), "");
    EXPECT_EQ(DialogEditorForm()->LabelMessage->text(), QStringLiteral("gone.txtファイルが存在しません。"));

    TFormDialogPreview Preview;
    // The preview form puts an entry of 28 spaces before the name. The name abcdefghijklmnopq has
    // 17 letters; its caption keeps the first 14, then three dots, then .txt.
    Preview.FillList({"/d/abcdefghijklmnopq.txt"}, 1);
    ASSERT_EQ(Preview.TBXDialogToolbar->actions().size(), 2);
    EXPECT_EQ(Preview.TBXDialogToolbar->actions()[0]->text(), QString(28, u' '));
    EXPECT_EQ(Preview.TBXDialogToolbar->actions()[1]->text(), "abcdefghijklmn....txt");
}

TEST_F(FileDialogs, TheSideBarStandsInsideTheDialogWithEveryHeaderWhole) {
    ShowSave();
    TFormDialog* Bar = FormDialogForm();
    ASSERT_NE(Bar, nullptr);
    ASSERT_TRUE(Save->isAncestorOf(Bar));
    // The bar may be nested several widgets deep, so its corner is mapped to the dialog's
    // coordinates before the two rectangles are compared.
    const QRect InDialog(Bar->mapTo(Save.get(), QPoint()), Bar->size());
    EXPECT_TRUE(Save->rect().contains(InDialog)) << "the bar lies within the dialog";
    auto* Frame = Bar->findChild<QWidget*>(QStringLiteral("PanelFrame"));
    ASSERT_NE(Frame, nullptr);
    for (int Section = 1; Section <= 4; ++Section) {
        TSpTBXMorvaButton* Header = Bar->Header(Section);
        ASSERT_NE(Header, nullptr);
        EXPECT_TRUE(Frame->isAncestorOf(Header)) << "header " << Section << " is part of the framed bar";
        // The caption is measured in a copy of the header's font set to the system menu size, and
        // must fit with 4 pixels to spare.
        QFont Font = Header->font();
        Font.setPointSize(SystemMenuFontSize());
        EXPECT_LE(QFontMetrics(Font).horizontalAdvance(Header->text()), Header->width() - 4)
            << "header " << Section << " shows its caption whole";
        EXPECT_GE(Header->height(), Header->sizeHint().height()) << "header " << Section << " is as high as it needs";
    }
}

// A pattern typed in the name box lists the files that match it, in the save dialog (by Enter or by
// its button) and in the open dialog, and names no file; a plain name is still chosen.
TEST_F(FileDialogs, APatternInTheNameBoxListsTheMatchingFilesAndChoosesNone) {
    MakeFile("c.csv");
    // The names the dialog lists once it shows Expected, or when the wait is up: the dialog's model
    // reads folders on a thread of its own.
    const auto Listed = [](QFileDialog& Dialog, const QStringList& Expected) {
        auto* List = Dialog.findChild<QListView*>(QStringLiteral("listView"));
        QStringList Names;
        // Names is rebuilt on each try and sorted, so the order of the rows does not matter. If
        // the wait runs out, the last names seen are returned and the caller's comparison shows
        // the difference.
        PumpUntil([&] {
            Names.clear();
            for (int Row = 0; List && Row < List->model()->rowCount(List->rootIndex()); ++Row)
                Names << List->model()->index(Row, 0, List->rootIndex()).data().toString();
            Names.sort();
            return Names == Expected;
        });
        return Names;
    };
    // The key event goes straight to the box and is handled before sendEvent returns, without
    // needing real keyboard input.
    const auto Enter = [](QLineEdit* Box) {
        QKeyEvent Press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(Box, &Press);
    };
    // Were a pattern taken for a name, the dialogs would ask about it: such a box is closed, so that
    // the test fails instead of waiting.
    QTimer Closer;
    // The two dialogs under test are spared; any other modal window is closed at the next tick.
    QObject::connect(&Closer, &QTimer::timeout, [this] {
        if (QWidget* Box = QApplication::activeModalWidget(); Box && Box != Save.get() && Box != Open.get())
            Box->close();
    });
    Closer.start(200);
    ShowSave();
    int Chosen = 0;
    // Counts accepted names. Listing by a pattern must leave the count at 0, and the plain name at
    // the end of the save part raises it to 1.
    QObject::connect(Save.get(), &QFileDialog::fileSelected, [&Chosen] { ++Chosen; });
    Type(QStringLiteral("*.csv"));
    Enter(Save->GetFileNameBox());
    EXPECT_TRUE(Save->isVisible());
    // The pattern sorts out files only: the folder sub stays listed so that the user can still
    // enter it.
    EXPECT_EQ(Listed(*Save, {"c.csv", "sub"}), (QStringList{"c.csv", "sub"}));
    // The folder part of a pattern turns the dialog to that folder and the rest filters it. This
    // time accept is called, as the button would do.
    Type(QStringLiteral("sub/*.txt"));
    Save->accept();
    EXPECT_TRUE(Save->isVisible());
    EXPECT_EQ(QDir(Save->directory()), QDir(PathOf("sub")));
    EXPECT_EQ(Listed(*Save, {"b.txt"}), QStringList{"b.txt"});
    EXPECT_EQ(Chosen, 0) << "a pattern names no file";
    // No new.txt exists in sub, so the name is taken without an overwrite question.
    Type(QStringLiteral("new.txt"));
    Enter(Save->GetFileNameBox());
    EXPECT_EQ(Chosen, 1) << "a plain name is chosen";
    EXPECT_FALSE(Save->isVisible());

    // As in ShowSave, the dialog is shown without Execute, so its modes, filter and folder are set
    // here.
    Open->setAcceptMode(QFileDialog::AcceptOpen);
    Open->setFileMode(QFileDialog::ExistingFile);
    Open->ApplyFilter();
    Open->setDirectory(Base);
    Open->show();
    Open->GetFileNameBox()->setFocus();
    Open->GetFileNameBox()->setText(QStringLiteral("*.csv"));
    Enter(Open->GetFileNameBox());
    EXPECT_TRUE(Open->isVisible());
    EXPECT_EQ(Listed(*Open, {"c.csv", "sub"}), (QStringList{"c.csv", "sub"}));
    Open->hide();
}

TEST_F(FileDialogs, HtmlPreviewFetchesNothingAndFollowsNoLink) {
    MakeFile("secret.txt", "top secret");
    // One arg call fills both places of %1, so the picture and the link point at the same local
    // file, while the style sheet points at a web address.
    const QString Page = MakeFile(
        "page.html", QString("<p>hello</p><img src=\"file://%1\"><link rel=stylesheet href=\"http://example.invalid/a.css\">"
                             "<a href=\"file://%1\">link</a>")
                         .arg(PathOf("secret.txt"))
                         .toUtf8());
    TMorvaPreviewBrowser Browser;
    Browser.resize(300, 200);
    ASSERT_TRUE(Browser.Navigate(Page));
    Browser.grab(); // lays the page out, which asks for its picture
    EXPECT_TRUE(Browser.toPlainText().contains("hello"));
    EXPECT_FALSE(Browser.toPlainText().contains("top secret"));
    // The count proves that the page did ask for something and was refused; missing text alone
    // could also mean that nothing was requested.
    EXPECT_GT(Browser.RefusedResources, 0);
    // With both switches off, a click on a link neither loads it in the browser nor passes it to
    // another program.
    EXPECT_FALSE(Browser.openLinks());
    EXPECT_FALSE(Browser.openExternalLinks());
}

TEST(DialogBinding, PrintAndColourDialogsStandOverTheirFormOnlyWithTheSetting) {
    // This test stands outside the fixture, so it saves and restores the settings itself.
    const TFileDialogSettings Saved = FileDialogSettings;
    QWidget Form;
    Form.setGeometry(100, 100, 600, 400);
    Form.show();
    for (const bool Centre : {true, false}) {
        FileDialogSettings.FAsPossibleCenter = Centre;
        QDialog Print;
        Print.setMinimumSize(240, 120);
        BindPrintDialogToForm(Print, &Form);
        // Qt sets WA_Moved when a window has been given a position, and then does not place it on
        // its own at show. With the setting off it must stay unset, so the usual placement
        // applies.
        EXPECT_EQ(Print.testAttribute(Qt::WA_Moved), Centre);
        if (Centre) {
            // Up to 2 pixels are allowed, since the centre of a rectangle is rounded to whole
            // pixels.
            EXPECT_LE((Print.frameGeometry().center() - Form.frameGeometry().center()).manhattanLength(), 2);
        }
        QColorDialog Colour;
        BindColorDialogToForm(Colour, &Form);
        EXPECT_EQ(Colour.testAttribute(Qt::WA_Moved), Centre);
    }
    FileDialogSettings = Saved;
}

// The lists of the file dialogs, the editor's and the toolkit's own, write sizes and dates in
// Japanese whatever the system's locale (here the test's own, not Japan's).
TEST_F(FileDialogs, TheListsWriteSizesAndDatesInJapanese) {
    const QLocale Before;
    // The guard restores the default locale even when one of the assertions below leaves the test
    // early.
    const auto Restore = qScopeGuard([Before] { QLocale::setDefault(Before); });
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    // On a Japanese system the texts would be Japanese anyway and the test would prove nothing.
    ASSERT_NE(QLocale::system().language(), QLocale::Japanese);
    InstallFileListTexts();
    const QDateTime Written(QDate(2026, 12, 16), QTime(10, 20, 30));
    // 500 bytes stay below one KiB and are written in bytes; 2000 / 1024 is 1.953, shown as 1.95
    // KiB. The date column stops at minutes, so the 30 seconds of Written do not appear.
    for (const auto& [Name, Size] : {std::pair{"small.txt", 500}, std::pair{"large.txt", 2000}}) {
        QFile File(MakeFile(QString::fromLatin1(Name), QByteArray(Size, 'x')));
        ASSERT_TRUE(File.open(QIODevice::ReadWrite));
        ASSERT_TRUE(File.setFileTime(Written, QFileDevice::FileModificationTime));
    }
    QFileDialog Plain(nullptr, QString(), Base);
    // The platform's native dialog would have no Qt list to find and read.
    Plain.setOption(QFileDialog::DontUseNativeDialog);
    Save->setDirectory(Base);
    for (QFileDialog* Dialog : {static_cast<QFileDialog*>(Save.get()), &Plain}) {
        Dialog->setViewMode(QFileDialog::Detail);
        Dialog->show();
        auto* List = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(List);
        // Looks the row up by name at every call, because rows arrive and may move while the model
        // reads the folder. Column 1 is the size and column 3 the date. A missing row gives a
        // marker that differs from the empty size of a folder.
        const auto Text = [List](const char* Name, int Column) {
            const QAbstractItemModel* Model = List->model();
            for (int Row = 0; Row < Model->rowCount(List->rootIndex()); ++Row) {
                const QModelIndex Entry = Model->index(Row, 0, List->rootIndex());
                if (Entry.data().toString() == QLatin1String(Name))
                    return Entry.siblingAtColumn(Column).data().toString().toStdString();
            }
            return std::string("(not listed)");
        };
        PumpUntil([&] { return Text("large.txt", 1) != "(not listed)"; });
        EXPECT_EQ(Text("small.txt", 1), "500 バイト");
        EXPECT_EQ(Text("large.txt", 1), "1.95 KiB");
        EXPECT_EQ(Text("large.txt", 3), "2026/12/16 10:20");
        EXPECT_EQ(Text("sub", 1), ""); // a folder has no size
        Dialog->hide();
    }
}

// The toolkit's own file dialogs (the grep window's folder dialog) and the grep window's result dialog
// show the type, size and date of every listed entry whole, as the editor's own dialogs do, and open
// wide enough to show every column within the list.
TEST_F(FileDialogs, TheToolkitsOwnDialogsShowTheirDetailColumnsWhole) {
    InstallFileListTexts();
    // The six-digit size and the added names give the columns content of differing widths to fit.
    MakeFile(QStringLiteral("notes.txt"), QByteArray(123456, 'x'));
    QFileDialog Plain(nullptr, QString(), Base);
    Plain.setOption(QFileDialog::DontUseNativeDialog);
    TPatternFileDialog Results;
    Results.setAcceptMode(QFileDialog::AcceptSave);
    // This dialog filters for csv, so the text files of the tree are hidden and two rows remain.
    Results.setDefaultSuffix(QStringLiteral("csv"));
    Results.setNameFilter(QStringLiteral("CSVファイル (*.csv)"));
    Results.setDirectory(Base);
    MakeFile(QStringLiteral("results.csv"));
    for (QFileDialog* Dialog : {&Plain, static_cast<QFileDialog*>(&Results)}) {
        Dialog->setViewMode(QFileDialog::Detail);
        Dialog->show();
        auto* List = Dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(List);
        const int Expected = Dialog == &Plain ? 4 : 2; // a.txt, notes.txt, results.csv and sub; or results.csv and sub
        // The wait ends as soon as enough rows are there; the assertion after it also catches rows
        // that should have been filtered out.
        PumpUntil([&] { return List->model()->rowCount(List->rootIndex()) >= Expected; });
        ASSERT_EQ(List->model()->rowCount(List->rootIndex()), Expected);
        // Column widths may be adjusted after the rows arrive, so up to 20 rounds of event
        // handling let that work finish.
        for (int Round = 0; Round < 20; ++Round)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        // sizeHintForColumn is protected in QTreeView but public in its base class, hence the base
        // pointer.
        const QAbstractItemView* View = List;
        for (int Column = 1; Column <= 3; ++Column)
            EXPECT_GE(List->header()->sectionSize(Column), View->sizeHintForColumn(Column))
                << List->model()->headerData(Column, Qt::Horizontal).toString().toStdString();
        EXPECT_LE(List->header()->length(), List->viewport()->width()) << "the last column ends within the list";
        // The name column has no need to fit its longest entry, but it must keep 16 average
        // characters after the others took their room.
        EXPECT_GE(List->header()->sectionSize(0), 16 * List->fontMetrics().averageCharWidth()) << "names keep room";
        Dialog->hide();
    }
}

// The open and save dialogs, with both panels embedded, open inside the work area of their screen
// with their buttons on it, whether they remember no size or one larger than the screen.
TEST_F(FileDialogs, TheOpenAndSaveDialogsFitTheScreenWithTheirPanelsWhateverSizeTheyRemember) {
    InstallDialogScreenFit();
    // The available geometry leaves out task bars and docks, so it can be smaller than the screen.
    const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
    const std::pair<TApCustomOpenLiteDialogW*, std::string> Dialogs[] = {{Open.get(), "open"}, {Save.get(), "save"}};
    for (const auto& [Dialog, Name] : Dialogs)
        // The last run shows the dialog again at the size it was left at, its panels embedded again.
        for (const QSize Remembered : {QSize(), Area.size() + QSize(400, 300), QSize()}) {
            const std::string Case = Name + " remembering " +
                                     std::to_string(Remembered.width()) + "x" + std::to_string(Remembered.height());
            // A default QSize is -1 by -1 and counts as empty; the remembered size is then left as
            // it is. In the first round that is the dialog's initial state, in the third whatever
            // the oversized second round left.
            if (!Remembered.isEmpty()) {
                Dialog->RememberedWidth = Remembered.width();
                Dialog->RememberedHeight = Remembered.height();
            }
            // Shows that the callback ran; otherwise all the checks inside it could be skipped
            // without notice.
            bool Shown = false;
            Dialog->SetShowCallback([&] {
                Shown = true;
                // frameGeometry includes the title bar and borders, which must lie on the screen
                // too.
                const QRect Frame = Dialog->frameGeometry();
                EXPECT_TRUE(Area.contains(Frame)) << Case << ": " << Frame.x() << "," << Frame.y() << " " << Frame.width()
                                                  << "x" << Frame.height();
                EXPECT_TRUE(Dialog->isAncestorOf(FormDialogForm())) << Case << ": the side panel is embedded";
                EXPECT_TRUE(Dialog->isAncestorOf(DialogEditorForm())) << Case << ": the editor panel is embedded";
                auto* Buttons = Dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                ASSERT_NE(Buttons, nullptr);
                for (QAbstractButton* Button : Buttons->buttons()) {
                    // Buttons are placed relative to their box, so their corners are mapped to the
                    // dialog before testing that they lie within it.
                    const QRect Place(Button->mapTo(Dialog, QPoint()), Button->size());
                    EXPECT_TRUE(Dialog->rect().contains(Place)) << Case << ": " << Button->text().toStdString();
                }
                // Cancels the dialog, which lets Execute return and the next round begin.
                Dialog->PressButton(2);
            });
            Dialog->Execute();
            EXPECT_TRUE(Shown) << Case;
        }
}

} // namespace
