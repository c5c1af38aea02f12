/*
 * Colours style sheets, telling apart selectors, properties, colour values, URLs, strings and
 * comments. The scheme class builds the colours, three word lists and the bracket pair for
 * comments; the parser reads them through FScheme. NextTokenProc looks for a comment, then a URL,
 * and then lets the first byte choose a handler from CharTable. The brace handlers keep
 * ElementIndex, which tells HashProc whether "#" starts a colour or an ID selector. Tokens cut by
 * a wrap continue through ResumeTable, and TokenToFountainColor goes by the text first and the
 * kind second.
 */
#include "colouring/CSSFountain.h"

using namespace FountainKinds;
using namespace CSSKinds;

// ---- TCSSFountain

TCSSFountain::TCSSFountain(TCreateKey Key, QObject* Owner) : THyphenFountain(Key, Owner) {}

TCSSFountain::~TCSSFountain() = default;

// Runs the base construction first and then adds the two lists that belong to this class. Each
// list is created directly before the method that fills it, because the fill methods dereference
// the pointer without a test. A new list needs the same pair of steps in the same order.
void TCSSFountain::Construct() {
    THyphenFountain::Construct();
    // Both extra lists come from the factory for extension lists, so the lookups in the parser
    // work with the same list settings for each.
    FReserveWordList2 = CreateFileExtList();
    InitReserveWordList2();
    FCSSColorWordList = CreateFileExtList();
    InitCSSColorWordList();
}

void TCSSFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".css"});
}

void TCSSFountain::CreateFountainColors() {
    // The base goes first so that the colours it owns are in place; the loop below creates only
    // the ones added by this class.
    THyphenFountain::CreateFountainColors();
    // The loop holds pointers to the owning members, not to colours, so that the assignment stores
    // each new colour in its member. A colour missing from this loop would stay null and be
    // dereferenced or handed out as null later.
    for (auto* color : {&FStr, &FCssClass, &FCssID, &FReserve2, &FSymbol, &FCSSColor, &FUrl})
        *color = CreateFountainColor();
    // Only the style is set here, so these three keep the colour values that CreateFountainColor
    // gave them. The loop can use raw pointers because the members were filled just above.
    for (TFountainColor* color : {FCssClass.get(), FCssID.get(), FCSSColor.get()})
        color->SetStyle(TFountainColor::fsBold);
}

// Comments are not scanned by a character handler of this class. They are registered as a bracket
// pair, which NextTokenProc asks for before anything else, and their green comes from the pair and
// not from a colour member of this scheme.
void TCSSFountain::InitBracketItems() {
    AddBracketItem(*this, "/*", "*/", WinColors::clGreen);
}

// Hands out a function that makes the matching parser. The parser's constructor asks for a scheme
// of this class, so the two classes have to be changed together.
TFountainParserClass TCSSFountain::GetParserClass() const {
    return &TFountainParser::Make<TCSSFountainParser>;
}

// The index is ignored because the pair added in InitBracketItems is a comment. If a pair of
// another sort is added there, this answer must begin to depend on the index.
bool TCSSFountain::BracketIsComment(int) const {
    return true;
}

// The first word list, mostly element names for selectors. The parser looks words up without
// asking whether it is inside a block, so "table" gets the reserved colour in a selector and also
// as part of a declaration such as "display: table". The at sign and "import" are separate
// entries, so each can match as a token of its own.
void TCSSFountain::InitReserveWordList() {
    AddWords(*ReserveWordList(),
             {"@",        "import",    "a",        "abbr",     "acronym",  "address",  "applet", "area",
              "b",        "base",      "basefont", "bdo",      "bgsound",  "big",      "blink",  "blockquote",
              "body",     "br",        "button",   "caption",  "center",   "cite",     "code",   "col",
              "colgroup", "comment",   "dd",       "del",      "dfn",      "dir",      "div",    "dl",
              "dt",       "em",        "embed",    "fieldset", "font",     "form",     "frame",  "frameset",
              "h1",       "h2",        "h3",       "h4",       "h5",       "h6",       "head",   "hr",
              "html",     "i",         "iframe",   "ilayer",   "img",      "input",    "ins",    "isindex",
              "kbd",      "keygen",    "label",    "layer",    "legend",   "li",       "link",   "listing",
              "map",      "marquee",   "menu",     "meta",     "multicol", "nextid",   "nobr",   "noembed",
              "noframes", "nolayer",   "noscript", "object",   "ol",       "optgroup", "option", "p",
              "param",    "plaintext", "pre",      "q",        "rb",       "rp",       "rt",     "ruby",
              "s",        "samp",      "script",   "select",   "server",   "small",    "spacer", "span",
              "strike",   "strong",    "style",    "sub",      "sup",      "table",    "tbody",  "td",
              "textarea", "tfoot",     "th",       "thead",    "title",    "tr",       "tt",     "u",
              "ul",       "var",       "wbr",      "xmp"});
}

