// Removing duplicate lines from a selection, by each kind of key.
#include "editor/DuplicateLines.h"
#include "tests/editor/EditorFixture.h"
#include "engine/EditorStrings.h"

namespace {

// Checks the key a line is reduced to for each kind number, then the removal that compares those
// keys over the selected rows of an editor. The key table includes lines with too few separators,
// and the removal runs show what the case flag and a selection within one row change.
TEST(DuplicateLineKey, KindsAndMissingSeparators) {
    struct Case {
        const char* Line;
        int Kind;
        const char* Key;
    } cases[] = {
        {"a,1", 0, "a,1"},     {"a,1", 1, "a"},        {"b", 1, ""},          {"a,b,c", 2, "a,b"},
        {"a,b", 2, "a,"},      {"ab", 2, "a"},         {"x\ty\tz", 3, "x"},   {"x\ty\tz", 4, "x\ty"},
        {"p  q r", 5, "p"},    {"p  q  r s", 6, "p q"}, {"", 2, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DuplicateLineKey(c.Line, c.Kind), c.Key) << c.Line << " kind " << c.Kind;
}

TEST_F(EditorFixture, RemovesLinesWhoseKeyRepeats) {
    Editor->SetText("a,1\r\nA,2\r\nb\r\nc\r\n");
    Editor->SetSelStart(0);
    Editor->SetSelLength(int(Editor->Lines()->Text().size()));
    RemoveDuplicateSelectedLines(*Editor, 1, true);
    EXPECT_EQ(Editor->Lines()->Text(), "a,1\r\nA,2\r\nb\r\n"); // "c" has the empty key of "b"

    Editor->SetText("a,1\r\nA,2\r\nb\r\n");
    Editor->SetSelStart(0);
    Editor->SetSelLength(int(Editor->Lines()->Text().size()));
    // With false the keys "a" and "A" count as equal, so "A,2" goes and the first line with that
    // key stays.
    RemoveDuplicateSelectedLines(*Editor, 1, false);
    EXPECT_EQ(Editor->Lines()->Text(), "a,1\r\nb\r\n");

    // A selection inside one row is left alone.
    Editor->SetText("x x\r\n");
    Editor->SetSelStart(0);
    Editor->SetSelLength(2);
    RemoveDuplicateSelectedLines(*Editor, 5, true);
    EXPECT_EQ(Editor->Lines()->Text(), "x x\r\n");
}

} // namespace
