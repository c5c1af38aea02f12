// Colouring that does not depend on the wrap: for every built-in scheme, each byte of a set of texts
// (small texts that once went wrong, shifted so that a row boundary falls at every byte of their first
// line, a file of each language, and a sample of the machine's own files) is painted the same with
// word wrap off as at every width from 10 to 120, and rows brought up to date by random edits of those
// texts hold the states a fresh scan gives them.
#include "colouring/FountainLoader.h"
#include "tests/colouring/SchemeHarness.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>

namespace {

using L = TFountainLoader;

constexpr int kNarrowest = 10;

std::vector<int> EveryWidth() {
    std::vector<int> widths;
    for (int width = kNarrowest; width <= 120; ++width)
        widths.push_back(width);
    return widths;
}

const std::vector<int> kWidths = EveryWidth();

// A small text is also tried shifted right by the narrowest width, so that a row boundary falls at
// every byte of its first line.
constexpr int kShift = kNarrowest;

std::string Repeat(char C, std::size_t Count) {
    return std::string(Count, C);
}

std::string DataFile(const char* Name) {
    QFile file(QStringLiteral(COLOURING_TEST_DATA "/wrap/") + QString::fromLatin1(Name));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read the fixture " << Name;
    return file.readAll().toStdString();
}

// What a scheme's own rules let change with the wrap, left out of the comparison.
enum class TWrapLeeway {
    None,
    CutWord,     // the rest of a word that a wrap cuts goes on as a word of no list
    WordAtBreak, // the same, and a word that begins a row may be read as the first of a tag
    RowColumns   // the same as CutWord, and each row has its own sequence area and indicator column
};

// The sequence area and the indicator column, counted from the start of each display row.
constexpr std::size_t kRowColumns = 7;

struct TWrapCase {
    int TypeIndex;
    const char* File;               // the fixture of the scheme's language
    std::vector<std::string> Texts; // small texts of its own
    TWrapLeeway Leeway = TWrapLeeway::None;
};

bool IsWordByte(char C) {
    return std::isalnum(static_cast<unsigned char>(C)) || C == '_' || C == '-';
}

// Marks in both colourings of Line the bytes that Leeway lets depend on the wrap, by the rows the line
// was wrapped into (Breaks: where its second and later rows begin).
void MaskLeeway(TWrapLeeway Leeway, const std::string& Line, const std::vector<std::size_t>& Breaks,
                std::string& Wrapped, std::string& Unwrapped) {
    if (Leeway == TWrapLeeway::None)
        return;
    for (const std::size_t start : Breaks) {
        if (Leeway == TWrapLeeway::RowColumns)
            for (std::size_t i = start; i < std::min(start + kRowColumns, Line.size()); ++i)
                Wrapped[i] = Unwrapped[i] = '*';
        const bool cut = start > 0 && IsWordByte(Line[start - 1]);
        if (!cut && Leeway != TWrapLeeway::WordAtBreak)
            continue;
        for (std::size_t i = start; i < Line.size() && IsWordByte(Line[i]); ++i)
            Wrapped[i] = Unwrapped[i] = '*';
    }
}

std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < Text.size();) {
        std::size_t end = Text.find("\r\n", start);
        if (end == std::string::npos)
            end = Text.size();
        lines.push_back(Text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void PrintTo(const TWrapCase& Case, std::ostream* Out) {
    *Out << L::ComponentName(Case.TypeIndex).toStdString();
}

// A line that a width of 20 (and of 40) fills exactly, so that the store ends it with an empty row.
const std::string kFullComment = "x = 1 # " + Repeat('a', 32);

// An address inside a script island of a page, quoted and bare.
const std::string kIslandAddress = "<% abcdefghijkl = \"http://example.com/a/b\" %>\r\n<p>text</p>\r\n"
                                   "<% go(http://example.com/a/b/c/d/e/f/g); %>\r\n<p>text</p>\r\n";

// A mail address over more than two rows at the narrow widths.
const std::string kLongAddress = "to " + Repeat('m', 30) + "." + Repeat('n', 30) + "@example.com ok\r\nnext\r\n";

// A here-document terminator longer than the narrow widths' rows.
const std::string kLongTerminator = "END_OF_THE_LONG_DOCUMENT_X";

const std::vector<TWrapCase> kCases = {
    {L::tiSQL, "orders.sql", {"select USER, UID, ROWNUM from dual;\r\n"}}, // words of two lists
    {L::tiHTML,
     "orders.html",
     {"<% a = 1; /* x\r\n" + Repeat('c', 19) + "*/ b = 1; %>\r\n<p>text</p>\r\n", kIslandAddress,
      "<meta name=\"GENERATOR\" content=\"GNU source-highlight \r\nby Lorenzo Bettini\r\n"
      "http://www.lorenzobettini.it\">\r\n<title>x</title>\r\n"}},
    {L::tiDelphi, "Orders.pas", {}, TWrapLeeway::CutWord},
    {L::tiJAVA, "Orders.java", {}},
    {L::tiCpp,
     "queue.h",
     {"#define ABCDEFGHIJKL /* x\r\n   for y */\r\nint z;\r\n",
      "#define ABCDEFGHIJKLMNOPQR    // x\r\nint z;\r\n",
      "x = \"abcdefghijklmno" + Repeat(' ', 20) + "\r\nint y;\r\n"}},
    {L::tiPerl,
     "Report.pm",
     {kFullComment + "\r\nprint 1;\r\n", "=pod\r\n\r\n" + Repeat('b', 40) + "\r\n=cut\r\nprint 1;\r\n",
      "print \"" + Repeat('c', 33) + "\r\nprint 1;\r\n", "$x = q{" + Repeat('d', 33) + "\r\n} . 1;\r\n",
      "if ($a && $b) { $" + Repeat('v', 30) + " = 1; }\r\nprint 1;\r\n",
      "print <<'EOT', $aaaa, $bbbb, $cccc, $dddd, $eeee;\r\nbody\r\nEOT\r\nmy $x = 1;\r\n",
      "print <<" + kLongTerminator + ";\r\n<p>body</p>\r\n" + kLongTerminator + "\r\nmy $x = 1;\r\n",
      "print <<EOT;\r\n" + Repeat('x', 20) + "EOT\r\nbody\r\nEOT\r\nmy $x = 1;\r\n",
      "    print Q(<<'MAKE') if $self->{ALIAS};\r\nbody\r\nMAKE\r\nmy $x = 1;\r\n",
      "print <<EOT;\r\n<!DOCTYPE html \"-//A//B C//EN\" \"http://example.com/" + Repeat('d', 30) +
          ".dtd\">\r\n<p>x</p>\r\nEOT\r\n"}},
    {L::tiCOBOL, "ORDERS.cbl", {}, TWrapLeeway::RowColumns},
    {L::tiJSP,
     "orders.jsp",
     {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
      "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
      "<html>\r\n<body>\r\n",
      kIslandAddress},
     TWrapLeeway::CutWord},
    {L::tiVB, "orders.vb", {}},
    {L::tiCSS, "orders.css", {}},
    {L::tiShell,
     "backup.sh",
     {kFullComment + "\r\necho 1\r\n", "echo \"" + Repeat('c', 34) + "\r\necho 1\r\n",
      "echo \"we echo the value of grep here\"\r\necho 1\r\n"}},
    {L::tiBat,
     "build.bat",
     {"echo aaaaaaaaaaaaaaa rem x y\r\necho 1\r\n", "echo aaaaaaaaaaaaaa :label\r\necho 1\r\n"}},
    {L::tiRuby,
     "report.rb",
     {kFullComment + "\r\nputs 1\r\n", "=begin\r\n" + Repeat('b', 40) + "\r\n=end\r\nputs 1\r\n",
      "x = /abcdefghijklmn/i\r\ny = 1\r\nputs y\r\n", "x = <<EOS\r\n text\r\nEOS\r\nputs 1\r\n",
      "x = <<-" + kLongTerminator + "\r\n text\r\n   " + kLongTerminator + "\r\nputs 1\r\n",
      "x = <<" + kLongTerminator + "\r\n text\r\n " + kLongTerminator + "\r\nputs 1\r\n",
      // A comment inside a here-document, on a row that the text before it wraps into.
      "x = <<EOS\r\n aaaa bbbb # note cccc dddd eeee ffff gggg\r\n text\r\nEOS\r\nputs 1\r\n"}},
    {L::tiPHP, "orders.php", {"<?php $a = array(1 => $b->c); ?>\r\n<p>x</p>\r\n"}, TWrapLeeway::WordAtBreak},
    {L::tiOra, "orders.ora", {}},
    {L::tiIni,
     "spooler.ini",
     {"[" + Repeat('a', 18) + "   bbb]ccc\r\nkey=value\r\n", "[" + Repeat('a', 55) + "]\r\nkey=value\r\n"}},
    {L::tiIss,
     "setup.iss",
     {"AppName=aaaaaaaaaaaa;not a comment\r\n", "AppName=aaaaaaaaaaaa#not a directive\r\n"},
     TWrapLeeway::CutWord},
    {L::tiXML, "catalog.xml", {}},
    {L::tiText, "notes.txt", {kLongAddress}},
    {L::tiMailLog, "mail.eml", {"see the line below: > is no quote here\r\n> quoted\r\n", kLongAddress}},
};

// Every byte of Text painted at each width as with word wrap off, but for what Leeway allows.
void ExpectPaintedAsWithoutWrap(TFountain& Scheme, const std::string& Text, TWrapLeeway Leeway,
                                const std::string& Label) {
    const std::vector<std::string> lines = Lines(Text);
    const std::vector<std::string> unwrapped = ByteColours(Scheme, Text);
    ASSERT_EQ(unwrapped.size(), lines.size()) << Label;
    for (const int width : kWidths) {
        std::vector<std::vector<std::size_t>> breaks;
        const std::vector<std::string> wrapped = ByteColours(Scheme, Text, width, &breaks);
        ASSERT_EQ(wrapped.size(), lines.size()) << Label << " at width " << width;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            std::string wrappedLine = wrapped[line];
            std::string unwrappedLine = unwrapped[line];
            MaskLeeway(Leeway, lines[line], breaks[line], wrappedLine, unwrappedLine);
            if (wrappedLine != unwrappedLine) {
                ADD_FAILURE() << Label << ", line " << line + 1 << " at width " << width << ": " << lines[line]
                              << "\n  wrapped:   " << wrappedLine << "\n  unwrapped: " << unwrappedLine;
                return; // one difference per text tells enough
            }
        }
    }
}

class WrapIndependence : public testing::TestWithParam<TWrapCase> {
protected:
    std::unique_ptr<TFountain> scheme{L::CreateFountain(GetParam().TypeIndex)};

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts = GetParam().Texts;
        texts.push_back(DataFile(GetParam().File));
        return texts;
    }
};

