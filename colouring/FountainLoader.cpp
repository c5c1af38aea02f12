/*
 * Keeps a table of twenty colouring schemes and builds a scheme when it is first asked for.
 * Fountain returns the filled slot or lets Make create the scheme, read its stored settings and
 * copy colours from the schemes it depends on. SQL is the root of those copies, so it has to
 * exist, with its stored settings read, before the INI, mail, text, CSS and XML schemes take
 * theirs; XML needs HTML as well. The extension lists are kept and stored apart from the schemes,
 * and CopyExtListsFromFountains carries the schemes' own extensions over to them.
 */
#include "colouring/FountainLoader.h"

#include "colouring/BatFountain.h"
#include "colouring/COBOLFountain.h"
#include "colouring/CSSFountain.h"
#include "colouring/CppFountain.h"
#include "colouring/DelphiFountain.h"
#include "colouring/FountainSettings.h"
#include "colouring/IniFountain.h"
#include "colouring/IssFountain.h"
#include "colouring/JAVAFountain.h"
#include "colouring/JSPFountain.h"
#include "colouring/MailLogFountain.h"
#include "colouring/MorvaHTMLFountain.h"
#include "colouring/OraFountain.h"
#include "colouring/PHPFountain.h"
#include "colouring/PerlFountain.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/ProfileIni.h"
#include "colouring/RubyFountain.h"
#include "colouring/SQLFountain3.h"
#include "colouring/ShellFountain.h"
#include "colouring/TextFountain.h"
#include "colouring/VBFountain.h"
#include "colouring/XMLFountain.h"

#include <initializer_list>

