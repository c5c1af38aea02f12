#include "tools/PreviewSource.h"

#include "base/MessageTexts.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditors2.h"
#include "platform/PostedMessage.h"
#include "base/PathHelpers.h"
#include "base/StringHelpers.h"
#include "base/ProgramFiles.h"

#include <QBuffer>
#include <QFileInfo>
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

bool IsTagSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f'; }

bool IsAsciiLetter(char C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }

bool SameNoCase(std::string_view Text, std::string_view Word) {
    return Text.size() == Word.size() && FindNoCase(Text, Word) == 0;
}

// Where the end tag "</Name" of an element whose content is plain text (a script, a style) starts,
// from From on; the end of the text when there is none.
std::size_t RawTextEnd(std::string_view Text, std::size_t From, std::string_view Name) {
    for (std::size_t At = Text.find("</", From); At != std::string_view::npos; At = Text.find("</", At + 2)) {
        const std::size_t After = At + 2 + Name.size();
        if (After <= Text.size() && SameNoCase(Text.substr(At + 2, Name.size()), Name) &&
            (After == Text.size() || IsTagSpace(Text[After]) || Text[After] == '/' || Text[After] == '>'))
            return At;
    }
    return Text.size();
}

// The lower-case name of a tag whose name starts at From.
std::string TagName(std::string_view Text, std::size_t From) {
    std::string Name;
    for (std::size_t At = From; At < Text.size() && !IsTagSpace(Text[At]) && Text[At] != '/' && Text[At] != '>'; ++At)
        Name += LowerAscii(Text[At]);
    return Name;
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

// Whether a value names a local file that the preview writes as its address: nothing of an untitled
// document (it has no folder), nor an address with a scheme or a host.
bool IsLocalName(std::string_view Value, const QString& Folder) {
    std::string Lower(Value);
    std::transform(Lower.begin(), Lower.end(), Lower.begin(), LowerAscii);
    return !Folder.isEmpty() && Lower.find("http://") == std::string::npos && Lower.find(":/") == std::string::npos &&
           !KeepsItsValue(Value);
}

// The addresses of a srcset value, as the browser splits it: where each starts and its length. An
// address runs to the next blank, less the commas that end it and its candidate; otherwise its
// descriptors run to the next comma.
std::vector<std::pair<std::size_t, std::size_t>> SrcsetAddresses(std::string_view Value) {
    std::vector<std::pair<std::size_t, std::size_t>> Found;
    std::size_t At = 0;
    for (;;) {
        while (At < Value.size() && (IsTagSpace(Value[At]) || Value[At] == ','))
            ++At;
        if (At >= Value.size())
            return Found;
        std::size_t End = At;
        while (End < Value.size() && !IsTagSpace(Value[End]))
            ++End;
        std::size_t AddressEnd = End;
        while (AddressEnd > At && Value[AddressEnd - 1] == ',')
            --AddressEnd;
        if (AddressEnd > At)
            Found.emplace_back(At, AddressEnd - At);
        At = End;
        if (AddressEnd == End)
            for (int Depth = 0; At < Value.size() && (Value[At] != ',' || Depth > 0); ++At)
                Depth += Value[At] == '(' ? 1 : Value[At] == ')' && Depth > 0 ? -1 : 0;
    }
}

// Where the word "src" first starts in Token, other than as the start of "srcset"; npos when it
// does not.
std::size_t FindSrc(std::string_view Token) {
    for (std::size_t At = 0; At < Token.size();) {
        const std::size_t Found = FindNoCase(Token.substr(At), "src");
        if (Found == std::string_view::npos)
            return Found;
        At += Found;
        if (!SameNoCase(Token.substr(At + 3, 3), "set"))
            return At;
        At += 6;
    }
    return std::string_view::npos;
}

// The token with each local address of its srcset made absolute, the descriptors kept.
std::string RewriteSrcset(const std::string& Token, const QString& Folder) {
    std::size_t Name = std::string::npos;
    for (std::size_t At = FindNoCase(Token, "srcset"); At != std::string::npos && Name == std::string::npos;) {
        std::size_t Next = At + 6;
        while (Next < Token.size() && IsTagSpace(Token[Next]))
            ++Next;
        if (Next < Token.size() && Token[Next] == '=')
            Name = Next + 1;
        else if (const std::size_t Later = FindNoCase(std::string_view(Token).substr(At + 6), "srcset"); Later != std::string::npos)
            At += 6 + Later;
        else
            break;
    }
    if (Name == std::string::npos)
        return Token;
    std::size_t Start = Name;
    while (Start < Token.size() && IsTagSpace(Token[Start]))
        ++Start;
    std::size_t End = Start;
    if (Start < Token.size() && (Token[Start] == '"' || Token[Start] == '\'')) {
        const char Quote = Token[Start++];
        End = Token.find(Quote, Start);
        if (End == std::string::npos)
            return Token;
    } else {
        while (End < Token.size() && !IsTagSpace(Token[End]) && Token[End] != '>')
            ++End;
    }
    const std::string Value = Token.substr(Start, End - Start);
    std::string Written;
    std::size_t Copied = 0;
    for (const auto& [At, Length] : SrcsetAddresses(Value)) {
        const std::string_view Address = std::string_view(Value).substr(At, Length);
        Written += Value.substr(Copied, At - Copied);
        Written += IsLocalName(Address, Folder) ? ExpandLocalName(Address, Folder) : std::string(Address);
        Copied = At + Length;
    }
    Written += Value.substr(Copied);
    return Token.substr(0, Start) + Written + Token.substr(End);
}

// The token with the value of its first src (else href) made absolute when it names a local file.
std::string RewriteReference(const std::string& Token, const QString& Folder) {
    std::string_view Prefix = "src=\"";
    std::size_t At = FindSrc(Token);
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
    if (IsLocalName(Value, Folder))
        Value = ExpandLocalName(Value, Folder);
    if (Value.empty() || Value.back() != '"')
        Value += '"';
    return Head + std::string(Prefix) + std::string(OrdinaryTrim(Value)) + Tail;
}
} // namespace

