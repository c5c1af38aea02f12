/*
 * Gives the program's windows a shared set of free functions: showing and hiding the window family
 * and its tray icon, telling kinds of page and editor apart, pushing preferences into an editor,
 * and handling bookmarks, number commands, quoted pasting and folders. The state they share is
 * small: MainWindowForm, the settings in Prefs, and a remembered tray icon with a separate shown
 * flag. Questions about documents go through FamilyWindows and then the page editors of each
 * window. Text for wrapping and quoting is handled as CP932 bytes, so widths count bytes rather
 * than characters. CreateTrayWindow has to run before AddTrayIcon can put an icon on screen.
 */
#include "mainwindow/MainUnit.h"

#include "platform/Cp932.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "settings/ExtPrefsObj.h"
#include "engine/EditorStrings.h"
#include "engine/EditorWrap.h"
#include "editor/EditorFocus.h"
#include "editor/FirstVerticalLine.h"
#include "platform/FileFacts.h"
#include "base/FormGuards.h"
#include "base/ItemCaptions.h"
#include "base/KeyMacro.h"
#include "mainwindow/QuilletHidden.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "tools/MorvaEditorSPQuDiff.h"
#include "editor/MorvaEditorSPQuDummy.h"
#include "base/MorvaUnicodeFolderDlg.h"
#include "mainwindow/KestMainForm.h"
#include "base/NeighbourServices.h"
#include "base/OwnedForm.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsHelpers.h"
#include "engine/StreamIdents.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"
#include "mainwindow/TabEditorBasicForm.h"
#include "base/UnavailableReasons.h"
#include "base/WindowFront.h"
#include "base/WindowHandles.h"
#include "base/OwnWindowPlacement.h"
#include "services/ImeSwitching.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QUrl>

#include <set>

namespace {

// The main window's key macro, when it was set to this editor, plays Times times over. A run that
// takes a while shows how far it is, and Esc (or 中止) stops it after the round being played.
void PlayKeyMacroTimes(TMorvaEditorSP* Editor, int Times) {
    TMorvaKeyMacro* Macro = MainKeyMacro();
    if (!Macro || Macro->Control() != Editor)
        return;
    QProgressDialog Progress(QStringLiteral("キーマクロを実行しています。Esc で中止します。"), QStringLiteral("中止"), 0,
                             Times, Editor->window());
    Progress.setWindowTitle(QStringLiteral("キーマクロ連続実行"));
    Progress.setWindowModality(Qt::WindowModal);
    // Qt brings the dialog up only when it expects the run to outlast half a second, so a quick
    // macro does not flash a window.
    Progress.setMinimumDuration(500);
    // Esc rejects the dialog without cancelling it.
    bool Stopped = false;
    QObject::connect(&Progress, &QProgressDialog::canceled, [&Stopped] { Stopped = true; });
    QObject::connect(&Progress, &QDialog::rejected, [&Stopped] { Stopped = true; });
    QElapsedTimer SinceShown;
    SinceShown.start();
    // One update spans all the rounds, so the editor is not refreshed separately for each; both
    // ways out of the loop below must close it.
    Editor->Lines()->BeginUpdate();
    try {
        // The state is tested again before every round, so the run ends as soon as the macro is no
        // longer in the recorded state. Times of 0 plays nothing.
        for (int Round = 0; Round < Times && Macro->State() == TKeyMacro::ksRecorded; ++Round) {
            // The window and the keys are looked at a few times a second, not at every round.
            if (Round == 0 || SinceShown.hasExpired(50)) {
                // For a window-modal dialog setValue also processes pending events. That is where
                // a click on the button or Esc gets through and sets Stopped; without this call
                // the loop could not be interrupted.
                Progress.setValue(Round);
                SinceShown.restart();
            }
            if (Stopped)
                break;
            Macro->Execute();
        }
    } catch (...) {
        // The update must be closed before the exception leaves. ApplyNumberInput, the caller,
        // then swallows it if it is a std::exception.
        Editor->Lines()->EndUpdate();
        throw;
    }
    Editor->Lines()->EndUpdate();
    FocusControlSafe(Editor);
    Editor->viewport()->update();
}

// The icon belongs to the main form, and QPointer turns null when it is destroyed, so TrayIcon()
// gives null afterwards rather than a dangling pointer.
QPointer<QSystemTrayIcon>& TheTrayIcon() {
    static QPointer<QSystemTrayIcon> icon;
    return icon;
}

bool& TrayIconFlag() {
    static bool shown = false;
    return shown;
}

// The top-level windows of the family in the application's order.
QList<QWidget*> FamilyWindows() {
    QList<QWidget*> Forms;
    for (QWidget* Form : QApplication::topLevelWidgets())
        if (IsMainFamilyWindow(Form))
            Forms.append(Form);
    return Forms;
}

} // namespace