namespace {

// One row per scheme; the position of the row is the type index.
struct TSlotInfo {
    // Serves as object name and as the name the scheme is stored and exported under, so a changed
    // name no longer finds settings saved before.
    const char* Component;
    const char* Display;
    // Comma text, dots included, handed whole to SetCommaText.
    const char* DefaultExts;
    const char* ExtKey; // null: the list is fixed
    bool Stored;        // kept in the registry
};

// The rows have to follow the order of TTypeIndex, because the table is indexed with it directly:
// kSlots[tiCSS] is row 9, CSSFountain1.
const TSlotInfo kSlots[TFountainLoader::kBuiltInCount] = {
    {"SQLFountain1", "PLSQL用強調ファイル", ".spc,.sql", "SQLFountainExtList", true},
    {"MorvaHTMLFountain1", "HTML用強調ファイル", ".htm,.html,.shtml", "MorvaHTMLFountainExtList", true},
    {"DelphiFountain1", "DELPHI用強調ファイル", ".dfm,.dpr,.inc,.pas", "DelphiFountainExtList", true},
    {"JAVAFountain1", "JAVA用強調ファイル", ".class,.java,.js", "JAVAFountainExtList", true},
    {"CppFountain1", "C/C++用強調ファイル", ".c,.cpp,.h,.hpp", "CppFountainExtList", true},
    {"PerlFountain1", "PERL用強調ファイル", ".cgi,.pl,.pm,.pod", "PerlFountainExtList", true},
    {"COBOLFountain1", "COBOL用強調ファイル", ".cbl,.cob,.pco", "COBOLFountainExtList", true},
    {"JSPFountain2", "JSP用強調ファイル", ".jsp", "JSPFountainExtList", true},
    {"VBFountain1", "VB用強調ファイル", ".bas", "VBFountainExtList", true},
    {"CSSFountain1", "CSS用強調ファイル", ".css", "CSSFountainExtList", true},
    {"ShellFountain1", "UnixShell用強調ファイル", ".sh", "ShellFountainExtList", true},
    {"BatFountain1", "Bat用強調ファイル", ".bat", "BatFountainExtList", true},
    {"RubyFountain1", "Ruby用強調ファイル", ".rb,.wrb", "RubyFountainExtList", true},
    {"PHPFountain1", "PHP用強調ファイル", ".php,.phps", "PHPFountainExtList", true},
    {"OraFountain1", "ORA用強調ファイル", ".ora", "OraFountainExtList", false},
    {"IniFountain1", "INI用強調ファイル", ".ini", "IniFountainExtList", false},
    {"IssFountain1", "INNO用強調ファイル", ".isl,.iss", "IssFountainExtList", true},
    {"XMLFountain1", "XML用強調ファイル", ".xml", nullptr, false},
    {"TextFountain1", "Text用強調ファイル", ".txt", "TextFountainExtList", false},
    {"MailLogFountain1", "Mail用強調ファイル", ".eml,.log", "MailLogFountainExtList", false},
};

using L = TFountainLoader;
using TOrder = std::initializer_list<int>;
// The first list that holds an extension wins, so the order decides ties: with ".inc" in both the
// C++ and the Delphi list, a file opens as C++.
const TOrder kLookupOrder = {L::tiBat, L::tiCOBOL, L::tiCpp,  L::tiDelphi, L::tiXML,  L::tiIni,  L::tiIss,
                             L::tiJAVA, L::tiJSP,  L::tiMailLog, L::tiOra, L::tiPerl, L::tiPHP, L::tiRuby,
                             L::tiShell, L::tiSQL, L::tiText, L::tiVB, L::tiHTML, L::tiCSS};
// SQL comes first because later schemes copy its colours. XML may stand before HTML, since making
// XML makes HTML on the way.
const TOrder kMakeOrder = {L::tiSQL,  L::tiBat,     L::tiCOBOL, L::tiCpp,  L::tiDelphi, L::tiXML, L::tiIni,
                           L::tiIss,  L::tiJAVA,    L::tiJSP,   L::tiMailLog, L::tiOra, L::tiPerl, L::tiPHP,
                           L::tiRuby, L::tiShell,   L::tiText,  L::tiVB,   L::tiHTML,  L::tiCSS};
// XML is left out: it has no settings key to write to.
const TOrder kExtListWriteOrder = {L::tiBat,  L::tiCOBOL, L::tiCpp,  L::tiCSS,   L::tiDelphi, L::tiIni, L::tiIss,
                                   L::tiJAVA, L::tiJSP,   L::tiMailLog, L::tiOra, L::tiPerl, L::tiPHP, L::tiRuby,
                                   L::tiShell, L::tiSQL,  L::tiText, L::tiVB,    L::tiHTML};
// Has to name exactly the rows marked Stored, fifteen of them; ReadStored ignores the rest, so
// anything else written here would not be read back.
const TOrder kRegistryWriteOrder = {L::tiBat, L::tiCOBOL, L::tiCpp,  L::tiCSS,   L::tiDelphi, L::tiIss, L::tiJAVA,
                                    L::tiJSP, L::tiPerl,  L::tiPHP,  L::tiRuby,  L::tiShell,  L::tiSQL, L::tiVB,
                                    L::tiHTML};
// SQL leads so that its URL colour is up to date before the others are read. HTML and CSS are
// absent; they read their stored settings when they are made.
const TOrder kRegistryReadOrder = {L::tiSQL,  L::tiDelphi, L::tiJAVA, L::tiCpp,   L::tiPerl, L::tiCOBOL, L::tiJSP,
                                   L::tiVB,   L::tiIss,    L::tiShell, L::tiBat,  L::tiRuby, L::tiPHP};
// All twenty schemes, including those the registry does not keep.
const TOrder kIniFileOrder = {L::tiBat,  L::tiCOBOL, L::tiCpp,  L::tiCSS,  L::tiDelphi, L::tiIni,   L::tiIss,
                              L::tiJAVA, L::tiJSP,   L::tiMailLog, L::tiOra, L::tiPerl, L::tiPHP,  L::tiRuby,
                              L::tiShell, L::tiSQL,  L::tiText, L::tiVB,   L::tiXML,    L::tiHTML};

const QString kStoreSection = QStringLiteral("MAIN");
const QString kExportSection = QStringLiteral("Fountain");

// A QPointer, so it turns null by itself when the loader is destroyed.
QPointer<TFountainLoader> TheCurrentLoader;

} // namespace

TFountainLoader* CurrentFountainLoader() {
    return TheCurrentLoader;
}

void SetCurrentFountainLoader(TFountainLoader* Loader) {
    TheCurrentLoader = Loader;
}

// ---- The table

QString TFountainLoader::ComponentName(int TypeIndex) {
    // TypeIndex is not checked here or in the three functions below; it has to be 0 to 19.
    return QString::fromLatin1(kSlots[TypeIndex].Component);
}

QString TFountainLoader::DisplayName(int TypeIndex) {
    // The display names are Japanese and need UTF-8, unlike the plain ASCII component names and
    // keys.
    return QString::fromUtf8(kSlots[TypeIndex].Display);
}

