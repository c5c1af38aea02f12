// Caret placement: the caret row and column kept on a valid column of their row, the caret's shape
// and place on the screen, and the pixel grid. The caret is drawn by the control itself: it blinks
// while the control has the focus, and every hide and show repaints the caret's cell at once.
#include "engine/Editor.h"
#include "engine/FountainParser.h"
#include "engine/TextPositions.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <algorithm>

namespace {
bool LeftButtonDown() {
    return QGuiApplication::mouseButtons() & Qt::LeftButton;
}

char AttributeAt(const std::string& Attributes, int Col) {
    return Col >= 0 && Col < static_cast<int>(Attributes.size()) ? Attributes[static_cast<std::size_t>(Col)] : '\0';
}
} // namespace

// ---- Row and column

void TEditor::SetRow(int Value) {
    const int count = GetRowCount();
    if (Value == FRow && FRow != count)
        return;
    FPrevRow = FRow;
    HideUnderline();
    try {
        int row = std::clamp(Value, 0, count);
        // The caret never stands below a last row that has no line end.
        if (row == count && row > 0 && GetRowAttribute(count - 1) == 2)
            --row;
        FRow = row;
        const int oldCol = FCol;
        AdjustCol(true, -1);
        if (FRuler->Visible() && FCol != oldCol) {
            EraseRulerMark(oldCol);
            DrawRulerMark(FCol);
        }
        DoRowChange(Value);
    } catch (...) {
        ShowUnderline();
        throw;
    }
    ShowUnderline();
}

void TEditor::SetCol(int Value) {
    Value = std::clamp(Value, 0, MaxCol);
    if (FRuler->Visible())
        EraseRulerMark(FCol);
    const int oldCol = FCol;
    FCol = Value;
    AdjustCol(false, Value > oldCol ? 1 : -1);
    if (FRuler->Visible())
        DrawRulerMark(FCol);
}

