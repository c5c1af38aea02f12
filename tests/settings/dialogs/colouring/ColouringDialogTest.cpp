// The colouring dialog of the built-in schemes: the two tables reach exactly the properties they
// name, memos are trimmed, apply survives a new loader, reset only turns the flag off, and the
// preview never touches the HTML scheme.
#include "tests/settings/dialogs/colouring/ColouringDialogFixture.h"
#include "engine/FountainBrackets.h"
#include "engine/FountainColor.h"
#include "engine/EditorStrings.h"
#include "tests/support/ModalAnswerer.h"
#include "editor/MorvaEditorSP.h"
#include "settings/PrefsVariables.h"
#include "platform/Registry.h"
#include "colouring/SQLFountain3.h"
#include "tests/colouring/SchemeHarness.h"
#include "settings/dialogs/colouring/UnitFountain.h"

#include <QColorDialog>
#include <QFile>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <map>
#include <set>

namespace {

using L = TFountainLoader;

// Every colour item of a scheme by property name, and its bracket items as "Bracket<n>".
std::map<std::string, QColor> ColoursOf(TFountain& Scheme) {
    std::map<std::string, QColor> colours;
    const QMetaObject* meta = Scheme.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (auto* item = meta->property(i).read(&Scheme).value<TFountainColor*>())
            colours[meta->property(i).name()] = item->Color();
    for (int i = 0; i < Scheme.Brackets()->Count(); ++i)
        colours["Bracket" + std::to_string(i)] = Scheme.Brackets()->Items(i)->ItemColor()->Color();
    return colours;
}

class ColouringDialog : public ColouringDialogFixture {
protected:
    std::unique_ptr<TFormFountain> form;