QString TFountainLoader::ExtListKey(int TypeIndex) {
    const char* key = kSlots[TypeIndex].ExtKey;
    // A null key becomes an empty string, which callers test with isEmpty to recognise XML.
    return key ? QString::fromLatin1(key) : QString();
}

bool TFountainLoader::StoredInRegistry(int TypeIndex) {
    return kSlots[TypeIndex].Stored;
}

// The class made for an index has to stay in step with the static_casts in GetSQLFountain,
// GetTextFountain and the Make functions, which rely on it unchecked.
TFountain* TFountainLoader::CreateFountain(int TypeIndex, QObject* Owner) {
    switch (TypeIndex) {
    case tiSQL: return TFountain::Create<TSQLFountain3>(Owner);
    case tiDelphi: return TFountain::Create<TDelphiFountain>(Owner);
    case tiJAVA: return TFountain::Create<TJAVAFountain>(Owner);
    case tiCpp: return TFountain::Create<TCppFountain>(Owner);
    case tiCOBOL: return TFountain::Create<TCOBOLFountain>(Owner);
    case tiVB: return TFountain::Create<TVBFountain>(Owner);
    case tiOra: return TFountain::Create<TOraFountain>(Owner);
    case tiText: return TFountain::Create<TTextFountain>(Owner);
    case tiBat: return TFountain::Create<TBatFountain>(Owner);
    case tiIss: return TFountain::Create<TIssFountain>(Owner);
    case tiIni: return TFountain::Create<TIniFountain>(Owner);
    case tiMailLog: return TFountain::Create<TMailLogFountain>(Owner);
    case tiPHP: return TFountain::Create<TPHPFountain>(Owner);
    case tiPerl: return TFountain::Create<TPerlFountain>(Owner);
    case tiShell: return TFountain::Create<TShellFountain>(Owner);
    case tiRuby: return TFountain::Create<TRubyFountain>(Owner);
    case tiHTML: return TFountain::Create<TMorvaHTMLFountain>(Owner);
    case tiJSP: return TFountain::Create<TJSPFountain>(Owner);
    case tiCSS: return TFountain::Create<TCSSFountain>(Owner);
    case tiXML: return TFountain::Create<TXMLFountain>(Owner);
    default: return nullptr;
    }
}

int TFountainLoader::GetTypeIndex(const QString& Name) {
    // The comparison is case-sensitive: "CSSFountain1" gives 9, "cssfountain1" gives -1.
    for (int index = 0; index < kBuiltInCount; ++index)
        if (Name == QLatin1String(kSlots[index].Component))
            return index;
    return -1;
}

// ---- Making

TFountainLoader::TFountainLoader(TRegManager& Settings, QObject* Owner) : QObject(Owner), FSettings(Settings) {
    for (auto& list : FExtLists) {
        list = std::make_unique<TStringList>();
        list->SetCaseSensitive(false);
        list->SetDuplicates(dupAccept);
        // Kept sorted by the comparison FindFountainByExt searches with, whatever order a stored or
        // imported list comes in.
        list->SetSorted(true);
    }
    // The built-in lists go in first and stay when the user has defined nothing; the branches
    // below replace them.
    SetDefaultExtLists();
    if (UserDefFlgFountain) {
        if (FFountainLoader) {
            LoadExtLists();
        } else {
            // No lists have been stored yet, so they are taken from the schemes themselves: all
            // are made, the stored ones read, and LoadFountainsFromRegistry ends by copying their
            // extensions.
            CreateAllFountains();
            LoadFountainsFromRegistry();
        }
    }
    // Sets FFountainLoader too, so the next start with user settings takes the shorter
    // LoadExtLists branch.
    SaveExtLists();
    // Made right away because making it also fills SQLDelimitterCopy, which is visible outside the
    // loader.
    GetSQLFountain();
}

// The schemes are created with the loader as owner, so the QObject base deletes them; the slots
// only watch them.
TFountainLoader::~TFountainLoader() = default;

TFountain* TFountainLoader::Fountain(int TypeIndex) {
    if (TypeIndex < 0 || TypeIndex >= kBuiltInCount)
        return GetTextFountain();
    // Making one scheme can fill other slots in the meantime. The reference stays valid because
    // FSlots is a fixed array.
    QPointer<TFountain>& slot = FSlots.at(static_cast<std::size_t>(TypeIndex));
    // A slot is also empty after its scheme was deleted, so the next request makes a new one.
    if (!slot)
        slot = Make(TypeIndex);
    return slot;
}