TEST_P(WrapIndependence, EveryByteIsPaintedAsWithoutWrap) {
    ExpectPaintedAsWithoutWrap(*scheme, DataFile(GetParam().File), GetParam().Leeway, GetParam().File);
    for (const std::string& text : GetParam().Texts)
        for (const int shift : {0, kShift})
            ExpectPaintedAsWithoutWrap(*scheme, std::string(static_cast<std::size_t>(shift), ' ') + text,
                                       GetParam().Leeway, "shifted by " + std::to_string(shift));
}

TEST_P(WrapIndependence, EditsKeepTheRowStatesOfAFreshScan) {
    // The edits are made of the texts' lines and of pieces of them.
    std::vector<std::string> pieces;
    for (const std::string& text : Texts())
        for (const std::string& line : Lines(text)) {
            pieces.push_back(line);
            pieces.push_back(line.substr(0, line.size() / 2));
            pieces.push_back(line.substr(line.size() / 2));
        }
    CheckEditsKeepRowStates(*scheme, pieces, 62, {0, 17, 20, 23, 37, 80});
}

INSTANTIATE_TEST_SUITE_P(BuiltIn, WrapIndependence, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TWrapCase>& info) {
                             return L::ComponentName(info.param.TypeIndex).toStdString();
                         });

// A file that once went wrong: Lines of its lines from line From, which code begins.
struct TNamedFile {
    const char* Path;
    int Lines;
    int From = 1;
};

