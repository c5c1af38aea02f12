/*
 * Turns the check boxes of the find and replace dialogs into the option words the search takes,
 * and keeps those boxes in the current user's registry as the texts "0" and "1". For each dialog
 * one table pairs value names and defaults with pointers into its choices struct, and both loading
 * and saving walk that table, so the two directions cannot drift apart. The find direction is a
 * number and is read and written beside the table. A key that cannot be opened gives the defaults
 * on loading and ends saving without a message.
 */
#include "tools/SearchDialogOptions.h"

#include "platform/Registry.h"

#include <tuple>
#include <utility>
#include <vector>

namespace {

// The flags both dialogs share. The area flag is left to the callers because it differs: the find
// dialog sets moSelectAreaSearch, the replace dialog moFindArea.
TMorvaExSearchOptions CommonExOptions(bool MatchCase, bool WholeWord, bool RegExp, bool NextForm) {
    TMorvaExSearchOptions Options;
    Options.setFlag(moMatchCase, MatchCase);
    Options.setFlag(moRegexp, RegExp);
    Options.setFlag(moWholeWord, WholeWord);
    Options.setFlag(moNextEditor, NextForm);
    return Options;
}

// A dialog's stored values: the value name, its default and the choice it holds (booleans; the
// direction is stored apart).
using TStoredFlags = std::vector<std::tuple<const char*, bool, bool*>>;

// The table points into C, so it must not outlive it. The value names are what lies in the
// registry: a changed spelling would no longer find what was stored under the old one.
TStoredFlags FindFlags(TFindDialogChoices& C) {
    return {{"MatchCase", false, &C.MatchCase}, {"WholeWord", false, &C.WholeWord}, {"chkRegExp", false, &C.RegExp},
            {"ChkFileAll", false, &C.FileAll},  {"chkNextForm", false, &C.NextForm}, {"ChkFindAREA", false, &C.FindArea}};
}

// Confirm is the one entry that defaults to true, matching the initial value in
// TReplaceDialogChoices; the two defaults have to be changed together.
TStoredFlags ReplaceFlags(TReplaceDialogChoices& C) {
    return {{"MatchCase", false, &C.MatchCase},   {"WholeWord", false, &C.WholeWord},
            {"chkRegExp", false, &C.RegExp},      {"ChkFindArea", false, &C.FindArea},
            {"chkReplaceConfirm", true, &C.Confirm}, {"ChkFasrReplace", false, &C.FastReplace},
            {"ChkFileAll", false, &C.FileAll},    {"chkNextForm", false, &C.NextForm}};
}

QString OptionsKey(const QString& BasePath, const char* Dialog) {
    return BasePath + QLatin1Char('\\') + QLatin1String(Dialog) + QStringLiteral("\\Options");
}

// A missing value and a failing read, such as one that throws, both end in Default, so a damaged
// entry cannot stop the dialog from opening.
QString ReadText(TRegistry& Registry, const char* Name, const QString& Default) {
    try {
        const QString Key = QLatin1String(Name);
        return Registry.ValueExists(Key) ? Registry.ReadString(Key) : Default;
    } catch (...) {
        return Default;
    }
}

// Any nonzero number counts as true: " 1 " and "2" give true, "0" gives false. Text that is no
// number, an empty one included, gives Default.
bool TextToBool(const QString& Text, bool Default) {
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    return Ok ? Value != 0 : Default;
}

// The default is handed over twice: as text for a value that is not there, and as a bool for one
// that is there but is no number.
void LoadFlags(TRegistry& Registry, const TStoredFlags& Flags) {
    for (const auto& [Name, Default, Target] : Flags)
        *Target = TextToBool(ReadText(Registry, Name, Default ? QStringLiteral("1") : QStringLiteral("0")), Default);
}

void SaveFlags(TRegistry& Registry, const TStoredFlags& Flags) {
    for (const auto& [Name, Default, Target] : Flags)
        Registry.WriteString(QLatin1String(Name), *Target ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace

TMorvaExSearchOptions FindDialogExOptions(const TFindDialogChoices& C) {
    TMorvaExSearchOptions Options = CommonExOptions(C.MatchCase, C.WholeWord, C.RegExp, C.NextForm);
    Options.setFlag(moSelectAreaSearch, C.FindArea);
    return Options;
}

// sfrReplaceAll is in the word from the start, whatever the choices. Direction 1 sets sfrDown and
// a different value leaves it clear, which means up.
TSearchOptions FindDialogSearchOptions(const TFindDialogChoices& C) {
    TSearchOptions Options(sfrReplaceAll);
    Options.setFlag(sfrDown, C.Direction == 1);
    Options.setFlag(sfrReplaceAllFile, C.FileAll);
    return Options;
}

TMorvaExSearchOptions ReplaceDialogExOptions(const TReplaceDialogChoices& C) {
    TMorvaExSearchOptions Options = CommonExOptions(C.MatchCase, C.WholeWord, C.RegExp, C.NextForm);
    Options.setFlag(moFindArea, C.FindArea);
    Options.setFlag(moFastReplace, C.FastReplace);
    return Options;
}

// The check boxes are applied before the button. For ReplaceAll the switch adds sfrReplaceAllFile
// even with FileAll off; setting the flag from the box afterwards would clear it again.
TSearchOptions ReplaceDialogSearchOptions(const TReplaceDialogChoices& C, TReplaceButton Button) {
    TSearchOptions Options;
    Options.setFlag(sfrReplaceConfirm, C.Confirm);
    Options.setFlag(sfrReplaceAllFile, C.FileAll);
    switch (Button) {
    case TReplaceButton::Replace:
        Options |= sfrReplace;
        break;
    case TReplaceButton::ReplaceMore:
        Options |= sfrReplaceAll;
        break;
    case TReplaceButton::ReplaceAll:
        Options |= sfrReplaceAll | sfrReplaceAllFile;
        break;
    }
    return Options;
}

// Compares the whole text, so "^a" passes, and without RegExp a "^" is an ordinary character to
// look for.
bool IsEmptyMatchPattern(const std::string& Text, bool RegExp) { return RegExp && (Text == "^" || Text == "$"); }

QString EmptyMatchPatternMessage() { return QStringLiteral("検索結果が0バイトになる検索はサポートされていません。"); }

// With Limit 3 and the list a, b, c, putting c on top gives c, a, b, while putting d gives d, a,
// b. Removing first keeps a repeated text from pushing out an older entry.
void PutOnTopOfHistory(QStringList& Items, const QString& Text, int Limit) {
    Items.removeOne(Text);
    Items.prepend(Text);
    while (Items.size() > Limit)
        Items.removeLast();
}

// Every field is overwritten: without the key by a fresh struct, with it value by value, each
// missing value falling back on its own. The false passed to OpenKey keeps mere loading from
// creating the key.
void LoadFindDialogChoices(const QString& BasePath, TFindDialogChoices& Choices) {
    TRegistry Registry(HKEY_CURRENT_USER);
    if (!Registry.OpenKey(OptionsKey(BasePath, "Search"), false)) {
        Choices = TFindDialogChoices();
        return;
    }
    LoadFlags(Registry, FindFlags(Choices));
    bool Ok = false;
    const int Direction = ReadText(Registry, "Direction", QStringLiteral("1")).trimmed().toInt(&Ok);
    // Only 0 and 1 are directions; a stored "2" or a text that is no number becomes 1, down.
    Choices.Direction = Ok && (Direction == 0 || Direction == 1) ? Direction : 1;
}

void SaveFindDialogChoices(const QString& BasePath, const TFindDialogChoices& Choices) {
    TRegistry Registry(HKEY_CURRENT_USER);
    if (!Registry.OpenKey(OptionsKey(BasePath, "Search"), true))
        return;
    // The table needs pointers to writable fields, so saving goes through a copy and leaves the
    // caller's constant choices alone.
    TFindDialogChoices Copy = Choices;
    SaveFlags(Registry, FindFlags(Copy));
    Registry.WriteString(QStringLiteral("Direction"), QString::number(Choices.Direction));
}

void LoadReplaceDialogChoices(const QString& BasePath, TReplaceDialogChoices& Choices) {
    TRegistry Registry(HKEY_CURRENT_USER);
    if (!Registry.OpenKey(OptionsKey(BasePath, "Replace"), false)) {
        Choices = TReplaceDialogChoices();
        return;
    }
    LoadFlags(Registry, ReplaceFlags(Choices));
}

void SaveReplaceDialogChoices(const QString& BasePath, const TReplaceDialogChoices& Choices) {
    TRegistry Registry(HKEY_CURRENT_USER);
    if (!Registry.OpenKey(OptionsKey(BasePath, "Replace"), true))
        return;
    TReplaceDialogChoices Copy = Choices;
    SaveFlags(Registry, ReplaceFlags(Copy));
}
