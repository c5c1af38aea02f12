// The grep window: where it opens and what it stores, its tabs and keys, the argument lists of the
// command line, of a hand-over on its socket and of drops, runs of every mode from their tabs, and a
// close or a hand-over that arrives while a run is under way.
#include "tests/grep/GrepFixture.h"
#include "tests/support/EventPump.h"
#include "tests/base/InputEvents.h"
#include "grep/GrepResultActions.h"
#include "base/greptool/GrepCommandLine.h"
#include "base/greptool/GrepToolLaunch.h"
#include "platform/InstanceChannel.h"
#include "editor/MorvaEditorExGrep.h"
#include "grep/MorvaUnicodeStrGridGrep.h"
#include "platform/QtTranslations.h"
#include "platform/Registry.h"
#include "platform/RegistryText.h"
#include "base/controls/TabControl.h"
#include "grep/UnitGrepMain.h"
#include "base/windows/Monitors.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QtEndian>

#include <future>
#include <unistd.h>

namespace {

// Delivers one key press synchronously to the target itself, whatever has the focus, so its effect
// can be checked on the next line. No release follows.
void Key(QWidget* Target, int Code, Qt::KeyboardModifiers Modifiers = Qt::NoModifier, const QString& Text = {}) {
    QKeyEvent press(QEvent::KeyPress, Code, Modifiers, Text);
    QApplication::sendEvent(Target, &press);
}

// The hand-over as the editor sends it: quoted fields joined by the separator, in a block of 261
// wide characters ending in a NUL, with the message's dwData.
THandOverFrame EditorHandOver(const QStringList& Fields, std::uint32_t DwData = kGrepHandOverDwData) {
    // A quote inside a field is doubled before the field is quoted, so say "hi" travels as "say
    // ""hi""" and can be told from the end of the field.
    QStringList quoted;
    for (QString field : Fields)
        quoted << u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
    // 260 characters fill bytes 0 to 519 of the 522, which leaves the last two bytes zero as the
    // terminator. A longer text is cut there, even in the middle of a field.
    const QString text = quoted.join(GrepArgumentSeparator()).left(260);
    QByteArray block(522, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), block.data() + 2 * i);
    return {DwData, block, QStringLiteral("/")};
}

// Holds one grep window on top of the temporary tree. SetUp gives it a runtime folder of its own
// before a window can open, since the hand-over socket is looked for by path; Open then replaces
// the message boxes by hooks, and the tests read what was told from Infos.
class GrepWindow : public GrepTree {
protected:
    void SetUp() override {
        GrepTree::SetUp();
        UseOwnRuntimeFolder();
    }
    void TearDown() override {
        // The window goes first, while the folders and settings it may still use are there.
        Form.reset();
        GrepTree::TearDown();
    }
    TFormSift5& Open(const QStringList& Arguments = {"/bin/grep"}) {
        Form = std::make_unique<TFormSift5>(Arguments);
        // Both hooks stand in for modal boxes, which would block a test with nobody to answer
        // them: messages are collected and every question is answered with OK.
        Form->ShowError = [this](const QString& Text) { Infos << Text; };
        Form->ConfirmOkCancel = [](const QString&) { return true; };
        Form->show();
        // Focus checks depend on the form being the active window, and the event pass lets work
        // queued by showing it finish before the test goes on.
        QApplication::setActiveWindow(Form.get());
        QCoreApplication::processEvents();
        return *Form;
    }
    void Fill(const QString& Folder, const QString& Find, const QString& Mask) {
        Form->ComboBoxDir->setEditText(Folder);
        Form->ComboBoxFindStr->setEditText(Find);
        Form->ComboBoxFile->setEditText(Mask);
    }
    // Sends from a second thread while this one pumps events, because the window that has to
    // answer lives on this thread; a direct blocking call would wait for itself. The path is read
    // before the thread starts, so the form is not touched from there, and the captured references
    // stay valid because the result is fetched before returning.
    THandOverResult Send(const THandOverFrame& Frame, int AcceptMs = 3000) {
        const QString path = Form->HandOverPath();
        auto result = std::async(std::launch::async, [&] { return SendHandOverFrame(path, Frame, AcceptMs, 3000); });
        PumpUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        return result.get();
    }
    // Gives an empty string for a missing key as well as for a missing value, so a caller cannot
    // tell these from a stored empty text.
    QString Stored(const QString& Name) const {
        TRegistry registry;
        return registry.OpenKey("\\Software\\Morva\\Sift7\\MAIN", false) && registry.ValueExists(Name)
                   ? registry.ReadString(Name)
                   : QString();
    }
    void Store(const QString& Key, const QString& Name, const QString& Value) {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(Key, true));
        registry.WriteString(Name, Value);
    }
    // The window after a search that found one hit, "abc" in a.txt.
    TFormSift5& OpenWithOneHit() {
        Write("a.txt", "abc\r\n");
        TFormSift5& form = Open();
        Fill(Root, "abc", "*.txt");
        form.ButtonSearch->click();
        return form;
    }
    // Counts the rows below the fixed heading. A grid without results counts as 0 whatever rows it
    // has.
    int DataRows() const {
        const TMorvaUnicodeStrGridGrep& grid = *Form->MorvaTBXStrGridResult;
        return grid.HasResults() ? grid.RowCount() - grid.FixedRows() : 0;
    }

    std::unique_ptr<TFormSift5> Form;
    QStringList Infos;
};

