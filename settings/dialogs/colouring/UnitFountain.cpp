/*
 * Edits the colours, word lists and file extensions of the built-in schemes in one dialog. Three
 * tables drive it: kOwnItems says which controls a page has, the other two say which scheme items
 * take the common colours. OwnControls runs parallel to kOwnItems, so one index serves both. The
 * constructor builds the controls, and the first show queues AfterShow, which fills them. Edits
 * stay in the controls until ApplyColouring copies them into the loader's schemes, saves them and
 * tells the windows; only the HTML preview follows at once. ResetColors drops the edits, asks for
 * a new loader and closes.
 */
#include "settings/dialogs/colouring/UnitFountain.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"
#include "base/forms/DialogColors.h"
#include "engine/EditorStrings.h"
#include "base/windows/FormBroadcast.h"
#include "engine/FountainBrackets.h"
#include "engine/FountainColor.h"
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "platform/MessageNumbers.h"
#include "base/messages/MessageBoxes.h"
#include "base/messages/MessageDialogs.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "colouring/SQLFountain3.h"
#include "platform/ScreenCursors.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"
#include "colouring/UserFountainForm.h"
#include "colouring/UserFountains.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstring>
#include <functional>

namespace {

using L = TFountainLoader;
using C = TCommonColour;
using K = TOwnKind;

// Which property of which scheme takes which common colour. The same keyword number feeds
// differently named items: Keyword3 goes to "Verb" in tiSQL but to "Variable" in tiDelphi. One
// colour may feed several items, as Url does with "Url" and "Mail". StoreScheme uses the item
// found by name without testing it for null, so each name here must be a colour property of its
// scheme.
const TCommonTarget kCommonTargets[] = {
    {L::tiSQL, C::Comment, "Comment"}, {L::tiSQL, C::Keyword1, "Reserve"}, {L::tiSQL, C::Keyword2, "Constant"},
    {L::tiSQL, C::Keyword3, "Verb"}, {L::tiSQL, C::Symbol, "Symbol"}, {L::tiSQL, C::Url, "Url"},
    {L::tiSQL, C::Url, "Mail"}, {L::tiSQL, C::Number, "Int"}, {L::tiSQL, C::Tag, "TagColor"},
    {L::tiSQL, C::TagAttribute, "TagAttribute"}, {L::tiSQL, C::TagValue, "TagAttributeValue"},

    {L::tiHTML, C::Comment, "Comment"}, {L::tiHTML, C::Url, "Url"}, {L::tiHTML, C::Url, "Mail"},
    {L::tiHTML, C::Symbol, "Symbol"},

    {L::tiDelphi, C::Comment, "Comment"}, {L::tiDelphi, C::Keyword1, "Reserve"}, {L::tiDelphi, C::Keyword2, "Constant"},
    {L::tiDelphi, C::Keyword3, "Variable"}, {L::tiDelphi, C::Symbol, "Symbol"}, {L::tiDelphi, C::Number, "Int"},

    {L::tiJAVA, C::Comment, "Comment"}, {L::tiJAVA, C::Keyword1, "Reserve"}, {L::tiJAVA, C::Keyword2, "Constant"},
    {L::tiJAVA, C::Symbol, "Symbol"}, {L::tiJAVA, C::Number, "Int"}, {L::tiJAVA, C::Url, "Url"},
    {L::tiJAVA, C::Url, "Mail"},

    {L::tiCpp, C::Comment, "Comment"}, {L::tiCpp, C::Keyword1, "Reserve"}, {L::tiCpp, C::Symbol, "Symbol"},
    {L::tiCpp, C::Number, "Int"},

    {L::tiPerl, C::Comment, "Comment"}, {L::tiPerl, C::Keyword1, "Reserve"}, {L::tiPerl, C::Keyword2, "Constant"},
    {L::tiPerl, C::Symbol, "Symbol"}, {L::tiPerl, C::Number, "Int"},

    {L::tiCOBOL, C::Comment, "Comment"}, {L::tiCOBOL, C::Keyword1, "Reserve"}, {L::tiCOBOL, C::Keyword2, "Verb"},
    {L::tiCOBOL, C::Symbol, "Symbol"}, {L::tiCOBOL, C::Number, "Int"},

    {L::tiJSP, C::Comment, "Comment"}, {L::tiJSP, C::Keyword1, "Reserve"}, {L::tiJSP, C::Keyword2, "Constant"},
    {L::tiJSP, C::Keyword3, "Verb"}, {L::tiJSP, C::Symbol, "Symbol"}, {L::tiJSP, C::Url, "Url"},
    {L::tiJSP, C::Url, "Mail"},

    {L::tiVB, C::Comment, "Comment"}, {L::tiVB, C::Keyword1, "Reserve"}, {L::tiVB, C::Keyword2, "Constant"},
    {L::tiVB, C::Symbol, "Symbol"}, {L::tiVB, C::Number, "Int"}, {L::tiVB, C::Url, "Url"}, {L::tiVB, C::Url, "Mail"},

    {L::tiShell, C::Comment, "Comment"}, {L::tiShell, C::Keyword1, "Reserve"}, {L::tiShell, C::Keyword2, "Constant"},
    {L::tiShell, C::Symbol, "Symbol"}, {L::tiShell, C::Number, "Int"},

    {L::tiBat, C::Comment, "Comment"}, {L::tiBat, C::Keyword1, "Reserve"}, {L::tiBat, C::Symbol, "Symbol"},
    {L::tiBat, C::Number, "Int"},

    {L::tiOra, C::Comment, "Comment"}, {L::tiOra, C::Keyword1, "Reserve"}, {L::tiOra, C::Keyword2, "Constant"},
    {L::tiOra, C::Symbol, "Symbol"}, {L::tiOra, C::Number, "Int"}, {L::tiOra, C::Tag, "TagColor"},
    {L::tiOra, C::TagAttribute, "TagAttribute"}, {L::tiOra, C::Url, "Url"}, {L::tiOra, C::Url, "Mail"},

    {L::tiRuby, C::Comment, "Comment"}, {L::tiRuby, C::Keyword1, "Reserve"}, {L::tiRuby, C::Keyword2, "UserKeyWord"},
    {L::tiRuby, C::Symbol, "Symbol"}, {L::tiRuby, C::Number, "Int"},

    {L::tiIni, C::Comment, "Comment"}, {L::tiIni, C::Keyword1, "Reserve"}, {L::tiIni, C::Keyword2, "Constant"},
    {L::tiIni, C::Symbol, "Symbol"}, {L::tiIni, C::Number, "Int"}, {L::tiIni, C::Tag, "TagColor"},
    {L::tiIni, C::TagAttribute, "TagAttribute"}, {L::tiIni, C::Url, "Url"}, {L::tiIni, C::Url, "Mail"},

    {L::tiText, C::Url, "Url"}, {L::tiText, C::Url, "Mail"},
    {L::tiMailLog, C::Url, "Url"}, {L::tiMailLog, C::Url, "Mail"},

    {L::tiPHP, C::Comment, "Comment"}, {L::tiPHP, C::Keyword1, "Reserve"}, {L::tiPHP, C::Keyword2, "Reserve2"},
    {L::tiPHP, C::Keyword3, "Reserve3"}, {L::tiPHP, C::Tag, "Reserve4"}, {L::tiPHP, C::Tag, "TagColor"},
    {L::tiPHP, C::Number, "Int"}, {L::tiPHP, C::Url, "Url"}, {L::tiPHP, C::Url, "Mail"}, {L::tiPHP, C::Symbol, "Symbol"},

    {L::tiIss, C::Comment, "Comment"}, {L::tiIss, C::Keyword1, "Reserve"}, {L::tiIss, C::Keyword2, "Constant"},
    {L::tiIss, C::Keyword3, "CodeKeyword"}, {L::tiIss, C::Number, "Int"}, {L::tiIss, C::Url, "Url"},
    {L::tiIss, C::Url, "Mail"}, {L::tiIss, C::Symbol, "Symbol"},

    {L::tiCSS, C::Keyword1, "Reserve"}, {L::tiCSS, C::Keyword2, "Reserve2"}, {L::tiCSS, C::Symbol, "Symbol"},
    {L::tiCSS, C::Url, "Url"},
};

// Which bracket items of a scheme take a common colour; StoreScheme works the rules out. A scheme
// without a row, such as tiBat or tiRuby, gets no bracket colour from the common colours.
const TBracketTarget kBracketTargets[] = {
    {L::tiHTML, TBracketRule::All},   {L::tiDelphi, TBracketRule::All},   {L::tiJAVA, TBracketRule::All},
    {L::tiCpp, TBracketRule::All},    {L::tiPerl, TBracketRule::All},     {L::tiCOBOL, TBracketRule::All},
    {L::tiJSP, TBracketRule::JspComments}, {L::tiVB, TBracketRule::All},  {L::tiShell, TBracketRule::All},
    {L::tiIni, TBracketRule::Keyword1}, {L::tiPHP, TBracketRule::All},    {L::tiIss, TBracketRule::NotSectionOrConstant},
    {L::tiCSS, TBracketRule::First},
};

// One row for each control group of the pages: scheme, inner tab ("" for none), kind, caption,
// property, then optionally a colour property, a follower that takes the same colour, and another
// scheme that holds the colour. For a BracketColour row the property is the left bracket itself.
// Rows are built in table order, so their order is also the order on the page, and an index into
// this table is an index into OwnControls.
const TOwnItem kOwnItems[] = {
    {L::tiSQL, "第1,第2", K::List, "キーワード1", "ReserveWordList"},
    {L::tiSQL, "第1,第2", K::List, "キーワード2", "ConstantWordList"},
    {L::tiSQL, "第3,タグ", K::List, "キーワード3", "VerbWordList"},
    {L::tiSQL, "第3,タグ", K::List, "HTMLタグ", "TagElementList", "HTMLTagColor"},
    {L::tiSQL, "DML,変数", K::List, "トランザクション", "CommitWordList", "Commit"},
    {L::tiSQL, "DML,変数", K::List, "DMLキーワード", "DMLWordList", "DML"},
    {L::tiSQL, "DML,変数", K::List, "変数接頭文字1", "WorkerList1", "Work1"},
    {L::tiSQL, "DML,変数", K::List, "変数接頭文字2", "WorkerList2", "Work2"},
    {L::tiSQL, "", K::Check, "文字列の強調", "Delimitter", "DelimitterColor"},
    {L::tiSQL, "", K::Extensions, "拡張子", "FileExtList"},

    {L::tiHTML, "基本", K::Colour, "TagColor", "TagColor"},
    {L::tiHTML, "基本", K::Colour, "TagAttribute", "TagAttribute"},
    {L::tiHTML, "基本", K::Colour, "TagAttributeValue", "TagAttributeValue", nullptr, "Str"},
    {L::tiHTML, "基本", K::Colour, "実態参照", "Ampersand"},
    {L::tiHTML, "基本", K::Colour, "機種依存文字", "PlatformDependent"},
    {L::tiHTML, "基本", K::Colour, "半角カタカナ", "Kana"},
    {L::tiHTML, " 1 ", K::List, "キーワード1", "ReserveWordList", "Reserve"},
    {L::tiHTML, " 1 ", K::List, "キーワード2", "SecondWordList", "Second"},
    {L::tiHTML, " 2 ", K::List, "キーワード3", "ThirdWordList", "Third"},
    {L::tiHTML, " 2 ", K::List, "キーワード4", "ForthWordList", "Forth"},
    {L::tiHTML, " 3 ", K::List, "キーワード5", "FifthWordList", "Fifth"},
    {L::tiHTML, " 3 ", K::List, "キーワード6", "SixthWordList", "Sixth"},
    {L::tiHTML, " 4 ", K::List, "キーワード7", "SeventhWordList", "Seventh"},
    {L::tiHTML, " 4 ", K::List, "キーワード8", "EighthWordList", "Eighth"},
    {L::tiHTML, " 5 ", K::List, "キーワード9", "NinethWordList", "Nineth"},
    {L::tiHTML, " 5 ", K::List, "キーワード10", "EleventhWordList", "Eleventh"},
    {L::tiHTML, " 6 ", K::List, "キーワード11", "TenthWordList", "Tenth"},
    {L::tiHTML, " 6 ", K::List, "キーワード12", "TagWordList", "TagWord"},
    {L::tiHTML, " 7 ", K::List, "キーワード13", "ThirteenthWordList", "Thirteenth"},
    {L::tiHTML, " 7 ", K::List, "キーワード14", "TwelvethWordList", "Twelveth"},
    {L::tiHTML, "", K::Extensions, "拡張子", "FileExtList"},

    {L::tiDelphi, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiDelphi, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiDelphi, "", K::List, "キーワード3", "VariableWordList"},
    {L::tiDelphi, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiDelphi, "", K::Colour, "文字列", "Str"},

    {L::tiJAVA, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiJAVA, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiJAVA, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiJAVA, "", K::Colour, "囲み文字列", "Str"},

    {L::tiCpp, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiCpp, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiCpp, "", K::Colour, "ﾌﾟﾘﾌﾟﾛｾｯｻ", "PreProcessor"},
    {L::tiCpp, "", K::Check, "コメント有効", "PreComment"},

    {L::tiPerl, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiPerl, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiPerl, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiPerl, "", K::Colour, "変数", "PerlVar"},
    {L::tiPerl, "", K::Colour, "ﾀﾞﾌﾞﾙｺｰﾃｰｼｮﾝ", "DoubleQuotation"},
    {L::tiPerl, "", K::Colour, "ｼﾝｸﾞﾙｺｰﾃｰｼｮﾝ", "SingleQuotation"},
    {L::tiPerl, "", K::Colour, "ﾕｰｻﾞｰ関数", "Ampersand"},
    {L::tiPerl, "", K::Colour, "ﾋｱﾄﾞｷｭﾒﾝﾄ", "Here"},
    {L::tiPerl, "", K::Check, "HTMLﾀｸﾞ強調", "HereHtml"},

    {L::tiCOBOL, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiCOBOL, "", K::List, "キーワード2", "VerbList"},
    {L::tiCOBOL, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiCOBOL, "", K::CobolColour, "コボル枠"},

    {L::tiJSP, "第1,第2", K::List, "キーワード1", "ReserveWordList"},
    {L::tiJSP, "第1,第2", K::List, "キーワード2", "ConstantWordList"},
    {L::tiJSP, "第3", K::List, "キーワード3", "VerbWordList"},
    {L::tiJSP, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiJSP, "", K::Colour, "HTMLタグ", "TagColor", nullptr, "TagElement"},
    {L::tiJSP, "", K::Colour, "TagAttribute", "TagAttribute"},
    {L::tiJSP, "", K::Colour, "TagAttributeValue", "TagAttributeValue", nullptr, "Str"},
    {L::tiJSP, "", K::Colour, "機種依存文字", "PlatformDependent"},
    {L::tiJSP, "", K::Colour, "半角カタカナ", "Kana"},

    {L::tiVB, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiVB, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiVB, "", K::Extensions, "拡張子", "FileExtList"},

    {L::tiShell, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiShell, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiShell, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiShell, "", K::Colour, "Shell変数", "PerlVar"},
    {L::tiShell, "", K::Colour, "ﾀﾞﾌﾞﾙｺｰﾃｰｼｮﾝ", "DoubleQuotation"},
    {L::tiShell, "", K::Colour, "ｼﾝｸﾞﾙｺｰﾃｰｼｮﾝ", "SingleQuotation"},

    {L::tiBat, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiBat, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiBat, "", K::Colour, "ラベル", "Step", nullptr, "Constant"},
    {L::tiBat, "", K::Colour, "ﾀﾞﾌﾞﾙｺｰﾃｰｼｮﾝ", "Str"},
    {L::tiBat, "", K::Colour, "環境変数", "Parc"},

    {L::tiRuby, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiRuby, "", K::List, "キーワード2", "UserKeyWordList"},
    {L::tiRuby, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiRuby, "", K::Colour, "InstanceVar", "InstanceVar"},
    {L::tiRuby, "", K::Colour, "ClassVar", "ClassVar"},
    {L::tiRuby, "", K::Colour, "RubySymbol", "RubySymbol"},
    {L::tiRuby, "", K::Colour, "Regexp", "Regexp"},
    {L::tiRuby, "", K::Colour, "Definition", "Definition"},
    {L::tiRuby, "", K::Colour, "GlobalVar", "GlobalVar"},

    {L::tiPHP, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiPHP, "", K::List, "キーワード2", "ReserveWordList2"},
    {L::tiPHP, "", K::List, "キーワード3", "ReserveWordList3"},
    {L::tiPHP, "", K::List, "HTMLﾀｸﾞ", "ReserveWordList4"},
    {L::tiPHP, "", K::List, "変数接頭文字1", "WorkerList1", "Work1", nullptr, L::tiSQL},
    {L::tiPHP, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiPHP, "", K::Check, "HTMLﾒﾆｭｰ表示", "HTMLMenuFlag"},

    {L::tiIss, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiIss, "", K::List, "キーワード2", "ConstantWordList"},
    {L::tiIss, "", K::List, "キーワード3", "CodeKeywordList"},
    {L::tiIss, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiIss, "", K::BracketColour, "\"[ ]\"で囲まれた語", "["},
    {L::tiIss, "", K::BracketColour, "\"{ }\"で囲まれた語", "{"},
    {L::tiIss, "", K::Colour, "\"で囲まれた語", "Quotation"},

    // The CSS scanner paints ".name" in CssID and "#name" in CssClass: each caption edits the colour
    // of the selectors it names.
    {L::tiCSS, "", K::List, "キーワード1", "ReserveWordList"},
    {L::tiCSS, "", K::List, "キーワード2", "ReserveWordList2"},
    {L::tiCSS, "", K::List, "予約色", "CSSColorWordList"},
    {L::tiCSS, "", K::Extensions, "拡張子", "FileExtList"},
    {L::tiCSS, "", K::Colour, "色,予約色", "CSSColor"},
    {L::tiCSS, "", K::Colour, "クラス名", "CssID"},
    {L::tiCSS, "", K::Colour, "ＩＤ名", "CssClass"},
};

// The pages of the two top tabs.
const std::array<int, 7> kFirstTabPages = {L::tiSQL, L::tiHTML, L::tiDelphi, L::tiJAVA, L::tiCpp, L::tiPerl, L::tiCOBOL};
// This order is the order of the tabs and need not follow the scheme numbers. tiOra, tiIni, tiText
// and tiMailLog have no page at all, yet kStoreOrder includes them, because they take the common
// colours too.
const std::array<int, 8> kSecondTabPages = {L::tiJSP, L::tiVB, L::tiShell, L::tiBat, L::tiRuby, L::tiPHP, L::tiIss, L::tiCSS};
// Indexed by scheme number, not by tab position: the CSS caption is the tenth entry although its
// tab comes last. An empty caption keeps the place of a number that has no page.
const char* const kPageCaptions[TFountainLoader::kBuiltInCount] = {
    "PLSQL", "HTML", "DELPHI", "JAVA", "C/C++", "Perl", "COBOL", "JSP", "VB", "CSS",
    "SHELL", "BAT", "Ruby", "PHP", "", "", "Inno", "", "", ""};
// The order in which the schemes are stored.
const int kStoreOrder[] = {L::tiSQL, L::tiHTML, L::tiDelphi, L::tiJAVA, L::tiCpp, L::tiPerl, L::tiCOBOL,
                           L::tiJSP, L::tiVB, L::tiShell, L::tiBat, L::tiOra, L::tiRuby, L::tiIni,
                           L::tiText, L::tiMailLog, L::tiPHP, L::tiIss, L::tiCSS};

// The HTML of the preview.
const char* const kPreviewSample =
    "<html>\n"
    "<head>\n"
    "<!-- コメント -->\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
    "<title>サンプル</title>\n"
    "</head>\n"
    "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#800080\">\n"
    "<img src=\"image.gif\" width=\"120\" height=\"40\" alt=\"画像\">\n"
    "<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\">\n"
    "<tr>\n"
    "<td>&nbsp;テキスト&amp;</td>";

// The table texts are plain char literals and are read as UTF-8.
QString FountainText(const char* Text) { return QString::fromUtf8(Text); }

// Compares the characters, not the addresses. Null equals nothing, not even another null, so a row
// without a property is never found by name.
bool IsSameName(const char* A, const char* B) { return A && B && std::strcmp(A, B) == 0; }

// Changes the bold flag alone and leaves the other styles of the item, unlike StoreInto, which
// replaces them all.
void SetBoldBit(TFountainColor& Item, bool Bold) {
    TFountainColor::TFontStyles Style = Item.Style();
    Style.setFlag(TFountainColor::fsBold, Bold);
    Item.SetStyle(Style);
}

// The lines of a memo into a string list of the engine (Shift-JIS).
void FillFountainList(QPlainTextEdit& Memo, TStringList& List) {
    // The lines are added to what List already holds, so the caller passes an empty list to get
    // the memo's entries alone.
    for (const QString& Line : TrimmedMemoLines(Memo))
        List.Add(InputToSJIS(Line));
}

// The entries of a string list of the engine as Unicode lines.
QStringList FountainListLines(const TStringList& List) {
    QStringList Lines;
    for (int Index = 0; Index < List.Count(); ++Index)
        Lines << cp932::ToUnicode(List.Strings(Index));
    return Lines;
}

} // namespace

