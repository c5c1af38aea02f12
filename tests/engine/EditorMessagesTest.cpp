// The edit control's messages as the control answers them through SendMessage.
#include "engine/EditorMessages.h"
#include "tests/engine/EditorInput.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// WParam is signed here so that the tests can pass -1 as it stands. Data that goes beyond the two
// parameters, such as a text, a range or a buffer, travels in the payload, which is null when the
// message has none.
LRESULT Send(TEditor& Editor, unsigned Msg, std::intptr_t WParam = 0, LPARAM LParam = 0,
             TMessagePayload* Payload = nullptr) {
    return SendMessage(&Editor, Msg, static_cast<WPARAM>(WParam), LParam, Payload);
}

// Builds the answer of messages that return two 16-bit values. The masks keep a negative part from
// spilling into the other: -5 becomes 0xFFFB, and 70000 keeps only 4464.
LRESULT Pack(int Low, int High) {
    return (Low & 0xFFFF) | ((High & 0xFFFF) << 16);
}

// Size counts the terminating zero, so 4 yields at most 3 bytes, and the count returned leaves the
// zero out. The zero is checked only if something was copied, as a size of 0 writes nothing.
std::string GetText(TEditor& Editor, std::size_t Size) {
    TTextBufferPayload buffer(Size + 4);
    const LRESULT copied = Send(Editor, WM_GETTEXT, static_cast<std::intptr_t>(Size), 0, &buffer);
    if (copied > 0) {
        EXPECT_EQ(buffer.Buffer[static_cast<std::size_t>(copied)], '\0');
    }
    return std::string(buffer.Buffer.data(), static_cast<std::size_t>(copied));
}
} // namespace

TEST(EditorMessages, SelectionByOffsets) {
    EditorInput e("abc\r\ndefg");
    TSelRangePayload range;
    // From 0 to -1 selects everything: 3 bytes, 2 for the line end and 4 more make 9.
    Send(*e, EM_SETSEL, 0, -1);
    EXPECT_EQ(Send(*e, EM_GETSEL, 0, 0, &range), Pack(0, 9));
    EXPECT_EQ(range.Start, 0);
    EXPECT_EQ(range.End, 9);

    // Start after end: the bytes between are selected and the caret ends at the larger offset.
    Send(*e, EM_SETSEL, 5, 2);
    EXPECT_EQ(Send(*e, EM_GETSEL, 0, 0, &range), Pack(2, 5));
    EXPECT_EQ(e->GetSelText(), "c\r\n");
    EXPECT_EQ(e->Row(), 1);
    EXPECT_EQ(e->Col(), 0);
    EXPECT_EQ(Send(*e, EM_LINEFROMCHAR, -1), 0); // the selection's first row

    // A start of -1 drops the selection and leaves the caret where it was, on row 1, so the next
    // query answers with the caret row.
    Send(*e, EM_SETSEL, -1, 0);
    EXPECT_FALSE(e->HasSelection());
    EXPECT_EQ(Send(*e, EM_LINEFROMCHAR, -1), 1); // the caret row

    // Offsets above 16 bits: the answer keeps the low 16 bits, the payload the whole values.
    std::string big;
    for (int k = 0; k < 7000; ++k)
        big += "aaaaaaaa\r\n";
    EditorInput large(big);
    Send(*large, EM_SETSEL, 0, -1);
    EXPECT_EQ(Send(*large, EM_GETSEL, 0, 0, &range), Pack(0, 70000));
    EXPECT_EQ(range.End, 70000);
}

