// The browser preview page on a browser that completes only when the test says so: the order of
// loading, the scroll position across reloads and switches, the page's messages, and the preview
// command of the main window.
#include "tests/mainwindow/MainWindowFixture.h"
#include "tests/support/ModalAnswerer.h"

#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"
#include "tools/PreviewBrowser.h"
#include "tools/PreviewSource.h"
#include "mainwindow/TBXMorvaPreviewPanel.h"
#include "mainwindow/TabSets.h"
#include "mainwindow/PageKinds.h"
#include "base/messages/MessageDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Records what it is asked to show; a document completes when the test calls Complete.
class TFakeBrowser : public TPreviewBrowser {
public:
    explicit TFakeBrowser(QWidget* Parent) : TPreviewBrowser(Parent), FView(new QLabel(Parent)) {}
    ~TFakeBrowser() override { delete FView; }
    QWidget* View() const override { return FView; }
    void NavigateBlank() override { Shown.append("about:blank"); }
    void LoadSource(const QByteArray& Bytes, int EncodingCode, const QString& Folder, bool RemoteLoads) override {
        Shown.append(Bytes);
        Encodings.append(EncodingCode);
        Folders.append(Folder);
        Remote.append(RemoteLoads);
    }
    QPoint ScrollPosition() const override { return Position; }
    void QueryScrollExtent(std::function<void(QSize)> Done) override { Done(Extent); }
    void ScrollTo(QPoint At) override { Position = At; }
    void SetReadyScript(const QString& Script) override { ReadyScript = Script; }
    bool RunsScripts() const override { return true; }
    QString RemoteLoadsRefusal() const override { return Refusal; }

    void Complete() { OnDocumentComplete(); }

    QList<QByteArray> Shown;
    QList<int> Encodings;
    QStringList Folders;
    QList<bool> Remote;
    QPoint Position;
    QSize Extent{800, 5000};
    QString ReadyScript;
    QString Refusal;

private:
    QPointer<QLabel> FView;
};

class PreviewPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InitializeEngine();
        FSavedFactory = CreatePreviewBrowser;
        CreatePreviewBrowser = [this](QWidget* Parent) {
            auto* Made = new TFakeBrowser(Parent);
            Browsers.append(Made);
            return Made;
        };
    }
    void TearDown() override {
        CreatePreviewBrowser = FSavedFactory;
        MainWindowTest::TearDown();
    }

    // A document editor with a name and text, outside any window.
    std::unique_ptr<TMorvaEditorSP> Document(const char* Name, const char* Text) {
        auto Editor = std::make_unique<TMorvaEditorSP>();
        Editor->FFileName = QStringLiteral("/w/") + QString::fromLatin1(Name);
        Editor->Lines()->SetText(Text);
        return Editor;
    }

    QList<QPointer<TFakeBrowser>> Browsers;

private:
    std::function<TPreviewBrowser*(QWidget*)> FSavedFactory;
};

TEST_F(PreviewPageTest, ASourceHandedOverBeforeTheBlankPageCompletedIsLoadedRightAfterIt) {
    TTBXMorvaPreviewPanel Page;
    Page.CreateContents();
    TFakeBrowser& Browser = *Browsers.at(0);
    EXPECT_EQ(Browser.Shown, QList<QByteArray>{"about:blank"});
    EXPECT_TRUE(Browser.ReadyScript.startsWith(QStringLiteral("function close() { window.alert(")));
    const auto Editor = Document("p.html", "<p>one</p>");
    UpdateHTMLPreview(&Page, Editor.get(), false);
    EXPECT_TRUE(Page.LoadPending);
    EXPECT_EQ(Browser.Shown.size(), 1); // the blank page has not completed: nothing is lost or loaded yet
    Browser.Complete();
    ASSERT_EQ(Browser.Shown.size(), 2);
    EXPECT_EQ(Browser.Shown[1], QByteArray("<p>\r\none\r\n</p>\r\n"));
    EXPECT_FALSE(Page.LoadPending);
    EXPECT_FALSE(Page.FirstLoad);
    EXPECT_EQ(Page.GetCaptionText(), QStringLiteral("p.htmlPreview"));
    EXPECT_EQ(Page.GetFullName(), QStringLiteral("Preview/w/p.html"));
    EXPECT_EQ(Page.GetPartnerEditor(), Editor.get());
    EXPECT_FALSE(Page.MatchesName(QStringLiteral("/w/p.html")));
}

