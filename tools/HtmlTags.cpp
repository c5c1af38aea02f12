/*
 * Builds the texts that the HTML commands insert and answers whether an editor may take them. The
 * getters go through the global Prefs: when a main form exists, a named setting is read again from
 * its store first, otherwise the value in memory is used. User tags sit in one process-wide list
 * that is filled on first use, three entries to a tag. Frame templates and the basic HTML text
 * fall back to a built-in text when nothing is stored.
 */
#include "tools/HtmlTags.h"

#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "editor/MorvaEditorBase.h"
#include "settings/PrefsValues.h"
#include "settings/PrefsVariables.h"
#include "settings/SettingsParts.h"
#include "base/sjistext/HtmlSkeleton.h"
#include "platform/TStringList.h"

#include <memory>

namespace {

// Null means not loaded yet: LoadUserTagList returns early on anything else, so after
// FreeUserTagList the next use reads the setting again.
std::unique_ptr<TStringList> GUserTags;

// The settings manager of the main form; none while no main form exists (the values in memory
// then serve alone).
TRegManager* HtmlSettingsStore() {
    TQuilletSettingsParts* Main = MainSettingsForm();
    if (!Main)
        return nullptr;
    Main->RegisterSettings();
    return Main->RegManager1;
}

void ReadHtmlSetting(const char* Name) {
    if (TRegManager* Store = HtmlSettingsStore())
        ReadNamedPrefItem(*Store, Name);
}

// The fifteen lines of a frame template around its FRAMESET line.
std::string FrameTemplate(const char* FramesetLine) {
    static const std::string NoFramesText = cp932::FromUnicode(
        u"<P>このページを表示するには、フレームをサポートしているブラウザが必要です。</P>");
    std::string Text = "<HTML>\r\n"
                       "<HEAD>\r\n"
                       "<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\r\n"
                       "<TITLE></TITLE>\r\n"
                       "</HEAD>\r\n";
    Text += FramesetLine;
    Text += "\r\n"
            "   <FRAME src=\"\" name=\"\">\r\n"
            "   <FRAME src=\"\" name=\"\">\r\n"
            "   <NOFRAMES>\r\n"
            "       <BODY>\r\n"
            "           ";
    Text += NoFramesText;
    Text += "\r\n"
            "       </BODY>\r\n"
            "   </NOFRAMES>\r\n"
            "</FRAMESET>\r\n"
            "</HTML>\r\n";
    // The case is applied on each call, so a change of FLittleTag shows in the next template.
    return ApplyTagCase(Text);
}

// Stored has to be a reference to the Prefs field that StoredName names: the field is read again
// inside, and the emptiness test must see the new value.
std::string ResolvedFrameTemplate(const char* StoredName, const std::string& Stored, std::string (*BuiltIn)()) {
    ReadHtmlSetting("FHTMLTag");
    if (Prefs.FHTMLTag) {
        ReadHtmlSetting(StoredName);
        if (!Stored.empty())
            return Stored;
    }
    return BuiltIn();
}

} // namespace

std::string ApplyTagCase(const std::string& Text) {
    if (!Prefs.FLittleTag)
        return Text;
    std::string Lower = Text;
    for (std::size_t At = 0; At < Lower.size(); ++At) {
        const auto Byte = static_cast<unsigned char>(Lower[At]);
        // The katakana ア is 0x83 0x41, and 0x41 alone is 'A'; without the skip it would become
        // 0x83 0x61, another character.
        if (cp932::IsLeadByte(Byte) && At + 1 < Lower.size())
            ++At; // the trail byte belongs to the character: never a letter
        else if (Byte >= 'A' && Byte <= 'Z')
            Lower[At] = static_cast<char>(Byte + ('a' - 'A'));
    }
    return Lower;
}

bool CanInsertInto(const TEditor* Editor) {
    if (!Editor || Editor->ReadOnly())
        return false;
    // An editor of another class has no loading state to ask about, so for it the read-only test
    // decides alone.
    const auto* Document = dynamic_cast<const TMorvaEditorBase*>(Editor);
    return !(Document && Document->FLoading);
}

TStringList& UserTags() {
    LoadUserTagList();
    return *GUserTags;
}

void LoadUserTagList() {
    if (GUserTags)
        return;
    GUserTags = std::make_unique<TStringList>();
    ReadHtmlSetting("UserTagList");
    GUserTags->SetCommaText(Prefs.UserTagList);
    PadUserTagList();
}

// Called with no list, it makes one of empty entries, which LoadUserTagList then takes as loaded.
void PadUserTagList() {
    if (!GUserTags)
        GUserTags = std::make_unique<TStringList>();
    while (GUserTags->Count() < kUserTagEntries)
        GUserTags->Add(std::string());
}

void FreeUserTagList() { GUserTags.reset(); }

std::string UserTagEntry(int Index) {
    const TStringList& Tags = UserTags();
    return Index >= 0 && Index < Tags.Count() ? Tags.Get(Index) : std::string();
}

// Tag 2 takes entries 6 and 7; entry 8, its caption, is not inserted.
std::string BuildUserTagText(const std::string& Selection, int Tag) {
    return UserTagEntry(3 * Tag) + Selection + UserTagEntry(3 * Tag + 1);
}

int GetUserTagCaretOffset(bool HasSelection, int Tag) {
    if (HasSelection || UserTagEntry(3 * Tag).empty())
        return 0;
    // With "<B>" and "</B>" and no selection the offset is 4, which puts the caret between the two
    // tags.
    return static_cast<int>(UserTagEntry(3 * Tag + 1).size());
}

std::string DefaultFrameYokoTemplate() { return FrameTemplate("<FRAMESET rows=\"*,100\">"); }
std::string DefaultFrameTateTemplate() { return FrameTemplate("<FRAMESET cols=\"100,*\">"); }

std::string GetFrameYokoTemplate() {
    return ResolvedFrameTemplate("FFrameYoko", Prefs.FFrameYoko, DefaultFrameYokoTemplate);
}

std::string GetFrameTateTemplate() {
    return ResolvedFrameTemplate("FFrameTate", Prefs.FFrameTate, DefaultFrameTateTemplate);
}

const std::string& KihonHTMLText() {
    if (Prefs.FKihonHTML.empty())
        Prefs.FKihonHTML = GetHTMLSkeleton();
    return Prefs.FKihonHTML;
}

void StoreKihonHTML() {
    try {
        // Called for its side effect: an empty Prefs.FKihonHTML is filled before it is written.
        KihonHTMLText();
        if (TRegManager* Store = HtmlSettingsStore())
            WriteNamedPrefItem(*Store, "FKihonHTML");
    } catch (...) {
    }
}
