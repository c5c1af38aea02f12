// The control's answers to the edit control's messages. Offsets walk the rows from the top: a row
// that ends its line counts its bytes and two, a wrapping row its bytes, the last row of a text
// without a final line end its bytes and one.
#include "engine/EditorMessages.h"

#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "engine/EditorStrings.h"
#include "engine/EditorUndo.h"
#include "engine/TextPositions.h"

#include <algorithm>
#include <cstring>

namespace {
// Two 16-bit halves of an answer, each cut to its low 16 bits.
LRESULT Pack(std::int64_t Low, std::int64_t High) {
    // Pack(5, 2) gives 0x00020005. An offset of 70000 comes out as 4464, so GetSel also writes the
    // full values into its payload when there is one.
    return static_cast<LRESULT>((static_cast<std::uint32_t>(Low) & 0xFFFFu) |
                                ((static_cast<std::uint32_t>(High) & 0xFFFFu) << 16));
}

// A parameter that the edit control reads as a signed 32-bit number.
std::int32_t Signed(std::uintptr_t Value) {
    // 0xFFFFFFFF becomes -1, the value that several messages below treat as a special case.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Value));
}

std::int64_t RowStart(const TEditor& Editor, int Row) {
    return Editor.RowColToOffset(0, Row, 0);
}

std::int64_t RowSize(const TEditor& Editor, int Row) {
    // Indexed by the row attribute: a row of 80 bytes counts 82 when it ends its line, 80 when it
    // wraps and 81 when it ends the text.
    static constexpr int EndBytes[] = {2, 0, 1}; // line end, wrapping on, end of the text
    return static_cast<std::int64_t>(Editor.GetRowString(Row).size()) +
           EndBytes[Editor.GetRowAttribute(Row) % 3];
}

struct TRowIndex {
    int Row = 0;
    std::int64_t Index = 0; // what is left of the offset in that row; may pass the row's bytes
};

// The row holding Offset: the rows are walked from the top until the offset falls inside one, or
// the last row is reached.
TRowIndex RowOfOffset(const TEditor& Editor, std::int64_t Offset) {
    const int count = Editor.GetRowCount();
    // Without rows a positive offset stays in Index, so a caller must limit it to the row's bytes.
    // Negative offsets become 0.
    if (count == 0 || Offset <= 0)
        return {0, std::max<std::int64_t>(Offset, 0)};
    // A binary search for the last row that starts at or before Offset. With starts 0, 12 and 20,
    // offset 15 gives row 1 and index 3. The middle is rounded up because low = middle would
    // otherwise never advance when two rows are left.
    int low = 0, high = count - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (RowStart(Editor, middle) <= Offset)
            low = middle;
        else
            high = middle - 1;
    }
    return {low, Offset - RowStart(Editor, low)};
}

int RowBytes(const TEditor& Editor, int Row) {
    return static_cast<int>(Editor.GetRowString(Row).size());
}

LRESULT GetSel(TEditor& Editor, TMessage& Message) {
    const std::int32_t start = Editor.GetSelStart();
    const std::int32_t end = start + Editor.GetSelLength();
    if (auto* range = Message.PayloadAs<TSelRangePayload>()) {
        range->Start = start;
        range->End = end;
    }
    return Pack(start, end);
}

LRESULT SetSel(TEditor& Editor, TMessage& Message) {
    const std::int32_t start = Signed(Message.WParam),
                       end = Signed(static_cast<std::uintptr_t>(Message.LParam));
    // The pair 0 and -1 selects everything, and a start of -1 clears the selection. Otherwise the
    // two ends may come in either order: 9 and 4 select 5 bytes from offset 4.
    if (start == 0 && end == -1) {
        Editor.SelectAll();
    } else if (start == -1) {
        Editor.CleanSelection();
    } else {
        Editor.SetSelStart(std::min(start, end));
        Editor.SetSelLength(std::max(start, end) - std::min(start, end));
    }
    return 0;
}

