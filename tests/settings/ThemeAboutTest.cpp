// The theme chooser, the link label and the about box.
#include "tests/settings/SettingsFixture.h"

#include "settings/dialogs/About.h"
#include "platform/OnigLibrary.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsLoad.h"
#include "base/system/VersionTexts.h"
#include "base/controls/ThemeColors.h"
#include "settings/dialogs/URLLabel.h"
#include "settings/dialogs/UnitTheme.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QEnterEvent>
#include <QTest>

namespace {

// The tests here change three things that live as long as the process: the current theme, the
// forced load failure of the library and the version resource. TearDown puts each back, so no test
// sees what the one before it left, whatever order they run in.
class ThemeAbout : public SettingsFixture {
protected:
    void TearDown() override {
        TBXSetTheme(QStringLiteral("Default"));
        TOnigLibrary::ForceLoadFailure(false);
        SetVersionResource(std::nullopt);
        SettingsFixture::TearDown();
    }
};

TEST_F(ThemeAbout, TheChooserListsEveryThemeSortedWithTheCurrentOneSelected) {
    ReloadSettings(true);
    // Set after the settings are loaded, so that loading cannot overwrite it, and before the
    // dialog is made, which takes its selected row from it.
    Prefs.FThemeString = "Whidbey";
    TFormTheme Dialog(nullptr, nullptr);
    Dialog.show();
    QStringList Shown;
    for (int Row = 0; Row < Dialog.ListBox1->count(); ++Row)
        Shown << Dialog.ListBox1->item(Row)->text();
    QStringList Sorted = InstalledThemeNames();
    // QStringList::sort is case-sensitive by default, so the chooser has to list capitals before
    // small letters.
    Sorted.sort();
    EXPECT_EQ(Shown, Sorted);
    // The fixed count also keeps the comparison above from passing on two empty lists. It has to
    // change whenever a theme is added or removed.
    EXPECT_EQ(Shown.size(), 28);
    ASSERT_NE(Dialog.ListBox1->currentItem(), nullptr);
    EXPECT_EQ(Dialog.ListBox1->currentItem()->text(), QStringLiteral("Whidbey"));
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("テーマ設定"));
}

TEST_F(ThemeAbout, EnterAppliesAndStaysOpenEscClosesWithoutApplying) {
    ReloadSettings(true);
    int Applied = 0;
    // The callback reads the theme name from Prefs, so the dialog has to write the chosen name
    // there before it calls back. The check that the current theme is Eos fails if the order is
    // turned round.
    TFormTheme Dialog(nullptr, [&] {
        ++Applied;
        TBXSetTheme(QString::fromStdString(Prefs.FThemeString));
    });
    Dialog.show();
    Dialog.ListBox1->setCurrentItem(Dialog.ListBox1->findItems(QStringLiteral("Eos"), Qt::MatchExactly).first());
    QTest::keyClick(Dialog.ListBox1, Qt::Key_Return);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Prefs.FThemeString, "Eos");
    EXPECT_EQ(StoredText("MAIN", "FThemeString"), "Eos"); // stored at once
    EXPECT_EQ(CurrentTheme().Name(), QStringLiteral("Eos"));
    EXPECT_TRUE(Dialog.isVisible());

    // Moving the selection alone changes nothing: Roma is selected when Esc closes the dialog, yet
    // the count stays at 1 and the setting stays "Eos".
    Dialog.ListBox1->setCurrentItem(Dialog.ListBox1->findItems(QStringLiteral("Roma"), Qt::MatchExactly).first());
    QTest::keyClick(Dialog.ListBox1, Qt::Key_Escape);
    EXPECT_FALSE(Dialog.isVisible());
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Prefs.FThemeString, "Eos");
}

TEST_F(ThemeAbout, EveryThemeIsReadableLightOrDark) {
    for (const QString& Name : TBXThemeNames()) {
        ASSERT_TRUE(TBXSetTheme(Name));
        const TThemeColors& Colours = CurrentTheme().Colors();
        // HSL lightness runs from 0 to 255. Text of lightness 0 therefore needs a toolbar and a
        // window of at least 120, and text of 255 needs them at 135 or less.
        const auto Lightness = [](QRgb Colour) { return QColor::fromRgb(Colour).lightness(); };
        EXPECT_GE(std::abs(Lightness(Colours.Text) - Lightness(Colours.Toolbar)), 120) << Name.toStdString();
        EXPECT_GE(std::abs(Lightness(Colours.Text) - Lightness(Colours.Window)), 120) << Name.toStdString();
        // The dark-face themes are dark, the others light.
        const bool Dark = Name == QLatin1String("Eos") || Name == QLatin1String("Uista");
        // The comparison works both ways: a dark theme that turned light fails, and so does a
        // light one whose toolbar falls below 128. A new dark theme has to be added to the
        // condition above.
        EXPECT_EQ(Lightness(Colours.Toolbar) < 128, Dark) << Name.toStdString();
    }
}

TEST_F(ThemeAbout, TheVersionLineComesFromTheFileVersion) {
    SetVersionResource(TVersionResource{{QStringLiteral("041104B0")},
                                        {{QStringLiteral("\\StringFileInfo\\041104B0\\FileVersion"),
                                          QStringLiteral("1.10.2.1")}}});
    EXPECT_EQ(TAboutBox(nullptr).Version->text(), QStringLiteral("r.1.10.2 Build 1"));
    SetVersionResource(std::nullopt);
    // A new box is made for each check, because the text is set while the box is being built.
    EXPECT_EQ(TAboutBox(nullptr).Version->text(), QStringLiteral("バージョン情報がありません。"));
}