// ---- Settings

TEST_F(GrepWindow, StoredPlaceSizeAndStateAndWhatClosingWrites) {
    Store("\\Software\\Morva\\Sift7\\MAIN", "State", "2");
    Store("\\Software\\Morva\\Sift7\\MAIN", "Left", "300");
    Store("\\Software\\Morva\\Sift7\\MAIN", "Top", "200");
    EXPECT_TRUE(Open().windowState() & Qt::WindowMaximized);
    Form.reset();

    Store("\\Software\\Morva\\Sift7\\MAIN", "State", "0");
    Store("\\Software\\Morva\\Sift7\\MAIN", "Left", "-500");
    // TABCOUNT holds the index in the list, not the number of columns: index 4 shows "8", and
    // choosing the first entry below stores "0".
    Store("\\Software\\Morva\\Sift7\\MAIN", "TABCOUNT", "4");
    TFormSift5& form = Open();
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
    // The stored -500 lies left of the work area, so the window opens at its left edge instead.
    EXPECT_EQ(form.pos().x(), work.left());
    EXPECT_EQ(form.ComboBoxTabCount->currentText(), "8");

    form.ComboBoxTabCount->setCurrentIndex(0);
    // The size is changed while the window is in its normal state, so closing has new numbers to
    // write and not the defaults.
    form.resize(810, 620);
    form.close();
    EXPECT_EQ(Stored("State"), "0");
    EXPECT_EQ(Stored("Width"), "810");
    EXPECT_EQ(Stored("Height"), "620");
    EXPECT_EQ(Stored("TABCOUNT"), "0");
    EXPECT_FALSE(Stored("Left").isEmpty());
}

// The grep tool meets a damaged settings file before the editor does: it tells it once over its
// window, and its start leaves a sound file with what could be read, so the editor's start after it
// has nothing to tell.
TEST_F(GrepWindow, ADamagedSettingsFileMetFirstIsToldOnceAndReplacedAtStart) {
    const QString file = RegistryHiveOf(HKEY_CURRENT_USER).FileName();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    {
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The file ends in the middle of a value, without closing quote or line break: "Kept" can
        // still be read and "Cut" cannot.
        damaged.write("[HKEY_CURRENT_USER\\Software\\Morva\\Sift7\\MAIN]\n\"Kept\"=\"yes\"\n\"Cut\"=\"cu");
    }
    Open();
    PumpUntil([&] { return !Infos.isEmpty(); });
    ASSERT_EQ(Infos.size(), 1) << Infos.join("\n").toStdString();
    EXPECT_TRUE(Infos.front().contains(QStringLiteral("壊れていた"))) << Infos.front().toStdString();
    QFile replaced(file);
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    // Starts as true, so the check below passes only if parsing the replaced file really reported
    // it sound.
    bool damaged = true;
    HiveFromText(replaced.readAll(), "HKEY_CURRENT_USER", &damaged);
    EXPECT_FALSE(damaged);
    EXPECT_EQ(Stored("Kept"), "yes");
    // A second hive on the same file plays the editor's later start: it has to find no damage left
    // to report.
    TRegistryHive editor(file, "HKEY_CURRENT_USER");
    EXPECT_FALSE(editor.TakeDamageNote().has_value());
    // Infos belongs to the fixture and outlives the window, so a second message on the way out
    // would be counted here.
    Form.reset();
    EXPECT_EQ(Infos.size(), 1);
}

