/*
 * Free functions that windows and commands call to act on an editor: moving focus, scrolling,
 * preparing previews, reading selections, choosing the first find word, editing beside the caret
 * and converting text. A null editor generally means no action or an empty result, and the
 * preferences steer many of the choices. Editor text is Shift-JIS bytes, so Rewrite and the blank
 * deletion step through it by CharLength, and text exchanged with the clipboard is converted on
 * the way. Focus requests pass through CanFocusEditor, and exceptions from focusing or wheel
 * scrolling are swallowed.
 */
#include "services/EditorHelpers.h"

#include "base/DialogColors.h"
#include "engine/Editor.h"
#include "engine/EditorCaret.h"
#include "engine/EditorStrings.h"
#include "encoding/EncodingCodes.h"
#include "encoding/EncodingDetect.h"
#include "base/FormGuards.h"
#include "mainwindow/MainUnit.h"
#include "editor/MorvaEditorAWK.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditorSP.h"
#include "colouring/MorvaHTMLFountain.h"
#include "base/NeighbourServices.h"
#include "settings/PrefsVariables.h"
#include "services/RecentLists.h"
#include "platform/ScreenCursors.h"
#include "settings/SettingsParts.h"
#include "encoding/StreamDecode.h"
#include "base/StringGridCore.h"
#include "platform/TStringList.h"
#include "settings/UserFountainSchemes.h"
#include "editor/VerticalLines.h"
#include "services/WindowServices.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QStyleHints>
#include <QThread>

#include <algorithm>
#include <functional>

std::function<std::string()> NewestFindHistoryEntry = [] {
    TStringList History;
    GetFindHistory(History);
    return History.Count() > 0 ? History.Strings(0) : std::string();
};

namespace {

// Lead bytes of Shift-JIS double-byte characters. Between the two ranges, 0xA1 to 0xDF are
// single-byte half-width katakana.
bool IsLeadByte(unsigned char Byte) { return (Byte >= 0x81 && Byte <= 0x9F) || (Byte >= 0xE0 && Byte <= 0xFC); }

// Byte length of the character at At: 2 for a complete double-byte character.
std::size_t CharLength(std::string_view Text, std::size_t At) {
    // A lead byte at the very end counts as one byte, so a walk stays inside the text and still
    // moves forward.
    return IsLeadByte(static_cast<unsigned char>(Text[At])) && At + 1 < Text.size() ? 2 : 1;
}

bool IsAsciiAlnum(unsigned char Byte) { return (Byte >= '0' && Byte <= '9') || ((Byte | 0x20) >= 'a' && (Byte | 0x20) <= 'z'); }

bool IsAddressByte(unsigned char Byte) {
    return IsAsciiAlnum(Byte) || std::string_view("#%&\\+,-./:=?_~@!").find(char(Byte)) != std::string_view::npos;
}

// Text alone is folded, so Prefix must be given in lower case. At must not exceed the text's size,
// or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view Text, std::size_t At, std::string_view Prefix) {
    if (Text.size() - At < Prefix.size())
        return false;
    for (std::size_t Index = 0; Index < Prefix.size(); ++Index)
        if (std::tolower(static_cast<unsigned char>(Text[At + Index])) != Prefix[Index])
            return false;
    return true;
}

// One pass over a line: at each character Step may consume bytes and append their replacement;
// otherwise the character is copied.
std::string Rewrite(std::string_view Line, const std::function<std::size_t(std::string_view, std::size_t, std::string&)>& Step) {
    // Step returns the bytes it consumed, and zero means copy; consuming without appending
    // deletes. Because copying takes whole characters, Step does not see their trail bytes, such
    // as the 0x5C in 0x83 0x5C, which would look like a backslash.
    std::string Out;
    for (std::size_t At = 0; At < Line.size();) {
        if (const std::size_t Taken = Step(Line, At, Out)) {
            At += Taken;
            continue;
        }
        const std::size_t Length = CharLength(Line, At);
        Out.append(Line, At, Length);
        At += Length;
    }
    return Out;
}

