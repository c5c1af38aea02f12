// The command-line parameters: every option form, the separators, quotes and the stand-in for a
// double quote; the whole-tail start-up list.
#include "services/CommandParameters.h"
#include "grep/GrepResultFormats.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Stands after each name in the start-up list, the last one included.
const QString Sep = QStringLiteral("*?\\?*");

// What one argument should parse to. The defaults are the result for a plain path, so a table row
// lists fields only as far as the last one that differs.
struct TExpected {
    QString Path;
    int Kind = 0;
    bool ViewSource = false, ResultList = false, Jump = false;
    QString Search = {};
    unsigned Options = 0;
    QString Line = QStringLiteral("0");
    int Column = 0;
    int Encoding = 4; // the default handed in
};

} // namespace

TEST(CommandParameters, EachFormTakesItsFields) {
    const struct {
        const char* Argument;
        // Fields are split at the long marker or at "="; with the marker, an "=" can be part of
        // the search text, as in a="b. A line of "012" becomes "12", and an encoding of "x" leaves
        // the default 4. A "/G=" or "/I=" without any further field gives an empty path.
        TExpected Expected;
    } Cases[] = {
        {"/tmp/a.txt", {"/tmp/a.txt"}},
        {"\"/tmp/a b.txt\"", {"/tmp/a b.txt"}},
        {" \t/tmp/c.txt\r\n", {"/tmp/c.txt"}},
        {"/tmp/dir///", {"/tmp/dir"}},
        {"/H=/tmp/page.htm", {"/tmp/page.htm", 1, true}},
        {"/h=\"/tmp/x -<\\>-y.htm\"", {"/tmp/x \"y.htm", 1, true}},
        {"\"/H=/tmp/q.htm\"", {"/tmp/q.htm", 1, true}},
        {"/S=/tmp/result.grp", {"/tmp/result.grp", 1, false, true}},
        {"/g=/tmp/x.txt->\\<-abc->\\<-0->\\<-1->\\<-12->\\<-8->\\<-3",
         {"/tmp/x.txt", 0, false, false, true, "abc", moRegexp, "12", 3, 1}},
        {"/G=/tmp/x.txt=abc=0=1=12=8=3", {"/tmp/x.txt", 0, false, false, true, "abc", moRegexp, "12", 3, 1}},
        {"/G=/tmp/x.txt->\\<-a=-<\\>-b->\\<-->\\<-111->\\<-012->\\<-x->\\<-y",
         {"/tmp/x.txt", 0, false, false, true, "a=\"b", moMatchCase | moWholeWord | moRegexp, "12", 0, 4}},
        {"/G=/tmp/x.txt->\\<-s->\\<-->\\<-5->\\<-40", {"/tmp/x.txt", 0, false, false, true, "s", moRegexp | moFuzzy, "40"}},
        {"/G=/tmp/x.txt=s=0=100=7=99=", {"/tmp/x.txt", 0, false, false, true, "s", moMatchCase, "7", 0, 12}},
        {"/G=/tmp/x.txt", {"", 0, false, false, true, "", 0, "-1"}},
        {"/I=/tmp/x.txt=25", {"/tmp/x.txt", 0, false, false, true, "", 0, "25"}},
        {"/I=/tmp/x.txt=25,7", {"/tmp/x.txt", 0, false, false, true, "", 0, "25", 7}},
        {"/i=\"/tmp/x.txt\"=abc,z", {"/tmp/x.txt", 0, false, false, true, "", 0, "0"}},
        {"/I=/tmp/x.txt", {"", 0, false, false, true}},
        // This program is the Kestrin variant: "/C=" is a name like any other.
        {"/C=/tmp/a=/tmp/b", {"/C=/tmp/a=/tmp/b"}},
    };
    for (const auto& Case : Cases) {
        const QString Argument = QString::fromUtf8(Case.Argument);
        const TCommandParameter Got = ParseCommandParameter(Argument, 4);
        const TExpected& Want = Case.Expected;
        const std::string Label = Argument.toStdString();
        EXPECT_EQ(Got.Path, Want.Path) << Label;
        EXPECT_EQ(Got.HandOverKind, Want.Kind) << Label;
        EXPECT_EQ(Got.ViewSource, Want.ViewSource) << Label;
        EXPECT_EQ(Got.ResultList, Want.ResultList) << Label;
        EXPECT_EQ(Got.Jump, Want.Jump) << Label;
        // Holds for the "/C=" row as well, which comes back whole as a path.
        EXPECT_FALSE(Got.Compare) << Label;
        EXPECT_EQ(Got.SearchText, Want.Search) << Label;
        EXPECT_EQ(unsigned(Got.SearchOptions), Want.Options) << Label;
        EXPECT_EQ(Got.Line, Want.Line) << Label;
        EXPECT_EQ(Got.Column, Want.Column) << Label;
        EXPECT_EQ(Got.Encoding, Want.Encoding) << Label;
        EXPECT_FALSE(Got.SearchTextUnmappable) << Label;
        // An option, or an argument without a path, expands to nothing; every other row has to
        // expand to some path.
        EXPECT_EQ(ExpandParameterPath(Argument).isEmpty(), IsCommandLineOption(Argument) || Want.Path.isEmpty()) << Label;
    }
}

