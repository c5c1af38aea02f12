#pragma once
// The source the browser preview loads: the document's text cut into tags and text runs, one to a
// line, with the local pictures and links of src and href made absolute against the document's
// folder so that they resolve for an unsaved or relatively written page; and the script that keeps a
// previewed page from closing the preview.
#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

class QIODevice;
class TMorvaEditorBase;

// A cursor over one Shift-JIS text that reads it as start tags, end tags and text runs. What a
// script or style element holds is one text run up to its end tag, whatever "<" it contains.
class TTokenReader {
public:
    enum TKind { tkEnd = 0, tkStartTag = 1, tkEndTag = 2, tkText = 3 };

    // Keeps a copy of the text and starts at its beginning.
    void SetText(std::string_view Text);
    // Reads the next token into Kind and Token. The text from an unclosed "<" on is one text run.
    void Next();

    TKind Kind = tkEnd;
    std::string Token;

private:
    std::string FText;
    std::size_t FPosition = 0;
    std::string FRawTextOf; // the script or style element whose content comes next
};

// The tokens of the text, rewritten and without the blank-only runs. The first src (else href) value
// of a tag that names a local file becomes the file's address against Folder, the document's folder;
// addresses with a scheme, "#..." and "//..." stay, and so does every value of an untitled document
// (Folder empty). With LineBreaksAsBR every CR LF is first shown as "<BR>".
std::vector<std::string> BuildPreviewSource(std::string_view Text, const QString& Folder, bool LineBreaksAsBR);
// The items as the page text: each followed by CR LF.
std::string PreviewSourceText(const std::vector<std::string>& Items);
// The editor's text as the preview source, written to the stream in the editor's encoding with the
// byte-order mark that encoding takes (a UTF-7 document as UTF-8, which browsers refuse to guess
// wrong). Nothing is written while the editor is being destroyed.
void WritePreviewSource(const TMorvaEditorBase& Editor, bool LineBreaksAsBR, QIODevice& Stream);
// The encoding code the preview source of the editor is written in.
int PreviewSourceEncoding(const TMorvaEditorBase& Editor);
// The addresses on other hosts (http and https) that the page's elements load as they are parsed:
// the src of pictures, media and their sources, the poster of a video, each address of a srcset and
// the href of a style-sheet link, as the browser asks for them. Addresses in comments, scripts,
// styles, templates and other text, and in any other attribute, are not among them: a previewed
// page may load from elsewhere only these, so no address that a script puts together, or picks from
// a list the page carries, leaves the program.
QStringList MarkupAddresses(const QString& Text);
// The one-line script that makes close() in a previewed page only say that it cannot close.
std::string BuildCloseOverrideScript();
