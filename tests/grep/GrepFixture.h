#pragma once
// A temporary folder tree for the grep tests, the registry pointed into it, and a driver whose window
// is a recorder of what the driver does to it.
#include "grep/GrepDriver.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sys/types.h>
#include <vector>

// The bytes of a file; empty when it cannot be read.
QByteArray ReadAll(const QString& Path);
// A socket file left at Path, as a process that ended without closing it leaves one.
void LeaveSocket(const QString& Path);
// The id of a process that has ended.
pid_t EndedProcess();

class GrepTree : public testing::Test {
protected:
    // The tree goes by the bytes of its names: some tests make names that are no UTF-8.
    ~GrepTree() override;
    void SetUp() override;
    void TearDown() override;
    // Writes a file below the tree's root (folders made as needed); its full path.
    QString Write(const QString& Relative, const QByteArray& Bytes);
    QByteArray Read(const QString& Relative) const;
    QString Path(const QString& Relative) const { return Root + u'/' + Relative; }
    // The names in a folder of the tree, sorted.
    QStringList Names(const QString& Relative = QString()) const;
    // Points XDG_RUNTIME_DIR at the folder "run" of the temporary folder until TearDown. It is the
    // user's alone, as the toolkit wants it: a program started with any other keeps its runtime files
    // in the system's temporary folder.
    void UseOwnRuntimeFolder();

    QTemporaryDir Dir;
    QString Root;

private:
    std::optional<QByteArray> FSavedRuntime;
};

class GrepRun : public GrepTree {
protected:
    void SetUp() override;
    // The texts of the result rows, in order.
    QStringList RowTexts() const;
    // Runs a changing mode, confirmed; the find box shows on the tabs of the modes that search.
    void Change(TGrepMode Mode) {
        Cond.FindBoxShown = Mode <= gmDeleteLines;
        Driver->StartChangeRun(TGrepDriver::ChangeRunName(Mode), Mode);
    }

    TGrepConditions Cond;
    TGrepHost Host;
    TGrepHistories Histories;
    std::unique_ptr<TGrepDriver> Driver;
    std::vector<TGrepResultRow> Rows;
    QStringList Statuses, Errors, Questions;
    bool Answer = true;
    int RunningCalls = 0;
};
