#pragma once
// The layer every document editor stands on: saving the text in any encoding the editor knows, with
// its byte-order mark and line ends. A save replaces the file only once the new bytes are safely on
// the disk (SafeFileWrite.h).
#include "editor/EncodedWriter.h"
#include "editor/MorvaEditorEx.h"
#include "editor/SafeFileWrite.h"

#include <QColor>
#include <QIODevice>

class TMorvaEditors2 : public TMorvaEditorEx {
    Q_OBJECT
    Q_PROPERTY(QColor WrapColor MEMBER WrapColor)
    Q_PROPERTY(bool WrapMode MEMBER WrapMode)
    Q_PROPERTY(bool FrameView MEMBER FrameView)
    Q_PROPERTY(int NullChangeChar MEMBER NullChangeChar)
    Q_PROPERTY(bool CanTripleClick MEMBER CanTripleClick)
public:
    explicit TMorvaEditors2(QWidget* Parent = nullptr);

    QColor WrapColor = QColor(0xC0, 0xC0, 0xC0);
    bool WrapMode = false;
    bool FrameView = false;
    int NullChangeChar = 0;

    // Where a test makes the next writes fail; null in the program.
    const TWriteFaults* WriteFaults = nullptr;
    // Asked, with the question, before a save that would not write the document as it is; true
    // goes on. Without it such a save is refused with the reason in FErrorText.
    std::function<bool(const QString& Question)> OnConfirmSave;

    // Writes the text in Encoding with LineEnd (below 1: CR LF); ExpandTabs expands every tab. False
    // with FErrorText when the file keeps its old contents.
    virtual bool SaveToFileInEncoding(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs);
    // Save, then the document takes the new name.
    virtual bool SaveAs(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                        bool TrimTrailingBlanks);
    virtual bool Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                      bool TrimTrailingBlanks);

    // Writes a text (Shift-JIS) to an open stream in the editor's encoding, or in Encoding when one is
    // given, with the byte-order mark that encoding takes, every line ended by CR LF, the last
    // included. Failures are swallowed.
    static void WriteTextInEncoding(const TMorvaEditorBase& Editor, std::string_view Text, QIODevice& Stream,
                                    int Encoding = -1);

    // Removes the ten numbered bookmarks (row marks 0 to 9) from every row.
    static void ClearNumberedMarks(TEditor& Editor);
    // Asks for an input-method mode for a control. The platform's input methods take no mode from a
    // program here, so the call is kept for its callers and changes nothing.
    static void ApplyImeMode(QWidget& Control, int Mode);
    // Removes only the error-line mark from every row.
    void ClearAllRowMarks() override;
    static constexpr int kErrorLineMark = 15;

protected:
    // The wrap-column line, the caret-row underline up to the wrap column, the frame and the
    // background of even rows.
    void paintEvent(QPaintEvent* Event) override;
    void DoDrawLine(const std::string& LineStr, int X, int Y, int Index, QRect& ARect, bool Selected) override;
    void DrawUnderline(int Row) override;
    QColor RowBkColor(int Row) override;
    void DrawWrapLine(QPainter& Painter);

    // OnConfirmSave with `Statement` made a question (Overwrite: over the document's own file).
    // False when the save must not go on; FErrorText then holds the reason when nobody was asked.
    bool ConfirmSave(const QString& Statement, bool Overwrite);
    // The document text with CR LF breaks, every tab expanded when asked.
    std::string BuildSaveText(bool ExpandTabs) const;
    // Encodes and writes Text; the free-space check and the error texts of a save.
    bool WriteDocument(const QString& FileName, std::uint8_t Encoding, int LineEnd, std::string_view Text);
    // WriteDocument for the document text; the encodings that stream take it from the rows a
    // piece at a time instead of joining it first.
    bool WriteDocumentText(const QString& FileName, std::uint8_t Encoding, int LineEnd);

private:
    // The document text, as GetDocumentText joins it, in pieces of whole lines.
    TTextPieces DocumentTextPieces() const;
    // Writes the save's bytes; the error texts of a failed write and the check of the saved file.
    bool WriteSaveBytes(const QString& FileName, const TByteSource& Bytes);
};
