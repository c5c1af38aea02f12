#pragma once
// The layer every document editor stands on: saving the text in any encoding the editor knows, with
// its byte-order mark and line ends. A save replaces the file only once the new bytes are safely on
// the disk (SafeFileWrite.h).
#include "MorvaEditorBase.h"
#include "SafeFileWrite.h"

#include <QColor>
#include <QIODevice>

class TMorvaEditors2 : public TMorvaEditorBase {
    Q_OBJECT
    Q_PROPERTY(QColor WrapColor MEMBER WrapColor)
    Q_PROPERTY(bool WrapMode MEMBER WrapMode)
    Q_PROPERTY(bool FrameView MEMBER FrameView)
    Q_PROPERTY(int NullChangeChar MEMBER NullChangeChar)
public:
    explicit TMorvaEditors2(QWidget* Parent = nullptr);

    QColor WrapColor = QColor(0xC0, 0xC0, 0xC0);
    bool WrapMode = false;
    bool FrameView = false;
    int NullChangeChar = 0;

    // Where a test makes the next writes fail; null in the program.
    const TWriteFaults* WriteFaults = nullptr;

    // Writes the text in Encoding with LineEnd (below 1: CR LF); ExpandTabs expands every tab. False
    // with FErrorText when the file keeps its old contents.
    virtual bool SaveToFileInEncoding(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs);
    // Save, then the document takes the new name.
    virtual bool SaveAs(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                        bool TrimTrailingBlanks);
    virtual bool Save(const QString& FileName, std::uint8_t Encoding, int LineEnd, bool ExpandTabs,
                      bool TrimTrailingBlanks);

    // Writes a text (Shift-JIS) to an open stream in the editor's encoding, every line ended by
    // CR LF, the last included. Failures are swallowed.
    static void WriteTextInEncoding(const TMorvaEditorBase& Editor, std::string_view Text, QIODevice& Stream);

protected:
    // The document text with CR LF breaks, every tab expanded when asked.
    std::string BuildSaveText(bool ExpandTabs) const;
    // Encodes and writes Text; the free-space check and the error texts of a save.
    bool WriteDocument(const QString& FileName, std::uint8_t Encoding, int LineEnd, std::string_view Text);
};
