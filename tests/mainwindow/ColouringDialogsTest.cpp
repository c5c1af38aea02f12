// The colouring dialogs as the main window opens them from the Tools menu, and what their apply,
// reset and cancel leave in the open documents: every editor shows a live scheme of the current
// loader or user list, and a user scheme with the COBOL frame puts its documents in COBOL mode.
#include "tests/mainwindow/MainWindowFixture.h"

#include "platform/Cp932.h"
#include "base/windows/FormBroadcast.h"
#include "colouring/FountainLoader.h"
#include "mainwindow/WindowFamily.h"
#include "colouring/FountainSettings.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "colouring/SQLEFountain.h"
#include "settings/dialogs/colouring/UnitFountain.h"
#include "settings/dialogs/colouring/UnitUserFountain.h"
#include "settings/UserDataFolders.h"
#include "settings/SettingsLoad.h"
#include "settings/SettingsSave.h"
#include "settings/SettingsParts.h"
#include "settings/UserFountainSchemes.h"
#include "colouring/UserFountains.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace {

using ColouringDialogs = MainWindowTest;

// A user scheme for ".cob2" files that draws the COBOL frame in its own colour; the file goes when
// the returned guard does, so that later windows of the test program start without it.
struct TKeywordFileGuard {
    QString Path;
    ~TKeywordFileGuard() { QFile::remove(Path); }
};
TKeywordFileGuard WriteCobolUserScheme() {
    EnsureKeywordsFolder();
    std::unique_ptr<TSQLEFountain> scheme(TFountain::Create<TSQLEFountain>());
    scheme->ShortName = "Frame";
    scheme->SetLongName("Frame" + cp932::FromUnicode(QStringLiteral("用強調ファイル")));
    scheme->FileExtList()->SetCommaText(".cob2");
    scheme->ShowCobolLine = true;
    scheme->SetCobolLineColor(QColor(0, 128, 255));
    scheme->IniLoaded = true;
    const QString Path = QDir(KeywordsFolder).filePath("Frame.kwd");
    scheme->WriteIni(Path, "Fountain", "Fountain");
    return {Path};
}

// The status bar's scheme, code and line-end items name the active page's, after the colouring
// dialog's apply and defaults and after the preferences were applied (the settings read again).
TEST_F(ColouringDialogs, TheStatusBarNamesTheActivePagesSchemeAfterEverySettingsChange) {
    MakeForm();
    ShowAndSettle(*Form);
    const QString C = WriteTestFile(Dir, "a.c", "int x;\r\n");
    const QString Html = WriteTestFile(Dir, "b.html", "<p>x</p>\n");
    Form->OpenFileList(nullptr, {C, Html});
    ASSERT_TRUE(PumpUntil([&] {
        const QList<TMorvaEditorSP*> Editors = Form->PageEditors();
        return Editors.size() == 2 && std::none_of(Editors.begin(), Editors.end(), [](auto* E) { return E->FLoading; });
    }));
    // The scheme, code and line-end items, as one text.
    const auto Items = [this] {
        QStringList Texts;
        for (const char* Name : {"TBXFountain", "TBXLabelMoji", "TBXLabelICr"}) {
            const auto* Label = Form->findChild<QLabel*>(QString::fromLatin1(Name));
            Texts << (Label ? Label->text().trimmed() : QStringLiteral("(missing)"));
        }
        return Texts.join(QLatin1Char(' ')).toStdString();
    };
    // Each page as it becomes active, then the active page as the change left it.
    const auto Check = [&](const char* When) {
        const int Active = Form->FFirstTab->currentIndex();
        const std::string Expected[] = {"C/C++ SJIS CRLF", "HTML SJIS LF"};
        EXPECT_EQ(Items(), Expected[Active]) << When << ", the page left active";
        for (const int Page : {1 - Active, Active}) {
            Form->FFirstTab->setCurrentIndex(Page);
            QCoreApplication::processEvents();
            EXPECT_EQ(Items(), Expected[Page]) << When << ", page " << Page;
        }
    };
    Form->FFirstTab->setCurrentIndex(0);
    QCoreApplication::processEvents();
    Check("opened");

    Form->Action(QStringLiteral("SpTBXItem26"))->trigger();
    TFormFountain* Dialog = nullptr;
    // The dialog fills itself after its show; its sample is read-only once it has.
    ASSERT_TRUE(PumpUntil([&] {
        return (Dialog = Form->findChild<TFormFountain*>()) && Dialog->isVisible() && Dialog->EditorPreview->ReadOnly();
    }));
    Dialog->ButtonApply->click();
    QCoreApplication::processEvents();
    Check("colouring applied");
    {
        ModalAnswerer Answers({mrOk});
        Dialog->ButtonDefault->click();
    }
    QCoreApplication::processEvents();
    Check("colouring defaults");

    // What the preferences' apply does: the settings are stored, read again, and announced.
    SaveAllSettings(*MainSettingsForm());
    ReloadSettings(true);
    Form->BroadcastPrefsChanged();
    QCoreApplication::processEvents();
    Check("preferences applied");
    CloseForm();
}

