#pragma once
// The grep tool's invisible work editor: one file at a time is loaded into it, searched, changed and
// written back. It never shows, keeps no undo and does not wrap. The long operations let the
// application handle its events every 100 lines, so the window stays usable on big files.
#include "MorvaEditorSP.h"

#include <functional>
#include <string>
#include <vector>

// One hit: its row (= line, the editor does not wrap), its 0-based byte column in the row and the
// whole line that holds it.
struct TGrepHit {
    int Row = 0;
    int Col = 0;
    std::string LineText;
};

class TMorvaEditorSpGrep : public TMorvaEditorSP {
    Q_OBJECT
public:
    // Why a loaded text would not write back as the file it came from.
    enum class TRoundTrip { Safe, Undetermined, Unmappable, NullBytes };

    explicit TMorvaEditorSpGrep(QWidget* Parent = nullptr);

    // Lines between two turns of the application's event loop in the long operations.
    static constexpr int kPumpInterval = 100;

    // Empties the text and loads a file synchronously in Encoding (9 detects); false when it did not load.
    bool LoadForRun(const QString& FileName, std::uint8_t Encoding);
    TRoundTrip RoundTrip() const;

    // Every hit of the find text with the search options in force, in text order; stops early once
    // Cancelled says so. Raises for a pattern the engine refuses.
    std::vector<TGrepHit> FindAllHits(const std::function<bool()>& Cancelled = {});
    // The selection's start column in its row (0-based bytes), -1 without a selection.
    int GetSelStartCol() const;
    // Replaces every hit; with a regular expression the replacement's groups are expanded. Returns the
    // number of replacements.
    int ReplaceAllHits(const std::string& Replacement);
    // Deletes the lines that hold a hit (WithHits) or those that hold none; a text without any hit is
    // left whole. Returns the number of deleted lines.
    int DeleteLinesByHits(bool WithHits);
    // Removes the blanks, tabs and full-width spaces at every line's end; the number of changed lines.
    int TrimLineEnds();

protected:
    // The text is never drawn: no colouring scan of its rows.
    std::unique_ptr<TRowScanner> CreateRowScanner() override { return nullptr; }

private:
    static void Pump();
};