TSQLFountain3* TFountainLoader::GetSQLFountain() {
    return static_cast<TSQLFountain3*>(Fountain(tiSQL));
}

TTextFountain* TFountainLoader::GetTextFountain() {
    return static_cast<TTextFountain*>(Fountain(tiText));
}

// Expects an index from 0 to 19, which Fountain has checked; CreateFountain would give null for
// another and the lines after it would use that.
TFountain* TFountainLoader::Make(int TypeIndex) {
    TFountain* scheme = nullptr;
    if (TypeIndex == tiSQL) {
        scheme = MakeSQLFountain();
    } else if (TypeIndex == tiText) {
        scheme = MakeTextFountain();
    } else if (TypeIndex == tiCSS) {
        scheme = MakeCSSFountain();
    } else if (TypeIndex == tiXML) {
        scheme = MakeXMLFountain();
    } else {
        scheme = CreateFountain(TypeIndex, this);
        ReadStored(*scheme, TypeIndex);
        // Comes after the stored settings so that the SQL colours win. Only the INI and mail
        // schemes are changed by it.
        TakeSQLColours(*scheme);
    }
    scheme->setObjectName(ComponentName(TypeIndex));
    return scheme;
}

void TFountainLoader::ReadStored(TFountain& Scheme, int TypeIndex) {
    // Without user-defined settings, or for a scheme the registry does not keep, the built-in
    // values stay.
    if (UserDefFlgFountain && StoredInRegistry(TypeIndex))
        Scheme.ReadReg(kProgramRegDir, kStoreSection, ComponentName(TypeIndex));
}

TFountain* TFountainLoader::MakeSQLFountain() {
    auto* scheme = static_cast<TSQLFountain3*>(CreateFountain(tiSQL, this));
    // The slot is filled before Make returns because SQLFountainRead looks there. Fountain then
    // assigns the same pointer again.
    FSlots[tiSQL] = scheme;
    ReadStored(*scheme, tiSQL);
    // Has to follow ReadStored; otherwise the remembered URL colour would be the built-in one.
    SQLFountainRead();
    return scheme;
}

void TFountainLoader::SQLFountainRead() {
    // Reads the slot directly, so the SQL scheme has to be in it already; both callers see to
    // that.
    TSQLFountain3* sql = static_cast<TSQLFountain3*>(FSlots[tiSQL].data());
    SQLDelimitterCopy = sql->Delimitter();
    sql->RebuildBrackets();
    // Remembered as plain values, from which GiveSQLUrlColour colours the text, INI and mail
    // schemes.
    FSQLUrlColor = sql->Url()->Color();
    FSQLUrlUnderline = sql->Url()->Style().testFlag(TFountainColor::fsUnderline);
}

TFountain* TFountainLoader::MakeTextFountain() {
    // Called for its effect: it sets FSQLUrlColor and FSQLUrlUnderline, which would otherwise be
    // unset on a first request for the text scheme.
    GetSQLFountain();
    auto* scheme = static_cast<TTextFountain*>(CreateFountain(tiText, this));
    GiveSQLUrlColour({scheme->Url(), scheme->Mail()});
    return scheme;
}

void TFountainLoader::GiveSQLUrlColour(std::initializer_list<TFountainColor*> Colours) {
    // The whole style is replaced, and only the underline comes across: a bold, underlined SQL URL
    // gives an underlined one that is not bold.
    const TFountainColor::TFontStyles style =
        FSQLUrlUnderline ? TFountainColor::TFontStyles(TFountainColor::fsUnderline) : TFountainColor::TFontStyles();
    for (TFountainColor* color : Colours) {
        color->SetColor(FSQLUrlColor);
        color->SetStyle(style);
    }
}

void TFountainLoader::TakeSQLColours(TFountain& Scheme) {
    // At most one of the casts succeeds; for other classes both give null and the scheme is left
    // as it is.
    auto* ini = qobject_cast<TIniFountain*>(&Scheme);
    auto* mail = qobject_cast<TMailLogFountain*>(&Scheme);
    if (!ini && !mail)
        return;
    const TSQLFountain3* sql = GetSQLFountain(); // made first, with its URL colour
    if (ini) {
        GiveSQLUrlColour({ini->Url(), ini->Mail()});
        ini->Subject()->Assign(sql->Reserve());
    } else {
        GiveSQLUrlColour({mail->Url(), mail->Mail()});
    }
}