// Property names and filter names, kept apart from the first list so that they can have their own
// colour. Many entries hold hyphens and match only if the scanner delivers the whole name as one
// token; "border-top-color" cut into three words would match other entries or none. That is why
// this scheme builds on the hyphen classes. This list is asked first, so a word added here that is
// also in another list takes this list's colour.
void TCSSFountain::InitReserveWordList2() {
    AddWords(*FReserveWordList2, {"azimuth",
                                  "background",
                                  "background-attachment",
                                  "background-color",
                                  "background-image",
                                  "background-position",
                                  "background-repeat",
                                  "url()",
                                  "border",
                                  "border-bottom",
                                  "border-bottom-color",
                                  "border-bottom-style",
                                  "border-bottom-width",
                                  "border-collapse",
                                  "border-color",
                                  "border-left",
                                  "border-left-color",
                                  "border-left-style",
                                  "border-left-width",
                                  "border-right",
                                  "border-right-color",
                                  "border-right-style",
                                  "border-right-width",
                                  "border-spacing",
                                  "border-style",
                                  "border-top",
                                  "border-top-color",
                                  "border-top-style",
                                  "border-top-width",
                                  "border-width",
                                  "bottom",
                                  "caption-side",
                                  "clear",
                                  "clip",
                                  "color",
                                  "content",
                                  "counter-increment",
                                  "counter-reset",
                                  "cue",
                                  "cue-after",
                                  "cue-before",
                                  "cursor",
                                  "direction",
                                  "display",
                                  "elevation",
                                  "empty-cells",
                                  "Alpha()",
                                  "Blur()",
                                  "Chroma()",
                                  "DropShadow()",
                                  "FlipH()",
                                  "FlipV()",
                                  "Glow()",
                                  "Gray()",
                                  "Invert()",
                                  "Light()",
                                  "Mask()",
                                  "Shadow()",
                                  "Wave()",
                                  "Xray()",
                                  "float",
                                  "font-family",
                                  "font-size",
                                  "font-size-adjust",
                                  "font-stretch",
                                  "font-style",
                                  "font-variant",
                                  "font-weight",
                                  "height",
                                  "ime-mode",
                                  "layout-grid",
                                  "layout-grid-char",
                                  "layout-grid-line",
                                  "layout-grid-mode",
                                  "layout-grid-type",
                                  "left",
                                  "letter-spacing",
                                  "line-break",
                                  "line-height",
                                  "list-style",
                                  "list-style-image",
                                  "list-style-position",
                                  "list-style-type",
                                  "margin",
                                  "margin-bottom",
                                  "margin-left",
                                  "margin-right",
                                  "margin-top",
                                  "marker-offset",
                                  "marks",
                                  "max-height",
                                  "max-width",
                                  "min-height",
                                  "min-width",
                                  "orphans",
                                  "outline",
                                  "outline-color",
                                  "outline-style",
                                  "outline-width",
                                  "overflow",
                                  "overflow-x",
                                  "overflow-y",
                                  "padding",
                                  "padding-bottom",
                                  "padding-left",
                                  "padding-right",
                                  "padding-top",
                                  "page",
                                  "page-break-after",
                                  "page-break-before",
                                  "page-break-inside",
                                  "pause",
                                  "pause-after",
                                  "pause-before",
                                  "pitch",
                                  "pitch-range",
                                  "play-during",
                                  "position",
                                  "quotes",
                                  "richness",
                                  "right",
                                  "ruby-align",
                                  "ruby-overhang",
                                  "ruby-position",
                                  "scrollbar-3dlight-color",
                                  "scrollbar-arrow-color",
                                  "scrollbar-base-color",
                                  "scrollbar-darkshadow-color",
                                  "scrollbar-face-color",
                                  "scrollbar-highlight-color",
                                  "scrollbar-shadow-color",
                                  "scrollbar-track-color",
                                  "size",
                                  "speak",
                                  "speak-header",
                                  "speak-numeral",
                                  "speak-punctuation",
                                  "speech-rate",
                                  "stress",
                                  "table-layout",
                                  "text-align",
                                  "text-autospace",
                                  "text-decoration",
                                  "text-indent",
                                  "text-justify",
                                  "text-kashida-space",
                                  "text-shadow",
                                  "text-transform",
                                  "text-underline-position",
                                  "top",
                                  "unicode-bidi",
                                  "vertical-align",
                                  "visibility",
                                  "voice-family",
                                  "volume",
                                  "white-space",
                                  "widows",
                                  "width",
                                  "word-break",
                                  "word-spacing",
                                  "z-index"});
}