TEST(CommandParameters, ASearchTextShiftJisCannotHoldIsMarked) {
    EXPECT_FALSE(ParseCommandParameter(QStringLiteral("/G=/x=日本語=0=0=1=9=0"), 9).SearchTextUnmappable);
    // These code points are the JIS mapping of characters that code page 932 maps elsewhere, for
    // example U+301C where the code page has U+FF5E. They must count as mappable all the same.
    EXPECT_FALSE(ParseCommandParameter(QStringLiteral("/G=/x=\u301C\u2016\u2212\u2014\u00A2\u00A3\u00AC=0=0=1=9=0"), 9).SearchTextUnmappable)
        << "the JIS forms the grep tool's find box takes have twins";
    const TCommandParameter Got = ParseCommandParameter(QStringLiteral("/G=/x=한국어=0=0=1=9=0"), 9);
    EXPECT_TRUE(Got.SearchTextUnmappable);
    // Text that cannot be mapped is marked but kept as it came, with no replacement characters.
    EXPECT_EQ(Got.SearchText, QStringLiteral("한국어"));
}

// The split is at the first "=" after the prefix, so "/C=/a=/b=/c" gives "/a" and "/b=/c". Without
// a second "=" the whole rest becomes the second file and the first stays empty.
// ParseCompareOption is called directly because ParseCommandParameter takes "/C=" as part of a
// name.
TEST(CommandParameters, TheCompareFormTakesTwoFiles) {
    const struct {
        const char* Text;
        const char* First;
        const char* Second;
    } Cases[] = {
        {"/C=\"/a\"=\"/b\"", "/a", "/b"},
        {"/C=/a=/b=/c", "/a", "/b=/c"},
        {"/C=/only", "", "/only"},
    };
    for (const auto& Case : Cases) {
        TCommandParameter Parameter;
        ParseCompareOption(QString::fromUtf8(Case.Text), Parameter);
        EXPECT_TRUE(Parameter.Compare);
        EXPECT_EQ(Parameter.Path, QString::fromUtf8(Case.First)) << Case.Text;
        EXPECT_EQ(Parameter.SecondFile, QString::fromUtf8(Case.Second)) << Case.Text;
    }
}

TEST(CommandParameters, QuotesAndTheStandIn) {
    // A doubled quote inside stands for one quote, and the text ends at the closing quote, so "
    // rest" is dropped. A missing closing quote is tolerated, and text that does not begin with a
    // quote is left alone.
    EXPECT_EQ(Dequoted(QStringLiteral("\"a \"\"b\"\" c\" rest")), QStringLiteral("a \"b\" c"));
    EXPECT_EQ(Dequoted(QStringLiteral("\"open")), QStringLiteral("open"));
    EXPECT_EQ(Dequoted(QStringLiteral("plain\"")), QStringLiteral("plain\""));
    EXPECT_EQ(StripOptionPrefix(QStringLiteral("/H=\"-<\\>-x-<\\>-\"")), QStringLiteral("\"x\""));
    EXPECT_EQ(StripOptionPrefix(QStringLiteral("/H=-<\\>-")), QStringLiteral("\""));
    EXPECT_EQ(StripOptionPrefix(QStringLiteral("/H=-<\\>")), QStringLiteral("-<\\>"));
    EXPECT_EQ(NormalizeCommandPath(QStringLiteral(" \t/a b\r\n")), QStringLiteral("/a b"));
}

TEST(CommandParameters, RelativeNamesAreExpandedInTheGivenFolder) {
    EXPECT_EQ(ExpandParameterIn(QStringLiteral("/home/u"), QStringLiteral("a/../b.txt")), QStringLiteral("/home/u/b.txt"));
    EXPECT_EQ(ExpandParameterIn(QStringLiteral("/home/u"), QStringLiteral("/etc/x")), QStringLiteral("/etc/x"));
    // An empty folder means the current one, but an empty name stays empty and does not become the
    // folder itself.
    EXPECT_EQ(ExpandParameterIn(QString(), QStringLiteral("b")), QDir::currentPath() + QStringLiteral("/b"));
    EXPECT_EQ(ExpandParameterIn(QStringLiteral("/home/u"), QString()), QString());
    // Qt takes paths that begin with ":" as resources; here such a name is an ordinary relative
    // one.
    EXPECT_EQ(ExpandParameterIn(QStringLiteral("/home/u"), QStringLiteral(":a")), QStringLiteral("/home/u/:a"));
}

