// The program's user-scheme list as the editor uses it: a new scheme in the base colours, freeing
// the list, and the COBOL frame a scheme asks for.
#include "colouring/COBOLFountain.h"
#include "tests/settings/dialogs/colouring/ColouringDialogFixture.h"
#include "engine/EditorProp.h"
#include "editor/MorvaEditorExProp.h"
#include "settings/PrefsVariables.h"
#include "colouring/SQLFountain3.h"
#include "engine/StreamIdents.h"
#include "settings/UserFountainSchemes.h"

#include <QPointer>

namespace {

class UserSchemeServices : public ColouringDialogFixture {};

TEST_F(UserSchemeServices, NewSchemeTakesTheBaseColoursAndTheSettings) {
    // The font colour, the preference and the two SQL colours are set before the scheme is made,
    // and each differs from the others, so a colour taken from the wrong source shows up.
    host->UserProp->Font()->SetColor(QColor(10, 20, 30));
    Prefs.FCobolColor = 0x123456;
    TSQLFountain3& sql = *loader->GetSQLFountain();
    sql.Constant()->SetColor(QColor(1, 1, 200));
    sql.Verb()->SetColor(QColor(2, 200, 2));

    // The list does not hold this scheme, so the test has to own and delete it.
    std::unique_ptr<TSQLEFountain> loose(NewUserFountain());
    EXPECT_EQ(ProgramUserFountains().Count(), 0) << "not in the list";
    EXPECT_EQ(loose->Tag(), TUserFountainList::kFirstTypeIndex);
    EXPECT_EQ(loose->Reserve()->Color(), sql.Reserve()->Color());
    EXPECT_EQ(loose->Reserve2()->Color(), QColor(1, 1, 200));
    EXPECT_EQ(loose->Reserve3()->Color(), QColor(2, 200, 2));
    for (const TFountainColor* item : {loose->Comment(), loose->Symbol(), loose->Url(), loose->Mail()})
        EXPECT_TRUE(item->Color().isValid());
    EXPECT_EQ(loose->Comment()->Color(), sql.Comment()->Color());
    // These items take the editor's font colour, here 10, 20, 30, and not a colour of the SQL
    // scheme.
    for (const TFountainColor* item : {loose->Work1(), loose->Work2(), loose->DBCS(), loose->Int(),
                                       loose->SingleQuotation(), loose->Reserve4(), loose->Reserve5()})
        EXPECT_EQ(item->Color(), QColor(10, 20, 30));
    EXPECT_FALSE(loose->ShowCobolLine);
    EXPECT_EQ(loose->CobolLineColor(), *NumberToColor(0x123456));

    TSQLEFountain* first = AddNewUserFountain();
    TSQLEFountain* second = AddNewUserFountain();
    ASSERT_EQ(ProgramUserFountains().Count(), 2);
    EXPECT_EQ(ProgramUserFountains().Items(1), second);
    // Tags rise by one with each scheme added, 20 then 21; the loose scheme, still alive here,
    // uses up no number.
    EXPECT_EQ(first->Tag(), 20);
    EXPECT_EQ(second->Tag(), 21);

    // A QPointer turns null when its object is destroyed, so this tells deleted schemes from a
    // list that was merely emptied. Both raw pointers dangle after the call.
    QPointer<TSQLEFountain> watched = first;
    FreeUserFountains();
    EXPECT_EQ(ProgramUserFountains().Count(), 0);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(UserSchemeServices, CobolFrameFollowsTheScheme) {
    Prefs.FCobolColor = 0x00C0C0C0;
    const QColor setting = *NumberToColor(0x00C0C0C0);
    TSQLEFountain* user = AddNewUserFountain();
    // Red is set once for all cases, so the third row shows that a scheme's own colour is ignored
    // while its ShowCobolLine is off.
    user->SetCobolLineColor(QColor(200, 0, 0));
    struct Case {
        const TFountain* scheme;
        bool showFrame;
        bool cobol;
        QColor colour;
    };
    const Case cases[] = {
        {loader->GetCOBOLFountain(), false, true, setting},
        {loader->GetSQLFountain(), false, false, setting},
        {user, false, false, setting},
        {user, true, true, QColor(200, 0, 0)},
        {nullptr, false, false, setting},
    };
    for (const Case& c : cases) {
        // The rows share one user scheme, so the flag must be set again before each check.
        user->ShowCobolLine = c.showFrame;
        // The message tests for null because the last row has no scheme to ask for a class name.
        EXPECT_EQ(IsCobolFountain(c.scheme), c.cobol) << (c.scheme ? c.scheme->metaObject()->className() : "none");
        EXPECT_EQ(GetCobolLineColor(c.scheme), c.colour) << (c.scheme ? c.scheme->metaObject()->className() : "none");
    }
}

} // namespace
