// Every theme leaves every text of the settings dialogs readable: each page of each dialog is drawn in
// each theme, and every enabled control's text must stand out from what is under it.
#include "tests/settings/PrefsDialogFixture.h"
#include "tests/support/TextContrast.h"

#include "base/controls/SJISComboBox.h"
#include "base/controls/ThemeColors.h"
#include "base/menus/UnitToolbar.h"
#include "settings/dialogs/About.h"
#include "settings/dialogs/UnitDialofExt.h"
#include "settings/dialogs/UnitTheme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

// The least contrast a text may have (the usual bar for normal-sized text).
constexpr double kLeastContrast = 4.5;

class ThemeContrast : public PrefsDialog {
protected:
    void TearDown() override {
        TBXSetTheme(QStringLiteral("Default"));
        PrefsDialog::TearDown();
    }

    // Shows every page of every tab control of the window in turn (the pages holding a nested tab
    // control stay current while its pages are shown) and runs Check on each.
    static void ForEachPage(QWidget& Window, const std::function<void(const QString& Page)>& Check) {
        bool Any = false;
        for (QTabWidget* Tabs : Window.findChildren<QTabWidget*>()) {
            for (QWidget* Up = Tabs->parentWidget(); Up && Up != &Window; Up = Up->parentWidget())
                if (auto* Outer = qobject_cast<QTabWidget*>(Up->parentWidget() ? Up->parentWidget()->parentWidget() : nullptr);
                    Outer && Outer->indexOf(Up) >= 0)
                    Outer->setCurrentWidget(Up);
            for (int Index = 0; Index < Tabs->count(); ++Index) {
                if (!Tabs->isTabVisible(Index))
                    continue;
                Tabs->setCurrentIndex(Index);
                QApplication::processEvents();
                Check(Tabs->tabText(Index));
                Any = true;
            }
        }
        if (!Any)
            Check(QString());
    }

    static void ExpectReadable(QWidget& Window, const QString& Theme) {
        Window.resize(Window.size().expandedTo(Window.sizeHint()));
        ForEachPage(Window, [&](const QString& Page) {
            const std::vector<TTextContrast> Texts = TextContrasts(Window);
            EXPECT_FALSE(Texts.empty()) << Window.windowTitle().toStdString() << " " << Page.toStdString();
            for (const TTextContrast& Text : Texts)
                EXPECT_GE(Text.Ratio, kLeastContrast)
                    << Theme.toStdString() << " / " << Window.windowTitle().toStdString() << " / " << Page.toStdString()
                    << ": " << Text.Control.toStdString() << " \"" << Text.Text.toStdString() << "\"";
        });
    }
};

TEST(TextContrast, MeasuresTheInkAgainstTheGroundUnderIt) {
    EXPECT_NEAR(ContrastRatio(0xFF000000, 0xFFFFFFFF), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(0xFFFFFFFF, 0xFFD4D0C8), 1.54, 0.02);
    QWidget Window;
    Window.setPalette(QPalette(QColor(0xD4, 0xD0, 0xC8)));
    auto* Label = new QLabel(QStringLiteral("読めない文字"), &Window);
    QPalette Faint = Label->palette();
    Faint.setColor(QPalette::WindowText, Qt::white);
    Label->setPalette(Faint);
    Label->move(4, 4);
    Window.resize(200, 40);
    Window.show();
    const std::vector<TTextContrast> Texts = TextContrasts(Window);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_LT(Texts[0].Ratio, 1.7);
    Faint.setColor(QPalette::WindowText, Qt::black);
    Label->setPalette(Faint);
    EXPECT_GT(TextContrasts(Window)[0].Ratio, 10.0);
}

TEST_F(ThemeContrast, EveryThemeKeepsEveryTextOfTheSettingsDialogsReadable) {
    for (const QString& Theme : TBXThemeNames()) {
        ASSERT_TRUE(TBXSetTheme(Theme));
        {
            auto Dialog = Open();
            ExpectReadable(*Dialog, Theme);
        }
        {
            TFormTheme Dialog(nullptr, nullptr);
            Dialog.show();
            ExpectReadable(Dialog, Theme);
        }
        {
            auto* Dialog = new TAboutBox(nullptr);
            Dialog->show();
            ExpectReadable(*Dialog, Theme);
            delete Dialog;
        }
        {
            TFormDlgExt Dialog(nullptr);
            Dialog.show();
            ExpectReadable(Dialog, Theme);
        }
        {
            auto* Dialog = new TFormToolbar(nullptr, nullptr);
            Dialog->show();
            ExpectReadable(*Dialog, Theme);
            delete Dialog;
        }
        if (HasFailure())
            break;
    }
}

