/*
 * Turns HTML commands into text and puts it over an editor's selection. InsertHtmlCommand looks at
 * the command's table row, gathers the selection and, for lists, its separate lines, and
 * BuildHtmlCommandText picks the construction by the Build value. Tag pieces from the table are
 * UTF-8 literals that become code page 932 bytes and then pass the tag case unless marked literal,
 * while the selected text goes in unchanged. User tags take a separate path through InsertUserTag,
 * which also places the caret. Both paths ask CanInsertInto first and read the selection before
 * SetSelText replaces it.
 */
#include "tools/HtmlCommands.h"

#include "platform/Cp932.h"
#include "engine/Editor.h"
#include "tools/HtmlTags.h"
#include "platform/TStringList.h"

#include <QString>

#include <cstring>

namespace {

using B = THtmlBuild;

// The table rows below fill THtmlCommand by position, with one of these names or null in the
// Submenu place, so a change to the order of its members must be made in each row too. In the
// captions "&" marks the accelerator, which is why the ampersand command writes "&&" to show one.
constexpr const char* kForm = kHtmlFormMenu;
constexpr const char* kList = kHtmlListMenu;
constexpr const char* kFrame = kHtmlFrameMenu;
constexpr const char* kChar = kHtmlEntityMenu;
constexpr const char* kHead = kHtmlHeadingMenu;

// The commands in the order of the HTML menu.
constexpr THtmlCommand kHtmlCommands[] = {
    {"ActionHTMLFirst", "HTML構造タグの挿入", "Ctrl+Alt+Z", 0, B::Kihon, "", "", true, nullptr, false, "HTML"},
    {"ActionH1", "<H1>タグの挿入(&1)", "", 0, B::Wrap, "<H1>", "</H1>", false, kHead, false, "H1"},
    {"ActionH2", "<H2>タグの挿入(&2)", "", 0, B::Wrap, "<H2>", "</H2>", false, kHead, false, "H2"},
    {"ActionH3", "<H3>タグの挿入(&3)", "", 0, B::Wrap, "<H3>", "</H3>", false, kHead, false, "H3"},
    {"ActionH4", "<H4>タグの挿入(&4)", "", 0, B::Wrap, "<H4>", "</H4>", false, kHead, false, "H4"},
    {"ActionH5", "<H5>タグの挿入(&5)", "", 0, B::Wrap, "<H5>", "</H5>", false, kHead, false, "H5"},
    {"ActionH6", "<H6>タグの挿入(&6)", "", 0, B::Wrap, "<H6>", "</H6>", false, kHead, false, "H6"},
    {"ActionFont", "フォントタグの挿入", "Ctrl+Alt+F", 0, B::Wrap, "<FONT color=\"\">", "</FONT>", false, nullptr, true, "F"},
    {"ActionBold", "<B>タグの挿入", "Ctrl+Alt+B", 1, B::Wrap, "<B>", "</B>", false, nullptr, true, "B"},
    {"ActionItalic", "<I>タグの挿入", "Ctrl+Alt+I", 2, B::Wrap, "<I>", "</I>", false, nullptr, false, "I"},
    {"ActionLeft", "左寄せタグの挿入", "Ctrl+Alt+L", 3, B::Wrap, "<DIV align=\"left\">\r\n", "\r\n</DIV>", false, nullptr, true, "左"},
    {"ActionCenter", "センタリングタグの挿入", "Ctrl+Alt+C", 4, B::Wrap, "<DIV align=\"center\">\r\n", "\r\n</DIV>", false, nullptr, false, "中"},
    {"ActionRight", "右寄せタグの挿入", "Ctrl+Alt+R", 5, B::Wrap, "<DIV align=\"right\">\r\n", "\r\n</DIV>", false, nullptr, false, "右"},
    {"ActionP", "<P>タグの挿入", "Ctrl+Return", 6, B::Wrap, "<P>", "</P>", false, nullptr, true, "P"},
    {"ActionBR", "<BR>タグの挿入", "Shift+Return", 7, B::Wrap, "", "<BR>", false, nullptr, false, "BR"},
    {"ActionHR", "<HR>タグの挿入", "Ctrl+Alt+Y", 0, B::HR, "<HR>\r\n", "", false, nullptr, true, "HR"},
    {"ActionTable", "テーブルタグの挿入", "Ctrl+Alt+T", 0, B::Window, "", "", false, nullptr, true, "表"},
    {"ActionFormTag", "フォームタグの挿入", "Ctrl+Alt+O", 11, B::Wrap,
     "<FORM name=\"\" method=\"POST\" action=\"\" target=\"\">\r\n", "\r\n</FORM>", false, kForm, false, "Fm"},
    {"ActionTextTag", "テキストフィールドの挿入", "Ctrl+Alt+E", 12, B::Wrap,
     "<INPUT type=\"text\" size=\"\" maxlength=\"\" name=\"\" value=\"", "\">", false, kForm, false, "Tx"},
    {"ActionTextArea", "テキストエリアの挿入", "Ctrl+Alt+G", 13, B::Wrap, "<TEXTAREA rows=\"\" cols=\"\" name=\"\">",
     "</TEXTAREA>", false, kForm, false, "TA"},
    {"ActionComboTag", "コンボボックスの挿入", "Ctrl+Alt+J", 15, B::Wrap,
     "<SELECT name=\"\">\r\n\t<OPTION value=\"\"></OPTION>\r\n</SELECT>\r\n", "", false, kForm, false, "Cb"},
    {"ActionListbox", "リストボックスの挿入", "Ctrl+Alt+S", 14, B::Wrap,
     "<SELECT name=\"\" size=\"3\">\r\n\t<OPTION value=\"\"></OPTION>\r\n</SELECT>\r\n", "", false, kForm, false, "Lb"},
    {"ActionRadioButton", "ラジオボタンの挿入", "Ctrl+Alt+D", 19, B::Wrap, "<INPUT type=\"radio\" name=\"\" value=\"\">\r\n",
     "", false, kForm, false, "Rd"},
    {"ActionCheckBox", "チェックボックスの挿入", "Ctrl+Alt+H", 20, B::Wrap,
     "<INPUT type=\"checkbox\" name=\"\" value=\"\">\r\n", "", false, kForm, false, "Ck"},
    {"ActionSubmitTag", "送信ボタンの挿入", "Ctrl+Alt+Q", 16, B::Wrap, "<INPUT type=\"submit\" name=\"\" value=\"送信\">", "",
     false, kForm, true, "Sb"},
    {"ActionResetTag", "リセットボタンの挿入", "Ctrl+Alt+U", 17, B::Wrap,
     "<INPUT type=\"reset\" name=\"\" value=\"リセット\">", "", false, kForm, false, "Rs"},
    {"ActionButtonTag", "ボタンの挿入", "Ctrl+Alt+V", 18, B::Wrap, "<INPUT type=\"button\" name=\"\" value=\"\">", "", false,
     kForm, false, "Bt"},
    {"ActionBULLET1", "番号無しリストの挿入", "", 21, B::List, "<UL>", "</UL>", false, kList, false, "UL"},
    {"ActionBULLET2", "番号ありリストの挿入", "", 22, B::List, "<OL>", "</OL>", false, kList, false, "OL"},
    {"ActionHREFPlus", "<A href>タグの挿入 + ファイルの選択", "Ctrl+Alt+A", 0, B::Window, "", "", false, nullptr, true, "A+"},
    {"ActionHREF", "<A href>タグの挿入", "", 9, B::Wrap, "<A HREF=\"\">", "</A>", false, nullptr, false, "A"},
    {"ActionImg", "<IMG>タグの挿入 + ファイルの選択", "", 0, B::Window, "", "", false, nullptr, true, "Im+"},
    {"ActionWWWImg", "<IMG>タグの挿入 ", "", 10, B::Wrap, "<IMG src=\"\" alt=\"\">", "", false, nullptr, false, "Im"},
    {"ActionHTMLColor", "HTMLカラーパレットの表示", "", 0, B::Window, "", "", false, nullptr, true, "色"},
    {"ActionGetFilepath", "ファイルのパスを取得", "Ctrl+Alt+P", 0, B::Window, "", "", false, nullptr, true, "Path"},
    {"ActionFrameJoge", "フレーム上下分割の挿入", "", 0, B::FrameYoko, "", "", true, kFrame, false, "Fr"},
    {"ActionFrameSayu", "フレーム左右分割の挿入", "", 0, B::FrameTate, "", "", true, kFrame, false, "Fr"},
    {"ActionLT", "'<'の挿入", "", 0, B::Wrap, "", "&lt;", true, kChar, false, "<"},
    {"ActionGT", "'>'の挿入", "", 0, B::Wrap, "", "&gt;", true, kChar, false, ">"},
    {"ActionAmp", "'&&'の挿入", "", 0, B::Wrap, "", "&amp;", true, kChar, true, "&"},
    {"ActionDQ", "'\"'の挿入", "", 0, B::Wrap, "", "&quot;", true, kChar, false, "\""},
    {"ActionNBSP", "' 'の挿入", "", 0, B::Wrap, "", "&nbsp;", true, kChar, false, "sp"},
    {"ActionCP", "コピーライトの挿入", "", 0, B::Wrap, "", "&copy;", true, kChar, true, "©"},
    {"ActionRM", "商標マークの挿入", "", 0, B::Wrap, "", "&reg;", true, kChar, false, "®"},
    {"ActionHTMLComment", "コメントタグの挿入", "Ctrl+Alt+M", 8, B::Wrap, "<!--", "-->", false, nullptr, true, "!--"},
};

// The source literals are UTF-8, but the text built here is joined with code page 932 bytes, so
// every non-ASCII piece has to be converted first.
std::string HtmlSjis(const char* Utf8) { return cp932::FromUnicode(QString::fromUtf8(Utf8)); }

// Literal pieces skip the tag case because entity names depend on their case: "&nbsp;" in capitals
// would no longer be the same entity.
std::string HtmlPiece(const THtmlCommand& Command, const char* Utf8) {
    const std::string Bytes = HtmlSjis(Utf8);
    return Command.Literal ? Bytes : ApplyTagCase(Bytes);
}

} // namespace