void TEditor::SetRowCol(int Row, int Col) {
    if (Row == FRow && Col == FCol)
        return;
    const bool wasSuppressed = FCaretRefreshSuppressed;
    FCaretRefreshSuppressed = true;
    const auto finish = [&] {
        FCaretRefreshSuppressed = wasSuppressed;
        if (!wasSuppressed)
            RefreshCaret();
    };
    try {
        SetRow(Row);
        const std::string attributes = StrToAttributes(GetRowString(FRow));
        if (AttributeAt(attributes, Col) == '5')
            --Col;
        if (!FCaret->InTab)
            while (Col > 0 && AttributeAt(attributes, Col) == '3')
                --Col;
        SetCol(Col);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TEditor::AdjustCol(bool Vertical, int Direction) {
    std::string attributes = StrToAttributes(GetRowString(FRow));
    int length = static_cast<int>(attributes.size());
    if (!Vertical)
        FRememberedColValid = false;
    else if (FRememberedColValid)
        FCol = FRememberedCol;
    const auto remember = [&](int Value) {
        if (Vertical && !FRememberedColValid) {
            FRememberedCol = Value;
            FRememberedColValid = true;
        }
    };
    const auto stepOffFillerLeft = [&] {
        if (AttributeAt(attributes, FCol) == '5')
            --FCol;
        if (!FCaret->InTab)
            while (FCol > 0 && AttributeAt(attributes, FCol) == '3')
                --FCol;
    };

    if (!FCaret->FreeCaret && FCol > length) {
        if (FCaret->KeepCaret)
            remember(LeftButtonDown() ? length : FCol);
        if (!(Vertical && FCaret->FreeRow && !LeftButtonDown())) {
            FCol = length;
            if (!FCaret->KeepCaret)
                FRememberedColValid = false;
        }
    }
    if (AttributeAt(attributes, FCol) == '5') {
        remember(FCol);
        FCol += Direction;
    }
    if (!FCaret->InTab && AttributeAt(attributes, FCol) == '3') {
        remember(FCol);
        while (AttributeAt(attributes, FCol) == '3')
            FCol += Direction;
    }
    if (WordWrap() && FCol >= length) {
        remember(FCol);
        const int wrapByte = WrapOption()->WrapByte();
        if (GetRowAttribute(FRow) == 1 && FCol == length) {
            if (FRow > FPrevRow || WrapEndToNextRow) {
                ++FRow;
                FCol = 0;
                attributes = StrToAttributes(GetRowString(FRow));
                length = static_cast<int>(attributes.size());
            } else {
                FCol = length - 1;
            }
        } else if (GetRowAttribute(FRow) != 1 && FCol >= wrapByte) {
            FCol = std::max(length, wrapByte - 1);
        }
        stepOffFillerLeft();
    }
    if (FCol > MaxLineColumns && AttributeAt(attributes, MaxLineColumns - 1) != '4')
        FCol = MaxLineColumns;
    FCol = std::max(0, FCol);
    if (!FCaretRefreshSuppressed)
        RefreshCaret();
}

// ---- The caret on the screen

void TEditor::InitCaret() {
    if (!HandleAllocated() || !hasFocus())
        return;
    int width = 2, height = FFontHeight;
    if (FHitStyle == hsCaret && FHitCaretWidth > 0 && FSelectionState == 3) {
        // A hit shown by the caret: a block over the hit, to the end of the row when it goes on.
        const int endCol = FSel.StartRow == FSel.EndRow ? FSel.EndCol : ExpandedRowLength(FRow);
        width = std::max(2, FCharWidth * (endCol - FSel.StartCol));
    } else if (FOverWrite) {
        const std::string attributes = StrToAttributes(GetRowString(FRow));
        width = (FCharWidth - FMargin->Character()) * (AttributeAt(attributes, FCol) == '4' ? 2 : 1);
    } else if (FCaret->Style() == TEditorCaret::csBrief) {
        width = FCharWidth - FMargin->Character();
        height = 2;
    }
    SetCaretOnScreen(false);
    FCaretRect.setSize(QSize(std::max(1, width), std::max(1, height)));
}

QPoint TEditor::CaretPos() {
    int y = GetTopMargin() + (FRow - FTopRow) * FRowHeight;
    if (FCaret->Style() == TEditorCaret::csBrief && !FOverWrite)
        y += FFontHeight - 2;
    return {GetLeftMargin() + (FCol - FTopCol) * FCharWidth, y};
}

void TEditor::UpdateCaretPos() {
    // The caret on screen and the input method follow only with the focus; those who show where
    // the caret is (a status bar) are told of every move, a search from a dialog included.
    if (HandleAllocated() && hasFocus()) {
        const bool shown = FCaretShown;
        SetCaretOnScreen(false);
        FCaretRect.moveTopLeft(CaretPos());
        if (shown)
            SetCaretOnScreen(true);
        ImeFollowCaret();
    }
    DoCaretMoved();
}

void TEditor::ImeFollowCaret() {
    // The composition is drawn over the text: it moves with its text at once.
    PlacePreedit();
    if (KeyRepeating)
        FImePosPending = true;
    else
        SetImeWindowPos();
}

void TEditor::SetImeWindowPos() {
    FImePosPending = false;
    if (HandleAllocated() && hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

bool TEditor::CaretOutOfView() {
    return FRow < FTopRow || FRow > FTopRow + FVisibleRowCount || FCol < FTopCol ||
           FCol > FTopCol + FVisibleColCount;
}

void TEditor::BeginCaretHide() {
    if (FCaretHideCount++ == 0 && HandleAllocated() && hasFocus())
        HideCaretNow();
}

void TEditor::EndCaretHide() {
    if (FCaretHideCount == 0)
        return;
    if (--FCaretHideCount == 0 && HandleAllocated() && hasFocus())
        ShowCaretNow();
}

void TEditor::HideCaretNow() {
    if (FCaretShown && hasFocus())
        SetCaretOnScreen(false);
}

void TEditor::ShowCaretNow() {
    if (FCaretHideCount == 0 && HandleAllocated() && hasFocus() && !FCaretShown && !CaretOutOfView())
        SetCaretOnScreen(true);
}

void TEditor::RefreshCaret() {
    if (FCaretRefreshSuppressed)
        return;
    InitCaret();
    ScrollCaret();
    UpdateCaretPos();
    ShowCaretNow();
}

void TEditor::SetCaretOnScreen(bool Shown, bool PaintNow) {
    if (Shown == FCaretShown)
        return;
    FCaretShown = Shown;
    FCaretBlinkOn = true;
    if (Shown) {
        if (!FCaretTimer) {
            FCaretTimer = new QTimer(this);
            connect(FCaretTimer, &QTimer::timeout, this, [this] { BlinkCaret(); });
        }
        const int flash = QGuiApplication::styleHints()->cursorFlashTime();
        if (flash > 0)
            FCaretTimer->start(flash / 2);
    } else if (FCaretTimer) {
        FCaretTimer->stop();
    }
    if (FCaretRect.isEmpty() || !viewport()->isVisible())
        return;
    // A caret that goes is painted out at once: the pixels under it may be moved next, and must not
    // carry it along. One that comes waits for the next paint with all else the edit or move made
    // dirty: painted now, it would paint the whole window's dirty parts in the middle of the key.
    if (PaintNow && !Shown)
        viewport()->repaint(FCaretRect);
    else
        viewport()->update(FCaretRect);
}

void TEditor::BlinkCaret() {
    FCaretBlinkOn = !FCaretBlinkOn;
    viewport()->update(FCaretRect);
}

// The caret inverts what lies under it, as a system caret does.
void TEditor::DrawCaret(QPainter& Painter) {
    if (!FCaretShown || !FCaretBlinkOn || FCaretRect.isEmpty())
        return;
    Painter.save();
    Painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    Painter.fillRect(FCaretRect, Qt::white);
    Painter.restore();
}

bool TEditor::event(QEvent* Event) {
    const bool handled = QAbstractScrollArea::event(Event);
    if (Event->type() == QEvent::FocusIn) {
        InitCaret();
        UpdateCaretPos();
        ShowCaretNow();
        if (FMarks->Underline()->Visible())
            DrawUnderline(FRow);
    } else if (Event->type() == QEvent::FocusOut) {
        // The focus may leave while the window itself is being rebuilt (a browser view joining it
        // changes how the window draws): nothing is painted before the window is whole again.
        SetCaretOnScreen(false, false);
    }
    return handled;
}

// ---- Pixels and grid

void TEditor::PosToRowCol(int X, int Y, bool Nearest, int& ACol, int& ARow) {
    const int left = GetLeftMargin();
    const int width = std::max(1, FCharWidth);
    if (X < left)
        X -= width - 1;
    ACol = std::max(0, (X + (Nearest ? width / 2 : 0) - left) / width + FTopCol);
    ARow = (Y - GetTopMargin()) / std::max(1, FRowHeight) + FTopRow;
}

int TEditor::PrevIndentWidth(int Row) {
    const TEditorScreenStrings& store = *FScreenStrings;
    if (Row <= 0 || GetRowCount() == 0)
        return 0;
    int top = store.LineTopRow(std::min(Row, GetRowCount() - 1));
    if (Row >= GetRowCount())
        top = GetRowCount();
    while (top > 0) {
        top = store.LineTopRow(top - 1);
        const std::string_view text = store.Text(top);
        if (!text.empty())
            return std::max(0, LeadingBlankWidth(text));
    }
    return 0;
}

bool TEditor::NextTokenPos(int& Row, int& Col, int Direction) {
    const int count = GetRowCount();
    if (Row < 0 || Row >= count)
        return false;
    TFountain* fountain = GetFountain();
    const int startRow = Row, startCol = Col;
    // The tokens of a row, tabs expanded: start and end of each, and whether it is a plain symbol.
    struct TToken {
        int Start, End;
        bool Symbol;
    };
    const auto tokensOf = [&](int R) {
        std::vector<TToken> tokens;
        const std::string text = GetExpandedRowString(R);
        if (!fountain)
            return tokens;
        std::unique_ptr<TFountainParser> parser = fountain->CreateParser();
        TRowAttributeData state;
        state.BracketIndex = -2;
        parser->NewData(text.c_str(), state);
        while (parser->NextToken() != 0) {
            const int start = parser->SourcePos();
            tokens.push_back({start, start + parser->TokenLength(), parser->TokenKind == FountainKinds::KindSymbol});
        }
        return tokens;
    };
    const bool stopAtEnds = FCaret->TokenEndStop;
    if (Direction == 1) {
        int row = Row, col = Col;
        if (col >= ExpandedRowLength(row)) {
            if (row + 1 >= count) {
                Row = count; // past the last row: no tokens and no line end
                Col = 0;
                return true;
            }
            ++row;
            col = -1;
        }
        bool found = false;
        for (const TToken& token : tokensOf(row)) {
            if (token.Start > col && (stopAtEnds || !token.Symbol)) {
                col = token.Start;
                found = true;
            } else if (stopAtEnds && col < token.End) {
                col = token.End;
                found = true;
            }
            if (found)
                break;
        }
        if (!found) {
            if (GetRowAttribute(row) == 1 && row + 1 < count) {
                ++row;
                col = 0;
            } else {
                col = ExpandedRowLength(row);
            }
        }
        Row = row;
        Col = std::max(col, 0);
        return Row != startRow || Col != startCol;
    }
    // Backward.
    if (Col <= 0) {
        if (Row == 0)
            return false;
        --Row;
        Col = ExpandedRowLength(Row);
        if (GetRowAttribute(Row) != 1)
            return true;
    }
    int best = -1;
    for (const TToken& token : tokensOf(Row)) {
        if (token.Start >= Col)
            break;
        if (stopAtEnds) {
            if (token.Start < Col && Col <= token.End) {
                best = token.Start;
                break;
            }
            best = token.End;
        } else if (!token.Symbol) {
            best = token.Start;
        }
    }
    if (best >= 0) {
        Col = best;
    } else if (Row > 0) {
        --Row;
        Col = ExpandedRowLength(Row);
    } else {
        Col = 0;
    }
    return Row != startRow || Col != startCol;
}