TEST_F(GrepWindow, TheGridFontFollowsTheEditorAtEveryRunAndNeverGoesBelowEight) {
    Write("a.txt", "abc\r\n");
    TFormSift5& form = Open();
    // Stored after the window is open, so only a read at the start of the run can find it. 6 is
    // raised to 8, while the 14 of the second run is taken as it is.
    Store("\\Software\\Morva\\Quillet\\Grep", "FGridFontSize", "6");
    Fill(Root, "abc", "*.txt");
    form.ButtonSearch->click();
    EXPECT_EQ(form.MorvaTBXStrGridResult->font().pointSize(), 8);
    Store("\\Software\\Morva\\Quillet\\Grep", "FGridFontSize", "14");
    form.ButtonSearch->click();
    EXPECT_EQ(form.MorvaTBXStrGridResult->font().pointSize(), 14);
}

TEST_F(GrepWindow, TheMonitorChoiceIsOfferedOnlyWithSeveralMonitors) {
    // Looks through the current Form at each call, so the same check serves the window opened
    // later. The entry must carry a submenu, not only the caption.
    const auto hasMonitorMenu = [this] {
        for (QAction* item : Form->ThemeMenu->actions())
            if (item->menu() && item->text() == "指定モニターに表示")
                return true;
        return false;
    };
    Open();
    EXPECT_FALSE(hasMonitorMenu());
    Form.reset();
    // Two monitors side by side, each losing 40 pixels of height to its work area. They are set
    // before the window opens, so that it is built with them.
    SetMonitorSource([] {
        return std::vector<TMonitor>{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 560), true},
                                     {QRect(800, 0, 800, 600), QRect(800, 0, 800, 560), false}};
    });
    Open();
    EXPECT_TRUE(hasMonitorMenu());
    // The source is not part of the form and would outlast it, so it is put back for the tests
    // that follow.
    SetMonitorSource({});
}

// ---- Tabs and keys

