#pragma once
// The grep tool's invisible work editor: the modes that change a file line by line (line delete,
// indentation, line-end trim, encoding conversion) load one file at a time into it, change it and
// write it back. It never shows, keeps no undo and does not wrap.
#include "GrepFileText.h"
#include "GrepTextSearch.h"
#include "MorvaEditorSP.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMorvaEditorSpGrep : public TMorvaEditorSP {
    Q_OBJECT
public:
    explicit TMorvaEditorSpGrep(QWidget* Parent = nullptr);

    // Empties the text and loads a file in Encoding (9 detects); false when it did not load.
    bool LoadForRun(const QString& FileName, std::uint8_t Encoding);
    // Takes a file loaded without the editor, as LoadForRun would have loaded it.
    void TakeFile(const QString& FileName, TGrepFileText&& File);
    TRoundTrip RoundTrip() const;
    // How the text goes back to its file.
    TGrepTextFormat SaveFormat() const { return {FEncoding, FLineEnd, FJisKana}; }

    // A matcher of the find text with the search options in force. Raises for a pattern the engine
    // refuses.
    std::unique_ptr<TTextMatcher> MakeRunMatcher() const { return MakeMatcher(); }
    // Every hit of the find text with the search options in force, in text order; stops early once
    // Cancelled says so. Raises for a pattern the engine refuses.
    std::vector<TGrepHit> FindAllHits(const std::function<bool()>& Cancelled = {});
    // The selection's start column in its row (0-based bytes), -1 without a selection.
    int GetSelStartCol() const;
    // Deletes the lines that hold a hit (WithHits) or those that hold none; a text without any hit is
    // left whole. Returns the number of deleted lines.
    int DeleteLinesByHits(bool WithHits);
    // Removes the blanks, tabs and full-width spaces at every line's end; the number of changed lines.
    int TrimLineEnds();

protected:
    // The text is never drawn: no colouring scan of its rows.
    std::unique_ptr<TRowScanner> CreateRowScanner() override { return nullptr; }
};