// The scheme and the address bytes after it shrink to the letters AA, which hold no symbols for
// later passes to split, so an address counts as one word. A bare scheme is not consumed.
std::size_t AddressStep(std::string_view Line, std::size_t At, std::string& Out, std::string_view Scheme) {
    if (Line.compare(At, Scheme.size(), Scheme) != 0)
        return 0;
    std::size_t End = At + Scheme.size();
    while (End < Line.size() && IsAddressByte(static_cast<unsigned char>(Line[End])))
        ++End;
    if (End == At + Scheme.size())
        return 0;
    Out += "AA";
    return End - At;
}

bool IsBlankByte(unsigned char Byte) { return Byte == ' ' || (Byte >= '\t' && Byte <= '\r'); }

} // namespace

// ---- Focus ------------------------------------------------------------------------------------

bool IsAssigned(const void* Object) { return Object != nullptr; }

// False also when the control already has the focus, so callers should read it as nothing to do
// rather than as an error. An editor still loading is refused.
bool CanFocusEditor(const QWidget* Control) {
    if (!Control || IsFormDestroying(Control))
        return false;
    if (const auto* Editor = qobject_cast<const TEditor*>(Control); Editor && Editor->IsLoading())
        return false;
    return Control->isEnabled() && Control->isVisible() && !Control->hasFocus() && Control->focusPolicy() != Qt::NoFocus;
}

bool IsOwnThreadForeground() {
    return QApplication::activeWindow() != nullptr && QThread::currentThread() == qApp->thread();
}

bool IsFormForeground(const QWidget* Form) { return Form && QApplication::activeWindow() == Form->window(); }

void FocusControlSafe(QWidget* Control) {
    try {
        if (CanFocusEditor(Control) && IsOwnThreadForeground())
            Control->setFocus();
    } catch (...) {
    }
}

// Unlike FocusControlSafe, this does not ask whether the application is in front; in an inactive
// window the focus takes effect when that window becomes active.
void SetFocusIfPossible(QWidget* Control) {
    try {
        if (CanFocusEditor(Control))
            Control->setFocus();
    } catch (...) {
    }
}

void SetActiveControlSafe(QWidget* MainWindow, QWidget* Control) {
    try {
        if (MainWindow && CanFocusEditor(Control) && MainWindow->focusWidget() != Control)
            Control->setFocus();
    } catch (...) {
    }
}

// Leaves the focus alone unless the editor's window is in front, the main window and the editor
// are both visible, and the editor is not already its window's focus widget. FocusControlSafe then
// applies the checks on the control itself.
void FocusEditor(TMorvaEditorSP* Editor) {
    if (!Editor)
        return;
    QWidget* Form = Editor->window();
    QWidget* Main = GetMainForm();
    if (Form->focusWidget() == Editor || !IsFormForeground(Form) || !IsOwnThreadForeground())
        return;
    if (!Main || !Main->isVisible() || !Editor->isVisible())
        return;
    if (Main->isActiveWindow() && Main->focusWidget() == Editor)
        return;
    FocusControlSafe(Editor);
}

// Reads Qt's own created flag, because asking for winId() would itself create the native window.
bool IsHandleAllocated(const QWidget* Control) { return Control && Control->testAttribute(Qt::WA_WState_Created); }

// ---- Editor state and view ---------------------------------------------------------------------

void GoToRow(TMorvaEditorBase* Editor, int Row) {
    if (!Editor)
        return;
    FocusControlSafe(Editor);
    Editor->SetRow(Row);
}

// Mode 1 scrolls a fixed number of rows, mode 2 a share of the page, other modes the system's line
// count. With 31 visible rows Half is 15, so the page steps give 15 by default and 31, 46 or 62
// for 1, 2 and 3.
int GetWheelStep(int Mode, int FixedRows, int PageStep, int VisibleRows, int SystemLines) {
    if (Mode == 1)
        return FixedRows;
    if (Mode != 2)
        return SystemLines;
    const int Half = VisibleRows / 2;
    switch (PageStep) {
    case 1:
        return VisibleRows;
    case 2:
        return VisibleRows + Half;
    case 3:
        return 2 * VisibleRows;
    default:
        return Half;
    }
}

