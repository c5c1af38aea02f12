// The main window's HTML menu and HTML toolbar, built from the table of HTML commands: the tag
// insertions, the user tags, the table dialog, the colour palette, the links and pictures of chosen
// files, the tag settings dialog and the browsers.
#include "mainwindow/KestMainForm.h"

#include "platform/Cp932.h"
#include "services/CustomShortcuts.h"
#include "base/windows/DialogPlacement.h"
#include "tools/FormHTMLTag.h"
#include "tools/FormTable.h"
#include "tools/HtmlColorPalette.h"
#include "tools/HtmlCommands.h"
#include "mainwindow/HtmlFileLinks.h"
#include "mainwindow/LazyToolBar.h"
#include "tools/HtmlTags.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "settings/ProgramVariant.h"

#include <QAction>
#include <QBoxLayout>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// A small picture of the command's short label, for its toolbar button and menu item. It is drawn
// when first shown rather than when the menu is built: the window's first screen shows none of them,
// and drawing their bold labels would load the bold faces of the fonts before the first paint.
class THtmlGlyphIconEngine : public QIconEngine {
public:
    // Only the label and the font are kept here. Nothing is painted until one of the overrides
    // below asks Drawn() for the picture.
    THtmlGlyphIconEngine(const QString& Glyph, const QFont& Base) : FGlyph(Glyph), FBase(Base) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override {
        Drawn().paint(Painter, Rect, Qt::AlignCenter, Mode, State);
    }
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
        return Drawn().pixmap(Size, Mode, State);
    }
    QPixmap scaledPixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State, qreal Scale) override {
        return Drawn().pixmap(Size, Scale, Mode, State);
    }
    QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override {
        return Drawn().actualSize(Size, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override {
        return Drawn().availableSizes(Mode, State);
    }
    // The copy takes FDrawn along, so a copy of an icon already drawn shares its picture, while a
    // copy made earlier draws its own on first use.
    QIconEngine* clone() const override { return new THtmlGlyphIconEngine(*this); }
    QString key() const override { return QStringLiteral("THtmlGlyphIconEngine"); }

private:
    // A null FDrawn means "not drawn yet". The first call paints one 32 by 32 picture and keeps it
    // in an ordinary QIcon, which then answers for the other sizes, modes and states.
    const QIcon& Drawn() {
        if (FDrawn.isNull()) {
            QPixmap Picture(32, 32);
            Picture.fill(Qt::transparent);
            QPainter Painter(&Picture);
            Painter.setRenderHint(QPainter::Antialiasing);
            Painter.setPen(QColor(0x60, 0x70, 0x90));
            Painter.setBrush(QColor(0xF4, 0xF7, 0xFC));
            // The half-pixel inset puts the one-pixel outline on whole pixels: centred on 1.5 and
            // 30.5, it covers 1 to 2 and 30 to 31, leaving a clear pixel at each edge.
            Painter.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
            QFont Font = FBase;
            Font.setBold(true);
            // Longer labels get smaller letters to stay inside the frame: "U" is drawn at 20
            // pixels, a label of two characters at 15, and three or more at 10.
            Font.setPixelSize(FGlyph.size() <= 1 ? 20 : FGlyph.size() == 2 ? 15 : 10);
            Painter.setFont(Font);
            Painter.setPen(QColor(0x1F, 0x3A, 0x6E));
            Painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, FGlyph);
            // The painter has to let go of the pixmap before the pixmap is copied into the icon.
            Painter.end();
            FDrawn = QIcon(Picture);
        }
        return FDrawn;
    }

    QString FGlyph;
    QFont FBase;
    QIcon FDrawn;
};

// The QIcon owns the engine from here on, so the engine is not deleted by hand.
QIcon HtmlGlyphIcon(const QString& Glyph, const QFont& Base) { return QIcon(new THtmlGlyphIconEngine(Glyph, Base)); }

// One place of the HTML toolbar: a command's button, a submenu's button, or (neither) a separator.
struct THtmlToolbarItem {
    // The pointers are borrowed. When both are set, FillHtmlToolbar takes Item and ignores Menu; a
    // default-made place has neither and so becomes a separator.
    QAction* Item = nullptr;
    QMenu* Menu = nullptr;
    QIcon Icon;
    QString ToolTip; // a submenu button's, when not its menu's title
};

THtmlToolbarItem CommandButton(QAction* Item) { return {.Item = Item, .Menu = nullptr, .Icon = {}, .ToolTip = {}}; }