LRESULT ScrollCaret(TEditor& Editor, TMessage&) {
    const int rows = Editor.VisibleRowCount(), cols = Editor.VisibleColCount();
    // Scrolls only when the caret is out of view, and then leaves a third of the view before it:
    // with 30 visible rows and the caret at row 100, the top row becomes 90.
    if (Editor.Row() < Editor.TopRow() || Editor.Row() > Editor.TopRow() + rows - 1)
        Editor.SetTopRow(Editor.Row() - rows / 3);
    if (Editor.Col() < Editor.TopCol() || Editor.Col() > Editor.TopCol() + cols - 1)
        Editor.SetTopCol(Editor.Col() - cols / 3);
    return 0;
}

LRESULT SetModify(TEditor& Editor, TMessage& Message) {
    // Only the low byte of the parameter counts, so 0x100 clears the flag.
    if (!Editor.ReadOnly())
        Editor.Modified = (Message.WParam & 0xFFu) != 0;
    return 0;
}

LRESULT LineIndex(TEditor& Editor, TMessage& Message) {
    // -1 asks for the caret's row. If the caret stands on the row after the last one, the answer
    // is -1.
    const std::int32_t row = Signed(Message.WParam) == -1 ? Editor.Row() : Signed(Message.WParam);
    if (row < 0 || row > Editor.GetRowCount() - 1)
        return -1;
    return static_cast<LRESULT>(RowStart(Editor, row));
}

LRESULT LineLength(TEditor& Editor, TMessage& Message) {
    if (Signed(Message.WParam) != -1)
        return RowBytes(Editor, RowOfOffset(Editor, Signed(Message.WParam)).Row);
    // With start index 3, end index 6 and a last row of 10 bytes, the answer is 6: three bytes
    // before the selection and bytes 7 to 9 after it.
    if (Editor.GetSelected()) {
        // The bytes of the selection's rows that lie outside it.
        return RowBytes(Editor, Editor.SelStrEndRow()) + Editor.SelStrStartIndex() - Editor.SelStrEndIndex() -
               1;
    }
    return RowBytes(Editor, Editor.Row());
}

LRESULT ReplaceSel(TEditor& Editor, TMessage& Message) {
    const auto* text = Message.PayloadAs<TTextPayload>();
    if (text && !Editor.ReadOnly())
        Editor.SetSelTextBuf(text->Text.substr(0, text->Text.find('\0')));
    return 0;
}

LRESULT GetLine(TEditor& Editor, TMessage& Message) {
    auto* buffer = Message.PayloadAs<TTextBufferPayload>();
    const std::int32_t row = Signed(Message.WParam);
    if (!buffer || buffer->Buffer.size() < 2 || row < 0 || row >= Editor.GetRowCount())
        return 0;
    // The caller puts the capacity into the first two bytes, low byte first: 0x10, 0x01 means 272.
    // It must be read before the copy overwrites it. No terminating zero is written; the answer is
    // the number of bytes copied.
    const auto size = static_cast<std::size_t>(static_cast<unsigned char>(buffer->Buffer[0]) |
                                               (static_cast<unsigned char>(buffer->Buffer[1]) << 8));
    const std::string text = Editor.GetRowString(row);
    const std::size_t copied = std::min({size, text.size(), buffer->Buffer.size()});
    std::memcpy(buffer->Buffer.data(), text.data(), copied);
    return static_cast<LRESULT>(copied);
}

LRESULT CanUndo(TEditor& Editor, TMessage&) {
    return !Editor.ReadOnly() && Editor.CanUndo();
}

LRESULT Undo(TEditor& Editor, TMessage&) {
    if (Editor.ReadOnly() || !Editor.CanUndo())
        return 0;
    Editor.Undo();
    return 1;
}

