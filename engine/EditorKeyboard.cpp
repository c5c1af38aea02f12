// Keyboard input: Qt key events stand for the key-down and character messages. Navigation keys move
// the caret (Shift stretching the selection); Enter, Backspace, Delete, Tab and Space edit; typed text
// arrives as Unicode and goes in as whole Shift-JIS characters.
#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "encoding/InputText.h"
#include "engine/TextPositions.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <algorithm>

namespace {
bool IsNavigationKey(int Key) {
    switch (Key) {
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_End: case Qt::Key_Home:
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

std::string BlankRun(int Count) {
    return std::string(static_cast<std::size_t>(std::max(Count, 0)), ' ');
}

// The start of the character that holds byte Index of Text.
int CharStart(std::string_view Text, int Index) {
    int at = 0;
    while (at < static_cast<int>(Text.size())) {
        const int next = at + (cp932::IsLeadByte(static_cast<unsigned char>(Text[static_cast<std::size_t>(at)])) ? 2 : 1);
        if (next > Index)
            return at;
        at = next;
    }
    return at;
}
} // namespace

// While this holds, both key handlers take the event without passing it on, so no key can edit the
// text or move the caret in the middle of a mouse selection or drag.
bool TEditor::MouseBusy() const {
    return FSelDragState != 0 || FLeftDown;
}

void TEditor::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    const Qt::KeyboardModifiers modifiers = Event->modifiers();
    // In drag state 2 two keys still work: Ctrl switches the cursor to kind 5, which its release
    // turns back to 4, and Esc cancels the drag.
    if (MouseBusy()) {
        if (FSelDragState == 2 && key == Qt::Key_Control)
            SetCursorKind(5);
        else if (FSelDragState == 2 && key == Qt::Key_Escape)
            CancelSelDrag(true);
        return;
    }
    KeyRepeating = Event->isAutoRepeat();
    const bool Dialog = InDialog();
    // One press does one thing: it clears a selection first, and only a further press with nothing
    // selected hides the find marks. In a dialog the event is ignored instead, so that it travels
    // on to the dialog.
    if (key == Qt::Key_Escape) {
        if (Dialog)
            Event->ignore();
        else if (GetSelLength() > 0)
            CleanSelection();
        else if (FindMarkStateDiffers(false))
            SetFindMarkVisible(false);
        return;
    }
    const bool ctrl = modifiers & Qt::ControlModifier;
    // In a dialog, Tab moves the focus when it is no text there, and Ctrl+Tab does so even when
    // Tab is text. Only a plain Tab goes forward. This has to come before the switch, which would
    // take both keys as the character 9.
    if (Dialog && (ctrl || !TabIsText()) && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
        QAbstractScrollArea::focusNextPrevChild(key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
        return;
    }
    switch (key) {
    case Qt::Key_Delete: WMKeyDown(key, modifiers, Event->isAutoRepeat()); return;
    // With Ctrl these two give the characters 0x7F and LF, which no one types into the text.
    case Qt::Key_Backspace: WMChar(ctrl ? 0x7F : 8, modifiers); return;
    case Qt::Key_Tab: WMChar(9, modifiers); return;
    // Qt reports Shift+Tab as a key of its own, so Shift is added here to make sure that TabKey
    // sees it.
    case Qt::Key_Backtab: WMChar(9, modifiers | Qt::ShiftModifier); return;
    case Qt::Key_Return: case Qt::Key_Enter: WMChar(ctrl ? 10 : 13, modifiers); return;
    case Qt::Key_Space: WMChar(32, modifiers); return;
    default: break;
    }
    if (IsNavigationKey(key)) {
        WMKeyDown(key, modifiers, Event->isAutoRepeat());
        return;
    }
    const QString text = Event->text();
    // Only printable text without Ctrl or Alt is typed. Everything else goes to the base class, so
    // shortcuts do not leave characters in the text.
    if (!ctrl && !(modifiers & Qt::AltModifier) && !text.isEmpty() && text.at(0).unicode() >= 0x20 &&
        text.at(0).unicode() != 0x7F) {
        TypeText(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(Event);
}

void TEditor::keyReleaseEvent(QKeyEvent* Event) {
    if (MouseBusy()) {
        if (FSelDragState == 2 && Event->key() == Qt::Key_Control)
            SetCursorKind(4);
        return;
    }
    // Qt can send a release for each repeat of a held key. Those are skipped, so WMKeyUp runs when
    // the key really comes up.
    if (!Event->isAutoRepeat())
        WMKeyUp();
    // A dialog that closes when Esc comes up gets the release too.
    if (Event->key() == Qt::Key_Escape && InDialog())
        Event->ignore();
}

bool TEditor::InDialog() const { return qobject_cast<const QDialog*>(window()) != nullptr; }

// Tab counts as text when WantTabs is set, except in a read-only editor inside a dialog, where it
// could insert nothing and is left to move the focus.
bool TEditor::TabIsText() const { return WantTabs && !(FReadOnly && InDialog()); }

void TEditor::WMKeyUp() {
    // The hook runs only after a key that was held long enough to repeat, and it runs before the
    // flag is cleared. An IME window position put off until now is set last.
    if (KeyRepeating)
        KeyUpHook();
    KeyRepeating = false;
    if (FImePosPending)
        SetImeWindowPos();
}

void TEditor::WMKeyDown(int Key, Qt::KeyboardModifiers Modifiers, bool Repeat) {
    KeyRepeating = Repeat;
    const bool shift = Modifiers & Qt::ShiftModifier;
    const bool ctrl = Modifiers & Qt::ControlModifier;
    if (Key == Qt::Key_Delete) {
        if (!FReadOnly)
            DeleteKey();
        return;
    }
    if (!IsNavigationKey(Key))
        return;
    // The selection is settled before the caret moves. Shift starts one unless state 2 already
    // holds, in which case it is kept and stretched; without Shift, states 2 and 3 are both
    // cleared.
    if (shift && FSelectionState != 2)
        InitSelection();
    else if (!shift && FSelectionState == 2)
        CleanSelection();
    else if (FSelectionState == 3)
        CleanSelection();
    // The arrow moves receive Shift as 1 and Ctrl as 4 and return at once. The other keys leave
    // the switch by break, so that UpdateSelection below stretches the selection for them.
    const int flags = (shift ? 1 : 0) | (ctrl ? 4 : 0);
    switch (Key) {
    case Qt::Key_Left: MoveCaretLeft(flags); return;
    case Qt::Key_Right: MoveCaretRight(flags); return;
    case Qt::Key_Up: MoveCaretUp(flags); return;
    case Qt::Key_Down: MoveCaretDown(flags); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int range = KeyRepeating ? FSpeed->PageVerticalRangeAc() : FSpeed->PageVerticalRange();
        // The halving comes first and rounds down: 30 visible rows and a range of 2 give 29 / 2 *
        // 2 = 28 rows. With one or two visible rows the result is 0. A held key uses the other
        // range value.
        const int rows = (FVisibleRowCount - 1) / 2 * range;
        ScrollPage(Key == Qt::Key_PageUp ? -rows : rows);
        break;
    }
    case Qt::Key_End:
        if (ctrl)
            SetRow(GetRowCount());
        // FRow is read again after SetRow. On the row after the last one there is no text to
        // measure, so the column is 0.
        SetCol(FRow < GetRowCount() ? ExpandedRowLength(FRow) : 0);
        break;
    case Qt::Key_Home: HomeKey(ctrl); break;
    default: break;
    }
    if (shift)
        UpdateSelection();
}

void TEditor::HomeKey(bool Ctrl) {
    if (Ctrl) {
        SetRow(0);
        SetCol(0);
        return;
    }
    // Home goes to the first row of a wrapped line, not to the start of the row the caret is in.
    const int top = FRow < GetRowCount() ? FScreenStrings->LineTopRow(FRow) : FRow;
    int col = 0;
    if (SmartHome) {
        const std::string text = GetRowString(top);
        const int blanks = text.empty() ? 0 : std::max(LeadingBlankWidth(text), 0);
        // Toggles between the indentation and column 0. With an indentation of 4, a caret at
        // column 4 of the top row goes to 0; from any other column, or from a later row of the
        // line, it goes to 4.
        col = FRow == top && FCol == blanks ? 0 : blanks;
    }
    SetRow(top);
    SetCol(col);
}

void TEditor::WMChar(int Code, Qt::KeyboardModifiers Modifiers) {
    const bool shift = Modifiers & Qt::ShiftModifier;
    const bool ctrl = Modifiers & Qt::ControlModifier;
    switch (Code) {
    case 8:
        if (!FReadOnly)
            BackspaceKey();
        return;
    case 9:
        if (!ctrl && !FReadOnly && TabIsText())
            TabKey(shift);
        return;
    case 13:
        if (!FReadOnly)
            EnterKey(shift);
        return;
    case 32:
        if (ctrl || FReadOnly)
            return;
        // A selection that holds a line end is shifted as a block: Space indents it with spaces
        // whatever SoftTab says, and Shift+Space takes indentation away.
        if (GetSelLength() > 0 && GetSelText().find("\r\n") != std::string::npos) {
            if (shift)
                UnIndentBlock();
            else
                InsertTab(true, false);
        } else {
            TypeChar(" ");
        }
        return;
    default:
        // The codes 0x7F and 10, sent for Ctrl+Backspace and Ctrl+Enter, fall outside this range
        // and so do nothing.
        if (Code > 32 && Code < 0x7F)
            TypeChar(std::string(1, static_cast<char>(Code)));
    }
}

void TEditor::TypeText(const QString& Text) {
    std::size_t lost = 0;
    std::size_t missing = 0;
    const std::string bytes = InputToSJIS(Text, &lost, &missing);
    if (lost > 0)
        Beep();
    // A character that code page 932 cannot hold in any form would enter as '?': nothing of the
    // text enters, so what the user typed is seen not to have been taken.
    if (FReadOnly || missing > 0)
        return;
    // The text may arrive before the key comes up, so a pending IME window position is set here as
    // well as in WMKeyUp.
    if (FImePosPending)
        SetImeWindowPos();
    // Whole characters only: a lead byte without its trail byte never enters the text.
    std::size_t end = 0;
    while (end < bytes.size()) {
        const bool lead = cp932::IsLeadByte(static_cast<unsigned char>(bytes[end]));
        if (lead && end + 1 >= bytes.size())
            break;
        end += lead ? 2 : 1;
    }
    InsertString(bytes.substr(0, end));
}

// Takes exactly one character: a lead byte with a valid trail byte, or a single byte. Bytes from
// 0xA0 up reach the last test only when they are not lead bytes, as with half-width katakana.
// Anything else is dropped without a sound.
void TEditor::TypeChar(std::string_view Bytes) {
    if (Bytes.empty() || FReadOnly)
        return;
    const auto first = static_cast<unsigned char>(Bytes[0]);
    if (cp932::IsLeadByte(first)) {
        if (Bytes.size() == 2 && cp932::IsTrailByte(static_cast<unsigned char>(Bytes[1])))
            InsertString(std::string(Bytes));
        return;
    }
    if (Bytes.size() == 1 && ((first >= 0x20 && first <= 0x7E) || first >= 0xA0))
        InsertString(std::string(Bytes));
}

void TEditor::Beep() {
    QApplication::beep();
}

void TEditor::TabKey(bool Shift) {
    if (GetSelLength() > 0 && GetSelText().find("\r\n") != std::string::npos) {
        if (Shift)
            UnIndentBlock();
        else
            InsertTab(FCaret->SoftTab, false);
        return;
    }
    // The number of columns depends on where the caret stands. If TabAdvance gives 3, a soft tab
    // inserts three spaces, while overwrite mode moves the caret three columns and leaves the text
    // alone.
    const int n = TabAdvance(FCol, ColumnRule());
    if (FOverWrite)
        SetCol(FCol + n);
    else
        InsertString(FCaret->SoftTab ? BlankRun(n) : std::string("\t"));
}

void TEditor::EnterKey(bool Shift) {
    // Shift+Enter does nothing while a state 2 selection stands. Plain Enter deletes the selection
    // first, so the row count and the caret must be read after this block.
    if (FSelectionState == 2) {
        if (Shift)
            return;
        DeleteSelection();
    } else if (FSelectionState == 3) {
        CleanSelection();
    }
    const int count = GetRowCount();
    // On the row after the last line end there is no row to split. A lone line end is added there,
    // and the caret goes 2 bytes on, behind it.
    if (FRow >= count) {
        ReplaceRowsAndPlace(count, count, "\r\n", count, 2);
        return;
    }
    if (FOverWrite) {
        SetRow(FRow + 1);
        SetCol(0);
        return;
    }
    const std::string row = GetRowString(FRow);
    const int index = CaretByteIndex(FRow, FCol);
    const int top = FScreenStrings->LineTopRow(FRow);
    int width = 0;
    std::string blanks;
    if (FCaret->AutoIndent) {
        const std::string first = GetRowString(top);
        const int lead = LeadingBlankWidth(first);
        if (lead >= 1) {
            // A caret inside the indentation adds only the columns before it. With four leading
            // spaces and the caret at column 2, two are added and two move down with the text,
            // which stays at column 4. On a later row of a wrapped line the full width is used.
            width = FRow == top && FCol < lead ? FCol : lead;
            blanks = GetLeadingBlanks(first);
        } else if (FCaret->PrevSpaceIndent && FRow == top && row.empty()) {
            // The indentation of the nearest earlier line that has text.
            blanks = PrevLineIndent(top);
            width = std::max(0, PrevIndentWidth(top));
        }
    }
    const int tabWidth = FCaret->TabSpaceCount();
    // With a width of 10 and tabs of 4 columns, TabIndent gives two tabs and two spaces; otherwise
    // ten spaces are used.
    const std::string plain = FCaret->TabIndent ? std::string(static_cast<std::size_t>(width / tabWidth), '\t') +
                                                      BlankRun(width % tabWidth)
                                                : BlankRun(width);
    // Opens an indented line above the current one. The row range from top to top - 1 is empty, so
    // no existing row is replaced, and the caret lands behind the new indentation.
    if (Shift) {
        ReplaceRowsAndPlace(top, top - 1, plain + "\r\n", top, static_cast<int>(plain.size()));
        return;
    }
    std::string indent = plain;
    if (CopyIndent) {
        // The written blanks up to the indentation width, never half a character.
        std::size_t cut = 0;
        while (cut < blanks.size()) {
            // 0x81 is the lead byte of the full-width space in Shift-JIS, so that blank is taken
            // as two bytes. For a tab of 4 columns and two spaces, a width of 5 keeps the tab and
            // one space.
            const std::size_t next = cut + (static_cast<unsigned char>(blanks[cut]) == 0x81 ? 2 : 1);
            if (ExpandedLength(std::string_view(blanks).substr(0, next)) > width)
                break;
            cut = next;
        }
        indent = blanks.substr(0, cut);
    }
    std::string text = row.substr(0, static_cast<std::size_t>(index)) + "\r\n" + indent + row.substr(static_cast<std::size_t>(index));
    // GetRowString leaves out the line end, so it has to be put back before the rows are replaced.
    // Without this the line would run into the next one.
    FScreenStrings->AppendLineBreak(FRow, text);
    // The caret is given as bytes from the line's top row, the 2 standing for the new line end.
    // Index 5 in the top row and an indentation of 4 bytes give 11.
    const int offset = static_cast<int>(BytesBetweenRows(top, FRow)) + index + 2 + static_cast<int>(indent.size());
    ReplaceRowsAndPlace(FRow, FRow, text, top, offset);
}

void TEditor::BackspaceKey() {
    if (FSelectionState == 2) {
        DeleteSelection();
        return;
    }
    const int count = GetRowCount();
    // With no text the caret can still stand at a later column, so Backspace only moves it back,
    // stopping at 0.
    if (count == 0) {
        SetCol(std::max(FCol - 1, 0));
        return;
    }
    if (FSelectionState == 3)
        CleanSelection();
    if (FRow >= count) {
        // On the row after the last line end: the last row loses its line end.
        const int last = count - 1;
        const int base = CaretBaseRow(last);
        const std::string text = GetRowString(last);
        // AppendLineBreak is left out on purpose here: replacing the row with its bare text is
        // what removes the line end.
        ReplaceRowsAndPlace(last, last, text,
                            base, static_cast<int>(BytesBetweenRows(base, last) + static_cast<int>(text.size())));
        return;
    }
    const std::string row = GetRowString(FRow);
    const std::string attributes = StrToAttributes(row);
    const int width = static_cast<int>(attributes.size());
    const int index = CaretByteIndex(FRow, FCol);
    if (index > 0) {
        // A row of blanks gives back its indentation also with the caret past its end.
        const int blanks = std::max(LeadingBlankWidth(row), 0);
        // Unindenting needs the caret exactly at the end of the indentation, or a row of nothing
        // but blanks. Elsewhere a single character goes.
        if (FCaret->BackSpaceUnIndent && (blanks == width || FCol == blanks)) {
            // Back to the indentation of an earlier line.
            const int top = FScreenStrings->LineTopRow(FRow);
            int target = 0;
            // Searches upward for the nearest smaller indentation. With the caret at 8 and rows
            // above indented by 8 and then 4, the target is 4. Later rows of the same wrapped line
            // count only if they have blanks, since they normally begin in mid-text. If row 0 is
            // reached without a smaller width, the target is 0.
            for (int r = FRow - 1; r >= 0; --r) {
                const int w = std::max(0, LeadingBlankWidth(GetRowString(r)));
                const bool stops = r <= top ? w < FCol : (w > 0 && w < FCol);
                if (stops || r == 0) {
                    target = w >= FCol ? 0 : w;
                    break;
                }
            }
            // The caret stands past the end of a short blank row, for example at column 8 with a
            // width of 2 and a target of 4. There is nothing to remove, so only the caret moves.
            if (target >= width) {
                SetCol(target);
                return;
            }
            // Keep the characters that end by the target, cut one that the target splits into spaces,
            // drop the rest up to the caret; a tab the caret stands in leaves spaces for its columns after it.
            std::string text;
            int col = 0, at = 0;
            // Two tabs of 4 columns with the caret at 8 and a target of 6: the first ends at 4 and
            // is kept, the second becomes two spaces. With the caret at 6 and a target of 4, the
            // second tab leaves two spaces for columns 6 and 7.
            while (at < static_cast<int>(row.size()) && col < FCol) {
                const int size = cp932::IsLeadByte(static_cast<unsigned char>(row[static_cast<std::size_t>(at)])) ? 2 : 1;
                // Measured from the start of the row, because the width of a tab depends on the
                // column where it begins.
                const int end = ExpandedLength(std::string_view(row).substr(0, static_cast<std::size_t>(at + size)));
                if (end <= target)
                    text.append(row, static_cast<std::size_t>(at), static_cast<std::size_t>(size));
                else if (col < target)
                    text += BlankRun(target - col);
                if (end > FCol)
                    text += BlankRun(end - FCol);
                col = end;
                at += size;
            }
            const int kept = static_cast<int>(text.size());
            text += row.substr(static_cast<std::size_t>(at));
            FScreenStrings->AppendLineBreak(FRow, text);
            const int base = CaretBaseRow(FRow);
            ReplaceRowsAndPlace(FRow, FRow, text, base,
                                static_cast<int>(BytesBetweenRows(base, FRow)) + kept);
            // The kept bytes include spaces left over from a tab behind the caret, so the byte
            // offset alone could place the caret too far right.
            SetCol(target);
            return;
        }
        // Past the end of the row there is no character to erase, so the caret steps back one
        // column.
        if (FCol > width) {
            SetCol(FCol - 1);
            return;
        }
        // The byte before the caret may be a trail byte. With index 3 after a one-byte and a
        // two-byte character, start is 1 and both bytes of the second go.
        const int start = CharStart(row, index - 1);
        std::string text = row;
        text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(index - start));
        FScreenStrings->AppendLineBreak(FRow, text);
        const int base = CaretBaseRow(FRow);
        ReplaceRowsAndPlace(FRow, FRow, text, base, static_cast<int>(BytesBetweenRows(base, FRow)) + start);
        return;
    }
    if (FRow == 0)
        return;
    const int prev = FRow - 1;
    const std::string before = GetRowString(prev);
    // A wrapped previous row loses its last character; one that ends its line loses its line end.
    const int join = GetRowAttribute(prev) == 1 ? CharStart(before, static_cast<int>(before.size()) - 1)
                                                : static_cast<int>(before.size());
    std::string text = before.substr(0, static_cast<std::size_t>(join)) + row;
    // The joined text ends the way the lower row did, so the line end is asked for FRow, not for
    // prev.
    FScreenStrings->AppendLineBreak(FRow, text);
    const int base = CaretBaseRow(prev);
    ReplaceRowsAndPlace(prev, FRow, text, base, static_cast<int>(BytesBetweenRows(base, prev)) + join);
}

void TEditor::DeleteKey() {
    if (FSelectionState == 2) {
        DeleteSelection();
        return;
    }
    if (FSelectionState == 3)
        CleanSelection();
    const int count = GetRowCount();
    if (FRow >= count)
        return;
    const std::string row = GetRowString(FRow);
    const std::string attributes = StrToAttributes(row);
    const int width = static_cast<int>(attributes.size());
    const int base = CaretBaseRow(FRow);
    const int rowOffset = static_cast<int>(BytesBetweenRows(base, FRow));
    if (FCol < width) {
        int col = FCol;
        // Columns marked '3' belong to what begins before them, so a caret among them steps back
        // to its first column and the whole character is deleted. The index is valid because FCol
        // is below width.
        while (col > 0 && attributes[static_cast<std::size_t>(col)] == '3')
            --col;
        const int start = ColumnByteIndex(attributes, col, static_cast<int>(row.size()));
        const int size = cp932::IsLeadByte(static_cast<unsigned char>(row[static_cast<std::size_t>(start)])) ? 2 : 1;
        std::string text = row;
        text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(size));
        FScreenStrings->AppendLineBreak(FRow, text);
        ReplaceRowsAndPlace(FRow, FRow, text, base, rowOffset + start);
        return;
    }
    // The last row of a text without a final line end has nothing after it to delete.
    if (GetRowAttribute(FRow) == 2)
        return;
    // The final line end goes, again by leaving out AppendLineBreak. The row after it does not
    // exist as text, so it must not be read below.
    if (FRow == count - 1) {
        ReplaceRowsAndPlace(FRow, FRow, row, base, rowOffset + static_cast<int>(row.size()));
        return;
    }
    // A caret past the end of the row is first reached with spaces, so the next row joins at the
    // caret: a width of 3 and a caret at column 6 add three. The joined text then takes the ending
    // of the lower row.
    std::string text = row + BlankRun(FCol - width);
    const int caret = rowOffset + static_cast<int>(text.size());
    text += GetRowString(FRow + 1);
    FScreenStrings->AppendLineBreak(FRow + 1, text);
    ReplaceRowsAndPlace(FRow, FRow + 1, text, base, caret);
}
