#pragma once
// The grep tool's invisible work editor: the modes that change a file line by line (line delete,
// indentation, line-end trim, encoding conversion) load one file at a time into it, change it and
// write it back. It never shows, keeps no undo and does not wrap.
#include "grep/GrepFileText.h"
#include "grep/GrepTextSearch.h"
#include "editor/MorvaEditorSP.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMorvaEditorSpGrep : public TMorvaEditorSP {
    Q_OBJECT
public:
    explicit TMorvaEditorSpGrep(QWidget* Parent = nullptr);

    // Takes a file loaded by a worker thread, with the verdict on writing it back.
    void TakeFile(const QString& FileName, TGrepFileText&& File, TRoundTrip Check);
    // Whether the file may be written back, as the load found.
    TRoundTrip RoundTrip() const { return FRoundTrip; }
    // How the text goes back to its file.
    TGrepTextFormat SaveFormat() const { return {FEncoding, FLineEnd, FLineBreaks, FJisKana, FJisOldKanji}; }
    bool HasMixedLineBreaks() const { return !FLineBreaks.empty(); }
    // Every line gets the same break, LineEnd.
    void SetUniformLineEnd(int LineEnd);

    // A matcher of the find text with the search options in force. Raises for a pattern the engine
    // refuses.
    std::unique_ptr<TTextMatcher> MakeRunMatcher() const { return MakeMatcher(); }
    // How a search meets the lines: each on its own for a regular expression that spans no lines, as
    // the replace and the editor's Find take it; plain text, which holds no break, finds the same hits
    // in the whole text, faster.
    TGrepLines SearchLines();
    // Every hit of the find text with the search options in force, in text order, found as
    // SearchLines says; stops early once Cancelled says so. Raises for a pattern the engine refuses
    // and when it gives up.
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

private:
    TGrepLineBreaks FLineBreaks; // each line's own break, when they differ
    bool FJisOldKanji = false;
    TRoundTrip FRoundTrip = TRoundTrip::Safe;
};
