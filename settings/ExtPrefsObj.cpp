/*
 * Keeps the list of display sets chosen by file extension, stores it in the registry, exports and
 * imports it as an ini file, and applies a set to an editor. Sets() owns its raw pointers, which
 * DeleteExtPrefsObject and FreeExtPrefsObjects delete. Choosing and applying use a number one
 * above the list index, with 0 for the standard set built from the user's properties, so removing
 * or reordering sets changes what a number kept in FExtPrefsIndex refers to.
 */
#include "settings/ExtPrefsObj.h"

#include "platform/Cp932.h"
#include "engine/EditorProps.h"
#include "base/hooks/FileDialogSettings.h"
#include "editor/MorvaEditorSP.h"
#include "base/hooks/PrefsStandIns.h"
#include "settings/PrefsVariables.h"
#include "platform/ProfileIni.h"
#include "platform/Registry.h"
#include "settings/SettingsParts.h"

#include <QDebug>

#include <algorithm>
#include <memory>
#include <string_view>
#include <unordered_set>

namespace {

const QString kSection = QStringLiteral("SUBPREFS");
constexpr char kStandardCaption[] = "標準";

QString Root() { return QString::fromLatin1(kProgramRegDir); }

std::vector<TExtPrefsObj*>& Sets() {
    static std::vector<TExtPrefsObj*> sets;
    return sets;
}

QString SetName(int Number) { return QStringLiteral("USER%1ExtPrefsObj").arg(Number); }

bool NameTaken(const QString& Name) {
    return std::any_of(Sets().begin(), Sets().end(), [&](const TExtPrefsObj* Set) { return Set->objectName() == Name; });
}

TExtPrefsObj* NewSet() { return TFileExtComponent::Create<TExtPrefsObj>(); }

// Names compared byte by byte with ASCII letters folded, except that runs of digits compare by their
// number: "USER9" before "USER10".
bool ExtPrefsNameBefore(const std::string& A, const std::string& B) {
    const auto IsDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0, j = 0;
    while (i < A.size() && j < B.size()) {
        if (IsDigit(A[i]) && IsDigit(B[j])) {
            std::size_t EndA = i, EndB = j;
            while (EndA < A.size() && IsDigit(A[EndA]))
                ++EndA;
            while (EndB < B.size() && IsDigit(B[EndB]))
                ++EndB;
            // Leading zeros are skipped but the last digit stays, so "007" compares as "7" and "0"
            // as "0".
            while (i + 1 < EndA && A[i] == '0')
                ++i;
            while (j + 1 < EndB && B[j] == '0')
                ++j;
            const std::string_view NumberA(A.data() + i, EndA - i), NumberB(B.data() + j, EndB - j);
            // Without leading zeros the longer run is the larger number, so 9 precedes 10 with no
            // conversion that could overflow.
            if (NumberA.size() != NumberB.size())
                return NumberA.size() < NumberB.size();
            if (NumberA != NumberB)
                return NumberA < NumberB;
            i = EndA;
            j = EndB;
            continue;
        }
        // Unsigned, so that bytes above 127, as in Shift-JIS text, sort after ASCII rather than
        // before it.
        const auto Folded = [](char c) { return static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); };
        if (Folded(A[i]) != Folded(B[j]))
            return Folded(A[i]) < Folded(B[j]);
        ++i;
        ++j;
    }
    // At least one name has run out: the one with less left goes first, and equal rests mean that
    // neither precedes the other.
    return A.size() - i < B.size() - j;
}

// Appends a set read elsewhere, named after its position.
void Append(TExtPrefsObj* Set) {
    Set->setObjectName(SetName(static_cast<int>(Sets().size())));
    Sets().push_back(Set);
}

const TMorvaEditorExProp* UserProp() {
    const TQuilletSettingsParts* Main = MainSettingsForm();
    return Main ? Main->UserProp : nullptr;
}

// Word wrap at the window edge; before the editor has its window only the mode is recorded.
void SetAutoWrap(TMorvaEditorSP& Editor, bool On) {
    if (Editor.HandleAllocated())
        Editor.SetAutoWrapMode(On);
    else
        Editor.FAutoWrap = On;
}

} // namespace

// ---- TExtPrefsObj

void TExtPrefsObj::AssignTo(QObject* Dest) const {
    auto* Editor = qobject_cast<TMorvaEditorSP*>(Dest);
    if (!Editor)
        AssignError(this, Dest);
    // A failure part way leaves the settings applied so far in place and is only logged.
    try {
        ApplyTo(*Editor);
    } catch (const std::exception& Error) {
        qWarning().noquote() << "A display set was not fully applied:" << Error.what();
    }
}

