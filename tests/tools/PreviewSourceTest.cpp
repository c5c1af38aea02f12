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
    EXPECT_TRUE(Reader.Token.empty());
    Reader.Next();
    EXPECT_EQ(Reader.Kind, TTokenReader::tkEnd);
}

struct ReferenceCase {
    const char* Name;
    const char* Token;
    const char* Expected;
};

TEST(PreviewSource, LocalReferencesInTagsBecomeFileAddressesAgainstTheDocumentsFolder) {
    const ReferenceCase Cases[] = {
        {"quoted src with a further attribute", R"(<img src="a.png" alt="x">)", R"(<img src="file:///w/a.png" alt="x">)"},
        {"unquoted href", "<a href=b.html>", R"(<a href="file:///w/b.html">)"},
        {"upper-case attribute and sub-folder", R"(<IMG SRC="pics\c.gif">)", R"(<IMG src="file:///w/pics/c.gif">)"},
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
        {"src inside the href value wins", R"(<a href="src.html" target=_top>)", R"(<a href="src="file:///w/_top">)"},
        {"src without a later equals sign: unchanged", R"(<a href="srcs.html">)", R"(<a href="srcs.html">)"},
        {"no equals sign: unchanged", "<img src>", "<img src>"},
    };
    for (const ReferenceCase& Case : Cases)
        EXPECT_EQ(BuildPreviewSource(Case.Token, QStringLiteral("/w"), false), Items{Case.Expected}) << Case.Name;
}

TEST(PreviewSource, TextThatMentionsSrcOrHrefIsNoReference) {
    EXPECT_EQ(BuildPreviewSource("<p>set src=\"a.png\" here</p>", QStringLiteral("/w"), false),
              (Items{"<p>", "set src=\"a.png\" here", "</p>"}));
}

TEST(PreviewSource, EachTagAndTextRunStandsOnItsOwnLineAndBlankRunsGo) {
    const Items Source = BuildPreviewSource("<p>\r\n  <b>a b</b>\t\r\n</p>", QStringLiteral("/w"), false);
    EXPECT_EQ(Source, (Items{"<p>", "<b>", "a b", "</b>", "</p>"}));
    EXPECT_EQ(PreviewSourceText(Source), "<p>\r\n<b>\r\na b\r\n</b>\r\n</p>\r\n");
}

TEST(PreviewSource, LineBreaksShownAsBR) {
    EXPECT_EQ(BuildPreviewSource("a\r\nb", {}, true), (Items{"a", "<BR>", "b"}));
    EXPECT_EQ(BuildPreviewSource("a\r\nb\r\n", {}, true), (Items{"a", "<BR>", "b", "<BR>"}));
    EXPECT_EQ(BuildPreviewSource("a\r\nb", {}, false), (Items{"a\r\nb"}));
}

TEST(PreviewSource, AnUntitledDocumentKeepsItsNamesAndTheCurrentFolderStays) {
    const QString Before = QDir::currentPath();
    EXPECT_EQ(BuildPreviewSource(R"(<img src="a.png">)", {}, false), Items{R"(<img src="a.png">)"});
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
    EXPECT_EQ(Script.rfind("function close() { window.alert(\"", 0), 0u);
    EXPECT_EQ(Script.substr(Script.size() - 5), "\"); }");
    EXPECT_EQ(Script.find('\n'), std::string::npos);
    EXPECT_NE(Script.find("\\n\\n"), std::string::npos);
}

TEST(PreviewSource, IsWrittenInTheDocumentsEncodingWithItsByteOrderMark) {
    InitializeEngine();
    TMorvaEditorSP Editor;
    Editor.FFileName = QStringLiteral("/w/p.html");
    Editor.FEncoding = 1; // UTF-8 with its mark
    Editor.Lines()->SetText("\x95\x89<img src=\"a.png\">"); // a kanji, then the picture
    QBuffer Stream;
    Stream.open(QIODevice::WriteOnly);
    WritePreviewSource(Editor, false, Stream);
    EXPECT_EQ(Stream.data(), QByteArray("\xEF\xBB\xBF\xE8\xB2\xA0\r\n<img src=\"file:///w/a.png\">\r\n"));
    // Browsers take no UTF-7: such a document is previewed in UTF-8.
    Editor.FEncoding = 11;
    QBuffer Seven;
    Seven.open(QIODevice::WriteOnly);
    WritePreviewSource(Editor, false, Seven);
    EXPECT_EQ(PreviewSourceEncoding(Editor), 10);
    EXPECT_EQ(Seven.data(), QByteArray("\xE8\xB2\xA0\r\n<img src=\"file:///w/a.png\">\r\n"));
}

} // namespace