// The dialog's buttons read as buttons at rest: each has a frame that stands out from the face around it.
TEST_F(ThemeContrast, TheDialogButtonsShowAFrameAtRest) {
    for (const char* Theme : {"Default", "Eos"}) {
        ASSERT_TRUE(TBXSetTheme(QString::fromLatin1(Theme)));
        auto Dialog = Open();
        const QImage Shot = Dialog->grab().toImage();
        for (QPushButton* Button : {Dialog->BtnDefault, Dialog->OKBtn, Dialog->CancelBtn, Dialog->SetPrefsBtn}) {
            const QRect Area = QRect(Button->mapTo(Dialog.get(), QPoint(0, 0)), Button->size());
            const QRgb Face = Shot.pixel(Area.left() - 2, Area.center().y());
            const QRgb Edge = Shot.pixel(Area.left(), Area.center().y());
            EXPECT_GE(ContrastRatio(Face, Edge), 1.5) << Theme << " " << Button->text().toStdString();
        }
    }
}

// A disabled menu item reads flat in the theme's disabled colour: no light shadow is etched under its
// text, which on a dark face would stand out brighter than the text itself.
TEST_F(ThemeContrast, DisabledMenuItemsDrawFlatInTheDisabledColour) {
    const auto Lightness = [](QRgb Colour) { return qGray(Colour); };
    for (const QString& Theme : TBXThemeNames()) {
        ASSERT_TRUE(TBXSetTheme(Theme));
        QMenu Menu;
        QAction* Off = Menu.addAction(QStringLiteral("元に戻す(&U)"));
        Off->setEnabled(false);
        Menu.addAction(QStringLiteral("切り取り(&T)"));
        Menu.adjustSize();
        const QImage Shot = Menu.grab().toImage();
        const QRect Item = Menu.actionGeometry(Off).adjusted(2, 2, -2, -2); // inside the menu's frame
        const QRgb Face = Shot.pixel(Item.left() + 1, Item.top() + 1);
        const QRgb Ink = CurrentTheme().Colors().DisabledText;
        const int Low = std::min(Lightness(Face), Lightness(Ink)) - 8;
        const int High = std::max(Lightness(Face), Lightness(Ink)) + 8;
        int Inked = 0, Stray = 0;
        for (int Y = Item.top(); Y <= Item.bottom(); ++Y)
            for (int X = Item.left(); X <= Item.right(); ++X) {
                const QRgb Pixel = Shot.pixel(X, Y);
                Inked += ContrastRatio(Pixel, Ink) < 1.1 && ContrastRatio(Pixel, Face) > 1.3;
                Stray += Lightness(Pixel) < Low || Lightness(Pixel) > High;
            }
        EXPECT_GT(Inked, 0) << Theme.toStdString() << ": the text is not in the disabled colour";
        EXPECT_EQ(Stray, 0) << Theme.toStdString() << ": pixels lighter or darker than both face and ink";
    }
}

// The Shift-JIS find box of the find dialogs draws its text in the theme's text colour on the theme's
// edit interior, so that what is typed reads on a dark theme's interior too.
TEST_F(ThemeContrast, TheShiftJisFindBoxShowsItsTextOnEveryThemesInterior) {
    for (const QString& Theme : TBXThemeNames()) {
        ASSERT_TRUE(TBXSetTheme(Theme));
        QWidget Window;
        auto* Box = new TMorvaSpTBXEditableComboBoxSJIS(&Window);
        Box->setGeometry(4, 4, 280, 26);
        Window.resize(300, 40);
        Window.show();
        QApplication::processEvents();
        ASSERT_NE(Box->Editor(), nullptr);
        // The editor draws its text in its palette's text colour on its own colour.
        const TEditor* Editor = Box->Editor();
        EXPECT_GE(ContrastRatio(Editor->palette().color(QPalette::Text).rgb(), Editor->Color().rgb()), kLeastContrast)
            << Theme.toStdString();
    }
}

} // namespace
