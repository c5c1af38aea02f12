/*
 * Checks the small INI scheme, which colours sections, equals signs and comments and leaves other
 * text without a colour of its own. Some of its colours are fixed: neither a property write, a
 * stored stream nor a template colour changes them. The later tests therefore pair each fixed
 * colour with one that does change, which shows that the write, read or template really took
 * place.
 */
#include "colouring/IniFountain.h"
#include "tests/colouring/SchemeHarness.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFountain : public testing::Test {
protected:
    std::unique_ptr<TIniFountain> ini{TFountain::Create<TIniFountain>()};
};

TEST_F(IniFountain, ColoursSectionsEqualsSignsAndComments) {
    // Numbers, quotes and addresses get no colour here, shown as "-". A section without its "]"
    // runs to the end of the row.
    const std::pair<std::string, TTokenDump> cases[] = {
        {"[Section] after", {"[Section]=Subject", "after=-"}},
        {"[open to the end", {"[open to the end=Subject"}},
        {"key=value", {"key=-", "==Constant", "value=-"}},
        // ";" starts a comment anywhere, also inside a value; "#" never does.
        {"key=a;b c", {"key=-", "==Constant", "a=-", ";b c=Comment"}},
        {"# not 12", {"#=-", "not=-", "12=-"}},
        // "[" anywhere opens a section token, also in a value.
        {"a=[x] y", {"a=-", "==Constant", "[x]=Subject", "y=-"}},
        {"\"q\" http://ex.jp/", {"\"=-", "q=-", "\"=-", "http=-", ":=-", "/=-", "/=-", "ex=-", ".=-", "jp=-", "/=-"}},
        // A "]" as the second byte of a double-byte character does not close the section.
        {"[\x81\x5D] x", {"[\x81\x5D]=Subject", "x=-"}},
    };
    for (const auto& [row, tokens] : cases)
        EXPECT_EQ(ScanColours(*ini, row), tokens) << row;
    EXPECT_EQ(ini->SchemeMark, 1);
    // The outline takes rows that begin with a section holding at least one character, so "[]" is
    // not matched.
    EXPECT_EQ(ini->OutLineWordList()->CommaText(), "^(\\[.+\\])");
    EXPECT_EQ(ini->Brackets()->Count(), 0);
    EXPECT_EQ(ini->ReserveWordList()->Count(), 0);
}

TEST_F(IniFountain, TheFixedColoursIgnoreTheirSettersAndStoredStreams) {
    TFountainColor red;
    red.SetColor(Qt::red);
    // The write goes by property name to all eight, but only Comment and Subject take the red.
    for (const char* name : {"Ank", "DBCS", "Int", "Symbol", "Url", "Mail", "Comment", "Subject"})
        ini->setProperty(name, QVariant::fromValue(&red));
    // A default QColor is an invalid one, meaning that no colour is set.
    EXPECT_EQ(ini->Ank()->Color(), QColor());
    EXPECT_EQ(ini->Int()->Color(), QColor());
    EXPECT_EQ(ini->Symbol()->Color(), QColor(Qt::blue));
    EXPECT_EQ(ini->Url()->Color(), QColor(Qt::blue));
    EXPECT_EQ(ini->Comment()->Color(), QColor(Qt::red));
    EXPECT_EQ(ini->Subject()->Color(), QColor(Qt::red));

    // A stream that carries other fixed colours: written from a scheme whose colour objects were changed.
    QTemporaryDir dir;
    const QString file = dir.filePath("export.ini");
    const std::unique_ptr<TIniFountain> other(TFountain::Create<TIniFountain>());
    // Changing the colour object directly goes round the setter that would ignore it, so the
    // stream really holds green.
    other->Ank()->SetColor(Qt::green);
    other->Symbol()->SetColor(Qt::green);
    other->Constant()->SetColor(Qt::green);
    other->WriteIni(file, "Fountain", "IniFountain1");
    ASSERT_TRUE(ini->ReadIni(file, "Fountain", "IniFountain1"));
    EXPECT_EQ(ini->Ank()->Color(), QColor());
    EXPECT_EQ(ini->Symbol()->Color(), QColor(Qt::blue));
    // Constant does take the green, so the unchanged colours above are not the result of a read
    // that did nothing.
    EXPECT_EQ(ini->Constant()->Color(), QColor(Qt::green));
}

TEST_F(IniFountain, ATemplateColourLeavesTheTextColoursAndSubject) {
    TFountainColor grey;
    grey.SetColor(Qt::gray);
    ini->ApplyColorToProps(ini.get(), grey, TFountain::kApplyColor);
    EXPECT_EQ(ini->Subject()->Color(), QColor(Qt::blue));
    EXPECT_EQ(ini->Comment()->Color(), WinColor(WinColors::clGreen));
    // The template reached this colour, while Subject and Comment kept theirs.
    EXPECT_EQ(ini->TagColor()->Color(), QColor(Qt::gray));
}

} // namespace
