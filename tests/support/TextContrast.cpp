/*
 * Measures how strongly texts and tool button glyphs stand out by drawing a window twice, with
 * them and without, and comparing the images pixel by pixel. A collecting step lists the controls,
 * each with closures that leave its text or glyph out and put it back. The measuring step blanks
 * them all at once, credits each changed pixel to the control it lies in and keeps the highest
 * ratio per control. The colours are thus those really drawn, not those a palette names.
 */
#include "tests/support/TextContrast.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <functional>

namespace {

double Luminance(unsigned Rgb) {
    const auto Channel = [](int Value) {
        // Each channel is made linear before weighting: 128 gives 0.502 and then about 0.216, not
        // one half.
        const double C = Value / 255.0;
        return C <= 0.03928 ? C / 12.92 : std::pow((C + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * Channel(qRed(Rgb)) + 0.7152 * Channel(qGreen(Rgb)) + 0.0722 * Channel(qBlue(Rgb));
}

// A control that shows a text: the text, and how to leave it out and put it back.
struct TShownText {
    QWidget* Control;
    QString Text;
    // Both work on the live control through a captured pointer, so the controls must outlive the
    // list.
    std::function<void()> Blank, Restore;
};

std::vector<TShownText> ShownTexts(QWidget& Window) {
    std::vector<TShownText> Texts;
    for (QWidget* W : Window.findChildren<QWidget*>()) {
        if (!W->isVisibleTo(&Window) || !W->isEnabled())
            continue;
        if (auto* Button = qobject_cast<QAbstractButton*>(W); Button && !Button->text().isEmpty()) {
            const QString Text = Button->text();
            Texts.push_back({W, Text, [Button] { Button->setText(QString()); }, [Button, Text] { Button->setText(Text); }});
        } else if (auto* Label = qobject_cast<QLabel*>(W); Label && !Label->text().isEmpty()) {
            const QString Text = Label->text();
            Texts.push_back({W, Text, [Label] { Label->setText(QString()); }, [Label, Text] { Label->setText(Text); }});
        } else if (auto* Group = qobject_cast<QGroupBox*>(W); Group && !Group->title().isEmpty()) {
            const QString Text = Group->title();
            Texts.push_back({W, Text, [Group] { Group->setTitle(QString()); }, [Group, Text] { Group->setTitle(Text); }});
        } else if (auto* Tabs = qobject_cast<QTabBar*>(W); Tabs && Tabs->count() > 0) {
            // The whole bar is one entry, so its result is the best pixel over all its tabs; the
            // captions are kept apart for putting back one by one.
            QStringList Captions;
            for (int i = 0; i < Tabs->count(); ++i)
                Captions << Tabs->tabText(i);
            Texts.push_back({W, Captions.join('|'),
                             [Tabs] {
                                 for (int i = 0; i < Tabs->count(); ++i)
                                     Tabs->setTabText(i, QString());
                             },
                             [Tabs, Captions] {
                                 for (int i = 0; i < Tabs->count(); ++i)
                                     Tabs->setTabText(i, Captions[i]);
                             }});
        } else if (auto* Combo = qobject_cast<QComboBox*>(W); Combo && !Combo->currentText().isEmpty()) {
            const int Index = Combo->currentIndex();
            const QString Text = Combo->currentText();
            Texts.push_back({W, Text,
                             [Combo] {
                                 // A list without an edit field shows its current item, so only
                                 // having no current item empties it.
                                 if (Combo->isEditable())
                                     Combo->setEditText(QString());
                                 else
                                     Combo->setCurrentIndex(-1);
                             },
                             [Combo, Index, Text] {
                                 // The index goes first, since choosing an item overwrites the
                                 // edit field; a typed text that matches no item would otherwise
                                 // be lost.
                                 Combo->setCurrentIndex(Index);
                                 if (Combo->isEditable())
                                     Combo->setEditText(Text);
                             }});
        } else if (auto* Edit = qobject_cast<QLineEdit*>(W);
                   Edit && !Edit->text().isEmpty() && !qobject_cast<QComboBox*>(Edit->parentWidget())) {
            // The edit field inside a combo box is passed over above, as the combo box's own entry
            // already covers it.
            const QString Text = Edit->text();
            Texts.push_back({W, Text, [Edit] { Edit->setText(QString()); }, [Edit, Text] { Edit->setText(Text); }});
        }
    }
    return Texts;
}

} // namespace

// Runs from 1 for equal colours to 21 for black and white, (1 + 0.05) / (0 + 0.05), in either
// order of the arguments. Grey 128 on white gives 1.05 / 0.266, about 3.95.
double ContrastRatio(unsigned First, unsigned Second) {
    const double A = Luminance(First), B = Luminance(Second);
    return (std::max(A, B) + 0.05) / (std::min(A, B) + 0.05);
}

namespace {

// The tool buttons that show an image or an arrow and no text: the glyph is left out by taking both away.
std::vector<TShownText> ShownGlyphs(QWidget& Window) {
    std::vector<TShownText> Glyphs;
    for (QToolButton* Button : Window.findChildren<QToolButton*>()) {
        if (!Button->isVisibleTo(&Window) || !Button->isEnabled() || Button->toolButtonStyle() != Qt::ToolButtonIconOnly)
            continue;
        // Icon and arrow are copied before anything is blanked, because the restoring closure has
        // no other source for them.
        const QIcon Icon = Button->icon();
        const Qt::ArrowType Arrow = Button->arrowType();
        if (Icon.isNull() && Arrow == Qt::NoArrow)
            continue;
        const QString Name = Button->toolTip().isEmpty() ? Button->objectName() : Button->toolTip();
        Glyphs.push_back({Button, Name,
                          [Button] {
                              Button->setIcon(QIcon());
                              Button->setArrowType(Qt::NoArrow);
                          },
                          [Button, Icon, Arrow] {
                              Button->setIcon(Icon);
                              Button->setArrowType(Arrow);
                          }});
    }
    return Glyphs;
}

// Renders Window with every shown thing and without, and measures each by the pixels it changed.
std::vector<TTextContrast> Measure(QWidget& Window, const std::vector<TShownText>& Texts) {
    // Both pictures get the same pixel format, so that equal colours compare equal below.
    const QImage Shown = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Every control stays where it is while the texts are left out.
    QList<QLayout*> Layouts = Window.findChildren<QLayout*>();
    if (Window.layout())
        Layouts << Window.layout();
    // An emptied label or button has a smaller size hint; an active layout would move its
    // neighbours, and their shifted pixels would count as changed.
    for (QLayout* Layout : Layouts)
        Layout->setEnabled(false);
    for (const TShownText& Text : Texts)
        Text.Blank();
    const QImage Blank = Window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Texts go back while the layouts are still off, so the controls have their old contents when
    // arranging resumes.
    for (const TShownText& Text : Texts)
        Text.Restore();
    for (QLayout* Layout : Layouts)
        Layout->setEnabled(true);
    // The picture is in device pixels but childAt takes widget coordinates: at a ratio of 2, pixel
    // 301 lies at 150.
    const qreal Scale = Shown.devicePixelRatio();
    QMap<QWidget*, double> Best;
    // The zero entry also marks the control as measured, which the search for a pixel's owner
    // relies on.
    for (const TShownText& Text : Texts)
        Best[Text.Control] = 0;
    for (int Y = 0; Y < Shown.height(); ++Y)
        for (int X = 0; X < Shown.width(); ++X) {
            const QRgb Ink = Shown.pixel(X, Y), Ground = Blank.pixel(X, Y);
            if (Ink == Ground)
                continue;
            // The pixel belongs to the innermost text control under it.
            QWidget* Owner = Window.childAt(QPoint(int(X / Scale), int(Y / Scale)));
            // The widget under the pixel may be an unlisted part of a listed control, so the
            // search climbs its parents. It ends at the window, which is never listed itself, and
            // such a pixel is dropped.
            while (Owner && Owner != &Window && !Best.contains(Owner))
                Owner = Owner->parentWidget();
            // The smoothed edges of a letter blend into the ground and have low ratios; the
            // maximum picks the pixel nearest the full ink colour.
            if (Owner && Best.contains(Owner))
                Best[Owner] = std::max(Best[Owner], ContrastRatio(Ink, Ground));
        }
    std::vector<TTextContrast> Result;
    // A control none of whose pixels changed, for instance one scrolled out of view, is left out
    // rather than reported with ratio 0.
    for (const TShownText& Text : Texts)
        if (Best[Text.Control] > 0)
            Result.push_back({QString::fromLatin1(Text.Control->metaObject()->className()) + " " + Text.Control->objectName(),
                              Text.Text, Best[Text.Control]});
    return Result;
}

} // namespace

std::vector<TTextContrast> TextContrasts(QWidget& Window) { return Measure(Window, ShownTexts(Window)); }

std::vector<TTextContrast> GlyphContrasts(QWidget& Window) { return Measure(Window, ShownGlyphs(Window)); }
