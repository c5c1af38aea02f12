/*
 * Fills an HTML colour scheme with its colours and word lists and tells its parser which element
 * name belongs to which tag group. An element name is looked up in the reserved list first and
 * then in the group lists, and the first hit decides the colour. The rest of a name cut by a wrap
 * can't be looked up, so ClassifyToken replaces the kind with the group's kind, the resume table
 * sends the next row to that group's handler, and TokenToFountainColor reads the group back from
 * the kind.
 */
#include "colouring/MorvaHTMLFountain.h"

using namespace FountainKinds;
using namespace HTMLTagKinds;
using namespace WinColors;

namespace {

// The system's window-text colour, as the editor paints it.
constexpr unsigned int clWindowText = clBlack;
constexpr unsigned int clNavy = 0x800000;
constexpr unsigned int clTeal = 0x808000;

} // namespace

// ---- TMorvaHTMLFountain

TMorvaHTMLFountain::TMorvaHTMLFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TMorvaHTMLFountain::~TMorvaHTMLFountain() = default;

// Makes an empty list for each group and only then runs the Init methods, which add words straight
// into those lists and would dereference null otherwise.
void TMorvaHTMLFountain::Construct() {
    TFountain::Construct();
    for (TTagGroup& group : FGroups)
        group.Words = CreateFileExtList();
    InitSecondWordList();
    InitThirdWordList();
    InitForthWordList();
    InitFifthWordList();
    InitSixthWordList();
    InitSeventhWordList();
    InitEighthWordList();
    InitNinethWordList();
    InitTenthWordList();
    InitEleventhWordList();
    InitTwelvethWordList();
    InitThirteenthWordList();
    InitTagWordList();
    SetHTMLMenuFlag(true);
}

void TMorvaHTMLFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".HTML", ".HTM", ".SHTML"});
}

void TMorvaHTMLFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    for (auto* color : {&FAmpersand, &FMail, &FStr, &FTagAttribute, &FTagAttributeValue, &FTagColor,
                        &FTagElement, &FUrl, &FScript, &FComment, &FSymbol})
        *color = CreateFountainColor();
    // All thirteen groups have to be named here, because the loop at the end of the method sets a
    // default on each and would meet a null colour for one left out.
    for (const int group :
         {HTMLGroups::Second, HTMLGroups::Third, HTMLGroups::Forth, HTMLGroups::Fifth, HTMLGroups::TagWord,
          HTMLGroups::Sixth, HTMLGroups::Seventh, HTMLGroups::Eighth, HTMLGroups::Nineth, HTMLGroups::Tenth,
          HTMLGroups::Eleventh, HTMLGroups::Twelveth, HTMLGroups::Thirteenth})
        FGroups.at(static_cast<std::size_t>(group)).Color = CreateFountainColor();
    FKana = CreateFountainColor();
    FPlatformDependent = CreateFountainColor();

    const auto bold = TFountainColor::TFontStyles(TFountainColor::fsBold);
    SetColorDefault(*Reserve(), clBlue, bold);
    SetColorDefault(*FAmpersand, clBlack, bold);
    SetColorDefault(*FComment, clGreen);
    for (TFountainColor* color : {FKana.get(), FPlatformDependent.get()}) {
        SetColorDefault(*color, clRed, bold);
        color->SetBkColor(WinColor(clBlack));
    }
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FTagAttribute, clNavy);
    SetColorDefault(*FTagColor, clNavy, bold);
    SetColorDefault(*FTagElement, clWindowText);
    // Indexed by group number, so the order must follow TGroup: entry 1, 0x0080FF, goes to Third
    // and is full red with half green, and the last entry goes to TagWord.
    const unsigned int groupColors[HTMLGroups::Count] = {clPurple, 0x0080FF, 0x0066CC, clTeal,   0x000066,
                                                         0x006600, 0xCCCC00, 0xCC6600, 0xCC0066, 0xFF3399,
                                                         0x6600CC, 0x9999FF, clBlack};
    for (int group = 0; group < HTMLGroups::Count; ++group)
        SetColorDefault(*GroupColor(group), groupColors[group], bold);
}

void TMorvaHTMLFountain::SetComment(const TFountainColor* Value) {
    FComment->Assign(Value);
    SetBracketColors(*this, *FComment, {"<!--", "<%--"});
}

void TMorvaHTMLFountain::SetGroupWordListStrings(int Group, const QStringList& Value) {
    TStringList words;
    FromStrings(Value, words);
    AssignWordList(*this, *GroupWords(Group), words);
}

TFountainParserClass TMorvaHTMLFountain::GetParserClass() const {
    return &TFountainParser::Make<TMorvaHTMLFountainParser>;
}

bool TMorvaHTMLFountain::BracketIsComment(int) const {
    return true;
}

void TMorvaHTMLFountain::InitBracketItems() {
    AddBracketItem(*this, "<!--", "-->", clGreen);
    AddBracketItem(*this, "<comment>", "</comment>", clGreen);
}

void TMorvaHTMLFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(), {"HTML", "HEAD", "BODY"});
}

