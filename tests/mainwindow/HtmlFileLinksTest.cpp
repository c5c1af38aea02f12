// Links, pictures and paths of chosen files: the reference rule (relative, or a file address with
// the signs a browser would misread escaped), the three commands on a document, and the picture
// size readers on tiny headers, hostile ones included.
#include "mainwindow/HtmlFileLinks.h"

#include "engine/EditorStrings.h"
#include "tools/HtmlTags.h"
#include "tools/ImageSize.h"
#include "tests/mainwindow/MainWindowFixture.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(HtmlLinkPaths, RelativeToTheDocumentOrAFileAddressWithBrowserSignsEscaped) {
    // The path is taken from the document's folder, not from the document itself, so one step up
    // is enough here.
    EXPECT_EQ(MakeLinkPath(QStringLiteral("/site/doc/index.html"), QStringLiteral("/site/img/a.png")), "../img/a.png");
    EXPECT_EQ(MakeLinkPath(QStringLiteral("/site/index.html"), QStringLiteral("/site/a.html")), "a.html");
    // A bare # would start a fragment and a bare % an escape, so they become %23 and %25 as the
    // blank becomes %20.
    EXPECT_EQ(MakeLinkPath(QStringLiteral("/site/index.html"), QStringLiteral("/site/my pics/#1 100%.png")),
              "my%20pics/%231%20100%25.png");
    // Untitled: "file://" and the absolute path, three slashes in all.
    EXPECT_EQ(MakeLinkPath(QString(), QStringLiteral("/a b/x.html")), "file:///a%20b/x.html");
    // An unescaped question mark would cut the name off and start a query.
    EXPECT_EQ(MakeLinkPath(QString(), QStringLiteral("/q/what?.html")), "file:///q/what%3F.html");
}

// A header file of the seed corpus.
QByteArray CorpusFile(const char* Name) {
    // The folder macro is joined to the slash as adjacent literals, so the build has to define it
    // as a quoted string.
    QFile File(QStringLiteral(QUILLET_IMAGE_CORPUS "/") + QLatin1String(Name));
    // A missing file is reported by name, and the caller then gets empty data.
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Name;
    return File.readAll();
}

// An empty Expected marks a header that must be refused. The wide picture shows the cut to 16
// bits: 70000 - 65536 = 4464. The last case gives a good PNG to the JPEG reader, which has to
// refuse it by its content.
TEST(ImageSizeReaders, TinyHeadersGiveTheirSizeAndDamagedOnesNothing) {
    const struct {
        const char* File;
        bool (*Reader)(QIODevice&, TImageSize&);
        TImageSize Expected;
    } Cases[] = {
        {"png-1024x768", ReadPngSize, {1024, 768}},
        {"png-wide-70000", ReadPngSize, {4464, 10}}, // the low 16 bits
        {"png-short", ReadPngSize, {}},
        {"gif89a", ReadGifSize, {320, 200}},
        {"jpeg-sof0", ReadJpegSize, {640, 480}},
        {"jpeg-sof2", ReadJpegSize, {800, 600}},
        {"jpeg-sof5-only", ReadJpegSize, {}},
        {"jpeg-no-soi", ReadJpegSize, {}},
        {"jpeg-length-0", ReadJpegSize, {}},
        {"jpeg-length-1", ReadJpegSize, {}},
        {"jpeg-truncated", ReadJpegSize, {}},
        {"jpeg-long-skip", ReadJpegSize, {}},
        {"png-1024x768", ReadJpegSize, {}},
    };
    for (const auto& Case : Cases) {
        QBuffer File;
        File.setData(CorpusFile(Case.File));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        // A new size for each case: nothing can carry over from the case before, and a reader that
        // refuses must leave it empty.
        TImageSize Size;
        EXPECT_EQ(Case.Reader(File, Size), Case.Expected != TImageSize{}) << Case.File;
        EXPECT_EQ(Size, Case.Expected) << Case.File;
    }
}