// Named colours, which share the colour of "#" values inside a block: "red" and "#ff0000" look the
// same there. This is the last list to be asked, so a name that is added to one of the other two
// as well would lose its colour here. Lookup depends on the text alone, so a name such as "red" is
// also coloured outside a block.
void TCSSFountain::InitCSSColorWordList() {
    AddWords(*FCSSColorWordList, {"aliceblue",
                                  "antiquewhite",
                                  "aqua",
                                  "aquamarine",
                                  "azure",
                                  "beige",
                                  "bisque",
                                  "black",
                                  "blanchedalmond",
                                  "blue",
                                  "blueviolet",
                                  "brown",
                                  "burlywood",
                                  "cadetblue",
                                  "chartreuse",
                                  "chocolate",
                                  "coral",
                                  "cornflowerblue",
                                  "cornsilk",
                                  "crimson",
                                  "cyan",
                                  "darkblue",
                                  "darkcyan",
                                  "darkgray",
                                  "darkgreen",
                                  "darkkhaki",
                                  "darkmagenta",
                                  "darkolivegreen",
                                  "darkorange",
                                  "darkorchid",
                                  "darkred",
                                  "darksalmon",
                                  "darkseagreen",
                                  "darkslateblue",
                                  "darkslategray",
                                  "darkturquoise",
                                  "darkviolet",
                                  "deeppink",
                                  "deepskyblue",
                                  "dimgray",
                                  "dodgerblue",
                                  "firebrick",
                                  "floralwhite",
                                  "forestgreen",
                                  "fuchsia",
                                  "gainsboro",
                                  "ghostwhite",
                                  "gold",
                                  "goldenrod",
                                  "gray",
                                  "green",
                                  "greenyellow",
                                  "honeydew",
                                  "hotpink",
                                  "indianred",
                                  "indigo",
                                  "ivory",
                                  "khaki",
                                  "lavender",
                                  "lavenderblush",
                                  "lawngreen",
                                  "lemonchiffon",
                                  "lightblue",
                                  "lightcoral",
                                  "lightcyan",
                                  "lightgoldenrodyellow",
                                  "lightgreen",
                                  "lightgrey",
                                  "lightpink",
                                  "lightsalmon",
                                  "lightseagreen",
                                  "lightskyblue",
                                  "lightslategray",
                                  "lightsteelblue",
                                  "lightyellow",
                                  "lime",
                                  "limegreen",
                                  "linen",
                                  "magenta",
                                  "maroon",
                                  "mediumaquamarine",
                                  "mediumblue",
                                  "mediumorchid",
                                  "mediumpurple",
                                  "mediumseagreen",
                                  "mediumslateblue",
                                  "mediumspringgreen",
                                  "mediumturquoise",
                                  "mediumvioletred",
                                  "midnightblue",
                                  "mintcream",
                                  "mistyrose",
                                  "moccasin",
                                  "navajowhite",
                                  "navy",
                                  "oldlace",
                                  "olive",
                                  "olivedrab",
                                  "orange",
                                  "orangered",
                                  "orchid",
                                  "palegoldenrod",
                                  "palegreen",
                                  "paleturquoise",
                                  "palevioletred",
                                  "papayawhip",
                                  "peachpuff",
                                  "peru",
                                  "pink",
                                  "plum",
                                  "powderblue",
                                  "purple",
                                  "red",
                                  "rosybrown",
                                  "royalblue",
                                  "saddlebrown",
                                  "salmon",
                                  "sandybrown",
                                  "seagreen",
                                  "seashell",
                                  "sienna",
                                  "silver",
                                  "skyblue",
                                  "slateblue",
                                  "slategray",
                                  "snow",
                                  "springgreen",
                                  "steelblue",
                                  "tan",
                                  "teal",
                                  "thistle",
                                  "tomato",
                                  "turquoise",
                                  "violet",
                                  "wheat",
                                  "white",
                                  "whitesmoke",
                                  "yellow",
                                  "yellowgreen"});
}

