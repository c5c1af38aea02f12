/*
 * Checks which word is proposed for registration with the input method, and which route takes it.
 * The proposal comes from the editor's selection or the clipboard; it then goes to
 * ImeRegisterWordRequest when that hook is set, or else to a mozc_tool program. The hook, PATH and
 * MozcInstallFolders are process-wide, so each test that changes them has to put them back for the
 * tests that follow.
 */
#include "tools/RegisterIMEWord.h"
#include "tools/MozcWordRegister.h"

#include "editor/MorvaEditorSP.h"
#include "tests/support/EventPump.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// While it lives, no Mozc tool is found but one written into Folder: PATH is Folder alone, and the
// distributions' install folders are not searched, whatever this machine has installed.
struct TOnlyToolsIn {
    explicit TOnlyToolsIn(const QString& Folder) {
        qputenv("PATH", Folder.toLocal8Bit());
        MozcInstallFolders.clear();
    }
    ~TOnlyToolsIn() {
        qputenv("PATH", SavedPath);
        MozcInstallFolders = SavedFolders;
    }
    // Member initialisers run before the constructor body, so both values are saved before PATH
    // and the folder list are overwritten.
    const QByteArray SavedPath = qgetenv("PATH");
    const QStringList SavedFolders = MozcInstallFolders;
};

TEST(RegisterIMEWord, TheProposalIsTheNormalSelectionElseTheClipboard) {
    TMorvaEditorSP Editor;
    // The text is Shift_JIS bytes: 日本 takes four, so a selection length of 4 covers just these two
    // characters.
    Editor.SetText("\x93\xFA\x96\x7B word\r\nnext");
    QApplication::clipboard()->setText(QStringLiteral("クリップ"));

    Editor.SetSelStart(0);
    Editor.SetSelLength(4);
    EXPECT_EQ(ProposedIMEWord(&Editor), "\x93\xFA\x96\x7B");

    // A box selection is no proposal.
    Editor.SetBoxSelection(true, false);
    Editor.SetRowCol(0, 0);
    Editor.InitSelection();
    Editor.SetRowCol(1, 2);
    Editor.UpdateSelection();
    // Makes sure something is selected, so that the clipboard text below is due to the box mode
    // and not to an empty selection.
    ASSERT_TRUE(Editor.GetSelected());
    EXPECT_EQ(ProposedIMEWord(&Editor), "\x83\x4E\x83\x8A\x83\x62\x83\x76");

    Editor.SetBoxSelection(false, false);
    Editor.CleanSelection();
    // Code page 932 pairs these four byte codes with other Unicode characters (U+FF5E, U+2225,
    // U+FF0D, U+2015), so a plain conversion would not find the JIS code points.
    QApplication::clipboard()->setText(QStringLiteral("\u301C\u2016\u2212\u2014"));
    EXPECT_EQ(ProposedIMEWord(&Editor), "\x81\x60\x81\x61\x81\x7C\x81\x5C") << "JIS forms as their twins";
    QApplication::clipboard()->clear();
    EXPECT_EQ(ProposedIMEWord(&Editor), "");
}

TEST(RegisterIMEWord, TheRequestCarriesTheProposalAndNeedsAnEditor) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const TOnlyToolsIn NoMozc(Dir.path());
    TMorvaEditorSP Editor;
    Editor.SetText("abc");
    Editor.SelectAll();
    QStringList Requests;
    ImeRegisterWordRequest = [&](QWidget*, const QString& Word) {
        Requests.append(Word);
        return true;
    };
    EXPECT_TRUE(RegisterIMEWord(nullptr, &Editor));
    EXPECT_FALSE(RegisterIMEWord(nullptr, nullptr));
    EXPECT_EQ(Requests, QStringList{QStringLiteral("abc")});
    // The hook captures the local Requests by reference and must not outlive this test.
    ImeRegisterWordRequest = nullptr;
    EXPECT_FALSE(RegisterIMEWord(nullptr, &Editor)) << "no input method request here";
}

// Without a request of the desktop's input method, Mozc's tool opens its word-register dialog with
// the proposal, taken from the environment; without the tool there is no registration.
TEST(RegisterIMEWord, MozcsToolOpensItsDialogWithTheWordWhereItIsInstalled) {
    QTemporaryDir Dir;
    ASSERT_TRUE(Dir.isValid());
    const TOnlyToolsIn OnlyHere(Dir.path());
    TMorvaEditorSP Editor;
    Editor.SetText("\x93\xFA\x96\x7B");
    Editor.SelectAll();
    EXPECT_FALSE(IMEWordRegistrationAvailable());
    EXPECT_FALSE(RegisterIMEWord(nullptr, &Editor));

    const QString Received = Dir.filePath(QStringLiteral("received"));
    QFile Tool(Dir.filePath(QStringLiteral("mozc_tool")));
    ASSERT_TRUE(Tool.open(QIODevice::WriteOnly));
    // PATH holds just the test folder, hence the full path of mv. The rename makes the result
    // appear complete, so the wait below cannot read half of it. The form ${name-unset} tells an
    // unset variable from an empty one.
    Tool.write(QStringLiteral("#!/bin/sh\nprintf '%s|%s|%s|%s' \"$#\" \"$1\" \"$default_entry_of_word_register\" "
                              "\"${default_reading_entry_of_word_register-unset}\" > '%1.part'\n/bin/mv '%1.part' '%1'\n")
                   .arg(Received)
                   .toUtf8());
    Tool.close();
    Tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(IMEWordRegistrationAvailable());
    EXPECT_TRUE(RegisterIMEWord(nullptr, &Editor));
    QElapsedTimer Clock;
    Clock.start();
    // The tool runs as its own process, so its result is polled for; after a timeout the open
    // below fails the test.
    while (!QFileInfo::exists(Received) && Clock.elapsed() < kWaitCapMs)
        QThread::msleep(20);
    QFile Got(Received);
    ASSERT_TRUE(Got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Got.readAll()), QStringLiteral("1|--mode=word_register_dialog|日本|unset"));
}

} // namespace
