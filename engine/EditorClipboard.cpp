// The control's clipboard commands: copy and cut of the selection (a box selection marked as such),
// paste as plain text or as a box, and the insertion of a text as a box.
#include "engine/EditorClipboard.h"

#include "engine/BoxClipboard.h"
#include "engine/Editor.h"
#include "encoding/EncodingCodes.h"
#include "encoding/InputText.h"
#include "engine/LineSplitter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <memory>
#include <vector>

QString SJISTextFormat() {
    static const QString format = QStringLiteral("application/x-quillet-shift-jis");
    return format;
}

void PutSJISText(QMimeData& Data, const std::string& Text) {
    Data.setText(SJISToWide(Text));
    Data.setData(SJISTextFormat(), QByteArray(Text.data(), static_cast<qsizetype>(Text.size())));
}

bool GetSJISText(const QMimeData* Data, std::string& Text, std::size_t* Lost) {
    Text.clear();
    if (Lost)
        *Lost = 0;
    if (!Data)
        return false;
    if (Data->hasFormat(SJISTextFormat())) {
        const QByteArray bytes = Data->data(SJISTextFormat());
        Text.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    }
    if (!Data->hasText())
        return false;
    Text = InputToSJIS(Data->text(), Lost);
    return true;
}

std::unique_ptr<QMimeData> TEditor::SelectionMimeData() const {
    const std::string text = GetSelText();
    auto data = std::make_unique<QMimeData>();
    PutSJISText(*data, text);
    if (FSelectionMode == 1) {
        // The marker carries the same text and its terminating zero byte.
        data->setData(BoxTypeClipboardFormat(),
                      QByteArray(text.data(), static_cast<qsizetype>(text.size() + 1)));
    }
    return data;
}

void TEditor::CopyToClipboard() {
    if (!GetSelected())
        return;
    QGuiApplication::clipboard()->setMimeData(SelectionMimeData().release());
}

void TEditor::CutToClipboard() {
    if (!GetSelected() || FReadOnly)
        return;
    CopyToClipboard();
    DeleteSelection();
}

void TEditor::PasteFromClipboard() {
    if (FReadOnly)
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    std::string text;
    std::size_t lost = 0;
    if (!GetSJISText(data, text, &lost))
        return;
    if (lost > 0)
        Beep();
    if (HasBoxFormat(data))
        SetSelTextBox(text);
    else
        SetSelTextBuf(text);
}

void TEditor::SetSelTextBox(const std::string& Text) {
    if (FReadOnly)
        return;
    if (Text.empty()) {
        if (FSelectionState == 2)
            DeleteSelection();
        return;
    }
    std::vector<std::string> lines;
    TLineSplitter splitter;
    const auto addLine = [&lines](std::string_view Line, bool) { lines.emplace_back(Line); };
    splitter.Feed(Text, addLine);
    splitter.Finish(addLine);

    const int count = GetRowCount();
    const bool selected = FSelectionState == 2;
    // The box's first row, its 1-based column, the next store row that takes a line beyond the
    // selection's rows, and the last store row replaced so far.
    const int first = std::min(selected ? FSel.StrStartRow : FRow, count);
    const int column = (selected ? FSel.StartCol : FCol) + 1;
    int below = selected ? FSel.StrEndRow + 1 : first;
    int last = selected ? std::min(FSel.StrEndRow, count - 1) : first - 1;

    TEditorStringList items;
    if (selected)
        SelectionRemainder(items);
    int caretItem = 0, caretIndex = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const std::string& line = lines[j];
        const int item = static_cast<int>(j);
        int at = 0;
        if (item < items.Count()) {
            std::string text(items.Text(item));
            at = std::max(items.GetData(item) - 1, 0);
            if (static_cast<int>(text.size()) < at)
                text.resize(static_cast<std::size_t>(at), ' ');
            text.insert(static_cast<std::size_t>(at), line);
            items.Put(item, text);
        } else if (below < count) {
            std::string text = GetRowString(below);
            at = StartColToIndex(StrToAttributes(text), column) - 1;
            if (static_cast<int>(text.size()) < at)
                text.resize(static_cast<std::size_t>(at), ' ');
            text.insert(static_cast<std::size_t>(at), line);
            items.AddRow(text, GetRowAttribute(below));
            last = below++;
        } else {
            at = column - 1;
            items.AddRow(std::string(static_cast<std::size_t>(at), ' ') + line, 0);
        }
        caretItem = item;
        caretIndex = at + static_cast<int>(line.size());
    }
    // The rows keep their line ends; one that had none (the end of the text) gets one.
    for (int k = 0; k < items.Count(); ++k)
        if (items.GetRowAttribute(k) == 2)
            items.SetRowAttribute(k, 0);

    // The caret goes behind the last piece: its place in the new text, counted from a row whose
    // start the replacement does not move.
    const int base = CaretBaseRow(first);
    std::int64_t offset = BytesBetweenRows(base, first) + caretIndex;
    for (int k = 0; k < caretItem; ++k)
        offset += static_cast<std::int64_t>(items.Text(k).size()) + (items.GetRowAttribute(k) == 0 ? 2 : 0);
    if (HasSelection())
        CleanSelection();
    ReplaceRowsAndPlace(first, last, RowsToText(items), base, static_cast<int>(offset));
}