TEST_F(PreviewPageTest, AReloadKeepsTheScrollPositionClippedToTheNewPage) {
    TTBXMorvaPreviewPanel Page;
    Page.CreateContents();
    TFakeBrowser& Browser = *Browsers.at(0);
    const auto Editor = Document("long.html", "<p>long</p>");
    UpdateHTMLPreview(&Page, Editor.get(), false);
    Browser.Complete(); // the blank page: the source loads
    Browser.Complete(); // the source
    Browser.Position = QPoint(30, 2000);
    Page.RefreshPage();
    EXPECT_EQ(Browser.Shown.size(), 3);
    Browser.Position = QPoint(); // a new document starts at the top ...
    Browser.Complete();
    EXPECT_EQ(Browser.Position, QPoint(30, 2000)); // ... and comes back to where it was
    // A shorter page: the position is clipped to its extent, never negative.
    Browser.Extent = QSize(10, 700);
    Page.RefreshPage();
    Browser.Position = QPoint();
    Browser.Complete();
    EXPECT_EQ(Browser.Position, QPoint(10, 700));
    EXPECT_EQ(ClipScrollPosition(QPoint(-5, -9), QSize(10, 10)), QPoint(0, 0));
}

TEST_F(PreviewPageTest, ChoosingAnotherDocumentShowsItFromTheTop) {
    TTBXMorvaPreviewPanel Page;
    Page.CreateContents();
    TFakeBrowser& Browser = *Browsers.at(0);
    const auto First = Document("a.html", "<p>a</p>");
    const auto Second = Document("b.html", "<p>b</p>");
    Second->FEncoding = 8; // EUC-JP
    UpdateHTMLPreview(&Page, First.get(), false);
    Browser.Complete();
    Browser.Complete();
    Browser.Position = QPoint(0, 900);
    Page.SetDocumentList({First.get(), Second.get()});
    EXPECT_EQ(Page.DocumentListBox->count(), 2);
    EXPECT_EQ(Page.DocumentListBox->currentIndex(), 0);
    Page.DocumentListBox->activated(1);
    EXPECT_TRUE(Page.Switching);
    Page.RefreshPage(); // a reload while switching does nothing
    EXPECT_EQ(Browser.Shown.size(), 3);
    EXPECT_EQ(Browser.Shown.last(), QByteArray("<p>\r\nb\r\n</p>\r\n"));
    EXPECT_EQ(Browser.Encodings.last(), 8);
    EXPECT_EQ(Browser.Folders.last(), QStringLiteral("/w")); // the chosen document's folder
    Browser.Position = QPoint(0, 900); // the browser kept its place
    Browser.Complete();
    EXPECT_EQ(Browser.Position, QPoint(0, 0));
    EXPECT_FALSE(Page.Switching);
    EXPECT_EQ(Page.PreviewedEditor(), Second.get());
}

// The tool bar's boxes reload the page: line breaks shown as <BR>, and other hosts reached only
// once the user allows it for the page.
TEST_F(PreviewPageTest, TheToolBarsBoxesReloadAndThePagesMessagesGoToTheMessageBox) {
    TTBXMorvaPreviewPanel Page;
    Page.CreateContents();
    TFakeBrowser& Browser = *Browsers.at(0);
    const auto Editor = Document("t.txt", "a\r\nb");
    UpdateHTMLPreview(&Page, Editor.get(), false);
    Browser.Complete();
    Browser.Complete();
    Page.LineBreakBox->click();
    EXPECT_EQ(Browser.Shown.last(), QByteArray("a\r\n<BR>\r\nb\r\n"));
    EXPECT_EQ(Browser.Remote, (QList<bool>{false, false}));
    Browser.Complete();
    Page.RemoteLoadBox->click();
    EXPECT_EQ(Browser.Remote.size(), 3);
    EXPECT_TRUE(Browser.Remote.last());

    ModalAnswerer Answers({mrOk, mrCancel});
    Browser.OnShowMessage(QStringLiteral("閉じられません"), false);
    EXPECT_FALSE(Browser.OnShowMessage(QStringLiteral("続けますか"), true)); // answered Cancel
    ASSERT_EQ(Answers.Texts.size(), 2u);
    EXPECT_TRUE(Answers.Texts[0].contains(QStringLiteral("閉じられません")));
    EXPECT_TRUE(Answers.Texts[1].contains(QStringLiteral("続けますか")));
}