// ---- window family and tray -----------------------------------------------------------------------

QWidget* GetMainForm() { return MainWindowForm; }

// Reads the shortcuts from the main window's menu actions by name, so keys the user has reassigned
// there are picked up. If the main form is missing or of another class, the default-constructed
// set comes back.
TMainEditShortcuts CopyEditShortcuts() {
    TMainEditShortcuts Keys;
    auto* Main = qobject_cast<TTabEditorBasicForm*>(GetMainForm());
    if (!Main)
        return Keys;
    const auto Key = [Main](const char* MenuItem, int Index) {
        QAction* Item = Main->Action(QString::fromLatin1(MenuItem));
        // Index 0 is the first shortcut and 1 the alternative. value() gives an empty key sequence
        // when the action has fewer, so an action with one key leaves its second entry empty.
        return Item ? Item->shortcuts().value(Index) : QKeySequence();
    };
    Keys.Cut = Key("EditCut1", 0);
    Keys.Copy = Key("EditCopy1", 0);
    Keys.Paste = Key("EditPaste1", 0);
    Keys.SelectAll = Key("EditSelectAll1", 0);
    Keys.Undo = Key("EditUndo1", 0);
    Keys.Cut2 = Key("EditCut1", 1);
    Keys.Copy2 = Key("EditCopy1", 1);
    Keys.Paste2 = Key("EditPaste1", 1);
    return Keys;
}

bool IsMainFamilyWindow(QWidget* Form) { return Form && (Form == MainWindowForm || AsEditorWindow(Form)); }

// A form that is not an editor window counts as tabbed; the answer is false only for an editor
// window that floats.
bool IsTabbedWindow(QWidget* Form) {
    TTabEditorBasicForm* Window = AsEditorWindow(Form);
    return !Window || !Window->IsFloatingWindow();
}

void ShowMainFamilyWindows() {
    for (QWidget* Form : FamilyWindows())
        if (Form->isHidden())
            Form->show();
}

// Goes through the windows in the reverse of the order ShowMainFamilyWindows uses. The list is a
// snapshot, so hiding a window does not disturb the loop.
void HideMainFamilyWindows() {
    const QList<QWidget*> Forms = FamilyWindows();
    for (auto It = Forms.rbegin(); It != Forms.rend(); ++It)
        if ((*It)->isVisible())
            (*It)->hide();
}

void ShowFormRestoringApp(QWidget* Form) {
    if (!Form)
        return;
    Form->show();
    BringWindowToFront(Form, true);
}

// Ready means that the native window exists, destruction has not begun and the window is visible.
// A form that is built but not yet shown fails the test.
bool IsReadyEditorWindow(QWidget* Form) {
    return AsEditorWindow(Form) && Form->testAttribute(Qt::WA_WState_Created) && !IsFormDestroying(Form) &&
           Form->isVisible();
}

