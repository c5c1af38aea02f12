/*
 * Carries out editor-window commands: encoding, quoting, status labels, file lock, history menu,
 * dated backups, link clicks and theme. The functions are free-standing and keep no state of their
 * own; they work on the form and editor passed in, on the settings in Prefs and on the main form
 * from GetMainForm. A change to an editor's fields reaches the labels, the menu checks and the
 * twin page only through explicit calls, so ChangeEncodingDialog makes them after writing the
 * fields. Decisions such as DecideLinkClick and MakeDatedBackupName return a value and leave the
 * acting to their callers.
 */
#include "mainwindow/KestWindowHelpers.h"

#include "base/ChgEncodeForm.h"
#include "services/CustomShortcuts.h"
#include "settings/DocumentMemory.h"
#include "services/DocumentOpening.h"
#include "services/DocumentSave.h"
#include "services/EditorHelpers.h"
#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "base/FileCopy.h"
#include "engine/FountainParser.h"
#include "base/FindStoreComponent.h"
#include "base/FormBroadcast.h"
#include "mainwindow/KestMainForm.h"
#include "mainwindow/MainUnit.h"
#include "base/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "base/MorvaUnicodeOpenLite.h"
#include "base/NeighbourServices.h"
#include "base/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "mainwindow/RuntimeSubmenus.h"
#include "settings/SettingsHelpers.h"
#include "base/SharedTexts.h"
#include "mainwindow/TBXMorvaDragPanel.h"
#include "mainwindow/TabButtonImages.h"
#include "services/TabSets.h"
#include "base/ThemeColors.h"
#include "services/WindowServices.h"
#include "base/UnitDialog.h"
#include "base/WindowHandles.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Pairs an editor encoding code, as held in FEncoding, with the object name of the action that
// stands for it.
struct TEncodingAction {
    int Code;
    const char* Name;
};
// The codes are the editor's own numbering, not the stored one the encoding dialog uses. The
// search takes the first match, so each code may stand here once; the order has no other meaning.
constexpr TEncodingAction kEncodingActions[] = {
    {0, "ActionSJIS"}, {1, "ActionUTF8"}, {10, "ActionUTF8N"}, {2, "ActionUNICODE"},
    {3, "ActionUNICODEBE"}, {6, "ActionJIS"}, {8, "ActionEUC"}, {11, "ActionUTF7"},
};

// Replaces the selection with its quoted form; a read-only editor is left alone. QuoteText turns
// an empty text into two quote characters.
void QuoteSelection(TMorvaEditorSP* Editor, char Quote) {
    if (Editor && !Editor->ReadOnly())
        Editor->SetSelText(QuoteText(Editor->GetSelText(), Quote));
}

} // namespace

QString EncodingActionName(int Code) {
    for (const TEncodingAction& Entry : kEncodingActions)
        if (Entry.Code == Code)
            return QString::fromLatin1(Entry.Name);
    // CheckEncodingActions relies on this empty name: it equals no entry of the table, so every
    // action ends up unchecked.
    return {};
}

// Visits the whole table instead of just the new action, so the mark of the previous encoding is
// cleared in the same pass. A null Editor clears all marks; Form must not be null. Actions the
// form does not have are skipped.
void CheckEncodingActions(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor) {
    const QString Checked = Editor ? EncodingActionName(Editor->FEncoding) : QString();
    for (const TEncodingAction& Entry : kEncodingActions)
        if (QAction* Item = Form->Action(QString::fromLatin1(Entry.Name))) {
            // An action shows a check mark only while it is checkable.
            Item->setCheckable(true);
            Item->setChecked(Checked == QLatin1String(Entry.Name));
        }
}

