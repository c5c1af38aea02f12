// In mainwindow_tests: the tag dialog is opened and applied over the main window's documents.
// The shared HTML texts and the tag settings dialog: the tag case (Japanese bytes untouched), the
// padded user tag list, the frame templates in force, the apply, default and cancel paths, and the
// INI export and import of the four sections.
#include "tools/HtmlTags.h"

#include "platform/Cp932.h"
#include "engine/EditorStrings.h"
#include "base/controls/FlatButtons.h"
#include "tools/FormHTMLTag.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/TextContrast.h"
#include "base/forms/DialogColors.h"
#include "base/controls/ThemeColors.h"
#include "engine/EditorProp.h"
#include "colouring/FountainLoader.h"
#include "engine/ComponentStream.h"
#include "engine/FountainColor.h"
#include "engine/PublishedProps.h"
#include "editor/MorvaEditorSP.h"
#include "base/grids/MorvaStrGrid.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "platform/TStringList.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <vector>
#include <gtest/gtest.h>

namespace {

std::string TagSjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

// The lines of a CR LF text.
std::vector<std::string> TemplateLines(const std::string& Text) {
    std::vector<std::string> Lines;
    std::size_t From = 0;
    for (std::size_t At; (At = Text.find("\r\n", From)) != std::string::npos; From = At + 2)
        Lines.push_back(Text.substr(From, At - From));
    return Lines;
}

// Without a main window the settings live in memory only.
struct HtmlTagTexts : testing::Test {
    void SetUp() override {
        Saved = CapturePrefs();
        FreeUserTagList();
    }
    void TearDown() override {
        RestorePrefs(Saved);
        FreeUserTagList();
    }
    TPrefsSnapshot Saved;
};

TEST_F(HtmlTagTexts, LowerCaseTagsLeaveJapaneseBytesAlone) {
    Prefs.FLittleTag = true;
    EXPECT_EQ(ApplyTagCase("<DIV ALIGN=\"Left\">"), "<div align=\"left\">");
    // "ウ" is 0x83 0x45 and "ポ" 0x83 0x7C: a plain lower-casing would turn the trail 0x45 into "e".
    const std::string Japanese = TagSjis("<P>ウポ</P>");
    EXPECT_EQ(ApplyTagCase(Japanese), TagSjis("<p>ウポ</p>"));
    Prefs.FLittleTag = false;
    EXPECT_EQ(ApplyTagCase("<B>Abc</B>"), "<B>Abc</B>");
}

TEST_F(HtmlTagTexts, TheBuiltInFrameTemplatesAreFifteenLinesAndFollowTheTagCase) {
    Prefs.FLittleTag = false;
    const std::vector<std::string> Upper = TemplateLines(DefaultFrameYokoTemplate());
    ASSERT_EQ(Upper.size(), 15u);
    EXPECT_EQ(Upper[0], "<HTML>");
    EXPECT_EQ(Upper[5], "<FRAMESET rows=\"*,100\">");
    EXPECT_EQ(Upper[6], "   <FRAME src=\"\" name=\"\">");
    EXPECT_EQ(Upper[9], "       <BODY>");
    const std::string Notice = "           " + TagSjis("<P>このページを表示するには、フレームをサポートしているブラウザが必要です。</P>");
    EXPECT_EQ(Upper[10], Notice);
    EXPECT_EQ(TemplateLines(DefaultFrameTateTemplate())[5], "<FRAMESET cols=\"100,*\">");

    Prefs.FLittleTag = true;
    const std::vector<std::string> Lower = TemplateLines(DefaultFrameYokoTemplate());
    EXPECT_EQ(Lower[0], "<html>");
    EXPECT_EQ(Lower[5], "<frameset rows=\"*,100\">");
    EXPECT_EQ(Lower[10], TagSjis("           <p>このページを表示するには、フレームをサポートしているブラウザが必要です。</p>"));
    // The skeleton keeps its upper-case tags.
    Prefs.FKihonHTML.clear();
    EXPECT_EQ(KihonHTMLText(), GetHTMLSkeleton());
    EXPECT_EQ(TemplateLines(KihonHTMLText()).size(), 11u);
}

TEST_F(HtmlTagTexts, StoredTemplatesCountOnlyOnceTheSettingsWereApplied) {
    Prefs.FLittleTag = false;
    Prefs.FFrameYoko = "<FRAMESET>mine</FRAMESET>\r\n";
    Prefs.FHTMLTag = false;
    EXPECT_EQ(GetFrameYokoTemplate(), DefaultFrameYokoTemplate());
    Prefs.FHTMLTag = true;
    EXPECT_EQ(GetFrameYokoTemplate(), Prefs.FFrameYoko);
    Prefs.FFrameTate.clear();
    EXPECT_EQ(GetFrameTateTemplate(), DefaultFrameTateTemplate());
}

TEST_F(HtmlTagTexts, TheUserTagListIsPaddedToThirtyAndKeepsALongerOne) {
    TStringList Stored;
    for (int Index = 0; Index < 12; ++Index)
        Stored.Add("t" + std::to_string(Index));
    Prefs.UserTagList = Stored.CommaText();
    ASSERT_EQ(UserTags().Count(), kUserTagEntries);
    EXPECT_EQ(UserTagEntry(11), "t11");
    for (int Index = 12; Index < kUserTagEntries; ++Index)
        EXPECT_EQ(UserTagEntry(Index), "") << Index;

    FreeUserTagList();
    Prefs.UserTagList = "a,\"b c\",\"d,e\"" + std::string(40, ',');
    EXPECT_EQ(UserTags().Count(), 43);
    EXPECT_EQ(UserTagEntry(1), "b c");
    EXPECT_EQ(UserTagEntry(2), "d,e");
}

TEST_F(HtmlTagTexts, AUserTagWrapsTheSelectionAndPutsTheCaretBetweenItsTexts) {
    Prefs.UserTagList = "<SPAN>,</SPAN>,span,,<BR>,br";
    EXPECT_EQ(BuildUserTagText("x", 0), "<SPAN>x</SPAN>");
    EXPECT_EQ(GetUserTagCaretOffset(false, 0), 7);
    EXPECT_EQ(GetUserTagCaretOffset(true, 0), 0);
    // No start text: the caret stays after the end text.
    EXPECT_EQ(GetUserTagCaretOffset(false, 1), 0);
    EXPECT_EQ(BuildUserTagText("", 9), "");
}

TEST_F(HtmlTagTexts, OnlyAWritableDocumentThatIsNotLoadingTakesAnInsertion) {
    TMorvaEditorSP Editor;
    EXPECT_FALSE(CanInsertInto(nullptr));
    EXPECT_TRUE(CanInsertInto(&Editor));
    Editor.FLoading = true;
    EXPECT_FALSE(CanInsertInto(&Editor));
    Editor.FLoading = false;
    Editor.SetReadOnly(true);
    EXPECT_FALSE(CanInsertInto(&Editor));
}

// The dialog over a main window whose settings store is the test's own registry.
class HtmlTagDialog : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeForm();
        FreeUserTagList();
        Dialog = new TFormHTMLTag(Form.get());
        Dialog->show();
    }
    void TearDown() override {
        delete Dialog;
        FreeUserTagList();
        MainWindowTest::TearDown();
    }
    std::string Stored(const char* Name) {
        ReadNamedPrefItem(*Form->RegManager1, Name);
        return StoredTextOf(*FindPrefItem(QString::fromLatin1(Name)));
    }
    QPointer<TFormHTMLTag> Dialog;
};

