// The rich-text reader: what a rich-edit control would show of each construct.
#include "tests/import/ImportFixtures.h"
#include "editor/import/RtfText.h"

#include <gtest/gtest.h>

#include <QFile>

TEST(RtfTextTest, PlainTextOfEachConstruct) {
    const struct {
        const char* Rtf;
        std::string Text;
    } cases[] = {
        {R"({\rtf1 a\par b\line c\tab d})", "a\r\nb\r\nc\td"},
        {"{\\rtf1 x\\\r\ny}", "x\r\ny"},                        // a backslash before a line break
        {R"({\rtf1 \\\{\}\~x\-y\_z})", "\\{} xy-z"},
        {R"({\rtf1\b bold\b0  two})", "bold two"},              // one blank ends a control word
        {R"({\rtf1 a\par})", "a"},                              // the closing paragraph mark
        {R"({\rtf1 a\cell b\cell\row c})", "a\tb\r\nc"},        // a table row
        {R"({\rtf1 \lquote q\rquote })", SJIS("‘q’")},
        // Code pages: the document's, a font's character set, the default font's, a literal trail byte.
        {R"({\rtf1\ansi\ansicpg932 \'82\'a0\'83A})", SJIS("あア")},
        {R"({\rtf1\ansi{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset128 B;}}\f1 \'82\'a0{\f0 \'d7}\'82\'a2})", SJIS("あ×い")},
        {R"({\rtf1\ansi\deff1{\fonttbl{\f1\fcharset128 M;}}\'82\'a0})", SJIS("あ")},
        {R"({\rtf1\ansi \'d7\'93})", SJIS("×“")},
        // Unicode characters and the replacement characters after them.
        {R"({\rtf1 \u12354?x\u-255?})", SJIS("あx！")},
        {R"({\rtf1\uc2\u12354\'82\'a0x})", SJIS("あx")},
        {R"({\rtf1\uc0\u12354 x})", SJIS("あx")},
        {R"({\rtf1{\uc3\u12354}y})", SJIS("あy")},               // skipping ends with the group
        // Left out: tables of the document, pictures, "\*" groups, binary data.
        {R"({\rtf1{\info{\title T}}{\colortbl;\red0;}{\stylesheet{\s0 Normal;}}{\pict 0101}k})", "k"},
        {R"({\rtf1{\*\generator g{\*\x {\y z}}}{\header h}m})", "m"},
        {R"({\rtf1 a\bin3 {}}b})", "ab"},
        // Damaged input ends quietly.
        {R"({\rtf1 a\'8)", "a"},
        {R"({\rtf1 }}}x)", "x"},
        {R"({\rtf1 a\)", "a"},
        {"{\\rtf1 \\bin99999999999999999999 x}", ""},
        {"plain\r\ntext", "plain\r\ntext"},                     // not rich text at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rtf);
        EXPECT_EQ(RtfToText(c.Rtf), c.Text);
    }
}

TEST(RtfTextTest, JapaneseDocumentOfAWordProcessor) {
    QFile File(QStringLiteral(RTF_FIXTURE));
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QByteArray Rtf = File.readAll();
    EXPECT_EQ(RtfToText(std::string_view(Rtf.constData(), static_cast<std::size_t>(Rtf.size()))),
              SJIS("日本語\r\n漢字\r\nあ\tB\r\nx×y\tend"));
}
