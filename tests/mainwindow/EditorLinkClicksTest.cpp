// What a double click on a link in the editor does.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/FountainParser.h"
#include "mainwindow/EditorLinkClicks.h"
#include "settings/PrefsVariables.h"

namespace {

using EditorLinkClicks = MainWindowTest;

// DecideLinkClick turns a token's kind, its text and a browser flag into an action and a target
// string, and its result also depends on Prefs. The test therefore works in three stages, changing
// Prefs between them: browser and word selection on with the mailer off, then the mailer on, then
// browser and word selection off. A row moved to another stage may need another expected action.
TEST_F(EditorLinkClicks, ADoubleClickOpensOnlyWebAddressesAndSelectsOtherwise) {
    Prefs.FKidoBrowser = true;
    Prefs.FKidoMailer = false;
    Prefs.FWordSelect = true;
    const struct {
        int Kind;
        QString Token;
        bool Browser;
        TLinkAction Action;
        QString Target;
    } Cases[] = {
        {FountainKinds::KindUrl, QStringLiteral("https://example.org/a"), true, TLinkAction::Browser, QStringLiteral("https://example.org/a")},
        {FountainKinds::KindUrl, QStringLiteral("http://example.org"), false, TLinkAction::Shell, QStringLiteral("http://example.org")},
        {FountainKinds::KindUrl, QStringLiteral("www.example.org"), false, TLinkAction::Shell, QStringLiteral("http://www.example.org")},
        {FountainKinds::KindUrl, QStringLiteral("ftp://example.org/f"), true, TLinkAction::Browser, QStringLiteral("ftp://example.org/f")},
        {FountainKinds::KindUrl, QStringLiteral("file:///etc/passwd"), true, TLinkAction::SelectToken, QString()},
        {FountainKinds::KindMail, QStringLiteral("a@example.org"), false, TLinkAction::SelectToken, QString()},
        {0, QStringLiteral("word"), false, TLinkAction::SelectWord, QString()},
    };
    for (const auto& Case : Cases) {
        const TLinkClick Click = DecideLinkClick(Case.Kind, Case.Token, Case.Browser);
        EXPECT_EQ(Click.Action, Case.Action) << Case.Token.toStdString();
        EXPECT_EQ(Click.Target, Case.Target) << Case.Token.toStdString();
    }
    Prefs.FKidoMailer = true;
    const struct {
        QString Token;
        TLinkAction Action;
        QString Target;
    } Mail[] = {
        {QStringLiteral("a@example.org"), TLinkAction::Mailer, QStringLiteral("mailto:a@example.org")},
        {QStringLiteral(" first.last@example.org "), TLinkAction::Mailer, QStringLiteral("mailto:first.last@example.org")},
        // Fields after the address would tell the mailer what to attach or where to send.
        {QStringLiteral("a@example.org?attach=/etc/passwd"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@example.org&cc=b@example.org"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@b@example.org"), TLinkAction::SelectToken, QString()},
        {QStringLiteral("a@example.org/x"), TLinkAction::SelectToken, QString()},
    };
    // Spaces around an address are dropped before mailto: is put in front. A refused token gives
    // an empty target, not a shortened address.
    for (const auto& Case : Mail) {
        const TLinkClick Click = DecideLinkClick(FountainKinds::KindMail, Case.Token, false);
        EXPECT_EQ(Click.Action, Case.Action) << Case.Token.toStdString();
        EXPECT_EQ(Click.Target, Case.Target) << Case.Token.toStdString();
    }
    Prefs.FKidoBrowser = false;
    Prefs.FWordSelect = false;
    // The flag is true here, yet the address is just selected, because the preference is off. With
    // word selection off as well, a plain word gives None.
    EXPECT_EQ(DecideLinkClick(FountainKinds::KindUrl, QStringLiteral("http://x"), true).Action, TLinkAction::SelectToken);
    EXPECT_EQ(DecideLinkClick(0, QStringLiteral("word"), true).Action, TLinkAction::None);
}

} // namespace