// The default lists share no name, so the order in which the groups are tested starts to matter
// only once a list is changed or an override adds a word already used elsewhere.
void TMorvaHTMLFountain::InitSecondWordList() {
    AddWords(*SecondWordList(), {"H1", "H2", "H3", "H4", "H5", "H6"});
}

void TMorvaHTMLFountain::InitThirdWordList() {
    AddWords(*ThirdWordList(), {"FONT", "B", "I", "TT", "U", "S", "STRIKE", "BIG", "SMALL", "BLINK",
                                "BASEFONT", "STYLE", "FRAMESET", "CENTER", "SPAN", "DIV"});
}

void TMorvaHTMLFountain::InitForthWordList() {
    AddWords(*ForthWordList(), {"IMG", "BGSOUND"});
}

void TMorvaHTMLFountain::InitFifthWordList() {
    AddWords(*FifthWordList(), {"script", "noscript", "applet", "object", "param", "embed", "noembed"});
}

void TMorvaHTMLFountain::InitTagWordList() {
    AddWords(*TagWordList(),
             {"title",     "nobr",    "wbr",      "base",       "map",     "area",    "li",      "ul",
              "ol",        "dl",      "dt",       "dd",         "dir",     "menu",    "caption", "col",
              "colgroup",  "tfoot",   "address",  "blockquote", "q",       "ins",     "del",     "sub",
              "sup",       "em",      "strong",   "acronym",    "abbr",    "cite",    "dfn",     "code",
              "kbd",       "samp",    "var",      "layer",      "ilayer",  "nolayer", "pre",     "xmp",
              "plaintext", "listing", "multicol", "spacer",     "bdo",     "ruby",    "rb",      "rt",
              "rp",        "meta",    "link",     "marquee",    "isindex", "keygen",  "nextid",  "server",
              "LINKREL"});
}

void TMorvaHTMLFountain::InitSixthWordList() {
    AddWords(*SixthWordList(), {"TABLE"});
}

void TMorvaHTMLFountain::InitSeventhWordList() {
    AddWords(*SeventhWordList(), {"TBODY", "THEAD"});
}

void TMorvaHTMLFountain::InitEighthWordList() {
    AddWords(*EighthWordList(), {"TR"});
}

void TMorvaHTMLFountain::InitNinethWordList() {
    AddWords(*NinethWordList(), {"TH", "TD"});
}

void TMorvaHTMLFountain::InitTenthWordList() {
    AddWords(*TenthWordList(), {"FORM"});
}

void TMorvaHTMLFountain::InitEleventhWordList() {
    AddWords(*EleventhWordList(),
             {"INPUT", "SELECT", "OPTGROUP", "OPTION", "TEXTAREA", "BUTTON", "FIELDSET", "LEGEND", "LABEL"});
}

void TMorvaHTMLFountain::InitTwelvethWordList() {
    AddWords(*TwelvethWordList(), {"P", "BR", "FRAME", "NOFRAMES", "IFRAME", "HR"});
}

void TMorvaHTMLFountain::InitThirteenthWordList() {
    AddWords(*ThirteenthWordList(), {"A"});
}

// ---- TMorvaHTMLFountainParser

TMorvaHTMLFountainParser::TMorvaHTMLFountainParser(TFountain* Fountain)
    : THTMLTagParser(Fountain, KindHTMLIsland),
      FScheme(SchemeOfClass<TMorvaHTMLFountain>(Fountain, "TMorvaHTMLFountainParser needs a TMorvaHTMLFountain")) {}

void TMorvaHTMLFountainParser::InitMethodTable() {
    THTMLTagParser::InitMethodTable();
    using TResume = void (TMorvaHTMLFountainParser::*)();
    // Also indexed by group number, with TagWordResumeProc last as TagWord is last in TGroup;
    // swapping two entries would carry a cut name on under the wrong group.
    const TResume resumes[HTMLGroups::Count] = {
        &TMorvaHTMLFountainParser::SecondResumeProc,   &TMorvaHTMLFountainParser::ThirdResumeProc,
        &TMorvaHTMLFountainParser::ForthResumeProc,    &TMorvaHTMLFountainParser::FifthResumeProc,
        &TMorvaHTMLFountainParser::SixthResumeProc,    &TMorvaHTMLFountainParser::SeventhResumeProc,
        &TMorvaHTMLFountainParser::EighthResumeProc,   &TMorvaHTMLFountainParser::NinethResumeProc,
        &TMorvaHTMLFountainParser::TenthResumeProc,    &TMorvaHTMLFountainParser::EleventhResumeProc,
        &TMorvaHTMLFountainParser::TwelvethResumeProc, &TMorvaHTMLFountainParser::ThirteenthResumeProc,
        &TMorvaHTMLFountainParser::TagWordResumeProc};
    for (int group = 0; group < HTMLGroups::Count; ++group)
        ResumeTable[HTMLGroups::KindOf(group)] = Handler(resumes[group]);
}

bool TMorvaHTMLFountainParser::IsElementKind(unsigned char Kind) const {
    return THTMLTagParser::IsElementKind(Kind) ||
           (Kind >= HTMLGroups::FirstKind && Kind < HTMLGroups::KindOf(HTMLGroups::Count));
}