void TExtPrefsObj::ApplyTo(TMorvaEditorSP& Editor) const {
    const TMorvaEditorExProp* User = UserProp();
    QFont Font = Editor.font();
    // Font and tabs each follow their own Org flag: the set's values when it is on, the user's
    // properties otherwise; with neither, the editor keeps what it has.
    if (OrgFont) {
        Font.setFamily(cp932::ToUnicode(FontName));
        if (FontSize > 0)
            Font.setPointSize(FontSize);
    } else if (User) {
        Font.setFamily(User->Font()->Font().family());
        // A font sized in pixels reports a point size of -1, which must not be passed on.
        if (User->Font()->Font().pointSize() > 0)
            Font.setPointSize(User->Font()->Font().pointSize());
    }
    Editor.SetEditorFont(Font);

    TEditorCaret* Caret = Editor.Caret();
    if (OrgTab) {
        Caret->SetTabSpaceCount(TabSpaceCount);
        Caret->TabIndent = !TabToSpace;
        Caret->SoftTab = TabToSpace;
    } else if (User) {
        Caret->SetTabSpaceCount(User->Caret()->TabSpaceCount());
        Caret->TabIndent = !User->Caret()->SoftTab;
        Caret->SoftTab = User->Caret()->SoftTab;
    }

    // A large file's wrapping stays off; the steps after the wrap are left as they are then.
    const bool Locked = Editor.IsOverSizeLimit();
    const bool UserWraps = User && User->WordWrap();
    // The set's own style wins. Otherwise the user's word wrap being off gives wsNone, and when it
    // is on FAutoWrap picks the window edge over a fixed byte count.
    const int Style = OrgWrap ? WrapStyle : !UserWraps ? wsNone : Prefs.FAutoWrap ? wsWindow : wsBytes;
    if (Style != wsNone && Locked)
        return;
    switch (Style) {
    case wsBytes:
        Editor.WrapOption()->SetWrapByte(OrgWrap ? WrapBytes : Prefs.FShiteiByte);
        SetAutoWrap(Editor, false);
        Editor.SetWordWrap(true);
        break;
    case wsWindow:
        Editor.SetWordWrap(true);
        if (!OrgWrap && Editor.WindowWrapWidth() > 0)
            Editor.WrapOption()->SetWrapByte(Editor.WindowWrapWidth());
        SetAutoWrap(Editor, true);
        break;
    default:
        SetAutoWrap(Editor, false);
        Editor.SetWordWrap(false);
        break;
    }
    Editor.UpdateEditorScrollBars();
    Editor.FDelTabSpace = OrgSave ? DelTabSpace : FileDialogSettings.FDelEndTabSP;
}

// ---- the list

const std::vector<TExtPrefsObj*>& ExtPrefsObjects() { return Sets(); }

TExtPrefsObj* AddExtPrefsObject() {
    // The search starts at the list size and climbs past taken names: when USER0 is deleted from
    // three sets, the size is 2, USER2 is taken and the new set becomes USER3.
    int Number = static_cast<int>(Sets().size());
    while (NameTaken(SetName(Number)))
        ++Number;
    TExtPrefsObj* Set = NewSet();
    Set->setObjectName(SetName(Number));
    Sets().push_back(Set);
    return Set;
}

void DeleteExtPrefsObject(int Index) {
    if (Index < 0 || Index >= static_cast<int>(Sets().size()))
        return;
    TExtPrefsObj* Set = Sets()[static_cast<std::size_t>(Index)];
    // The sets behind it move down, so their numbers drop by one.
    Sets().erase(Sets().begin() + Index);
    delete Set;
}

void FreeExtPrefsObjects() {
    while (!Sets().empty()) {
        delete Sets().back();
        Sets().pop_back();
    }
}

void LoadExtPrefsObjects() {
    // The list is emptied before the registry is read, so a failed read leaves no sets.
    FreeExtPrefsObjects();
    QStringList Names;
    try {
        TRegistry Registry;
        if (Registry.OpenKey(Root() + QLatin1Char('\\') + kSection, false))
            Names = Registry.GetValueNames();
    } catch (const std::exception&) {
        return;
    }
    for (const QString& Name : Names) {
        // A set that cannot be read is freed by the unique_ptr and left out; the later sets close
        // the gap, as Append names them by position.
        std::unique_ptr<TExtPrefsObj> Set(NewSet());
        if (Set->ReadReg(Root(), kSection, Name))
            Append(Set.release());
    }
}

void SaveExtPrefsObjects() {
    try {
        TRegistryTransaction Transaction;
        try {
            // Clears the values of sets that are gone, which the next load would otherwise read
            // back. A failure here does not stop the writing.
            TRegistry().DeleteKey(Root() + QLatin1Char('\\') + kSection);
        } catch (const std::exception&) {
        }
        for (TExtPrefsObj* Set : Sets()) {
            try {
                Set->WriteReg(Root(), kSection, Set->objectName());
            } catch (const std::exception&) {
            }
        }
        Transaction.Commit();
    } catch (const std::exception& Error) {
        qWarning().noquote() << "The display sets were not stored:" << Error.what();
    }
}

void ExportExtPrefsObjects(const QString& FileName) {
    for (TExtPrefsObj* Set : Sets())
        Set->WriteIni(FileName, kSection, Set->objectName());
}

