/*
 * Checks a colouring scheme as an object: its defaults and limits, the notifications it sends,
 * assignment, storage, and the view info that wraps a scheme for an editor. Changes made to a
 * colour, a bracket item or a list travel up to the scheme, which tells the handlers in its change
 * list once and names itself as the sender. The storage tests compare component streams, so a
 * value lost on the way to an ini file or the registry and back shows up as a difference. The view
 * info tests follow the same path one step further, to its OnChange.
 */
#include "engine/ComponentStream.h"
#include "engine/EditorFountain.h"
#include "engine/EditorProps.h"
#include "engine/EditorViewInfo.h"
#include "platform/Registry.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Scheme = std::unique_ptr<TEditorFountain>;

// The caller owns the scheme. Colours, brackets and lists reached through it are part of it and
// mustn't be used once it is gone.
Scheme MakeScheme() {
    return Scheme(TFountain::Create<TEditorFountain>());
}

// Counts the broadcasts of a scheme's change list, and who sent them.
struct Listener {
    int Calls = 0;
    QObject* Sender = nullptr;
    // Kept as a member because Remove has to be given an event equal to the one added, and an
    // event made from a callable equals just its own copies. It captures this, so a copied
    // Listener would go on counting in the original.
    TNotifyEvent Handler{[this](QObject* sender) {
        ++Calls;
        Sender = sender;
    }};
};

// Returns the new item for further changes; the collection keeps ownership. On a scheme with
// listeners, adding the item and setting its texts are changes of their own, so the tests call
// this before they start counting.
TFountainBracketItem* AddBracket(TFountain& scheme, const std::string& left, const std::string& right) {
    TFountainBracketItem* item = scheme.Brackets()->Add();
    item->SetLeftBracket(left);
    item->SetRightBracket(right);
    return item;
}

TEST(Fountain, StartsWithTheDefaultsOfTheDefaultColouring) {
    const Scheme scheme = MakeScheme();
    const TEditorColors& colors = *scheme->Colors();
    EXPECT_EQ(colors.Select()->BkColor(), QColor(0, 0, 0x80));
    EXPECT_EQ(colors.Select()->Color(), QColor(Qt::white));
    for (const TFountainColor* color : std::initializer_list<const TFountainColor*>{
             colors.Ank(), colors.Hit(), colors.Url(), colors.Reserve()}) {
        // A default QColor is invalid, which tells a colour that was not set from one set to
        // black.
        EXPECT_FALSE(color->Color().isValid());
        EXPECT_FALSE(color->BkColor().isValid());
        EXPECT_EQ(color->Style(), TFountainColor::TFontStyles());
    }
    // Compares pointers: the colour set hands out the scheme's own reserved-word colour, so a
    // change through one is seen through the other.
    EXPECT_EQ(colors.Reserve(), scheme->Reserve());
    EXPECT_EQ(scheme->TabCount, 4);
    EXPECT_EQ(scheme->BackColor, QColor(Qt::white));
    EXPECT_EQ(scheme->Brackets()->Count(), 0);
    EXPECT_TRUE(scheme->SmartIndentEnabled());
    // There is no bracket 0 yet, so an index outside the collection has to give false.
    EXPECT_FALSE(scheme->BracketIsComment(0));
}

TEST(Fountain, RefusesAFifteenthBracketItem) {
    const Scheme scheme = MakeScheme();
    // Fills the collection exactly to its limit of 14, so the next Add is the first one refused.
    for (int i = 0; i < TFountainBracketCollection::kMaxBracketItems; ++i)
        scheme->Brackets()->Add();
    try {
        scheme->Brackets()->Add();
        FAIL() << "a fifteenth item was added";
    } catch (const EFountainError& error) {
        EXPECT_STREQ(error.what(), "TFountainBracketCollection\r\nYou can not add item over 14");
    }
    // The refused call leaves the collection as it was, with no half-added item.
    EXPECT_EQ(scheme->Brackets()->Count(), 14);
}

TEST(Fountain, FindsFileExtensionsWithoutRegardToCase) {
    const Scheme scheme = MakeScheme();
    EXPECT_FALSE(scheme->HasFileExt(""));
    EXPECT_FALSE(scheme->HasFileExt(".txt"));
    TStringList extensions;
    // ".txt" is given twice and the scheme keeps it once, so four names end up as three.
    for (const char* ext : {".txt", ".php", ".ini", ".txt"})
        extensions.Add(ext);
    scheme->SetFileExtList(extensions);
    EXPECT_EQ(scheme->FileExtList()->Count(), 3);
    EXPECT_TRUE(scheme->HasFileExt(".TXT"));
    EXPECT_TRUE(scheme->HasFileExt(".Php"));
    // Names are compared whole: the start of a listed extension doesn't match.
    EXPECT_FALSE(scheme->HasFileExt(".tx"));
}