// The three spans view static tables, so they and the strings in them stay valid as long as the
// program runs.
std::span<const TCommonTarget> FountainCommonTargets() { return kCommonTargets; }
std::span<const TBracketTarget> FountainBracketTargets() { return kBracketTargets; }
std::span<const TOwnItem> FountainOwnItems() { return kOwnItems; }

// Builds everything but loads no values; AfterShow does that. The steps depend on each other:
// OwnControls needs its full size before BuildControls writes into it by index, WirePreview needs
// the finished buttons, and the colours are applied when all the controls exist.
TFormFountain::TFormFountain(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, false), FKit(*this) {
    setObjectName(QStringLiteral("FormFountain"));
    setWindowTitle(QStringLiteral("強調表示設定"));
    PreviewFountain = TFountainLoader::CreateFountain(TFountainLoader::tiHTML, this);
    OwnControls.resize(std::size(kOwnItems));
    BuildControls();
    WirePreview();
    ApplyDialogColors(*this, FKit.EditPopupMenu());
    // Nothing is drawn until the first show has filled the pages.
    TopTabs->setUpdatesEnabled(false);
}

// The body runs before the base class deletes the child widgets, so the editor is still there to
// be told.
TFormFountain::~TFormFountain() {
    // The preview lets go of the scheme before the scheme goes.
    if (EditorPreview)
        EditorPreview->SetFountain(nullptr);
}

