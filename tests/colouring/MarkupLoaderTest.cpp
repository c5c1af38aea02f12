// The loader's part in the HTML, JSP, CSS and XML colourings: what they take from the SQL and HTML
// schemes, and what the registry and the export file keep of them.
#include "colouring/CSSFountain.h"
#include "tests/colouring/ColouringFixture.h"
#include "colouring/JSPFountain.h"
#include "colouring/MorvaHTMLFountain.h"
#include "colouring/SQLFountain3.h"
#include "colouring/XMLFountain.h"

#include <gtest/gtest.h>

namespace {

using L = TFountainLoader;

// The tests go in rounds: set the flags, make a loader, change its schemes, save, let the loader
// go, and make a second one. What the second loader shows has therefore passed through the store
// and the derivation of colours, not through memory.
class MarkupLoader : public ColouringFixture {
protected:
    // To be called before MakeLoader, so that the loader finds the flags in the store. With true,
    // colours saved earlier come back.
    void StoreFlags(bool userDefined) {
        store.GetFiler("UserDefFlgFountain").WriteBool(userDefined);
        store.GetFiler("FFountainLoader").WriteBool(false);
    }
    // Colours of the given values.
    template <class... C> static void Paint(std::pair<TFountainColor*, Qt::GlobalColor> First, C... Rest) {
        First.first->SetColor(First.second);
        if constexpr (sizeof...(Rest) > 0)
            Paint(Rest...);
    }
};

TEST_F(MarkupLoader, TheLoaderMakesTheFourSchemes) {
    const auto loader = MakeLoader();
    // A cast to the wrong class gives null, so these lines check the class and not just that a
    // scheme exists. The later tests rely on this when they use static_cast on the same getters.
    EXPECT_NE(qobject_cast<TMorvaHTMLFountain*>(loader->GetMorvaHTMLFountain()), nullptr);
    EXPECT_NE(qobject_cast<TJSPFountain*>(loader->GetJSPFountain()), nullptr);
    EXPECT_NE(qobject_cast<TCSSFountain*>(loader->GetCSSFountain()), nullptr);
    EXPECT_NE(qobject_cast<TXMLFountain*>(loader->GetXMLFountain()), nullptr);
    EXPECT_EQ(loader->FindFountainByExt(".SHTML"), loader->GetMorvaHTMLFountain());
    EXPECT_EQ(loader->FindFountainByExt(".css"), loader->GetCSSFountain());
    EXPECT_EQ(loader->GetJSPFountain()->objectName(), QStringLiteral("JSPFountain2"));
}

TEST_F(MarkupLoader, CSSTakesItsStoredColourNamesButTheSQLColoursOverTheRest) {
    StoreFlags(true);
    TFountainColor lime, grey, cyan;
    Paint({&lime, Qt::green}, std::pair{&grey, Qt::gray}, std::pair{&cyan, Qt::cyan});
    {
        const auto loader = MakeLoader();
        auto* css = static_cast<TCSSFountain*>(loader->GetCSSFountain());
        // With nothing saved yet, CSSColor starts out as the SQL scheme's Verb colour.
        EXPECT_EQ(css->CSSColor()->Color(), loader->GetSQLFountain()->Verb()->Color());
        css->SetCSSColor(&lime);
        // Grey marks the colours that must not survive: Reserve and Url are saved with it, but the
        // next loader takes both from the SQL scheme again. Green and the cyan of CssID are the
        // ones to be kept.
        css->SetReserve(&grey);
        css->SetUrl(&grey);
        css->SetCssID(&cyan);
        loader->GetSQLFountain()->SetConstant(&cyan);
        loader->SaveToRegistry();
    }
    const auto loader = MakeLoader();
    auto* css = static_cast<TCSSFountain*>(loader->GetCSSFountain());
    TSQLFountain3* sql = loader->GetSQLFountain();
    EXPECT_EQ(css->CSSColor()->Color(), QColor(Qt::green));
    EXPECT_EQ(css->CssID()->Color(), QColor(Qt::cyan));
    EXPECT_EQ(css->Reserve()->Color(), sql->Reserve()->Color());
    // Reserve2 was not set on the CSS scheme; its cyan is the Constant colour saved with the SQL
    // scheme.
    EXPECT_EQ(css->Reserve2()->Color(), QColor(Qt::cyan));
    EXPECT_EQ(css->Url()->Color(), sql->Url()->Color());
    EXPECT_EQ(css->Url()->Style(), sql->Url()->Style());
    EXPECT_EQ(css->Brackets()->Items(0)->ItemColor()->Color(), sql->Comment()->Color());
}

TEST_F(MarkupLoader, XMLTakesHTMLTagColoursAndSQLSymbolColours) {
    StoreFlags(true);
    TFountainColor red, blue, yellow;
    Paint({&red, Qt::red}, std::pair{&blue, Qt::blue}, std::pair{&yellow, Qt::yellow});
    {
        const auto loader = MakeLoader();
        auto* html = static_cast<TMorvaHTMLFountain*>(loader->GetMorvaHTMLFountain());
        // Only the HTML scheme is changed in this round, so red, blue and yellow can reach the XML
        // scheme through the derivation alone.
        html->SetTagColor(&red);
        html->SetComment(&blue);
        html->SetTagAttribute(&yellow);
        loader->SaveToRegistry();
    }
    const auto loader = MakeLoader();
    auto* xml = static_cast<TXMLFountain*>(loader->GetXMLFountain());
    auto* html = static_cast<TMorvaHTMLFountain*>(loader->GetMorvaHTMLFountain());
    EXPECT_EQ(xml->TagColor()->Color(), QColor(Qt::red));
    // Both TagColor and TagElement of the XML scheme come from HTML's TagColor, which is why the
    // style is compared with TagColor as well.
    EXPECT_EQ(xml->TagElement()->Color(), QColor(Qt::red));
    EXPECT_EQ(xml->TagElement()->Style(), html->TagColor()->Style());
    EXPECT_EQ(xml->TagAttribute()->Color(), QColor(Qt::yellow));
    EXPECT_EQ(xml->Ampersand()->Color(), html->Ampersand()->Color());
    EXPECT_EQ(xml->Symbol()->Color(), loader->GetSQLFountain()->Symbol()->Color());
    EXPECT_EQ(xml->Int()->Color(), loader->GetSQLFountain()->Int()->Color());
    EXPECT_TRUE(xml->Brackets()->Items(0)->ItemColor()->Style().testFlag(TFountainColor::fsBold));
    // Items 1 and 2 follow the HTML comment colour, while for item 0 just the bold style is
    // checked.
    EXPECT_EQ(xml->Brackets()->Items(1)->ItemColor()->Color(), QColor(Qt::blue));
    EXPECT_EQ(xml->Brackets()->Items(2)->ItemColor()->Color(), QColor(Qt::blue));
    EXPECT_EQ(L::ComponentName(L::tiXML), xml->objectName());

    // A changed extension list is reset by the derivation.
    TStringList exts;
    exts.Add(".xsl");
    xml->SetFileExtList(exts);
    // Called directly, with no loading in between, so the reset can only come from the derivation.
    loader->DeriveXMLFountainColors();
    EXPECT_EQ(xml->FileExtList()->CommaText(), ".xml");
}

TEST_F(MarkupLoader, TheStoredSchemesComeBackFromTheRegistryAndTheExportFile) {
    const QString file = dir.filePath("export.ini");
    TFountainColor teal;
    teal.SetColor(Qt::darkCyan);
    StoreFlags(true);
    {
        const auto loader = MakeLoader();
        static_cast<TMorvaHTMLFountain*>(loader->GetMorvaHTMLFountain())->SetNineth(&teal);
        TStringList words;
        words.Add("SECTION");
        // The list is replaced, not extended: a single word must come back, without the built-in
        // ones.
        static_cast<TMorvaHTMLFountain*>(loader->GetMorvaHTMLFountain())->SetTagWordList(words);
        static_cast<TJSPFountain*>(loader->GetJSPFountain())->SetComment(&teal);
        static_cast<TCSSFountain*>(loader->GetCSSFountain())->SetCssClass(&teal);
        static_cast<TXMLFountain*>(loader->GetXMLFountain())->SetDBCS(&teal);
        loader->SaveToRegistry();
        // The registry and the file are written from the same loader, so one check can serve for
        // both.
        loader->SaveToIniFile(file);
    }
    // Teal in DBCS is compared with the flag instead of being expected outright, so the registry
    // round also proves that the XML colour did not come back.
    const auto check = [&teal](L& loader, bool withXML) {
        auto* html = static_cast<TMorvaHTMLFountain*>(loader.GetMorvaHTMLFountain());
        EXPECT_EQ(html->Nineth()->Color(), teal.Color());
        EXPECT_EQ(html->TagWordList()->CommaText(), "SECTION");
        auto* jsp = static_cast<TJSPFountain*>(loader.GetJSPFountain());
        // The JSP comment colour was set through SetComment and is read here from a bracket, which
        // is where it ends up.
        EXPECT_EQ(jsp->Brackets()->Items(1)->ItemColor()->Color(), teal.Color());
        EXPECT_EQ(static_cast<TCSSFountain*>(loader.GetCSSFountain())->CssClass()->Color(), teal.Color());
        EXPECT_EQ(static_cast<TXMLFountain*>(loader.GetXMLFountain())->DBCS()->Color() == teal.Color(),
                  withXML);
    };
    {
        // The XML scheme is never stored in the registry.
        const auto loader = MakeLoader();
        check(*loader, false);
    }
    StoreFlags(false);
    const auto loader = MakeLoader();
    // The XML colour is what shows that the file was read, since the check above found it missing
    // from the registry.
    loader->LoadFromIniFile(file);
    check(*loader, true);
}

} // namespace
