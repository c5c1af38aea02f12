/*
 * Loads, looks up, recolours and saves the user colouring schemes. LoadUserFountains reads just
 * the header of each scheme file, and a scheme's body follows when FindFountainForFile or a
 * recolouring first needs it. After a body load the SQL scheme's base colours are laid over the
 * scheme, so user schemes keep in step with it. Position in the list carries meaning: Tag and the
 * menu order of ListAllFountainNames both derive from it. Saving passes over schemes whose body
 * was not read, and gives a new scheme its file path once the write has succeeded.
 */
#include "colouring/UserFountains.h"

#include "platform/Cp932.h"
#include "platform/FolderPaths.h"
#include "colouring/FountainLoader.h"
#include "colouring/SQLFountain3.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The suffix of a user scheme's display name.
const QString kLongNameSuffix = QStringLiteral("用強調ファイル");

// A file name made of a typed short name stays inside its folder: one name, and no "\\" or ".." in it.
bool IsSafeFileStem(const QString& Stem) {
    // The ".." test is wider than a path needs: "a..b" is refused too. An empty stem would give
    // the bare name ".kwd".
    return !Stem.isEmpty() && IsNameInFolder(Stem + QStringLiteral(".kwd")) && !Stem.contains(QLatin1Char('\\')) &&
           !Stem.contains(QLatin1String(".."));
}

// A name of the file's [SYOKI] section reads back as it was written: it is one line of the file, and
// the reader drops blanks at its ends and a pair of quotes around it.
bool ReadsBackAsWritten(const std::string& Name) {
    if (Name.find_first_of("\r\n") != std::string::npos)
        return false;
    if (Name.empty())
        return true;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char first = Name.front(), last = Name.back();
    // A lone quote passes, since a pair needs two characters: "a" in quotes at both ends is
    // refused, with a quote at one end only it is kept.
    return !blank(first) && !blank(last) && !(Name.size() >= 2 && (first == '"' || first == '\'') && last == first);
}

// The file's name leaves room for the temporary name it is written through (the name and ".XXXXXX")
// within the longest name a folder holds.
bool FileNameFits(const QString& Path) {
    constexpr qsizetype kLongestName = 255;
    constexpr qsizetype kTemporarySuffix = 7;
    // Counted in encoded bytes, not characters: 248 + 7 = 255 still fits. With ".kwd" taking 4,
    // the stem has 244 bytes, which in UTF-8 is 81 kana of 3 bytes each.
    return QFile::encodeName(QFileInfo(Path).fileName()).size() + kTemporarySuffix <= kLongestName;
}

// Writes the scheme to Path; a write that fails leaves the file as it was (or no file when it was new).
void WriteSchemeFile(TSQLEFountain& Scheme, const QString& Path) {
    QFile old(Path);
    // Remembered separately because a new file and an empty old one both leave the saved bytes
    // empty, yet one must be removed and the other kept.
    const bool existed = old.exists();
    const QByteArray before = existed && old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    old.close();
    try {
        Scheme.WriteIni(Path, "Fountain", "Fountain");
    } catch (...) {
        QFile restored(Path);
        if (!existed)
            restored.remove();
        else if (restored.open(QIODevice::WriteOnly | QIODevice::Truncate))
            restored.write(before);
        // Only the file is put back here; the exception travels on so that
        // SaveModifiedUserFountains can stop and report it.
        throw;
    }
}

// The first of Stem.kwd, Stem2.kwd, Stem3.kwd ... that does not exist in Folder.
QString NewFileName(const QString& Folder, const QString& Stem) {
    QString path = FileInFolder(Folder, Stem + QStringLiteral(".kwd"));
    // With SQL.kwd and SQL2.kwd present, n reaches 3 and SQL3.kwd is returned.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = FileInFolder(Folder, Stem + QString::number(n) + QStringLiteral(".kwd"));
    return path;
}

// Collects the names one by one and fails at the first repeat, so two equal names within the list
// also give false, even when the given name is free. Schemes without a short name are passed over
// and never clash.
bool NamesUnique(const TUserFountainList& List, const std::string& ShortName, int Skipped) {
    TStringList names; // unsorted, compared without regard to case
    names.Add(ShortName);
    for (int i = 0; i < List.Count(); ++i) {
        if (i == Skipped)
            continue;
        const std::string upper = cp932::FromUnicode(cp932::ToUnicode(List.Items(i)->ShortName).toUpper());
        if (upper.empty())
            continue;
        if (names.IndexOf(upper) >= 0)
            return false;
        names.Add(upper);
    }
    return true;
}

} // namespace

// ---- TUserFountainList

TUserFountainList::~TUserFountainList() = default;

void TUserFountainList::Add(TSQLEFountain* Scheme) {
    Scheme->setParent(this);
    // Count is read before the scheme goes in, so it equals the new position: the third scheme
    // gets 20 + 2 = 22.
    Scheme->SetTag(kFirstTypeIndex + Count());
    FItems.emplace_back(Scheme);
}

