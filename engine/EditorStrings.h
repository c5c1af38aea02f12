#pragma once
// The Lines face of an editor control: its row store as a list of logical lines (the rows of a
// wrapped line joined). It holds no text; every call reads or edits the store of its editor, and
// every edit goes through the store's one edit primitive.
#include "platform/TStrings.h"

#include <QIODevice>
#include <QString>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

class TEditor;

// A file could not be opened, read or written; the message names the file and the reason.
class EEditorFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TEditorStrings : public TStrings {
public:
    explicit TEditorStrings(TEditor* Editor) : FEditor(Editor) {}

    int Count() const override;
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& Value) override;
    void Insert(int Index, const std::string& Value) override;
    int Add(const std::string& Value) override;
    void Delete(int Index) override;
    void Clear() override;
    // The rows joined, CR LF after each row that ends its line; a last row without a line end gets
    // none.
    std::string Text() const override;
    // Lines split at CR, LF or CR LF; every byte else is kept. A final line break adds no line; text
    // without one leaves its last row without a line end.
    void SetText(const std::string& Value) override;
    // SetText for a text handed over, as a load does: the memory of the part the rows have taken in
    // goes back to the system as they take it, so a large text is not held twice.
    void TakeText(std::string&& Value);
    // The text of Source; the caret goes below the last row.
    void Assign(const TStrings& Source);

    // The first row of a logical line; the row count for the line after the last.
    int LineToRow(int Line) const;

    // Every byte of the file is kept: a line ends at CR, LF or CR LF wherever the reads split them.
    // Open and read errors raise EEditorFileError and leave the text empty.
    void LoadFromFile(const QString& FileName);
    void LoadFromStream(QIODevice& Stream, qint64 BlockSize = 1 << 16);
    // Writes exactly Text(); a file is replaced only once it has been written whole.
    void SaveToFile(const QString& FileName) const;
    void SaveToStream(QIODevice& Stream) const;

protected:
    void SetUpdateState(bool Updating) override;

private:
    // Every edit drops the editor's selection and keeps the caret hidden while it runs.
    template <class Edit> void Editing(Edit&& edit);
    // Empties the store and fills it from a line source, inside one update; when the source fails
    // the store is left empty.
    using TAddRow = std::function<void(std::string_view Line, bool Ended)>;
    void Refill(const std::function<void(const TAddRow& AddRow)>& Fill);
    // Makes room in the store for the rows of a text of Size bytes that starts with Start.
    void ReserveRows(std::string_view Start, qint64 Size);

    TEditor* FEditor;
    int FUpdateNesting = 0;
};
