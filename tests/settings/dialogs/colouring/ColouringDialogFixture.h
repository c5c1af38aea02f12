#pragma once
// The settings layer over a scratch registry, its fountain loader as the current one, and the
// program's user schemes read from a scratch Keywords folder.
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "mainwindow/KestrinTeBasicForm.h"
#include "tests/settings/SettingsFixture.h"
#include "colouring/UserFountains.h"

#include <QDir>

class ColouringDialogFixture : public SettingsFixture {
protected:
    TFountainLoader* loader = nullptr;
    QString folder;

    void SetUp() override {
        SettingsFixture::SetUp();
        host->RegisterSettings();
        UserDefFlgFountain = false;
        loader = host->NewFountainLoader();
        folder = dir.filePath("Keywords");
        QDir().mkpath(folder);
        ProgramUserFountains().LoadUserFountains(folder);
    }
    void TearDown() override {
        ProgramUserFountains().Clear();
        UserDefFlgFountain = false;
        SettingsFixture::TearDown();
    }
    void ReloadUserSchemes() { ProgramUserFountains().LoadUserFountains(folder); }
};
