/*
 * Colours JSP pages, where markup, Java islands and SQL words mix. The scheme owns the colours and
 * two extra word lists, which Construct fills once the base class is set up, and it names the
 * parser class that reads them. The parser's table handlers move ScanPos over a token and set
 * TokenKind. TokenToFountainColor then asks the word tests in a fixed order and falls back on the
 * token's kind, so a listed word beats the plain colour of the place where it stands. The word
 * tests use TokenKind to keep tag parts and text outside islands from being taken for words.
 */
#include "colouring/JSPFountain.h"

using namespace FountainKinds;
using namespace HTMLTagKinds;
using namespace WinColors;

namespace {

// Windows colours keep blue in the high byte and red in the low one, so 0x800000 is blue 0x80,
// green 0, red 0. Read as RGB, the same number would be a dark red.
constexpr unsigned int clNavy = 0x800000;
// The system's window-text colour, as the editor paints it.
constexpr unsigned int clWindowText = clBlack;

} // namespace

// ---- TJSPFountain

TJSPFountain::TJSPFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TJSPFountain::~TJSPFountain() = default;

// Set-up that calls virtual methods stands here and not in the constructor, where a call would not
// reach the override of a derived class. The base part runs first; the two lists of this class are
// added after it.
void TJSPFountain::Construct() {
    TFountain::Construct();
    // CreateFileExtList serves here just as a maker of string lists; what goes in are words, not
    // extensions. Each list must exist before its Init method runs, because that method
    // dereferences the list to add to it.
    FConstantWordList = CreateFileExtList();
    InitConstantWordList();
    FVerbWordList = CreateFileExtList();
    InitVerbWordList();
    // Only the reserve list is switched to case-sensitive here. The constant and verb lists keep
    // the setting that CreateFileExtList gave them, so a change there also changes how the SQL
    // words match.
    ReserveWordList()->SetCaseSensitive(true);
}

void TJSPFountain::InitFileExtList() {
    AddWords(*FileExtList(), {".jsp"});
}

// Creates the colour objects first and gives them their defaults second, since each
// SetColorDefault call dereferences its object. A new colour member has to join the loop below
// before it is used anywhere. FAmpersand, FStr and FScript get no default here and stay as
// CreateFountainColor made them.
void TJSPFountain::CreateFountainColors() {
    TFountain::CreateFountainColors();
    // The list holds the addresses of the unique_ptr members, so the assignment fills the members
    // themselves and they own the new colours.
    for (auto* color :
         {&FAmpersand, &FMail, &FStr, &FTagAttribute, &FTagAttributeValue, &FTagColor, &FTagElement, &FUrl,
          &FScript, &FComment, &FSymbol, &FConstant, &FVerb, &FKana, &FPlatformDependent})
        *color = CreateFountainColor();
    const auto bold = TFountainColor::TFontStyles(TFountainColor::fsBold);
    // Reserve belongs to the base class, which is why it is missing from the loop above and is
    // only given another default here.
    SetColorDefault(*Reserve(), clBlue, bold);
    SetColorDefault(*FComment, clGreen);
    SetColorDefault(*FConstant, clPurple, bold);
    // Both kinds of character get bold red on a black background, which sets them apart from the
    // other tokens. The background is set on the colour directly, as SetColorDefault is given only
    // the text colour and the style.
    for (TFountainColor* color : {FKana.get(), FPlatformDependent.get()}) {
        SetColorDefault(*color, clRed, bold);
        color->SetBkColor(WinColor(clBlack));
    }
    SetColorDefault(*FMail, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FUrl, clBlue, TFountainColor::fsUnderline);
    SetColorDefault(*FSymbol, clBlue);
    SetColorDefault(*FTagAttribute, clNavy);
    SetColorDefault(*FTagAttributeValue, clWindowText);
    SetColorDefault(*FTagColor, clBlue, bold);
    SetColorDefault(*FTagElement, clBlue, bold);
    SetColorDefault(*FVerb, clMaroon, bold);
}

