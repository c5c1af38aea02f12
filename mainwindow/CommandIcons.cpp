/*
 * Gives the window's commands icons from the icon theme, following a fixed table of command and
 * icon names. ApplyCommandIcons first settles the theme, the fallback theme and the search
 * folders, because QIcon::fromTheme resolves names against them, and only then walks the table.
 * Those settings belong to the whole application, not to one window. Commands the window lacks are
 * passed over.
 */
#include "mainwindow/CommandIcons.h"

#include "mainwindow/TabEditorBasicForm.h"

#include <QAction>
#include <QHash>
#include <QIcon>
#include <QStandardPaths>

namespace {

// Icon names may repeat: ActionSearchALL and ActionKidoGrep both show system-search. A command
// should stand here once, since a later row would replace the icon set by an earlier one.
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
    // The fallback serves single icons that the current theme lacks, so it is set even when the
    // desktop's own theme is kept.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // Platforms without a desktop theme name no folders to look in: the desktop's data folders.
    QStringList Folders = QIcon::themeSearchPaths();
    // New folders go behind the existing ones, which keep their precedence; the contains test
    // keeps a repeated call from adding a folder twice.
    for (const QString& Data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (const QString Icons = Data + QStringLiteral("/icons"); !Folders.contains(Icons))
            Folders << Icons;
    // Setting the folders drops what the theme lookups cached: only new folders are set.
    if (Folders != QIcon::themeSearchPaths())
        QIcon::setThemeSearchPaths(Folders);
    // Each image is looked up in the theme once, however many commands show it.
    QHash<QString, QIcon> Found;
    for (const TCommandIcon& Entry : kCommandIcons)
        if (QAction* Item = Form.Action(QString::fromLatin1(Entry.Command))) {
            const QString Name = QString::fromLatin1(Entry.Icon);
            // A failed lookup is stored too, as a null icon, so a missing image is also searched
            // for only once.
            const auto Known = Found.constFind(Name);
            const QIcon Icon = Known != Found.constEnd() ? *Known : *Found.insert(Name, QIcon::fromTheme(Name));
            // Setting a null icon would wipe an image the command already has.
            if (!Icon.isNull())
                Item->setIcon(Icon);
        }
}