// Place.Menu must be set. The button has no action of its own, so a press opens the menu at once,
// and its object name is the menu's with "Button" added, as in "SpTBXSubmenuItemUserTagButton".
void AddHtmlMenuButton(QToolBar& Bar, const THtmlToolbarItem& Place) {
    auto* Button = new QToolButton(&Bar);
    Button->setObjectName(Place.Menu->objectName() + QStringLiteral("Button"));
    Button->setMenu(Place.Menu);
    Button->setPopupMode(QToolButton::InstantPopup);
    Button->setIcon(Place.Icon);
    // Only the "&" is stripped from the title, so "ユーザータグ(&U)" would show as "ユーザータグ(U)"; a place
    // that wants a cleaner tip brings its own text.
    Button->setToolTip(Place.ToolTip.isEmpty() ? Place.Menu->title().remove(u'&') : Place.ToolTip);
    Button->setAutoRaise(true);
    Bar.addWidget(Button);
}

// Runs as the lazy toolbar's fill function, long after the list was put together, so the actions
// and menus named in Places must still exist then.
void FillHtmlToolbar(QToolBar& Bar, const std::vector<THtmlToolbarItem>& Places) {
    for (const THtmlToolbarItem& Place : Places) {
        if (Place.Item)
            Bar.addAction(Place.Item);
        else if (Place.Menu)
            AddHtmlMenuButton(Bar, Place);
        else
            Bar.addSeparator();
    }
}

} // namespace

