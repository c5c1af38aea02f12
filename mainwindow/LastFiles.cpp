/*
 * Carries the open documents from one run to the next in three parallel lists, where one index
 * means one document. AddLastFileEntry fills the static lists, StoreClosedDocuments puts them into
 * Prefs as comma texts and writes them out with the one-time flag, and RestoreLastFiles reads them
 * back and opens the files. The entries have to be added before StoreClosedDocuments runs.
 * RestoreLastFiles walks the lists from the end and clears the flag whether or not it reopened
 * anything.
 */
#include "mainwindow/LastFiles.h"

#include "mainwindow/KestMainForm.h"
#include "editor/MorvaEditorSPQuBasic.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"
#include "mainwindow/Startup.h"
#include "platform/TStringList.h"
#include "platform/FileFacts.h"


namespace {

constexpr int kErrorNotice = 1, kAbortButton = 16;
constexpr int kDefaultOpenEncoding = 9;

// The same list class reads and writes the comma texts, so a name that CommaText has to quote,
// such as one with a comma in it, comes back as one item.
QStringList CommaList(const QString& Text) {
    TTntStringList List;
    List.SetCommaText(Text);
    QStringList Items;
    for (int Index = 0; Index < List.Count(); ++Index)
        Items.append(List.Get(Index));
    return Items;
}

QString CommaText(const QStringList& Items) {
    TTntStringList List;
    for (const QString& Item : Items)
        List.Add(Item);
    return List.CommaText();
}

// A stored row: the text as a number, 0 when it is none.
int StoredRow(const QStringList& List, int Index) {
    // An index past the end also gives 0, so a shorter list can be read with another list's index.
    // "12" gives 12, while "-3", "abc" and a number too large for an int give 0.
    bool Ok = false;
    const int Value = Index < List.size() ? List.at(Index).trimmed().toInt(&Ok) : 0;
    return Ok && Value > 0 ? Value : 0;
}

void WriteItem(const char* Name) {
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        WriteNamedPrefItem(*Host->RegManager1, Name);
}

void ReadItem(const char* Name) {
    if (TQuilletSettingsParts* Host = MainSettingsForm())
        ReadNamedPrefItem(*Host->RegManager1, Name);
}

// Clears both the stored flag and the copy in StartupSettings, so that neither asks for a second
// reopening.
void ForgetOneTimeFlag() {
    SaveRestoreFlag(false);
    StartupSettings.FSetLastFilesTmp = false;
}

} // namespace

TLastFilesLists& LastFilesLists() {
    static TLastFilesLists Lists;
    return Lists;
}

void ResetLastFiles() { LastFilesLists() = TLastFilesLists(); }

void AddLastFileEntry(const TMorvaEditorSP* Editor) {
    if (!Editor || Editor->FFileName.isEmpty())
        return;
    TLastFilesLists& Lists = LastFilesLists();
    // Checked before the first append, so the three lists grow together. The rows kept are those
    // of the first editor with this name.
    if (Lists.Names.contains(Editor->FFileName, Qt::CaseInsensitive))
        return;
    Lists.Names.append(Editor->FFileName);
    Lists.Rows.append(QString::number(Editor->Row()));
    Lists.TopRows.append(QString::number(Editor->TopRow()));
}

void SaveLastFiles() {
    const TLastFilesLists& Lists = LastFilesLists();
    // WriteItem passes on only a name, so the values have to be in Prefs before it is called.
    Prefs.FLastFiles = CommaText(Lists.Names);
    Prefs.FLastFilesRow = CommaText(Lists.Rows).toStdString();
    Prefs.FLastFilesTopRow = CommaText(Lists.TopRows).toStdString();
    WriteItem("FLastFiles");
    WriteItem("FLastFilesRow");
    WriteItem("FLastFilesTopRow");
}

void SaveRestoreFlag(bool Reopen) {
    TRegistry Registry;
    if (Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\MAIN"), true))
        Registry.WriteBool(QStringLiteral("FSetLastFilesTmp"), Reopen);
}

void StoreClosedDocuments(bool AtExit, bool Reopen) {
    try {
        // With FSetLastFiles off and Reopen true the list is still saved, because the flag written
        // below makes the next start read it. When not at an exit, only the flag is written.
        if (AtExit && (Reopen || Prefs.FSetLastFiles))
            SaveLastFiles();
        SaveRestoreFlag(Reopen);
    } catch (const std::exception&) {
    }
}

void OpenFileOrReport(TKestMainForm& Form, const QString& FileName) {
    // By the name's bytes, as every open goes: a name need not be valid UTF-8.
    if (!TFileFacts(FileName).isFile()) {
        Form.ShowNotice(FileName + QStringLiteral("\n") + QStringLiteral("が存在しません。"), kErrorNotice,
                        kAbortButton);
        return;
    }
    TMorvaEditorSP* Active = Form.GetActiveEditor();
    if (Form.MayReuseActiveTab(Active))
        Form.OpenFileInEditor(Active, FileName, -1, 0, {}, 0, -1, 0, kDefaultOpenEncoding, 0, 0);
    else
        Form.NewEditor(FileName);
}

void RestoreLastFiles(TKestMainForm& Form) {
    if (!Prefs.FSetLastFiles && !StartupSettings.FSetLastFilesTmp) {
        ForgetOneTimeFlag();
        return;
    }
    ReadItem("FLastFiles");
    ReadItem("FLastFilesRow");
    ReadItem("FLastFilesTopRow");
    const QStringList Names = CommaList(Prefs.FLastFiles);
    const QStringList Rows = CommaList(QString::fromStdString(Prefs.FLastFilesRow));
    const QStringList TopRows = CommaList(QString::fromStdString(Prefs.FLastFilesTopRow));
    // Top rows may be fewer, since StoredRow gives 0 for a missing one. Names and rows of
    // different lengths cannot be paired, so the files then open without rows.
    if (!Names.isEmpty() && Names.size() == Rows.size()) {
        // The exit closed the tabs from the right: the last entry was the leftmost tab.
        bool First = true;
        // Tabs A, B, C closed from the right are stored as C, B, A, so index 2 opens A first.
        for (int Index = int(Names.size()) - 1; Index >= 0; --Index) {
            const QString& Name = Names.at(Index);
            // A missing file leaves First set, so the next one that exists still takes the active
            // tab.
            if (!TFileFacts(Name).isFile())
                continue;
            const int Row = StoredRow(Rows, Index), TopRow = StoredRow(TopRows, Index);
            if (First) {
                First = false;
                TMorvaEditorSP* Editor = Form.GetActiveEditor();
                if (!Form.MayReuseActiveTab(Editor))
                    Editor = Form.NewEditor(QString());
                if (auto* Document = qobject_cast<TMorvaEditorSPQuBasic*>(Editor)) {
                    Document->FRestoreRow = Row;
                    Document->FRestoreTopRow = TopRow;
                    Form.OpenFileInEditor(Editor, Name, -1, 0, {}, 0, -1, 0, kDefaultOpenEncoding, 0, 0);
                }
                continue;
            }
            TOpenRequest Request(Name);
            Request.Row = Row;
            Request.TopRow = TopRow;
            Request.Column = 0;
            Form.NewEditor(Request);
        }
    } else {
        for (int Index = int(Names.size()) - 1; Index >= 0; --Index)
            OpenFileOrReport(Form, Names.at(Index));
    }
    ForgetOneTimeFlag();
}