void TUserFountainList::Clear() {
    while (!FItems.empty()) {
        // The entry is a QPointer, so a scheme already destroyed elsewhere reads as null here and
        // the delete does nothing.
        delete FItems.back().data();
        FItems.pop_back();
    }
}

TSchemeUpdateScope::TSchemeUpdateScope(TFountain& Scheme) : FScheme(Scheme) { FScheme.ChangeList()->BeginUpdate(); }
// Runs on every way out of the scope, exceptions included, so each BeginUpdate gets its EndUpdate.
TSchemeUpdateScope::~TSchemeUpdateScope() { FScheme.ChangeList()->EndUpdate(); }

TUserFountainList& ProgramUserFountains() {
    static TUserFountainList List;
    return List;
}

QStringList TUserFountainList::LoadUserFountains(const QString& Folder) {
    // Emptied first, so that numbering starts at 0 and names are compared with this folder's
    // schemes only.
    Clear();
    FFolder = Folder;
    QStringList skipped;
    // Sorting by name settles the type indexes and which of two equal short names keeps its plain
    // form. Without QDir::Hidden, names starting with a dot are left out.
    for (const QString& file : QDir(Folder).entryList(QDir::Files, QDir::Name)) {
        if (!file.endsWith(u".kwd", Qt::CaseInsensitive))
            continue; // matched here rather than by a name filter, which compiles a pattern
        auto* scheme = TFountain::Create<TSQLEFountain>(this);
        // A skipped file uses up no number: when the second of three is refused, the third becomes
        // USER1Fountain.
        scheme->setObjectName(QStringLiteral("USER%1Fountain").arg(Count()));
        const QString path = FileInFolder(Folder, file);
        QString why;
        if (!scheme->LoadIniHeader(path, "Fountain", "Fountain"))
            why = QStringLiteral("its colouring definition cannot be read");
        else if (scheme->ShortName.empty())
            why = QStringLiteral("it has no short name");
        if (!why.isEmpty()) {
            // The scheme is not in FItems yet, so Clear would not reach it; it has to be freed
            // here.
            delete scheme;
            skipped << file + QStringLiteral(": ") + why;
            qWarning().noquote() << "The user colouring" << path << "was skipped:" << why;
            continue;
        }
        if (scheme->IniLoaded)
            ApplyBaseColorsToUserFountain(*scheme);
        const std::string name = scheme->ShortName;
        // Each try starts from the original name, giving "SQL(2)" then "SQL(3)", not "SQL(2)(3)".
        // The long name is rebuilt to match. The check also fails on a repeat inside the list, so
        // the loop relies on the schemes added earlier being distinct.
        for (int n = 2; !IsUserFountainNameUnique(*this, scheme->ShortName); ++n) {
            scheme->ShortName = name + "(" + std::to_string(n) + ")";
            scheme->SetLongName(scheme->ShortName + cp932::FromUnicode(kLongNameSuffix));
        }
        Add(scheme);
    }
    return skipped;
}

TFountain* FindFountainForFile(TUserFountainList& List, TFountainLoader& Loader, const std::string& Ext) {
    for (int i = 0; i < List.Count(); ++i) {
        TSQLEFountain& scheme = *List.Items(i);
        if (!scheme.HasFileExt(Ext))
            continue;
        // The extension test above needs no body, so the body waits until a file really uses the
        // scheme. A refused body does not change the answer: the scheme is still returned, with
        // the base colours on it.
        if (!scheme.IniLoaded)
            LoadUserFountain(scheme);
        return &scheme;
    }
    return Loader.FindFountainByExt(Ext);
}

// ---- Base colours

void ApplyBaseColorsToUserFountain(TSQLEFountain& Scheme) {
    TFountainLoader* loader = CurrentFountainLoader();
    if (!loader)
        return;
    const TSQLFountain3& sql = *loader->GetSQLFountain();
    const TSchemeUpdateScope update(Scheme);
    Scheme.SetComment(sql.Comment());
    Scheme.SetReserve(sql.Reserve());
    Scheme.SetReserve2(sql.Constant());
    Scheme.SetReserve3(sql.Verb());
    Scheme.SetSymbol(sql.Symbol());
    Scheme.SetUrl(sql.Url());
    // Reads back the URL colour set just above, so the two lines must stay in this order.
    Scheme.SetMail(Scheme.Url());
    const TFountainBracketCollection* brackets = Scheme.Brackets();
    for (int i = 0; i < brackets->Count(); ++i)
        if (!Scheme.IsQuotationString(brackets->Items(i)->LeftBracket()))
            brackets->Items(i)->SetItemColor(sql.Comment());
}

void ReapplyBaseColorsToUserFountains(TUserFountainList& List) {
    for (int i = 0; i < List.Count(); ++i) {
        TSQLEFountain& scheme = *List.Items(i);
        // Taken before the body load and set again at the end, so a name given during the load
        // does not last.
        const QString name = scheme.objectName();
        if (!scheme.IniLoaded)
            scheme.LoadUserFountainBody();
        ApplyBaseColorsToUserFountain(scheme);
        scheme.setObjectName(name);
    }
}