TEST(Fountain, EveryChangeReachesEachAttachedEditorOnce) {
    const Scheme scheme = MakeScheme();
    TFountainBracketItem* bracket = AddBracket(*scheme, "/*", "*/");
    Listener first, second, removed;
    for (Listener* listener : {&first, &second, &removed})
        scheme->ChangeList()->Add(listener->Handler);
    // Removed before the first change, so its count has to stay 0 to the end of the test.
    scheme->ChangeList()->Remove(removed.Handler);

    // The changes run in this order on one scheme and build on each other: the bracket item added
    // halfway is among those coloured later. A colour has to get a new value to count, since
    // setting the one it has tells nobody.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a colour of the set", [&] { scheme->Colors()->Ank()->SetColor(Qt::red); }},
        {"the reserved-word colour", [&] { scheme->Reserve()->SetStyle(TFountainColor::fsBold); }},
        {"a bracket item's colour", [&] { bracket->ItemColor()->SetBkColor(Qt::blue); }},
        {"a bracket item's text", [&] { bracket->SetRightBracket("*)"); }},
        {"a new bracket item", [&] { scheme->Brackets()->Add(); }},
        {"the reserved words", [&] { scheme->SetReserveWordList(TStringList()); }},
        {"the outline patterns", [&] { scheme->SetOutLineWordList(TStringList()); }},
        {"every foreground", [&] { scheme->SetAllColor(Qt::green); }},
        {"every bracket foreground",
         [&] { static_cast<TEditorBracketCollection*>(scheme->Brackets())->SetAllColor(Qt::magenta); }},
        {"a colour set assigned",
         [&] {
             // This scheme is destroyed when the lambda returns, so SetColors has to copy the
             // values and not keep the set it is given.
             const Scheme other = MakeScheme();
             other->Colors()->Int()->SetColor(Qt::cyan);
             scheme->SetColors(other->Colors());
         }},
    };
    for (const auto& [what, change] : changes) {
        // Counts start from 0 for each change, so one that tells twice can't make up for one that
        // stays silent.
        first.Calls = second.Calls = 0;
        change();
        // Exactly one call, also for changes that touch many colours at once, such as setting
        // every foreground.
        EXPECT_EQ(first.Calls, 1) << what;
        EXPECT_EQ(second.Calls, 1) << what;
        // The sender is the scheme, even if the change began in a colour or a bracket item deep
        // inside it.
        EXPECT_EQ(first.Sender, scheme.get()) << what;
    }
    EXPECT_EQ(removed.Calls, 0);
    // Items(1) exists because of the "a new bracket item" change above, and its colour comes from
    // the later call on the bracket collection.
    EXPECT_EQ(scheme->Brackets()->Items(1)->ItemColor()->Color(), QColor(Qt::magenta));

    // Setting a colour to the value it has, or filling a word list directly, tells nobody.
    first.Calls = 0;
    scheme->Colors()->Ank()->SetColor(scheme->Colors()->Ank()->Color());
    scheme->ReserveWordList()->Add("begin");
    EXPECT_EQ(first.Calls, 0);
}

TEST(Fountain, SetAllColoursLeavesSelectionAndHitAlone) {
    const Scheme scheme = MakeScheme();
    TEditorColors& colors = *scheme->Colors();
    // Hit gets a background of its own first, so that leaving it alone can be told from never
    // having had one.
    colors.Hit()->SetBkColor(Qt::yellow);
    colors.Ank()->SetColor(Qt::red);
    scheme->SetAllBkColor(Qt::gray);
    // The reserved-word colour is included, so the call reaches beyond the token colours proper.
    for (const TFountainColor* color : std::initializer_list<const TFountainColor*>{
             colors.Ank(), colors.Comment(), colors.Url(), colors.Reserve()})
        EXPECT_EQ(color->BkColor(), QColor(Qt::gray));
    EXPECT_EQ(colors.Ank()->Color(), QColor(Qt::red)) << "flag 1 changes backgrounds only";
    EXPECT_EQ(colors.Select()->BkColor(), QColor(0, 0, 0x80));
    EXPECT_EQ(colors.Hit()->BkColor(), QColor(Qt::yellow));

    scheme->SetAllStyle(TFountainColor::fsUnderline);
    EXPECT_EQ(colors.Str()->Style(), TFountainColor::fsUnderline);
    EXPECT_EQ(colors.Str()->BkColor(), QColor(Qt::gray)) << "flag 4 changes styles only";
    EXPECT_EQ(colors.Select()->Style(), TFountainColor::TFontStyles());
}