TEST(EditorMessages, RowsAndOffsetsOfWrappedAndPlainText) {
    EditorInput e(std::string(50, 'a'));
    e->WrapOption()->SetWrapByte(20);
    e->SetWordWrap(true);
    // 50 bytes wrapped at 20 give rows of 20, 20 and 10, starting at 0, 20 and 40. Row 3 doesn't
    // exist and answers -1.
    EXPECT_EQ(Send(*e, EM_GETLINECOUNT), 3);
    EXPECT_EQ(Send(*e, EM_LINEINDEX, 1), 20);
    EXPECT_EQ(Send(*e, EM_LINEINDEX, 2), 40);
    EXPECT_EQ(Send(*e, EM_LINEINDEX, 3), -1);
    EXPECT_EQ(Send(*e, EM_LINEFROMCHAR, 45), 2);
    EXPECT_EQ(Send(*e, EM_LINELENGTH, 45), 10);
    // Past the end of a text without a final line end: its last row.
    EXPECT_EQ(Send(*e, EM_LINEFROMCHAR, 500), 2);

    EditorInput p("abcdef\r\nghijkl\r\n");
    EXPECT_EQ(Send(*p, EM_LINEINDEX, 1), 8);
    p->SetRowCol(1, 2);
    // With -1 the message means the caret row, whose first byte comes after 6 characters and a
    // 2-byte line end.
    EXPECT_EQ(Send(*p, EM_LINEINDEX, -1), 8);
    EXPECT_EQ(Send(*p, EM_LINELENGTH, -1), 6);
    EXPECT_EQ(Send(*p, EM_LINEFROMCHAR, 7), 0);  // inside the line end
    EXPECT_EQ(Send(*p, EM_LINEFROMCHAR, 16), 2); // past the end: the row after the last line end
    // With a selection: the bytes of its rows that it leaves out ("ab" and "jkl").
    p->SetRowCol(0, 2);
    // The order matters: the anchor is set at the caret, then the caret moves, then the selection
    // is stretched to it.
    p->InitSelection();
    p->SetRowCol(1, 3);
    p->UpdateSelection();
    EXPECT_EQ(Send(*p, EM_LINELENGTH, -1), 5);
}

TEST(EditorMessages, GetLineCopiesNoTerminatingZero) {
    EditorInput e("abc\r\ndefg");
    TTextBufferPayload buffer(8);
    // The first two bytes of the buffer tell the control its size, low byte first. The call
    // overwrites them, so they are set again before the next one. The length is given to memcpy
    // because of the zero inside, and the x's show which bytes were left untouched.
    std::memcpy(buffer.Buffer.data(), "\x08\x00xxxxxx", 8);
    EXPECT_EQ(Send(*e, EM_GETLINE, 1, 0, &buffer), 4);
    EXPECT_EQ(std::string(buffer.Buffer.data(), 8), "defgxxxx");
    std::memcpy(buffer.Buffer.data(), "\x02\x00xxxxxx", 8);
    // Room for 2 bytes cuts "defg" to "de", and the third byte must still be x.
    EXPECT_EQ(Send(*e, EM_GETLINE, 1, 0, &buffer), 2);
    EXPECT_EQ(std::string(buffer.Buffer.data(), 3), "dex");
    EXPECT_EQ(Send(*e, EM_GETLINE, 2, 0, &buffer), 0);
    EXPECT_EQ(Send(*e, EM_GETLINE, 0), 0); // no buffer
}

TEST(EditorMessages, WholeTextInAndOut) {
    EditorInput e("old");
    TTextPayload abc("abc");
    EXPECT_EQ(Send(*e, WM_SETTEXT, 0, 0, &abc), 1);
    EXPECT_EQ(GetText(*e, 100), "abc");
    EXPECT_EQ(Send(*e, WM_GETTEXTLENGTH), 3);

    // The length 13 is needed to carry the zero into the string. The control stops at that zero
    // and turns the lone \n into a full line end, so 1 + 2 + 2 + 1 bytes remain.
    TTextPayload lines(std::string("a\x82\xA0\nb\0ignored", 13));
    Send(*e, WM_SETTEXT, 0, 0, &lines);
    EXPECT_EQ(GetText(*e, 100), "a\x82\xA0\r\nb");
    EXPECT_EQ(Send(*e, WM_GETTEXTLENGTH), 6);
    // Cut to the buffer without splitting a character; a size of 0 copies nothing.
    EXPECT_EQ(GetText(*e, 3), "a");
    EXPECT_EQ(GetText(*e, 4), "a\x82\xA0");
    EXPECT_EQ(GetText(*e, 0), "");

    e->SetReadOnly(true);
    EXPECT_EQ(Send(*e, WM_SETTEXT, 0, 0, &abc), 0);
    EXPECT_EQ(e.Text(), "a\x82\xA0\r\nb");
}

