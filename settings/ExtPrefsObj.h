#pragma once
// Per-file-type display settings: named sets of a font, a tab width, a wrap mode and a save option,
// each part either the set's own or following the general editor settings. The program keeps one
// list of sets; set number k is list entry k - 1, number 0 means the standard settings. A document
// takes the first set whose extension list holds its extension.
//
// The sets are stored in the registry section SUBPREFS, one binary value per set named after the set,
// and in settings files under keys formed from the same names.
#include "engine/Fountain.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

class TMorvaEditorSP;

class TExtPrefsObj : public TFileExtComponent {
    Q_OBJECT
    Q_PROPERTY(QByteArray ViewName READ ViewNameBytes WRITE SetViewNameBytes)
    Q_PROPERTY(bool OrgFont MEMBER OrgFont)
    Q_PROPERTY(QByteArray FontName READ FontNameBytes WRITE SetFontNameBytes)
    Q_PROPERTY(int FontSize MEMBER FontSize)
    Q_PROPERTY(bool OrgTab MEMBER OrgTab)
    Q_PROPERTY(int TabSpaceCount MEMBER TabSpaceCount)
    Q_PROPERTY(bool TabIndent READ TabIndent WRITE SetTabIndent)
    Q_PROPERTY(bool TabToSpace MEMBER TabToSpace)
    Q_PROPERTY(bool OrgWrap MEMBER OrgWrap)
    Q_PROPERTY(int WrapStyle MEMBER WrapStyle)
    Q_PROPERTY(int WrapBytes MEMBER WrapBytes)
    Q_PROPERTY(bool OrgSave MEMBER OrgSave)
    Q_PROPERTY(bool DelTabSpace MEMBER DelTabSpace)
public:
    TExtPrefsObj(TCreateKey Key, QObject* Owner) : TFileExtComponent(Key, Owner) {}

    enum TWrapStyle { wsNone = 0, wsBytes = 1, wsWindow = 2 };

    std::string ViewName; // Shift-JIS
    bool OrgFont = false;
    std::string FontName; // Shift-JIS
    int FontSize = 0;
    bool OrgTab = false;
    int TabSpaceCount = 0;
    bool TabToSpace = false;
    bool OrgWrap = false;
    int WrapStyle = wsNone;
    int WrapBytes = 0;
    bool OrgSave = false;
    bool DelTabSpace = false;

    // Stored with the set, but never changed: older stores carry it, so it stays readable.
    bool TabIndent() const { return false; }
    void SetTabIndent(bool) {}

    // Applies the set to a document editor; any other destination raises the assign error.
    void AssignTo(QObject* Dest) const;

private:
    QByteArray ViewNameBytes() const { return QByteArray::fromStdString(ViewName); }
    void SetViewNameBytes(const QByteArray& Value) { ViewName = Value.toStdString(); }
    QByteArray FontNameBytes() const { return QByteArray::fromStdString(FontName); }
    void SetFontNameBytes(const QByteArray& Value) { FontName = Value.toStdString(); }
    void ApplyTo(TMorvaEditorSP& Editor) const;
};

// The program-wide list of sets, in order.
const std::vector<TExtPrefsObj*>& ExtPrefsObjects();
// A new set appended to the list, named "USER<n>ExtPrefsObj" with n the list's count before, or the
// first free number after it when a set already carries that name.
TExtPrefsObj* AddExtPrefsObject();
// Removes set Index from the list and frees it.
void DeleteExtPrefsObject(int Index);
// Removes and frees every set, last first.
void FreeExtPrefsObjects();
// Frees every set, then reads one set per value of the registry section, in the section's order. A
// value that cannot be read is left out (and stays in the registry until the next save).
void LoadExtPrefsObjects();
// Replaces the section by the sets of the list, each under its name, in one registry write.
void SaveExtPrefsObjects();
// Writes every set into section SUBPREFS of a settings file.
void ExportExtPrefsObjects(const QString& FileName);
// Replaces the list by the sets of a settings file (names taken before their first "_", each once, in
// the order of their numbers: USER9 before USER10) and stores them. False, with the list and the registry unchanged, when a set is damaged.
bool ImportExtPrefsObjects(const QString& FileName);
// A new set named "DEFExtPrefsObj" that mirrors the general editor settings; the caller frees it.
TExtPrefsObj* MakeStandardExtPrefsObject();

// The lower-cased extension of a file name, with its dot: from the last "." after the last path
// separator; empty without one.
std::string ExtensionOfFileName(const QString& FileName);
// The number of the first set whose extensions hold the file's extension; 0 when none does.
int FindExtPrefsNumber(const QString& FileName);
// The view name of set Number as wide text; "標準" for 0 or a number past the list.
QString ExtPrefsCaption(int Number);
// Applies set Number to the editor (0: the standard settings) and records the number.
void ApplyExtPrefsNumber(TMorvaEditorSP* Editor, int Number);
// Applies again the set the editor remembers, when its number is above 0 and the set exists.
void ApplyExtPrefs(TMorvaEditorSP* Editor);