// Copies the given colour into FComment, which stays the same object, and then hands that colour
// on to the comment brackets. The copy must come first, or the brackets would be given the
// previous colour. The opening marks listed here have to match those in InitBracketItems; a
// bracket added there and not here would not follow the comment colour.
void TJSPFountain::SetComment(const TFountainColor* Value) {
    FComment->Assign(Value);
    SetBracketColors(*this, *FComment, {"<!--", "<%--"});
}

// Gives back the address of a function that makes the parser, not a parser. TJSPFountainParser
// reads its words and colours through a TJSPFountain, so the two classes belong together: a
// derived scheme can keep this parser, but an unrelated one cannot use it.
TFountainParserClass TJSPFountain::GetParserClass() const {
    return &TFountainParser::Make<TJSPFountainParser>;
}

// The index is ignored because both bracket items of this scheme are comments. Adding a bracket
// that is not a comment means testing the index here.
bool TJSPFountain::BracketIsComment(int) const {
    return true;
}

// No colour is passed with either item, so they have none of their own until SetComment supplies
// it. The second closing mark is "--%>", with both dashes: a plain "%>" inside such a comment does
// not end it.
void TJSPFountain::InitBracketItems() {
    AddBracketItem(*this, "<!--", "-->");
    AddBracketItem(*this, "<%--", "--%>");
}

// Java keywords come first, followed from "include" on by the names used in JSP directives, such
// as page, taglib and errorPage. Case counts in this list, so "isThreadSafe" matches and
// "isthreadsafe" does not. The parser consults the list only for tokens of an island.
void TJSPFountain::InitReserveWordList() {
    AddWords(
        *ReserveWordList(),
        {"abstract",   "boolean",     "break",      "byte",         "case",      "catch",        "char",
         "class",      "const",       "continue",   "default",      "do",        "double",       "else",
         "extends",    "final",       "finally",    "float",        "for",       "goto",         "if",
         "implements", "import",      "instanceof", "int",          "interface", "long",         "native",
         "new",        "package",     "private",    "protected",    "public",    "return",       "short",
         "static",     "super",       "switch",     "synchronized", "this",      "throw",        "throws",
         "transient",  "try",         "void",       "volatile",     "while",     "include",      "file",
         "page",       "language",    "session",    "buffer",       "autoFlush", "isThreadSafe", "info",
         "errorPage",  "contentType", "charset",    "isErrorPage",  "taglib",    "uri",          "prefix"});
}

