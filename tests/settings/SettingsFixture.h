#pragma once
// A scratch registry, a fresh settings layer over it and the settings variables as a fresh program has
// them; what the load reports as unreadable, or about the settings file, is collected instead of shown.
#include "settings/PrefsValues.h"
#include "settings/SettingsParts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

class SettingsFixture : public testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<TQuilletSettingsParts> host;
    std::vector<QStringList> reports;

    void SetUp() override;
    void TearDown() override;

    TRegManager& Store() { return *host->RegManager1; }
    // A value written straight into the registry key of the program.
    void StoreText(const QString& Section, const QString& Ident, const std::string& Text);
    std::optional<std::string> StoredText(const QString& Section, const QString& Ident);
    // Gives every variable that the save writes and the load reads a value other than its default;
    // with EdgeCases the texts also carry line breaks and blanks at both ends.
    void ChangeEverySavedValue(bool EdgeCases = false);
    // The items whose values the save writes and the load reads back as they are.
    static bool RoundTrips(const TPrefItem& Item);
    static TPrefsSnapshot Saved(const TPrefsSnapshot& All);
    // The variables as the program starts with them.
    static const TPrefsSnapshot& FreshSnapshot();
};
