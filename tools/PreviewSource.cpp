#include "tools/PreviewSource.h"

#include "base/messages/MessageTexts.h"
#include "editor/MorvaEditorBase.h"
#include "editor/MorvaEditorSP.h"
#include "editor/MorvaEditors2.h"
#include "platform/PostedMessage.h"
#include "base/system/PathHelpers.h"
#include "base/system/StringHelpers.h"
#include "base/system/ProgramFiles.h"
#include "encoding/HexDigit.h"

#include <QBuffer>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <functional>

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
// browser takes it for the file whatever address the page itself was loaded from. Every byte of the
// path but letters, digits, "-._~" and "/" is escaped: the address holds no blank, comma, quote or
// "&" that would end it, or its candidate in a srcset, or stand for something else in the markup.
std::string ExpandLocalName(std::string_view Value, const QString& Folder) {
    QString Name = LocaleSJISToWide(OrdinaryTrim(Value));
    Name.replace(u'\\', u'/');
    return "file://" + ExpandFileNameInDirW(Folder, Name).toUtf8().toPercentEncoding("/").toStdString();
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

// One attribute of a tag as the browser reads it: its name in lower case, where its value is written
// (quotes included; an empty range when it has none) and the value itself.
struct TTagAttribute {
    std::string Name;
    std::size_t ValueAt = 0, ValueEnd = 0;
    std::string_view Value;
};

// Reads the attributes of a tag from From, just after its name, up to its ">" outside quoted values,
// handing each to Take. Gives the position after the ">", or npos when the text ends inside the tag,
// which the browser then drops.
std::size_t ReadAttributes(std::string_view Text, std::size_t At, const std::function<void(TTagAttribute&&)>& Take) {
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
        TTagAttribute Attribute;
        Attribute.Name.assign(1, LowerAscii(Text[At++]));
        while (At < Text.size() && !IsTagSpace(Text[At]) && Text[At] != '/' && Text[At] != '>' && Text[At] != '=')
            Attribute.Name += LowerAscii(Text[At++]);
        SkipSpaces();
        if (At < Text.size() && Text[At] == '=') {
            ++At;
            SkipSpaces();
            Attribute.ValueAt = At;
            if (At < Text.size() && (Text[At] == '"' || Text[At] == '\'')) {
                const std::size_t Close = Text.find(Text[At], At + 1);
                if (Close == std::string_view::npos)
                    return std::string_view::npos;
                Attribute.Value = Text.substr(At + 1, Close - At - 1);
                At = Close + 1;
            } else {
                while (At < Text.size() && !IsTagSpace(Text[At]) && Text[At] != '>')
                    ++At;
                Attribute.Value = Text.substr(Attribute.ValueAt, At - Attribute.ValueAt);
            }
            Attribute.ValueEnd = At;
        }
        Take(std::move(Attribute));
    }
}

// The ASCII character that a character reference at the start of Text stands for, and the
// reference's length: one of the five named ones that markup escapes with, or a numbered one. A
// length of 0 when Text starts with none of them.
std::pair<char, std::size_t> ReferenceAt(std::string_view Text) {
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [Name, Char] : kNamed)
        if (Text.starts_with(Name))
            return {Char, Name.size()};
    if (!Text.starts_with("&#"))
        return {0, 0};
    const bool Hex = Text.size() > 2 && (Text[2] == 'x' || Text[2] == 'X');
    const std::size_t First = Hex ? 3 : 2;
    std::size_t At = First;
    unsigned Code = 0;
    for (; At < Text.size() && Code < 0x80; ++At) {
        const int Digit = HexDigitValue(static_cast<unsigned char>(Text[At]));
        if (Digit < 0 || (!Hex && Digit > 9))
            break;
        Code = Code * (Hex ? 16 : 10) + unsigned(Digit);
    }
    if (At == First || At >= Text.size() || Text[At] != ';' || Code == 0 || Code >= 0x80)
        return {0, 0};
    return {char(Code), At + 1};
}