// Lays out the dialog from top to bottom: the two tabs of scheme pages, the common colours with
// the bracket settings, and the buttons. The controls that are read later are kept in OwnControls,
// Common and the named members; the labels and layouts belong to their parents.
void TFormFountain::BuildControls() {
    auto* Main = new QVBoxLayout(this);
    TopTabs = new QTabWidget(this);
    Main->addWidget(TopTabs, 1);
    const auto AddTop = [this](const QString& Caption, std::span<const int> Pages) {
        auto* Inner = new QTabWidget(TopTabs);
        for (const int Scheme : Pages) {
            // The page is made without a parent; addTab below hands it to Inner.
            QWidget* Page = BuildPage(Scheme);
            Inner->addTab(Page, FountainText(kPageCaptions[Scheme]));
            SchemePages.emplace_back(Scheme, Page);
        }
        TopTabs->addTab(Inner, Caption);
    };
    AddTop(QStringLiteral("標準1"), kFirstTabPages);
    AddTop(QStringLiteral("標準2"), kSecondTabPages);

    // "共通色"
    auto* CommonPanel = new QGroupBox(QStringLiteral("共通色"), this);
    auto* CommonRow = new QHBoxLayout(CommonPanel);
    auto* Colours = new QGroupBox(QStringLiteral("表示色"), CommonPanel);
    auto* Grid = new QGridLayout(Colours);
    // The position in Common is the TCommonColour value. The box of the Url item means underline,
    // not bold, so that item must not go through Show and StoreInto; AfterShow and StoreScheme
    // treat it apart.
    for (int Index = 0; Index < static_cast<int>(Common.size()); ++Index)
        Common[Index] = FKit.NewColourItem(Colours, Index == static_cast<int>(C::Url) ? QStringLiteral("下線")
                                                                                      : QStringLiteral("太字"));
    // An item takes three columns: caption, button and box. Keyword 1 starts at column 4 and ends
    // at 6, so keyword 2 starts at 7 and keyword 3 at 10; column 3 holds their shared caption.
    const auto Place = [Grid, Colours](const QString& Caption, const TColourItemControls& Item, int Row, int Column) {
        Grid->addWidget(new QLabel(Caption, Colours), Row, Column, Qt::AlignRight);
        Grid->addWidget(Item.Button, Row, Column + 1);
        Grid->addWidget(Item.Bold, Row, Column + 2);
    };
    Place(QStringLiteral("コメント"), Common[int(C::Comment)], 0, 0);
    Grid->addWidget(new QLabel(QStringLiteral("キーワード"), Colours), 0, 3, Qt::AlignRight);
    Place(QStringLiteral("1"), Common[int(C::Keyword1)], 0, 4);
    Place(QStringLiteral("2"), Common[int(C::Keyword2)], 0, 7);
    Place(QStringLiteral("3"), Common[int(C::Keyword3)], 0, 10);
    Place(QStringLiteral("記号"), Common[int(C::Symbol)], 1, 0);
    Place(QStringLiteral("数字"), Common[int(C::Number)], 1, 4);
    Place(QStringLiteral("URI, Mail"), Common[int(C::Url)], 1, 7);
    CommonRow->addWidget(Colours, 1);
    auto* Brackets = new QGroupBox(QStringLiteral("対応する '（'"), CommonPanel);
    auto* BracketGrid = new QGridLayout(Brackets);
    CheckKakko = new QCheckBox(QStringLiteral("強調する"), Brackets);
    ButtonKakkoColour = FKit.NewColourButton(Brackets);
    CheckKakkoBold = new QCheckBox(QStringLiteral("太字"), Brackets);
    CheckParenComment = new QCheckBox(QStringLiteral("コメント除外"), Brackets);
    BracketGrid->addWidget(CheckKakko, 0, 0);
    BracketGrid->addWidget(ButtonKakkoColour, 0, 1);
    BracketGrid->addWidget(CheckKakkoBold, 0, 2);
    BracketGrid->addWidget(CheckParenComment, 1, 0, 1, 3);
    CommonRow->addWidget(Brackets);
    Main->addWidget(CommonPanel);

    auto* Buttons = new QHBoxLayout;
    ButtonDefault = new QPushButton(QStringLiteral("デフォルトに戻す"), this);
    ButtonOK = new QPushButton(QStringLiteral("設定"), this);
    ButtonCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    ButtonApply = new QPushButton(QStringLiteral("適用"), this);
    ButtonOK->setDefault(true);
    Buttons->addWidget(ButtonDefault);
    Buttons->addStretch();
    Buttons->addWidget(ButtonOK);
    Buttons->addWidget(ButtonCancel);
    Buttons->addWidget(ButtonApply);
    Main->addLayout(Buttons);
    // A store that fails says why in a box; nothing escapes a button's click.
    const auto Guarded = [this](const std::function<void()>& Work) {
        try {
            Work();
        } catch (const std::exception& Error) {
            ShowMessageW(QString::fromLocal8Bit(Error.what()), this);
        }
    };
    connect(ButtonDefault, &QPushButton::clicked, this, [this, Guarded] { Guarded([this] { ResetColors(); }); });
    // OKClick is not wrapped in Guarded: it catches for itself, because a failure must also keep
    // the dialog open.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(ButtonApply, &QPushButton::clicked, this, [this, Guarded] { Guarded([this] { ApplyColouring(); }); });
}