class HtmlFileCommands : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Saved = CapturePrefs();
        // Kept before the replacement below, so that TearDown can give the real dialog back.
        SavedRun = RunHtmlFileDialog;
        MakeForm();
        Prefs.FLittleTag = true;
        // With the fixed folder off, the dialogs start from the document's own folder.
        Prefs.FDefaultDirectory = false;
        RunHtmlFileDialog = [this](QWidget*, const THtmlFileDialogSpec& Spec) {
            Asked.push_back(Spec);
            EXPECT_TRUE(Form->CommonDialogShowing);
            return Chosen;
        };
    }
    void TearDown() override {
        RunHtmlFileDialog = SavedRun;
        RestorePrefs(Saved);
        MainWindowTest::TearDown();
    }
    // A document saved as Name in the test folder, with its text selected.
    TMorvaEditorSP* Document(const char* Name, const std::string& Text) {
        TMorvaEditorSP* Editor = Form->NewEditor(QString());
        // Only the name is set and no file is written. A null Name leaves the document untitled,
        // which leads to full file addresses in place of relative ones.
        Editor->FFileName = Name ? Dir.filePath(QLatin1String(Name)) : QString();
        Editor->Lines()->SetText(Text);
        Editor->SetSelStart(0);
        Editor->SetSelLength(static_cast<int>(Text.size()));
        return Editor;
    }
    // The answer of the next dialog; an empty list stands for a cancel.
    QStringList Chosen;
    std::vector<THtmlFileDialogSpec> Asked;
    TPrefsSnapshot Saved;
    decltype(RunHtmlFileDialog) SavedRun;
};

TEST_F(HtmlFileCommands, ALinkWrapsTheSelectionAndAPictureCarriesItsSize) {
    QDir(Dir.path()).mkpath(QStringLiteral("doc"));
    // The capital extension must not keep the size from being read.
    const QString Picture = WriteTestFile(Dir, "pic.PNG", CorpusFile("png-1024x768"));
    Chosen = {Dir.filePath(QStringLiteral("page 2.html"))};
    TMorvaEditorSP* Editor = Document("doc/index.html", "Abc");
    Form->Action(QStringLiteral("ActionHREFPlus"))->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "<a href=\"../page%202.html\">Abc</a>");
    // One command opens one dialog. This also guards the indexed reads below.
    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Title, QStringLiteral("ファイルの選択"));
    EXPECT_EQ(Asked[0].DefaultExt, QStringLiteral(".html"));
    // The mark is taken off again once the dialog has closed.
    EXPECT_FALSE(Form->CommonDialogShowing);

    Chosen = {Picture};
    // An untitled document has no folder to be relative to. Unlike the link, which wrapped "Abc",
    // the picture replaces the selected "old".
    Editor = Document(nullptr, "old");
    Form->Action(QStringLiteral("ActionImg"))->trigger();
    EXPECT_EQ(Editor->Lines()->Text(),
              "<img src=\"file://" + Picture.toStdString() + "\" width=\"1024\" height=\"768\" border=\"0\">");
    EXPECT_EQ(Asked.back().FilterIndex, 4);

    // A picture of an unknown kind: 0 x 0; a cancelled dialog: nothing.
    Chosen = {WriteTestFile(Dir, "notes.txt", "text")};
    Editor = Document("doc/a.html", "");
    Form->Action(QStringLiteral("ActionImg"))->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "<img src=\"../notes.txt\" width=\"0\" height=\"0\" border=\"0\">");
    // An empty choice is a cancel, so the selected text must survive.
    Chosen.clear();
    Editor = Document("doc/a.html", "keep");
    Form->Action(QStringLiteral("ActionHREFPlus"))->trigger();
    EXPECT_EQ(Editor->Lines()->Text(), "keep");
}

TEST_F(HtmlFileCommands, ChosenPathsFollowEachOtherAndTheDialogsStartInTheDocumentsFolder) {
    const QString Own = WriteTestFile(Dir, "own.html", "");
    Chosen = {Dir.filePath(QStringLiteral("a.txt")), Dir.filePath(QStringLiteral("b.txt")),
              Dir.filePath(QStringLiteral("c d.txt"))};
    TMorvaEditorSP* Editor = Document("own.html", "x");
    Form->Action(QStringLiteral("ActionGetFilepath"))->trigger();
    // The paths replace the selection with nothing between them, each escaped on its own.
    EXPECT_EQ(Editor->Lines()->Text(), "a.txtb.txtc%20d.txt");
    EXPECT_EQ(Asked.back().InitialDir, Dir.path());

    Prefs.FDefaultDirectory = true;
    Prefs.FDefaultDirectoryPath = QDir::tempPath();
    // An existing fixed folder wins over the document's own.
    EXPECT_EQ(HtmlDialogInitialDir(Own), QDir::tempPath());
    Prefs.FDefaultDirectoryPath = Dir.filePath(QStringLiteral("missing"));
    // A fixed folder that does not exist falls back to the document's folder, and to an empty text
    // if the document has no name.
    EXPECT_EQ(HtmlDialogInitialDir(Own), Dir.path());
    EXPECT_EQ(HtmlDialogInitialDir(QString()), QString());
}

} // namespace