int GetWheelStep(const TEditor* Editor) {
    return GetWheelStep(Prefs.FMouseWheelScroll, Prefs.FMouseWheelGyo, Prefs.FMouseWheelPage,
                        Editor ? Editor->VisibleRowCount() : 0, QApplication::wheelScrollLines());
}

void ScrollEditorByWheel(TEditor* Editor, bool Up) {
    if (!Editor)
        return;
    try {
        const int Step = GetWheelStep(Editor);
        Editor->ScrollRows(Up ? -Step : Step);
    } catch (...) {
    }
}

void LeaveBoxSelectOnClick(TEditor* Editor, Qt::KeyboardModifiers Shift, bool DoubleClick) {
    if (Editor && !(Shift & Qt::ShiftModifier) && !DoubleClick && Editor->SelectionMode() == 1 &&
        !Editor->IsSelDragging())
        SetBoxSelectMode(Editor, false);
}

namespace {

// What every preview shares: the main editor properties in the dialog colours, the preview font
// size, COBOL mode off, no wrap, no caret, no bracket mark, no image bar.
void SetupPreviewBase(TMorvaEditorBase* Editor, bool Leftbar, bool Ruler) {
    // The shared properties go on first, since the lines below override parts of them and the
    // COBOL line colour is derived from the fountain in place at that point.
    ApplyDialogEditorProps(*Editor);
    QFont Font = Editor->font();
    Font.setPointSize(std::max(1, Prefs.FPreFontSize));
    Editor->setFont(Font);
    Editor->CobolMode = false;
    Editor->CobolColor = GetCobolLineColor(Editor->Fountain());
    Editor->SetUsePreview(true);
    Editor->Imagebar()->SetVisible(false);
    Editor->Leftbar()->SetVisible(Leftbar);
    Editor->Ruler()->SetVisible(Ruler);
}

} // namespace

// The preview bars need FPreView as well as their own setting; SetupViewerEditor looks at their
// own settings alone.
void SetupPreviewEditor(TMorvaEditorBase* Editor) {
    if (Editor)
        SetupPreviewBase(Editor, Prefs.FPreView && Prefs.FPreLeftbar, Prefs.FPreView && Prefs.FPreRuler);
}

void SetupViewerEditor(TMorvaEditorBase* Editor) {
    if (!Editor)
        return;
    SetupPreviewBase(Editor, Prefs.FPreLeftbar, Prefs.FPreRuler);
    Editor->SetAutoWrapMode(false);
    Editor->SetWordWrap(false);
    Editor->Margin()->SetLeft(0);
    Editor->Margin()->SetTop(0);
    Editor->SetReadOnly(true);
}

void SetBoxSelectMode(TEditor* Editor, bool On) {
    if (!Editor)
        return;
    Editor->SetSelectionMode(On ? 1 : 0);
    if (const TQuilletSettingsParts* Main = MainSettingsForm(); Main && Main->UserProp)
        Editor->Caret()->FreeCaret = Main->UserProp->Caret()->FreeCaret;
}

bool CanStartTextDrag(TMorvaEditorBase* Editor, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, bool DoubleClick,
                      bool TripleClick, int X) {
    return Editor && Button == Qt::LeftButton && Editor->CanStartSelDrag(false, Shift, X) && HasSelection(Editor) &&
           !DoubleClick && !(Shift & (Qt::ShiftModifier | Qt::AltModifier)) && !TripleClick;
}

bool HasSelection(const TEditor* Editor) { return Editor && Editor->GetSelLength() > 0; }

// A selection that ends at column 0 takes in nothing of that last row, so the row is not counted:
// rows 3 to 6 with end column 0 give 3.
int SelectedRowCount(const TEditor* Editor) {
    if (!HasSelection(Editor))
        return 0;
    const int Rows = Editor->SelEndRow() - Editor->SelStartRow() + 1;
    return Editor->SelEndCol() == 0 && Rows > 1 ? Rows - 1 : Rows;
}

