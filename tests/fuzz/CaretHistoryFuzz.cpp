// The caret history file as it is found on disk: every document it names reads as a position with no
// negative value and bookmarks that are rows or -1; a position written for one of them reads back
// as written, also from the file written anew, and the file then holds at most the documents it had
// or the limit.
#include "base/store/CaretHistoryFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "base/store/MemIniFileW.h"
#include "platform/TStringList.h"
#include "encoding/Utf7.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const QString File = WriteScratchFile(QStringLiteral("FileRowColHistry.ini"),
                                          std::string_view(reinterpret_cast<const char*>(Data), Size));
    TCaretHistoryFile History(File);
    FuzzCheck(History.Usable(), "a readable file is usable whatever it holds");
    TStringList Sections;
    TMemIniFileW(File).ReadSections(Sections);
    QString Named;
    for (int i = 0; i < Sections.Count(); ++i) {
        const QString Path = UTF7ToWide(Sections.Get(i));
        const TCaretPosition Position = History.ReadPosition(Path);
        FuzzCheck(Position.Row >= 0 && Position.Col >= 0 && Position.TopRow >= 0 && Position.TopCol >= 0,
                  "positions are never negative");
        for (const int Row : History.ReadBookmarks(Path))
            FuzzCheck(Row >= -1, "a bookmark is a row or -1");
        if (Named.isEmpty())
            Named = Path;
    }
    const int Before = History.DocumentCount();
    const QString Path = Named.isEmpty() ? QStringLiteral("/fuzz/+メモ.txt") : Named;
    const TCaretPosition Written{7, 8, 9, 10};
    if (History.WritePosition(Path, Written)) {
        FuzzCheck(History.ReadPosition(Path) == Written, "a written position reads back");
        TCaretHistoryFile Again(File);
        FuzzCheck(Again.ReadPosition(Path) == Written, "a written position reads back from the file");
        FuzzCheck(Again.DocumentCount() <= std::max(Before + 1, kCaretHistoryLimit), "the file stays bounded");
    }
    return 0;
}
