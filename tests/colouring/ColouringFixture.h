#pragma once
// A scratch settings store in a scratch registry, and the loader made from it as the current one.
#include "colouring/FountainLoader.h"
#include "colouring/FountainSettings.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ColouringFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    TRegManager store;

    void SetUp() override {
        SetRegistryFolder(dir.filePath("registry"));
        store.ShowErrorBox = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        RegisterFountainPrefsItems(store);
        UseRegistryStore(store);
        UserDefFlgFountain = false;
        FFountainLoader = false;
        FDefParser = 18;
    }
    void TearDown() override {
        SetCurrentFountainLoader(nullptr);
        SetRegistryFolder(QString());
    }
    // Reads the loader's settings as the settings code does, then makes the current loader.
    std::unique_ptr<TFountainLoader> MakeLoader() {
        UserDefFlgFountain = store.GetFiler("UserDefFlgFountain").ReadBool();
        FFountainLoader = store.GetFiler("FFountainLoader").ReadBool();
        FDefParser = store.GetFiler("FDefParser").ReadInteger();
        auto loader = std::make_unique<TFountainLoader>(store);
        SetCurrentFountainLoader(loader.get());
        return loader;
    }
};