void ChangeEncodingDialog(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    if (!Form || !Editor)
        return;
    TFormChgEncode Dialog(Form);
    // The dialog works in the stored numbering, so the code is converted on the way in and back
    // again after OK.
    Dialog.EncodingCode = EditorToStoredEncoding(Editor->FEncoding);
    // A line end of 0 or less opens the dialog on 1. OK then writes the dialog's value to the
    // editor, so such a document leaves with a definite line end.
    Dialog.LineEndCode = Editor->FLineEnd > 0 ? Editor->FLineEnd : 1;
    if (Dialog.exec() == QDialog::Accepted) {
        Editor->FEncoding = StoredToEditorEncoding(Dialog.EncodingCode);
        Editor->FLineEnd = Dialog.LineEndCode;
        Editor->Modified = true;
        // The fields must be set by now, since the action marks and the labels are read from the
        // editor.
        CheckEncodingActions(Form, Editor);
        ShowEncodingLabels(Form, Editor);
        Form->UpdateStatusLabels(Editor, 0);
    }
    // Also reached after a cancel, when the twin is given the editor's unchanged values.
    SyncTwinPageEditor(Editor);
}

void ShowEncodingLabels(TTabEditorBasicForm* Form, const TMorvaEditorSP* Editor) {
    if (!Form || !Editor)
        return;
    int LineEnd = Editor->FLineEnd;
    SetStatusItemText(Form->findChild<QWidget*>(QStringLiteral("TBXLabelMoji")), GetEncodingNameW(Editor->FEncoding, false),
                      EncodingHint());
    SetStatusItemText(Form->findChild<QWidget*>(QStringLiteral("TBXLabelICr")),
                      QString::fromLatin1(GetLineEndName(LineEnd)), LineBreakHint());
}

// Copies one way, from Editor to its twin, and does nothing when there is no main form, paired
// panel or other editor. The text and the Modified flag are not among the things copied, so a new
// per-document setting has to be added here to follow along.
void SyncTwinPageEditor(TMorvaEditorSP* Editor) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    TTBXMorvaDragPanel* Twin = Main && Editor ? Main->FTabSets->FindPairedPanelOfEditor(Editor) : nullptr;
    TMorvaEditorSP* Other = Twin ? Twin->GetMainEditor() : nullptr;
    // The paired panel may answer with the editor itself; there is then nothing to copy.
    if (!Other || Other == Editor)
        return;
    Other->SetWordWrap(Editor->WordWrap());
    Other->SetFountain(Editor->Fountain());
    Other->SetPopupMenu(Editor->PopupMenu());
    Other->ShowScrollBars(Editor->ScrollBars());
    Other->FFileName = Editor->FFileName;
    Other->SetReadOnly(Editor->ReadOnly());
    Other->FEncoding = Editor->FEncoding;
    Other->FLineEnd = Editor->FLineEnd;
}

// The order matters: the reload mark is dealt with first, then a failed load ends the work, then
// colouring, twin and carets follow. Bookmarks, history and focus come last, and a reload leaves
// before the stored bookmarks are read.
void AfterDocumentLoaded(TMorvaEditorSP* Editor) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Main || !Editor)
        return;
    // Taken before the success test, so this step happens for a failed load too.
    const bool Reloaded = TakeReloadMark(Editor);
    if (!Editor->FLoadSucceeded)
        return;
    // A page source handed over by the browser's view-source loader is HTML, whatever the cache file's
    // extension: its page asks for the HTML colouring.
    auto* Page = qobject_cast<TTBXMorvaDragPanel*>(Main->GetDiffPage(Editor));
    // A page without this property gives an invalid variant, which counts as false.
    if (Page && Page->property("ViewSource").toBool())
        Page->RequestHTMLColouring();
    // The partner page on the second tab bar shows the document just read.
    SyncTwinPageEditor(Editor);
    // A split page's second editor shares the rows; its caret goes where the first one's did.
    if (Page && Page->IsSplit())
        for (TMorvaEditorSP* Other : Page->findChildren<TMorvaEditorSP*>())
            if (Other != Editor)
                ApplyPendingCaret(Other);
    // A reload keeps the bookmarks the document had (newer than the stored ones) and stops there.
    if (Reloaded) {
        ReapplyBookmarks(Editor);
        // Leaving here also skips the history panel and the focus change, so a reload does not
        // move the focus from this function.
        return;
    }
    if (Prefs.FSaveShiori)
        ReadBookmarkHistory(Editor);
    // The window's document-opened step: the side panel's histories.
    Main->ShowHistory(Editor->FFileName);
    // With a second tab set the focus is left where it is.
    if (!Main->HasSecondTabSet())
        FocusControlSafe(Editor);
}

