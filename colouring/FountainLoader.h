#pragma once
// The one owner of the twenty built-in colouring schemes. It makes each scheme on first use, keeps an
// extension list per scheme, answers the lookups by extension, type index and component name, and
// moves the schemes and their lists between memory, the registry and the settings export file.
//
// The type index names a scheme everywhere (menus, per-page choice, FDefParser): 0 to 19 in the order
// of the table in FountainLoader.cpp, user schemes from 20 on.
#include "base/store/RegMng.h"
#include "platform/TStringList.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <array>
#include <initializer_list>
#include <memory>

class TFountain;
class TFountainColor;
class TSQLFountain3;
class TTextFountain;

class TFountainLoader : public QObject {
    Q_OBJECT
public:
    static constexpr int kBuiltInCount = 20;
    // Type indexes.
    enum TTypeIndex {
        tiSQL, tiHTML, tiDelphi, tiJAVA, tiCpp, tiPerl, tiCOBOL, tiJSP, tiVB, tiCSS, tiShell, tiBat, tiRuby,
        tiPHP, tiOra, tiIni, tiIss, tiXML, tiText, tiMailLog
    };

    // Builds the lists, reads what the settings say (UserDefFlgFountain, FFountainLoader), writes the
    // lists back and makes the SQL scheme. Settings is the settings store, with the colouring items
    // registered (RegisterFountainPrefsItems); it outlives the loader.
    TFountainLoader(TRegManager& Settings, QObject* Owner = nullptr);
    ~TFountainLoader() override;

    // The table.
    static QString ComponentName(int TypeIndex);
    static QString DisplayName(int TypeIndex);
    // The settings key of the scheme's extension list; empty for XML, whose list is fixed.
    static QString ExtListKey(int TypeIndex);
    // Whether the scheme is kept in the registry.
    static bool StoredInRegistry(int TypeIndex);
    // A new scheme of the type index's class with its built-in settings, owned by Owner (by the caller
    // when Owner is null); null for an index outside the built-in range.
    static TFountain* CreateFountain(int TypeIndex, QObject* Owner = nullptr);

    // The scheme of a type index, made first when needed (0 to 19; any other index gets the plain-text
    // scheme).
    TFountain* Fountain(int TypeIndex);
    TSQLFountain3* GetSQLFountain();
    TTextFountain* GetTextFountain();
    TFountain* GetMorvaHTMLFountain() { return Fountain(tiHTML); }
    TFountain* GetDelphiFountain() { return Fountain(tiDelphi); }
    TFountain* GetJAVAFountain() { return Fountain(tiJAVA); }
    TFountain* GetCppFountain() { return Fountain(tiCpp); }
    TFountain* GetPerlFountain() { return Fountain(tiPerl); }
    TFountain* GetCOBOLFountain() { return Fountain(tiCOBOL); }
    TFountain* GetJSPFountain() { return Fountain(tiJSP); }
    TFountain* GetVBFountain() { return Fountain(tiVB); }
    TFountain* GetCSSFountain() { return Fountain(tiCSS); }
    TFountain* GetShellFountain() { return Fountain(tiShell); }
    TFountain* GetBatFountain() { return Fountain(tiBat); }
    TFountain* GetRubyFountain() { return Fountain(tiRuby); }
    TFountain* GetPHPFountain() { return Fountain(tiPHP); }
    TFountain* GetOraFountain() { return Fountain(tiOra); }
    TFountain* GetIniFountain() { return Fountain(tiIni); }
    TFountain* GetIssFountain() { return Fountain(tiIss); }
    TFountain* GetXMLFountain() { return Fountain(tiXML); }
    TFountain* GetMailLogFountain() { return Fountain(tiMailLog); }

    // The scheme whose list holds Ext (with its dot), lists tried in a fixed order; else the scheme of
    // FDefParser.
    TFountain* FindFountainByExt(const std::string& Ext);
    // The type index of Scheme when it is one of the built-in schemes made so far; -1 otherwise. Makes
    // no scheme.
    int TypeIndexOf(const TFountain* Scheme) const;
    // The scheme of type index 1 to 19; any other index gives the SQL scheme.
    TFountain* GetFountainByType(int TypeIndex);
    // The type index whose component name is Name exactly; -1 for none.
    static int GetTypeIndex(const QString& Name);

    // The extension list of a type index: sorted by the comparison it is searched with, duplicates kept.
    TStringList& ExtList(int TypeIndex) const { return *FExtLists.at(static_cast<std::size_t>(TypeIndex)); }
    static bool ListHasExt(const std::string& Ext, const TStringList& List);

    void SetDefaultExtLists();
    void LoadExtLists();
    // Stores every list, unless the settings hold them all already.
    void SaveExtLists();
    // Each made scheme's own extensions into its list (not XML's); schemes are made first.
    void CopyExtListsFromFountains();

    void CreateAllFountains();
    // Reads the stored schemes; a stored stream that cannot be read leaves its scheme at its defaults.
    void LoadFountainsFromRegistry();
    void SaveToRegistry();
    // All schemes to or from section "Fountain" of a settings export file. Writing raises when the
    // file cannot be written; a scheme whose lines are missing or refused keeps its values, and a
    // refused one makes the load answer false.
    void SaveToIniFile(const QString& FileName);
    bool LoadFromIniFile(const QString& FileName);
    // Gives the XML scheme its extension, its bracket colours and its tag, symbol and number colours from
    // the HTML and SQL schemes (made first when needed).
    void DeriveXMLFountainColors();
    // Frees every made scheme; editors that show one drop it.
    void FreeFountains();

private:
    // True when the settings hold every list and the stored-lists flag as SaveExtLists stores them.
    bool ExtListsStored();
    TFountain* Make(int TypeIndex);
    TFountain* MakeSQLFountain();
    TFountain* MakeTextFountain();
    // The SQL scheme's URL colour and underline into each of Colours.
    void GiveSQLUrlColour(std::initializer_list<TFountainColor*> Colours);
    // The colours a newly made scheme takes from the SQL scheme (INI and mail schemes).
    void TakeSQLColours(TFountain& Scheme);
    // CSS takes its colour-name colour from SQL before its stored settings are read, and most of its
    // other colours from SQL after.
    TFountain* MakeCSSFountain();
    // XML is never read: its colours follow the HTML and SQL schemes.
    TFountain* MakeXMLFountain();
    // Reads a registry-stored scheme while UserDefFlgFountain is set.
    void ReadStored(TFountain& Scheme, int TypeIndex);
    // After the SQL scheme was made or read: the Delimitter copy, its brackets and its URL colour.
    void SQLFountainRead();

    TRegManager& FSettings;
    std::array<QPointer<TFountain>, kBuiltInCount> FSlots;
    std::array<std::unique_ptr<TStringList>, kBuiltInCount> FExtLists;
    QColor FSQLUrlColor;
    bool FSQLUrlUnderline = false;
};

// The current loader: the one the settings made last. Null before.
TFountainLoader* CurrentFountainLoader();
void SetCurrentFountainLoader(TFountainLoader* Loader);