LRESULT LineFromChar(TEditor& Editor, TMessage& Message) {
    const std::int32_t offset = Signed(Message.WParam);
    if (offset == -1)
        return Editor.HasSelection() ? Editor.SelStrStartRow() : Editor.Row();
    const int count = Editor.GetRowCount();
    // An offset at or past the end depends on the final line end. The row "ab" with a line end
    // takes 4 bytes, and offset 4 gives row 1, the empty row after it. Without one it counts 3,
    // and offset 3 stays in row 0.
    if (count > 0 && offset >= RowStart(Editor, count - 1) + RowSize(Editor, count - 1))
        return Editor.GetRowAttribute(count - 1) == 0 ? count : count - 1;
    return RowOfOffset(Editor, offset).Row;
}

LRESULT EmptyUndoBuffer(TEditor& Editor, TMessage&) {
    if (!Editor.ReadOnly())
        Editor.GetUndoObj().Clear();
    return 0;
}

LRESULT SetReadOnly(TEditor& Editor, TMessage& Message) {
    Editor.SetReadOnly(Message.WParam != 0);
    return 1;
}

LRESULT PosFromChar(TEditor& Editor, TMessage& Message) {
    const TRowIndex at = RowOfOffset(Editor, Signed(Message.WParam));
    const std::string text = Editor.GetRowString(at.Row);
    // The offset may point into the line end, which the row string does not hold, so it is limited
    // to the row's bytes. The position is then counted in columns, since tabs take more than one.
    const auto bytes =
        static_cast<std::size_t>(std::min<std::int64_t>(at.Index, static_cast<std::int64_t>(text.size())));
    const int col = Editor.ExpandedLength(std::string_view(text).substr(0, bytes));
    return Pack(Editor.GetLeftMargin() + (col - Editor.TopCol()) * Editor.CharWidth(),
                Editor.GetTopMargin() + (at.Row - Editor.TopRow()) * Editor.RowHeight());
}

LRESULT CharFromPos(TEditor& Editor, TMessage& Message) {
    const auto point = static_cast<std::uint32_t>(Message.LParam);
    // The coordinates are signed 16-bit values, so 0xFFFF is -1, which lies outside the viewport
    // and is answered with -1.
    const int x = static_cast<std::int16_t>(point & 0xFFFFu), y = static_cast<std::int16_t>(point >> 16);
    if (!Editor.viewport()->rect().contains(x, y))
        return -1;
    int col = 0, row = 0;
    Editor.PosToRowCol(x, y, true, col, row);
    // A point below the text counts as lying in the last row; an empty text gives row 0.
    row = std::clamp(row, 0, std::max(Editor.GetRowCount() - 1, 0));
    const std::string text = Editor.GetRowString(row);
    const std::string attributes = Editor.StrToAttributes(text);
    // A column marked '5' is the second one of its character, so it steps back to the column where
    // the character begins.
    if (col > 0 && col < static_cast<int>(attributes.size()) &&
        attributes[static_cast<std::size_t>(col)] == '5')
        --col;
    const int index = ColumnByteIndex(attributes, col, static_cast<int>(text.size()));
    return Pack(RowStart(Editor, row) + index, row);
}