// Makes the page of one scheme: the rows that name a tab go into inner tabs, and the rows with an
// empty tab stand beside them. tiSQL gets three inner tabs with its check box and extensions next
// to them; tiDelphi names no tab and shows just the one set of rows.
QWidget* TFormFountain::BuildPage(int Scheme) {
    auto* Page = new QWidget;
    auto* Layout = new QVBoxLayout(Page);
    // The inner tabs of the page, in the order of the rows.
    QStringList Tabs;
    // Each name is taken once, where it first appears in the table. The first character is read
    // without a null test, so a row without a tab needs "" and not null.
    for (const TOwnItem& Item : FountainOwnItems())
        if (Item.Scheme == Scheme && *Item.Tab && !Tabs.contains(FountainText(Item.Tab)))
            Tabs << FountainText(Item.Tab);
    auto* Row = new QHBoxLayout;
    if (!Tabs.isEmpty()) {
        auto* Inner = new QTabWidget(Page);
        for (const QString& Tab : Tabs) {
            auto* Host = new QWidget(Inner);
            // BuildRows compares bytes with the table's text, so the name goes back to UTF-8. The
            // temporary byte array lives until the call returns, and BuildRows keeps no pointer to
            // it.
            BuildRows(Host, Scheme, Tab.toUtf8().constData());
            Inner->addTab(Host, Tab);
        }
        Row->addWidget(Inner, 1);
    }
    auto* Own = new QWidget(Page);
    BuildRows(Own, Scheme, "");
    // The spare width goes to the inner tabs if there are some, otherwise to these rows.
    Row->addWidget(Own, Tabs.isEmpty() ? 1 : 0);
    Layout->addLayout(Row, 1);
    // The preview is made here and nowhere else, and AfterShow uses it without a test. tiHTML
    // therefore has to stay in one of the two page lists.
    if (Scheme == L::tiHTML) {
        // Beside the lists, not below them: below, the page would be the one that makes the dialog
        // taller than a small screen.
        EditorPreview = new TMorvaEditorSP(Page);
        EditorPreview->setObjectName(QStringLiteral("EditorPreview"));
        EditorPreview->setMinimumSize(320, 200);
        Row->addWidget(EditorPreview, 1);
    }
    return Page;
}