// Builds the icon without showing it; AddTrayIcon does that. MainForm must not be null: it owns
// the icon and receives its clicks.
QSystemTrayIcon* CreateTrayWindow(QWidget* MainForm) {
    const QIcon Picture = QApplication::windowIcon().isNull() ? MainForm->style()->standardIcon(QStyle::SP_FileIcon)
                                                              : QApplication::windowIcon();
    auto* Icon = new QSystemTrayIcon(Picture, MainForm);
    Icon->setToolTip(QStringLiteral("Quillet"));
    QObject::connect(Icon, &QSystemTrayIcon::activated, MainForm, [MainForm](QSystemTrayIcon::ActivationReason Reason) {
        // Qt's activation reasons become the mouse messages a Windows tray icon would send, so the
        // form's WM_TRAYNOTIFY handler can work in those terms. A right click arrives as Context
        // and goes on as WM_RBUTTONUP; reasons without a case, such as a middle click, are
        // dropped.
        LPARAM Mouse = 0;
        switch (Reason) {
        case QSystemTrayIcon::Trigger:
            Mouse = WM_LBUTTONUP;
            break;
        case QSystemTrayIcon::Context:
            Mouse = WM_RBUTTONUP;
            break;
        case QSystemTrayIcon::DoubleClick:
            Mouse = WM_LBUTTONDBLCLK;
            break;
        default:
            return;
        }
        PostMessage(MainForm, WM_TRAYNOTIFY, 0, Mouse);
    });
    TheTrayIcon() = Icon;
    return Icon;
}

QSystemTrayIcon* TrayIcon() { return TheTrayIcon(); }

void AddTrayIcon() {
    if (QSystemTrayIcon* Icon = TrayIcon())
        Icon->show();
    // Set even when no icon object exists, so TrayIconShown reports what was asked for and not
    // what is on screen.
    TrayIconFlag() = true;
}

// Hides the icon but keeps the object, so AddTrayIcon can show the same one again. A second call
// in a row does nothing.
void RemoveTrayIcon() {
    if (!TrayIconFlag())
        return;
    TrayIconFlag() = false;
    if (QSystemTrayIcon* Icon = TrayIcon())
        Icon->hide();
}

bool TrayIconShown() { return TrayIconFlag(); }

// Held in a variable so that the check can be replaced. Both users below treat an empty function
// as having no tray.
std::function<bool()> SystemTrayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

// True even without a tray where the program can place its own windows, because GoToTray then
// minimizes the main window instead.
bool TrayStorageAvailable() { return (SystemTrayAvailable && SystemTrayAvailable()) || CanPlaceOwnWindows(); }

QString TrayStorageUnavailableText() {
    return QStringLiteral("このデスクトップ(Wayland)にはタスクトレイがないため、格納できません");
}

void GoToTray() {
    if (SystemTrayAvailable && SystemTrayAvailable()) {
        // The icon goes up before the windows are hidden, so there is a way back by the time they
        // disappear.
        AddTrayIcon();
        HideMainFamilyWindows();
        return;
    }
    // Without a tray there would be no way back to hidden windows: they only minimize. On Wayland the
    // program cannot tell whether the desktop shows minimized windows anywhere (weston does not), nor
    // take one out of that state itself: the window stays, lest it and its documents go out of reach.
    if (!MainWindowForm)
        return;
    if (CanPlaceOwnWindows())
        MainWindowForm->showMinimized();
    else
        ShowStatusText(MainWindowForm, TrayStorageUnavailableText());
}

void ActivateEditorWindow(QWidget* Form) {
    if (!Form)
        return;
    // Activating the main window undoes GoToTray: the tray icon goes and the hidden family windows
    // return. Another form is just shown and brought forward on its own.
    if (Form == MainWindowForm) {
        RemoveTrayIcon();
        ShowMainFamilyWindows();
    }
    ShowFormRestoringApp(Form);
}

// The action is owned by Form but placed in no menu; the caller has to add it.
QAction* CreateMenuItem(QWidget& Form, const QString& Caption, const QString& Hint) {
    auto* Item = new QAction(&Form);
    SetItemCaptionAndHint(*Item, Caption, Hint);
    return Item;
}

// ---- editors ----------------------------------------------------------------------------------------

bool IsDragPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaDragPanel*>(Page); }

bool IsDiffPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaDiffBasicPanel*>(Page); }

bool IsEditorPanel(const QWidget* Page) { return qobject_cast<const TTBXMorvaEditorPanel*>(Page); }

// The browser preview page belongs to the tools layer above this one.
bool IsPreviewPanel(const QWidget* Page) { return Page && Page->inherits("TTBXMorvaPreviewPanel"); }