bool ImportExtPrefsObjects(const QString& FileName) {
    // One look at the file for every set, so that the import grows with the file alone.
    const TProfileIniFile File(FileName);
    const std::string Section = cp932::FromUnicode(kSection);
    std::vector<std::string> Names;
    std::unordered_set<std::string> Seen;
    for (const std::string& Key : File.ReadSection(Section)) {
        // The set's name is the part of the key before the first underscore; a key without one is
        // taken whole, as npos makes substr run to the end.
        const std::string Name = Key.substr(0, Key.find('_'));
        if (Seen.insert(TProfileIniFile::FoldName(Name)).second)
            Names.push_back(Name);
    }
    // In the order of their numbers: USER9 before USER10, as the export wrote them.
    std::stable_sort(Names.begin(), Names.end(), ExtPrefsNameBefore);
    const TIniSectionValues Values = File.ReadSectionValues(Section);
    const QString Where = FileName + QStringLiteral(" [") + kSection + QLatin1Char(']');
    // The sets are read apart first: one unreadable set returns false while the present list is
    // still untouched, and the unique_ptrs free those already read.
    std::vector<std::unique_ptr<TExtPrefsObj>> Read;
    for (const std::string& Name : Names) {
        std::unique_ptr<TExtPrefsObj> Set(NewSet());
        if (!Set->ReadIniValues(Values, cp932::ToUnicode(Name), Where))
            return false;
        Read.push_back(std::move(Set));
    }
    FreeExtPrefsObjects();
    // Sets are renamed by position on the way in, so a file holding USER3 and USER7 gives USER0
    // and USER1.
    for (std::unique_ptr<TExtPrefsObj>& Set : Read)
        Append(Set.release());
    SaveExtPrefsObjects();
    return true;
}

// The caller owns the result; it is not entered in the list.
TExtPrefsObj* MakeStandardExtPrefsObject() {
    TExtPrefsObj* Set = NewSet();
    Set->setObjectName(QStringLiteral("DEFExtPrefsObj"));
    if (const TMorvaEditorExProp* User = UserProp()) {
        Set->FontName = cp932::FromUnicode(User->Font()->Font().family());
        Set->FontSize = User->Font()->Font().pointSize();
        Set->TabSpaceCount = User->Caret()->TabSpaceCount();
        Set->TabToSpace = User->Caret()->SoftTab;
        Set->WrapStyle = !User->WordWrap()  ? TExtPrefsObj::wsNone
                         : Prefs.FAutoWrap ? TExtPrefsObj::wsWindow
                                           : TExtPrefsObj::wsBytes;
    }
    Set->WrapBytes = Prefs.FShiteiByte;
    return Set;
}

// ---- choosing and applying

std::string ExtensionOfFileName(const QString& FileName) {
    const qsizetype Dot = FileName.lastIndexOf(QLatin1Char('.'));
    const qsizetype Separator = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
    // A dot before the last separator belongs to a folder: "C:\a.b\readme" has no extension, while
    // "C:\a\X.TXT" gives ".txt".
    if (Dot < 0 || Dot < Separator)
        return std::string();
    return cp932::FromUnicode(FileName.mid(Dot).toLower());
}

int FindExtPrefsNumber(const QString& FileName) {
    const std::string Extension = ExtensionOfFileName(FileName);
    if (Extension.empty())
        return 0;
    // The first match in list order wins, so position decides when two sets claim the same
    // extension. The result is one above the index, which leaves 0 for the standard set.
    for (std::size_t Index = 0; Index < Sets().size(); ++Index)
        if (Sets()[Index]->HasFileExt(Extension))
            return static_cast<int>(Index) + 1;
    return 0;
}

QString ExtPrefsCaption(int Number) {
    if (Number <= 0 || Number > static_cast<int>(Sets().size()))
        return QString::fromUtf8(kStandardCaption);
    return cp932::ToUnicode(Sets()[static_cast<std::size_t>(Number - 1)]->ViewName);
}

void ApplyExtPrefsNumber(TMorvaEditorSP* Editor, int Number) {
    if (!Editor || Number < 0 || Number > static_cast<int>(Sets().size()))
        return;
    if (Number == 0) {
        const std::unique_ptr<TExtPrefsObj> Standard(MakeStandardExtPrefsObject());
        Standard->AssignTo(Editor);
    } else {
        Sets()[static_cast<std::size_t>(Number - 1)]->AssignTo(Editor);
    }
    // Recorded for ApplyExtPrefs, which later applies the same set again from this number.
    Editor->FExtPrefsIndex = Number;
}

void ApplyExtPrefs(TMorvaEditorSP* Editor) {
    // An editor on the standard set, number 0, is left alone here, and so is one whose number lies
    // past the end of a shortened list.
    if (Editor && Editor->FExtPrefsIndex > 0 && Editor->FExtPrefsIndex <= static_cast<int>(Sets().size()))
        Sets()[static_cast<std::size_t>(Editor->FExtPrefsIndex - 1)]->AssignTo(Editor);
}
