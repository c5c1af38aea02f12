#include "tools/PreviewSource.h"

#include "base/MessageTexts.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditors2.h"
#include "platform/PostedMessage.h"
#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "base/SystemHelpers.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {
// The message table's two texts of the close script.
constexpr std::size_t kCloseDoneMessage = 119, kCloseRefusedMessage = 120;

bool IsLeadByte(unsigned char C) { return (C >= 0x81 && C <= 0x9F) || (C >= 0xE0 && C <= 0xFC); }

char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? char(C - 'A' + 'a') : C; }

// The first place where Word (lower-case letters) starts a character of Text, letters compared
// without regard to case; npos when there is none. Second bytes of double-byte characters are
// stepped over, so they never take part in a match.
std::size_t FindNoCase(std::string_view Text, std::string_view Word) {
    for (std::size_t i = 0; i + Word.size() <= Text.size();) {
        bool Same = true;
        for (std::size_t k = 0; k < Word.size() && Same; ++k)
            Same = LowerAscii(Text[i + k]) == Word[k];
        if (Same)
            return i;
        i += IsLeadByte(static_cast<unsigned char>(Text[i])) && i + 1 < Text.size() ? 2 : 1;
    }
    return std::string_view::npos;
}

std::string ReplaceAll(std::string Text, std::string_view What, std::string_view With) {
    for (std::size_t At = Text.find(What); At != std::string::npos; At = Text.find(What, At + With.size()))
        Text.replace(At, What.size(), With);
    return Text;
}

std::string RemoveChars(std::string Text, std::string_view Chars) {
    std::erase_if(Text, [Chars](char C) { return Chars.find(C) != std::string_view::npos; });
    return Text;
}

// A value that names something other than a file beside the document: an address with a scheme
// ("http:", "mailto:", "javascript:", "data:"), a place in the page ("#...") or a host ("//...").
bool KeepsItsValue(std::string_view Value) {
    const std::string_view Trimmed = OrdinaryTrim(Value);
    if (Trimmed.empty() || Trimmed.front() == '#' || Trimmed.starts_with("//") || Trimmed.starts_with("\\\\"))
        return true;
    const auto IsLetter = [](char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); };
    if (!IsLetter(Trimmed.front()))
        return false;
    for (const char C : Trimmed.substr(1)) {
        if (C == ':')
            return true;
        if (!IsLetter(C) && !(C >= '0' && C <= '9') && C != '+' && C != '-' && C != '.')
            return false;
    }
    return false;
}

// A local name made absolute against the document's folder, written as a file address so that the
// browser takes it for the file whatever address the page itself was loaded from.
std::string ExpandLocalName(std::string_view Value, const QString& Folder) {
    QString Name = LocaleSJISToWide(OrdinaryTrim(Value));
    Name.replace(u'\\', u'/');
    return WideToLocaleSJIS(QUrl::fromLocalFile(ExpandFileNameInDirW(Folder, Name)).toString());
}

// The token with the value of its first src (else href) made absolute when it names a local file.
std::string RewriteReference(const std::string& Token, const QString& Folder) {
    std::string_view Prefix = "src=\"";
    std::size_t At = FindNoCase(Token, "src");
    if (At == std::string::npos) {
        Prefix = "href=\"";
        At = FindNoCase(Token, "href");
    }
    if (At == std::string::npos)
        return Token;
    const std::string Head = Token.substr(0, At);
    std::string Rest = RemoveChars(Token.substr(At), "<>");
    const std::size_t Equals = Rest.find('=');
    if (Equals == std::string::npos)
        return Token;
    Rest.erase(0, Equals + 1);
    const std::string_view Trimmed = OrdinaryTrim(Rest);
    int End = 0;
    std::string Value = GetFirstToken(Rest, End);
    std::string Tail(Trimmed.substr(std::min(Value.size(), Trimmed.size())));
    if (!Tail.empty() && Tail.back() != '"')
        Tail += '"';
    Tail += '>';
    Value = RemoveChars(Value, "\"");
    const std::string Lower = [&] {
        std::string L = Value;
        std::transform(L.begin(), L.end(), L.begin(), LowerAscii);
        return L;
    }();
    // An untitled document has no folder: its names stay as they are.
    if (!Folder.isEmpty() && Lower.find("http://") == std::string::npos && Lower.find(":/") == std::string::npos &&
        !KeepsItsValue(Value))
        Value = ExpandLocalName(Value, Folder);
    if (Value.empty() || Value.back() != '"')
        Value += '"';
    return Head + std::string(Prefix) + std::string(OrdinaryTrim(Value)) + Tail;
}
} // namespace