// Creates the controls of the rows that match both scheme and tab, and leaves them in OwnControls
// under the row's index. Members that a kind does not need stay null; loading, storing and wiring
// test the button pointer for that reason. Memos become columns of the row, while single colours
// and check boxes share the grid Side.
void TFormFountain::BuildRows(QWidget* Host, int Scheme, const char* Tab) {
    auto* Row = new QHBoxLayout(Host);
    auto* Side = new QGridLayout;
    Row->addLayout(Side); // taken back out below when the rows have no colour items
    int SideRow = 0;
    for (std::size_t Index = 0; Index < std::size(kOwnItems); ++Index) {
        const TOwnItem& Item = kOwnItems[Index];
        if (Item.Scheme != Scheme || std::strcmp(Item.Tab, Tab) != 0)
            continue;
        TOwnControls& Controls = OwnControls[Index];
        const QString Caption = FountainText(Item.Caption);
        switch (Item.Kind) {
        // Both kinds look alike here. They part later: a List goes through a property of the
        // scheme as Unicode lines, Extensions through a string list in Shift-JIS.
        case K::List:
        case K::Extensions: {
            auto* Column = new QVBoxLayout;
            Column->addWidget(new QLabel(Caption, Host));
            Controls.Memo = NewListMemo(Host, QSize(110, 120), QSize(140, 160));
            Column->addWidget(Controls.Memo, 1);
            // A colour of the list's own goes under its memo; a list without one gets the memo
            // alone.
            if (Item.Colour) {
                Controls.Item = FKit.NewColourItem(Host);
                auto* Colour = new QHBoxLayout;
                Colour->addWidget(Controls.Item.Button);
                Colour->addWidget(Controls.Item.Bold);
                Colour->addStretch();
                Column->addLayout(Colour);
            }
            Row->addLayout(Column);
            break;
        }
        case K::Colour:
        case K::BracketColour:
            Controls.Item = FKit.NewColourItem(Host);
            // The three cells share one grid row, so the row number moves on only with the last of
            // them.
            Side->addWidget(new QLabel(Caption, Host), SideRow, 0);
            Side->addWidget(Controls.Item.Button, SideRow, 1);
            Side->addWidget(Controls.Item.Bold, SideRow++, 2);
            break;
        case K::CobolColour:
            // This item has a button but no box. Its Bold pointer stays null, so Show and
            // StoreInto must not be called for it; the code reads and sets the button directly.
            Controls.Item.Button = FKit.NewColourButton(Host);
            Side->addWidget(new QLabel(Caption, Host), SideRow, 0);
            Side->addWidget(Controls.Item.Button, SideRow++, 1);
            break;
        case K::Check:
            Controls.Check = new QCheckBox(Caption, Host);
            Side->addWidget(Controls.Check, SideRow, 0);
            // With a colour, the button and its box stand in the same row as the check box, as for
            // "Delimitter" of tiSQL.
            if (Item.Colour) {
                Controls.Item = FKit.NewColourItem(Host);
                Side->addWidget(Controls.Item.Button, SideRow, 1);
                Side->addWidget(Controls.Item.Bold, SideRow, 2);
            }
            ++SideRow;
            break;
        }
    }
    // The colour items stand right of the memos.
    Row->removeItem(Side);
    // removeItem gave the grid back, so it has to be added again or deleted. The widgets in it
    // belong to Host and do not depend on the grid. Row SideRow is the first one unused, and its
    // stretch pushes the items to the top.
    if (SideRow > 0) {
        Side->setRowStretch(SideRow, 1);
        Row->addLayout(Side);
    } else {
        delete Side;
    }
    Row->addStretch();
}

// Finds the controls by the Property column alone; a name that stands only in the Colour column,
// such as "HTMLTagColor", is not found. The pointer leads into OwnControls and would dangle if
// that were resized. No matching row gives null.
const TFormFountain::TOwnControls* TFormFountain::OwnControlsOf(int Scheme, const char* Property) const {
    for (std::size_t Index = 0; Index < std::size(kOwnItems); ++Index)
        if (kOwnItems[Index].Scheme == Scheme && IsSameName(kOwnItems[Index].Property, Property))
            return &OwnControls[Index];
    return nullptr;
}