bool LoadUserFountain(TSQLEFountain& Scheme) {
    const bool read = Scheme.LoadUserFountainBody();
    // Must follow the body load, so that the base colours win over colours the body sets. It runs
    // for a refused body as well.
    ApplyBaseColorsToUserFountain(Scheme);
    return read;
}

bool LoadUserFountainAndRename(TSQLEFountain& Scheme, int Number) {
    const bool read = LoadUserFountain(Scheme);
    // Set after the load, so that this name is the one that stays.
    Scheme.setObjectName(QStringLiteral("USER%1Fountain").arg(Number));
    return read;
}

// ---- Names

bool IsUserFountainNameUnique(const TUserFountainList& List, const std::string& ShortName) {
    // No position equals -1, so no scheme is left out.
    return NamesUnique(List, ShortName, -1);
}

bool IsUserFountainNameUniqueExcept(const TUserFountainList& List, const std::string& ShortName, int Position) {
    return NamesUnique(List, ShortName, Position);
}

std::string GetUserFountainShortName(const TSQLEFountain& Scheme) {
    static const std::string kYou = cp932::FromUnicode(QStringLiteral("用"));
    const std::string& name = Scheme.LongName();
    // Steps over double-byte characters whole, so a match cannot begin at a trail byte. In code
    // page 932 the mark is 0x97 0x70, and a trail byte 0x97 followed by the letter "p" would look
    // the same.
    for (std::size_t i = 0; i < name.size(); i += cp932::IsLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1)
        if (name.compare(i, kYou.size(), kYou) == 0)
            return name.substr(0, i);
    return std::string();
}

void ListAllFountainNames(const TUserFountainList& List, TTntStringList& Names) {
    Names.BeginUpdate();
    Names.Clear();
    // The built-in names must fill exactly the positions below kFirstTypeIndex, or the user
    // schemes' positions would no longer equal their type indexes.
    for (int index = 0; index < TFountainLoader::kBuiltInCount; ++index)
        Names.Add(TFountainLoader::DisplayName(index));
    for (int i = 0; i < List.Count(); ++i)
        Names.Add(List.Items(i)->LongNameW());
    Names.EndUpdate();
}

// ---- Saving

bool SaveModifiedUserFountains(TUserFountainList& List, QString* Why) {
    static const std::string kBareSuffix = cp932::FromUnicode(kLongNameSuffix);
    const auto refuse = [Why](const QString& Name, const QString& Reason) {
        qWarning().noquote() << "The user colouring" << Name << "was not saved:" << Reason;
        if (Why)
            *Why = Reason;
        return false;
    };
    for (int i = 0; i < List.Count(); ++i) {
        TSQLEFountain& scheme = *List.Items(i);
        // A long name that is nothing but the suffix means the scheme has not been named yet.
        if (!scheme.Modified || scheme.LongName() == kBareSuffix || scheme.ShortName.empty())
            continue;
        // A file whose body could not be read is kept as it is rather than replaced by defaults.
        if (!scheme.FilePath.isEmpty() && !scheme.IniLoaded)
            continue;
        scheme.setObjectName(QStringLiteral("Save%1Fountain").arg(i));
        QString path = scheme.FilePath;
        // Only a scheme without a file needs a name made for it; one loaded from a file goes back
        // to that file even after its short name changed.
        if (path.isEmpty()) {
            const QString stem = cp932::ToUnicode(scheme.ShortName);
            if (List.Folder().isEmpty())
                return refuse(stem, QStringLiteral("保存先のフォルダがありません。"));
            if (!IsSafeFileStem(stem))
                return refuse(stem, QStringLiteral("名前をファイル名にできません。"));
            // The folder is read without its hidden files.
            if (stem.startsWith(QLatin1Char('.')))
                return refuse(stem, QStringLiteral("「.」で始まる名前のファイルは読み込まれません。"));
            path = NewFileName(List.Folder(), stem);
        }
        // These two checks cover old and new files alike and come before the write, so a refusal
        // leaves the disk untouched.
        if (!ReadsBackAsWritten(scheme.ShortName) || !ReadsBackAsWritten(scheme.LongName()))
            return refuse(path, QStringLiteral("名前の前後の空白や引用符、改行は読み込まれません。"));
        if (!FileNameFits(path))
            return refuse(path, QStringLiteral("名前が長すぎます。"));
        try {
            WriteSchemeFile(scheme, path);
        } catch (const std::exception& error) {
            qWarning().noquote() << "The user colouring" << path << "was not saved:" << error.what();
            if (Why)
                *Why = QStringLiteral("ファイルに書き込めません。");
            return false;
        }
        // Set only after a successful write. The next save then goes to the same file instead of
        // making a numbered second one.
        scheme.FilePath = path;
    }
    return true;
}