bool UsesRelativeLinks(const TMorvaEditorSP* Editor) {
    return Prefs.FRelativePath && IsHTMLEditor(Editor) && HasHTMLFeatures();
}

// Example: it's with a single quote becomes 'it''s'. An empty text gives just the opening and
// closing quote.
std::string QuoteText(const std::string& Text, char Quote) {
    std::string Quoted(1, Quote);
    // Works byte by byte. In Shift_JIS and UTF-8 the values of ' and " do not occur inside a
    // multi-byte character, so no character is split by the doubling.
    for (char Byte : Text) {
        Quoted += Byte;
        if (Byte == Quote)
            Quoted += Quote;
    }
    return Quoted + Quote;
}

void QuoteSelectionSingle(TMorvaEditorSP* Editor) { QuoteSelection(Editor, '\''); }
void QuoteSelectionDouble(TMorvaEditorSP* Editor) { QuoteSelection(Editor, '"'); }

// Null, a widget that is not a QLabel, and a label that is hidden itself or through a parent are
// all passed over. Callers can therefore hand in a findChild result unchecked, but a hidden label
// keeps its old text until a later call finds it visible.
void SetStatusItemText(QWidget* Item, const QString& Caption, const QString& Hint) {
    auto* Label = qobject_cast<QLabel*>(Item);
    if (!Label || !Label->isVisible())
        return;
    // An unchanged caption is not set again, which spares the label needless work when the status
    // is refreshed often.
    if (Label->text() != Caption)
        Label->setText(Caption);
    Label->setToolTip(Hint);
}

void SetStatusItemTextFitted(QWidget* Item, const QString& Caption, const QString& Hint) {
    SetStatusItemText(Item, Caption, Hint);
    if (!Item || !Item->isVisible())
        return;
    const QWidget* Main = GetMainForm();
    const QFontMetrics Metrics(Main ? Main->font() : Item->font());
    // The width of "99" is the floor, so short captions do not make the item shrink. If "99" takes
    // 14 pixels, a caption of 7 gives 26 and one of 40 gives 52.
    Item->setFixedWidth(std::max(Metrics.horizontalAdvance(QStringLiteral("99")), Metrics.horizontalAdvance(Caption)) + 12);
}

// Example: C:/work/docs/a.txt is tried as .../work/docs/a.txt, then .../docs/a.txt, then
// .../a.txt, and the first that fits is returned.
QString ShortenPathToWidth(const QString& Path, int Width) {
    const QWidget* Main = GetMainForm();
    const QFontMetrics Metrics(Main ? Main->font() : QApplication::font());
    if (Metrics.horizontalAdvance(Path) <= Width)
        return Path;
    // Leading folders give way to ".../" one by one; the file name stays as long as it can.
    QStringList Parts = Path.split(QLatin1Char('/'));
    while (Parts.size() > 1) {
        Parts.removeFirst();
        const QString Shortened = QStringLiteral(".../") + Parts.join(QLatin1Char('/'));
        // The last part is returned whether it fits or not, so the loop always ends here.
        // elidedText leaves a fitting text as it is and cuts a too wide one on the left, which
        // keeps the extension in view.
        if (Metrics.horizontalAdvance(Shortened) <= Width || Parts.size() == 1)
            return Metrics.elidedText(Shortened, Qt::ElideLeft, Width);
    }
    // Reached only by a too wide path without any slash.
    return Metrics.elidedText(Path, Qt::ElideLeft, Width);
}

// The lock belongs to the editor that GetMainEditor answers for the given one, or to Editor itself
// without a form. A document without a file name has nothing to lock.
void SetExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor, bool On) {
    TMorvaEditorSP* Main = Form ? Form->GetMainEditor(Editor) : Editor;
    if (!Main || Main->FFileName.isEmpty())
        return;
    const bool Locked = Main->FLockStream.IsHeld();
    // Asking for the state already held does nothing, so the file is not locked twice.
    if (Locked == On)
        return;
    if (!On) {
        Main->Unlock();
        return;
    }
    if (!Main->LockEditorFile(true))
        ShowMessageW(Main->FFileName + QStringLiteral("\r\n\r\n他のアプリケーションによって、書き込みが禁止されています。\r\n"
                                                     "排他制御に失敗しました。"),
                     Form);
}

