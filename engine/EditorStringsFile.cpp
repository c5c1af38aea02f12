// Lines to and from files and streams.
#include "engine/EditorStrings.h"

#include "engine/Editor.h"
#include "engine/HugePageHeapRoom.h"
#include "engine/LineSplitter.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <climits>
#include <vector>

namespace {
[[noreturn]] void RaiseFileError(const QString& What, const QIODevice& Device) {
    throw EEditorFileError(QStringLiteral("%1: %2").arg(What, Device.errorString()).toStdString());
}

QString NameOf(const QIODevice& Device) {
    if (const auto* file = qobject_cast<const QFileDevice*>(&Device))
        return file->fileName();
    return QStringLiteral("stream");
}
} // namespace

void TEditorStrings::LoadFromFile(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFileError(QStringLiteral("Cannot open file \"%1\"").arg(FileName), file);
    LoadFromStream(file);
}

void TEditorStrings::LoadFromStream(QIODevice& Stream, qint64 BlockSize) {
    // One pass: the lines go into rows as the blocks arrive, so a file that changes while it is read
    // cannot give counts and texts that disagree.
    Refill([&](const TAddRow& addRow) {
        std::vector<char> block(static_cast<std::size_t>(std::max<qint64>(BlockSize, 1)));
        TLineSplitter lines;
        const qint64 size = Stream.isSequential() ? 0 : Stream.size() - Stream.pos();
        // The list of a large text's rows and the first blocks of their text and items, which the heap
        // gives before blocks grow large enough to be mapped on their own, fill memory advised for
        // huge pages: room for a list of up to half the text's size and three megabytes of blocks.
        const auto bytes = static_cast<std::size_t>(size);
        const THugePageHeapRoom room(bytes < TLargeBlock::kHugePage ? 0 : bytes / 2 + (std::size_t(3) << 20));
        for (bool first = true;; first = false) {
            const qint64 got = Stream.read(block.data(), static_cast<qint64>(block.size()));
            if (got < 0)
                RaiseFileError(QStringLiteral("Cannot read \"%1\"").arg(NameOf(Stream)), Stream);
            if (got == 0)
                break;
            const std::string_view piece(block.data(), static_cast<std::size_t>(got));
            if (first)
                ReserveRows(piece, size);
            lines.Feed(piece, addRow);
        }
        lines.Finish(addRow);
    });
}

void TEditorStrings::ReserveRows(std::string_view Start, qint64 Size) {
    // The rows of the whole text, guessed from its start with a sixteenth more; at most one row per
    // eight bytes, so that a start of short lines cannot claim much more than the text itself.
    const auto breaks = static_cast<double>(std::count(Start.begin(), Start.end(), '\n'));
    const double rows = breaks / static_cast<double>(Start.size()) * static_cast<double>(Size) * 17 / 16;
    const double most = std::min(static_cast<double>(Size) / 8, static_cast<double>(INT_MAX - 1));
    FEditor->ScreenStrings().SetCapacity(static_cast<int>(std::min(rows, most)) + 1);
}

void TEditorStrings::SaveToFile(const QString& FileName) const {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFileError(QStringLiteral("Cannot create file \"%1\"").arg(FileName), file);
    SaveToStream(file);
    if (!file.commit())
        RaiseFileError(QStringLiteral("Cannot write \"%1\"").arg(FileName), file);
}

void TEditorStrings::SaveToStream(QIODevice& Stream) const {
    const std::string text = Text();
    if (Stream.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        RaiseFileError(QStringLiteral("Cannot write \"%1\"").arg(NameOf(Stream)), Stream);
}