bool IsDiffEditor(const TMorvaEditorSP* Editor) { return Editor && Editor->inherits("TMorvaEditorSPQuDiff"); }

bool IsDummyEditor(const TMorvaEditorSP* Editor) { return qobject_cast<const TMorvaEditorSPQuDummy*>(Editor); }

// A dummy editor does not count as modified, whatever its Modified flag says, so it cannot appear
// in ModifiedDocuments.
bool IsEditorModified(const TMorvaEditorSP* Editor) { return Editor && !IsDummyEditor(Editor) && Editor->Modified; }

// No editor gives an empty string, while an editor without a file name gives the placeholder
// title, so callers can tell the two apart.
QString GetDocumentName(const TMorvaEditorSP* Editor) {
    if (!Editor)
        return {};
    return Editor->FFileName.isEmpty() ? QStringLiteral("無題") : Editor->FFileName;
}

QString GetDocumentFileName(const TMorvaEditorSP* Editor) { return QFileInfo(GetDocumentName(Editor)).fileName(); }

// Qt reads a single ampersand in a caption as a shortcut marker. Doubling it makes R&D.txt, passed
// as R&&D.txt, show as it is named.
QString DocumentCaption(const TMorvaEditorSP* Editor) {
    QString Caption = GetDocumentFileName(Editor);
    return Caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Counts across the whole family, so one document in each of two windows is already several. Dummy
// editors are left out.
bool HasSeveralDocuments() {
    int Count = 0;
    for (QWidget* Form : FamilyWindows())
        for (TMorvaEditorSP* Editor : AsEditorWindow(Form)->PageEditors())
            Count += IsDummyEditor(Editor) ? 0 : 1;
    return Count > 1;
}

QList<TMorvaEditorSP*> ModifiedDocuments() {
    QList<TMorvaEditorSP*> Modified;
    for (QWidget* Form : FamilyWindows())
        for (TMorvaEditorSP* Editor : AsEditorWindow(Form)->PageEditors())
            if (IsEditorModified(Editor))
                Modified.append(Editor);
    return Modified;
}

bool HasModifiedDocument() { return !ModifiedDocuments().isEmpty(); }

TMorvaEditorSP* EditorOfWindowHandle(WPARAM Handle) { return WindowFromParam<TMorvaEditorSP>(Handle); }

QWidget* FormOfWindowHandle(long long Handle) { return WindowFromHandle<QWidget>(TWindowHandle(Handle)); }

void ApplyBracketPrefs(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    Editor->SetKakko(Prefs.FKakko);
    // A number that yields no colour leaves the editor's present bracket colour alone, unlike the
    // Colour helper in ApplyEditorSettings, which falls back to a default.
    if (const auto Colour = NumberToColor(Prefs.FKakkoColor))
        Editor->SetKakkoColor(*Colour);
    Editor->KakkoBold = Prefs.FKakkoBold;
    Editor->ParenComment = Prefs.FParenComment;
}

// Copies the general preferences into one editor. The order matters at the end: ApplyExtPrefs runs
// last so that it can override what was set before it.
void ApplyEditorSettings(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    // Plain means an ordinary document. Compare panes and dummies have both kinds of wrapping
    // switched off below, while an ordinary document over the size limit keeps its wrapping
    // untouched.
    const bool Plain = !IsDiffEditor(Editor) && !IsDummyEditor(Editor);
    const auto Colour = [](int Number, QColor Default) { return NumberToColor(Number).value_or(Default); };
    Editor->Lines()->BeginUpdate();
    try {
        if (!Plain) {
            Editor->SetAutoWrapMode(false);
            Editor->SetWordWrap(false);
        } else if (!Editor->IsOverSizeLimit()) {
            // Window-width wrapping only where the document wraps at all.
            Editor->SetAutoWrapMode(Prefs.FAutoWrap && Editor->WordWrap());
        }
        Editor->WrapMode = Prefs.FWrap;
        Editor->CobolColor = Colour(Prefs.FCobolColor, QColor(0xC0, 0xC0, 0xC0));
        ApplyBracketPrefs(Editor);
        Editor->RowMargin = Prefs.FRowMargin;
        Editor->SmartHome = Prefs.FSmartHome;
        Editor->SmartIndent = Prefs.FSmartIndent;
        Editor->SetUndoListMax(Prefs.FUndoMax);
        // The colour comes from the settings form's marks, not from Prefs. Without that form or
        // its UserProp the editor keeps the colour it had.
        if (const TQuilletSettingsParts* Main = MainSettingsForm(); Main && Main->UserProp)
            Editor->WrapColor = Main->UserProp->Marks()->EofMark()->Color();
        ApplyFocusImeMode(Editor);
        Editor->SetScrollBeyondEnd(Prefs.FScrollEOF);
        Editor->UpdateEditorScrollBars();
        Editor->ReconvertEnabled = Prefs.FSaiHenkan;
        Editor->DrawHitUnderLine = Prefs.FDrawHitUnderLine;
        Editor->DrawHitColor = Prefs.FDrawHitColor;
        Editor->FRulerClickLines = Prefs.FClicktatesen;
        SetFirstVerticalLine(Editor, Prefs.FStandardLineVisible, Prefs.FStandardLinePosition,
                             Colour(Prefs.FStandardLineColor, QColor(0xC0, 0xC0, 0xC0)));
        Editor->FZeroTopLine = Prefs.FZeroTopLine;
        Editor->FDetectUTF7 = Prefs.FAutoUTF7;
        Editor->CanTripleClick = CanTripleClick();
        Editor->SetFindLineFeedCount(Prefs.FRegExpRange);
        // The display set chosen for the document wins over the general settings.
        ApplyExtPrefs(Editor);
    } catch (const std::exception&) {
        // Whatever was set stays; the editor keeps working with the rest as it was.
    }
    // Reached after a caught exception too, so BeginUpdate is matched and the settings that did
    // get through are painted.
    Editor->Lines()->EndUpdate();
    Editor->viewport()->update();
}

void HideFindMarks(TMorvaEditorSP* Editor) {
    if (Editor)
        Editor->SetFindMarkVisible(false);
}

// Moves the caret, selection and scroll position to the values left in the document's FRestore
// fields, then clears them. Editors of other classes are ignored.
void ApplyPendingCaret(TMorvaEditorSP* Editor) {
    auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor);
    if (!Document)
        return;
    // These are references, so the assignment at the end clears the document's own fields.
    int& Row = Document->FRestoreRow;
    int& Row2 = Document->FRestoreRow2;
    // Values of zero or below in all five fields mean nothing is pending. This makes further calls
    // harmless to a caret the user has moved since.
    if (Row <= 0 && Row2 <= 0 && Document->FRestoreCol <= 0 && Document->FRestoreTopRow <= 0 &&
        Document->FRestoreTopCol <= 0)
        return;
    // The stored rows may lie beyond the present end of the text, so they are clamped to the last
    // row; a document without rows gives 0.
    const int LastRow = std::max(Editor->GetRowCount() - 1, 0);
    Editor->Lines()->BeginUpdate();
    try {
        // Two different rows ask for a selection of whole rows, in either order. Row 12 with Row2
        // 8 selects from the start of row 8 to the start of row 12, that is rows 8 to 11.
        if (Row2 > 0 && Row2 != Row) {
            const int From = std::clamp(std::min(Row, Row2), 0, LastRow);
            const int To = std::clamp(std::max(Row, Row2), 0, LastRow);
            const int Start = Editor->RowColToOffset(0, From, 0);
            Editor->SetSelStart(Start);
            Editor->SetSelLength(Editor->RowColToOffset(0, To, 0) - Start);
        } else {
            Editor->RestoreViewPos({std::clamp(Row, 0, LastRow), std::max(Document->FRestoreCol, 0), -1, -1}, true);
        }
        // The scroll position comes after the caret or selection, since placing those may scroll
        // the view. The caret pair is passed as -1 here, just as the other call passes -1 for the
        // scroll pair.
        Editor->RestoreViewPos({-1, -1, std::clamp(Document->FRestoreTopRow, 0, LastRow),
                                std::max(Document->FRestoreTopCol, 0)},
                               false);
    } catch (const std::exception&) {
        // The document shows from its start.
    }
    Editor->Lines()->EndUpdate();
    // Cleared after a failure as well, so the restore is tried once and a later call does not pull
    // the caret back.
    Row = Row2 = Document->FRestoreCol = Document->FRestoreTopRow = Document->FRestoreTopCol = 0;
}