TEST_F(HtmlTagDialog, ApplyStoresTheTextsAndTheGridAndDefaultsBringTheBuiltInsBack) {
    EXPECT_EQ(Dialog->UserHTMLTagGrid->Cells(1, 0), QStringLiteral("開始タグ"));
    EXPECT_EQ(Dialog->UserHTMLTagGrid->Cells(0, 10), QStringLiteral("10"));
    Dialog->UserHTMLTagGrid->SetCells(1, 1, QStringLiteral("<EM>"));
    Dialog->UserHTMLTagGrid->SetCells(2, 1, QStringLiteral("</EM>"));
    Dialog->UserHTMLTagGrid->SetCells(3, 3, QStringLiteral("見出し"));
    Dialog->MorvaEditorFrameYoko->SetText("<FRAMESET>yoko</FRAMESET>\r\n");
    Dialog->ChkLittletag->setChecked(false);
    Dialog->SetPrefsBtnClick();
    EXPECT_EQ(Stored("FHTMLTag"), "1");
    EXPECT_EQ(Stored("FLittleTag"), "0");
    EXPECT_EQ(GetFrameYokoTemplate(), "<FRAMESET>yoko</FRAMESET>\r\n");
    FreeUserTagList();
    EXPECT_EQ(UserTagEntry(0), "<EM>");
    EXPECT_EQ(UserTagEntry(8), TagSjis("見出し"));
    EXPECT_EQ(UserTags().Count(), kUserTagEntries);

    // Defaults followed by cancel store nothing; defaults followed by apply store the built-ins.
    const auto RegistryBytes = [] {
        QFile File(RegistryHiveOf(HKEY_CURRENT_USER).FileName());
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    };
    const QByteArray Applied = RegistryBytes();
    ASSERT_FALSE(Applied.isEmpty());
    Dialog->BtnDefaultClick();
    EXPECT_TRUE(Dialog->ChkLittletag->isChecked());
    Dialog->CancelBtn->click();
    EXPECT_EQ(RegistryBytes().toStdString(), Applied.toStdString());
    EXPECT_EQ(GetFrameYokoTemplate(), "<FRAMESET>yoko</FRAMESET>\r\n");

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(Dialog.isNull()) << "freed when closed";
    Dialog = new TFormHTMLTag(Form.get());
    Dialog->show();
    Dialog->BtnDefaultClick();
    const std::string BuiltIn = DefaultFrameYokoTemplate();
    Dialog->SetPrefsBtnClick();
    EXPECT_EQ(Stored("FLittleTag"), "1");
    EXPECT_EQ(GetFrameYokoTemplate(), BuiltIn);
    EXPECT_EQ(Prefs.FKihonHTML, GetHTMLSkeleton());
    EXPECT_EQ(UserTagEntry(0), "<EM>"); // the user tags are not touched
}