// The span points into the constant table, so it and the pointers from the two Find functions stay
// valid for the whole run and are not to be freed.
std::span<const THtmlCommand> HtmlCommands() { return kHtmlCommands; }

const THtmlCommand* FindHtmlCommand(const std::string& Name) {
    for (const THtmlCommand& Command : kHtmlCommands)
        if (Name == Command.Name)
            return &Command;
    return nullptr;
}

// Many rows have Hook 0, so without the check for a positive number a search for 0 would return
// the first of them instead of null. Hook 4, for example, finds ActionCenter.
const THtmlCommand* FindHtmlCommandByHook(int Hook) {
    for (const THtmlCommand& Command : kHtmlCommands)
        if (Hook > 0 && Command.Hook == Hook)
            return &Command;
    return nullptr;
}

const char* HtmlSubmenuCaption(const char* Submenu) {
    static constexpr struct {
        const char* Name;
        const char* Caption;
    } kCaptions[] = {{kHtmlHeadingMenu, "<H1>..<H6>タグの挿入"},
                     {kHtmlFormMenu, "フォームタグの挿入"},
                     {kHtmlListMenu, "リストタグの挿入"},
                     {kHtmlFrameMenu, "フレームタグの挿入"},
                     {kHtmlEntityMenu, "特殊文字の挿入"}};
    // Names are compared by content, since equal literals need not share one address. A null or
    // unknown name falls through to the empty caption.
    for (const auto& Entry : kCaptions)
        if (Submenu && std::strcmp(Entry.Name, Submenu) == 0)
            return Entry.Caption;
    return "";
}