TEST_F(GrepWindow, TabsLayTheWindowOutAndCtrlTabCycles) {
    TFormSift5& form = Open();
    // Starting from the trim tab, the first Ctrl+Tab has to wrap round to the search tab and the
    // second goes on to replace. The key is sent to a box's line edit, where it must still reach
    // the window.
    form.SetActiveMode(gmTrim);
    EXPECT_FALSE(form.RadioLastTrim->isHidden());
    EXPECT_TRUE(form.ComboBoxFindStr->isHidden());
    EXPECT_TRUE(form.ComboBoxReplaceStr->isHidden());
    Key(form.ComboBoxDir->lineEdit(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.ActiveMode(), gmSearch);
    EXPECT_FALSE(form.ComboBoxFindStr->isHidden());
    EXPECT_FALSE(form.TBXButtonShiborikomi->isHidden());
    EXPECT_TRUE(form.CheckBoxBackup->isHidden());
    Key(form.ComboBoxDir->lineEdit(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.ActiveMode(), gmReplace);
    EXPECT_FALSE(form.ComboBoxReplaceStr->isHidden());
    EXPECT_FALSE(form.CheckBoxBackup->isHidden());
}

TEST_F(GrepWindow, EnterSearchesWhicheverTabIsShown) {
    Write("a.txt", "\tabc\r\n");
    TFormSift5& form = Open();
    form.SetActiveMode(gmIndent);
    Fill(Root, "abc", "*.txt");
    Key(form.ComboBoxDir->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(DataRows(), 1);
    EXPECT_EQ(form.Driver().Mode(), gmSearch);
    EXPECT_EQ(Read("a.txt"), QByteArray("\tabc\r\n")); // searched, not converted

    // A click on the hit shows its line in the preview.
    TMorvaUnicodeStrGridGrep& grid = *form.MorvaTBXStrGridResult;
    // Row 0 is the heading, so the only hit is in row 1.
    const QRect cell = grid.visualRect(grid.model()->index(1, TMorvaUnicodeStrGridGrep::rcText));
    input::Click(grid.viewport(), cell.center());
    EXPECT_EQ(form.PreviewEditor->FFileName, Path("a.txt"));
    // The preview counts lines from 0: the hit is on the first line of the file.
    EXPECT_EQ(form.PreviewEditor->PGrepLine, 0);
}

TEST_F(GrepWindow, TheGridsPopUpMenuCopiesAndSavesAndTheToolbarHints) {
    TFormSift5& form = OpenWithOneHit();
    ASSERT_EQ(DataRows(), 1);
    TMorvaUnicodeStrGridGrep& grid = *form.MorvaTBXStrGridResult;
    // With this policy Qt builds the pop-up menu from the widget's own actions in their order, so
    // the list gathered below is the menu the user sees.
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (const QAction* action : grid.actions())
        menu << (action->isSeparator() ? QString("-") : action->text());
    EXPECT_EQ(menu, QStringList({"ファイル名をコピー(&C)", "フルパスをコピー(&P)", "-", "CSVで保存", "TSVで保存"}));
    EXPECT_EQ(form.ActionEditCopyPath->shortcut(), QKeySequence("Ctrl+Shift+C"));
    EXPECT_EQ(form.ActionEditCopy2->shortcut(), QKeySequence("Ctrl+C"));
    form.ActionEditCopyPath->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Path("a.txt"));
    // Copies the bare name after the full path, so the clipboard must change for the check to
    // pass.
    form.ActionEditCopy2->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("a.txt"));

    QStringList hints, captions;
    // Only actions named with the ending "Sub" and having a text are compared; separators and
    // other entries of the toolbar are passed over.
    for (const QAction* action : form.ResultToolbar->actions())
        if (action->objectName().endsWith("Sub") && !action->text().isEmpty()) {
            hints << action->toolTip();
            captions << action->iconText();
        }
    EXPECT_EQ(hints, QStringList({"エディタに出力", "カンマ切りテキストで保存", "タブ切りテキストで保存"}));
    EXPECT_EQ(captions, QStringList({"出力", "CSV", "TSV"}));
}

TEST_F(GrepWindow, TheHistoryNeverWidensATypedMask) {
    Write("a.txt", "ab\r\n");
    Write("b.c", "ab\r\n");
    TFormSift5& form = Open();
    // This entry begins with what is typed below. If the box completed it, the mask would become
    // "*.txt;*.c", b.c would be searched too and there would be two rows instead of one.
    form.ComboBoxFile->addItem("*.txt;*.c");
    Fill(Root, "ab", "");
    form.ComboBoxFile->lineEdit()->setFocus();
    // Typed key by key, since setting the text at once would not bring an inline completion into
    // play.
    input::Type(form.ComboBoxFile->lineEdit(), "*.txt");
    EXPECT_EQ(form.ComboBoxFile->currentText(), QString("*.txt"));
    form.ButtonSearch->click();
    EXPECT_EQ(DataRows(), 1);
}

// Another grep window's run lands in the registry: opening a box's list shows it, and the text being
// typed stays.
TEST_F(GrepWindow, OpeningAHistoryListReadsItAgain) {
    TFormSift5& form = Open();
    // A separate histories object plays the other window. It saves after the form has opened, so
    // the new mask can reach the box only by a second read.
    TGrepHistories other;
    other.LoadAllHistories();
    other.AddToHistory(other.MRUFile, "*.md");
    other.SaveAllHistories();
    // The text matches no entry of the list, so refilling the box must not replace it with one.
    form.ComboBoxFile->setEditText("*.t");
    form.ComboBoxFile->showPopup();
    form.ComboBoxFile->hidePopup();
    EXPECT_GE(form.ComboBoxFile->findText("*.md"), 0);
    EXPECT_EQ(form.ComboBoxFile->currentText(), QString("*.t"));
}

TEST_F(GrepWindow, KeysTypedInTheGridOpenNothingAndEnterOpensOneHit) {
    TFormSift5& form = OpenWithOneHit();
    ASSERT_EQ(DataRows(), 1);
    TMorvaUnicodeStrGridGrep& grid = *form.MorvaTBXStrGridResult;
    grid.setFocus();
    // Every attempt to open reaches the launcher, here a missing one that the status line names.
    int opens = 0;
    form.ResultActions().LauncherPath = Dir.filePath("no-launcher");
    // Counts the status texts that report a missing file, which gives one for each attempt to
    // open, without starting a program.
    form.ResultActions().SetStatus = [&opens](const QString& Text) { opens += Text.endsWith("は存在しません。"); };
    input::Type(&grid, "abcdefghijklmnopqrstuv");
    EXPECT_EQ(opens, 0);
    input::Key(&grid, Qt::Key_Return);
    EXPECT_EQ(opens, 1);
    // The last argument marks the press as an auto-repeat. Holding Enter down must not open the
    // same hit again and again.
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(&grid, &repeated);
    EXPECT_EQ(opens, 1);
}

TEST_F(GrepWindow, TheCsvSaveDialogOpensInTheSearchedFolderInJapanese) {
    ASSERT_TRUE(InstallToolkitTranslations());
    TFormSift5& form = OpenWithOneHit();
    ASSERT_EQ(DataRows(), 1);
    QString folder, cancel;
    // Queued before the action is triggered, because the dialog blocks the trigger in its own
    // event loop and only a timer running in there can look at it and close it. Without the reject
    // the test would hang.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        folder = dialog->directory().absolutePath();
        if (const auto* buttons = dialog->findChild<QDialogButtonBox*>())
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
        dialog->reject();
    });
    for (QAction* action : form.ResultToolbar->actions())
        if (action->objectName() == "CSVSub")
            action->trigger();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(folder).canonicalFilePath(), QFileInfo(Root).canonicalFilePath());
    EXPECT_EQ(cancel, QString("キャンセル"));
}