// Some words here also stand in the reserve list, among them "return", "boolean", "file" and
// "public". Inside an island the reserve test comes first and wins, so "return" gets the Reserve
// colour there; in page text, where that test fails, the same word gets the Constant colour.
// Taking such a word out of this list therefore changes only how it looks outside islands.
void TJSPFountain::InitConstantWordList() {
    AddWords(*ConstantWordList(), {"all",
                                   "alter",
                                   "and",
                                   "by",
                                   "between",
                                   "close",
                                   "close_cursor",
                                   "commit",
                                   "column_value",
                                   "cursor",
                                   "define_column",
                                   "delete",
                                   "error",
                                   "execute",
                                   "exists",
                                   "fetch",
                                   "fetch_rows",
                                   "fclose",
                                   "fopen",
                                   "from",
                                   "get_line",
                                   "group",
                                   "having",
                                   "insert",
                                   "into",
                                   "is_open",
                                   "isopen",
                                   "like",
                                   "not",
                                   "open_cursor",
                                   "others",
                                   "out",
                                   "or",
                                   "order",
                                   "open",
                                   "parse",
                                   "prn",
                                   "raise",
                                   "return",
                                   "rollback",
                                   "select",
                                   "set",
                                   "sqlcode",
                                   "sqlerrm",
                                   "union",
                                   "update",
                                   "values",
                                   "when",
                                   "where",
                                   "abort",
                                   "accept",
                                   "access",
                                   "add",
                                   "any",
                                   "array",
                                   "arraylen",
                                   "as",
                                   "asc",
                                   "assert",
                                   "assign",
                                   "at",
                                   "audit",
                                   "authorization",
                                   "base_table",
                                   "binary_array",
                                   "boolean",
                                   "char",
                                   "char_base",
                                   "check",
                                   "cluster",
                                   "clusters",
                                   "colauth",
                                   "column",
                                   "comment",
                                   "compress",
                                   "connect",
                                   "constant",
                                   "crash",
                                   "current",
                                   "currval",
                                   "database",
                                   "data_base",
                                   "date",
                                   "dba",
                                   "debugoff",
                                   "debugon",
                                   "decimal",
                                   "default",
                                   "definition",
                                   "delay",
                                   "desc",
                                   "digits",
                                   "dispose",
                                   "distinct",
                                   "do",
                                   "entry",
                                   "exception_init",
                                   "exclusive",
                                   "false",
                                   "file",
                                   "float",
                                   "form",
                                   "generic",
                                   "grant",
                                   "identified",
                                   "immediate",
                                   "increment",
                                   "index",
                                   "indexes",
                                   "indicator",
                                   "initial",
                                   "integer",
                                   "interface",
                                   "intersect",
                                   "level",
                                   "limited",
                                   "lock",
                                   "long",
                                   "maxextents",
                                   "minus",
                                   "mlslabel",
                                   "mode",
                                   "natural",
                                   "naturaln",
                                   "new",
                                   "nextval",
                                   "noaudit",
                                   "nocompress",
                                   "nowait",
                                   "null",
                                   "number",
                                   "number_base",
                                   "of",
                                   "offline",
                                   "on",
                                   "online",
                                   "option",
                                   "partition",
                                   "pctfree",
                                   "pls_integer",
                                   "positive",
                                   "positiven",
                                   "pragma",
                                   "prior",
                                   "private",
                                   "privileges",
                                   "public",
                                   "raw",
                                   "range",
                                   "real",
                                   "record",
                                   "ref",
                                   "release",
                                   "remr",
                                   "rename",
                                   "resource",
                                   "reverse",
                                   "revoke",
                                   "row",
                                   "rowid",
                                   "rowlabel",
                                   "rownum",
                                   "rows",
                                   "rowtype",
                                   "run",
                                   "savepoint",
                                   "schema",
                                   "separate",
                                   "share",
                                   "smallint",
                                   "space",
                                   "sql",
                                   "state",
                                   "statement",
                                   "subtype",
                                   "successful",
                                   "synonym",
                                   "tabauth",
                                   "table",
                                   "tables",
                                   "task",
                                   "terminate",
                                   "to",
                                   "true",
                                   "uid",
                                   "unique",
                                   "use",
                                   "user",
                                   "validate",
                                   "varchar",
                                   "varchar2",
                                   "view",
                                   "views",
                                   "whenever",
                                   "with",
                                   "work",
                                   "write",
                                   "xor",
                                   "admin",
                                   "cascade",
                                   "contents",
                                   "constraint",
                                   "constraints",
                                   "datafile",
                                   "datafiles",
                                   "define",
                                   "foreign",
                                   "including",
                                   "key",
                                   "primary",
                                   "references",
                                   "sequence",
                                   "size",
                                   "start",
                                   "tablespace",
                                   "ident_arr",
                                   "htbuf_arr",
                                   "DDL_ERROR",
                                   "ACCESS_INTO_NULL",
                                   "COLLECTION_IS_NULL",
                                   "CURSOR_ALREADY_OPEN",
                                   "DUP_VAL_ON_INDEX",
                                   "INVALID_CURSOR",
                                   "INVALID_NUMBER",
                                   "LOGIN_DENIED",
                                   "NOT_LOGGED_ON",
                                   "NO_DATA_FOUND",
                                   "PROGRAM_ERROR",
                                   "SELF_IS_NULL",
                                   "STORAGE_ERROR",
                                   "SUBSCRIPT_BEYOND_COUNT",
                                   "SUBSCRIPT_OUTSIDE_LIMIT",
                                   "TIMEOUT_ON_RESOURCE",
                                   "TOO_MANY_ROWS",
                                   "VALUE_ERROR",
                                   "ZERO_DIVIDE",
                                   "TRANSACTION_BACKED_OUT",
                                   "ROWTYPE_MISMATCH"});
}