// Builds the menu and, in step with it, the list of toolbar places. The mnuTool menu must already
// exist, because the HTML menu is inserted in front of it.
void TKestMainForm::BuildHTMLMenu() {
    mnuHTML = new QMenu(QStringLiteral("HTML(&M)"), this);
    mnuHTML->setObjectName(QStringLiteral("mnuHTML"));
    SpTBXToolbar1->insertMenu(findChild<QMenu*>(QStringLiteral("mnuTool"))->menuAction(), mnuHTML);
    // With the HTML menu the titles need more room than a small window has: the menu bar then shows
    // the last titles in its overflow button instead of holding the window wide.
    SpTBXToolbar1->setSizePolicy(QSizePolicy::Ignored, SpTBXToolbar1->sizePolicy().verticalPolicy());

    auto* HtmlBar = new TLazyToolBar(PanelMenu);
    SpTBXDockHTML = HtmlBar;
    SpTBXDockHTML->setObjectName(QStringLiteral("SpTBXDockHTML"));
    SpTBXDockHTML->setMovable(false);
    SpTBXDockHTML->setIconSize(QSize(20, 20));
    // The bar stays hidden until UpdateHTMLToolbar or the toggle action shows it.
    SpTBXDockHTML->hide();
    if (auto* MenuLayout = qobject_cast<QBoxLayout*>(PanelMenu->layout()))
        MenuLayout->addWidget(SpTBXDockHTML);

    // The commands, their menu items and their toolbar buttons in the table's order; a submenu
    // appears where its first command stands, with a separator before each group. The toolbar's
    // buttons are made when it first shows.
    std::vector<THtmlToolbarItem> Buttons;
    // The key is a std::string, so rows naming the same submenu find it by its text even when
    // their character pointers differ.
    std::map<std::string, QMenu*> Submenus;
    QAction* TableButton = nullptr;
    QAction* CommentButton = nullptr;
    for (const THtmlCommand& Command : HtmlCommands()) {
        const QString Name = QString::fromLatin1(Command.Name);
        // An action that already exists under this name keeps its caption and shortcut; only a
        // missing one is made from the table. Both kinds get the drawn icon, the tool tip and the
        // connection below.
        QAction* Item = Action(Name);
        if (!Item) {
            Item = AddAction(Name, QString::fromUtf8(Command.Caption), QKeySequence(QString::fromLatin1(Command.Shortcut)),
                             nullptr);
            Item->setProperty("Category", QStringLiteral("HTML"));
        }
        Item->setIcon(HtmlGlyphIcon(QString::fromUtf8(Command.Glyph), font()));
        Item->setToolTip(Item->text().remove(u'&'));
        // The lambda holds the name by value and RunHtmlCommand looks the command up again at each
        // trigger.
        connect(Item, &QAction::triggered, this, [this, Name] { RunHtmlCommand(Name); });

        QMenu* Into = mnuHTML;
        if (Command.Submenu) {
            // Sub refers to the map's own slot, which is null the first time a name is seen, so
            // the assignment below also records the new menu for later rows.
            auto& Sub = Submenus[Command.Submenu];
            if (!Sub) {
                if (!mnuHTML->isEmpty())
                    mnuHTML->addSeparator();
                Sub = mnuHTML->addMenu(QString::fromUtf8(HtmlSubmenuCaption(Command.Submenu)));
                Sub->setObjectName(QString::fromLatin1(Command.Submenu));
                // A submenu has no picture of its own and borrows the icon of its first command,
                // in the menu and on the toolbar.
                Sub->menuAction()->setIcon(Item->icon());
                // An empty place is a separator; the test keeps one from standing at the very
                // front of the bar.
                if (!Buttons.empty())
                    Buttons.emplace_back();
                Buttons.push_back({.Item = nullptr, .Menu = Sub, .Icon = Item->icon(), .ToolTip = {}});
            } else if (Command.GroupStart) {
                // Reached only from a submenu's second command on, so a group mark on the first
                // one puts no separator at the top.
                Sub->addSeparator();
            }
            Into = Sub;
        } else {
            if (Command.GroupStart && !mnuHTML->isEmpty()) {
                mnuHTML->addSeparator();
                Buttons.emplace_back();
            }
            // The toolbar keeps the comment right after the table.
            if (Name == QLatin1String("ActionHTMLComment")) {
                // The comment button is held back because its place depends on the table's, which
                // may come later in the list. It joins the bar after the loop, when both commands
                // were found.
                CommentButton = Item;
            } else {
                Buttons.push_back(CommandButton(Item));
                if (Name == QLatin1String("ActionTable"))
                    TableButton = Item;
            }
        }
        Into->addAction(Item);
    }
    if (TableButton && CommentButton) {
        const auto Table = std::find_if(Buttons.begin(), Buttons.end(),
                                        [&](const THtmlToolbarItem& Place) { return Place.Item == TableButton; });
        // The search cannot miss, since TableButton is set only right after its place was pushed.
        Buttons.insert(Table + 1, CommandButton(CommentButton));
    }

    mnuHTML->addSeparator();
    SpTBXSubmenuItemUserTag = mnuHTML->addMenu(QStringLiteral("ユーザータグ(&U)"));
    SpTBXSubmenuItemUserTag->setObjectName(QStringLiteral("SpTBXSubmenuItemUserTag"));
    const QIcon UserTagIcon = HtmlGlyphIcon(QStringLiteral("U"), font());
    SpTBXSubmenuItemUserTag->menuAction()->setIcon(UserTagIcon);
    // The tags are read again at each opening, so changes to the list show without a restart.
    connect(SpTBXSubmenuItemUserTag, &QMenu::aboutToShow, this, [this] { BuildUserTagMenu(); });
    Buttons.emplace_back();
    Buttons.push_back({.Item = nullptr, .Menu = SpTBXSubmenuItemUserTag, .Icon = UserTagIcon, .ToolTip = QStringLiteral("ユーザータグ")});
    BuildUserTagMenu(); // so that the user's keys for the tags work before the menu was opened

    QAction* TagSettings = mnuHTML->addAction(QStringLiteral("HTMLタグ設定(&Y)"));
    TagSettings->setObjectName(QStringLiteral("mnuHTMLTag"));
    connect(TagSettings, &QAction::triggered, this, [this] { ShowHTMLTagDialog(this); });
    if (QMenu* Tools = findChild<QMenu*>(QStringLiteral("mnuTool"))) {
        auto* TagSettings2 = new QAction(QStringLiteral("HTMLタグの設定(&H)"), Tools);
        TagSettings2->setObjectName(QStringLiteral("mnuHTMLTag2"));
        QMenu* Settings = findChild<QMenu*>(QStringLiteral("SpTBXSubmenuItem5"));
        // Without the settings submenu the null position makes insertAction append the item at the
        // end.
        Tools->insertAction(Settings ? Settings->menuAction() : nullptr, TagSettings2);
        connect(TagSettings2, &QAction::triggered, this, [this] { ShowHTMLTagDialog(this); });
    }

    mnuHTML->addSeparator();
    Buttons.emplace_back();
    for (const char* Browser : {"SpTBXItemBrowserPreview1", "ActionIE", "ActionNN"}) {
        // A browser command that was not created is left out of both the menu and the bar.
        if (QAction* Item = Action(QString::fromLatin1(Browser))) {
            mnuHTML->addAction(Item);
            Buttons.push_back(CommandButton(Item));
        }
    }
    // The list is moved into the fill function, so each place has to be added before this point.
    HtmlBar->SetFill([Buttons = std::move(Buttons)](QToolBar& Bar) { FillHtmlToolbar(Bar, Buttons); });

    if (QAction* Toggle = Action(QStringLiteral("SpTBXVisibilityToggleItem1")))
        connect(Toggle, &QAction::toggled, SpTBXDockHTML, &QWidget::setVisible);
}

