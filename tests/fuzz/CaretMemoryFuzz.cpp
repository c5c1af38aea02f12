// Caret memory written and read back: for any document name and any position and bookmarks, what is
// written reads back from the file, and a name that cannot be stored is refused rather than written.
#include "base/store/CaretHistoryFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const auto Number = [&Input] { return static_cast<int>(Input.Byte() | Input.Byte() << 8 | (Input.Byte() & 0x7F) << 16); };
    const TCaretPosition Position{Number(), Number(), Number(), Number()};
    TBookmarkRows Rows = NoBookmarks();
    for (int& Row : Rows)
        Row = Number() - 1;
    QStringList Names;
    while (!Input.Rest().empty() && Names.size() < 4) {
        const std::string_view Part = Input.Part();
        Names << QString::fromUtf8(Part.data(), static_cast<qsizetype>(Part.size()));
    }
    const QString File = WriteScratchFile(QStringLiteral("FileRowColHistry.ini"), {});
    QFile::remove(File);
    QStringList Written;
    {
        TCaretHistoryFile History(File);
        for (const QString& Name : Names)
            if (History.WritePosition(Name, Position) && History.WriteBookmarks(Name, Rows))
                Written << Name;
    }
    TCaretHistoryFile Again(File);
    for (const QString& Name : Written) {
        FuzzCheck(Again.ReadPosition(Name) == Position, "a written position reads back");
        FuzzCheck(Again.ReadBookmarks(Name) == Rows, "written bookmarks read back");
    }
    for (const QString& Name : Names)
        if (!Written.contains(Name))
            FuzzCheck(Name.isEmpty() || std::any_of(Name.begin(), Name.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }),
                      "only an empty name or one with a control character is refused");
    return 0;
}
