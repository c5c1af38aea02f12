#include "mainwindow/CommandIcons.h"

#include "mainwindow/TabEditorBasicForm.h"

#include <QAction>
#include <QIcon>
#include <QStandardPaths>

namespace {

constexpr TCommandIcon kCommandIcons[] = {
    {"ActionNewEditor", "document-new"},
    {"ActionFileOpen", "document-open"},
    {"ActionFileSave", "document-save"},
    {"ActionFileSaveAs", "document-save-as"},
    {"ActionFileSaveAll", "document-save"},
    {"ActionPrinterSetup", "document-page-setup"},
    {"ActionPreview", "document-print-preview"},
    {"ActionPrint", "document-print"},
    {"ActionExit", "application-exit"},
    {"ActionFileBytes", "document-properties"}, // image 108
    {"EditUndo1", "edit-undo"},
    {"EditRedo1", "edit-redo"},
    {"EditCut1", "edit-cut"},
    {"EditCopy1", "edit-copy"},
    {"EditPaste1", "edit-paste"},
    {"EditSelectAll1", "edit-select-all"},
    {"ActionSelDelete", "edit-delete"},
    {"ActionReadOnly", "changes-prevent"},
    {"ActionFind", "edit-find"},
    {"ActionFindNext", "go-down"},
    {"ActionFindPrev", "go-up"},
    {"ActionReplace", "edit-find-replace"},
    {"ActionGyo", "go-jump"},
    {"ActionSearchALL", "system-search"}, // image 110
    {"ActionKidoGrep", "system-search"},
    {"ActionReOpenNowEncode", "view-refresh"},
    {"ActionRecompare", "view-refresh"},
    {"ActionRecMacro", "media-record"},
    {"ActionExecMacro", "media-playback-start"},
    {"ActionExecMacros", "media-skip-forward"}, // image 111
    {"ActionWordCount", "accessories-calculator"}, // image 112
    {"ActionWideCount", "accessories-calculator"},
    {"ActionIntoTaskTray", "go-bottom"}, // image 115
    {"ActionBrowse", "web-browser"},
    {"ActionSendMail", "mail-send"},
    {"ActionPrefs", "preferences-system"},
    {"ActionKeyAssign", "preferences-desktop-keyboard-shortcuts"},
    {"SpTBXItem24", "utilities-terminal"},
    {"ActionNextPoint", "go-next"},
    {"ActionPrevPoint", "go-previous"},
    {"ActionShowHelp", "help-contents"},
    {"SpTBXItem25", "help-about"},
};

} // namespace

std::span<const TCommandIcon> CommandIcons() { return kCommandIcons; }

void ApplyCommandIcons(TTabEditorBasicForm& Form) {
    // A desktop without an icon theme of its own still gets the bundled one.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // Platforms without a desktop theme name no folders to look in: the desktop's data folders.
    QStringList Folders = QIcon::themeSearchPaths();
    for (const QString& Data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (const QString Icons = Data + QStringLiteral("/icons"); !Folders.contains(Icons))
            Folders << Icons;
    QIcon::setThemeSearchPaths(Folders);
    for (const TCommandIcon& Entry : kCommandIcons)
        if (QAction* Item = Form.Action(QString::fromLatin1(Entry.Command))) {
            const QIcon Icon = QIcon::fromTheme(QString::fromLatin1(Entry.Icon));
            if (!Icon.isNull())
                Item->setIcon(Icon);
        }
}
