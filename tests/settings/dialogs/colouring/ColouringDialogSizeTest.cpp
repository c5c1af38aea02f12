// Both colouring dialogs open whole on a small screen, in the default theme and in a dark one, on
// every page; the user dialog also with a tab set of many schemes, which scrolls instead of widening
// the dialog.
#include "tests/settings/dialogs/colouring/ColouringDialogFixture.h"
#include "base/controls/ThemeColors.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"
#include "tests/colouring/UserSchemeSample.h"
#include "tests/support/SmallScreen.h"

#include <QApplication>
#include <QTabBar>

namespace {

class ColouringDialogSize : public ColouringDialogFixture {
protected:
    void TearDown() override {
        (void)TBXSetTheme(QStringLiteral("Default"));
        ColouringDialogFixture::TearDown();
    }
    // Schemes named after the languages a user may add, each its own tab.
    void WriteManySchemes() {
        for (const char* Name : {"Ada", "Assembler", "AutoHotkey", "Clojure", "Dart", "Elixir", "Erlang", "Fortran",
                                 "Go", "Groovy", "Haskell", "Kotlin", "Lisp", "Lua", "Markdown", "Pascal", "PowerShell",
                                 "Prolog", "Python", "Rust", "Scala", "Swift", "TypeScript", "YAML"}) {
            UserScheme scheme = MakeSampleScheme();
            scheme->ShortName = Name;
            scheme->SetLongName(Name + cp932::FromUnicode(QStringLiteral("用強調ファイル")));
            scheme->WriteIni(QDir(folder).filePath(QString::fromLatin1(Name) + ".kwd"), "Fountain", "Fountain");
        }
        ReloadUserSchemes();
    }
};

TEST_F(ColouringDialogSize, BothDialogsFitASmallScreenOnEveryPage) {
    WriteManySchemes();
    for (const char* Theme : {"Default", "Eos"}) {
        SCOPED_TRACE(Theme);
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        {
            TFormFountain form(nullptr);
            form.show();
            form.AfterShow();
            QApplication::processEvents();
            ExpectFitsASmallScreen(form);
        }
        for (const bool HtmlToolbar : {false, true}) {
            TFormUserFountain form(nullptr, HtmlToolbar);
            form.show();
            form.RebuildTabs();
            QApplication::processEvents();
            ASSERT_EQ(form.TabUser->count(), 24);
            ExpectFitsASmallScreen(form);
        }
    }
}

} // namespace
