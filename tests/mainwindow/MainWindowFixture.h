#pragma once
// A main window on an empty registry of its own, in a runtime folder of its own.
#include "tests/support/EventPump.h"
#include "tests/support/OpenerSettling.h"
#include "mainwindow/DocumentSave.h"
#include "mainwindow/KestMainForm.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A main window made and polished (created), not shown.
    TKestMainForm& MakeForm();
    // Lets the window's file loads end, then closes it and frees the finished reading threads, so that
    // no load outlives the test that started it.
    void CloseForm();
    // Shows the window and waits for its first show to complete.
    void ShowAndSettle(TKestMainForm& Form);

    QTemporaryDir Dir{QStringLiteral("/tmp/qmw-XXXXXX")};
    std::unique_ptr<TKestMainForm> Form;

private:
    QByteArray FSavedRuntime;
    TSaveServices FSavedSaveServices;
};

// Writes Bytes to a file Name in Dir; its path.
QString WriteTestFile(const QTemporaryDir& Dir, const char* Name, const QByteArray& Bytes);

// A shown top-level window of class T, or null.
template <class T> T* ShownWindow() {
    for (QWidget* Each : QApplication::topLevelWidgets())
        if (auto* Window = qobject_cast<T*>(Each); Window && Window->isVisible())
            return Window;
    return nullptr;
}

// The same once a command has brought it up: null when none shows within the time.
template <class T> T* WaitForShownWindow() {
    T* Found = nullptr;
    PumpUntil([&Found] { return (Found = ShownWindow<T>()) != nullptr; });
    return Found;
}