// The common panel has no buttons for the three tag colours, so those of the HTML page serve for
// them. A colour chosen there also reaches the "TagColor" of tiSQL, tiOra, tiIni and tiPHP when
// the schemes are stored. The three rows must stay in kOwnItems, as the pointers found are used
// untested. The returned struct is a copy, but its pointers lead to the same controls.
TColourItemControls TFormFountain::CommonControls(TCommonColour Colour) const {
    switch (Colour) {
    case C::Tag: return OwnControlsOf(L::tiHTML, "TagColor")->Item;
    case C::TagAttribute: return OwnControlsOf(L::tiHTML, "TagAttribute")->Item;
    case C::TagValue: return OwnControlsOf(L::tiHTML, "TagAttributeValue")->Item;
    default: return Common[static_cast<std::size_t>(Colour)];
    }
}

void TFormFountain::WirePreview() {
    // The HTML page's colour items act on the same-named items of the preview scheme at once.
    for (std::size_t Index = 0; Index < std::size(kOwnItems); ++Index) {
        const TOwnItem& Item = kOwnItems[Index];
        const TOwnControls& Controls = OwnControls[Index];
        // A Colour row names its colour item as the property. In the other kinds the property is
        // something else, for instance the word list "ReserveWordList", and the colour item, here
        // "Reserve", stands in the Colour column.
        const char* Property = Item.Kind == K::Colour ? Item.Property : Item.Colour;
        // Rows without a colour drop out here, as the extensions do. The two names at the end are
        // left out as well, so a change to those items does not recolour the preview.
        if (Item.Scheme != L::tiHTML || !Property || !Controls.Item.Button || IsSameName(Property, "PlatformDependent") ||
            IsSameName(Property, "Kana"))
            continue;
        const char* Follower = Item.Follower;
        // A copy for the handlers, which run long after this loop. It holds only pointers to the
        // controls, and the names point into the static table, so capturing them by value is
        // enough.
        const TColourItemControls Pair = Controls.Item;
        Pair.Button->OnColorChange = [this, Property, Follower, Pair] {
            // The follower is often null and is then passed over; so is a name the preview scheme
            // does not have. "TagAttributeValue" takes "Str" along in this way.
            for (const char* Name : {Property, Follower})
                if (TFountainColor* Target = Name ? ColourItemOf(*PreviewFountain, Name) : nullptr)
                    Target->SetColor(Pair.Button->Color());
        };
        connect(Pair.Bold, &QCheckBox::toggled, this, [this, Property, Follower](bool Bold) {
            for (const char* Name : {Property, Follower})
                if (TFountainColor* Target = Name ? ColourItemOf(*PreviewFountain, Name) : nullptr)
                    SetBoldBit(*Target, Bold);
        });
    }
    // The comment colour paints every bracket item of the preview.
    const TColourItemControls Comment = Common[int(C::Comment)];
    Comment.Button->OnColorChange = [this, Comment] {
        // The brackets are fetched at each change, not when the handler is wired, so the loop
        // covers the items the scheme has at that moment.
        TFountainBracketCollection& Brackets = *PreviewFountain->Brackets();
        for (int Index = 0; Index < Brackets.Count(); ++Index)
            Brackets.Items(Index)->ItemColor()->SetColor(Comment.Button->Color());
    };
    connect(Comment.Bold, &QCheckBox::toggled, this, [this](bool Bold) {
        TFountainBracketCollection& Brackets = *PreviewFountain->Brackets();
        // Sets the whole style, bold or none, while the handlers of the page's items above change
        // just the bold flag.
        for (int Index = 0; Index < Brackets.Count(); ++Index)
            Brackets.Items(Index)->ItemColor()->SetStyle(Bold ? TFountainColor::TFontStyles(TFountainColor::fsBold)
                                                              : TFountainColor::TFontStyles());
    });
}

// Runs once, from the event queue, after the first show. The preview is set up first because it
// needs no loader; without a loader the method stops there and the controls keep the state they
// were built with.
void TFormFountain::AfterShow() {
    TopTabs->setCurrentIndex(0);
    // Drawing resumes whatever happens on the way.
    struct TResumeDrawing {
        QTabWidget* Tabs;
        // Runs on the early return and on an exception too; otherwise the tabs would stay undrawn
        // after the constructor switched their updates off.
        ~TResumeDrawing() {
            Tabs->setUpdatesEnabled(true);
            Tabs->update();
        }
    } const resume{TopTabs};
    ApplyDialogEditorProps(*EditorPreview);
    EditorPreview->setContextMenuPolicy(Qt::NoContextMenu);
    EditorPreview->SetFountain(PreviewFountain);
    EditorPreview->ShowScrollBars(TEditor::ssBoth);
    // The sample is a UTF-8 literal, while the editor's lines take Shift-JIS text, hence the two
    // conversions.
    EditorPreview->Lines()->SetText(cp932::FromUnicode(FountainText(kPreviewSample)));
    EditorPreview->SetReadOnly(true);
    TFountainLoader* Loader = CurrentFountainLoader();
    if (!Loader)
        return;
    // There is one set of common controls for all the schemes, so their starting values have to
    // come from a single scheme, and this is the one. Applying then spreads them: if another
    // scheme had a different comment colour, it takes the one shown here, even when nobody touched
    // the button.
    const TSQLFountain3& Sql = *Loader->GetSQLFountain();
    Common[int(C::Comment)].Show(*Sql.Comment());
    Common[int(C::Keyword1)].Show(*Sql.Reserve());
    Common[int(C::Keyword2)].Show(*Sql.Constant());
    Common[int(C::Keyword3)].Show(*Sql.Verb());
    Common[int(C::Symbol)].Show(*Sql.Symbol());
    Common[int(C::Number)].Show(*Sql.Int());
    Common[int(C::Url)].Button->SetColor(Sql.Url()->Color());
    // The box stands for the underline flag here; Show would have read the bold flag.
    Common[int(C::Url)].Bold->setChecked(Sql.Url()->Style().testFlag(TFountainColor::fsUnderline));
    CheckKakko->setChecked(Prefs.FKakko);
    // A stored number that yields no colour shows as red.
    ButtonKakkoColour->SetColor(NumberToColor(Prefs.FKakkoColor).value_or(QColor(Qt::red)));
    CheckKakkoBold->setChecked(Prefs.FKakkoBold);
    CheckParenComment->setChecked(Prefs.FParenComment);
    LoadControls();
}

