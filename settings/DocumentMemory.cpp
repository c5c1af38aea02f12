/*
 * Saves and restores caret positions and bookmarks per file through one TCaretHistoryFile. Each
 * read or write goes through CaretHistory, which makes the object on first use, and catches
 * standard exceptions, so a failure of the store comes back as a default position or false. An
 * editor without a file name is skipped, as the name is the key.
 */
#include "settings/DocumentMemory.h"
#include "base/system/PathHelpers.h"

#include "editor/MorvaEditorSP.h"
#include "base/system/SpecialFolders.h"


#include <memory>

namespace {

std::unique_ptr<TCaretHistoryFile>& HistoryObject() {
    static std::unique_ptr<TCaretHistoryFile> History;
    return History;
}

bool HasFile(const TMorvaEditorSP* Editor) { return Editor && !Editor->FFileName.isEmpty(); }

} // namespace

QString GetCaretHistoryPath() {
    const QString Folder = GetMakerAppDataDir() + QStringLiteral("/Quillet");
    ForceFoldersW(Folder);
    return Folder + QStringLiteral("/FileRowColHistry.ini");
}

// The reference dangles after FreeCaretHistory, so fetch it anew for each use instead of keeping
// it.
TCaretHistoryFile& CaretHistory() {
    std::unique_ptr<TCaretHistoryFile>& History = HistoryObject();
    if (!History)
        History = std::make_unique<TCaretHistoryFile>(GetCaretHistoryPath());
    return *History;
}

void FreeCaretHistory() { HistoryObject().reset(); }

TCaretPosition ReadCaretHistory(const QString& Path) {
    try {
        return CaretHistory().ReadPosition(Path);
    } catch (const std::exception&) {
        return {};
    }
}

bool WriteCaretHistory(const TMorvaEditorSP* Editor) {
    if (!HasFile(Editor))
        return false;
    try {
        return CaretHistory().WritePosition(Editor->FFileName,
                                            {Editor->Row(), Editor->Col(), Editor->TopRow(), Editor->TopCol()});
    } catch (const std::exception&) {
        return false;
    }
}

bool WriteBookmarkHistory(const TMorvaEditorSP* Editor) {
    if (!HasFile(Editor))
        return false;
    try {
        TBookmarkRows Rows = NoBookmarks();
        // Each row's marks are a bit set: 5 on row 12 stores row 12 for bookmarks 0 and 2. Numbers
        // found on no row keep their value from NoBookmarks.
        for (int Row = 0; Row < Editor->GetRowCount(); ++Row)
            if (const TRowMarks Marks = Editor->GetRowMarks(Row))
                for (int Mark = 0; Mark < kBookmarkCount; ++Mark)
                    if (Marks & (1u << Mark))
                        Rows[Mark] = Row;
        return CaretHistory().WriteBookmarks(Editor->FFileName, Rows);
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadBookmarkHistory(TMorvaEditorSP* Editor) {
    if (!HasFile(Editor))
        return false;
    try {
        const TBookmarkRows Rows = CaretHistory().ReadBookmarks(Editor->FFileName);
        // A negative row means that the number is not set. Marks already in the editor are not
        // cleared first.
        for (int Mark = 0; Mark < kBookmarkCount; ++Mark)
            if (Rows[Mark] >= 0)
                Editor->PutRowMark(Rows[Mark], Mark);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
