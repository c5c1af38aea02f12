#pragma once
// The document editor's first layer over the editor control: the document's file name, encoding and
// line end, the last error texts, a synchronous load of a whole file and the text and checks that
// saving uses.
#include "Editor.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

struct TEditorViewPos {
    int Row = 0, Col = 0, TopRow = 0, TopCol = 0;
};

class TMorvaEditorBase : public TEditor {
    Q_OBJECT
    Q_PROPERTY(bool AlwaysCaretHide MEMBER AlwaysCaretHide)
    Q_PROPERTY(bool NulltoSpace MEMBER NulltoSpace)
    Q_PROPERTY(bool SmartIndent MEMBER SmartIndent)
    Q_PROPERTY(bool ParenComment MEMBER ParenComment)
public:
    explicit TMorvaEditorBase(QWidget* Parent = nullptr);

    bool AlwaysCaretHide = false;
    bool NulltoSpace = true;   // NUL bytes of a loaded file become blanks before decoding
    bool SmartIndent = true;
    bool ParenComment = true;
    std::function<void(TMorvaEditorBase*)> OnChangedAfter;

    // ---- Document state
    QString FFileName;          // empty: untitled
    std::uint8_t FEncoding = 0; // editor encoding code
    std::uint8_t FDetectedEncoding = 0;
    int FLineEnd = 0;           // 1 CR LF, 2 CR, 3 LF, 0 none found
    QString FErrorText, FShortErrorText;
    bool FLoading = false;
    int FLoadedLineCount = 0;
    int FMaxReadSize = 0;
    bool FDelTabSpace = false;
    bool FDetectUTF7 = false;
    bool FCheckUnicode = true;
    int FFileAge = 0;
    bool FAutoWrap = false; // wrap at the window width

    // Free bytes on the storage of a file name; replaceable for tests. -1: unknown (the check passes).
    std::function<qint64(const QString& FileName)> FreeSpaceProbe;

    // Loads the file synchronously: at most Limit bytes (0: all), in encoding Encoding (9 detects).
    // False with FErrorText and FShortErrorText on failure; the text is then unchanged.
    virtual bool LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit);
    // A file's text by automatic detection, without touching the document or its encoding and line end.
    bool ReadFileAsText(const QString& FileName, QString& Text);

    // ---- Text as a whole
    // Replaces every line; a text not ending in a line break leaves its last row without a line end.
    void SetText(const std::string& Text);
    // The same, dropping a final CR LF when the present text ends without a line break.
    void SetTextFromReplace(std::string Text);
    bool EndsWithLineBreak() const;
    // The whole text with CR LF line breaks; a last line without a line end gets none.
    virtual std::string GetDocumentText(bool ForSaving) const;
    std::string GetDocumentTextWithLineEnd(int LineEnd) const;

    // ---- Saving helpers
    // Enough free space for a write of Bytes bytes: at least twice as many, or a network file system.
    bool HasFreeSpaceFor(const QString& FileName, qint64 Bytes) const;
    virtual bool VerifySavedFile(const QString& FileName);
    QString GetSaveErrorText(const QString& FileName, int SystemError) const;
    void SetFileErrorText(const QString& FileName, int SystemError);
    // Expands the tabs of lines whose indentation ends in a tab, and trims trailing blanks.
    virtual void CleanLinesForSave(bool ExpandIndentTabs, bool TrimTrailing);

    QString GetLineEndNameW() const;
    QString GetEncodingNameW() const;
    TEditorViewPos SaveViewPos() const;
    void RestoreViewPos(const TEditorViewPos& Pos, bool CaretOnly);

protected:
    void DoChange() override;
    // Steps shared by LoadFile and ReadFileAsText: detection into FEncoding and FDetectedEncoding,
    // decoding into Text. False with the error texts set.
    bool DecodeFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit, std::string& Text, int& LineEnd);
};