// Fills the controls of every row of kOwnItems from the loader's schemes, then brings the preview
// into line. It reads only; the way back is StoreScheme, which has to treat each kind to match.
void TFormFountain::LoadControls() {
    TFountainLoader* Loader = CurrentFountainLoader();
    if (!Loader)
        return;
    for (std::size_t Index = 0; Index < std::size(kOwnItems); ++Index) {
        const TOwnItem& Item = kOwnItems[Index];
        const TOwnControls& Controls = OwnControls[Index];
        TFountain& Scheme = *Loader->Fountain(Item.Scheme);
        // A negative ColourScheme means the row's own scheme. The tiPHP row of "WorkerList1" shows
        // the word list of tiPHP but the colour "Work1" of tiSQL.
        TFountain& ColourScheme = *Loader->Fountain(Item.ColourScheme >= 0 ? Item.ColourScheme : Item.Scheme);
        switch (Item.Kind) {
        case K::List:
            ShowMemoLines(*Controls.Memo, WordListOf(Scheme, Item.Property));
            break;
        case K::Extensions:
            // The extensions come from the loader's lists, not from the scheme. SaveControls keeps
            // the two in step with CopyExtListsFromFountains.
            ShowMemoLines(*Controls.Memo, FountainListLines(Loader->ExtList(Item.Scheme)));
            break;
        case K::Colour:
            Controls.Item.Show(*ColourItemOf(Scheme, Item.Property));
            break;
        case K::Check:
            // This one box shows the variable SQLDelimitterCopy instead of the scheme's property;
            // SaveControls refreshes the variable after storing.
            Controls.Check->setChecked(IsSameName(Item.Property, "Delimitter") ? SQLDelimitterCopy
                                                                               : Scheme.property(Item.Property).toBool());
            break;
        case K::BracketColour: {
            const TFountainBracketCollection& Brackets = *Scheme.Brackets();
            // The bracket is looked up by its left part, and the first match is shown. If the
            // scheme has no such bracket, the controls stay as they were.
            for (int Bracket = 0; Bracket < Brackets.Count(); ++Bracket)
                if (Brackets.Items(Bracket)->LeftBracket() == Item.Property) {
                    Controls.Item.Show(*Brackets.Items(Bracket)->ItemColor());
                    break;
                }
            break;
        }
        case K::CobolColour:
            // The COBOL colour is a setting and not a colour item of the scheme. A number that
            // yields no colour shows as gray.
            Controls.Item.Button->SetColor(NumberToColor(Prefs.FCobolColor).value_or(QColor(Qt::gray)));
            break;
        }
        // Serves the List and Check rows that have a colour beside their main control. Colour rows
        // leave this column empty, having shown their item already.
        if (Item.Colour && Controls.Item.Button)
            Controls.Item.Show(*ColourItemOf(ColourScheme, Item.Colour));
    }
    // The preview takes the HTML scheme's tag colours and its first two brackets.
    TFountain& Html = *Loader->Fountain(L::tiHTML);
    // The handlers of WirePreview cannot be relied on for the starting state: a check box signals
    // only when its state changes, so a box that was already right would pass nothing on.
    for (const char* Name : {"TagColor", "TagAttribute", "TagAttributeValue", "Str"})
        ColourItemOf(*PreviewFountain, Name)->Assign(ColourItemOf(Html, Name));
    const TFountainBracketCollection& From = *Html.Brackets();
    TFountainBracketCollection& To = *PreviewFountain->Brackets();
    // Stops at the shortest of the three limits: with three brackets in the HTML scheme and one in
    // the preview, only one is copied.
    for (int Index = 0; Index < 2 && Index < From.Count() && Index < To.Count(); ++Index)
        To.Items(Index)->SetItemColor(From.Items(Index)->ItemColor());
}

// Copies the controls into one scheme in four steps: common colours, brackets, the scheme's own
// rows, and the few items that have no control. It writes to the scheme in memory only;
// SaveControls does the saving. The update scope lasts until the method returns and so spans all
// the changes.
void TFormFountain::StoreScheme(TFountainLoader& Loader, int Index) {
    TFountain& Scheme = *Loader.Fountain(Index);
    const TSchemeUpdateScope update(Scheme);
    for (const TCommonTarget& Target : FountainCommonTargets()) {
        if (Target.Scheme != Index)
            continue;
        TFountainColor& Item = *ColourItemOf(Scheme, Target.Property);
        const TColourItemControls Controls = CommonControls(Target.Colour);
        // The box means underline for this colour, so StoreInto, which would make the link bold,
        // cannot be used. The style is replaced as a whole here too.
        if (Target.Colour == C::Url) {
            Item.SetColor(Controls.Button->Color());
            Item.SetStyle(Controls.Bold->isChecked() ? TFountainColor::TFontStyles(TFountainColor::fsUnderline)
                                                     : TFountainColor::TFontStyles());
        } else {
            Controls.StoreInto(Item);
        }
    }
    for (const TBracketTarget& Target : FountainBracketTargets()) {
        if (Target.Scheme != Index)
            continue;
        TFountainBracketCollection& Brackets = *Scheme.Brackets();
        for (int Bracket = 0; Bracket < Brackets.Count(); ++Bracket) {
            const std::string& Left = Brackets.Items(Bracket)->LeftBracket();
            // Works out the rule for one bracket. For tiIss, "[" and "{" are passed over because
            // they have colours of their own in the rows below, and the other brackets take the
            // comment colour. For tiCSS only bracket 0 takes it, and for tiJSP only the two
            // comment forms do. Keyword1 takes every bracket but gives it the colour of keyword 1.
            const bool Takes = Target.Rule == TBracketRule::All || Target.Rule == TBracketRule::Keyword1 ||
                               (Target.Rule == TBracketRule::First && Bracket == 0) ||
                               (Target.Rule == TBracketRule::JspComments && (Left == "<!--" || Left == "<%--")) ||
                               (Target.Rule == TBracketRule::NotSectionOrConstant && Left != "[" && Left != "{");
            if (Takes)
                CommonControls(Target.Rule == TBracketRule::Keyword1 ? C::Keyword1 : C::Comment)
                    .StoreInto(*Brackets.Items(Bracket)->ItemColor());
        }
    }
    for (std::size_t Row = 0; Row < std::size(kOwnItems); ++Row) {
        const TOwnItem& Item = kOwnItems[Row];
        if (Item.Scheme != Index)
            continue;
        const TOwnControls& Controls = OwnControls[Row];
        switch (Item.Kind) {
        case K::List:
            // The memo replaces the whole word list, so a line deleted in it is gone from the
            // scheme; an empty memo gives an empty list.
            SetWordListOf(Scheme, Item.Property, TrimmedMemoLines(*Controls.Memo));
            break;
        case K::Extensions: {
            // Made afresh for each row, since FillFountainList only adds. The loader's own lists
            // do not change yet; SaveControls copies them from the schemes later.
            TStringList Extensions;
            FillFountainList(*Controls.Memo, Extensions);
            Scheme.SetFileExtList(Extensions);
            break;
        }
        case K::Colour:
            Controls.Item.StoreInto(*ColourItemOf(Scheme, Item.Property));
            // The follower gets the same colour and style, so one pair of controls keeps both
            // items equal: in tiBat, "Step" takes "Constant" along.
            if (Item.Follower)
                Controls.Item.StoreInto(*ColourItemOf(Scheme, Item.Follower));
            break;
        case K::Check:
            Scheme.setProperty(Item.Property, Controls.Check->isChecked());
            break;
        case K::BracketColour: {
            TFountainBracketCollection& Brackets = *Scheme.Brackets();
            // Stores into each bracket with this left part, while LoadControls shows the first
            // one.
            for (int Bracket = 0; Bracket < Brackets.Count(); ++Bracket)
                if (Brackets.Items(Bracket)->LeftBracket() == Item.Property)
                    Controls.Item.StoreInto(*Brackets.Items(Bracket)->ItemColor());
            break;
        }
        case K::CobolColour:
            break; // a setting: SaveColorFlags takes it
        }
        // The counterpart of the last step in LoadControls, with the same choice of scheme: the
        // tiPHP row that names tiSQL writes its colour there and not into the scheme being stored.
        if (Item.Colour && Controls.Item.Button)
            Controls.Item.StoreInto(
                *ColourItemOf(*Loader.Fountain(Item.ColourScheme >= 0 ? Item.ColourScheme : Index), Item.Colour));
    }
    // These two schemes have no page and so no control for this item; it gets a fixed colour, and
    // its style stays as it is.
    if (Index == L::tiOra || Index == L::tiIni)
        ColourItemOf(Scheme, "TagElement")->SetColor(Qt::black);
    // tiMailLog has no page either and takes these two items from tiJSP. That works only because
    // kStoreOrder puts tiJSP first; the other way round it would take the colours from before this
    // change.
    if (Index == L::tiMailLog)
        for (const char* Name : {"PlatformDependent", "Kana"})
            ColourItemOf(Scheme, Name)->Assign(ColourItemOf(*Loader.Fountain(L::tiJSP), Name));
}