// However narrow the page, the tool bar's controls stay whole and apart inside it: the list narrows,
// what does not fit goes on to further rows, and a control too wide for any row is offered by the
// overflow button, whose menu works it as the control does.
TEST_F(PreviewPageTest, TheToolBarsControlsStayWholeApartAndReachableAtEveryWidth) {
    QTabWidget TabSet; // as the second tab set holds it, at the width its splitter gives
    auto* Made = new TTBXMorvaPreviewPanel;
    TTBXMorvaPreviewPanel& Page = *Made;
    TabSet.addTab(Made, QStringLiteral("Preview"));
    Page.CreateContents();
    const auto First = Document("first.html", "<p>1</p>");
    const auto Second = Document("second.html", "<p>2</p>");
    Page.OnDocumentList = [&](TTBXMorvaPreviewPanel& Asked) { Asked.SetDocumentList({First.get(), Second.get()}); };
    UpdateHTMLPreview(&Page, First.get(), false);
    Browsers.at(0)->Complete();
    TabSet.show();
    const QList<QWidget*> Controls = {Page.DocumentListBox, Page.LineBreakBox, Page.RemoteLoadBox, Page.BackButton,
                                      Page.ReloadButton};
    auto* Overflow = Page.findChild<QToolButton*>(QStringLiteral("PreviewToolOverflow"));
    QWidget* Room = Page.parentWidget(); // what the tab set shows of its page
    const auto Where = [Room](const QWidget* Control) { return QRect(Control->mapTo(Room, QPoint()), Control->size()); };
    for (const int Width : {900, 560, 420, 260, 150, 40}) {
        SCOPED_TRACE(Width);
        TabSet.setFixedSize(Width, 300);
        ASSERT_TRUE(PumpUntil([&] { return TabSet.width() == Width; }));
        for (int Pass = 0; Pass < 3; ++Pass) // the rows, the bar's height, the page's layout
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<QRect> Shown;
        QStringList Offered;
        if (Overflow && Overflow->isVisible()) {
            EXPECT_TRUE(Room->rect().contains(Where(Overflow)));
            Shown.append(Where(Overflow));
            emit Overflow->menu()->aboutToShow();
            for (const QAction* Each : Overflow->menu()->actions())
                Offered.append(Each->text());
        }
        for (QWidget* Control : Controls) {
            if (!Control->isVisible()) {
                // Reached through the overflow menu: a button or box by its text, the list by its entries.
                const auto* List = qobject_cast<QComboBox*>(Control);
                const QString Text = List ? QStringLiteral("second.html") : qobject_cast<QAbstractButton*>(Control)->text();
                EXPECT_TRUE(Offered.contains(Text)) << Control->objectName().toStdString();
                continue;
            }
            const QRect At = Where(Control);
            EXPECT_TRUE(Room->rect().contains(At)) << Control->objectName().toStdString();
            EXPECT_GE(At.width(), qobject_cast<QComboBox*>(Control) ? 60 : Control->sizeHint().width())
                << Control->objectName().toStdString();
            for (const QRect& Other : Shown)
                EXPECT_FALSE(At.intersects(Other)) << Control->objectName().toStdString();
            Shown.append(At);
        }
        if (Width >= 560) {
            EXPECT_EQ(Shown.size(), Controls.size()); // every control on the bar itself
        }
    }
    // At the narrowest, the menu works the controls: the box toggles and reloads, the list switches.
    ASSERT_TRUE(Overflow && Overflow->isVisible());
    const auto Offered = [&](const QString& Text) -> QAction* {
        for (QAction* Each : Overflow->menu()->actions())
            if (Each->text() == Text)
                return Each;
        return nullptr;
    };
    const qsizetype Loads = Browsers.at(0)->Shown.size();
    ASSERT_TRUE(Offered(Page.LineBreakBox->text()));
    Offered(Page.LineBreakBox->text())->trigger();
    EXPECT_TRUE(Page.LineBreakBox->isChecked());
    EXPECT_EQ(Browsers.at(0)->Shown.size(), Loads + 1);
    ASSERT_TRUE(Offered(QStringLiteral("second.html")));
    Offered(QStringLiteral("second.html"))->trigger();
    EXPECT_EQ(Page.PreviewedEditor(), Second.get());
}