// Typing into the user tag grid as its user does: a click on a cell, the keys, Tab to go on; then
// back into the grid and along the row by the arrows alone.
// The dialog closes when Esc comes up, but only after its press: an input method that takes the
// press to cancel a composition passes the release on, and that must not close the dialog.
TEST_F(HtmlTagDialog, EscClosesOnlyWhenItsPressReachedTheDialog) {
    Dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
    Dialog->MemoSyokiHTML->setFocus();
    QTest::keyRelease(Dialog->MemoSyokiHTML, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(Dialog && Dialog->isVisible()) << "a release without its press closed the dialog";
    QTest::keyClick(Dialog->MemoSyokiHTML, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!Dialog || !Dialog->isVisible());
}

TEST_F(HtmlTagDialog, TypedTagsLandInTheCellsTheyWereTypedInto) {
    TMorvaTBXStrGrid* Grid = Dialog->UserHTMLTagGrid;
    Dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
    const auto Focus = [] { return QApplication::focusWidget(); };
    const auto InGrid = [&] { return Focus() && (Focus() == Grid || Grid->isAncestorOf(Focus())); };
    const auto Press = [&](Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), Key, Modifiers);
        QApplication::processEvents();
    };
    const auto Type = [&](const QString& Text) {
        for (const QChar Char : Text) {
            QTest::keyClick(Focus(), Char.toLatin1());
            QApplication::processEvents();
        }
    };
    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->CellRect(1, 1).center());
    ASSERT_TRUE(InGrid());
    EXPECT_EQ(Grid->Row(), 1);
    EXPECT_EQ(Grid->Col(), 1) << "a click makes the clicked cell current";
    Type(QStringLiteral("<u>"));
    Press(Qt::Key_Tab);
    EXPECT_EQ(Grid->Cells(1, 1), QStringLiteral("<u>")) << "the first key starts the edit and is kept";
    EXPECT_FALSE(InGrid()) << "Tab goes on to the next control";

    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(InGrid());
    Press(Qt::Key_Up);
    Press(Qt::Key_Left);
    EXPECT_EQ(Grid->Row(), 1) << "the header row is never current";
    EXPECT_EQ(Grid->Col(), 1) << "nor the column of row numbers";
    Press(Qt::Key_Right);
    Type(QStringLiteral("</u>"));
    Press(Qt::Key_Return);
    Press(Qt::Key_Right);
    Type(QStringLiteral("ul"));
    Press(Qt::Key_Return);
    EXPECT_EQ(Grid->RowTexts(1), QStringList({QStringLiteral("1"), QStringLiteral("<u>"), QStringLiteral("</u>"),
                                              QStringLiteral("ul")}));
    Dialog->SetPrefsBtnClick();
    EXPECT_EQ(UserTagEntry(0), "<u>");
    EXPECT_EQ(UserTagEntry(1), "</u>");
    EXPECT_EQ(UserTagEntry(2), "ul");
}