// ---- bookmarks ---------------------------------------------------------------------------------------

void ToggleBookmark(TMorvaEditorSP* Editor, int Number) {
    if (!Editor || Number < 0 || Number > 9)
        return;
    // GetRowMarks returns one bit for each number: bookmark 3 is tested with 1 << 3, which is 8.
    // Several numbers can therefore sit on the same row.
    if (Editor->GetRowMarks(Editor->Row()) & (1u << Number))
        Editor->RemoveRowMark(Editor->Row(), Number);
    else
        Editor->PutRowMark(Editor->Row(), Number);
}

void GoToBookmark(TMorvaEditorSP* Editor, int Number) {
    if (Editor && Number >= 0 && Number <= 9)
        Editor->GotoRowMark(Number);
}

void ClearBookmarks(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    TMorvaEditors2::ClearNumberedMarks(*Editor);
    // The remembered rows must go together with the visible marks, or the next ReapplyBookmarks
    // would bring the bookmarks back.
    ClearBookmarkRows(Editor);
    Editor->update();
}

void ClearBookmarkRows(TMorvaEditorSP* Editor) {
    // -1 stands for no bookmark; ReapplyBookmarks skips negative rows, whereas 0 is a real first
    // row.
    if (Editor)
        Editor->FBookmarkRows.fill(-1);
}

