/*
 * Gives settings tests a scratch registry, known starting values and helpers that reach the stored
 * text directly. SetUp takes the snapshot of the variables before it changes anything and moves
 * the registry to the scratch folder before it creates the settings parts. StoreText and
 * StoredText open the back end themselves, so tests can plant and inspect text apart from the load
 * and save. RoundTrips is the filter shared by Saved and ChangeEverySavedValue.
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/Cp932.h"
#include "colouring/FountainLoader.h"
#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"
#include "base/store/SettingsBackEnds.h"
#include "settings/SettingsStoreCheck.h"

#include <cstring>

namespace {

// Taken before any test changes them.
const TPrefsSnapshot& FreshPrefs() {
    // Initialised on the first call only; later calls return the same snapshot, however the
    // variables have changed since.
    static const TPrefsSnapshot fresh = CapturePrefs();
    return fresh;
}

bool Is(const TPrefItem& Item, const char* Name) { return std::strcmp(Item.Name, Name) == 0; }

} // namespace

const TPrefsSnapshot& SettingsFixture::FreshSnapshot() { return FreshPrefs(); }

void SettingsFixture::SetUp() {
    FreshPrefs();
    ASSERT_TRUE(dir.isValid());
    SetRegistryFolder(dir.filePath("registry"));
    RestorePrefs(FreshPrefs());
    host = std::make_unique<TQuilletSettingsParts>();
    host->RegManager1->ShowErrorBox = [](const QString& Text) { ADD_FAILURE() << Text.toStdString(); };
    ReportUnreadablePrefs = [this](const QStringList& Names) { reports.push_back(Names); };
    ReportSettingsStore = [this](const QString& Text) { reports.push_back({Text}); };
    KeepRegItems = false;
    CreateGlobalLists();
}

void SettingsFixture::TearDown() {
    // The parts go while the scratch folder is still set, so anything their destruction touches
    // stays inside it.
    host.reset();
    SetCurrentFountainLoader(nullptr);
    SetRegistryFolder(QString());
}

void SettingsFixture::StoreText(const QString& Section, const QString& Ident, const std::string& Text) {
    auto store = OpenRegistryBackEnd(QString::fromLatin1(kProgramRegDir));
    store->Write(Section, Ident, Text);
    store->Commit();
}

// Gives nullopt for a value that is absent and an empty string for one stored empty; the history
// tests rely on the difference.
std::optional<std::string> SettingsFixture::StoredText(const QString& Section, const QString& Ident) {
    return OpenRegistryBackEnd(QString::fromLatin1(kProgramRegDir))->Read(Section, Ident);
}

bool SettingsFixture::RoundTrips(const TPrefItem& Item) {
    if (Item.Save == svNone || Item.Read == TPrefRead::Never || Item.Read == TPrefRead::Elsewhere)
        return false;
    // Forced after every read.
    return !Is(Item, "FTrayIcon") && !Is(Item, "FTaskbarWindows") && !Is(Item, "FOverlayIcon");
}

TPrefsSnapshot SettingsFixture::Saved(const TPrefsSnapshot& All) {
    TPrefsSnapshot saved;
    for (const auto& value : All.Values)
        if (RoundTrips(*value.first))
            saved.Values.push_back(value);
    return saved;
}

void SettingsFixture::ChangeEverySavedValue(bool EdgeCases) {
    const QString Edge = EdgeCases ? QStringLiteral(" ") : QString();
    const QString Break = EdgeCases ? QStringLiteral("\r\n") : QStringLiteral(" ");
    for (const TPrefItem& item : PrefItems()) {
        // The two group flags decide whether other values are read, and FClearHistoryOnExit would
        // empty the histories on save. The load also turns FTabMostHeight off when FTabMoreHeight
        // is off, so that flag stays as it is.
        if (!RoundTrips(item) || Is(item, "UserDefFlgEx") || Is(item, "UserDefFlgFountain") ||
            Is(item, "FClearHistoryOnExit") || Is(item, "FTabMoreHeight"))
            continue;
        std::string text;
        switch (item.Kind) {
        case TPrefKind::Bool: text = StoredTextOf(item) == "1" ? "0" : "1"; break;
        case TPrefKind::Int:
            // Coded items need a text their coding accepts: 99 loads as exit style 4, and 123 lies
            // inside the bar limits of 50 to 300. A plain number moves by 7, so 600 becomes 607.
            text = item.Coding == TPrefCoding::ExitStyle ? "99"
                   : item.Coding == TPrefCoding::ShareMode ? "1"
                   : item.Coding == TPrefCoding::BarWidth ? "123"
                   : item.Coding == TPrefCoding::PanelHeight ? "77"
                                                              : std::to_string(std::stoi(StoredTextOf(item)) + 7);
            break;
        case TPrefKind::Colour: text = "$00123456"; break;
        case TPrefKind::ColourNumber: text = "4242"; break;
        case TPrefKind::Text:
            text = cp932::FromUnicode(Edge + QStringLiteral("値,\"日本\"") + Break + item.Name + Edge);
            break;
        case TPrefKind::Wide:
            // The ü has no place in code page 932, so wide items are set directly and skip the
            // stored-text step below.
            SetFromDefaultText(item, Edge + QStringLiteral("/home/ü/テスト+x\\y") + Break + item.Name + Edge);
            continue;
        case TPrefKind::List:
            text = cp932::FromUnicode(EdgeCases ? QStringLiteral("\" a\",\"b\r\nc\",\"d,e\",表 ")
                                                : QStringLiteral("a,\"b c\",\"d,e\",表"));
            break;
        case TPrefKind::WideList:
            std::get<TTntStringList*>(item.Target)->SetCommaText(EdgeCases ? QStringLiteral("\" /tmp/ä ö \",\"x\r\ny\",z ")
                                                                           : QStringLiteral("\"/tmp/ä ö\",\"x,y\",z"));
            continue;
        case TPrefKind::Stream: text = "0102FF"; break;
        case TPrefKind::None: continue;
        }
        // A failed ASSERT leaves only this function; the calling test goes on with the remaining
        // items unchanged.
        ASSERT_TRUE(SetFromStoredText(item, text)) << item.Name;
    }
}