    void SetUp() override {
        ColouringDialogFixture::SetUp();
        form = std::make_unique<TFormFountain>(nullptr);
        form->AfterShow();
    }
    void TearDown() override {
        form.reset();
        ColouringDialogFixture::TearDown();
    }
    TFountain& Scheme(int Index) { return *CurrentFountainLoader()->Fountain(Index); }
};

// Every property the tables name exists on its scheme with the kind the row edits.
TEST_F(ColouringDialog, TablesNameRealProperties) {
    for (const TCommonTarget& target : FountainCommonTargets())
        EXPECT_NE(ColourItemOf(Scheme(target.Scheme), target.Property), nullptr)
            << L::ComponentName(target.Scheme).toStdString() << "." << target.Property;
    for (const TOwnItem& item : FountainOwnItems()) {
        TFountain& scheme = Scheme(item.Scheme);
        const std::string where = L::ComponentName(item.Scheme).toStdString() + "." + (item.Property ? item.Property : "");
        switch (item.Kind) {
        case TOwnKind::List: EXPECT_EQ(scheme.property(item.Property).typeId(), QMetaType::QStringList) << where; break;
        case TOwnKind::Colour: EXPECT_NE(ColourItemOf(scheme, item.Property), nullptr) << where; break;
        case TOwnKind::Check: EXPECT_EQ(scheme.property(item.Property).typeId(), QMetaType::Bool) << where; break;
        default: break;
        }
        if (item.Colour) {
            EXPECT_NE(ColourItemOf(Scheme(item.ColourScheme >= 0 ? item.ColourScheme : item.Scheme), item.Colour), nullptr)
                << where << " " << item.Colour;
        }
        if (item.Follower) {
            EXPECT_NE(ColourItemOf(scheme, item.Follower), nullptr) << where << " " << item.Follower;
        }
    }
}

// A colour of its own for every common control: exactly the properties of the table take it (and
// the bracket items the rules name); every other colour item keeps its colour unless a page row of
// the scheme stores it.
TEST_F(ColouringDialog, CommonColoursReachExactlyTheMappedProperties) {
    std::map<int, std::map<std::string, QColor>> before;
    for (int index = 0; index < L::kBuiltInCount; ++index)
        before[index] = ColoursOf(Scheme(index));
    const std::vector<TCommonColour> commons = {TCommonColour::Comment, TCommonColour::Keyword1, TCommonColour::Keyword2,
                                                TCommonColour::Keyword3, TCommonColour::Symbol, TCommonColour::Url,
                                                TCommonColour::Number};
    std::map<TCommonColour, QColor> chosen;
    for (std::size_t i = 0; i < commons.size(); ++i) {
        chosen[commons[i]] = QColor(11 + int(i) * 31, 7 + int(i) * 13, 250 - int(i) * 17);
        form->Common[int(commons[i])].Button->SetColor(chosen[commons[i]]);
        form->Common[int(commons[i])].Bold->setChecked(true);
    }
    const std::pair<TCommonColour, const char*> tags[] = {
        {TCommonColour::Tag, "TagColor"}, {TCommonColour::TagAttribute, "TagAttribute"}, {TCommonColour::TagValue, "TagAttributeValue"}};
    for (int i = 0; i < 3; ++i) {
        chosen[tags[i].first] = QColor(3, 140 + i * 30, 9 + i);
        form->OwnControlsOf(L::tiHTML, tags[i].second)->Item.Button->SetColor(chosen[tags[i].first]);
    }
    form->SaveControls();

    std::map<int, std::set<std::string>> named;
    for (const TCommonTarget& target : FountainCommonTargets()) {
        named[target.Scheme].insert(target.Property);
        const TFountainColor& item = *ColourItemOf(Scheme(target.Scheme), target.Property);
        EXPECT_EQ(item.Color(), chosen[target.Colour]) << L::ComponentName(target.Scheme).toStdString() << "." << target.Property;
        if (target.Colour == TCommonColour::Url) {
            EXPECT_EQ(item.Style(), TFountainColor::TFontStyles(TFountainColor::fsUnderline)) << target.Property;
        }
    }
    for (const TOwnItem& item : FountainOwnItems())
        for (const char* name : {item.Kind == TOwnKind::Colour ? item.Property : nullptr, item.Colour, item.Follower})
            if (name)
                named[item.ColourScheme >= 0 && name == item.Colour ? item.ColourScheme : item.Scheme].insert(name);

    // The bracket rules.
    const QColor comment = chosen[TCommonColour::Comment];
    const auto bracketColours = [&](int index) {
        std::vector<std::pair<std::string, QColor>> result;
        const TFountainBracketCollection& brackets = *Scheme(index).Brackets();
        for (int i = 0; i < brackets.Count(); ++i)
            result.emplace_back(brackets.Items(i)->LeftBracket(), brackets.Items(i)->ItemColor()->Color());
        return result;
    };
    for (const auto& [left, colour] : bracketColours(L::tiJSP))
        EXPECT_EQ(colour == comment, left == "<!--" || left == "<%--") << "JSP " << left;
    for (const auto& [left, colour] : bracketColours(L::tiIss))
        EXPECT_EQ(colour == comment, left != "[" && left != "{") << "Inno " << left;
    for (const auto& [left, colour] : bracketColours(L::tiIni))
        EXPECT_EQ(colour, chosen[TCommonColour::Keyword1]) << "INI " << left;

    for (int index = 0; index < L::kBuiltInCount; ++index) {
        if (index == L::tiXML) // derived from the HTML and SQL schemes
            continue;
        for (const auto& [name, colour] : ColoursOf(Scheme(index))) {
            if (named[index].count(name) || name.rfind("Bracket", 0) == 0)
                continue;
            if ((index == L::tiOra || index == L::tiIni) && name == "TagElement")
                continue; // always black
            if (index == L::tiMailLog && (name == "PlatformDependent" || name == "Kana"))
                continue; // from JSP
            EXPECT_EQ(colour, before[index][name]) << L::ComponentName(index).toStdString() << "." << name;
        }
    }
    // COBOL and Ruby colour their second keyword list with "キーワード" 2.
    EXPECT_EQ(ColourItemOf(Scheme(L::tiCOBOL), "Verb")->Color(), chosen[TCommonColour::Keyword2]);
    EXPECT_EQ(ColourItemOf(Scheme(L::tiRuby), "UserKeyWord")->Color(), chosen[TCommonColour::Keyword2]);
    EXPECT_EQ(ColourItemOf(Scheme(L::tiText), "Comment"), nullptr);

    // "下線" off takes the underline from every URL and mail colour.
    form->Common[int(TCommonColour::Url)].Bold->setChecked(false);
    form->SaveControls();
    for (const TCommonTarget& target : FountainCommonTargets())
        if (target.Colour == TCommonColour::Url) {
            EXPECT_FALSE(ColourItemOf(Scheme(target.Scheme), target.Property)->Style().testFlag(TFountainColor::fsUnderline))
                << L::ComponentName(target.Scheme).toStdString() << "." << target.Property;
        }
}

// Memo lines lose half- and full-width blanks at both ends, empty lines are dropped, and an
// extension typed twice is stored once; the CSS memos are stored like every other.
// The pages with many lists split them over their inner tabs; the JSP page keeps its third list apart.
TEST_F(ColouringDialog, ThePagesWithManyListsSplitThemOverTheirInnerTabs) {
    std::map<QString, QStringList> InnerTabs; // by page caption
    const auto* Top = form->findChild<QTabWidget*>();
    ASSERT_TRUE(Top);
    for (int Group = 0; Group < Top->count(); ++Group) {
        const auto* Pages = qobject_cast<QTabWidget*>(Top->widget(Group));
        ASSERT_TRUE(Pages);
        for (int Index = 0; Index < Pages->count(); ++Index)
            if (const auto* Inner = Pages->widget(Index)->findChild<QTabWidget*>())
                for (int Tab = 0; Tab < Inner->count(); ++Tab)
                    InnerTabs[Pages->tabText(Index)] << Inner->tabText(Tab);
    }
    EXPECT_EQ(InnerTabs[QStringLiteral("PLSQL")], (QStringList{"第1,第2", "第3,タグ", "DML,変数"}));
    EXPECT_EQ(InnerTabs[QStringLiteral("JSP")], (QStringList{"第1,第2", "第3"}));
}

TEST_F(ColouringDialog, MemosAreStoredTrimmed) {
    form->OwnControlsOf(L::tiPerl, "FileExtList")->Memo->setPlainText(QStringLiteral(" .pl　\n\n.pm\n.pl \n"));
    form->OwnControlsOf(L::tiDelphi, "ReserveWordList")->Memo->setPlainText(QStringLiteral("　begin \n\n\tend\n"));
    form->OwnControlsOf(L::tiCSS, "ReserveWordList2")->Memo->setPlainText(QStringLiteral("zoom\n"));
    form->OwnControlsOf(L::tiCSS, "FileExtList")->Memo->setPlainText(QStringLiteral(".css\n.scss"));
    form->SaveControls();
    EXPECT_EQ(loader->ExtList(L::tiPerl).CommaText(), ".pl,.pm");
    EXPECT_EQ(WordListOf(Scheme(L::tiDelphi), "ReserveWordList"), QStringList({"begin", "end"}));
    EXPECT_EQ(WordListOf(Scheme(L::tiCSS), "ReserveWordList2"), QStringList({"zoom"}));
    EXPECT_EQ(loader->ExtList(L::tiCSS).CommaText(), ".css,.scss");
}

// The captions of the CSS selector colours edit the colour the scanner paints those selectors in.
TEST_F(ColouringDialog, CssSelectorCaptionsEditTheirSelectors) {
    const auto property = [](const char* caption) {
        for (const TOwnItem& item : FountainOwnItems())
            if (item.Scheme == L::tiCSS && QString::fromUtf8(item.Caption) == QString::fromUtf8(caption))
                return std::string(item.Property);
        return std::string();
    };
    const TTokenDump classes = ScanColours(Scheme(L::tiCSS), ".name { }");
    const TTokenDump ids = ScanColours(Scheme(L::tiCSS), "#name { }");
    EXPECT_EQ(classes.front(), ".name=" + property("クラス名"));
    EXPECT_EQ(ids.front(), "#name=" + property("ＩＤ名"));
}

// Applied, the colouring is the user's: a loader made afterwards reads the schemes and lists back,
// and the user schemes take the new base colours.
TEST_F(ColouringDialog, ApplyIsReadBackByANewLoader) {
    const QColor comment(12, 34, 56);
    form->Common[int(TCommonColour::Comment)].Button->SetColor(comment);
    form->OwnControlsOf(L::tiCpp, "FileExtList")->Memo->appendPlainText(".cxx9");
    form->CheckKakkoBold->setChecked(false);
    form->ApplyColouring();
    EXPECT_TRUE(UserDefFlgFountain);
    EXPECT_FALSE(Prefs.FKakkoBold);
    TFountainLoader* fresh = host->NewFountainLoader();
    EXPECT_EQ(fresh->GetSQLFountain()->Comment()->Color(), comment);
    EXPECT_EQ(ColourItemOf(*fresh->Fountain(L::tiJAVA), "Comment")->Color(), comment);
    EXPECT_GE(fresh->ExtList(L::tiCpp).IndexOf(".cxx9"), 0);
    EXPECT_TRUE(Store().GetFiler("UserDefFlgFountain").ReadBool()) << "the flag is stored";
}

// Reset asks first; confirmed, it turns the flag off and leaves the stored schemes where they are; an
// editor that shows a scheme takes the new loader's of the same type, and the old one goes.
TEST_F(ColouringDialog, ResetTurnsTheFlagOffAndKeepsWhatWasStored) {
    const QColor comment(99, 1, 2);
    form->Common[int(TCommonColour::Comment)].Button->SetColor(comment);
    form->ApplyColouring();
    {
        ModalAnswerer cancel({mrCancel});
        EXPECT_FALSE(form->ResetColors());
        EXPECT_TRUE(UserDefFlgFountain);
    }
    QPointer<TFountain> shown = CurrentFountainLoader()->Fountain(L::tiSQL);
    TMorvaEditorSP editor;
    editor.SetFountain(shown);
    {
        ModalAnswerer ok({mrOk});
        EXPECT_TRUE(form->ResetColors());
        ASSERT_EQ(ok.Texts.size(), 1u);
        EXPECT_TRUE(ok.Texts.front().contains(QStringLiteral("設定を、デフォルトに戻します。")));
    }
    EXPECT_FALSE(UserDefFlgFountain);
    EXPECT_TRUE(shown.isNull());
    EXPECT_EQ(editor.Fountain(), CurrentFountainLoader()->GetSQLFountain());
    EXPECT_NE(CurrentFountainLoader()->GetSQLFountain()->Comment()->Color(), comment);
    UserDefFlgFountain = true;
    EXPECT_EQ(host->NewFountainLoader()->GetSQLFountain()->Comment()->Color(), comment);
}

// The HTML page's controls colour the preview at once; the HTML scheme changes only on apply.
TEST_F(ColouringDialog, PreviewEditsLeaveTheHtmlSchemeAlone) {
    TFountain& html = Scheme(L::tiHTML);
    const QColor tag = ColourItemOf(html, "TagColor")->Color();
    const QColor value = ColourItemOf(html, "Str")->Color();
    const TFormFountain::TOwnControls& tagControls = *form->OwnControlsOf(L::tiHTML, "TagColor");
    tagControls.Item.Button->SetColor(QColor(1, 99, 1));
    tagControls.Item.Bold->setChecked(!tagControls.Item.Bold->isChecked());
    form->OwnControlsOf(L::tiHTML, "TagAttributeValue")->Item.Button->SetColor(QColor(2, 98, 2));
    form->Common[int(TCommonColour::Comment)].Button->SetColor(QColor(3, 97, 3));
    EXPECT_EQ(ColourItemOf(*form->PreviewFountain, "TagColor")->Color(), QColor(1, 99, 1));
    EXPECT_EQ(ColourItemOf(*form->PreviewFountain, "Str")->Color(), QColor(2, 98, 2));
    EXPECT_EQ(form->PreviewFountain->Brackets()->Items(0)->ItemColor()->Color(), QColor(3, 97, 3));
    EXPECT_EQ(form->EditorPreview->Fountain(), form->PreviewFountain);
    EXPECT_EQ(form->EditorPreview->Lines()->Count(), 11);
    form.reset(); // cancelled
    EXPECT_EQ(ColourItemOf(html, "TagColor")->Color(), tag);
    EXPECT_EQ(ColourItemOf(html, "Str")->Color(), value);
}

// Opened as the user opens it (made, shown, filled after the first show) and cancelled, the dialog
// stores nothing: the registry file keeps every byte, also with schemes the user stored before.
using ColouringDialogOpened = ColouringDialogFixture;

TEST_F(ColouringDialogOpened, CancelAfterOpeningLeavesTheRegistryFileAsItWas) {
    for (const bool UserSchemes : {false, true}) {
        SCOPED_TRACE(UserSchemes ? "stored schemes" : "built-in schemes");
        if (UserSchemes) {
            UserDefFlgFountain = true;
            WriteNamedPrefItem(Store(), "UserDefFlgFountain");
            loader->SaveToRegistry();
            loader = host->NewFountainLoader();
        }
        const auto FileBytes = [] {
            QFile file(RegistryHiveOf(HKEY_CURRENT_USER).FileName());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = FileBytes();
        ASSERT_FALSE(before.isEmpty());
        QPointer<TFormFountain> form = new TFormFountain(nullptr);
        form->show();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        ASSERT_GT(form->OwnControlsOf(L::tiCpp, "ReserveWordList")->Memo->document()->blockCount(), 1)
            << "the pages are filled";
        form->ButtonCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()) << "freed when closed";
        EXPECT_EQ(FileBytes().toStdString(), before.toStdString());
        EXPECT_EQ(UserDefFlgFountain, UserSchemes);
    }
    // A custom colour picked while the dialog was open is kept all the same.
    QPointer<TFormFountain> form = new TFormFountain(nullptr);
    form->show();
    QColorDialog::setCustomColor(3, QColor(1, 2, 3));
    form->ButtonCancel->click();
    EXPECT_NE(StoredText("MAIN", "FUserColorList").value_or("").find("ColorD=030201"), std::string::npos);
}

} // namespace