void DoTripleClick(TEditor* Editor) {
    if (!Editor || Editor->GetRowCount() == 0)
        return;
    if (Prefs.FTripleClickEvent == 0) {
        Editor->SelectRow(Editor->Row());
    } else if (Prefs.FTripleClickEvent == 2) {
        // Goes back from the selection start by the caret's byte offset in the row: start 120 and
        // offset 7 give 113. Offset and length are bytes, not columns.
        const int Row = Editor->Row();
        Editor->SetSelStart(Editor->GetSelStart() - Editor->CaretByteIndex(Row, Editor->Col()));
        Editor->SetSelLength(int(Editor->GetRowString(Row).size()));
    }
}

bool IsHTMLEditor(const TEditor* Editor) {
    return Editor && dynamic_cast<const TMorvaHTMLFountain*>(Editor->Fountain()) != nullptr;
}

void SetFirstVerticalLine(TMorvaEditorBase* Editor, bool Visible, int Position, const QColor& Color) {
    if (!Editor || Editor->VerticalLines()->Count() == 0)
        return;
    TVerticalLine* Line = Editor->VerticalLines()->Items(0);
    Line->SetPosition(Position);
    Line->SetColor(Color);
    Line->SetVisible(Visible);
}

void CopyFirstVerticalLine(const TMorvaEditorBase* Source, TMorvaEditorBase* Target) {
    if (!Source || Source->VerticalLines()->Count() == 0)
        return;
    const TVerticalLine* Line = Source->VerticalLines()->Items(0);
    SetFirstVerticalLine(Target, Line->Visible(), Line->Position(), Line->Color());
}

void ToDisplayPosition(TMorvaEditorBase* Editor, int& Line, int& Column) {
    if (!Editor)
        return;
    try {
        int Row = Editor->LineToRow(Line);
        Editor->LineColToRowCol(Row, Column);
        Line = Row;
    } catch (...) {
    }
}

bool IsNamedDocument(const TMorvaEditorSP* Editor) {
    return Editor && !Editor->FFileName.isEmpty() && Editor->FFileName != SJISToWide(Prefs.FSaveName);
}

// Stays at column 0 until the caret passes nine tenths of the width, then puts the caret mid-view:
// with 100 columns, caret 90 gives 0 and caret 120 gives 70.
int CompareViewLeftColumn(int CaretIndex, int VisibleColumns) {
    return CaretIndex <= VisibleColumns * 9 / 10 ? 0 : CaretIndex - VisibleColumns / 2;
}

QString CaretPositionText(TEditor* Editor) {
    if (!Editor)
        return {};
    // The line as the editor numbers it (rows or lines as its left bar counts, real lines in a compare
    // pane); the byte position counts from 1 already.
    return QStringLiteral("%1 : %2").arg(Editor->CaretLineNumber()).arg(Editor->GetCaretStrIndex());
}

QString PositiveNumberText(int Number) { return Number > 0 ? QString::number(Number) : QString(); }

QString BookmarkNumberText(unsigned Marks) {
    for (int Bit = 0; Bit <= 9; ++Bit)
        if (Marks & (1u << Bit))
            return QString::number(Bit);
    return {};
}

// The whole value is compared, not a single bit: bit 10 alone gives false, bit 10 with bit 0 gives
// true, and so do an empty set and bit 14 alone.
bool IsListedMarkSet(unsigned Marks) {
    for (const int Bit : {10, 11, 12, 13, 15})
        if (Marks == (1u << Bit))
            return false;
    return true;
}