// Other hosts are allowed for the document the user ticked the box for: the page showing another
// one, chosen in its list or by the preview command on another tab, starts with the box off again.
TEST_F(PreviewPageTest, AllowingOtherHostsHoldsOnlyForTheDocumentItWasGivenFor) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Trusted = Window.NewEditor(QString());
    TMorvaEditorSP* Other = Window.NewEditor(QString());
    ASSERT_TRUE(Trusted && Other);
    Trusted->Lines()->SetText("<p>trusted</p>");
    Other->Lines()->SetText("<p>other</p>");
    QAction* Command = Window.Action(QStringLiteral("SpTBXItemBrowserPreview1"));
    ASSERT_TRUE(Command);
    const auto ShowWith = [&](TMorvaEditorSP* Editor) {
        Window.FTabSets->GetEditorTabItem(Editor).TabSet->setCurrentIndex(Window.FTabSets->GetEditorTabItem(Editor).Index);
        Command->trigger();
    };
    ShowWith(Trusted);
    auto* Page = qobject_cast<TTBXMorvaPreviewPanel*>(Window.FFirstTab->currentWidget());
    ASSERT_TRUE(Page);
    ASSERT_EQ(Browsers.size(), 1);
    TFakeBrowser& Browser = *Browsers[0];
    Browser.Complete();
    Browser.Complete();
    const auto Trust = [&] {
        Page->RemoteLoadBox->click();
        ASSERT_TRUE(Browser.Remote.last());
        Browser.Complete();
        Page->RefreshPage(); // the same document again: still allowed
        ASSERT_TRUE(Browser.Remote.last());
        Browser.Complete();
    };
    Trust();
    ShowWith(Other);
    ASSERT_EQ(Page->PreviewedEditor(), Other);
    EXPECT_TRUE(Browser.Shown.last().contains("other"));
    EXPECT_FALSE(Browser.Remote.last());
    EXPECT_FALSE(Page->RemoteLoadBox->isChecked());
    Browser.Complete();

    Page->SetDocumentList({Other, Trusted});
    Page->DocumentListBox->activated(1);
    Browser.Complete();
    Trust();
    Page->SetDocumentList({Other, Trusted});
    Page->DocumentListBox->activated(0);
    EXPECT_TRUE(Browser.Shown.last().contains("other"));
    EXPECT_FALSE(Browser.Remote.last());
    EXPECT_FALSE(Page->RemoteLoadBox->isChecked());
    CloseForm();
}

TEST_F(PreviewPageTest, APageBeingDestroyedIgnoresSourcesAndMessages) {
    auto Page = std::make_unique<TTBXMorvaPreviewPanel>();
    Page->CreateContents();
    const auto Editor = Document("p.html", "<p>x</p>");
    Page->FDestroying = true;
    EXPECT_FALSE(Page->IsPreviewReady());
    UpdateHTMLPreview(Page.get(), Editor.get(), false);
    EXPECT_TRUE(Page->Source().isEmpty());
    EXPECT_FALSE(Page->LoadPending);
}

TEST_F(PreviewPageTest, ThePreviewCommandShowsTheActiveDocumentInOnePreviewPage) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* Editor = Window.NewEditor(QString());
    ASSERT_TRUE(Editor);
    Editor->Lines()->SetText("<html><body><h1>\x93\xFA\x96\x7B</h1></body></html>");
    QAction* Command = Window.Action(QStringLiteral("SpTBXItemBrowserPreview1"));
    ASSERT_TRUE(Command);
    Window.UpdateBrowserActions(true, false, false);
    EXPECT_TRUE(Command->isEnabled()); // on a document page
    Command->trigger();
    auto* Page = qobject_cast<TTBXMorvaPreviewPanel*>(Window.FFirstTab->currentWidget());
    ASSERT_TRUE(Page);
    EXPECT_GT(Page->Tag, TTabSets::kTagBase);
    ASSERT_EQ(Browsers.size(), 1);
    Browsers[0]->Complete();
    EXPECT_TRUE(Browsers[0]->Shown.last().contains("<h1>"));
    EXPECT_EQ(Page->PreviewedEditor(), Editor);
    // On the preview page the command is off.
    Window.UpdateBrowserActions(true, true, false);
    EXPECT_FALSE(Command->isEnabled());
    // The document's edits show when the page becomes active again; the same page is reused.
    Window.FTabSets->GetEditorTabItem(Editor).TabSet->setCurrentIndex(0);
    Editor->Lines()->SetText("<p>changed</p>");
    Command->trigger();
    EXPECT_EQ(Window.FFirstTab->currentWidget(), Page);
    EXPECT_EQ(Browsers.size(), 1);
    Browsers[0]->Complete();
    EXPECT_EQ(Browsers[0]->Shown.last(), QByteArray("<p>\r\nchanged\r\n</p>\r\n"));
    // Back to the document.
    Page->BackButton->click();
    EXPECT_EQ(Window.GetActiveEditor(), Editor);
    CloseForm();
}

