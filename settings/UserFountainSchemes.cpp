/*
 * Connects the program's list of user colouring schemes with the settings: it loads the list from
 * the Keywords folder, builds new schemes and answers whether a scheme shows the COBOL line and in
 * what colour. NewUserFountain takes its colours from the current loader's SQL scheme and the main
 * editor's font, and leaves the scheme outside the list for AddNewUserFountain or another caller
 * to add.
 */
#include "settings/UserFountainSchemes.h"

#include "colouring/COBOLFountain.h"
#include "engine/EditorProp.h"
#include "colouring/FountainLoader.h"
#include "editor/MorvaEditorExProp.h"
#include "settings/PrefsVariables.h"
#include "colouring/SQLFountain3.h"
#include "settings/SettingsParts.h"
#include "engine/StreamIdents.h"
#include "settings/UserDataFolders.h"
#include "colouring/UserFountains.h"

#include <QAction>

namespace {

// A stored number that is no colour gives light grey.
QColor SettingsCobolColor() { return NumberToColor(Prefs.FCobolColor).value_or(QColor(0xC0, 0xC0, 0xC0)); }

// The font colour of the main editor properties; black before the settings exist.
QColor MainEditorFontColor() {
    const TQuilletSettingsParts* Host = MainSettingsForm();
    return Host && Host->UserProp ? Host->UserProp->Font()->Color() : QColor(Qt::black);
}

} // namespace

void LoadProgramUserFountains() {
    EnsureKeywordsFolder();
    // EnsureKeywordsFolder has just set KeywordsFolder, which it does even when the folder cannot
    // be made.
    ProgramUserFountains().LoadUserFountains(KeywordsFolder);
}

void FreeUserFountains() { ProgramUserFountains().Clear(); }

TSQLEFountain* NewUserFountain() {
    TUserFountainList& List = ProgramUserFountains();
    auto* Scheme = TFountain::Create<TSQLEFountain>(&List);
    if (TFountainLoader* Loader = CurrentFountainLoader()) {
        const TSQLFountain3& Sql = *Loader->GetSQLFountain();
        Scheme->SetReserve(Sql.Reserve());
        Scheme->SetReserve2(Sql.Constant());
        Scheme->SetReserve3(Sql.Verb());
        Scheme->SetMail(Sql.Mail());
        Scheme->SetUrl(Sql.Url());
        Scheme->SetComment(Sql.Comment());
        Scheme->SetSymbol(Sql.Symbol());
    }
    // With three schemes in the list the index is 20 + 3 = 23; it fits only if the scheme is added
    // before the list changes.
    Scheme->SetTag(TUserFountainList::kFirstTypeIndex + List.Count());
    const QColor Font = MainEditorFontColor();
    for (TFountainColor* Item : {Scheme->Work1(), Scheme->Work2(), Scheme->DBCS(), Scheme->Int(),
                                 Scheme->SingleQuotation(), Scheme->Reserve4(), Scheme->Reserve5()})
        Item->SetColor(Font);
    Scheme->ShowCobolLine = false;
    Scheme->SetCobolLineColor(SettingsCobolColor());
    return Scheme;
}

TSQLEFountain* AddNewUserFountain() {
    TSQLEFountain* Scheme = NewUserFountain();
    ProgramUserFountains().Add(Scheme);
    return Scheme;
}

bool IsCobolFountain(const TFountain* Scheme) {
    if (qobject_cast<const TCOBOLFountain*>(Scheme))
        return true;
    // qobject_cast gives null for a null scheme too, so the answer is then false.
    const auto* User = qobject_cast<const TSQLEFountain*>(Scheme);
    return User && User->ShowCobolLine;
}

QColor GetCobolLineColor(const TFountain* Scheme) {
    const auto* User = qobject_cast<const TSQLEFountain*>(Scheme);
    return User && User->ShowCobolLine ? User->CobolLineColor() : SettingsCobolColor();
}

void MarkItemNoKeyAssign(QAction& Item) { Item.setProperty("Tag", kNoKeyAssignTag); }

