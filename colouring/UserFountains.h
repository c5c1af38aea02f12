#pragma once
// The user colouring schemes: the ordered list of them (each with Tag = 20 + its position), their
// loading from the Keywords folder, and the routines that keep them in line with the SQL scheme and
// with each other: base colours, reading a body on demand, unique short names, saving what the user
// dialog touched, and the names of every scheme for the colouring menus.
#include "colouring/SQLEFountain.h"
#include "platform/TStringList.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <vector>

class TFountainLoader;

// Holds a scheme's change notification for the scope: its editors hear of the changes once, at the end.
class TSchemeUpdateScope {
public:
    explicit TSchemeUpdateScope(TFountain& Scheme);
    ~TSchemeUpdateScope();
    TSchemeUpdateScope(const TSchemeUpdateScope&) = delete;
    TSchemeUpdateScope& operator=(const TSchemeUpdateScope&) = delete;

private:
    TFountain& FScheme;
};

class TUserFountainList : public QObject {
    Q_OBJECT
public:
    // Type index of the first user scheme.
    static constexpr int kFirstTypeIndex = 20;

    explicit TUserFountainList(QObject* Owner = nullptr) : QObject(Owner) {}
    ~TUserFountainList() override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TSQLEFountain* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    // Takes the scheme over at the end and gives it its type index.
    void Add(TSQLEFountain* Scheme);
    // Frees every scheme, last first; editors that show one drop it.
    void Clear();

    // The folder the schemes were loaded from, where new ones are saved.
    const QString& Folder() const { return FFolder; }
    // Frees the schemes, then reads the header of every ".kwd" file of Folder (by name). A file whose
    // body is refused or that has no ShortName is skipped; the returned texts say which and why. A
    // short name already taken becomes "name(2)", "name(3)" ...
    QStringList LoadUserFountains(const QString& Folder);

private:
    QString FFolder;
    std::vector<QPointer<TSQLEFountain>> FItems;
};

// The user colouring schemes of the program: type index 20 + position.
TUserFountainList& ProgramUserFountains();

// The scheme for a file extension: the first user scheme whose list holds it (its body read and the
// base colours laid over at first use), else the loader's choice.
TFountain* FindFountainForFile(TUserFountainList& List, TFountainLoader& Loader, const std::string& Ext);

// The base colours of the SQL scheme of the current loader laid over a user scheme, in one update.
void ApplyBaseColorsToUserFountain(TSQLEFountain& Scheme);
// For every scheme: its body read when unread (a refused body is ignored), the base colours laid
// over, its component name kept.
void ReapplyBaseColorsToUserFountains(TUserFountainList& List);
// The body, then the base colours. False when the body was refused.
bool LoadUserFountain(TSQLEFountain& Scheme);
bool LoadUserFountainAndRename(TSQLEFountain& Scheme, int Number);

// No two of the given name and the schemes' short names (upper-cased) are equal; the second form
// leaves out the scheme at Position.
bool IsUserFountainNameUnique(const TUserFountainList& List, const std::string& ShortName);
bool IsUserFountainNameUniqueExcept(const TUserFountainList& List, const std::string& ShortName, int Position);
// LongName up to its first "用"; empty without one.
std::string GetUserFountainShortName(const TSQLEFountain& Scheme);
// The twenty built-in display names, then every user scheme's LongNameW: the position is the type index.
void ListAllFountainNames(const TUserFountainList& List, TTntStringList& Names);

// Writes every modified scheme with a name to its own file, or a new file in the Keywords folder named
// after its short name ("SQL.kwd", then "SQL2.kwd" ...). False at the first scheme that cannot be
// written, with the reason in Why: the list has no folder, the short name would leave the folder or
// name a hidden file the load skips, a name would not read back as it is, or the file cannot be
// written. Schemes saved before stay saved.
bool SaveModifiedUserFountains(TUserFountainList& List, QString* Why = nullptr);