// Last is included and the text takes in the whole range, while Count covers just the lines with
// an index below Limit: 3 to 7 with Limit 5 gives five lines of text and a Count of 2.
std::string GetLinesText(const TEditor* Editor, int First, int Last, int Limit, int& Count) {
    std::string Text;
    Count = 0;
    const int Lines = Editor ? Editor->Lines()->Count() : 0;
    for (int Line = std::max(First, 0); Line <= Last && Line < Lines; ++Line) {
        Text += Editor->Lines()->Get(Line) + "\r\n";
        if (Line < Limit)
            ++Count;
    }
    return Text;
}

QString PadTo5(const QString& Text) { return (Text + QString(10, u' ')).left(5); }

bool IsUrlOrMailToken(int Kind) { return Kind == 21 || Kind == 22; }

void SetEditorImeOpen(TMorvaEditorBase* Editor) {
    if (Editor)
        SetImeOpen(Editor->window());
}

void FitGridColumns(TStringGridCore* Grid) {
    if (!Grid)
        return;
    if (Grid->RowCount() > 1)
        Grid->SetFixedRows(1);
    Grid->AutoColWidths(false);
}

void GetImeModeText(bool Open, unsigned ConversionMode, QString& Label, QString& Hint) {
    Label = QStringLiteral("A");
    Hint.clear();
    if (!Open)
        return;
    // The mask keeps the native (1), katakana (2) and full-shape (8) bits of the Windows IME
    // conversion mode and drops the rest: 0x19 becomes 9, hiragana. A combination without its own
    // case shows "ON" with no hint.
    switch (ConversionMode & 0xB) {
    case 0:
        Hint = QStringLiteral("半角英数の入力");
        break;
    case 3:
        Label = QStringLiteral("ｱ");
        Hint = QStringLiteral("半角カタカナの入力");
        break;
    case 8:
        Label = QStringLiteral("Ａ");
        Hint = QStringLiteral("全角英数の入力");
        break;
    case 9:
        Label = QStringLiteral("あ");
        Hint = QStringLiteral("全角ひらがなの入力");
        break;
    case 11:
        Label = QStringLiteral("ア");
        Hint = QStringLiteral("全角カタカナの入力");
        break;
    default:
        Label = QStringLiteral("ON");
    }
}

// ---- Find text ----------------------------------------------------------------------------------

std::string ChosenStartWord(TMorvaEditorBase* Editor, int Choice, bool SelectToken) {
    // Editor must not be null here; GetFirstFindWord checks before it calls. Choice 1 can give an
    // empty text, and choice 3 with SelectToken changes the selection in the editor.
    const bool Selected = HasSelection(Editor);
    switch (Choice) {
    case 1:
        return Editor->GetSelText();
    case 2:
        return Selected ? Editor->GetSelText() : Editor->WordFromCaret();
    case 3:
        if (Selected)
            return Editor->GetSelText();
        if (!SelectToken)
            return Editor->GetTokenAtCaret();
        Editor->SelectTokenAtCaret();
        return Editor->GetSelText();
    default:
        return {};
    }
}

std::string FirstLineOf(std::string Word) {
    if (const std::size_t Break = Word.find("\r\n"); Break != std::string::npos)
        Word.resize(Break);
    return Word;
}

std::string GetFirstFindWord(TMorvaEditorBase* Editor) {
    std::string Word = Editor ? ChosenStartWord(Editor, Prefs.FDefFirstFindString, false) : std::string();
    // The history steps in when the chosen source gave nothing and FSetHistory is above 0. The
    // variable itself is tested because calling an empty std::function throws.
    if (Word.empty() && Prefs.FSetHistory > 0 && NewestFindHistoryEntry)
        Word = NewestFindHistoryEntry();
    return FirstLineOf(std::move(Word));
}

void SetEditorFindString(TMorvaEditorAWK* Editor, const std::string& Text, TMorvaExSearchOptions Options) {
    if (!Editor)
        return;
    Editor->SetExSearchOptions(Options);
    Editor->SetFindString(Text);
}

void CopyFindSettings(TMorvaEditorAWK* Target, const TMorvaEditorAWK* Source) {
    if (Source)
        SetEditorFindString(Target, Source->FindString(), Source->ExSearchOptions());
}