TEST(Fountain, FindsItalicColoursInBracketItemsToo) {
    const Scheme scheme = MakeScheme();
    TFountainBracketItem* bracket = AddBracket(*scheme, "/*", "*/");
    EXPECT_FALSE(scheme->HasItalicStyle(scheme.get()));
    // Italic is combined with bold, so the check has to test for the flag and not compare the
    // whole style.
    bracket->ItemColor()->SetStyle(TFountainColor::fsItalic | TFountainColor::fsBold);
    EXPECT_TRUE(scheme->HasItalicStyle(scheme.get()));
    // Takes italic off the bracket again, so that the last check can succeed just through the
    // colour set.
    bracket->ItemColor()->SetStyle(TFountainColor::fsBold);
    scheme->Colors()->DBCS()->SetStyle(TFountainColor::fsItalic);
    EXPECT_TRUE(scheme->HasItalicStyle(scheme.get()));
}

TEST(Fountain, AssignsBracketsAndColoursByValue) {
    const Scheme source = MakeScheme(), target = MakeScheme();
    AddBracket(*source, "{", "}")->ItemColor()->SetColor(Qt::red);
    AddBracket(*source, "(*", "*)");
    source->Reserve()->SetColor(Qt::blue);
    // The target starts with an item of its own. Assigning replaces it, which is why the count
    // below is 2 and not 3.
    AddBracket(*target, "<", ">");
    target->SetBrackets(source->Brackets());
    target->SetColors(source->Colors());
    ASSERT_EQ(target->Brackets()->Count(), 2);
    EXPECT_EQ(target->Brackets()->Items(0)->LeftBracket(), "{");
    EXPECT_EQ(target->Brackets()->Items(0)->ItemColor()->Color(), QColor(Qt::red));
    EXPECT_EQ(target->Brackets()->Items(1)->RightBracket(), "*)");
    EXPECT_EQ(target->Reserve()->Color(), QColor(Qt::blue));
    // Different addresses with equal values: the target has its own items, and later edits to one
    // scheme don't reach the other.
    EXPECT_NE(target->Brackets()->Items(0), source->Brackets()->Items(0));
    // A single colour can't be assigned to a colour set. The mismatch throws and isn't silently
    // ignored.
    EXPECT_THROW(target->Colors()->Assign(source->Reserve()), EConvertError);
}

// ---- Storage

class StoredFountain : public testing::Test {
protected:
    // Holds the files of one test and is deleted with the fixture. The registry folder is put
    // inside it, so tests don't write to the user's settings. TearDown runs before the members are
    // destroyed, so the setting is dropped while the folder still exists.
    QTemporaryDir dir;
    void SetUp() override { SetRegistryFolder(dir.filePath("registry")); }
    void TearDown() override { SetRegistryFolder(QString()); }

    // A scheme with every kind of value changed from its default.
    static Scheme Changed() {
        Scheme scheme = MakeScheme();
        scheme->setObjectName("EditorFountain1");
        TFountainBracketItem* item = AddBracket(*scheme, "/*", "*/");
        item->ItemColor()->SetColor(QColor(1, 2, 3));
        item->ItemColor()->SetStyle(TFountainColor::fsItalic);
        AddBracket(*scheme, "{", "}");
        scheme->Colors()->Url()->SetColor(Qt::blue);
        scheme->Colors()->Url()->SetStyle(TFountainColor::fsUnderline | TFountainColor::fsBold);
        scheme->Colors()->Select()->SetBkColor(Qt::black);
        scheme->Reserve()->SetBkColor(Qt::yellow);
        // The last word is double-byte text, so storage has to keep bytes outside ASCII as they
        // are.
        for (const char* word : {"begin", "end", "\x8A\xBF\x8E\x9A"})
            scheme->ReserveWordList()->Add(word);
        scheme->FileExtList()->Add(".txt");
        // The pattern contains backslashes and square brackets, characters that mean something in
        // ini files too, and must come back unchanged.
        scheme->OutLineWordList()->Add("^(\\[.+\\])");
        scheme->Commenter = ";";
        scheme->Quotation = "\"";
        scheme->HexPrefix = "0x";
        scheme->ControlCode = scheme->Mail = scheme->Url = true;
        scheme->SetHTMLMenuFlag(true);
        scheme->OrgFont = scheme->OrgEditor = scheme->OrgWrap = true;
        scheme->TabCount = 8;
        scheme->AutoWrap = 80;
        scheme->BackColor = QColor(0xF0, 0xF0, 0xE0);
        return scheme;
    }
};