TEST_F(ThemeAbout, TheLibraryLineShowsOnlyWhenTheLibraryLoads) {
    // The switch has to be set before the box is made, since the box chooses its height and its
    // labels then.
    TOnigLibrary::ForceLoadFailure(true);
    TAboutBox Without(nullptr);
    EXPECT_EQ(Without.height(), TAboutBox::kDesignHeight);
    // The box is never shown, so isVisible would be false for every label. isVisibleTo tells
    // whether the label would appear once the box does.
    EXPECT_FALSE(Without.LabelOnigVersion->isVisibleTo(&Without));
    EXPECT_FALSE(Without.LabelOnigCopyright->isVisibleTo(&Without));
    EXPECT_TRUE(Without.LabelOnigVersion->text().isEmpty());

    TOnigLibrary::ForceLoadFailure(false);
    const TOnigLibrary* Library = TOnigLibrary::Get();
    ASSERT_NE(Library, nullptr) << "the library is installed with the other packages";
    TAboutBox With(nullptr);
    EXPECT_EQ(With.height(), TAboutBox::kDesignHeight + With.LabelOnigCopyright->height());
    EXPECT_EQ(With.LabelOnigVersion->text(),
              QStringLiteral("鬼車 (libonig.so.5) ver ") + QString::fromLatin1(Library->Version()));
    EXPECT_EQ(With.LabelOnigCopyright->text(), QString::fromLatin1(Library->Copyright()));
    EXPECT_TRUE(With.LabelOnigCopyright->isVisibleTo(&With));
}

TEST_F(ThemeAbout, LinksAreBlueAndWhiteOnTheDarkFaceThemes) {
    const struct {
        const char* Theme;
        QColor Link;
    } Cases[] = {{"Default", Qt::blue}, {"Eos", Qt::white}, {"uista", Qt::white}, {"Roma", Qt::blue}};
    for (const auto& Case : Cases) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Case.Theme)));
        TAboutBox Box(nullptr);
        EXPECT_EQ(Box.URLLabelMail->FontColor(), Case.Link) << Case.Theme;
        EXPECT_EQ(Box.URLLabelWeb->FontColor(), Case.Link) << Case.Theme;
        EXPECT_TRUE(Box.URLLabelMail->Executable());
    }
}

TEST_F(ThemeAbout, EnterOrOKClosesTheAboutBox) {
    TAboutBox Box(nullptr);
    Box.show();
    QTest::keyClick(&Box, Qt::Key_Return);
    EXPECT_FALSE(Box.isVisible());
    // The same box is shown again, so closing may only hide it; a box that deleted itself on
    // closing would break here, as it stands on the stack.
    Box.show();
    Box.OKButton->click();
    EXPECT_FALSE(Box.isVisible());
    EXPECT_EQ(Box.windowTitle(), QStringLiteral("バージョン情報"));
}

TEST(URLLabel, OnlyWebAndMailAddressesAreOpened) {
    const struct {
        const char* Text;
        const char* Opened; // empty: nothing
    } Cases[] = {
        {"https://morva.example/quillet/", "https://morva.example/quillet/"},
        {"http://morva.example", "http://morva.example"},
        {"mailto:someone@morva.example", "mailto:someone@morva.example"},
        {" someone@morva.example ", "mailto:someone@morva.example"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"ssh://host/", ""},
        {"", ""},
    };
    for (const auto& Case : Cases) {
        const std::optional<QUrl> Target = TURLLabel::LinkTarget(QString::fromUtf8(Case.Text));
        // No target becomes an empty string here, which is how the table writes "nothing is
        // opened".
        EXPECT_EQ(Target ? Target->toString() : QString(), QString::fromUtf8(Case.Opened)) << Case.Text;
    }
}

TEST(URLLabel, ColoursFollowTheMouseAndOnlyAnExecutableLabelOpens) {
    std::vector<QUrl> Opened;
    const auto Saved = TURLLabel::OpenLink;
    // OpenLink is shared by all labels. The replacement records the address instead of starting a
    // browser, and it refers to the local Opened, so the saved function must be back before this
    // test ends.
    TURLLabel::OpenLink = [&](const QUrl& Url) {
        Opened.push_back(Url);
        return true;
    };
    TURLLabel Label(nullptr);
    Label.setText(QStringLiteral("someone@morva.example"));
    Label.resize(200, 20);
    Label.SetFontColor(Qt::blue);
    EXPECT_EQ(Label.HotColor(), QColor(0, 255, 255));
    EXPECT_EQ(Label.PushedColor(), QColor(255, 0, 0));
    EXPECT_TRUE(Label.HotTrack());
    EXPECT_FALSE(Label.Executable());
    EXPECT_EQ(Label.cursor().shape(), Qt::PointingHandCursor);

    QEnterEvent Enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&Label, &Enter);
    EXPECT_EQ(Label.FontColor(), Label.HotColor());
    QTest::mousePress(&Label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Label.FontColor(), Label.PushedColor());
    EXPECT_TRUE(Opened.empty());
    QTest::mouseRelease(&Label, Qt::LeftButton, {}, QPoint(5, 5));
    // The mouse is still over the label after the release, so the colour goes back to hot and not
    // to the resting blue.
    EXPECT_EQ(Label.FontColor(), Label.HotColor());
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(&Label, &Leave);
    EXPECT_EQ(Label.FontColor(), QColor(Qt::blue));

    Label.SetExecutable(true);
    QTest::mouseClick(&Label, Qt::LeftButton, {}, QPoint(5, 5));
    // Exactly one address shows two things: the click just made opened its link, and the earlier
    // press and release, made while the label was not executable, opened nothing.
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0], QUrl(QStringLiteral("mailto:someone@morva.example")));
    Label.setText(QStringLiteral("/usr/bin/xterm"));
    QTest::mouseClick(&Label, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Opened.size(), 1u);
    TURLLabel::OpenLink = Saved;
}

} // namespace
