/*
 * Builds the list of keyword rows and publishes it when it differs from the last published one.
 * RebuildOutline fills FOutline from the screen rows, optionally asking TokenKindAt whether a hit
 * lies in a comment or string. CheckOutlineChanged, called through SpareHook, compares the result
 * with FPublishedOutline and fires the event.
 */
#include "editor/MorvaEditorSPSQLBasic.h"

#include "engine/EditorStrings.h"
#include "engine/Fountain.h"
#include "engine/FountainParser.h"

#include <algorithm>

namespace {

bool IsCommentOrStringKind(int Kind) {
    using namespace FountainKinds;
    return Kind == KindEnd || Kind == KindBracket || Kind == KindComment || Kind == KindSingleQuoted ||
           Kind == KindDoubleQuoted;
}

bool SameEntries(const TOutline& A, const TOutline& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const TOutlineEntry& X, const TOutlineEntry& Y) {
        // Rows are not compared; entries shifted by inserted or deleted lines are caught by the
        // line count in CheckOutlineChanged.
        return X.Text == Y.Text && X.Keyword == Y.Keyword;
    });
}

} // namespace

TMorvaEditorSPSQLBasic::TMorvaEditorSPSQLBasic(QWidget* Parent) : TMorvaEditorSP(Parent) {
    SelectOutlineKeywords(TStatementOutline::DefaultKeywords());
    SetHighlightEnabled(true);
}

void TMorvaEditorSPSQLBasic::SelectOutlineKeywords(const TKeywordChoice& Choice) { FRules.SelectKeywords(Choice); }

int TMorvaEditorSPSQLBasic::TokenKindAt(int Row, std::string_view Text, std::size_t Index) const {
    TFountain* fountain = GetFountain();
    if (!fountain)
        return 0;
    TEditorScreenStrings& store = ScreenStrings();
    // The parser starts from the row's attribute data, so a row still marked -2 is rescanned
    // before that data is used.
    if (store.GetRowAttributeData(Row).BracketIndex == -2)
        store.RescanFrom(Row, false);
    const std::unique_ptr<TFountainParser> parser = fountain->CreateParser();
    const std::string text(Text); // the parser reads up to a NUL
    parser->NewData(text.c_str(), store.GetRowAttributeData(Row));
    while (parser->NextToken() != 0) {
        const auto start = static_cast<std::size_t>(parser->SourcePos());
        // Tokens come in text order, so none further on can cover Index: with tokens at bytes 0-3
        // and 6-9, index 4 gives 0.
        if (start > Index)
            break;
        if (Index < start + static_cast<std::size_t>(parser->TokenLength()))
            return parser->TokenKind;
    }
    return 0;
}

void TMorvaEditorSPSQLBasic::RebuildOutline() {
    // Returning here keeps the previous outline rather than emptying it.
    if (!FOutlineEnabled || KeyRepeating || !GetFountain() || FRules.Pattern().empty())
        return;
    TStatementOutline::THitTest outsideCommentsAndStrings;
    if (FKeywordTokenTest)
        outsideCommentsAndStrings = [this](int Row, std::string_view Text, std::size_t Start) {
            return !IsCommentOrStringKind(TokenKindAt(Row, Text, Start));
        };
    FOutline = FRules.Build(ScreenStrings(), outsideCommentsAndStrings);
}

void TMorvaEditorSPSQLBasic::CheckOutlineChanged() {
    if (!FOutlineEnabled || !OnOutLineChange)
        return;
    const int lines = Lines()->Count();
    // The stored count starts at -1, so the first check publishes even an empty outline.
    const bool linesChanged = lines != FCheckedLineCount;
    FCheckedLineCount = lines;
    RebuildOutline();
    if (!linesChanged && SameEntries(FOutline, FPublishedOutline))
        return;
    FPublishedOutline = FOutline;
    DoOutLineChange();
}

void TMorvaEditorSPSQLBasic::DoReadEnd() {
    TMorvaEditorSP::DoReadEnd();
    // The outline is read only through its publication: without a listener the next check builds it.
    if (OnOutLineChange)
        RebuildOutline();
}