std::string BuildHtmlListText(const std::string& Open, const std::string& Close,
                              const std::vector<std::string>& Lines) {
    std::string Text = Open + "\r\n";
    // Only an empty line in last place is dropped; one in the middle still becomes an empty item.
    // The lines "a", "" and "b" give three items, while "a", "b" and "" give two. With no lines at
    // all, just the opening and closing tags remain. Open and Close arrive with the tag case
    // already applied, so it is applied here to the item tags alone, not to the line's text.
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        if (Index + 1 == Lines.size() && Lines[Index].empty())
            break;
        Text += "\t" + ApplyTagCase("<LI>") + Lines[Index] + ApplyTagCase("</LI>") + "\r\n";
    }
    return Text + Close + "\r\n";
}

// Two rows and three columns give two TR blocks with three empty TD cells each. The tag case can
// run once over the finished text because it holds nothing but markup, no words of the user.
std::string BuildTableTag(int Rows, int Columns) {
    std::string Text = "<TABLE border=\"1\">\r\n\t<TBODY>\r\n";
    for (int Row = 0; Row < Rows; ++Row) {
        Text += "\t\t<TR>\r\n";
        for (int Column = 0; Column < Columns; ++Column)
            Text += "\t\t\t<TD></TD>\r\n";
        Text += "\t\t</TR>\r\n";
    }
    Text += "\t</TBODY>\r\n</TABLE>\r\n";
    return ApplyTagCase(Text);
}