TEST_F(ColouringDialogs, ResetGivesEveryEditorASchemeOfTheNewLoader) {
    MakeForm();
    ShowAndSettle(*Form);
    TMorvaEditorSP* Editor = Form->NewEditor(QString());
    ASSERT_NE(Editor, nullptr);
    ASSERT_NE(Editor->Fountain(), nullptr);
    Form->Action(QStringLiteral("SpTBXItem26"))->trigger();
    TFormFountain* Dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (Dialog = Form->findChild<TFormFountain*>()) != nullptr; }));
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("強調表示設定"));
    const QPointer<TFountainLoader> Before = CurrentFountainLoader();
    {
        ModalAnswerer Answers({mrOk});
        Dialog->ButtonDefault->click();
    }
    EXPECT_TRUE(Before.isNull());
    ASSERT_NE(Editor->Fountain(), nullptr);
    bool FromNewLoader = false;
    for (int Index = 0; Index < TFountainLoader::kBuiltInCount; ++Index)
        FromNewLoader = FromNewLoader || CurrentFountainLoader()->Fountain(Index) == Editor->Fountain();
    EXPECT_TRUE(FromNewLoader);
    EXPECT_FALSE(UserDefFlgFountain);
    CloseForm();
}

TEST_F(ColouringDialogs, UserDialogCancelGivesDocumentsTheReloadedScheme) {
    MakeForm();
    const TKeywordFileGuard Written = WriteCobolUserScheme();
    LoadProgramUserFountains();
    ShowAndSettle(*Form);
    // As at start-up: the posted colouring messages reach the ready editor windows.
    SetEditorWindowTest(IsReadyEditorWindow);
    const QString Path = WriteTestFile(Dir, "deck.cob2", "       IDENTIFICATION DIVISION.\r\n");
    Form->OpenFileList(nullptr, {Path});
    TMorvaEditorSP* Editor = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (TMorvaEditorSP* Each : Form->PageEditors())
            if (Each->FFileName == Path && Each->Fountain())
                Editor = Each;
        return Editor && Editor->Fountain() == ProgramUserFountains().Items(0);
    }));
    EXPECT_TRUE(Editor->CobolMode);
    EXPECT_EQ(Editor->CobolColor, QColor(0, 128, 255));

    Form->Action(QStringLiteral("SpTBXItem27"))->trigger();
    TFormUserFountain* Dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        Dialog = Form->findChild<TFormUserFountain*>();
        return Dialog && Dialog->TabUser->count() == 1;
    }));
    EXPECT_TRUE(Dialog->CheckHtmlToolbar->isHidden());
    EXPECT_EQ(Dialog->EditName->text(), "Frame");
    QPointer<TSQLEFountain> Old = ProgramUserFountains().Items(0);
    Dialog->ButtonCancel->click();
    ASSERT_TRUE(Old.isNull()) << "cancel reads the schemes again";
    EXPECT_TRUE(PumpUntil([&] { return Editor->Fountain() == ProgramUserFountains().Items(0); }));
    EXPECT_TRUE(Editor->CobolMode);
    SetEditorWindowTest(nullptr);
    CloseForm();
}

} // namespace
