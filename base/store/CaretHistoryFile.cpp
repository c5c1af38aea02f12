/*
 * Keeps caret positions and bookmark rows per document in an INI file held in memory, one section
 * per document path. The read methods look the section up under the name SectionOf makes; both
 * write methods hand their keys to Store, which moves the section to the end, trims old sections
 * and saves the file. The order of sections is therefore the order of last writing. FIni stays
 * null when the file cannot be used, and the methods test it before they touch the sections.
 */
#include "base/store/CaretHistoryFile.h"

#include "base/store/MemIniFileW.h"
#include "platform/TStringList.h"
#include "encoding/Utf7.h"

#include <QFileInfo>

#include <charconv>

namespace {

constexpr const char* kRow = "Row";
constexpr const char* kCol = "Col";
constexpr const char* kTopRow = "TopRow";
constexpr const char* kTopCol = "TopCol";
constexpr const char* kBookmarks = "Bookmarks";

// A line break or another control character in a name would split the section header: such a
// document is not remembered.
bool IsStorableName(const QString& Path) {
    if (Path.isEmpty())
        return false;
    for (const QChar Char : Path)
        if (Char.unicode() < 0x20 || Char.unicode() == 0x7F)
            return false;
    return true;
}

// The document's section: its path in UTF-7. The settings file trims blanks off a section's name, so
// blanks at either end of a path (a Linux file name may end in one) are written in UTF-7's encoded
// form, which the file keeps as it is.
std::string SectionOf(const QString& Path) {
    const std::string Section = WideToUTF7(Path);
    // Trail is counted only in what Lead left over, so a name of blanks alone is not counted
    // twice: two blanks give Lead 2 and Trail 0.
    std::size_t Lead = 0, Trail = 0;
    while (Lead < Section.size() && Section[Lead] == ' ')
        ++Lead;
    while (Trail < Section.size() - Lead && Section[Section.size() - 1 - Trail] == ' ')
        ++Trail;
    std::string Kept;
    // "+ACA-" is UTF-7 for one blank (U+0020), so " a " becomes "+ACA-a+ACA-" and differs from the
    // section of "a".
    for (std::size_t i = 0; i < Lead; ++i)
        Kept += "+ACA-";
    Kept += Section.substr(Lead, Section.size() - Lead - Trail);
    for (std::size_t i = 0; i < Trail; ++i)
        Kept += "+ACA-";
    return Kept;
}

} // namespace

TBookmarkRows NoBookmarks() {
    TBookmarkRows Rows;
    Rows.fill(-1);
    return Rows;
}

std::string BookmarkText(const TBookmarkRows& Rows) {
    std::string Text;
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        if (i > 0)
            Text += ',';
        Text += std::to_string(Rows[i]);
    }
    return Text;
}

TBookmarkRows ParseBookmarkText(std::string_view Text) {
    TBookmarkRows Rows = NoBookmarks();
    // Entries past the end of a short text keep the -1 they start with: "3,,x" gives 3 and then
    // nine times -1.
    for (std::size_t i = 0; i < Rows.size() && !Text.empty(); ++i) {
        const std::size_t Comma = Text.find(',');
        std::string_view Item = Text.substr(0, Comma);
        // Without a comma the rest must be emptied by hand: npos + 1 wraps to 0 and would yield
        // the same text again.
        Text = Comma == std::string_view::npos ? std::string_view() : Text.substr(Comma + 1);
        while (!Item.empty() && Item.front() == ' ')
            Item.remove_prefix(1);
        while (!Item.empty() && Item.back() == ' ')
            Item.remove_suffix(1);
        int Value = -1;
        const auto [End, Error] = std::from_chars(Item.data(), Item.data() + Item.size(), Value);
        // The whole item has to be a number, so "12a" counts as not set, and a negative number is
        // brought to -1.
        Rows[i] = Error == std::errc() && End == Item.data() + Item.size() && Value >= 0 ? Value : -1;
    }
    return Rows;
}

TCaretHistoryFile::TCaretHistoryFile(const QString& FileName) : FFileName(FileName) {
    // A directory or other non-file under this name leaves FIni null, so reads give defaults and
    // Store refuses.
    if (const QFileInfo Info(FileName); Info.exists() && !Info.isFile())
        return;
    try {
        FIni = std::make_unique<TMemIniFileW>(FileName);
        // The sections are already loaded here; the call switches them too, not just later ones.
        FIni->SetCaseSensitive(true);
    } catch (const std::exception&) {
        FIni.reset();
    }
}

// Defined here because the unique_ptr needs the complete TMemIniFileW to delete it, and the header
// only declares that class.
TCaretHistoryFile::~TCaretHistoryFile() = default;

TCaretPosition TCaretHistoryFile::ReadPosition(const QString& Path) const {
    if (!FIni || !IsStorableName(Path))
        return {};
    const std::string Section = SectionOf(Path);
    // Each key is read on its own, so one damaged value becomes 0 without losing the other three;
    // negative numbers are raised to 0.
    const auto Read = [&](const char* Key) {
        try {
            return std::max(FIni->ReadInteger(Section, Key, 0), 0);
        } catch (const std::exception&) {
            return 0;
        }
    };
    return {Read(kRow), Read(kCol), Read(kTopRow), Read(kTopCol)};
}

TBookmarkRows TCaretHistoryFile::ReadBookmarks(const QString& Path) const {
    if (!FIni || !IsStorableName(Path))
        return NoBookmarks();
    return ParseBookmarkText(FIni->ReadString(SectionOf(Path), kBookmarks, BookmarkText(NoBookmarks())));
}

bool TCaretHistoryFile::WritePosition(const QString& Path, const TCaretPosition& Position) {
    return Store(Path, {{kRow, std::to_string(Position.Row)},
                        {kCol, std::to_string(Position.Col)},
                        {kTopRow, std::to_string(Position.TopRow)},
                        {kTopCol, std::to_string(Position.TopCol)}});
}

bool TCaretHistoryFile::WriteBookmarks(const QString& Path, const TBookmarkRows& Rows) {
    return Store(Path, {{kBookmarks, BookmarkText(Rows)}});
}

int TCaretHistoryFile::DocumentCount() const {
    if (!FIni)
        return 0;
    TStringList Sections;
    FIni->ReadSections(Sections);
    return Sections.Count();
}

bool TCaretHistoryFile::Store(const QString& Path, const std::vector<std::pair<std::string, std::string>>& Values) {
    if (!FIni || !IsStorableName(Path))
        return false;
    try {
        const std::string Section = SectionOf(Path);
        // The old lines are copied before the section goes, so keys that this call does not set
        // survive: WritePosition keeps the bookmarks, WriteBookmarks the position.
        TStringList Kept;
        FIni->ReadSectionValues(Section, Kept);
        FIni->EraseSection(Section);
        for (int i = 0; i < Kept.Count(); ++i) {
            const std::string& Line = Kept.Get(i);
            const std::size_t Equals = Line.find('=');
            if (Equals != std::string::npos && Equals > 0)
                FIni->WriteString(Section, Line.substr(0, Equals), Line.substr(Equals + 1));
        }
        // Written after the kept lines, so a new value replaces the old one of the same key.
        for (const auto& [Key, Value] : Values)
            FIni->WriteString(Section, Key, Value);
        // Below the limit the count is negative and nothing is erased; with 1001 sections the
        // first one, the longest unwritten, goes.
        FIni->EraseFirstSections(DocumentCount() - kCaretHistoryLimit);
        return FIni->UpdateFile();
    } catch (const std::exception&) {
        return false;
    }
}