TEST(EditorMessages, UndoModifyAndReadOnly) {
    EditorInput e("abc");
    e->SetRowCol(0, 3);
    TTextPayload more("de");
    // With no selection the text goes in at the caret, here at the end.
    Send(*e, EM_REPLACESEL, 0, 0, &more);
    EXPECT_EQ(e.Text(), "abcde");
    EXPECT_EQ(Send(*e, EM_CANUNDO), 1);
    Send(*e, EM_SETMODIFY, 0);
    EXPECT_EQ(Send(*e, EM_GETMODIFY), 0);

    Send(*e, EM_SETREADONLY, 1);
    EXPECT_TRUE(e->ReadOnly());
    // Read-only hides the undo step but doesn't discard it: once writing is allowed again, EM_UNDO
    // takes back "de".
    EXPECT_EQ(Send(*e, EM_CANUNDO), 0);
    EXPECT_EQ(Send(*e, EM_UNDO), 0);
    Send(*e, EM_REPLACESEL, 0, 0, &more);
    Send(*e, EM_SETMODIFY, 1);
    EXPECT_EQ(Send(*e, EM_GETMODIFY), 0);
    EXPECT_EQ(e.Text(), "abcde");

    Send(*e, EM_SETREADONLY, 0);
    Send(*e, EM_SETMODIFY, 0x101); // only the low byte counts
    EXPECT_EQ(Send(*e, EM_GETMODIFY), 1);
    EXPECT_EQ(Send(*e, EM_UNDO), 1);
    EXPECT_EQ(e.Text(), "abc");
    Send(*e, EM_REPLACESEL, 0, 0, &more);
    Send(*e, EM_EMPTYUNDOBUFFER);
    EXPECT_EQ(Send(*e, EM_CANUNDO), 0);
}

TEST(EditorMessages, PointsAndScrolling) {
    EditorInput e("abcdef\r\ng\x82\xA0hij\r\n");
    const int left = e->GetLeftMargin(), top = e->GetTopMargin(), w = e->CharWidth(), h = e->RowHeight();
    ASSERT_GT(w, 0);
    // Row 1 starts at offset 8; "g" takes one byte and the next character two, so offset 11 is "h"
    // in column 3.
    EXPECT_EQ(Send(*e, EM_POSFROMCHAR, 11),
              Pack(left + 3 * w, top + h)); // "h" behind the double-byte character
    // One pixel inside the cell, so that the point isn't on the border with its neighbour.
    const auto at = [&](int Col, int Row) {
        return static_cast<LPARAM>(Pack(left + Col * w + 1, top + Row * h + 1));
    };
    EXPECT_EQ(Send(*e, EM_CHARFROMPOS, 0, at(2, 1)), Pack(9, 1)); // trail column: its lead byte
    EXPECT_EQ(Send(*e, EM_CHARFROMPOS, 0, at(3, 1)), Pack(11, 1));
    // Points outside the client area, to the left here and below it next, answer -1.
    EXPECT_EQ(Send(*e, EM_CHARFROMPOS, 0, Pack(-5, 3)), -1);
    EXPECT_EQ(Send(*e, EM_CHARFROMPOS, 0, Pack(left, e->viewport()->height() + 5)), -1);

    std::string rows;
    for (int k = 0; k < 300; ++k)
        rows += "row\r\n";
    EditorInput s(rows);
    s->SetRowCol(200, 0);
    // The top row is set after the caret, which leaves row 200 out of view. EM_SCROLLCARET must
    // then bring it a third of the way down the window.
    s->SetTopRow(0);
    Send(*s, EM_SCROLLCARET);
    EXPECT_EQ(Send(*s, EM_GETFIRSTVISIBLELINE), 200 - s->VisibleRowCount() / 3);
}

TEST(EditorMessages, ClipboardMessagesAndDialogCode) {
    EditorInput e("hello world");
    Send(*e, EM_SETSEL, 0, 5);
    Send(*e, WM_COPY);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
    Send(*e, WM_CLEAR);
    EXPECT_EQ(e.Text(), " world");
    // WM_CLEAR deleted "hello" without touching the clipboard, so the paste brings it back.
    Send(*e, WM_PASTE);
    EXPECT_EQ(e.Text(), "hello world");
    Send(*e, EM_SETSEL, 5, 11);
    Send(*e, WM_CUT);
    EXPECT_EQ(e.Text(), "hello");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(" world"));
    e->SetReadOnly(true);
    Send(*e, WM_PASTE);
    // Selecting still works in a read-only control; paste, clear and cut must all leave the text
    // alone.
    Send(*e, EM_SETSEL, 0, 5);
    Send(*e, WM_CLEAR);
    Send(*e, WM_CUT);
    EXPECT_EQ(e.Text(), "hello");

    EXPECT_EQ(Send(*e, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB | DLGC_WANTALLKEYS);
    e->WantTabs = false;
    e->WantReturns = false;
    // With both options off, the codes for Tab and for all keys are gone, while arrows and
    // characters stay.
    EXPECT_EQ(Send(*e, WM_GETDLGCODE), DLGC_WANTARROWS | DLGC_WANTCHARS);
    EXPECT_EQ(Send(*e, 0xB2), 0); // a message the control does not answer
}
