/*
 * Splits a double click into a decision and its execution. DecideLinkClick turns the token kind
 * and the global settings into an action with its target and starts nothing itself.
 * EditorLinkClick reads the token from the editor, asks for that decision and carries it out.
 */
#include "mainwindow/EditorLinkClicks.h"

#include "editor/MorvaEditorSP.h"
#include "encoding/EncodingCodes.h"
#include "engine/FountainParser.h"
#include "settings/PrefsVariables.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

TLinkClick DecideLinkClick(int Kind, const QString& Token, bool BrowserExists) {
    const bool Url = Kind == FountainKinds::KindUrl, Mail = Kind == FountainKinds::KindMail;
    // A link whose scheme is not one of the three below is not returned from this block. It falls
    // through to SelectToken, so it is marked in the text but not opened.
    if (Url && Prefs.FKidoBrowser) {
        QString Address = Token.trimmed();
        if (Address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
            Address.prepend(QStringLiteral("http://"));
        const QString Scheme = QUrl(Address).scheme().toLower();
        if (Scheme == QStringLiteral("http") || Scheme == QStringLiteral("https") || Scheme == QStringLiteral("ftp"))
            return {BrowserExists ? TLinkAction::Browser : TLinkAction::Shell, Address};
    }
    if (Mail && Prefs.FKidoMailer) {
        // Only a bare address: fields such as "?attach=" would let a text tell the mailer what to do.
        static const QRegularExpression Address(QStringLiteral("^[^\\s@?&=#/:\\\\]+@[^\\s@?&=#/:\\\\]+$"));
        const QString Trimmed = Token.trimmed();
        if (Address.match(Trimmed).hasMatch()) {
            QUrl Url;
            Url.setScheme(QStringLiteral("mailto"));
            Url.setPath(Trimmed);
            return {TLinkAction::Mailer, Url.toString()};
        }
    }
    if (Url || Mail)
        return {TLinkAction::SelectToken, {}};
    // Reached only by tokens that are neither kind of link. A link whose opening is switched off
    // has already been answered with SelectToken, whatever FWordSelect says.
    return {Prefs.FWordSelect ? TLinkAction::SelectWord : TLinkAction::None, {}};
}

void EditorLinkClick(TTabEditorBasicForm*, TMorvaEditorSP* Editor) {
    // With all three settings off the click does nothing, so links are not selected here either,
    // although DecideLinkClick alone would answer SelectToken for them.
    if (!Editor || !(Prefs.FKidoBrowser || Prefs.FKidoMailer || Prefs.FWordSelect))
        return;
    const QString Browser = SJISToWide(Prefs.FDblClickBrowser);
    // The configured browser counts only when its path names an existing file. A missing file or a
    // directory makes the decision fall back to the shell.
    const TLinkClick Click = DecideLinkClick(Editor->TokenKindFromCaret(), SJISToWide(Editor->TokenFromCaret()),
                                             !Browser.isEmpty() && QFileInfo(Browser).isFile());
    switch (Click.Action) {
    case TLinkAction::Browser:
        QProcess::startDetached(Browser, {Click.Target});
        break;
    case TLinkAction::Shell:
    case TLinkAction::Mailer:
        QDesktopServices::openUrl(QUrl(Click.Target));
        break;
    case TLinkAction::SelectToken:
        Editor->SelectTokenFromCaret();
        break;
    case TLinkAction::SelectWord:
        Editor->SelectTokenAtCaret();
        break;
    case TLinkAction::None:
        break;
    }
}