// Sets the numbered marks again from the remembered rows. An editor without rows is left alone,
// and its remembered rows stay for a later call.
void ReapplyBookmarks(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->GetRowCount() == 0)
        return;
    const int LastRow = Editor->GetRowCount() - 1;
    // A row past the end moves to the last one: remembered row 120 in a text of 100 rows becomes
    // row 99.
    for (int Number = 0; Number < 10; ++Number)
        if (const int Row = Editor->FBookmarkRows[std::size_t(Number)]; Row >= 0)
            Editor->PutRowMark(std::min(Row, LastRow), Number);
    Editor->viewport()->update();
}

// ---- number input, pasting -------------------------------------------------------------------------

std::string WrapTextAtWidth(const std::string& Text, int Width) {
    // Width counts bytes, so a double-byte character takes two columns. Zero or less means no
    // wrapping.
    if (Width <= 0)
        return Text;
    std::string Result;
    // Room for one CR LF per Width bytes, which spares most reallocations: 100 bytes at width 40
    // reserve 104. It is an estimate, not a limit.
    Result.reserve(Text.size() + Text.size() / std::size_t(Width) * 2);
    int Column = 0;
    for (std::size_t i = 0; i < Text.size();) {
        const char Byte = Text[i];
        // Existing line breaks pass through unchanged and restart the count, so lines are split
        // but not joined.
        if (Byte == '\r' || Byte == '\n') {
            Result += Byte;
            Column = 0;
            ++i;
            continue;
        }
        // A lead byte takes its trail byte along, so a break cannot fall inside a character. A
        // lead byte at the very end of the text counts as a single byte.
        const std::size_t Size = cp932::IsLeadByte(static_cast<unsigned char>(Byte)) && i + 1 < Text.size() ? 2 : 1;
        // A character that would cross the width starts the next line, unless the line is empty.
        if (Column > 0 && Column + int(Size) > Width) {
            // At width 5, two double-byte characters fill 4 columns and a third would reach 6, so
            // it starts the next line. At width 1 each of them stands alone on a line, wider than
            // asked.
            Result += "\r\n";
            Column = 0;
        }
        Result.append(Text, i, Size);
        Column += int(Size);
        i += Size;
    }
    return Result;
}