// GET_ERROR$ is kept as given: no token ever holds a "$".
void TJSPFountain::InitVerbWordList() {
    // These are SQL function names and package names. They are tried last of the three lists, so a
    // word added here that is also a constant word would never show the Verb colour. The whole
    // token has to match: "to_date" is found as one word, not as "to" followed by "date".
    AddWords(*VerbWordList(), {"abs",
                               "acos",
                               "add_months",
                               "ascii",
                               "asin",
                               "atan",
                               "avg",
                               "bitand",
                               "cast",
                               "ceil",
                               "chr",
                               "coalesce",
                               "concat",
                               "cos",
                               "count",
                               "decode",
                               "exp",
                               "floor",
                               "greatest",
                               "grouping",
                               "instr",
                               "last_day",
                               "least",
                               "length",
                               "lengthb",
                               "log",
                               "lower",
                               "lpad",
                               "ltrim",
                               "max",
                               "min",
                               "mod",
                               "months_between",
                               "next_day",
                               "nvl",
                               "nullif",
                               "power",
                               "round",
                               "rpad",
                               "rtrim",
                               "sign",
                               "sin",
                               "sqrt",
                               "stddev",
                               "substr",
                               "sum",
                               "sysdate",
                               "tan",
                               "tanl",
                               "to_char",
                               "to_date",
                               "to_number",
                               "trim",
                               "translate",
                               "trunc",
                               "upper",
                               "variance",
                               "DBMS_SQL",
                               "DBMS_STANDARD",
                               "DBMS_STATS",
                               "DBMS_SUMADV",
                               "DBMS_SUMMARY",
                               "DBMS_SUMREF_CHILD",
                               "DBMS_SUMREF_PARENT",
                               "DBMS_SUMREF_UTIL",
                               "DBMS_SUMREF_UTIL2",
                               "DBMS_SUMVDM",
                               "DBMS_SYSTEM",
                               "DBMS_SYS_ERROR",
                               "DBMS_SYS_SQL",
                               "DBMS_TRACE",
                               "DBMS_TRANSACTION",
                               "DBMS_TTS",
                               "DBMS_UTILITY",
                               "DBMS_ZHELP",
                               "DBMS_ZHELP_IR",
                               "DIANA",
                               "DIUTIL",
                               "GET_ERROR$",
                               "HTF",
                               "HTP",
                               "INITJVMAUX",
                               "JAVA_XA",
                               "LOADLOBS",
                               "ODCICONST",
                               "OUTLN_PKG",
                               "OWA",
                               "OWA_CACHE",
                               "OWA_COOKIE",
                               "OWA_CUSTOM",
                               "OWA_IMAGE",
                               "OWA_OPT_LOCK",
                               "OWA_PATTERN",
                               "OWA_SEC",
                               "OWA_TEXT",
                               "OWA_UTIL",
                               "PBREAK",
                               "PBRPH",
                               "PBSDE",
                               "PBUTL",
                               "PIDL",
                               "PLITBLM",
                               "RMJVM",
                               "SQLJUTL",
                               "STANDARD",
                               "SYS_STUB_FOR_PURITY_ANALYSIS",
                               "UTL_COLL",
                               "UTL_FILE",
                               "UTL_HTTP",
                               "UTL_INADDR",
                               "UTL_PG",
                               "UTL_RAW",
                               "UTL_REF",
                               "UTL_SMTP",
                               "UTL_TCP",
                               "WPG_DOCLOAD",
                               "WPIUTL"});
}

// ---- TJSPFountainParser

TJSPFountainParser::TJSPFountainParser(TFountain* Fountain)
    : THTMLTagParser(Fountain, KindJSPIsland),
      FScheme(SchemeOfClass<TJSPFountain>(Fountain, "TJSPFountainParser needs a TJSPFountain")) {}

