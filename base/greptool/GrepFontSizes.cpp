/*
 * Keeps two font sizes in global variables and copies them from and to the registry. Loading
 * replaces both variables, saving writes them as they stand, and each call opens a store of its
 * own that is released on return.
 */
#include "base/greptool/GrepFontSizes.h"

#include "base/store/IntegerText.h"
#include "base/hooks/PrefsStandIns.h"
#include "base/store/SettingsBackEnds.h"

#include <algorithm>
#include <memory>

int GrepGridFontSize = 9;
int GrepPreviewFontSize = 9;

namespace {

const QString kGrepSection = QStringLiteral("Grep");

int ReadSize(TSettingsBackEnd& Store, const QString& Ident) {
    const auto text = Store.Read(kGrepSection, Ident);
    // A missing text and one that is not an integer both give 9; a stored 3 is read as 3 and then
    // raised to 8.
    const int size = text ? TextToInteger(*text).value_or(9) : 9;
    return std::max(size, 8);
}

} // namespace

void LoadGrepFontSizes() {
    const std::unique_ptr<TSettingsBackEnd> store = OpenRegistryBackEnd(QString::fromLatin1(kProgramRegDir));
    GrepGridFontSize = ReadSize(*store, QStringLiteral("FGridFontSize"));
    GrepPreviewFontSize = ReadSize(*store, QStringLiteral("FPreviewFontSize"));
}

void SaveGrepFontSizes() {
    const std::unique_ptr<TSettingsBackEnd> store = OpenRegistryBackEnd(QString::fromLatin1(kProgramRegDir));
    store->Write(kGrepSection, QStringLiteral("FGridFontSize"), std::to_string(GrepGridFontSize));
    store->Write(kGrepSection, QStringLiteral("FPreviewFontSize"), std::to_string(GrepPreviewFontSize));
    store->Commit();
}

void ResetGrepFontSizes() {
    GrepGridFontSize = 9;
    GrepPreviewFontSize = 9;
    SaveGrepFontSizes();
}