TFountain* TFountainLoader::MakeCSSFountain() {
    TSQLFountain3* sql = GetSQLFountain();
    auto* scheme = static_cast<TCSSFountain*>(CreateFountain(tiCSS, this));
    // Set before ReadStored, so that a stored colour can replace it. The setters after ReadStored
    // work the other way round.
    scheme->SetCSSColor(sql->Verb());
    ReadStored(*scheme, tiCSS);
    // What the stored stream held gives way to the SQL colours.
    scheme->SetReserve(sql->Reserve());
    scheme->SetReserve2(sql->Constant());
    scheme->SetStr(sql->Str());
    scheme->SetSymbol(sql->Symbol());
    scheme->SetUrl(sql->Url());
    // Only the first bracket pair follows the SQL comment colour, and an empty collection is left
    // alone.
    if (scheme->Brackets()->Count() > 0)
        scheme->Brackets()->Items(0)->SetItemColor(sql->Comment());
    return scheme;
}

TFountain* TFountainLoader::MakeXMLFountain() {
    GetSQLFountain();
    // The slot has to be filled first: DeriveXMLFountainColors asks Fountain for XML, and an empty
    // slot would start MakeXMLFountain again without end.
    FSlots[tiXML] = CreateFountain(tiXML, this);
    DeriveXMLFountainColors();
    return FSlots[tiXML];
}

void TFountainLoader::DeriveXMLFountainColors() {
    // Can be called again later, once HTML or SQL colours have changed; the values are then simply
    // set anew.
    auto* xml = static_cast<TXMLFountain*>(Fountain(tiXML));
    auto* html = static_cast<TMorvaHTMLFountain*>(Fountain(tiHTML));
    TSQLFountain3* sql = GetSQLFountain();
    TStringList exts;
    exts.Add(".xml");
    xml->SetFileExtList(exts);
    TFountainBracketCollection* brackets = xml->Brackets();
    if (brackets->Count() > 0) {
        TFountainColor* first = brackets->Items(0)->ItemColor();
        // The first bracket keeps its own colour and gains bold; the others take the HTML comment
        // colour. With three brackets, 0 turns bold and 1 and 2 follow HTML.
        first->SetStyle(first->Style() | TFountainColor::fsBold);
        for (int i = 1; i < brackets->Count(); ++i)
            brackets->Items(i)->SetItemColor(html->Comment());
    }
    xml->SetTagColor(html->TagColor());
    // Reads the XML scheme's own tag colour, so it has to come after the line above; elements then
    // look like the tag marks.
    xml->SetTagElement(xml->TagColor());
    xml->SetTagAttribute(html->TagAttribute());
    xml->SetTagAttributeValue(html->TagAttributeValue());
    xml->SetSymbol(sql->Symbol());
    xml->SetInt(sql->Int());
    xml->SetAmpersand(html->Ampersand());
}

void TFountainLoader::CreateAllFountains() {
    // Schemes already made are left untouched, as Fountain returns filled slots unchanged.
    for (const int index : kMakeOrder)
        Fountain(index);
}

void TFountainLoader::FreeFountains() {
    // Deleting empties the QPointer, and deleting an empty one does nothing, so a second call does
    // no harm. Later requests build the schemes afresh.
    for (QPointer<TFountain>& slot : FSlots)
        delete slot.data();
}

// ---- Lookups

bool TFountainLoader::ListHasExt(const std::string& Ext, const TStringList& List) {
    // Find needs somewhere to put the position; only its yes or no is used.
    int index = 0;
    return List.Count() > 0 && List.Find(Ext, index);
}

TFountain* TFountainLoader::FindFountainByExt(const std::string& Ext) {
    // Only the matching scheme is made; the search itself works on the lists alone.
    for (const int index : kLookupOrder)
        if (ListHasExt(Ext, ExtList(index)))
            return Fountain(index);
    // With FDefParser at 18 an unclaimed extension gets the text scheme; at 0, or at 20 and above,
    // the SQL scheme.
    return GetFountainByType(FDefParser);
}

int TFountainLoader::TypeIndexOf(const TFountain* Scheme) const {
    // Scheme is tested for null first, because a null pointer would equal the first slot not made
    // yet and give its index.
    for (int index = 0; index < kBuiltInCount; ++index)
        if (Scheme && FSlots[static_cast<std::size_t>(index)] == Scheme)
            return index;
    return -1;
}