// ---- Argument lists

TEST_F(GrepWindow, CommandLineFolderMaskAndTextWithALauncherName) {
    QDir().mkpath(Path("work"));
    // The texts are taken by position: folder, mask, find text. The EXE= entry after them must not
    // end up in a box.
    TFormSift5& form = Open({"/bin/grep", Path("work"), "*.txt", "abc", "EXE=/usr/bin/Quillet"});
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("work"));
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.txt");
    EXPECT_EQ(form.ComboBoxFindStr->currentText(), "abc");
    EXPECT_EQ(form.ComboBoxDir->itemText(0), Path("work"));
    for (int mode = 0; mode < 6; ++mode)
        EXPECT_TRUE(form.SpTBXTabSet1->isTabVisible(mode));
    EXPECT_TRUE(form.ButtonSearch->isEnabled());
}

TEST_F(GrepWindow, GrepOnlyLeavesOneTabAndFocusesTheFindBox) {
    // The empty find text keeps its place in the list, so that the two entries after it are read
    // as switches and not as the text to find.
    TFormSift5& form = Open({"/bin/grep", Root, "*.txt", "", "EXE=Quillet", "GREPONLY="});
    EXPECT_TRUE(form.GrepOnly());
    EXPECT_TRUE(form.SpTBXTabSet1->isTabVisible(0));
    for (int mode = 1; mode < 6; ++mode)
        EXPECT_FALSE(form.SpTBXTabSet1->isTabVisible(mode));
    // Qt may report the focus on the combo box or on the line edit inside it, so either will do.
    EXPECT_TRUE(form.ComboBoxFindStr->hasFocus() || form.ComboBoxFindStr->lineEdit()->hasFocus());
    // Once set the switch stays for the window's life, and Ctrl+Tab finds no other tab.
    form.SetGrepArguments({"/bin/grep", Root});
    EXPECT_TRUE(form.GrepOnly());
    Key(form.ComboBoxDir->lineEdit(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.ActiveMode(), gmSearch);
}

TEST_F(GrepWindow, AFileGivesItsFolderAndExtensionAndThePlaceholderFallsBackToTheHistory) {
    Write("work/a.csv", "x\r\n");
    TFormSift5& form = Open({"/bin/grep", Path("work/a.csv")});
    // For a file on the command line the folder keeps its trailing slash, unlike the folder taken
    // from a dropped file.
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("work") + "/");
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.csv");
    Form.reset();

    // Saved after the first window has gone and before the next one opens, so the next finds this
    // folder as the latest in the history.
    TGrepHistories histories;
    histories.AddToHistory(histories.MRUDir, Path("old"));
    histories.SaveAllHistories();
    QDir().mkpath(Path("0"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(Root); // a folder "0" beside the tool is not the placeholder's meaning
    TFormSift5& again = Open({"/bin/grep", "0", "", "abc"});
    // The current folder belongs to the whole process, so it is put back as soon as the window has
    // read its arguments.
    QDir::setCurrent(current);
    EXPECT_EQ(again.ComboBoxDir->currentText(), Path("old"));
    EXPECT_EQ(again.ComboBoxFile->currentText(), "*.*");
    EXPECT_EQ(again.ComboBoxFindStr->currentText(), "abc");
}

TEST_F(GrepWindow, AHandOverThroughTheSocketAndWhatIsRefused) {
    QDir().mkpath(Path("work"));
    TFormSift5& form = Open();
    ASSERT_FALSE(form.HandOverPath().isEmpty());
    // The path follows from the process id alone, so a sender that knows the id can find the
    // window.
    EXPECT_EQ(form.HandOverPath(), GrepToolChannelPath(QCoreApplication::applicationPid()));
    // Moved away from the default on purpose: index 2 after the hand-over then shows that the box
    // was reset.
    form.ComboBoxFileType->setCurrentIndex(0);

    EXPECT_EQ(Send(EditorHandOver({Path("work"), "*.txt", "say \"hi\"", "EXE=Quillet"})), THandOverResult::Delivered);
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("work"));
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.txt");
    EXPECT_EQ(form.ComboBoxFindStr->currentText(), "say \"hi\"");
    EXPECT_EQ(form.ComboBoxFileType->currentIndex(), 2); // the window defaults again
    EXPECT_TRUE(form.SpTBXTabSet1->isTabVisible(1));

    // Another message, an unterminated text, an oversized block and another user change nothing.
    THandOverFrame unterminated = EditorHandOver({Root, "*.c", "x"});
    // Overwrites the whole block, including the two zero bytes at its end, so no terminator is
    // left.
    unterminated.Block.fill('a');
    const QString before = form.ComboBoxFile->currentText();
    // A well-formed frame with another dwData gets an answer, NotReady; the three after it are
    // dropped without one and the sender sees NoServer. These use a limit of one second instead of
    // the default three.
    EXPECT_EQ(Send(EditorHandOver({Root, "*.c", "x"}, 0x777)), THandOverResult::NotReady);
    EXPECT_EQ(Send(unterminated, 1000), THandOverResult::NoServer);
    // The dwData is the right one here, so the size of the block is what gets it refused.
    EXPECT_EQ(Send({kGrepHandOverDwData, QByteArray(128 * 1024, '\0'), "/"}, 1000), THandOverResult::NoServer);
    // Reports the sender as a user id one above our own, which can never equal it.
    form.HandOverServer()->PeerUid = [](long long) { return static_cast<long long>(::getuid()) + 1; };
    EXPECT_EQ(Send(EditorHandOver({Root, "*.c", "x"}), 1000), THandOverResult::NoServer);
    EXPECT_EQ(form.ComboBoxFile->currentText(), before);
    // Called without the socket: 0 means the message was not taken, where an accepted hand-over
    // returns 1.
    EXPECT_EQ(form.WMCopyData(0x777, "x"), 0);

    // The editor's reuse adds the switch.
    form.HandOverServer()->PeerUid = SocketPeerUid;
    // The placeholder "0" brings back the folder of the first hand-over, and the empty mask
    // becomes "*.*" instead of keeping "*.txt".
    EXPECT_EQ(Send(EditorHandOver({"0", "", "abc", "EXE=Quillet", "GREPONLY="})), THandOverResult::Delivered);
    EXPECT_FALSE(form.SpTBXTabSet1->isTabVisible(1));
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("work"));
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.*");
}