// ---- TCSSFountainParser

TCSSFountainParser::TCSSFountainParser(TFountain* Fountain)
    : THyphenFountainParser(Fountain),
      FScheme(SchemeOfClass<TCSSFountain>(Fountain, "TCSSFountainParser needs a TCSSFountain")) {}

// Fills two tables. CharTable is indexed by the first byte of a new token, ResumeTable by the kind
// of a token that a wrap has cut. A kind that may be cut needs an entry in the second table, or
// its rest would not be continued by the handler meant for it.
void TCSSFountainParser::InitMethodTable() {
    // The base tables must be filled first, since the entries below replace some of theirs.
    THyphenFountainParser::InitMethodTable();
    CharTable['{'] = Handler(&TCSSFountainParser::OpenBraceProc);
    CharTable['}'] = Handler(&TCSSFountainParser::CloseBraceProc);
    CharTable['#'] = Handler(&TCSSFountainParser::HashProc);
    CharTable['.'] = Handler(&TCSSFountainParser::CssClassProc);
    // This handler and the next one serve both tables, so they have to test Resumed before they
    // look for their prefix character.
    ResumeTable[KindIDSelector] = Handler(&TCSSFountainParser::HashProc);
    ResumeTable[KindClass] = Handler(&TCSSFountainParser::CssClassProc);
    // A cut colour value goes straight to its run method, without HashProc and its question about
    // the block. That also suits a cut colour name, which ClassifyToken gives the same kind and
    // which never had a "#".
    ResumeTable[KindColorValue] = Handler(&TCSSFountainParser::ColorValueProc);
    ResumeTable[KindReserve2Rest] = Handler(&TCSSFountainParser::Reserve2ResumeProc);
}

void TCSSFountainParser::NextTokenProc() {
    // Comments come before URLs, so a comment opener wins wherever both tests could apply.
    if (OpensBracket())
        BracketProc();
    else if (StartsUrl())
        UrlProc();
    else
        (this->*CharTable[ByteAt(ScanPos)])();
}

// Makes the brace a token of its own and notes that a block has begun. From here on "#" starts a
// colour value, until CloseBraceProc clears the mark.
void TCSSFountainParser::OpenBraceProc() {
    TokenKind = KindOpenBrace;
    // A mark and not a depth: a second opening brace leaves it at 1, and a single closing brace
    // handled by CloseBraceProc sets it back to 0.
    ElementIndex = 1;
    ++ScanPos;
}

// The counterpart of OpenBraceProc. After it "#" starts an ID selector again, as it does for the
// next rule in "a { color: #fff; } #menu".
void TCSSFountainParser::CloseBraceProc() {
    TokenKind = KindCloseBrace;
    ElementIndex = 0;
    ++ScanPos;
}

// Moves over the characters of a name and leaves TokenKind alone, so the caller has to set the
// kind. It may move by nothing, for example on a blank; for a fresh token that is harmless,
// because the caller has already stepped over the "." or "#" and the token holds at least that
// byte.
void TCSSFountainParser::NameRun() {
    while (FountainChars::IdentChars(*ScanPos) || *ScanPos == '}')
        ++ScanPos;
}

// Reads what follows "#" as a colour or as an ID selector, depending on the block mark. It serves
// new tokens and also ID selectors cut by a wrap, and asks for the mark in both cases, so
// ElementIndex must hold the right value when a wrapped row is taken up.
void TCSSFountainParser::HashProc() {
    // On a wrapped row the prefix was consumed on the row before, so nothing is skipped and the
    // scan goes on with the name.
    if (!Resumed && *ScanPos == '#')
        ++ScanPos;
    // With the mark at 1, "#fff" in "color: #fff" becomes a colour value; with 0, "#menu" before
    // the brace becomes an ID selector.
    if (ElementIndex == 1)
        ColorValueProc();
    else
        CssIDProc();
}

