// The browser preview's source: tokens, absolute local references, line breaks shown as BR, the
// close script.
#include "tools/PreviewSource.h"

#include "engine/EditorStrings.h"
#include "engine/EngineStartup.h"
#include "editor/MorvaEditorSP.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>

namespace {

using Items = std::vector<std::string>;

// A caller calls Next and reads Kind and Token until tkEnd. A "<" without its ">" starts no tag:
// "<d e" comes out as a text run of its own, after the "c" before it, so nothing of the document
// is lost.
TEST(TokenReader, ReadsTagsAndTextRunsAndKeepsTheTextAfterAnUnclosedTag) {
    TTokenReader Reader;
    Reader.SetText("<p>ab</p>c<d e");
    std::vector<std::pair<int, std::string>> Seen;
    for (Reader.Next(); Reader.Kind != TTokenReader::tkEnd; Reader.Next())
        Seen.emplace_back(Reader.Kind, Reader.Token);
    const std::vector<std::pair<int, std::string>> Expected = {
        {TTokenReader::tkStartTag, "<p>"}, {TTokenReader::tkText, "ab"}, {TTokenReader::tkEndTag, "</p>"},
        {TTokenReader::tkText, "c"}, {TTokenReader::tkText, "<d e"}};
    EXPECT_EQ(Seen, Expected);
    // At the end the token is empty, and a further Next stays at the end instead of starting over.
    EXPECT_TRUE(Reader.Token.empty());
    Reader.Next();
    EXPECT_EQ(Reader.Kind, TTokenReader::tkEnd);
}

// After a script or style tag the reader looks only for the matching end tag. That tag is found in
// any case and with a blank before its ">", as in "</SCRIPT >", and after it tags are read as
// usual.
TEST(TokenReader, KeepsWhatScriptsAndStylesHoldAsOneTextRun) {
    // A "<" in a script is no tag: the script reaches the page as written and runs.
    const std::string Script = "if(k<=4&&a<b){s='<img src=\"x.png\">';}";
    const std::string Style = "p>b{color:red}";
    EXPECT_EQ(BuildPreviewSource("<script type=module>" + Script + "</SCRIPT ><style>" + Style + "</style><p>a<b>c</b>",
                                 QStringLiteral("/w"), false),
              (Items{"<script type=module>", Script, "</SCRIPT >", "<style>", Style, "</style>", "<p>", "a", "<b>", "c", "</b>"}));
    // Only its own end tag ends a script; one that never ends keeps the rest of the text.
    EXPECT_EQ(BuildPreviewSource("<script>a='</scripts>'</script>", {}, false),
              (Items{"<script>", "a='</scripts>'", "</script>"}));
    // Without an end tag everything up to the end of the text is one run, the "<" in it included.
    EXPECT_EQ(BuildPreviewSource("<script>x<y", {}, false), (Items{"<script>", "x<y"}));
    // An empty script adds no empty item between its two tags.
    EXPECT_EQ(BuildPreviewSource("<script></script>", {}, false), (Items{"<script>", "</script>"}));
}

// Gives the http and https addresses that a page would load by itself, in the order of the markup.
// Links to follow, relative names and other schemes are left out, references such as &amp; are
// resolved and the part from "#" is dropped.
TEST(MarkupAddresses, OnlyWhatRealElementsLoadCounts) {
    // In a srcset an address runs to the next blank, so "a,b.png" keeps its comma, while a comma
    // at its end closes the candidate and one within brackets does not. "<!-->" is a whole comment
    // and "--!>" ends one too, so only ok.png counts there. Templates nest: the inner end tag does
    // not end the outer template.
    const struct {
        const char* Name;
        const char* Markup;
        QStringList Expected;
    } Cases[] = {
        {"picture, video, poster, audio, track, source",
         "<img src=\"http://h/a.png\"><video src='https://h/v.mp4' poster=http://h/p.jpg></video>"
         "<audio src=http://h/s.ogg></audio><track src=\"http://h/t.vtt\"><source src=http://h/b.webm>",
         {"http://h/a.png", "https://h/v.mp4", "http://h/p.jpg", "http://h/s.ogg", "http://h/t.vtt", "http://h/b.webm"}},
        {"each address of a srcset",
         "<img srcset=\"http://h/1.png 1x, http://h/2.png 2x,http://h/3.png\">",
         {"http://h/1.png", "http://h/2.png", "http://h/3.png"}},
        {"a srcset address with a comma in it",
         "<img srcset=\"http://h/a,b.png 1x,http://h/c.png, http://h/d.png (x, y) 2x\">",
         {"http://h/a,b.png", "http://h/c.png", "http://h/d.png"}},
        {"a style-sheet link, not another link",
         "<link rel=\"alternate StyleSheet\" href=\"http://h/s.css\"><link rel=icon href=http://h/i.ico>"
         "<link rel=stylesheets href=http://h/n.css><a href=http://h/page>",
         {"http://h/s.css"}},
        {"an image button, not a text box", "<input type=IMAGE src=http://h/b.png><input src=http://h/t.png>",
         {"http://h/b.png"}},
        {"comments, however written", "<!-- <img src=http://h/1.png> --><!--><img src=http://h/ok.png>"
         "<!-- x --!><!--<img src=http://h/2.png>", {"http://h/ok.png"}},
        {"scripts, styles, templates and text elements",
         "<script>'<img src=http://h/1.png>'</script><style>/*<img src=http://h/2.png>*/</style>"
         "<template><template></template><img src=http://h/3.png></template><textarea><img src=http://h/4.png>"
         "</textarea><noscript><img src=http://h/5.png></noscript><title><img src=http://h/6.png></title>"
         "<img src=http://h/ok.png>",
         {"http://h/ok.png"}},
        {"text and other attributes", "http://h/1.png <p title=\"<img src=http://h/2.png>\" data-u=http://h/3.png>"
         "<img alt=http://h/4.png data-src=http://h/5.png>",
         {}},
        {"the first of two same attributes", "<img src=http://h/1.png SRC=http://h/2.png>", {"http://h/1.png"}},
        {"an unclosed tag loads nothing", "<img src=http://h/ok.png><img src=\"http://h/1.png", {"http://h/ok.png"}},
        {"local names, other schemes and fragments",
         "<img src=a.png><img src=data:image/png,x><img src=ftp://h/f.png><img src=\"http://h/a.png?x=1&amp;y=2#top\">",
         {"http://h/a.png?x=1&y=2"}},
        {"after plain text nothing loads", "<plaintext><img src=http://h/1.png>", {}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(MarkupAddresses(QString::fromLatin1(Case.Markup)), Case.Expected) << Case.Name;
}

// One tag as the document has it and as the preview must write it, with /w as the document's
// folder.
struct ReferenceCase {
    const char* Name;
    const char* Token;
    const char* Expected;
};

TEST(PreviewSource, LocalReferencesInTagsBecomeFileAddressesAgainstTheDocumentsFolder) {
    const ReferenceCase Cases[] = {
        {"quoted src with a further attribute", R"(<img src="a.png" alt="x">)", R"(<img src="file:///w/a.png" alt="x">)"},
        {"unquoted href", "<a href=b.html>", R"(<a href="file:///w/b.html">)"},
        {"upper-case attribute and sub-folder", R"(<IMG SRC="pics\c.gif">)", R"(<IMG SRC="file:///w/pics/c.gif">)"},
        {"a parent folder", R"(<img src="../up.png">)", R"(<img src="file:///up.png">)"},
        {"an absolute path", R"(<img src="/pics/d.png">)", R"(<img src="file:///pics/d.png">)"},
        {"a name with a hash sign", R"(<img src="no#1.png">)", R"(<img src="file:///w/no%231.png">)"},
        {"a web address stays", R"(<a href="http://x.org/p">)", R"(<a href="http://x.org/p">)"},
        {"a colon and slash stays", R"(<a href="file:/etc/x">)", R"(<a href="file:/etc/x">)"},
        {"mail stays", R"(<a href="mailto:a@b.jp">)", R"(<a href="mailto:a@b.jp">)"},
        {"script stays", R"x(<a href="javascript:void(0)">)x", R"x(<a href="javascript:void(0)">)x"},
        {"inline data stays", R"(<img src="data:image/png;base64,AAAA">)", R"(<img src="data:image/png;base64,AAAA">)"},
        {"a place in the page stays", R"(<a href="#top">)", R"(<a href="#top">)"},
        {"another host stays", R"(<img src="//cdn.example/x.png">)", R"(<img src="//cdn.example/x.png">)"},
        {"no equals sign: unchanged", "<img src>", "<img src>"},
        {"each candidate of a srcset, its descriptors kept", R"(<img srcset="a.png 1x, pics\b.png 2x">)",
         R"(<img srcset="file:///w/a.png 1x, file:///w/pics/b.png 2x">)"},
        {"an unquoted srcset before src", R"(<img srcset=a.png src="c.png">)",
         R"(<img srcset=file:///w/a.png src="file:///w/c.png">)"},
        {"a srcset after src", R"(<img src="c.png" srcset="a.png 100w, http://h/b.png 200w">)",
         R"(<img src="file:///w/c.png" srcset="file:///w/a.png 100w, http://h/b.png 200w">)"},
        {"inline data in a srcset, commas and all", R"(<img srcset="data:image/png;base64,AA,BB 1x, a.png 2x">)",
         R"(<img srcset="data:image/png;base64,AA,BB 1x, file:///w/a.png 2x">)"},
    };
    // A tag goes in and exactly one item must come out, so a tag cut in two would fail as well.
    for (const ReferenceCase& Case : Cases)
        EXPECT_EQ(BuildPreviewSource(Case.Token, QStringLiteral("/w"), false), Items{Case.Expected}) << Case.Name;
}

// Attributes are read as the browser reads them: names whole, values in either quotes or none, the
// first of a name; the addresses written are escaped, so a blank, a quote or "&" of a folder or a
// name never ends them or a srcset candidate early.
TEST(PreviewSource, AttributesAreReadAsTheBrowserReadsThem) {
    // In the case with references the value is decoded first and escaped afterwards:
    // a&amp;b'&#35;1.png means the file a&b'#1.png, which is written a%26b%27%231.png. The
    // folder's own "&" becomes %26 too. In the last case the bytes 89 E6 are 画 in Shift-JIS, whose
    // UTF-8 bytes E7 94 BB give %E7%94%BB.
    const struct {
        const char* Name;
        const char* Folder;
        std::string Token;
        std::string Expected;
    } Cases[] = {
        {"a folder named src", "/home/u/web/src", R"(<img srcset="a.png 2x" src="b.png">)",
         R"(<img srcset="file:///home/u/web/src/a.png 2x" src="file:///home/u/web/src/b.png">)"},
        {"a folder with a blank", "/w/my pages", R"(<img srcset="a.png 1x, b.png 2x" src="c d.png">)",
         R"(<img srcset="file:///w/my%20pages/a.png 1x, file:///w/my%20pages/b.png 2x" src="file:///w/my%20pages/c%20d.png">)"},
        {"single quotes", "/w", R"(<img src='b.png' srcset='a.png 2x' alt='x'>)",
         R"(<img src="file:///w/b.png" srcset='file:///w/a.png 2x' alt='x'>)"},
        {"data attributes are none of them", "/w", R"(<img data-srcset="a.png 2x" data-src="b.png" srcset="c.png">)",
         R"(<img data-srcset="a.png 2x" data-src="b.png" srcset="file:///w/c.png">)"},
        {"an href value holding src", "/w", R"(<a href="src.html" target=_top>)", R"(<a href="file:///w/src.html" target=_top>)"},
        {"src in another value", "/w", R"(<img alt="src=x.png" src=b.png>)", R"(<img alt="src=x.png" src="file:///w/b.png">)"},
        {"an unquoted value before further attributes", "/w", "<img src=a.png alt=x>", R"(<img src="file:///w/a.png" alt=x>)"},
        {"the first of two", "/w", R"(<img src="a.png" SRC="b.png">)", R"(<img src="file:///w/a.png" SRC="b.png">)"},
        {"references and signs in the name", "/w/R&D", R"(<img src="a&amp;b'&#35;1.png">)",
         R"(<img src="file:///w/R%26D/a%26b%27%231.png">)"},
        {"double-byte names and folder", "/w/\u30DA\u30FC\u30B8", "<img src=\"\x89\xE6.png\">",
         R"(<img src="file:///w/%E3%83%9A%E3%83%BC%E3%82%B8/%E7%94%BB.png">)"},
    };
    // The folder is Unicode text while the token holds the editor's Shift-JIS bytes; both end up
    // in one address as escaped UTF-8.
    for (const auto& Case : Cases)
        EXPECT_EQ(BuildPreviewSource(Case.Token, QString::fromUtf8(Case.Folder), false), Items{Case.Expected}) << Case.Name;
}

// The same words inside a tag would be an attribute; in a text run they are left as written.
TEST(PreviewSource, TextThatMentionsSrcOrHrefIsNoReference) {
    EXPECT_EQ(BuildPreviewSource("<p>set src=\"a.png\" here</p>", QStringLiteral("/w"), false),
              (Items{"<p>", "set src=\"a.png\" here", "</p>"}));
}

TEST(PreviewSource, EachTagAndTextRunStandsOnItsOwnLineAndBlankRunsGo) {
    // The runs of blanks and line breaks between tags yield no item, but the blank within "a b"
    // stays.
    const Items Source = BuildPreviewSource("<p>\r\n  <b>a b</b>\t\r\n</p>", QStringLiteral("/w"), false);
    EXPECT_EQ(Source, (Items{"<p>", "<b>", "a b", "</b>", "</p>"}));
    // Every item is followed by CR LF, the last one too.
    EXPECT_EQ(PreviewSourceText(Source), "<p>\r\n<b>\r\na b\r\n</b>\r\n</p>\r\n");
}

// With the flag each line break becomes a BR item of its own, also one at the very end. Without it
// the text stays one run with its line break inside.
TEST(PreviewSource, LineBreaksShownAsBR) {
    EXPECT_EQ(BuildPreviewSource("a\r\nb", {}, true), (Items{"a", "<BR>", "b"}));
    EXPECT_EQ(BuildPreviewSource("a\r\nb\r\n", {}, true), (Items{"a", "<BR>", "b", "<BR>"}));
    EXPECT_EQ(BuildPreviewSource("a\r\nb", {}, false), (Items{"a\r\nb"}));
}

TEST(PreviewSource, AnUntitledDocumentKeepsItsNamesAndTheCurrentFolderStays) {
    const QString Before = QDir::currentPath();
    // An empty folder stands for a document not saved yet: there is nothing to resolve the name
    // against, so it stays relative.
    EXPECT_EQ(BuildPreviewSource(R"(<img src="a.png">)", {}, false), Items{R"(<img src="a.png">)"});
    // Called only for its side effects: resolving names against a folder must not change the
    // current folder, which the whole program shares.
    BuildPreviewSource(R"(<img src="a.png">)", QStringLiteral("/tmp"), false);
    EXPECT_EQ(QDir::currentPath(), Before);
}

TEST(PreviewSource, DoubleByteCharactersNeverMatchTheAttributeNames) {
    // The second byte of this character is "S" (0x53): upper-cased letters inside a double-byte
    // character must not start "src".
    const std::string Token = std::string("<p title=\"\x83\x53rc=x\">");
    EXPECT_EQ(BuildPreviewSource(Token, QStringLiteral("/w"), false), Items{Token});
}

TEST(PreviewSource, CloseScriptOverridesCloseWithAnAlertOnOneLine) {
    const std::string Script = BuildCloseOverrideScript();
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(Script.rfind("function close() { window.alert(\"", 0), 0u);
    EXPECT_EQ(Script.substr(Script.size() - 5), "\"); }");
    // A real line break inside the quoted text would be a syntax error in JavaScript. The
    // message's empty line is therefore written as the escapes \n\n, which the next check looks
    // for.
    EXPECT_EQ(Script.find('\n'), std::string::npos);
    EXPECT_NE(Script.find("\\n\\n"), std::string::npos);
}

TEST(PreviewSource, IsWrittenInTheDocumentsEncodingWithItsByteOrderMark) {
    InitializeEngine();
    TMorvaEditorSP Editor;
    // The folder of this name, /w, is what a.png is resolved against.
    Editor.FFileName = QStringLiteral("/w/p.html");
    Editor.FEncoding = 1; // UTF-8 with its mark
    Editor.Lines()->SetText("\x95\x89<img src=\"a.png\">"); // a kanji, then the picture
    QBuffer Stream;
    Stream.open(QIODevice::WriteOnly);
    WritePreviewSource(Editor, false, Stream);
    // The mark EF BB BF comes first, then the kanji 95 89 turned from Shift-JIS into UTF-8 as E8
    // B2 A0, then the picture on its own line.
    EXPECT_EQ(Stream.data(), QByteArray("\xEF\xBB\xBF\xE8\xB2\xA0\r\n<img src=\"file:///w/a.png\">\r\n"));
    // Browsers take no UTF-7: such a document is previewed in UTF-8.
    Editor.FEncoding = 11;
    // A second buffer, as the first still holds the earlier output.
    QBuffer Seven;
    Seven.open(QIODevice::WriteOnly);
    WritePreviewSource(Editor, false, Seven);
    // Encoding 11 is replaced by 10, whose output has the same UTF-8 bytes as before but no mark
    // in front.
    EXPECT_EQ(PreviewSourceEncoding(Editor), 10);
    EXPECT_EQ(Seven.data(), QByteArray("\xE8\xB2\xA0\r\n<img src=\"file:///w/a.png\">\r\n"));
}

} // namespace
