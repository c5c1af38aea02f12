/*
 * Saves four settings values in an INI file and loads them back. The write converts both name
 * lists to narrow text before it opens the file, so a name that does not fit ends the attempt
 * early. The read first collects all four texts, then takes a snapshot of the settings, assigns
 * the texts and writes the items to the store in one transaction. A failure after the snapshot
 * puts the old values back.
 */
#include "settings/FavoritesFile.h"

#include "platform/Cp932.h"
#include "base/store/MemIniFileW.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "settings/SettingsTransfer.h"
#include "platform/TStringList.h"

#include <QFile>

#include <array>

namespace {

const char* const kMain = "MAIN";
const char* const kKinds = "DocumentType";
// The order counts: ReadFavoritesFile takes entries 0 and 1 as narrow comma text and the entries
// from 2 on as stored text.
const char* const kFavoriteItems[] = {"FFavoriteList", "FSpecialDocList2", "FGFILE", "FOtherProcessList"};

bool Failed(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

// Name must be in the item table, because the lookup result is dereferenced without a test.
const TPrefItem& FavoriteItem(const char* Name) {
    return *FindPrefItem(QString::fromLatin1(Name));
}

// The two lists of names, as narrow comma text.
std::string NarrowCommaText(const char* Name, const TTntStringList& List) {
    return NarrowStoredText(FavoriteItem(Name), List.CommaText());
}

} // namespace

bool WriteFavoritesFile(const QString& FileName, QString* Error) {
    try {
        // The switch is global, so it is on just for these two conversions; the handler turns it
        // off again when one of them throws.
        RefuseLossyNarrowText = true;
        const std::string Folders = NarrowCommaText("FFavoriteList", Prefs.FFavoriteList);
        const std::string Files = NarrowCommaText("FSpecialDocList2", Prefs.FSpecialDocList2);
        RefuseLossyNarrowText = false;
        TMemIniFileW File(FileName);
        // Drops what an existing file of this name held, so that no old key remains beside the new
        // ones.
        File.Clear();
        File.WriteString(kKinds, kKinds, "FAV");
        File.WriteString(kMain, "FFavoriteList", Folders);
        File.WriteString(kMain, "FSpecialDocList2", Files);
        // These two as the store keeps them.
        for (const char* Name : {"FGFILE", "FOtherProcessList"})
            File.WriteString(kMain, Name, StoredTextOf(FavoriteItem(Name)));
        if (!File.UpdateFile())
            return Failed(Error, FileName);
        return true;
    } catch (const std::exception& Failure) {
        RefuseLossyNarrowText = false;
        return Failed(Error, QString::fromStdString(Failure.what()));
    }
}

bool ReadFavoritesFile(const QString& FileName, QString* Error) {
    const QString Refused = QStringLiteral("設定ファイルが異なります。読込に失敗しました。");
    const QString Unread = QStringLiteral("読込に失敗しました。");
    TQuilletSettingsParts* Host = MainSettingsForm();
    std::array<std::string, 4> Texts;
    try {
        if (!QFile::exists(FileName))
            return Failed(Error, Unread);
        TMemIniFileW File(FileName);
        TStringList Sections;
        File.ReadSections(Sections);
        const std::string Kind = File.ReadString(kKinds, kKinds, std::string());
        // A file with a MAIN section but no kind mark passes, since an empty Kind is accepted; a
        // mark other than "FAV" is refused even when MAIN is there.
        if ((Sections.IndexOf(kKinds) < 0 && Sections.IndexOf(kMain) < 0) || (!Kind.empty() && Kind != "FAV"))
            return Failed(Error, Refused);
        for (std::size_t At = 0; At < Texts.size(); ++At)
            Texts[At] = File.ReadString(kMain, kFavoriteItems[At], std::string());
    } catch (const std::exception&) {
        return Failed(Error, Unread);
    }

    // Has to come before the first assignment below, or RestorePrefs would bring back imported
    // values.
    const TPrefsSnapshot Before = CapturePrefs();
    const std::vector<std::string> Programs = ProgramItemTexts();
    // The two lists of names are narrow comma text; the other two are as the store keeps them.
    Prefs.FFavoriteList.SetCommaText(cp932::ToUnicode(Texts[0]));
    Prefs.FSpecialDocList2.SetCommaText(cp932::ToUnicode(Texts[1]));
    for (std::size_t At = 2; At < Texts.size(); ++At)
        if (!SetFromStoredText(FavoriteItem(kFavoriteItems[At]), Texts[At])) {
            // By now both name lists, and perhaps FGFILE, are already replaced, so everything goes
            // back.
            RestorePrefs(Before);
            return Failed(Error, Unread);
        }
    KeepProgramsUnlessConfirmed(Programs);
    try {
        // Without a settings form there is no store to write to: the values change in memory alone
        // and the result is still true.
        if (Host) {
            TRegManager::TTransaction Transaction(*Host->RegManager1);
            for (const char* Name : kFavoriteItems)
                WritePrefItem(*Host->RegManager1, FavoriteItem(Name));
            Transaction.Commit();
        }
    } catch (const std::exception&) {
        RestorePrefs(Before);
        return Failed(Error, Unread);
    }
    return true;
}
