// The two checks every built-in scheme passes: row states kept up to date by edits equal a fresh scan,
// and random Shift-JIS bytes scan to the end of every row.
#include "colouring/FountainLoader.h"
#include "tests/colouring/SchemeHarness.h"

#include <gtest/gtest.h>

namespace {

using L = TFountainLoader;

// One scheme to check, by its index in the loader, together with the text its edits are built
// from.
struct TSchemeCase {
    int TypeIndex;
    std::vector<std::string> Pieces; // fragments the edits are made of
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show the case in
// its messages, so a failure names the scheme and not the raw contents of the struct.
void PrintTo(const TSchemeCase& Case, std::ostream* Out) {
    *Out << L::ComponentName(Case.TypeIndex).toStdString();
}

class SchemeChecks : public testing::TestWithParam<TSchemeCase> {
protected:
    // GetParam can be used this early because GoogleTest sets the parameter before it constructs
    // the fixture.
    std::unique_ptr<TFountain> scheme{L::CreateFountain(GetParam().TypeIndex)};
};

TEST_P(SchemeChecks, EditsKeepTheRowStatesOfAFreshScan) {
    // The seed is fixed, so a failing run can be repeated with the same edits.
    CheckEditsKeepRowStates(*scheme, GetParam().Pieces, 33);
}

TEST_P(SchemeChecks, RandomBytesScanToTheRowEnd) {
    CheckRandomBytesScanToRowEnd(*scheme, 33);
}

const std::vector<std::string> kCommon = {" ", "x", "abc ", "12", "0x1F", "\"s", "\"", "'", "/*", "*/", "//",
                                          "#", "\x8A\xBF", "\xB1", "\t", "aaaaaaaaaaaaaaaaaaaa", "http://ex.jp/a"};

// Takes its argument by value and appends the common pieces to that copy. The edits pick evenly
// from the joined list, so a scheme with 6 pieces of its own gets them in 6 of 23 picks.
std::vector<std::string> With(std::vector<std::string> Own) {
    Own.insert(Own.end(), kCommon.begin(), kCommon.end());
    return Own;
}

// Each entry runs both checks above. For a new scheme add an entry whose pieces include the signs
// that open and close what it carries from row to row; a construct that is missing here is only
// met by chance in the random bytes.
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, SchemeChecks,
    testing::Values(TSchemeCase{L::tiSQL, With({"SELECT ", "<td>", "--", "WK_A", "USER", "DBMS_OUTPUT"})},
                    TSchemeCase{L::tiVB, With({"Dim ", "If ", "Function", "REM"})},
                    TSchemeCase{L::tiJAVA, With({"import ", "static", "instanceof", "class"})},
                    TSchemeCase{L::tiOra, With({"db_block_size", "=", "(", "ADDRESS_LIST", "a@b.jp"})},
                    TSchemeCase{L::tiCOBOL, With({"000100", "      *", "*>", "MOVE ", "END-IF", "'A''B'"})},
                    TSchemeCase{L::tiDelphi, With({"asm ", "end", "property ", "read ", ";", "{", "}", "(*",
                                                   "*)", "#13", "#$0D", "$FF"})},
                    TSchemeCase{L::tiCpp, With({"property ", "read ", ";", "public ", "#include ", "int "})},
                    TSchemeCase{L::tiBat, With({"rem ", "REM", ":", "%PATH%", "%1 ", "%%", "#$1F", "$FF", "ECHO "})},
                    TSchemeCase{L::tiIss, With({"[Setup]", "[", "]", "{", "}", ";", "AppName", "ignoreversion",
                                                "begin ", "a@b.jp"})},
                    TSchemeCase{L::tiIni, With({"[Section]", "[", "]", "=", ";", "key"})},
                    TSchemeCase{L::tiMailLog, With({">", "> ", "\x81\x84", "\x81\x74", "|", "\x87\x40", "\xF0\x40",
                                                    "a@b.jp"})},
                    TSchemeCase{L::tiPHP, With({"<?php ", "<?", "?>", "<td ", "title", "=", ">", "</", "$a", "$b-",
                                                "->", "<!--", "-->", "count", "for", "'x'", "\"", "?"})},
                    TSchemeCase{L::tiPerl, With({"print <<EOT;", "<<\"\";", "EOT", "<a href=\"x\" b=c>", "&amp;",
                                                 "=head1 ", "=cut", "q{", "{", "}", "s{", "tr/", "m/", "/", "$x",
                                                 "@a", "%h", "&f;", "\\\"", "`", "y"})},
                    TSchemeCase{L::tiShell, With({"if ", "[", "]", "$#", "${x}", "echo ", "&f", "\\", "="})},
                    TSchemeCase{L::tiRuby, With({"<<EOS", "<<-EOS", "EOS", "  EOS", "=begin", "=end", "#{", "%q(",
                                                 "%r{", ")", "}", "/", "\\", "def ", "class ", "<<", "$:", "@@a",
                                                 ":s", "If", "BEGIN"})},
                    TSchemeCase{L::tiHTML, With({"<", ">", "<td ", "</TABLE>", "a=", "b='c' ", "<%", "%>", "&amp;",
                                                 "<!--", "-->", "<comment>", "</comment>", "\x87\x40", "jsp:include"})},
                    TSchemeCase{L::tiJSP, With({"<", ">", "<%", "%>", "<%--", "--%>", "public ", "select ", "&#169;",
                                                "x=", "<max "})},
                    TSchemeCase{L::tiXML, With({"<", ">", "</", "/>", "<?xml ", "?>", "<![CDATA[", "]]>", "a:b=",
                                                "&lt;", "\x82\xA0\x83\x41", "<!--", "-->"})},
                    TSchemeCase{L::tiCSS, With({"{", "}", "#a", ".b}", "color:", "red;", "#FFF;}", "@import ",
                                                "url(", "background-color"})}),
    [](const testing::TestParamInfo<TSchemeCase>& info) {
        // This becomes part of the test's name, where GoogleTest accepts letters, digits and
        // underscores only and wants no name twice. Two entries for one scheme would therefore
        // clash.
        return L::ComponentName(info.param.TypeIndex).toStdString();
    });

} // namespace