// The bar shows when FShowHTMLMenu is 0 and the program is not the classic variant; a stored 0 in
// the classic variant still hides it.
void TKestMainForm::UpdateHTMLToolbar() {
    TQuFormHidden::UpdateHTMLToolbar();
    const bool Shown = Prefs.FShowHTMLMenu == 0 && !IsQuarrixClassicVariant();
    if (QAction* Toggle = Action(QStringLiteral("SpTBXVisibilityToggleItem1")))
        Toggle->setChecked(Shown);
    // Set directly as well, because the toggle signals only a change: when its check mark already
    // matches Shown, or there is no toggle, no signal would reach the bar.
    SpTBXDockHTML->setVisible(Shown);
}

// Replaces the whole menu with fresh items from the reloaded list. It runs once while the menus
// are built and again before each opening.
void TKestMainForm::BuildUserTagMenu() {
    LoadUserTagList();
    for (QAction* Item : SpTBXSubmenuItemUserTag->actions()) {
        SpTBXSubmenuItemUserTag->removeAction(Item);
        // Deletion waits for the event loop, so an item whose own signal is still being handled is
        // not destroyed under it.
        Item->deleteLater();
    }
    for (int Tag = 0; Tag < kUserTagCount; ++Tag) {
        auto* Item = new QAction(cp932::ToUnicode(UserTagCaption(Tag)), SpTBXSubmenuItemUserTag);
        Item->setObjectName(SpTBXSubmenuItemUserTag->objectName() + QString::number(Tag));
        // The list holds three entries for each tag, and the tip joins the first two: tag 4 shows
        // entries 12 and 13.
        Item->setToolTip(cp932::ToUnicode(UserTagEntry(3 * Tag) + UserTagEntry(3 * Tag + 1)));
        Item->setProperty("Tag", Tag);
        Item->setProperty("ImageIndex", 51);
        // The key works anywhere in the window while the menu stays closed.
        Item->setShortcutContext(Qt::WindowShortcut);
        connect(Item, &QAction::triggered, this, [this, Tag] {
            TMorvaEditorSP* Editor = GetEditor(-1);
            // An editor still loading its file takes no tag.
            if (Editor && Editor->FLoading)
                return;
            InsertUserTag(Editor, Tag);
        });
        SpTBXSubmenuItemUserTag->addAction(Item);
    }
    // Comes last and on each rebuild: the items are new objects and carry no keys until the user's
    // are applied.
    ApplyCustomShortcuts(*SpTBXSubmenuItemUserTag);
}

// Number is a command's hook number; one that matches no command does nothing.
void TKestMainForm::HTMLOperation(int Number) {
    if (const THtmlCommand* Command = FindHtmlCommandByHook(Number))
        InsertHtmlCommand(*Command, GetActiveEditor());
}

// Finds the command by name and sends it one of three ways: by its hook number, straight to an
// editor as a text insertion, or to a dialog chosen by name. An unknown name does nothing.
void TKestMainForm::RunHtmlCommand(const QString& Name) {
    const THtmlCommand* Command = FindHtmlCommand(Name.toStdString());
    if (!Command)
        return;
    if (Command->Hook > 0) {
        HTMLOperation(Command->Hook);
        return;
    }
    switch (Command->Build) {
    // The two frame commands go to the editor that GetEditor(-1) gives, the other insertions to
    // GetActiveEditor().
    case THtmlBuild::FrameYoko:
    case THtmlBuild::FrameTate:
        InsertHtmlCommand(*Command, GetEditor(-1));
        return;
    case THtmlBuild::Window:
        break;
    default:
        InsertHtmlCommand(*Command, GetActiveEditor());
        return;
    }
    if (Name == QLatin1String("ActionTable")) {
        TMorvaEditorSP* Editor = GetActiveEditor();
        // The table dialog still opens when the editor cannot take text; it is then given no
        // editor to write to.
        InsertTableTag(this, CanInsertInto(Editor) ? Editor : nullptr);
    } else if (Name == QLatin1String("ActionHTMLColor")) {
        ShowHTMLColorPalette();
    } else if (Name == QLatin1String("ActionHREFPlus")) {
        InsertLinkToFile(*this);
    } else if (Name == QLatin1String("ActionImg")) {
        InsertImageFromFile(*this);
    } else if (Name == QLatin1String("ActionGetFilepath")) {
        InsertFilePaths(*this);
    }
}