// ---- Edit commands -------------------------------------------------------------------------------

std::string ChangeRowTopCaseLine(const std::string& Line, bool Upper, int TabWidth) {
    // Blanks, tabs and full-width blanks (0x81 0x40) are skipped to reach the first character; if
    // that is double-byte, or the row is all blanks, the row comes back unchanged. With Upper, "
    // abc" becomes "  Abc".
    std::size_t Blanks = 0;
    int Column = 0;
    while (Blanks < Line.size()) {
        if (Line[Blanks] == ' ') {
            ++Column, ++Blanks;
        } else if (Line[Blanks] == '\t') {
            Column = TabWidth > 0 ? (Column / TabWidth + 1) * TabWidth : Column + 1;
            ++Blanks;
        } else if (Line.compare(Blanks, 2, "\x81\x40") == 0) {
            Column += 2, Blanks += 2;
        } else {
            break;
        }
    }
    if (Blanks >= Line.size())
        return Line;
    const unsigned char First = static_cast<unsigned char>(Line[Blanks]);
    if (IsLeadByte(First))
        return Line;
    std::string Result = Line.substr(0, Blanks);
    Result += char(Upper ? std::toupper(First) : std::tolower(First));
    Result.append(Line, Blanks + 1);
    return Result;
}

void ChangeRowTopCase(TMorvaEditorBase* Editor, bool Upper) {
    if (!Editor || !HasSelection(Editor))
        return;
    const TWaitCursor Wait;
    // The view is saved before the selected lines are replaced and restored after the drawing lock
    // ends, so the rewrite does not leave the screen scrolled elsewhere.
    const TEditorViewPos View = Editor->SaveViewPos();
    Editor->BeginDrawLock();
    TStringList Lines;
    Editor->SelTextToStrings(Lines);
    for (int Index = 0; Index < Lines.Count(); ++Index)
        Lines.Put(Index, ChangeRowTopCaseLine(Lines.Get(Index), Upper, Editor->Caret()->TabSpaceCount()));
    Editor->InsertStrings(Lines, false);
    Editor->EndDrawLock();
    Editor->RestoreViewPos(View, true);
}

void AppendClipboardToLineEnds(TMorvaEditorBase* Editor, const std::string& Separator) {
    if (!Editor || Editor->ReadOnly() || Editor->FLoading)
        return;
    const QString Clipboard = QApplication::clipboard()->text();
    if (Clipboard.isEmpty())
        return;
    QString Normal = Clipboard;
    // CRLF goes first, or each pair would turn into two breaks. One final break is dropped, so
    // "a\r\nb\r\n" gives two parts and not a third, empty one.
    Normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (Normal.endsWith(u'\n'))
        Normal.chop(1);
    const QStringList Parts = Normal.split(u'\n');
    const TEditorViewPos View = Editor->SaveViewPos();
    TEditorStrings* Lines = Editor->Lines();
    const int First = Editor->RowToLine(Editor->Row());
    for (int Index = 0; Index < Parts.size(); ++Index) {
        const std::string Piece = Separator + WideToSJIS(Parts[Index]);
        if (First + Index < Lines->Count())
            Lines->Put(First + Index, Lines->Get(First + Index) + Piece);
        else
            Lines->Add(Piece);
    }
    Editor->RestoreViewPos(View, false);
}

void ExchangeSelectionWithClipboard(TMorvaEditorBase* Editor) {
    if (!Editor || Editor->ReadOnly() || !HasSelection(Editor))
        return;
    QClipboard* Clipboard = QApplication::clipboard();
    // Read before the clipboard is overwritten below. An empty text stops here, or the selection
    // would be replaced by nothing.
    const QString Kept = Clipboard->text();
    if (Kept.isEmpty())
        return;
    Clipboard->setText(SJISToWide(Editor->GetSelText()));
    Editor->SetSelText(WideToSJIS(Kept));
}

