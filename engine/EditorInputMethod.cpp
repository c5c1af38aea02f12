// Input-method entry: the committed text goes in once, as Shift-JIS, as one edit; the string being
// composed shows over the caret meanwhile. Nothing is owed after a commit: the input method's text
// never arrives again as key presses, so no later key is taken for an echo of it.
#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "engine/EditorPreedit.h"
#include "encoding/EncodingCodes.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <algorithm>

namespace {
// Every Shift-JIS character, a byte that cannot be decoded included, is one UTF-16 unit: the bytes of
// the character at At.
std::size_t CharSize(std::string_view Text, std::size_t At) {
    return cp932::IsLeadByte(static_cast<unsigned char>(Text[At])) && At + 1 < Text.size() &&
                   cp932::IsTrailByte(static_cast<unsigned char>(Text[At + 1]))
               ? 2
               : 1;
}

// The top left of the caret's cell in the viewport.
QPoint CaretCell(const TEditor& Editor) {
    return {Editor.GetLeftMargin() + (Editor.Col() - Editor.TopCol()) * Editor.CharWidth(),
            Editor.GetTopMargin() + (Editor.Row() - Editor.TopRow()) * Editor.RowHeight()};
}

// The byte index in Text of its character number Chars.
int ByteOfChar(std::string_view Text, int Chars) {
    std::size_t at = 0;
    for (int n = 0; n < Chars && at < Text.size(); ++n)
        at += CharSize(Text, at);
    return static_cast<int>(at);
}

// A composition not yet converted: kana, the long-vowel mark and the letters of romaji still being
// typed. A converted one holds kanji (or other symbols) and is no reading.
bool IsReadingText(const QString& Text) {
    return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), [](QChar Ch) {
        const char16_t u = Ch.unicode();
        return (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A1 && u <= 0x30FE) || (u >= 0xFF66 && u <= 0xFF9F) ||
               (u > 0x20 && u < 0x7F);
    });
}

// The number of characters before byte Index.
int CharsUpTo(std::string_view Text, int Index) {
    int chars = 0;
    for (std::size_t at = 0; at < Text.size() && at < static_cast<std::size_t>(Index); ++chars)
        at += CharSize(Text, at);
    return chars;
}
} // namespace

void TEditor::SelectAroundCaret(int From, int Count) {
    if (FRow >= GetRowCount())
        return;
    const std::string text = GetRowString(FRow);
    const int caret = CharsUpTo(text, CaretByteIndex(FRow, FCol));
    const int first = ByteOfChar(text, std::max(caret + From, 0));
    const int end = ByteOfChar(text, std::max(caret + From + Count, 0));
    const int rowStart = RowColToOffset(0, FRow, 0);
    SetSelStart(rowStart + first);
    SetSelLength(end - first);
}

void TEditor::inputMethodEvent(QInputMethodEvent* Event) {
    const QString commit = Event->commitString();
    if (!FReadOnly && (!commit.isEmpty() || Event->replacementLength() > 0)) {
        if (Event->replacementLength() > 0)
            SelectAroundCaret(Event->replacementStart(), Event->replacementLength());
        if (commit.isEmpty()) {
            DeleteSelection();
        } else {
            ReadImeReading();
            TypeText(commit);
            FResultHadReading = !ImeReading.empty();
        }
    }
    // A result ends its composition; one starting in the same event gathers its own reading.
    if (!commit.isEmpty())
        FComposingReading.clear();

    const bool wasComposing = FPreedit && !FPreedit->Text().isEmpty();
    const QString preedit = FReadOnly ? QString() : Event->preeditString();
    if (!wasComposing && !preedit.isEmpty())
        FComposingReading.clear(); // a new composition: nothing of an abandoned one carries over
    if (IsReadingText(preedit))
        FComposingReading = preedit;
    if (!preedit.isEmpty() && !FPreedit)
        FPreedit = new TEditorPreedit(viewport());
    if (FPreedit) {
        FPreedit->ShowText(preedit, Event->attributes(), CaretCell(*this), GetLeftMargin(), FRowHeight, font(),
                           FColor, FontColor());
    }
    // The composition covers the caret's cell and shows its own cursor; its start and end are the
    // input method's notifications.
    if (wasComposing != !preedit.isEmpty())
        ImeNotifyHook();
    // The candidate list opens by the composition's cursor, which moved with it.
    SetImeWindowPos();
    Event->accept();
}

void TEditor::FollowInputMethodSwitches() {
    // The desktop's input method tells the input context of the focused window each time the user
    // switches it on or off (takes another input method of the group), and the toolkit passes that on
    // as a change of the input language.
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this, [this] {
        if (hasFocus())
            ImeNotifyHook();
    });
}

void TEditor::PlacePreedit() {
    if (FPreedit && FPreedit->isVisible())
        FPreedit->Place(CaretCell(*this), GetLeftMargin());
}

void TEditor::ReadImeReading() {
    std::size_t lost = 0;
    ImeReading = WideToSJIS(FComposingReading, &lost);
    if (lost > 0)
        ImeReading.clear();
}

bool TEditor::HasImeReading() { return FResultHadReading; }

QVariant TEditor::inputMethodQuery(Qt::InputMethodQuery Query) const {
    switch (Query) {
    case Qt::ImCursorRectangle: {
        // While composing, the input method's cursor in the composition, reaching down past its last
        // row so that the candidate list covers none of it.
        if (FPreedit && FPreedit->isVisible())
            return FPreedit->CursorRect().translated(viewport()->geometry().topLeft());
        return QRect(viewport()->geometry().topLeft() + CaretCell(*this),
                     QSize(std::max(FCharWidth, 1), std::max(FRowHeight, 1)));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return SJISToWide(GetRowString(FRow));
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        return CharsUpTo(GetRowString(FRow), CaretByteIndex(FRow, FCol));
    default:
        return QAbstractScrollArea::inputMethodQuery(Query);
    }
}