bool TMorvaHTMLFountainParser::IsElementIn(const TStringList& List) const {
    // The rest of a cut name must not be looked up: if SUB were cut after SU, the rest, B, would
    // be found in the third group.
    if (Resumed || TokenKind != KindElement || List.Count() == 0)
        return false;
    int index = 0;
    if (List.Find(TokenString(), index))
        return true;
    // An end tag's token keeps its slash, so "/FONT" misses above and FONT is tried here; an empty
    // result means there is no such name.
    const std::string name = EndTagName();
    return !name.empty() && List.Find(name, index);
}

bool TMorvaHTMLFountainParser::IsReserveWord() {
    return IsElementIn(*FScheme->ReserveWordList());
}

bool TMorvaHTMLFountainParser::IsGroupWord(int Group) const {
    return IsElementIn(*FScheme->GroupWords(Group));
}

// Lets the ordinary handler for the character at ScanPos do the scan, then overwrites the kind.
// That has to come last: a name cut over three rows stays in its group because the second row
// again ends with, say, 66 for Sixth.
void TMorvaHTMLFountainParser::GroupResumeProc(int Group) {
    (this->*CharTable[ByteAt(ScanPos)])();
    TokenKind = HTMLGroups::KindOf(Group);
}

// Runs the group tests in one of two orders and stops at the first that holds. The order tells
// only for a name in two lists: one in both Sixth and TagWord gives TagWord in the colour order
// and Sixth in the carrying order.
int TMorvaHTMLFountainParser::FirstGroupWord(bool ColourOrder) {
    using P = TMorvaHTMLFountainParser;
    struct TTest {
        bool (P::*Holds)();
        int Group;
    };
    // The table needs an entry for each group, since the loop indexes it up to 12. kColourOrder
    // holds positions in it, so moving a row here means renumbering there.
    static const TTest kCarried[] = {
        {&P::IsSecondWord, HTMLGroups::Second},     {&P::IsThirdWord, HTMLGroups::Third},
        {&P::IsForthWord, HTMLGroups::Forth},       {&P::IsFifthWord, HTMLGroups::Fifth},
        {&P::IsSixthWord, HTMLGroups::Sixth},       {&P::IsSeventhWord, HTMLGroups::Seventh},
        {&P::IsEighthWord, HTMLGroups::Eighth},     {&P::IsNinethWord, HTMLGroups::Nineth},
        {&P::IsTenthWord, HTMLGroups::Tenth},       {&P::IsEleventhWord, HTMLGroups::Eleventh},
        {&P::IsTwelvethWord, HTMLGroups::Twelveth}, {&P::IsThirteenthWord, HTMLGroups::Thirteenth},
        {&P::IsTagWord, HTMLGroups::TagWord}};
    // The colour order tries TagWord fifth.
    static constexpr int kColourOrder[] = {0, 1, 2, 3, 12, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int i = 0; i < HTMLGroups::Count; ++i) {
        const TTest& test = kCarried[ColourOrder ? kColourOrder[i] : i];
        if ((this->*test.Holds)())
            return test.Group;
    }
    return -1;
}

// Decides under which kind a cut token goes on. The word tests read TokenKind and the scanned text
// rather than Kind, which only receives their answer and stays as it was when none holds. A cut
// TABLE gets 62 + 4 = 66, which leads the next row to SixthResumeProc.
void TMorvaHTMLFountainParser::ClassifyToken(unsigned char& Kind) {
    if (Kind == KindComment) {
        THTMLTagParser::ClassifyToken(Kind);
        return;
    }
    if (KeepsIslandAddress(Kind))
        return;
    if (IsReserveWord()) {
        Kind = KindReserve;
        return;
    }
    if (const int group = FirstGroupWord(false); group >= 0)
        Kind = HTMLGroups::KindOf(group);
}

TFountainColor* TMorvaHTMLFountainParser::TokenToFountainColor() {
    TMorvaHTMLFountain& s = *FScheme;
    // A whole name is settled by its text in these two steps; the rest of a cut one fails the list
    // lookups and is settled by its kind further down.
    if (IsReserveWord())
        return s.Reserve();
    if (const int group = FirstGroupWord(true); group >= 0)
        return s.GroupColor(group);
    // TagKindColour reports through its result whether it settled the kind, because a null colour
    // is itself a valid answer.
    TFountainColor* colour = nullptr;
    // TagElement is never painted: an element name in no group keeps the editor's colour.
    if (TagKindColour({s.Symbol(), s.Comment(), s.Reserve(), s.Kana(), s.Url(), s.Mail(), s.Str(),
                       s.TagColor(), nullptr, s.TagAttribute(), s.TagAttributeValue(), s.Ampersand(),
                       s.PlatformDependent(), s.Script()},
                      colour))
        return colour;
    // Turns a carried kind back into its group, 66 - 62 = 4 for Sixth. A kind below 62 has to be
    // settled before this point, since GroupColor throws on a negative index.
    if (IsElementKind(TokenKind))
        return s.GroupColor(TokenKind - HTMLGroups::FirstKind);
    return nullptr;
}