std::string BuildHtmlCommandText(const THtmlCommand& Command, const std::string& Selection,
                                 const std::vector<std::string>& Lines) {
    switch (Command.Build) {
    case B::Wrap:
        // Either piece may be empty. With "abc" selected, ActionBold gives the B tags around it,
        // and ActionBR, which has just a closing piece, puts its tag after it.
        return HtmlPiece(Command, Command.Open) + Selection + HtmlPiece(Command, Command.Close);
    case B::Kihon:
        // The selection is not part of this text, so inserting it replaces whatever was selected.
        return KihonHTMLText();
    case B::HR:
        // A selected "abc" stays on its own line above the rule; without a selection the text
        // starts with the rule, with no blank line before it.
        return (Selection.empty() ? std::string() : Selection + "\r\n") + HtmlPiece(Command, Command.Open);
    case B::List:
        return BuildHtmlListText(HtmlPiece(Command, Command.Open), HtmlPiece(Command, Command.Close), Lines);
    case B::FrameYoko:
        return GetFrameYokoTemplate() + Selection;
    case B::FrameTate:
        return GetFrameTateTemplate() + Selection;
    case B::Window:
        break;
    }
    return std::string();
}

bool InsertHtmlCommand(const THtmlCommand& Command, TEditor* Editor) {
    // Window commands must stop here: their built text is empty, and SetSelText would put that
    // over the selection.
    if (Command.Build == B::Window || !CanInsertInto(Editor))
        return false;
    std::vector<std::string> Lines;
    // Only lists need separate lines, and they must be collected while the selection still exists.
    // Without a selection Lines stays empty and the list is inserted without items.
    if (Command.Build == B::List && Editor->GetSelLength() > 0) {
        TStringList Selected;
        Editor->SelTextToStrings(Selected);
        for (int Index = 0; Index < Selected.Count(); ++Index)
            Lines.push_back(Selected.Get(Index));
    }
    Editor->SetSelText(BuildHtmlCommandText(Command, Editor->GetSelText(), Lines));
    return true;
}

void InsertUserTag(TEditor* Editor, int Tag) {
    if (!CanInsertInto(Editor))
        return;
    const std::string Selection = Editor->GetSelText();
    // The offset depends on whether something was selected, so it is worked out before the
    // insertion changes that. It is then counted back from the selection start found after the
    // insertion: with a start of 17 and an offset of 4 the caret goes to 13. An offset of 0 leaves
    // it where SetSelText put it.
    const int Back = GetUserTagCaretOffset(!Selection.empty(), Tag);
    Editor->SetSelText(BuildUserTagText(Selection, Tag));
    if (Back > 0)
        Editor->SetSelStart(Editor->GetSelStart() - Back);
}

std::string UserTagCaption(int Tag) {
    // The user tags lie in one flat list with three entries per tag, and the caption is the third:
    // tag 0 reads entry 2 and tag 9 reads entry 29.
    std::string Caption = UserTagEntry(3 * Tag + 2);
    if (Caption.empty())
        Caption = HtmlSjis("ユーザータグ") + std::to_string(Tag + 1);
    // Tag counts from 0, so an unnamed first tag is shown with the number 1 and the accelerator A,
    // and tag 9 gets J. Larger numbers would run past the letters meant here.
    return Caption + "(&" + static_cast<char>('A' + Tag) + ")";
}
