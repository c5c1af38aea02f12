/*
 * Supplies the parts of a colouring dialog that do not depend on a scheme: colour items that show
 * and store a TFountainColor, list memos, and access to a scheme's properties by name. The buttons
 * made by one kit share one colour dialog, so a custom colour mixed for one of them is there for
 * the next. The kit notes the custom colours at the start, and SaveCustomColours compares against
 * that note when the dialog closes.
 */
#include "settings/dialogs/colouring/ColouringDialogKit.h"

#include "base/dialogs/ColorDialogRuns.h"
#include "settings/CustomColors.h"
#include "engine/Fountain.h"
#include "engine/FountainColor.h"
#include "base/forms/OwnedForm.h"
#include "base/system/StringHelpers.h"

#include <QColorDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVariant>

namespace {

// Only the size hint differs from the base class; a layout may still stretch the memo, or shrink
// it to its minimum size.
class TListMemo : public QPlainTextEdit {
public:
    TListMemo(QWidget* Parent, QSize Wanted) : QPlainTextEdit(Parent), FWanted(Wanted) {}
    QSize sizeHint() const override { return FWanted; }

private:
    QSize FWanted;
};

} // namespace

TColourButton::TColourButton(QWidget* Parent) : TPrefsColorButton(Parent) {
    AllowsNoColour = true;
    setFixedSize(44, 22);
    setFocusPolicy(Qt::TabFocus);
}

void TColourItemControls::Show(const TFountainColor& Item) const {
    Button->SetColor(Item.Color());
    Bold->setChecked(Item.Style().testFlag(TFountainColor::fsBold));
}

// Replaces the whole style: an underlined item comes out bold or plain, so links need code of
// their own.
void TColourItemControls::StoreInto(TFountainColor& Item) const {
    Item.SetColor(Button->Color());
    Item.SetStyle(Bold->isChecked() ? TFountainColor::TFontStyles(TFountainColor::fsBold) : TFountainColor::TFontStyles());
}

TColouringDialogKit::TColouringDialogKit(TFormOwnedForm& Owner) : FOwner(Owner) {
    FColorDialog = new QColorDialog(&Owner);
    FColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    LoadCustomColors(FColorDialog);
    // Noted after loading, so that the loading itself does not count as a change.
    FCustomColoursAtStart = CurrentCustomColors();
    FPopupMenu = new QMenu(&Owner);
    FPopupMenu->addAction(Owner.EditUndoStd);
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(Owner.EditCutStd);
    FPopupMenu->addAction(Owner.EditCopyStd);
    FPopupMenu->addAction(Owner.EditPasteStd);
    FPopupMenu->addSeparator();
    FPopupMenu->addAction(Owner.EditSelectAllStd);
}

TColourButton* TColouringDialogKit::NewColourButton(QWidget* Parent) {
    auto* Button = new TColourButton(Parent);
    // The handler keeps the kit's address, so the kit must stay in place as long as its buttons
    // can be clicked.
    QObject::connect(Button, &QPushButton::clicked, Button, [this, Button] {
        ExecuteColorDialog(FColorDialog, FColorDialog, &FOwner, Button);
    });
    return Button;
}

TColourItemControls TColouringDialogKit::NewColourItem(QWidget* Parent, const QString& BoldCaption) {
    return {NewColourButton(Parent), new QCheckBox(BoldCaption, Parent)};
}

void TColouringDialogKit::SaveCustomColours() { StoreChangedCustomColors(FColorDialog, FCustomColoursAtStart); }

QPlainTextEdit* NewListMemo(QWidget* Parent, QSize Least, QSize Wanted) {
    // The wanted size is never below the least: 100 x 160 wanted with 110 x 120 least gives 110 x
    // 160.
    auto* Memo = new TListMemo(Parent, Wanted.expandedTo(Least));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setTabChangesFocus(true);
    Memo->setMinimumSize(Least);
    return Memo;
}

QStringList TrimmedMemoLines(QPlainTextEdit& Memo) {
    QStringList Lines;
    for (QTextBlock Block = Memo.document()->begin(); Block.isValid(); Block = Block.next()) {
        const QString Line = TrimFullWidthW(Block.text());
        if (!Line.isEmpty())
            Lines << Line;
    }
    return Lines;
}

void ShowMemoLines(QPlainTextEdit& Memo, const QStringList& Lines) {
    Memo.setPlainText(Lines.join(QLatin1Char('\n')));
    Memo.document()->setModified(false);
}

// The item stays the scheme's own. An unknown name, or a property of another type, gives null.
TFountainColor* ColourItemOf(const QObject& Scheme, const char* Property) {
    return Scheme.property(Property).value<TFountainColor*>();
}

QStringList WordListOf(const QObject& Scheme, const char* Property) { return Scheme.property(Property).toStringList(); }

void SetWordListOf(QObject& Scheme, const char* Property, const QStringList& Lines) {
    Scheme.setProperty(Property, Lines);
}