namespace {

// The row of line Line (from 1). A compare pane's rows hold filler rows besides its lines: its own
// map gives the row, a line past its last giving the last.
int NumberInputLineRow(TMorvaEditorSP* Editor, int Line) {
    if (const TMorvaEditorSPQuDiff* Pane = AsDiffPane(Editor)) {
        const int Count = int(Pane->RealLines().size());
        return Pane->LineToRow(std::clamp(Line, 1, std::max(1, Count)));
    }
    return Editor->LineToRow(std::max(0, Line - 1));
}

} // namespace

// Carries out the command Kind with the number entered. Negative numbers and unknown kinds do
// nothing, and a std::exception ends the command quietly with whatever it had done so far.
void ApplyNumberInput(TMorvaEditorSP* Editor, int Kind, int Value) {
    if (!Editor || Value < 0)
        return;
    try {
        switch (Kind) {
        case 1:
            Editor->SetSelText(WrapTextAtWidth(Editor->GetSelText(), Value));
            break;
        case 2:
        case 4: {
            const int Row = NumberInputLineRow(Editor, Value);
            Editor->SetRowCol(Row, 0);
            // Three rows of context above the caret, never more than the view leaves room for.
            const int Context = std::clamp(Editor->VisibleRowCount() - 1, 0, 3);
            // The top row is set after the caret, since moving the caret may scroll. In a tall
            // view, row 49 puts row 46 on top; in a view of two rows the context shrinks to one.
            Editor->SetTopRow(std::max(0, Row - Context));
            break;
        }
        case 3:
            if (IsDiffEditor(Editor))
                break;
            // Auto wrap off first: it would put the window's width back at the next resize.
            Editor->SetAutoWrapMode(false);
            // The width goes in before wrapping is switched on, so the text is laid out at the new
            // width from the start.
            Editor->WrapOption()->SetWrapByte(Value);
            Editor->SetWordWrap(true);
            Editor->UpdateEditorScrollBars();
            break;
        case 5:
            PlayKeyMacroTimes(Editor, Value);
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
    }
}

// Puts Quote before every line of Text and ends each with CR LF, the last one too, even if the
// text had no break there. Width includes the quote: with a two-byte mark and width 72 the text
// wraps at 70. Empty text stays empty.
std::string QuoteLines(const std::string& Text, const std::string& Quote, bool Wrap, int Width) {
    // A quote mark as wide as the line would leave nothing: one character per line then.
    const std::string Body = Wrap ? WrapTextAtWidth(Text, std::max(1, Width - int(Quote.size()))) : Text;
    std::string Result;
    std::size_t Start = 0;
    while (Start < Body.size()) {
        std::size_t End = Body.find_first_of("\r\n", Start);
        if (End == std::string::npos)
            End = Body.size();
        // Added before an empty line as well, so a blank line between two paragraphs stays visibly
        // part of the quotation.
        Result += Quote;
        Result.append(Body, Start, End - Start);
        Result += "\r\n";
        Start = End;
        // Taking one CR and then one LF makes CR LF a single break, while a lone CR or LF also
        // counts as one. Two LFs in a row still give an empty line between.
        if (Start < Body.size() && Body[Start] == '\r')
            ++Start;
        if (Start < Body.size() && Body[Start] == '\n')
            ++Start;
    }
    return Result;
}

void PasteWithQuote(TMorvaEditorSP* Editor) {
    if (!Editor || Editor->ReadOnly() || Editor->FLoading)
        return;
    // Converted before quoting because the wrap width is measured in CP932 bytes.
    const std::string Text = InputToSJIS(QApplication::clipboard()->text());
    Editor->SetSelText(QuoteLines(Text, Prefs.FInyohu, Prefs.FInyoCRLF, Prefs.FInyoByte));
}

// ---- folders -----------------------------------------------------------------------------------------

QStringList ListFilesByMasks(const QString& Folder, const QString& Masks) {
    QStringList Filters = Masks.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& Filter : Filters)
        Filter = Filter.trimmed();
    // Blank masks are dropped after trimming, so "*.cpp; ;*.h" leaves two. If none remain, the
    // list falls back to all files.
    Filters.removeAll(QString());
    if (Filters.isEmpty())
        Filters = {QStringLiteral("*")};
    // "*.*" names every file, with or without an extension.
    Filters.replaceInStrings(QStringLiteral("*.*"), QStringLiteral("*"));
    // The set returns the paths in QString's own order, which is case-sensitive, whatever order
    // the folder listing had.
    std::set<QString> Paths;
    const QDir Dir(Folder);
    for (const QFileInfo& Info : Dir.entryInfoList(Filters, QDir::Files | QDir::Hidden | QDir::System))
        Paths.insert(Info.absoluteFilePath());
    return QStringList(Paths.begin(), Paths.end());
}