// The text of a value with its character references of ASCII characters read; any other "&" stays.
std::string ReadReferences(std::string_view Value) {
    std::string Text;
    for (std::size_t At = 0; At < Value.size();) {
        const auto [Char, Length] = ReferenceAt(Value.substr(At));
        if (Length > 0) {
            Text += Char;
            At += Length;
        } else {
            Text += Value[At++];
        }
    }
    return Text;
}

// A srcset value with each local address made absolute, the descriptors kept.
std::string RewriteSrcset(std::string_view Value, const QString& Folder) {
    std::string Written;
    std::size_t Copied = 0;
    for (const auto& [At, Length] : SrcsetAddresses(Value)) {
        const std::string Address = ReadReferences(Value.substr(At, Length));
        Written += Value.substr(Copied, At - Copied);
        Written += IsLocalName(Address, Folder) ? ExpandLocalName(Address, Folder) : std::string(Value.substr(At, Length));
        Copied = At + Length;
    }
    Written += Value.substr(Copied);
    return Written;
}

// The tag with its local addresses made absolute: the value of its src, else of its href, and each
// address of its srcset. Attributes are named whole (data-src is no src) and, as the browser takes
// them, only the first of a name counts. A rewritten src or href is written in double quotes; a
// srcset keeps the quotes it had.
std::string RewriteReferences(const std::string& Token, const QString& Folder) {
    if (Folder.isEmpty())
        return Token;
    const std::size_t NameAt = Token.starts_with("</") ? 2 : 1;
    std::vector<TTagAttribute> Attributes;
    ReadAttributes(Token, NameAt + TagName(Token, NameAt).size(), [&Attributes](TTagAttribute&& Attribute) {
        if (std::none_of(Attributes.begin(), Attributes.end(), [&](const TTagAttribute& Kept) { return Kept.Name == Attribute.Name; }))
            Attributes.push_back(std::move(Attribute));
    });
    const auto Named = [&Attributes](std::string_view Name) -> const TTagAttribute* {
        const auto Found = std::find_if(Attributes.begin(), Attributes.end(),
                                        [Name](const TTagAttribute& Attribute) { return Attribute.Name == Name; });
        return Found == Attributes.end() ? nullptr : &*Found;
    };
    std::vector<std::pair<const TTagAttribute*, std::string>> Written;
    const TTagAttribute* Reference = Named("src");
    if (!Reference)
        Reference = Named("href");
    if (Reference && Reference->ValueEnd > Reference->ValueAt) {
        const std::string Value = ReadReferences(Reference->Value);
        if (IsLocalName(Value, Folder))
            Written.emplace_back(Reference, '"' + ExpandLocalName(Value, Folder) + '"');
    }
    if (const TTagAttribute* Set = Named("srcset"); Set && Set->ValueEnd > Set->ValueAt) {
        const std::string Value = RewriteSrcset(Set->Value, Folder);
        if (Value != Set->Value) {
            const char First = Token[Set->ValueAt];
            const std::string Quote = First == '"' || First == '\'' ? std::string(1, First) : std::string();
            Written.emplace_back(Set, Quote + Value + Quote);
        }
    }
    // From the last value on, so that the places of those before stay.
    std::sort(Written.begin(), Written.end(), [](const auto& A, const auto& B) { return A.first->ValueAt > B.first->ValueAt; });
    std::string Rewritten = Token;
    for (const auto& [Attribute, Value] : Written)
        Rewritten.replace(Attribute->ValueAt, Attribute->ValueEnd - Attribute->ValueAt, Value);
    return Rewritten;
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
            Reader.Kind == TTokenReader::tkText ? Reader.Token : RewriteReferences(Reader.Token, Folder);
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
    return ReadAttributes(Text, From + Tag.Name.size(), [&Tag](TTagAttribute&& Attribute) {
        if (!Tag.Attribute(Attribute.Name))
            Tag.Attributes.emplace_back(std::move(Attribute.Name), std::string(Attribute.Value));
    });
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