// The base class fills the table first and the two quote entries then replace what it put there.
// With the order turned round, the base class could overwrite them and strings would lose their
// handlers.
void TJSPFountainParser::InitMethodTable() {
    THTMLTagParser::InitMethodTable();
    CharTable['"'] = Handler(&TJSPFountainParser::DoubleQuotationProc);
    CharTable['\''] = Handler(&TJSPFountainParser::SingleQuotationProc);
}

// Takes one character reference as a single token. For "&#160;" it steps over "&", then "#", "1",
// "6" and "0" in the loop, then ";", six characters in all. A lone "&" before a blank is still a
// KindEntity token, one character long, since neither the loop nor the last test moves on.
void TJSPFountainParser::AmpersandProc() {
    TokenKind = KindEntity;
    // A resumed token is the rest of a reference whose "&" was already taken. If "&nbsp;" is cut
    // after "&nb", the second part starts at "s" and runs through "sp;". An "&" found at the start
    // of a resumed part begins another reference, so it is not taken here.
    if (!Resumed && *ScanPos == '&')
        ++ScanPos;
    // The underscore is an identifier character but not part of a reference, so "&a_b" gives the
    // token "&a". A "#" is accepted at any place, not just after the "&". There is no length
    // check: the loop stops at the first character that fits neither test, so the end of the text
    // has to be such a character.
    while (*ScanPos == '#' || (FountainChars::IdentChars(*ScanPos) && *ScanPos != '_'))
        ++ScanPos;
    // Just one ";" belongs to the reference; in "&amp;;" the second is left for the next token. A
    // reference without it, such as "&amp" before a blank, keeps its kind.
    if (*ScanPos == ';')
        ++ScanPos;
}

// The kind is tested first, so the list is not searched for tokens outside an island, and "class"
// in page text is no Java word. The call names TFountainParser on purpose: without the qualifier
// it would come back to this method and never end, and the qualifier also passes over
// THTMLTagParser.
bool TJSPFountainParser::IsReserveWord() {
    return TokenKind == KindJSPIsland && TFountainParser::IsReserveWord();
}

// Many words of the list are HTML names too. In "<table>" the word "table" has the kind
// KindElement, and in "<input size=3>" the word "size" has the kind KindAttribute; both are turned
// away here and keep their tag colours. The same words in page text or in an island are looked up.
bool TJSPFountainParser::IsConstantWord() {
    return TokenKind != KindElement && TokenKind != KindAttribute &&
           TokenInList(*this, *FScheme->ConstantWordList());
}

// Attribute names are left out because "max" and "min" are in the list and are HTML attributes as
// well. Element names are not left out, unlike in IsConstantWord, so an element named like a verb
// word gets the Verb colour.
bool TJSPFountainParser::IsVerbWord() {
    return TokenKind != KindAttribute && TokenInList(*this, *FScheme->VerbWordList());
}

// The order of the tests settles which colour wins: Java words, constant words, verb words, and
// only then the kind of the token. Asking for the kind first would give a word its place's colour,
// and the SQL words would no longer stand out. "private" in an island stops at the first test,
// "select" at the second and "substr" at the third.
TFountainColor* TJSPFountainParser::TokenToFountainColor() {
    TJSPFountain& s = *FScheme;
    if (IsReserveWord())
        return s.Reserve();
    if (IsConstantWord())
        return s.Constant();
    if (IsVerbWord())
        return s.Verb();
    TFountainColor* colour = nullptr;
    // The colours are matched by position and all have the same type, so the compiler does not
    // notice two that are swapped. Keep the order in step with what TagKindColour expects.
    TagKindColour({s.Symbol(), s.Comment(), s.Reserve(), s.Kana(), s.Url(), s.Mail(), s.Str(), s.TagColor(),
                   s.TagElement(), s.TagAttribute(), s.TagAttributeValue(), s.Ampersand(),
                   s.PlatformDependent(), s.Script()},
                  colour);
    // Stays null when TagKindColour sets no colour for the kind; its result is not looked at,
    // because the pointer alone tells the caller whether there is a colour.
    return colour;
}