void ToggleExclusiveLock(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    TMorvaEditorSP* Main = Form ? Form->GetMainEditor(Editor) : Editor;
    if (!Main)
        return;
    // The state is read from the same main editor that SetExclusiveLock will look up, so the
    // request is always the opposite of what is held. The label is refreshed afterwards even if
    // the lock failed, and so shows the real result.
    SetExclusiveLock(Form, Editor, !Main->FLockStream.IsHeld());
    if (Form)
        Form->UpdateShareLabel();
}

void StoreFindState(TTabEditorBasicForm* Form) {
    auto* Main = qobject_cast<TKestMainForm*>(GetMainForm());
    if (!Form || !Main || !Prefs.FShareSearch)
        return;
    // Records which window the search state came from, as its handle widened to 64 bits.
    Main->FindStoreComponent1->setProperty("Tag", QVariant::fromValue<qlonglong>(WindowHandleOf(Form)));
    Main->FindStoreComponent1->SetSearchState(Form->FindString, Form->SearchOptions, Form->ExSearchOptions);
}

void BuildFileHistoryMenu(TTabEditorBasicForm* Form, bool Keep) {
    auto* History = Form->findChild<QMenu*>(QStringLiteral("mnuHistory"));
    if (!History)
        return;
    // With Keep the entries already in the menu stay and the new ones are added after them.
    if (!Keep)
        History->clear();
    // Without the global lists the menu still gets its separator and clear item.
    if (const TGlobalLists* Lists = GlobalLists())
        AddListMenuItems(*Form, *History, Lists->RecentFiles, true, -1, likOpenFile, 0, 103);
    History->addSeparator();
    QAction* Clear = History->addAction(QStringLiteral("ファイル履歴のクリア(&C)"));
    Clear->setObjectName(QStringLiteral("ClearFileHistory1"));
    Clear->setProperty("ImageIndex", 109);
    // Form is the connection's context object, so Qt drops the connection when the form is
    // destroyed and the captured pointer is not used after that. The lists are fetched again at
    // the click, and cleared only once the user agrees.
    QObject::connect(Clear, &QAction::triggered, Form, [Form] {
        if (TGlobalLists* Lists = GlobalLists(); Lists && AskClearHistory(*Form, QStringLiteral("ファイル履歴")))
            Lists->RecentFiles.Clear();
    });
    // Comes last, because the shortcuts can only be given to items already in the menu.
    ApplyCustomShortcuts(*History);
}

void OpenFromHistoryItem(TTabEditorBasicForm* Form, QAction* Item) {
    if (Form && Item && !Item->toolTip().isEmpty())
        Form->OpenChosenFile(Item->toolTip());
}

// For report.v2.txt mode 0 gives report.v2_yyyyMMdd.txt with the day filled in, since only the
// last extension is split off. Another mode gives yyyyMMdd/report.v2.txt. The time of day is not
// part of the name, so a second backup on the same day is proposed under the same name.
QString MakeDatedBackupName(const QString& FileName, int Mode, const QDateTime& Now) {
    const QFileInfo Info(FileName);
    const QString Date = Now.toString(QStringLiteral("yyyyMMdd"));
    if (Mode != 0)
        return Info.dir().filePath(Date + QLatin1Char('/') + Info.fileName());
    // A file without an extension gets no trailing dot.
    const QString Suffix = Info.suffix().isEmpty() ? QString() : QLatin1Char('.') + Info.suffix();
    return Info.dir().filePath(Info.completeBaseName() + QLatin1Char('_') + Date + Suffix);
}

