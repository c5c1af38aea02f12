/*
 * Rebuilds, fills and counts the lines of string lists and carries text between a memo and a list.
 * One template trims both byte and wide lists. Memo text is split by a single helper, so trimming
 * and saving agree on what a line is. Changes to a list stand between BeginUpdate and EndUpdate,
 * which must stay paired.
 */
#include "base/system/StringListHelpers.h"

#include "platform/Cp932.h"
#include "base/system/StringHelpers.h"

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>

#include <vector>

namespace {

// The two overloads let TrimLines pick the byte or the wide trim by its line type.
std::string TrimmedLine(const std::string& Line) { return TrimFullWidth(Line); }
QString TrimmedLine(const QString& Line) { return TrimFullWidthW(Line); }

template <class S> void TrimLines(TStringsT<S>& Lines) {
    // The results are gathered apart, because the list is cleared before it is refilled.
    std::vector<S> Kept;
    Kept.reserve(std::size_t(Lines.Count()));
    for (int i = 0; i < Lines.Count(); ++i) {
        const S Line = Lines.Get(i);
        // Tests the line before trimming: "" is dropped, but a line of two blanks is kept as "".
        if (Line.size() > 0)
            Kept.push_back(TrimmedLine(Line));
    }
    Lines.BeginUpdate();
    Lines.Clear();
    for (const S& Line : Kept)
        Lines.Add(Line);
    Lines.EndUpdate();
}

// The lines of a memo; a final line end does not start another line.
QStringList MemoLines(const QPlainTextEdit& Memo) {
    QString Text = Memo.toPlainText();
    // "a" with one line end is one line; with two it is "a" and an empty line.
    if (Text.endsWith(u'\n'))
        Text.chop(1);
    // Splitting an empty text would yield one empty line instead of none.
    return Text.isEmpty() ? QStringList() : Text.split(u'\n');
}

} // namespace

void TrimStringsLines(TStringsT<std::string>& Lines) {
    TrimLines(Lines);
}

void TrimStringsLines(TStringsT<QString>& Lines) {
    TrimLines(Lines);
}

void TrimMemoLines(QPlainTextEdit& Memo) {
    QStringList Trimmed;
    for (const QString& Line : MemoLines(Memo))
        if (!Line.isEmpty())
            Trimmed << TrimFullWidthW(Line);
    const QString Text = Trimmed.join(u'\n');
    // Without this test an unchanged memo would be marked modified and gain an undo step. A final
    // line end alone counts as a difference, since the join does not write one.
    if (Text == Memo.toPlainText())
        return;
    // Replaced through a cursor, so the change can be undone like typing.
    QTextCursor Cursor(Memo.document());
    Cursor.select(QTextCursor::Document);
    Cursor.insertText(Text);
}

void SaveTrimmedMemoLines(QPlainTextEdit& Memo, TStringsT<QString>& Lines) {
    // An untouched memo leaves Lines as it is, untrimmed lines included.
    if (!Memo.document()->isModified())
        return;
    // Must run before the lines are read again below. If the last line held only blanks, it is now
    // empty after a line end and does not reach Lines.
    TrimMemoLines(Memo);
    Lines.BeginUpdate();
    Lines.Clear();
    for (const QString& Line : MemoLines(Memo))
        Lines.Add(Line);
    Lines.EndUpdate();
}

void FillStringsFromArray(std::span<const std::string> Texts, TStringsT<QString>& Lines, bool ClearFirst) {
    Lines.BeginUpdate();
    if (ClearFirst)
        Lines.Clear();
    for (const std::string& Text : Texts)
        Lines.Add(cp932::ToUnicode(Text));
    Lines.EndUpdate();
}

void FillStringsFromArrayW(std::span<const QString> Texts, TStringsT<QString>& Lines, bool ClearFirst) {
    Lines.BeginUpdate();
    if (ClearFirst)
        Lines.Clear();
    for (const QString& Text : Texts)
        Lines.Add(Text);
    Lines.EndUpdate();
}

std::unique_ptr<TStringList> CreateSortedStringList() {
    auto List = std::make_unique<TStringList>();
    // Both settings are made while the list is empty, so every later text is added under them.
    List->SetDuplicates(dupIgnore);
    List->SetSorted(true);
    return List;
}

int CountWords(const TStringsT<std::string>& Lines) {
    int Words = 0;
    for (int i = 0; i < Lines.Count(); ++i) {
        // Blanks and tabs are single bytes that never stand inside a double-byte character, and a
        // trimmed line starts and ends with neither, so every run of them separates two words.
        const std::string Line = TrimFullWidth(Lines.Get(i));
        if (Line.empty())
            continue;
        // Counts the first word; each run of blanks then adds one. "a", two blanks, "b", a tab,
        // "c" gives 1 + 2 = 3. An ideographic space inside the line does not separate words.
        ++Words;
        bool InRun = false;
        for (const char C : Line) {
            const bool Blank = C == ' ' || C == '\t';
            if (Blank && !InRun)
                ++Words;
            // Remembers the previous byte's kind, so a run counts only at its first blank.
            InRun = Blank;
        }
    }
    return Words;
}