// Expects ScanPos to be past the "#" already, which HashProc sees to; called on the "#" itself it
// would not get over it unless that counts as a name character.
void TCSSFountainParser::CssIDProc() {
    TokenKind = KindIDSelector;
    NameRun();
}

// Reads a class selector such as ".note" as one token, with the dot included. Unlike HashProc it
// does not ask ElementIndex, so a dot that reaches this handler gives the same kind inside and
// outside a block.
void TCSSFountainParser::CssClassProc() {
    TokenKind = KindClass;
    // The dot is skipped only for a new token. The rest of a cut name has no dot of its own and
    // starts directly with NameRun.
    if (!Resumed && *ScanPos == '.')
        ++ScanPos;
    NameRun();
}

// Used for new "#" values and, through ResumeTable, for the rest of a cut value, so it sets the
// kind itself and looks for no prefix. There is no check for hexadecimal digits or length: any run
// of name characters is taken.
void TCSSFountainParser::ColorValueProc() {
    TokenKind = KindColorValue;
    // A semicolon is taken into the run, so "#fff;" is one token of five bytes and the semicolon
    // shares the colour of the value.
    while (FountainChars::IdentChars(*ScanPos) || *ScanPos == ';' || *ScanPos == '}')
        ++ScanPos;
}

// Gives a listed word the kind under which it can go on after a wrap. The rest of a cut word, such
// as "ground" from "background", is not found in a list by itself, so the kind has to carry the
// colour. Kind is written only on a match; otherwise the caller's value stays.
void TCSSFountainParser::ClassifyToken(unsigned char& Kind) {
    // The lists are asked in the same order as in TokenToFountainColor. Keep the two in step, or a
    // word that is in two lists would change its colour when a wrap cuts it.
    if (IsReserve2Word())
        Kind = KindReserve2Rest;
    else if (IsReserveWord())
        Kind = KindReserve;
    else if (IsCSSColorWord())
        Kind = KindColorValue;
}

// Looks at the token's text and not its kind, so it can be asked before a kind has been settled,
// as ClassifyToken does.
bool TCSSFountainParser::IsReserve2Word() {
    return TokenInList(*this, *FScheme->ReserveWordList2());
}

bool TCSSFountainParser::IsCSSColorWord() {
    return TokenInList(*this, *FScheme->CSSColorWordList());
}

// Finds the colour in two stages. The word lists go first, because an ordinary word has no kind
// that tells which list it belongs to. The switch then serves tokens that are known by their
// shape, such as strings and braces, and the pieces of cut words. For "#fff" the lists do not
// match, and the kind leads to the colour for values.
TFountainColor* TCSSFountainParser::TokenToFountainColor() {
    TCSSFountain& s = *FScheme;
    if (IsReserve2Word())
        return s.Reserve2();
    if (IsReserveWord())
        return s.Reserve();
    if (IsCSSColorWord())
        return s.CSSColor();
    switch (TokenKind) {
    // The colour comes from the bracket pair, so the green given in InitBracketItems is what
    // counts for comments.
    case KindBracket:
        return BracketColor(*this);
    // Reached when the text itself is not in the list, as with a piece of a word cut by a wrap;
    // whole words have returned above.
    case KindReserve:
        return s.Reserve();
    case KindUrl:
        return s.Url();
    case KindSingleQuoted:
    case KindDoubleQuoted:
        return s.Str();
    case KindOpenBrace:
    case KindCloseBrace:
        return s.Symbol();
    case KindIDSelector:
        return s.CssClass();
    case KindClass:
        return s.CssID();
    // Covers "#" values and the pieces of cut colour names, and gives the same colour as the list
    // lookup above, so a name looks alike on both rows.
    case KindColorValue:
        return s.CSSColor();
    case KindReserve2Rest:
        return s.Reserve2();
    // Null means that this scheme has no colour for the kind, so a caller must be ready for it. A
    // new kind needs a case above to be coloured.
    default:
        return nullptr;
    }
}