void IndentSelection(TEditor* Editor) {
    if (!Editor)
        return;
    const bool MadeHere = !HasSelection(Editor);
    if (MadeHere) {
        Editor->SetSelStart(Editor->GetSelStart());
        Editor->SetSelLength(2);
    }
    if (Editor->Caret()->SoftTab)
        Editor->IndentBlockBySpace();
    else
        Editor->IndentBlockByTab();
    if (MadeHere)
        Editor->CleanSelection();
}

namespace {
// The caret-move flags of a shortcut: the word-wise move while Ctrl is down and not part of the key.
int MoveFlags(const QString& Shortcut) { return KeyCtrlState(Shortcut) & Qt::ControlModifier ? 4 : 0; }

template <void (TEditor::*Move)(int)> void MoveCaret(TEditor* Editor, const QString& Shortcut) {
    // A read-only editor is left alone. The member pointer is a template argument, so the four
    // caret commands share this check and the flags.
    if (Editor && !Editor->ReadOnly())
        (Editor->*Move)(MoveFlags(Shortcut));
}

bool IsBlankAt(std::string_view Row, std::size_t At) {
    return Row[At] == ' ' || Row[At] == '\t' || Row.compare(At, 2, "\x81\x40") == 0;
}

void DeleteBlanksBesideCaret(TEditor* Editor, bool After) {
    if (!Editor || Editor->GetRowCount() == 0 || Editor->ReadOnly())
        return;
    const std::string Row = Editor->GetRowString(Editor->Row());
    // The caret can stand beyond the end of the row, so its offset is held to the row's length.
    const std::size_t Caret = std::min<std::size_t>(Editor->CaretByteIndex(Editor->Row(), Editor->Col()), Row.size());
    // The characters of the row before the caret, so that a trail byte is never taken for a blank.
    std::vector<std::size_t> Starts;
    // For example, メ@ is 0x83 0x81 0x40, whose last two bytes would pass for a full-width blank
    // when read backwards.
    for (std::size_t At = 0; At < Caret; At += CharLength(Row, At))
        Starts.push_back(At);
    std::size_t From = Caret, To = Caret;
    if (After) {
        while (To < Row.size() && IsBlankAt(Row, To))
            To += Row[To] == '\x81' ? 2 : 1;
    } else {
        while (!Starts.empty() && IsBlankAt(Row, Starts.back())) {
            From = Starts.back();
            Starts.pop_back();
        }
    }
    if (From == To)
        return;
    // Steps back over the blanks found before the caret, then selects and deletes the run. For
    // blanks after it, From equals Caret and the start does not move.
    Editor->SetSelStart(Editor->GetSelStart() - int(Caret - From));
    Editor->SetSelLength(int(To - From));
    Editor->SetSelText({});
}
} // namespace

void MoveCaretLeft(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretLeft>(Editor, Shortcut); }
void MoveCaretRight(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretRight>(Editor, Shortcut); }
void MoveCaretUp(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretUp>(Editor, Shortcut); }
void MoveCaretDown(TEditor* Editor, const QString& Shortcut) { MoveCaret<&TEditor::MoveCaretDown>(Editor, Shortcut); }
void DeleteBlanksAfterCaret(TEditor* Editor) { DeleteBlanksBesideCaret(Editor, true); }
void DeleteBlanksBeforeCaret(TEditor* Editor) { DeleteBlanksBesideCaret(Editor, false); }

bool ShortcutHasCtrl(const QString& Shortcut) { return Shortcut.toUpper().contains(QStringLiteral("CTRL")); }

// With Ctrl in the shortcut itself, the held key says nothing about a word-wise move, so no
// modifier is given. Otherwise the keyboard is asked for its present state, not for that of the
// last event.
Qt::KeyboardModifiers KeyCtrlState(const QString& Shortcut) {
    if (ShortcutHasCtrl(Shortcut))
        return Qt::NoModifier;
    return QApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}

// ---- Text conversion -------------------------------------------------------------------------------

int ReplaceInSelection(TMorvaEditorAWK* Editor, const std::string& Replacement) {
    return Editor && HasSelection(Editor) ? Editor->ReplaceInSelection(Replacement) : 0;
}