TEST_F(GrepWindow, AKilledWindowsSocketGoesAtTheNextStartAndOurOwnAtClose) {
    // The path is built from the id of a process that has ended, so nobody can be listening on it.
    const QString dead = GrepToolChannelPath(EndedProcess());
    LeaveSocket(dead);
    ASSERT_TRUE(QFileInfo::exists(dead));
    TFormSift5& form = Open();
    EXPECT_FALSE(QFileInfo::exists(dead));
    const QString ours = form.HandOverPath();
    ASSERT_FALSE(ours.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(ours));
    // Closing alone must remove the socket; the form object still exists at this point.
    form.close();
    EXPECT_FALSE(QFileInfo::exists(ours));
}

TEST_F(GrepWindow, DroppedFilesTheLastDecidesAndTheGridEmpties) {
    Write("one/a.txt", "abc\r\n");
    Write("two/b.csv", "abc\r\n");
    TFormSift5& form = Open();
    Fill(Root, "abc", "*.txt");
    form.ButtonSearch->click();
    ASSERT_EQ(DataRows(), 1);

    // The event does not take ownership of the data, so the test deletes it after the drop has
    // been handled.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(Path("one/a.txt")), QUrl::fromLocalFile(Path("two/b.csv"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window's handler, as the drag manager delivers a drop.
    static_cast<QObject&>(form).event(&drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("two"));
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.csv");
    EXPECT_EQ(DataRows(), 0);
    delete data;

    // A dropped folder is taken as it is and has no extension to offer, so the mask goes back to
    // "*.*".
    form.DropFiles({Path("one")});
    EXPECT_EQ(form.ComboBoxDir->currentText(), Path("one"));
    EXPECT_EQ(form.ComboBoxFile->currentText(), "*.*");
}