void TTokenReader::SetText(std::string_view Text) {
    FText = std::string(Text);
    FPosition = 0;
    Kind = tkEnd;
    Token.clear();
}

void TTokenReader::Next() {
    Token.clear();
    // The text ends at its end or at a NUL, as the stored copy would.
    const std::size_t Stop = std::min(FText.size(), FText.find('\0'));
    if (FPosition >= Stop) {
        Kind = tkEnd;
        return;
    }
    if (FText[FPosition] == '<') {
        const std::size_t Close = FText.find('>', FPosition);
        if (Close == std::string::npos || Close >= Stop) {
            // An unclosed "<" is no tag: the rest of the text is shown as text.
            Kind = tkText;
            Token = FText.substr(FPosition, Stop - FPosition);
            FPosition = Stop;
            return;
        }
        Kind = FPosition + 1 < Stop && FText[FPosition + 1] == '/' ? tkEndTag : tkStartTag;
        Token = FText.substr(FPosition, Close + 1 - FPosition);
        FPosition = Close + 1;
        return;
    }
    const std::size_t Open = std::min(FText.find('<', FPosition), Stop);
    Kind = tkText;
    Token = FText.substr(FPosition, Open - FPosition);
    FPosition = Open;
}

std::vector<std::string> BuildPreviewSource(std::string_view Text, const QString& Folder, bool LineBreaksAsBR) {
    TTokenReader Reader;
    Reader.SetText(LineBreaksAsBR ? ReplaceAll(std::string(Text), "\r\n", "<BR>") : std::string(Text));
    std::vector<std::string> Items;
    for (Reader.Next(); Reader.Kind != TTokenReader::tkEnd; Reader.Next()) {
        // Only tags carry references: a text run that mentions src or href stays as written.
        std::string Item =
            Reader.Kind == TTokenReader::tkText ? Reader.Token : RewriteReference(Reader.Token, Folder);
        if (!RemoveChars(Item, "\t\r\n ").empty())
            Items.push_back(std::move(Item));
    }
    return Items;
}

std::string PreviewSourceText(const std::vector<std::string>& Items) {
    std::string Text;
    for (const std::string& Item : Items)
        Text += Item + "\r\n";
    return Text;
}

void WritePreviewSource(const TMorvaEditorBase& Editor, bool LineBreaksAsBR, QIODevice& Stream) {
    if (Editor.IsDestroying())
        return;
    const QString Folder = Editor.FFileName.isEmpty() ? QString() : QFileInfo(Editor.FFileName).absolutePath();
    const std::string Source = PreviewSourceText(BuildPreviewSource(Editor.GetDocumentText(false), Folder, LineBreaksAsBR));
    TMorvaEditors2::WriteTextInEncoding(Editor, Source, Stream, PreviewSourceEncoding(Editor));
}

int PreviewSourceEncoding(const TMorvaEditorBase& Editor) {
    constexpr int kUtf7 = 11, kUtf8WithoutMark = 10;
    return Editor.FEncoding == kUtf7 ? kUtf8WithoutMark : Editor.FEncoding;
}

std::string BuildCloseOverrideScript() {
    // The message texts hold real line breaks; the script writes them as backslash and n inside its
    // string literal, where a real line break would end the script.
    const auto Escaped = [](QString Text) { return WideToLocaleSJIS(Text.replace(u'\n', QStringLiteral("\\n"))); };
    return "function close() { window.alert(\"" + Escaped(MessageText(kCloseDoneMessage)) + GetExeBaseName() +
           Escaped(MessageText(kCloseRefusedMessage)) + "\"); }";
}

QStringList MarkupAddresses(const QString& Text) {
    static const QRegularExpression Address(QStringLiteral("<script\\b.*?(?:</script\\s*>|$)|https?://[^\\s\"'<>()`]+"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    QStringList Found;
    for (auto Match = Address.globalMatch(Text); Match.hasNext();) {
        const QString Written = Match.next().captured();
        if (Written.startsWith(u'<'))
            continue; // a script element: whatever it names is a script's to make up
        QString Plain = Written;
        Plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
        const QUrl Url(Plain);
        if (Url.isValid() && !Url.host().isEmpty())
            Found << Url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    }
    Found.removeDuplicates();
    return Found;
}