std::string HtmlToPlainText(const std::string& Text) {
    // Line breaks must be made before the tags are stripped below, which would remove the br tags
    // as well.
    std::string Broken = Rewrite(Text, [](std::string_view Line, std::size_t At, std::string& Out) -> std::size_t {
        if (!StartsWithNoCase(Line, At, "<br>"))
            return 0;
        Out += "\r\n";
        return 4;
    });
    std::string Plain;
    for (std::size_t At = 0; At < Broken.size();) {
        if (Broken[At] == '<') {
            const std::size_t Close = Broken.find('>', At);
            // Without a closing bracket the rest is taken as text and copied as it stands.
            if (Close == std::string::npos) {
                Plain.append(Broken, At);
                break;
            }
            At = Close + 1;
            continue;
        }
        const std::size_t Length = CharLength(Broken, At);
        Plain.append(Broken, At, Length);
        At += Length;
    }
    // Entities come after tag removal, so a decoded bracket is not mistaken for a tag. The &amp;
    // pass follows &lt; and &gt;, so &amp;lt; ends as &lt; and not as a bracket.
    for (const auto& [Entity, Character] : {std::pair<std::string_view, char>{"&quot;", '"'}, {"&lt;", '<'},
                                            {"&gt;", '>'}, {"&amp;", '&'}, {"&nbsp;", ' '}})
        Plain = Rewrite(Plain, [Name = Entity, Letter = Character](std::string_view Line, std::size_t At, std::string& Out) -> std::size_t {
            if (!StartsWithNoCase(Line, At, Name))
                return 0;
            Out += Letter;
            return Name.size();
        });
    return Plain;
}

void PrepareWordCountLines(std::vector<std::string>& Lines) {
    for (std::string& Line : Lines) {
        // Addresses are folded first, because the last pass deletes the colons and slashes by
        // which they are recognised.
        Line = Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) { return AddressStep(L, At, Out, "http://"); });
        Line = Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) { return AddressStep(L, At, Out, "ftp://"); });
        Line = Rewrite(Line, [](std::string_view L, std::size_t At, std::string&) -> std::size_t {
            const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(L[I]); };
            return At + 2 < L.size() && IsAsciiAlnum(Byte(At)) && L[At + 1] == '\'' && IsAsciiAlnum(Byte(At + 2)) ? 3 : 0;
        });
        Line = Rewrite(Line, [](std::string_view L, std::size_t At, std::string& Out) -> std::size_t {
            const unsigned char Byte = static_cast<unsigned char>(L[At]);
            // Colon and slash vanish without a gap, while the other symbols handled below become a
            // blank: a/b turns into ab, a-b into two words.
            if (Byte == ':' || Byte == '/')
                return 1;
            // A symbol that is neither part of a word nor a blank; double-byte and kana count as word.
            if (Byte < 0x80 && !IsAsciiAlnum(Byte) && Byte != '_' && !IsBlankByte(Byte)) {
                Out += ' ';
                return 1;
            }
            return 0;
        });
    }
}

bool ReadTextFileAsWide(const QString& FileName, QString& Text) {
    Text.clear();
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return false;
    QByteArray Bytes = File.readAll();
    // readAll returns what it got even when reading fails, so the error state is checked; Text is
    // still empty then.
    if (File.error() != QFileDevice::NoError)
        return false;
    // The work is done on the bytes in memory, opened for writing because ReplaceNullChars changes
    // them; the file itself is untouched.
    QBuffer Stream(&Bytes);
    Stream.open(QIODevice::ReadWrite);
    const std::uint8_t Code = DetectStreamEncoding(Stream, Prefs.FAutoUTF7);
    // Detection may have moved the position, so it goes back to the start before the byte order
    // mark is skipped.
    Stream.seek(0);
    SkipBOM(Stream, Code);
    ReplaceNullChars(Stream, Code);
    DecodeStreamToWide(Stream, Code, Text);
    return true;
}