LRESULT GetText(TEditor& Editor, TMessage& Message) {
    auto* buffer = Message.PayloadAs<TTextBufferPayload>();
    // The size is the smaller of the caller's number and the real buffer. At 0 nothing is written,
    // not even the terminating zero.
    const std::size_t size = buffer ? std::min<std::size_t>(Message.WParam, buffer->Buffer.size()) : 0;
    if (size == 0)
        return 0;
    const std::string text = Editor.RowsToText();
    // Whole characters only: a lead byte whose trail byte does not fit stays out.
    std::size_t copied = 0;
    while (copied < text.size()) {
        const std::size_t next =
            copied + (cp932::IsLeadByte(static_cast<unsigned char>(text[copied])) ? 2 : 1);
        // One byte stays free for the terminating zero. With a size of 4, two one-byte characters
        // are copied, but a two-byte one after them would need bytes up to 4 and is left out.
        if (next > size - 1)
            break;
        copied = next;
    }
    // A lone lead byte at the end of the text moves the count one past it, so it is cut back
    // before the copy.
    copied = std::min(copied, text.size());
    std::memcpy(buffer->Buffer.data(), text.data(), copied);
    buffer->Buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

LRESULT SetText(TEditor& Editor, TMessage& Message) {
    const auto* text = Message.PayloadAs<TTextPayload>();
    if (Editor.ReadOnly())
        return 0;
    // A message without a text payload empties the text.
    Editor.Lines()->SetText(text ? text->Text.substr(0, text->Text.find('\0')) : std::string());
    return 1;
}

LRESULT Cut(TEditor& Editor, TMessage&) {
    if (!Editor.ReadOnly() && Editor.GetSelected())
        Editor.CutToClipboard();
    return 0;
}

LRESULT Copy(TEditor& Editor, TMessage&) {
    if (Editor.GetSelected())
        Editor.CopyToClipboard();
    return 0;
}

LRESULT Paste(TEditor& Editor, TMessage&) {
    if (!Editor.ReadOnly())
        Editor.PasteFromClipboard();
    return 0;
}

LRESULT ClearSel(TEditor& Editor, TMessage&) {
    if (!Editor.ReadOnly())
        Editor.ClearSelection();
    return 0;
}

LRESULT DialogCode(TEditor& Editor, TMessage&) {
    // Tab is claimed by the same test that the key handler uses, so both agree on when it is text.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (Editor.TabIsText() ? DLGC_WANTTAB : 0) |
           (Editor.WantReturns ? DLGC_WANTALLKEYS : 0);
}

struct TAnswer {
    unsigned Msg;
    LRESULT (*Answer)(TEditor&, TMessage&);
};

const TAnswer Answers[] = {
    {EM_GETSEL, GetSel},
    {EM_SETSEL, SetSel},
    {EM_SCROLLCARET, ScrollCaret},
    {EM_GETMODIFY, [](TEditor& e, TMessage&) -> LRESULT { return e.Modified; }},
    {EM_SETMODIFY, SetModify},
    {EM_GETLINECOUNT, [](TEditor& e, TMessage&) -> LRESULT { return e.GetRowCount(); }},
    {EM_LINEINDEX, LineIndex},
    {EM_LINELENGTH, LineLength},
    {EM_REPLACESEL, ReplaceSel},
    {EM_GETLINE, GetLine},
    {EM_CANUNDO, CanUndo},
    {EM_UNDO, Undo},
    {EM_LINEFROMCHAR, LineFromChar},
    {EM_EMPTYUNDOBUFFER, EmptyUndoBuffer},
    {EM_GETFIRSTVISIBLELINE, [](TEditor& e, TMessage&) -> LRESULT { return e.TopRow(); }},
    {EM_SETREADONLY, SetReadOnly},
    {EM_POSFROMCHAR, PosFromChar},
    {EM_CHARFROMPOS, CharFromPos},
    {WM_GETTEXT, GetText},
    {WM_GETTEXTLENGTH, [](TEditor& e, TMessage&) -> LRESULT { return e.GetTextLength(); }},
    {WM_SETTEXT, SetText},
    {WM_CUT, Cut},
    {WM_COPY, Copy},
    {WM_PASTE, Paste},
    {WM_CLEAR, ClearSel},
    {WM_GETDLGCODE, DialogCode},
};
} // namespace

void InstallEditMessages(TEditor& Editor) {
    TMessageHandlers& handlers = TMessageHandlers::Of(&Editor);
    // Each handler holds its own copy of the table entry but only a reference to the editor, so it
    // must not be called once the editor is gone.
    for (const TAnswer& answer : Answers)
        handlers.Set(answer.Msg,
                     [&Editor, answer](TMessage& Message) { return answer.Answer(Editor, Message); });
}