TEST_F(HtmlTagDialog, TheExportWritesTheFourSectionsAsTheyAreStoredAndReadsThemBack) {
    Prefs.FLittleTag = true;
    UserTags().Clear();
    for (const char* Entry : {"<EM>", "</EM>", "強調"})
        UserTags().Add(TagSjis(Entry));
    PadUserTagList();
    Dialog->MemoSyokiHTML->SetText("<HTML>\r\n</HTML>\r\n");
    Dialog->MorvaEditorFrameTate->SetText("<FRAMESET cols=\"1,*\">\r\n");
    Dialog->MorvaEditorFrameYoko->SetText("<FRAMESET rows=\"1,*\">\r\n");
    // Grid edits that were not applied do not reach the file.
    Dialog->FillUserTagGrid();
    Dialog->UserHTMLTagGrid->SetCells(1, 1, QStringLiteral("<STRONG>"));
    const QString FileName = Dir.filePath(QStringLiteral("tags.ini"));
    ASSERT_TRUE(Dialog->ExportSettings(FileName));

    QFile Written(FileName), Expected(QStringLiteral(QUILLET_TOOLS_FIXTURES "/html-tags.ini"));
    ASSERT_TRUE(Written.open(QIODevice::ReadOnly) && Expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(Written.readAll(), Expected.readAll());

    // Back: every text and tag from the file, applied at once.
    Dialog->MemoSyokiHTML->SetText("changed");
    Dialog->MorvaEditorFrameYoko->SetText("changed");
    FreeUserTagList();
    UserTags().Clear();
    ASSERT_TRUE(Dialog->ImportSettings(QStringLiteral(QUILLET_TOOLS_FIXTURES "/html-tags.ini")));
    EXPECT_EQ(Dialog->MemoSyokiHTML->Lines()->Text(), "<HTML>\r\n</HTML>\r\n");
    EXPECT_EQ(Dialog->MorvaEditorFrameYoko->Lines()->Text(), "<FRAMESET rows=\"1,*\">\r\n");
    EXPECT_EQ(UserTags().Count(), kUserTagEntries);
    EXPECT_EQ(Dialog->UserHTMLTagGrid->Cells(3, 1), QStringLiteral("強調"));
    EXPECT_EQ(Stored("FHTMLTag"), "1");
    EXPECT_EQ(Stored("FFrameTate"), "<FRAMESET cols=\"1,*\">\r\n");
}

// The token colours a scheme holds, in a fixed order.
std::vector<const TFountainColor*> SchemeColours(TFountain* Scheme) {
    std::vector<const TFountainColor*> Colours;
    WalkPublishedProps(Scheme, tkAny & ~tkMethods, [&](QObject* Instance, const QMetaProperty& Property, TTypeKind Kind) {
        if (Kind == TTypeKind::tkClass)
            if (const auto* Colour = qobject_cast<TFountainColor*>(Property.read(Instance).value<QObject*>()))
                Colours.push_back(Colour);
    });
    return Colours;
}

// The contrast of a token's text on its ground, drawn by an editor with the page Back and text Ink.
double TokenContrast(const TFountainColor& Colour, const QColor& Back, const QColor& Ink) {
    return ContrastRatio((Colour.Color().isValid() ? Colour.Color() : Ink).rgb(),
                         (Colour.BkColor().isValid() ? Colour.BkColor() : Back).rgb());
}

// The tag editors stand on the dialog colours, which a dark theme makes dark: every colour of the HTML
// scheme they show reads there as well as it reads on the main editors' page (up to the usual bar for
// text), while the main editors' scheme keeps the colours it was given.
TEST_F(HtmlTagDialog, TheTagEditorsShowEveryHtmlColourReadablyOnTheDialogColoursOfEveryTheme) {
    TFountain* Shared = CurrentFountainLoader()->GetMorvaHTMLFountain();
    const QByteArray SharedBefore = ComponentStreamOf(*Shared);
    const TEditorProp* Page = MainEditorProp();
    ASSERT_NE(Page, nullptr);
    const std::vector<const TFountainColor*> Given = SchemeColours(Shared);
    ASSERT_GT(Given.size(), 3u);
    for (const char* Theme : {"Default", "Eos"}) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        std::unique_ptr<TFormHTMLTag> Themed(new TFormHTMLTag(Form.get()));
        for (TMorvaEditorSP* Editor : {Themed->MemoSyokiHTML, Themed->MorvaEditorFrameYoko, Themed->MorvaEditorFrameTate}) {
            ASSERT_NE(Editor->Fountain(), nullptr);
            const std::vector<const TFountainColor*> Shown = SchemeColours(Editor->Fountain());
            ASSERT_EQ(Shown.size(), Given.size());
            for (std::size_t Index = 0; Index < Shown.size(); ++Index) {
                const double OnPage = TokenContrast(*Given[Index], Page->Color(), Page->Font()->Color());
                EXPECT_GE(TokenContrast(*Shown[Index], Editor->Color(), Editor->palette().color(QPalette::Text)),
                          std::min(4.5, OnPage) - 0.01)
                    << Theme << " colour " << Index;
            }
        }
    }
    TBXSetTheme(QStringLiteral("Default"));
    EXPECT_EQ(ComponentStreamOf(*Shared), SharedBefore) << "the main editors' scheme keeps its colours";
}