void TTokenReader::SetText(std::string_view Text) {
    FText = std::string(Text);
    FPosition = 0;
    FRawTextOf.clear();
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
    if (!FRawTextOf.empty()) {
        const std::size_t End = std::min(RawTextEnd(FText, FPosition, FRawTextOf), Stop);
        FRawTextOf.clear();
        if (End > FPosition) {
            Kind = tkText;
            Token = FText.substr(FPosition, End - FPosition);
            FPosition = End;
            return;
        }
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
        if (Kind == tkStartTag) {
            const std::string Name = TagName(FText, FPosition + 1);
            if (Name == "script" || Name == "style")
                FRawTextOf = Name;
        }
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
            Reader.Kind == TTokenReader::tkText ? Reader.Token : RewriteReference(RewriteSrcset(Reader.Token, Folder), Folder);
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

namespace {
// One tag of the markup as the browser reads it: its name and attributes, the first of each name.
struct TMarkupTag {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;

    const std::string* Attribute(std::string_view Key) const {
        for (const auto& [Written, Value] : Attributes)
            if (Written == Key)
                return &Value;
        return nullptr;
    }
};

// Reads the tag whose name starts at From, up to its ">" outside quoted values. Gives the position
// after the ">", or npos when the text ends inside the tag, which the browser then drops.
std::size_t ReadTag(std::string_view Text, std::size_t From, TMarkupTag& Tag) {
    Tag.Name = TagName(Text, From);
    std::size_t At = From + Tag.Name.size();
    const auto SkipSpaces = [&] {
        while (At < Text.size() && IsTagSpace(Text[At]))
            ++At;
    };
    for (;;) {
        while (At < Text.size() && (IsTagSpace(Text[At]) || Text[At] == '/'))
            ++At;
        if (At >= Text.size())
            return std::string_view::npos;
        if (Text[At] == '>')
            return At + 1;
        std::string Key(1, LowerAscii(Text[At++]));
        while (At < Text.size() && !IsTagSpace(Text[At]) && Text[At] != '/' && Text[At] != '>' && Text[At] != '=')
            Key += LowerAscii(Text[At++]);
        SkipSpaces();
        std::string Value;
        if (At < Text.size() && Text[At] == '=') {
            ++At;
            SkipSpaces();
            if (At < Text.size() && (Text[At] == '"' || Text[At] == '\'')) {
                const std::size_t Close = Text.find(Text[At], At + 1);
                if (Close == std::string_view::npos)
                    return std::string_view::npos;
                Value = Text.substr(At + 1, Close - At - 1);
                At = Close + 1;
            } else {
                while (At < Text.size() && !IsTagSpace(Text[At]) && Text[At] != '>')
                    Value += Text[At++];
            }
        }
        if (!Tag.Attribute(Key))
            Tag.Attributes.emplace_back(std::move(Key), std::move(Value));
    }
}

// Where a comment that starts at From ("<!--") ends, past its "-->"; the end of the text when it
// does not close.
std::size_t CommentEnd(std::string_view Text, std::size_t From) {
    const std::size_t Body = From + 4;
    if (Text.substr(Body, 1) == ">")
        return Body + 1;
    if (Text.substr(Body, 2) == "->")
        return Body + 2;
    const std::size_t Close = std::min(Text.find("-->", Body), Text.find("--!>", Body));
    if (Close == std::string_view::npos)
        return Text.size();
    return Close + (Text[Close + 2] == '!' ? 4 : 3);
}

// The addresses an element loads as it is parsed.
std::vector<std::string> LoadedAddresses(const TMarkupTag& Tag) {
    std::vector<std::string> Addresses;
    const auto Take = [&](std::string_view Key) {
        if (const std::string* Value = Tag.Attribute(Key))
            Addresses.emplace_back(OrdinaryTrim(*Value));
    };
    const auto TakeSet = [&] {
        if (const std::string* Value = Tag.Attribute("srcset"))
            for (const auto& [At, Length] : SrcsetAddresses(*Value))
                Addresses.emplace_back(Value->substr(At, Length));
    };
    if (Tag.Name == "img" || Tag.Name == "source") {
        Take("src");
        TakeSet();
    } else if (Tag.Name == "video") {
        Take("src");
        Take("poster");
    } else if (Tag.Name == "audio" || Tag.Name == "track") {
        Take("src");
    } else if (Tag.Name == "input") {
        if (const std::string* Type = Tag.Attribute("type"); Type && SameNoCase(OrdinaryTrim(*Type), "image"))
            Take("src");
    } else if (Tag.Name == "link") {
        const std::string* Rel = Tag.Attribute("rel");
        std::string Lower = Rel ? *Rel : std::string();
        std::transform(Lower.begin(), Lower.end(), Lower.begin(), LowerAscii);
        for (std::size_t At = Lower.find("stylesheet"); At != std::string::npos; At = Lower.find("stylesheet", At + 1))
            if ((At == 0 || IsTagSpace(Lower[At - 1])) && (At + 10 == Lower.size() || IsTagSpace(Lower[At + 10]))) {
                Take("href");
                break;
            }
    }
    return Addresses;
}

// The elements whose content the browser takes as text, never as elements.
bool HoldsText(std::string_view Name) {
    static constexpr std::string_view kTextElements[] = {"script",  "style",    "textarea", "title",   "xmp",
                                                         "iframe",  "noembed",  "noframes", "noscript"};
    return std::find(std::begin(kTextElements), std::end(kTextElements), Name) != std::end(kTextElements);
}
} // namespace

QStringList MarkupAddresses(const QString& Text) {
    const std::string Markup = Text.toStdString();
    const std::string_view View(Markup);
    QStringList Found;
    int TemplateDepth = 0; // a template's elements are inert until a script copies them
    for (std::size_t At = View.find('<'); At != std::string_view::npos; At = View.find('<', At)) {
        const std::string_view After = View.substr(At + 1);
        if (After.starts_with("!--")) {
            At = CommentEnd(View, At);
            continue;
        }
        const bool EndTag = After.starts_with("/");
        const std::size_t NameAt = At + (EndTag ? 2 : 1);
        if (NameAt >= View.size() || !IsAsciiLetter(View[NameAt])) {
            // "<!...>", "<?...>" and "</...>" without a name are comments; any other "<" is text.
            const bool Comment = After.starts_with("!") || After.starts_with("?") || EndTag;
            At = Comment ? std::min(View.find('>', At), View.size()) : At + 1;
            continue;
        }
        TMarkupTag Tag;
        const std::size_t Next = ReadTag(View, NameAt, Tag);
        if (Next == std::string_view::npos)
            break;
        At = Next;
        if (Tag.Name == "template")
            TemplateDepth = std::max(0, TemplateDepth + (EndTag ? -1 : 1));
        if (EndTag)
            continue;
        if (Tag.Name == "plaintext")
            break;
        if (HoldsText(Tag.Name)) {
            At = RawTextEnd(View, At, Tag.Name);
            continue;
        }
        if (TemplateDepth > 0)
            continue;
        for (const std::string& Written : LoadedAddresses(Tag)) {
            QString Plain = QString::fromStdString(Written);
            Plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"), Qt::CaseInsensitive);
            const QUrl Url(Plain);
            const QString Scheme = Url.scheme().toLower();
            if (Url.isValid() && !Url.host().isEmpty() && (Scheme == QLatin1String("http") || Scheme == QLatin1String("https")))
                Found << Url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
        }
    }
    Found.removeDuplicates();
    return Found;
}