// Lists the direct subfolders by name, hidden ones included, without descending into them.
QStringList ListSubfolders(const QString& Folder) {
    QStringList Paths;
    for (const QFileInfo& Info : QDir(Folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name))
        Paths.append(Info.absoluteFilePath());
    return Paths;
}

QString GetParentFolder(const QString& Path) {
    // Cleaning drops a trailing slash; without it the parent of "/home/a/" would come out as
    // "/home/a" instead of "/home".
    const QString Clean = QDir::cleanPath(Path);
    if (Clean == QStringLiteral("/") || Clean.isEmpty())
        return {};
    const QString Parent = QFileInfo(Clean).path();
    // An unchanged path means there is nothing further up, so a caller climbing in a loop comes to
    // an end: "docs" gives ".", and "." gives an empty string.
    return Parent == Clean ? QString() : Parent;
}

bool IsReadOnlyFile(const QString& FileName) {
    const TFileFacts Info(FileName);
    // A file with no write bit at all, mode 0444 for example, counts as read-only even when
    // isWritable reports true, as access checks do for root.
    const auto AnyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The owner's bit alone would call a file that this user may write read-only, and one that only
    // its owner may write writable.
    return !Info.isWritable() || !(Info.permissions() & AnyWrite);
}

void ChooseFolderAndOpen(TTabEditorBasicForm& Form, TMorvaEditorSP* Editor) {
    TMorvaUnicodeFolderDialog Dialog;
    Dialog.Title = QStringLiteral("フォルダの選択");
    Dialog.ParentForm = &Form;
    if (Editor && !Editor->FFileName.isEmpty())
        Dialog.SetInitialDir(QFileInfo(Editor->FFileName).absolutePath());
    if (auto* Main = qobject_cast<TKestMainForm*>(&Form)) {
        // The handlers refer to the local Dialog and Form, which both outlive the Execute call
        // that runs them. Other window classes get no handlers.
        Dialog.OnShow = [Main, &Dialog](QObject*) { Main->FolderDlg1Show(&Dialog); };
        Dialog.OnClose = [Main](QObject*) { Main->FolderDlg1Close(); };
    }
    if (!Dialog.Execute())
        return;
    // Reached only when a folder was chosen. It joins the recent list before the desktop is asked
    // to open it, so it is listed whether or not that works.
    Form.AddRecentFolder(Dialog.Directory);
    QDesktopServices::openUrl(QUrl::fromLocalFile(Dialog.Directory));
}

// Setting 0 picks the document's folder and 2 the folder fixed in the preferences. Other values, a
// document without a file name and a folder that does not exist all end at the program's current
// directory.
QString CommandPromptFolder(const TMorvaEditorSP* Editor) {
    QString Folder;
    if (Prefs.FDosFolderSelect == 0 && Editor && !Editor->FFileName.isEmpty())
        Folder = QFileInfo(Editor->FFileName).absolutePath();
    else if (Prefs.FDosFolderSelect == 2)
        Folder = SJISToWide(Prefs.FDosFolder);
    return !Folder.isEmpty() && QFileInfo(Folder).isDir() ? Folder : QDir::currentPath();
}

// The result says whether the terminal process could be started, not how it ended. It runs
// detached, so it lives on after this program exits.
bool OpenCommandPrompt(const TMorvaEditorSP* Editor) {
    return QProcess::startDetached(QStringLiteral("x-terminal-emulator"), {}, CommandPromptFolder(Editor));
}