// The preview command run on another tab (Shift+F11) shows that tab's document, and the document list
// names it, so that what the remote-loads box allows is the document the list names.
TEST_F(PreviewPageTest, TheDocumentListNamesTheDocumentThePreviewCommandShows) {
    TKestMainForm& Window = MakeForm();
    ShowAndSettle(Window);
    TMorvaEditorSP* First = Window.NewEditor(WriteTestFile(Dir, "first.html", "<p>1</p>"));
    TMorvaEditorSP* Second = Window.NewEditor(WriteTestFile(Dir, "second.html", "<p>2</p>"));
    ASSERT_TRUE(First && Second && PumpUntil([&] { return !First->FLoading && !Second->FLoading; }));
    QAction* Command = Window.Action(QStringLiteral("SpTBXItemBrowserPreview1"));
    ASSERT_TRUE(Command);
    TTBXMorvaPreviewPanel* Page = nullptr;
    for (TMorvaEditorSP* Editor : {First, Second, First}) {
        SCOPED_TRACE(GetDocumentFileName(Editor).toStdString());
        const TTabItem Item = Window.FTabSets->GetEditorTabItem(Editor);
        Item.TabSet->setCurrentIndex(Item.Index);
        Command->trigger();
        Page = qobject_cast<TTBXMorvaPreviewPanel*>(Window.FFirstTab->currentWidget());
        ASSERT_TRUE(Page);
        Browsers.at(0)->Complete();
        EXPECT_EQ(Page->PreviewedEditor(), Editor);
        EXPECT_EQ(Page->DocumentListBox->currentText(), GetDocumentFileName(Editor));
        // The user looks at the list, as the next command finds it.
        Page->DocumentListBox->showPopup();
        Page->DocumentListBox->hidePopup();
        EXPECT_EQ(Page->DocumentListBox->currentText(), GetDocumentFileName(Editor));
    }
    CloseForm();
}

// Pictures of other hosts that stop coming in (the proxy cannot say whose a connection is) turn the
// remote-loads box off, and the page says why instead of leaving the box ticked over broken pictures.
TEST_F(PreviewPageTest, RemoteLoadsThatCannotComeInSayWhy) {
    TTBXMorvaPreviewPanel Page;
    Page.CreateContents();
    TFakeBrowser& Browser = *Browsers.at(0);
    const auto Editor = Document("p.html", "<img src=\"http://example.com/a.png\">");
    UpdateHTMLPreview(&Page, Editor.get(), false);
    Browser.Complete();
    Page.RemoteLoadBox->click();
    ASSERT_TRUE(Browser.Remote.last());
    Browser.Refusal = QStringLiteral("接続元のユーザーを確かめられません（socket: Operation not permitted）");
    Browser.OnRemoteLoadsRefused();
    ASSERT_TRUE(PumpUntil([&] { return !Page.RemoteLoadBox->isEnabled(); }));
    EXPECT_FALSE(Page.RemoteLoadBox->isChecked());
    EXPECT_TRUE(Page.RemoteLoadBox->toolTip().contains(Browser.Refusal)) << Page.RemoteLoadBox->toolTip().toStdString();
    QString Said;
    for (QWidget* Shown : QApplication::topLevelWidgets())
        if (auto* Box = qobject_cast<TMorvaMessageForm*>(Shown); Box && Box->isVisible()) {
            Said += Box->GetCopyText();
            Box->close();
        }
    EXPECT_TRUE(Said.contains(Browser.Refusal)) << Said.toStdString();
}

} // namespace