TFountain* TFountainLoader::GetFountainByType(int TypeIndex) {
    // Falls back to SQL where Fountain falls back to text: index 20 gives SQL here and plain text
    // there. Index 0 is SQL either way.
    return TypeIndex >= 1 && TypeIndex < kBuiltInCount ? Fountain(TypeIndex) : GetSQLFountain();
}

// ---- Extension lists

void TFountainLoader::SetDefaultExtLists() {
    // SetCommaText replaces what a list held, so this also resets lists changed earlier.
    for (int index = 0; index < kBuiltInCount; ++index)
        ExtList(index).SetCommaText(kSlots[index].DefaultExts);
}

void TFountainLoader::LoadExtLists() {
    for (int index = 0; index < kBuiltInCount; ++index) {
        const QString key = ExtListKey(index);
        // XML has no key to read and gets its fixed list. For the others the stored text replaces
        // the list whole; nothing is merged with the built-in extensions.
        ExtList(index).SetCommaText(key.isEmpty() ? std::string(".xml") : FSettings.GetFiler(key).ReadString());
    }
}

bool TFountainLoader::ExtListsStored() {
    // Compares the text WriteString would store, and the first difference settles it.
    for (const int index : kExtListWriteOrder)
        if (!FSettings.GetFiler(ExtListKey(index)).Holds(ExtList(index).CommaText()))
            return false;
    return FSettings.GetFiler("FFountainLoader").Holds("1");
}

void TFountainLoader::SaveExtLists() {
    // Set before the check below and even when nothing is written, so the value in memory is right
    // on both paths.
    FFountainLoader = true;
    // Every loader stores the lists, one at every start: lists stored already take neither the
    // settings file's lock nor a store.
    if (ExtListsStored())
        return;
    // Stored together: the settings file is replaced once, with all of the lists or none.
    TRegManager::TTransaction transaction(FSettings);
    // The flag goes in along with the lists; its place after Delphi has no effect on the result,
    // since one commit stores everything.
    for (const int index : kExtListWriteOrder) {
        FSettings.GetFiler(ExtListKey(index)).WriteString(ExtList(index).CommaText());
        if (index == tiDelphi)
            FSettings.GetFiler("FFountainLoader").WriteBool(FFountainLoader);
    }
    transaction.Commit();
}

void TFountainLoader::CopyExtListsFromFountains() {
    // Overwrites each list with the scheme's own extensions, so edits made only in a list are
    // lost. XML keeps its fixed list.
    for (int index = 0; index < kBuiltInCount; ++index)
        if (index != tiXML)
            ExtList(index).Assign(*Fountain(index)->FileExtList());
}

// ---- Storage

void TFountainLoader::LoadFountainsFromRegistry() {
    for (const int index : kRegistryReadOrder) {
        // Fountain has already read a scheme it makes here; this read is for schemes that existed
        // before.
        ReadStored(*Fountain(index), index);
        // The Delimitter copy, brackets and URL colour come from the SQL scheme and have to be
        // refreshed once it is read again.
        if (index == tiSQL)
            SQLFountainRead();
    }
    CopyExtListsFromFountains();
}

void TFountainLoader::SaveToRegistry() {
    // Schemes not made yet are made first and written with the values they start from. The
    // extension lists are not stored here; SaveExtLists does that.
    for (const int index : kRegistryWriteOrder)
        Fountain(index)->WriteReg(kProgramRegDir, kStoreSection, ComponentName(index));
}

void TFountainLoader::SaveToIniFile(const QString& FileName) {
    // Component names keep the twenty schemes apart within the one section.
    for (const int index : kIniFileOrder)
        Fountain(index)->WriteIni(FileName, kExportSection, ComponentName(index));
}

bool TFountainLoader::LoadFromIniFile(const QString& FileName) {
    // One look at the file for all twenty schemes.
    const TIniSectionValues values = TProfileIniFile(FileName).ReadSectionValues(kExportSection.toStdString());
    // Gives the file and section as one text, such as "colours.ini [Fountain]".
    const QString where = FileName + QStringLiteral(" [") + kExportSection + QLatin1Char(']');
    bool clean = true;
    // ReadIniValues stands left of && so that it runs for every scheme: if Bat is refused, clean
    // turns false but COBOL is still read. Swapped, the first refusal would stop the rest from
    // loading.
    for (const int index : kIniFileOrder)
        clean = Fountain(index)->ReadIniValues(values, ComponentName(index), where) && clean;
    return clean;
}
