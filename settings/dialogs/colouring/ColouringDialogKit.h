#pragma once
// What the two colouring dialogs are made of: a colour button that may show "no colour", a colour
// item shown as a button with its "太字" box, memos of one entry a line, the scheme properties they
// edit by name, the shared edit popup menu and the colour dialog with the saved custom colours.
#include "settings/dialogs/PrefsControls.h"

#include <QCheckBox>
#include <QColor>
#include <QStringList>

#include <functional>

class QColorDialog;
class QMenu;
class QPlainTextEdit;
class TFormOwnedForm;
class TFountain;
class TFountainColor;

// The dialogs' colour button: the preferences' colour button that also shows no colour (clNone: the
// editor's own colour applies), crossed out. A click runs the colour dialog and takes the chosen colour.
class TColourButton : public TPrefsColorButton {
    Q_OBJECT
public:
    explicit TColourButton(QWidget* Parent = nullptr);
};

// A colour button with its "太字" box, side by side, as every colour item of the dialogs has.
struct TColourItemControls {
    TColourButton* Button = nullptr;
    QCheckBox* Bold = nullptr;
    void Show(const TFountainColor& Item) const;
    // The button's colour, and the style bold or empty.
    void StoreInto(TFountainColor& Item) const;
};

// The colour dialog of a colouring dialog: the saved custom colours, and the dialog owned by Owner.
class TColouringDialogKit {
public:
    explicit TColouringDialogKit(TFormOwnedForm& Owner);
    TColourButton* NewColourButton(QWidget* Parent);
    TColourItemControls NewColourItem(QWidget* Parent, const QString& BoldCaption = QStringLiteral("太字"));
    // The shared popup menu of the edits and memos: undo, cut, copy, paste, select all.
    QMenu* EditPopupMenu() const { return FPopupMenu; }
    // Takes the custom colours of the colour dialog into the settings when they changed while the
    // dialog was open (it is closing).
    void SaveCustomColours();

private:
    TFormOwnedForm& FOwner;
    QColorDialog* FColorDialog;
    QMenu* FPopupMenu;
    QList<QRgb> FCustomColoursAtStart;
};

// A memo of one entry a line: no wrapping, and Tab moves on (a list holds no tabs). It is at least
// Least and asks for Wanted, so that a row of memos asks for no more than its room: a text box of its
// own wants 256 pixels each way, and five of them side by side outgrow a small screen.
QPlainTextEdit* NewListMemo(QWidget* Parent, QSize Least, QSize Wanted);
// The lines of a memo, each trimmed of half- and full-width blanks, empty lines left out.
QStringList TrimmedMemoLines(QPlainTextEdit& Memo);
// One entry a line, and the memo marked unmodified.
void ShowMemoLines(QPlainTextEdit& Memo, const QStringList& Lines);

// Properties of a scheme by name: a colour item, a word list (Unicode lines).
TFountainColor* ColourItemOf(const QObject& Scheme, const char* Property);
QStringList WordListOf(const QObject& Scheme, const char* Property);
void SetWordListOf(QObject& Scheme, const char* Property, const QStringList& Lines);