// A new window is started with no arguments and takes the texts over its socket, however much they
// look like toolkit options; here the window takes its own texts back.
TEST_F(GrepWindow, ANewWindowGetsTheFolderTheMaskAndTheSelectedTextOverItsSocket) {
    const QString folder = Path("-stylesheet=evil.qss");
    QDir().mkpath(folder);
    TFormSift5& form = Open();
    Fill(folder, "abc", "-platformpluginpath");
    // The selected text holds quotes and the very separator that joins the fields. Splitting must
    // respect the quoting, or this one field would arrive as two.
    form.PreviewEditor->SetText("-reverse \"hi\" *?\\?* -style");
    form.PreviewEditor->SelectAll();
    const QStringList arguments = form.NewGrepArguments();
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments.mid(0, 2), QStringList({folder, "-platformpluginpath"}));
    EXPECT_EQ(arguments[2], "-reverse \"hi\" *?\\?* -style");

    // Other values are put in the boxes first, so the checks below cannot pass on what was there
    // before.
    Fill(Root, "", "*.c");
    auto taken = std::async(std::launch::async, [&] {
        return HandTextToGrepTool(QCoreApplication::applicationPid(), GrepHandOverText(arguments));
    });
    PumpUntil([&] { return taken.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    EXPECT_TRUE(taken.get());
    EXPECT_EQ(form.ComboBoxDir->currentText(), folder);
    EXPECT_EQ(form.ComboBoxFile->currentText(), "-platformpluginpath");
    EXPECT_EQ(form.ComboBoxFindStr->currentText(), arguments[2]);
}

// The program hands the toolkit none of its arguments: taken as an option, "-platform" naming no
// platform would end it at once.
TEST_F(GrepWindow, TheProgramTakesNoArgumentAsAToolkitOption) {
    Write("evil.qss", "* { background: red; }\n");
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child gets its runtime, settings and home folders under Dir, away from the user's own.
    // Its platform comes from the environment, which a "-platform" argument would override if the
    // toolkit were given one.
    environment.insert("XDG_RUNTIME_DIR", Dir.filePath("run"));
    environment.insert("XDG_CONFIG_HOME", Dir.filePath("config"));
    environment.insert("HOME", Dir.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(environment);
    tool.start(GREP_PROGRAM, {"-platform", "none", "-stylesheet=" + Path("evil.qss"), Root});
    ASSERT_TRUE(tool.waitForStarted(10000));
    // An answer on the socket shows that the start went through to a working window; a program
    // that ended at once would let the time run out.
    const bool answered = PumpUntil([&] { return GrepToolAnswers(tool.processId()); }, 60000);
    EXPECT_TRUE(answered);
    EXPECT_EQ(tool.state(), QProcess::Running);
    // The tool would keep running by itself. It is waited for so that QProcess is not destroyed
    // with a live child.
    tool.kill();
    tool.waitForFinished(10000);
}

// ---- Runs

TEST_F(GrepWindow, EveryModeRunsFromItsTab) {
    // Each case holds the file before and after its run, and what to set in the form first. All
    // five texts contain "foo", so the same find text serves every mode; entry 3 of the line break
    // list turns CRLF into LF.
    const struct {
        TGrepMode Mode;
        QByteArray Before, After;
        std::function<void(TFormSift5&)> Set;
    } cases[] = {
        {gmReplace, "foo x foo\r\n", "bar x bar\r\n", [](TFormSift5& F) { F.ComboBoxReplaceStr->setEditText("bar"); }},
        {gmDeleteLines, "foo\r\nkeep\r\n", "keep\r\n", [](TFormSift5&) {}},
        {gmConvertEncoding, "foo\r\nx\r\n", "foo\nx\n", [](TFormSift5& F) { F.ComboBoxCRLFTo->setCurrentIndex(3); }},
        {gmIndent, "\tfoo\r\n", "    foo\r\n", [](TFormSift5& F) { F.ComboBoxTabCount->setCurrentText("4"); }},
        {gmTrim, "foo  \t\r\n", "foo\r\n", [](TFormSift5&) {}},
    };
    TFormSift5& form = Open();
    for (const auto& c : cases) {
        Write("a.txt", c.Before);
        form.SetActiveMode(c.Mode);
        Fill(Root, "foo", "*.txt");
        c.Set(form);
        // The three ButtonConvert entries belong to encoding, indent and trim, in that order.
        QPushButton* start = c.Mode == gmReplace       ? form.ButtonReplace
                             : c.Mode == gmDeleteLines ? form.ButtonDelete
                             : c.Mode == gmConvertEncoding ? form.ButtonConvert[0]
                             : c.Mode == gmIndent      ? form.ButtonConvert[1]
                                                       : form.ButtonConvert[2];
        ASSERT_FALSE(start->isHidden()) << c.Mode;
        ASSERT_TRUE(start->isEnabled()) << c.Mode;
        // The click returns only when the run is over, so the file and the grid can be checked
        // straight away.
        start->click();
        EXPECT_EQ(Read("a.txt"), c.After) << c.Mode << form.LabelMsg->text().toStdString() << Infos.join("|").toStdString();
        EXPECT_EQ(DataRows(), 1) << c.Mode; // the row that tells what was written
        EXPECT_FALSE(form.Driver().Running());
        EXPECT_TRUE(start->isEnabled());
    }
}

TEST_F(GrepWindow, ACloseOrAHandOverDuringARunWaitsUntilTheRunHasUnwound) {
    // Enough files in ten folders for the run to be still going when the timer below fires.
    for (int n = 0; n < 200; ++n)
        Write(QString("d%1/f%2.txt").arg(n % 10).arg(n), "abc\r\n");
    QDir().mkpath(Path("next"));
    Open();
    Fill(Root, "abc", "*.txt");
    // The window will delete itself on closing, so the fixture gives up ownership to avoid a
    // second delete; the QPointer turns null when it has gone.
    QPointer<TFormSift5> form = Form.release();
    form->setAttribute(Qt::WA_DeleteOnClose);
    // Both start with values the checks reject, so the test also fails if the timer never fires.
    bool closedDuringRun = true;
    int handOver = -1;
    // Queued before the click, it runs from the events the search handles while it works, and so
    // lands in the middle of the run.
    QTimer::singleShot(0, form, [&] {
        ASSERT_TRUE(form->Driver().Running());
        form->close();
        // A window still visible after close() has put the closing off.
        closedDuringRun = !form->isVisible();
        // Folder, mask and find text, quoted and joined by the separator written out. The call
        // returns 1 at once although the boxes change only after the run.
        handOver = form->WMCopyData(kGrepHandOverDwData, "\"" + Path("next") + "\"*?\\?*\"*.md\"*?\\?*\"xyz\"");
    });
    form->ButtonSearch->click();
    // The form must outlive its own click handler, which is still on the stack until the run has
    // unwound.
    ASSERT_TRUE(form);
    EXPECT_FALSE(closedDuringRun);
    EXPECT_EQ(handOver, 1);
    EXPECT_FALSE(form->Driver().Running());
    // The stopped run has ended; the arguments came once it had.
    EXPECT_EQ(form->ComboBoxDir->currentText(), Path("next"));
    EXPECT_EQ(form->ComboBoxFindStr->currentText(), "xyz");
    EXPECT_EQ(form->LabelMsg->text(), "終了しました。");
    // The deletion is left to the event loop, so events are pumped until the pointer is null. The
    // stored State then shows that the delayed close wrote its settings too.
    EXPECT_TRUE(PumpUntil([&] { return form.isNull(); }));
    EXPECT_EQ(Stored("State"), "0");
}

} // namespace
