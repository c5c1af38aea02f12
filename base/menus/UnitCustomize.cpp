#include "base/menus/UnitCustomize.h"

#include "base/menus/ShortcutItems.h"
#include "base/menus/SpTBXCustomizer.h"

#include <QAction>
#include <QTabWidget>

namespace {
bool IsCompileOrDiffNext(const QAction& Item) {
    const QString Name = ItemComponentName(Item);
    return Name == QLatin1String("mnuCompile") || Name == QLatin1String("mnuActionDiffNext");
}
} // namespace

TFormCustomize::TFormCustomize(TSpTBXCustomizer* Customizer, QObject* Owner) : TFormBasicCustomize(Customizer, Owner) {
    setObjectName(QStringLiteral("FormCustomize"));
    setWindowTitle(QStringLiteral("キー割り当て"));
    // A window of its own over the editor window, not a tool window: the editor window's menus and
    // commands stay live in a tool window, and their access keys and shortcuts would take the keys
    // meant for this dialog ("ショートカット(&S)" against the menu "検索(&S)").
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    setSizeGripEnabled(true);
    resize(409, 480); // room for a screenful of commands, still inside a 768-pixel screen
}

void TFormCustomize::FormShow() {
    TFormBasicCustomize::FormShow();
    SpTBXTabControl1->setTabVisible(tabCommands, false);
}

// Only the owner editor window (the customizer's owner, through OnGetShortcutsList) knows which of
// its items may take keys; without one nothing is listed.
bool TFormCustomize::IncludeItem(QAction& Item) {
    TSpTBXCustomizer* Owner = Customizer();
    return Owner && Owner->OnGetShortcutsList && Owner->OnGetShortcutsList(Item);
}

bool TFormCustomize::ReportConflict(QAction& Item, QAction& Other) {
    return !(&Item != &Other && IsCompileOrDiffNext(Item) && IsCompileOrDiffNext(Other));
}