// The machine's own files of a language: under Roots, those whose name ends with Suffix, or (with no
// suffix) whose first line is Start; and the files under Roots whose paths end with one of Named.
struct TRealFiles {
    int TypeIndex;
    std::vector<const char*> Roots;
    const char* Suffix;
    const char* Start;
    TWrapLeeway Leeway = TWrapLeeway::None;
    std::vector<TNamedFile> Named = {};
};

void PrintTo(const TRealFiles& Files, std::ostream* Out) {
    *Out << L::ComponentName(Files.TypeIndex).toStdString();
}

constexpr int kRealFileCount = 2;        // files of each language, the first in name order
constexpr qint64 kRealFileMaxBytes = 12000; // of a size the test reads in a moment
constexpr int kRealFileMaxLines = 60;

// MaxLines lines of Bytes from line From with CR LF ends.
std::string CrLfLines(const QByteArray& Bytes, int MaxLines, int From = 1) {
    std::string text;
    int lines = 0;
    for (const QByteArray& line : Bytes.split('\n')) {
        if (++lines < From)
            continue;
        if (lines >= From + MaxLines)
            break;
        text += line.endsWith('\r') ? line.chopped(1).toStdString() : line.toStdString();
        text += "\r\n";
    }
    return text;
}

std::vector<QString> FilesUnder(const std::vector<const char*>& Roots) {
    std::vector<QString> paths;
    for (const char* root : Roots) {
        QDirIterator it(QString::fromLatin1(root), QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.push_back(it.next());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The sample: the first files in name order of a fitting size, their first lines with CR LF ends.
std::vector<std::pair<std::string, std::string>> RealFileSample(const TRealFiles& Files,
                                                                const std::vector<QString>& Paths) {
    std::vector<std::pair<std::string, std::string>> sample;
    for (const QString& path : Paths) {
        const qint64 size = QFileInfo(path).size();
        if (size < 200 || size > kRealFileMaxBytes || (*Files.Suffix && !path.endsWith(QLatin1String(Files.Suffix))))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (!*Files.Suffix && !bytes.startsWith(Files.Start))
            continue;
        sample.emplace_back(path.toStdString(), CrLfLines(bytes, kRealFileMaxLines));
        if (sample.size() == kRealFileCount)
            break;
    }
    return sample;
}

// Each named file, the first found under the roots in name order.
std::vector<std::pair<std::string, std::string>> NamedFiles(const TRealFiles& Files,
                                                            const std::vector<QString>& Paths) {
    std::vector<std::pair<std::string, std::string>> named;
    for (const auto& [name, lines, from] : Files.Named) {
        const auto found = std::find_if(Paths.begin(), Paths.end(), [name](const QString& Path) {
            return Path.endsWith(QLatin1Char('/') + QLatin1String(name));
        });
        QFile file(found == Paths.end() ? QString() : *found);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the machine holds no readable " << name;
            continue;
        }
        named.emplace_back(found->toStdString() + ":" + std::to_string(from), CrLfLines(file.readAll(), lines, from));
    }
    return named;
}

const TRealFiles kRealFiles[] = {
    {L::tiPerl,
     {"/usr/share/perl5", "/usr/share/perl"},
     ".pm",
     "",
     TWrapLeeway::None,
     {{"ExtUtils/MM_NW5.pm", 200},
      {"ExtUtils/MM_OS390.pm", 80},
      {"ExtUtils/Constant/ProxySubs.pm", 150},
      {"ExtUtils/ParseXS.pm", 30, 882},
      {"Pod/Html.pm", 15, 590},
      {"ExtUtils/MM_Unix.pm", 20, 2838},
      {"Pod/Simple/HTMLBatch.pm", 80, 966}}},
    {L::tiShell, {"/usr/bin", "/etc"}, "", "#!/bin/sh", TWrapLeeway::None, {{"gzexe", 241}}},
    {L::tiHTML,
     {"/usr/share/doc"},
     ".html",
     "",
     TWrapLeeway::None,
     {{"source-highlight/test.htm.html", 12},
      {"source-highlight/test_refs.cpp.html", 12},
      {"source-highlight/test_refs.h.html", 12}}},
    {L::tiCpp, {"/usr/include"}, ".h", ""},
    {L::tiJSP,
     {"/usr/share/doc"},
     ".html",
     "",
     TWrapLeeway::CutWord,
     {{"source-highlight/syslog.style.html", 1000}}},
};

class WrapIndependenceOnRealFiles : public testing::TestWithParam<TRealFiles> {};

TEST_P(WrapIndependenceOnRealFiles, EveryByteIsPaintedAsWithoutWrap) {
    const std::unique_ptr<TFountain> scheme{L::CreateFountain(GetParam().TypeIndex)};
    const std::vector<QString> paths = FilesUnder(GetParam().Roots);
    const auto sample = RealFileSample(GetParam(), paths);
    ASSERT_EQ(sample.size(), std::size_t(kRealFileCount)) << "the machine holds too few files of the language";
    for (const auto& [path, text] : sample)
        ExpectPaintedAsWithoutWrap(*scheme, text, GetParam().Leeway, path);
    for (const auto& [path, text] : NamedFiles(GetParam(), paths))
        ExpectPaintedAsWithoutWrap(*scheme, text, GetParam().Leeway, path);
}

INSTANTIATE_TEST_SUITE_P(Machine, WrapIndependenceOnRealFiles, testing::ValuesIn(kRealFiles),
                         [](const testing::TestParamInfo<TRealFiles>& info) {
                             return L::ComponentName(info.param.TypeIndex).toStdString();
                         });

} // namespace