// Moves all the controls into the schemes, then saves the schemes and the extension lists. Without
// a loader nothing is stored. An exception leaves the method at once, so the schemes may already
// be changed in memory while the saving has not been done.
void TFormFountain::SaveControls() {
    TFountainLoader* Loader = CurrentFountainLoader();
    if (!Loader)
        return;
    for (const int Index : kStoreOrder) {
        StoreScheme(*Loader, Index);
        if (Index == L::tiSQL) {
            TSQLFountain3& Sql = *Loader->GetSQLFountain();
            // Both steps need the "Delimitter" value that StoreScheme has just set: the copy is
            // what LoadControls shows, and the brackets are rebuilt with the new value in place.
            SQLDelimitterCopy = Sql.Delimitter();
            Sql.RebuildBrackets();
        }
    }
    // Comes after the loop, when the other schemes hold their new colours, and before the saving,
    // so that the derived colours are in place by then.
    Loader->DeriveXMLFountainColors();
    Loader->SaveToRegistry();
    // StoreScheme put the new extensions into the schemes only. Without this copy the next call
    // would save the loader's old lists.
    Loader->CopyExtListsFromFountains();
    Loader->SaveExtLists();
}

// Takes the settings that belong to no scheme, writes them, and goes on to the schemes. The flag
// set here says that the user has colours of his own; ResetColors clears it again. Without a
// settings form nothing is written here, but SaveControls still runs.
void TFormFountain::SaveColorFlags() {
    UserDefFlgFountain = true;
    Prefs.FKakko = CheckKakko->isChecked();
    Prefs.FKakkoColor = ColorToNumber(ButtonKakkoColour->Color());
    Prefs.FKakkoBold = CheckKakkoBold->isChecked();
    Prefs.FParenComment = CheckParenComment->isChecked();
    // The COBOL button has no member of its own; it is found by the kind of its row.
    for (std::size_t Index = 0; Index < std::size(kOwnItems); ++Index)
        if (kOwnItems[Index].Kind == K::CobolColour)
            Prefs.FCobolColor = ColorToNumber(OwnControls[Index].Item.Button->Color());
    if (TQuilletSettingsParts* Host = MainSettingsForm()) {
        Host->RegisterSettings();
        // WriteNamedPrefItem gets just a name, so the variables have to hold their new values
        // before this loop. A setting added above needs its name here too, or it lasts only as
        // long as the program runs.
        for (const char* Name : {"UserDefFlgFountain", "FKakko", "FKakkoColor", "FKakkoBold", "FCobolColor", "FParenComment"})
            WriteNamedPrefItem(*Host->RegManager1, Name);
    }
    SaveControls();
}

// The order matters: the schemes are stored first, the user's schemes then take their base colours
// from them, and the windows are told last, when everything they may read is up to date.
// Exceptions pass through to the caller, and both callers catch them; the wait cursor ends either
// way.
void TFormFountain::ApplyColouring() {
    const TWaitCursor hourglass;
    SaveColorFlags();
    ReapplyBaseColorsToUserFountains(ProgramUserFountains());
    BroadcastToAllForms(kColouringChangedMessage);
}

bool TFormFountain::ResetColors() {
    // The answer 2 ends the method with nothing changed and the dialog still open, because the
    // closing object below does not exist yet.
    if (ShowConfirmOKCancel(this, QString(), QStringLiteral("設定を、デフォルトに戻します。\n処理を継続しますか?")) == 2)
        return false;
    // Closes the dialog on every way out from here on, an exception included, since its controls
    // still show the colours from before the reset. It is declared before the wait cursor and
    // therefore destroyed after it, so the cursor is back to normal when the dialog closes.
    struct TCloseAfterReset {
        TFormFountain* Dialog;
        ~TCloseAfterReset() { Dialog->close(); }
    } const closeAfter{this};
    const TWaitCursor hourglass;
    // Cleared and written before the new loader is asked for, so that the loader is made with the
    // flag already off.
    UserDefFlgFountain = false;
    if (TQuilletSettingsParts* Host = MainSettingsForm()) {
        Host->RegisterSettings();
        WriteNamedPrefItem(*Host->RegManager1, "UserDefFlgFountain");
        // Editors take the new loader's schemes of their types; the message below chooses again.
        Host->NewFountainLoader();
    }
    // Comes after the loader was replaced, so the user's schemes take their base colours from the
    // new one.
    ReapplyBaseColorsToUserFountains(ProgramUserFountains());
    BroadcastToAllForms(kColouringChangedMessage);
    return true;
}

void TFormFountain::OKClick() {
    // The dialog closes only once everything was stored; otherwise it says why and stays.
    try {
        ApplyColouring();
    } catch (const std::exception& Error) {
        ShowMessageW(QString::fromLocal8Bit(Error.what()), this);
        return;
    }
    close();
}

void TFormFountain::showEvent(QShowEvent* Event) {
    TFormOwnedForm::showEvent(Event);
    if (FShownOnce)
        return;
    // Set before the call is queued, so that a second show cannot queue another. Later shows skip
    // the loading, and edits not yet applied stay in the controls.
    FShownOnce = true;
    // Queued, so that the show event is finished before the pages are filled. If the dialog is
    // destroyed first, Qt drops the call, as the dialog is its receiver.
    QMetaObject::invokeMethod(this, [this] { AfterShow(); }, Qt::QueuedConnection);
}

void TFormFountain::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        // Closes like the "キャンセル" button: closeEvent runs, and nothing from the controls is
        // stored.
        close();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}

void TFormFountain::closeEvent(QCloseEvent* Event) {
    // Runs for every accepted or refused way of closing, cancelling included: the custom colours
    // belong to the colour dialog, not to the edits that cancelling gives up.
    FKit.SaveCustomColours();
    TFormOwnedForm::closeEvent(Event);
}