TEST_F(StoredFountain, RoundTripsThroughAnIniFileAndTheRegistry) {
    const Scheme original = Changed();
    // Taken before anything is written, as the reference for both copies.
    const QByteArray stream = ComponentStreamOf(*original);
    const QString ini = dir.filePath("export.ini");
    original->WriteIni(ini, "Fountain", "EditorFountain");
    original->WriteReg("Software\\Quillet", "Fountain", "EditorFountain");

    const Scheme fromIni = MakeScheme(), fromRegistry = MakeScheme();
    fromIni->setObjectName(original->objectName()); // the name is the reader's, not the stream's
    fromRegistry->setObjectName(original->objectName());
    ASSERT_TRUE(fromIni->ReadIni(ini, "Fountain", "EditorFountain"));
    ASSERT_TRUE(fromRegistry->ReadReg("Software\\Quillet", "Fountain", "EditorFountain"));
    for (const TEditorFountain* copy : {fromIni.get(), fromRegistry.get()}) {
        // Compares the full stream, so it also covers values that the checks below don't name.
        // Those checks help to tell what went wrong and that lookups work on what was read.
        EXPECT_EQ(ComponentStreamOf(*copy), stream);
        ASSERT_EQ(copy->Brackets()->Count(), 2);
        EXPECT_EQ(copy->Brackets()->Items(0)->ItemColor()->Style(), TFountainColor::fsItalic);
        EXPECT_EQ(copy->ReserveWordList()->Count(), 3);
        EXPECT_TRUE(copy->HasFileExt(".TXT"));
        EXPECT_EQ(copy->Commenter, ";");
        EXPECT_EQ(copy->TabCount, 8);
    }
    // What is read back is wired like the original: a bracket colour edit reaches the editors.
    Listener listener;
    fromIni->ChangeList()->Add(listener.Handler);
    // Uses the second item, which was created by reading, so its colour has to be connected to the
    // new scheme during the load.
    fromIni->Brackets()->Items(1)->ItemColor()->SetColor(Qt::red);
    EXPECT_EQ(listener.Calls, 1);
}

// ---- The editor's view of its default colouring

TEST(EditorViewInfo, SignalsChangesOfItsSchemeAndItsOptions) {
    // The view has a scheme of its own. OnChange fires both for changes inside that scheme and for
    // options set through the view.
    TEditorViewInfo view;
    int changes = 0;
    view.OnChange = [&](QObject*) { ++changes; };
    view.Colors()->Mail()->SetColor(Qt::red);
    EXPECT_EQ(changes, 1);
    view.SetCommenter("//");
    // The same value again is no change. The count goes from 1 to 2 with the first SetCommenter
    // and to 3 with SetMail.
    view.SetCommenter("//");
    view.SetMail(true);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(view.Fountain()->Commenter, "//");

    // The setter keeps one character. Here that is the first byte; for "\x81\x68x" below it is the
    // two bytes of the double-byte character. An empty text is accepted and gives an empty
    // quotation.
    view.SetQuotation("'\"");
    EXPECT_EQ(view.Quotation(), "'");
    view.SetQuotation("\x81\x68x");
    EXPECT_EQ(view.Quotation(), "\x81\x68");
    view.SetQuotation("");
    EXPECT_EQ(view.Quotation(), "");

    TEditorViewInfo copy;
    int copyChanges = 0;
    copy.OnChange = [&](QObject*) { ++copyChanges; };
    view.Brackets()->Add()->SetLeftBracket("(*");
    copy.Assign(&view);
    // Assign copies colours, brackets and options but reports them as one change.
    EXPECT_EQ(copyChanges, 1);
    EXPECT_EQ(copy.Commenter(), "//");
    EXPECT_TRUE(copy.Mail());
    EXPECT_EQ(copy.Colors()->Mail()->Color(), QColor(Qt::red));
    ASSERT_EQ(copy.Brackets()->Count(), 1);
    EXPECT_EQ(copy.Brackets()->Items(0)->LeftBracket(), "(*");
}

} // namespace
