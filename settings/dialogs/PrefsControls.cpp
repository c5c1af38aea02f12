/*
 * Gives a dialog its colour button, its number field, and reading and writing of settings by
 * dotted property path. The button holds one colour and reports real changes through
 * OnColorChange. The number field pairs a text edit with an up-down: typed text moves the position
 * only while it is a number in range, so text and position can differ until the input is
 * corrected. The path functions share one walk through nested QObject properties and differ in
 * what they do with the last name.
 */
#include "settings/dialogs/PrefsControls.h"

#include "engine/NotifyPersistent.h"
#include "engine/StreamIdents.h"
#include "base/controls/UpDown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMetaProperty>
#include <QPainter>

TPrefsColorButton::TPrefsColorButton(QWidget* Parent) : QPushButton(Parent) {
    setMinimumSize(40, 22);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// An invalid colour is dropped unless AllowsNoColour is set, and an equal one ends here too, so
// OnColorChange runs only on a real change.
void TPrefsColorButton::SetColor(const QColor& Value) {
    if ((!Value.isValid() && !AllowsNoColour) || Value == FColor)
        return;
    FColor = Value;
    update();
    if (OnColorChange)
        OnColorChange();
}

int TPrefsColorButton::ColorNumber() const { return ColorToNumber(FColor); }

void TPrefsColorButton::SetColorNumber(int Value) {
    if (const auto Color = NumberToColor(Value))
        SetColor(*Color);
}

void TPrefsColorButton::paintEvent(QPaintEvent* Event) {
    QPushButton::paintEvent(Event);
    QPainter Canvas(this);
    const QRect Face = rect().adjusted(5, 5, -5, -5);
    Canvas.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // A disabled button hides its colour; an enabled one without a colour shows a diagonal line.
    if (!isEnabled())
        Canvas.fillRect(Face, palette().color(QPalette::Disabled, QPalette::Button));
    else if (FColor.isValid())
        Canvas.fillRect(Face, FColor);
    else
        Canvas.drawLine(Face.bottomLeft(), Face.topRight());
    // drawRect with a one-pixel pen reaches one pixel past the right and bottom edges, hence the
    // smaller rectangle.
    Canvas.drawRect(Face.adjusted(0, 0, -1, -1));
}

TPrefsNumberField::TPrefsNumberField(QWidget* Parent, int Min, int Max, const QString& Caption)
    : QWidget(Parent), Caption(Caption) {
    Edit = new TTBXMorvaEdit(this);
    Edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit->setFixedWidth(56);
    UpDown = new TTBXMorvaUpDown(this);
    UpDown->setFixedSize(16, Edit->sizeHint().height());
    UpDown->SetMin(static_cast<std::int16_t>(Min));
    UpDown->SetMax(static_cast<std::int16_t>(Max));
    UpDown->SetAssociate(Edit);
    auto* Row = new QHBoxLayout(this);
    Row->setContentsMargins(0, 0, 0, 0);
    Row->setSpacing(0);
    Row->addWidget(Edit);
    Row->addWidget(UpDown);
    Row->addStretch();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Edit->installEventFilter(this);
    connect(Edit, &QLineEdit::textChanged, this, [this] {
        int Value = 0;
        if (TextValue(Value) && Value >= UpDown->Min() && Value <= UpDown->Max() && Value != UpDown->Position()) {
            // If moving the position rewrites the edit, the typed text is put back. That setText
            // re-enters this handler, which stops there because the value now equals the position.
            const QString Text = Edit->text();
            UpDown->SetPosition(Value);
            if (Edit->text() != Text)
                Edit->setText(Text);
        }
        if (OnChange)
            OnChange();
    });
}

int TPrefsNumberField::Position() const { return UpDown->Position(); }

void TPrefsNumberField::SetPosition(int Value) {
    UpDown->SetPosition(Value);
    // Shows what the up-down holds, which also replaces unusable text when the position itself did
    // not change.
    Edit->setText(QString::number(UpDown->Position()));
}

// Both bounds must fit in 16 bits, -32768 to 32767.
void TPrefsNumberField::SetRange(int Min, int Max) {
    UpDown->SetMin(static_cast<std::int16_t>(Min));
    UpDown->SetMax(static_cast<std::int16_t>(Max));
}

// "1,234" gives 1234; empty or non-numeric text returns false with Value 0. The range is not
// checked here.
bool TPrefsNumberField::TextValue(int& Value) const {
    bool Ok = false;
    // Thousands separators as an up-down shows them.
    Value = Edit->text().trimmed().remove(QLatin1Char(',')).toInt(&Ok);
    return Ok;
}

bool TPrefsNumberField::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == Edit && Event->type() == QEvent::FocusOut && OnExit)
        OnExit();
    // The event is passed on, so the edit still handles its own loss of focus.
    return QWidget::eventFilter(Watched, Event);
}

namespace {

// The object holding the last part of Path and that part's name; null when a part is missing.
QObject* PrefsPathOwner(const QObject* Root, const QString& Path, QString& Name) {
    const QStringList Parts = Path.split(QLatin1Char('.'));
    auto* Object = const_cast<QObject*>(Root);
    // Stops before the last part: "Caret.TabIndent" returns the Caret object and the name
    // "TabIndent", while a path without a dot returns Root itself.
    for (int Index = 0; Object && Index + 1 < Parts.size(); ++Index)
        Object = Object->property(Parts[Index].toLatin1().constData()).value<QObject*>();
    Name = Parts.last();
    return Object;
}

} // namespace

QVariant ReadPropertyPath(const QObject* Root, const QString& Path) {
    QString Name;
    const QObject* Owner = PrefsPathOwner(Root, Path, Name);
    return Owner ? Owner->property(Name.toLatin1().constData()) : QVariant();
}

bool WritePropertyPath(QObject* Root, const QString& Path, const QVariant& Value) {
    QString Name;
    QObject* Owner = PrefsPathOwner(Root, Path, Name);
    if (!Owner)
        return false;
    const QByteArray Key = Name.toLatin1();
    // Looked up first because setProperty would add a dynamic property for an unknown name.
    const int Index = Owner->metaObject()->indexOfProperty(Key.constData());
    if (Index < 0)
        return false;
    const QMetaProperty Property = Owner->metaObject()->property(Index);
    if (!Property.write(Owner, Value))
        return false;
    // Reached only after a successful write; the object holding the property is notified, not
    // Root.
    if (auto* Options = qobject_cast<TNotifyPersistent*>(Owner))
        Options->Changed();
    return true;
}