// The texts are longer than the editors are high: each editor offers a scroll bar that reaches its last
// row, on both pages of the dialog.
TEST_F(HtmlTagDialog, EachTagEditorScrollsToTheRowsBelowItsFoot) {
    const std::vector<std::vector<TMorvaEditorSP*>> Pages = {{Dialog->MemoSyokiHTML},
                                                             {Dialog->MorvaEditorFrameYoko, Dialog->MorvaEditorFrameTate}};
    for (int Page = 0; Page < int(Pages.size()); ++Page) {
        Dialog->TabControl->setCurrentIndex(Page);
        QApplication::processEvents();
        for (TMorvaEditorSP* Editor : Pages[Page]) {
            SCOPED_TRACE(Editor->objectName().toStdString());
            ASSERT_TRUE(Editor->isVisible());
            ASSERT_GT(Editor->GetRowCount(), Editor->VisibleRowCount()) << "the text runs past the editor's foot";
            EXPECT_TRUE(Editor->verticalScrollBar()->isVisible());
            EXPECT_GE(Editor->verticalScrollBar()->maximum() + Editor->VisibleRowCount(), Editor->GetRowCount());
        }
    }
}

TEST_F(HtmlTagDialog, ATemplateWithoutAFinalLineBreakComesBackWithout) {
    const std::string Texts[] = {"<HTML>\r\n</HTML>", "<FRAMESET>", "<FRAMESET>\r\n\r\n"};
    Dialog->MemoSyokiHTML->SetText(Texts[0]);
    Dialog->MorvaEditorFrameTate->SetText(Texts[1]);
    Dialog->MorvaEditorFrameYoko->SetText(Texts[2]);
    const QString FileName = Dir.filePath(QStringLiteral("tags.ini"));
    ASSERT_TRUE(Dialog->ExportSettings(FileName));
    for (TMorvaEditorSP* Editor : {Dialog->MemoSyokiHTML, Dialog->MorvaEditorFrameTate, Dialog->MorvaEditorFrameYoko})
        Editor->SetText("changed");
    ASSERT_TRUE(Dialog->ImportSettings(FileName));
    EXPECT_EQ(Dialog->MemoSyokiHTML->Lines()->Text(), Texts[0]);
    EXPECT_EQ(Dialog->MorvaEditorFrameTate->Lines()->Text(), Texts[1]);
    EXPECT_EQ(Dialog->MorvaEditorFrameYoko->Lines()->Text(), Texts[2]);
}

TEST_F(HtmlTagDialog, AnImportLackingSectionsKeepsThoseTextsAndBoundsItsCounts) {
    Dialog->MemoSyokiHTML->SetText("<HTML>keep</HTML>\r\n");
    const QString FileName = WriteTestFile(Dir, "partial.ini",
                                           "[FrameYoko]\r\nCount=2\r\n0=<FRAMESET>\r\n1=</FRAMESET>\r\n"
                                           "[UserTag]\r\nCount=99999\r\n0=<Q>\r\n1=</Q>\r\n2=q\r\n"
                                           "3=a\r\n4=b\r\n5=c\r\n6=d\r\n7=e\r\n8=f\r\n9=g\r\n10=h\r\n11=i\r\n"
                                           "12=j\r\n13=k\r\n14=l\r\n15=m\r\n16=n\r\n17=o\r\n18=p\r\n19=q\r\n"
                                           "20=r\r\n21=s\r\n22=t\r\n23=u\r\n24=v\r\n25=w\r\n26=x\r\n27=y\r\n"
                                           "28=z\r\n29=zz\r\n30=over\r\n31=over\r\n");
    ASSERT_TRUE(Dialog->ImportSettings(FileName));
    EXPECT_EQ(Dialog->MemoSyokiHTML->Lines()->Text(), "<HTML>keep</HTML>\r\n");
    EXPECT_EQ(Dialog->MorvaEditorFrameYoko->Lines()->Text(), "<FRAMESET>\r\n</FRAMESET>\r\n");
    EXPECT_EQ(UserTags().Count(), kUserTagEntries);
    EXPECT_EQ(UserTagEntry(29), "zz");
    EXPECT_EQ(UserTagEntry(0), "<Q>");
}

} // namespace