bool CopyBackup(QWidget* Form, const TMorvaEditorSP* Editor, const QString& Destination) {
    // Missing input is answered false without a message; only a failed copy is reported.
    if (!Editor || Editor->FFileName.isEmpty() || Destination.isEmpty())
        return false;
    // The result is not tested here: if the folder could not be made, the copy fails and that is
    // what the user is told.
    QDir().mkpath(QFileInfo(Destination).path());
    // Copies the file on disk, so edits not yet saved are not in the backup.
    if (CopyFileKeepDateW(Editor->FFileName, Destination))
        return true;
    ShowMessageW(QStringLiteral("ファイル %1 が作成できません").arg(Destination), Form);
    return false;
}

void ManualBackupCopy(TTabEditorBasicForm* Form, TMorvaEditorSP* Editor) {
    if (!Editor || IsEditorBusy(Editor) || Editor->FFileName.isEmpty())
        return;
    const bool Inverted = QApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    // Ctrl turns 0 into 1 and any other mode into 0.
    const int Mode = Inverted ? (Prefs.FHandBackup == 0 ? 1 : 0) : Prefs.FHandBackup;
    const QFileInfo Proposed(MakeDatedBackupName(Editor->FFileName, Mode, QDateTime::currentDateTime()));
    // Made before the dialog opens, so that the proposed folder exists when the dialog starts in
    // it.
    QDir().mkpath(Proposed.path());
    TUnicodeSaveLiteDialog BackupDialog1(Form);
    BindSaveDialogToForm(BackupDialog1, Form);
    PrepareBackupDialog(BackupDialog1, Proposed.fileName(), Proposed.path(), QFileInfo(Editor->FFileName).suffix());
    // The handler refers to the local dialog, which itself holds the handler, so the reference
    // lasts as long as it is needed.
    BackupDialog1.OnTypeChange = [&BackupDialog1](QObject*) {
        if (auto* Main = qobject_cast<TFormQuilletHidden*>(GetMainForm()))
            Main->BackupDialog1TypeChange(BackupDialog1);
    };
    if (BackupDialog1.Execute())
        CopyBackup(Form, Editor, BackupDialog1.FileName);
}

// Opens nothing itself. A link whose setting is off, or whose address is refused, falls through to
// selecting the token; for example a "file:" address fails the scheme test and ends as
// SelectToken.
TLinkClick DecideLinkClick(int Kind, const QString& Token, bool BrowserExists) {
    const bool Url = Kind == FountainKinds::KindUrl, Mail = Kind == FountainKinds::KindMail;
    if (Url && Prefs.FKidoBrowser) {
        QString Address = Token.trimmed();
        // Without a scheme the address would fail the test below, so it gets one first.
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
    // Ordinary text, neither URL nor mail, is governed by the word setting alone.
    return {Prefs.FWordSelect ? TLinkAction::SelectWord : TLinkAction::None, {}};
}

void EditorLinkClick(TTabEditorBasicForm*, TMorvaEditorSP* Editor) {
    // With all three settings off a double click does nothing here; otherwise DecideLinkClick
    // would still select a link's token.
    if (!Editor || !(Prefs.FKidoBrowser || Prefs.FKidoMailer || Prefs.FWordSelect))
        return;
    const QString Browser = SJISToWide(Prefs.FDblClickBrowser);
    // The browser counts as present only if the setting names an existing file; a folder does not
    // count, and the link then goes to the desktop's handler.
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

void ApplyThemeToWindow(QWidget* Window) {
    if (!Window)
        return;
    // Starts from the application's palette, not the window's own, so colours given to the window
    // by an earlier theme are not fed into the new ones.
    Window->setPalette(CurrentTheme().Palette(QApplication::palette()));
    Window->update();
}

// The theme is switched first, because the window colours below are taken from the current theme.
// The broadcast goes last, when the main window and the tab images have already been updated.
void ApplyTheme(bool Broadcast) {
    // A name the table does not hold leaves the theme as it is.
    TBXSetTheme(QString::fromStdString(Prefs.FThemeString));
    ApplyThemeToWindow(GetMainForm());
    // A main window of another type, or none, has its tab button images skipped.
    if (auto* Main = qobject_cast<TKestMainForm*>(MainWindowForm.data()))
        UpdateTabButtonImages(*Main);
    RefreshTabItemImages();
    if (Broadcast)
        BroadcastToEditorWindows(WM_THEMECHANGED, true);
}