// A name that exists as it is given is opened as given; blanks and quotes come off only where the
// name as given names no file.
TEST(CommandParameters, NamesThatExistAsGivenAreTakenAsGiven) {
    QTemporaryDir Dir; // "Dir.filePath" would take ":a" for a resource
    // Only these four names exist. "b" in quotes or between blanks names no file, so those two
    // arguments are stripped down to b, while "a " keeps its blank.
    for (const char* Name : {"a ", "\"a\"b", ":a", "b"})
        QFile(Dir.path() + u'/' + QString::fromUtf8(Name)).open(QIODevice::WriteOnly);
    const QString Before = QDir::currentPath();
    // ParseCommandParameter is handed no folder, so it can find these relative names only through
    // the current directory.
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    const struct {
        const char* Argument;
        const char* Path;
    } cases[] = {{"a ", "a "}, {"\"a\"b", "\"a\"b"}, {":a", ":a"}, {"\"b\"", "b"}, {" b ", "b"}};
    for (const auto& c : cases) {
        const QString Path = ParseCommandParameter(QString::fromUtf8(c.Argument), 9).Path;
        EXPECT_EQ(ExpandParameterIn(Dir.path(), Path), Dir.path() + u'/' + QString::fromUtf8(c.Path)) << c.Argument;
    }
    // The current directory is shared by the process and has to leave the temporary folder before
    // that is deleted.
    QDir::setCurrent(Before);
}

TEST(CommandParameters, TheStartupListQuotesAWholeTailThatNamesOneFile) {
    QTemporaryDir Dir;
    const QString Spaced = Dir.filePath(QStringLiteral("two  words.txt"));
    QFile(Spaced).open(QIODevice::WriteOnly);
    const QString Single = Dir.filePath(QStringLiteral("a b.txt"));
    QFile(Single).open(QIODevice::WriteOnly);
    // Joined by one blank, the two parts give the path of "a b.txt", which exists; neither part
    // does by itself.
    const QStringList Split = {Dir.filePath(QStringLiteral("a")), QStringLiteral("b.txt")};
    EXPECT_EQ(BuildStartupFileList({}), QString());
    EXPECT_EQ(BuildStartupFileList({Spaced}), QLatin1Char('"') + Spaced + QLatin1Char('"'));
    // An unquoted name with a blank comes as two arguments and is found whole again.
    EXPECT_TRUE(IsWholeTailAFile(Split));
    EXPECT_EQ(BuildStartupFileList(Split), QLatin1Char('"') + Single + QLatin1Char('"'));
    // The quotes go around the option prefix too, not only around the path.
    EXPECT_EQ(BuildStartupFileList({QStringLiteral("/H=") + Single}), QStringLiteral("\"/H=") + Single + QLatin1Char('"'));
    EXPECT_FALSE(IsWholeTailAFile({QStringLiteral("/nope/a"), QStringLiteral("b")}));
    EXPECT_EQ(BuildStartupFileList({QStringLiteral("/nope/a"), QStringLiteral("b")}),
              QStringLiteral("/nope/a") + Sep + QStringLiteral("b") + Sep);
    // The arguments are joined by a blank, then the outer blanks and the leading quote come off;
    // the closing quote stays.
    EXPECT_EQ(GetCommandLineTail({QStringLiteral(" \"/x y"), QStringLiteral("z\" ")}), QStringLiteral("/x y z\""));
}

TEST(CommandParameters, AJumpFromTheGrepToolOpensTheFileItNamesWhateverItsName) {
    // Linux allows every character in a name but "/" and NUL: the markers, quotes, blanks at the end.
    const struct {
        QString Path;
        // True where the path stands unchanged between "/G=" and the marker. The other names would
        // be misread in that place, so they travel in another form.
        bool Plain; // sent as it always was
    } cases[] = {
        {"/home/u/メモ 1.txt", true},
        {"/home/u/a->\\<-b.txt", false},
        {"/home/u/say \"hi\".txt", false},
        {"/home/u/x-<\\>-y", false},
        {"/home/u/ends in blank ", false},
        {"/home/u/back\\", false},
        {"/home/u/*?\\?*.txt", false},
        {"/home/u/100%", true},
    };
    for (const auto& c : cases) {
        TGrepJump Jump;
        Jump.Path = c.Path;
        Jump.FindText = "needle";
        Jump.Line = "12";
        Jump.Column = "3";
        const QString Argument = MakeGrepJumpArgument(Jump);
        EXPECT_EQ(Argument.startsWith("/G=" + c.Path + "->"), c.Plain) << Argument.toStdString();
        const TCommandParameter Got = ParseCommandParameter(Argument, 9);
        // The rule that matters to both sides: whatever form MakeGrepJumpArgument picks,
        // ParseCommandParameter gives back the exact path.
        EXPECT_EQ(Got.Path, c.Path) << Argument.toStdString();
        EXPECT_EQ(Got.SearchText, "needle");
        EXPECT_EQ(Got.Line, "12");
        EXPECT_EQ(Got.Column, 3);
    }
}
