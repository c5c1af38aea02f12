/*
 * Builds a modal message box, laying it out by hand from font measurements, and returns the result
 * of the button chosen. The short calls fill in defaults and end in MessageDlgPosHelpW, which
 * creates the form and hands it to ShowMessageFormPos to be placed, sounded and run. Keys arrive
 * through an event filter on the child widgets and through the form's own key event, and both lead
 * to KeyDownHandler. Button captions, names and results come from one table indexed by button
 * kind.
 */
#include "base/messages/MessageDialogs.h"

#include "base/controls/FlatButtons.h"
#include "base/system/HtmlHelp.h"
#include "base/hooks/NeighbourServices.h"
#include "base/windows/DialogPlacement.h"
#include "base/messages/MessageSounds.h"
#include "base/windows/Monitors.h"
#include "base/controls/ThemedLabels.h"
#include "base/controls/ToolCaptions.h"
#include "base/controls/UnicodeTextOutput.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

// Caption widths by button kind, shared by all boxes; 0 means not measured yet. A stored width
// serves later boxes too, whatever their font.
std::array<int, kMsgDlgButtonCount> ButtonWidthCache{};

namespace {

struct TButtonKind {
    const char16_t* Caption;
    const char16_t* Name;
    int Result;
};

// Indexed by TMsgDlgBtn, so the rows must keep the order of that enumeration. Help has mrNone
// because its button does not close the box.
constexpr std::array<TButtonKind, kMsgDlgButtonCount> ButtonKinds = {{
    {u"はい(&Y)", u"Yes", mrYes},
    {u"いいえ(&N)", u"No", mrNo},
    {u"OK", u"OK", mrOk},
    {u"キャンセル", u"Cancel", mrCancel},
    {u"中止(&A)", u"Abort", mrAbort},
    {u"再試行(&R)", u"Retry", mrRetry},
    {u"無視(&I)", u"Ignore", mrIgnore},
    {u"すべて(&A)", u"All", mrAll},
    {u"すべていいえ(&O)", u"NoToAll", mrNoToAll},
    {u"すべてはい(&A)", u"YesToAll", mrYesToAll},
    {u"ヘルプ(&H)", u"Help", mrNone},
}};

constexpr int kIconSize = 32;

// The list face of the program; where it is not installed, the Japanese face takes its place so
// that Japanese text keeps its own glyphs.
QString DialogFaceName() {
    static const QString Face = QFontDatabase::families().contains(QStringLiteral("Tahoma"))
                                    ? QStringLiteral("Tahoma")
                                    : QStringLiteral("Noto Sans CJK JP");
    return Face;
}

// Value * Numerator / Denominator, rounded half away from zero.
int MulDiv(int Value, int Numerator, int Denominator) {
    // The product is formed in double, so it cannot overflow an int. MulDiv(50, 7, 4) is 87.5 and
    // gives 88.
    return int(std::lround(double(Value) * Numerator / Denominator));
}

QString WithoutAmpersands(QString Caption) { return Caption.remove(u'&'); }

QStyle::StandardPixmap IconOf(TMsgDlgType Type) {
    switch (Type) {
    case TMsgDlgType::mtWarning: return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtInformation: return QStyle::SP_MessageBoxInformation;
    // Confirmation comes here. A custom box would too, but BuildLayout makes no icon for one.
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

unsigned BeepOf(TMsgDlgType Type) {
    switch (Type) {
    // Warnings and errors share one sound, though their icons differ.
    case TMsgDlgType::mtWarning:
    case TMsgDlgType::mtError: return MB_ICONEXCLAMATION;
    case TMsgDlgType::mtConfirmation: return MB_ICONQUESTION;
    default: return MB_ICONASTERISK;
    }
}

constexpr Qt::TextFlag kMessageFlags = Qt::TextFlag(Qt::TextWordWrap | Qt::TextExpandTabs);

} // namespace

QString MsgDlgTypeCaption(TMsgDlgType Type) {
    switch (Type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("警告");
    case TMsgDlgType::mtError: return QStringLiteral("エラー");
    case TMsgDlgType::mtInformation: return QStringLiteral("情報");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("確認");
    default: return {};
    }
}

// The table is read with at(), so a value outside it throws instead of reading past the end.
QString MsgDlgButtonCaption(TMsgDlgBtn Button) { return QString::fromUtf16(ButtonKinds.at(Button).Caption); }
QString MsgDlgButtonName(TMsgDlgBtn Button) { return QString::fromUtf16(ButtonKinds.at(Button).Name); }
int MsgDlgButtonResult(TMsgDlgBtn Button) { return ButtonKinds.at(Button).Result; }

TMorvaMessageForm::TMorvaMessageForm(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons,
                                     QWidget* OwnerForm)
    : TNeoSDIDialog(OwnerForm, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    // Only the family is replaced; size and weight stay those set for message boxes.
    QFont Font = QApplication::font("QMessageBox");
    Font.setFamily(DialogFaceName());
    setFont(Font);
    setLayoutDirection(QApplication::layoutDirection());
    FBackground = new TSpTBXMorvaToolCaption(this);
    FBackground->setFont(GetMeasureFont());
    BuildLayout(Message, Type, Buttons);
    // Follows BuildLayout because children() lists only what exists by now. A key press goes to
    // the focused button first, so the form has to filter it there to act before the button does.
    FBackground->installEventFilter(this);
    for (QObject* Child : FBackground->children())
        if (Child->isWidgetType())
            Child->installEventFilter(this);
}

// Deleted here so that the label and buttons go while the form's members still exist; left to
// QWidget's destructor, they would go after them.
TMorvaMessageForm::~TMorvaMessageForm() { delete FBackground; }

QFont TMorvaMessageForm::GetMeasureFont() const {
    QFont Font = font();
    Font.setFamily(DialogFaceName());
    return Font;
}

void TMorvaMessageForm::BuildLayout(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons) {
    const QFontMetrics Measure(GetMeasureFont());
    static const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average width of the 52 letters and the font height are the units for all distances: a
    // quarter of the one across, an eighth of the other down. With UnitX 7 and UnitY 16, the
    // margins are 14 and 16, and a button is at least 88 wide and 28 high.
    const int UnitX = Measure.horizontalAdvance(Letters) / 52;
    const int UnitY = Measure.height();

    const int HorzMargin = MulDiv(8, UnitX, 4);
    const int VertMargin = MulDiv(8, UnitY, 8);
    const int HorzSpacing = MulDiv(10, UnitX, 4);
    const int VertSpacing = MulDiv(10, UnitY, 8);
    const int ButtonHeight = MulDiv(14, UnitY, 8);
    const int ButtonSpacing = MulDiv(4, UnitX, 4);
    int ButtonWidth = MulDiv(50, UnitX, 4);

    const QFontMetrics FormMeasure(font());
    int ButtonCount = 0;
    for (int B = 0; B < kMsgDlgButtonCount; ++B) {
        if (!HasButton(Buttons, TMsgDlgBtn(B)))
            continue;
        ++ButtonCount;
        // Measured without the "&", which is not drawn as such; the 8 is room around the caption.
        if (ButtonWidthCache[B] == 0)
            ButtonWidthCache[B] = FormMeasure.horizontalAdvance(WithoutAmpersands(MsgDlgButtonCaption(TMsgDlgBtn(B)))) + 8;
        // All buttons take the width of the widest, but never less than the 50-unit minimum.
        ButtonWidth = std::max(ButtonWidth, ButtonWidthCache[B]);
    }

    QWidget* Owner = parentWidget();
    // Long messages wrap at half the work width of the owner's monitor.
    const int WrapWidth = GetFormMonitorWorkWidth(Owner ? Owner->window() : nullptr) / 2;
    // The height of 0 does not limit the result: boundingRect returns the height the wrapped text
    // needs.
    const QRect TextRect = Measure.boundingRect(QRect(0, 0, WrapWidth, 0), kMessageFlags, Message);
    const bool HasIcon = Type != TMsgDlgType::mtCustom;
    int BlockWidth = TextRect.width();
    int BlockHeight = TextRect.height();
    if (HasIcon) {
        BlockWidth += HorzSpacing + kIconSize;
        BlockHeight = std::max(BlockHeight, kIconSize);
    }
    // Three buttons of 88 with gaps of 7 take 264 + 14 = 278. Without the test, an empty set would
    // give a negative width.
    const int GroupWidth = ButtonCount == 0 ? 0 : ButtonCount * ButtonWidth + (ButtonCount - 1) * ButtonSpacing;
    const int ClientWidth = std::max(BlockWidth, GroupWidth) + 2 * HorzMargin;
    const int ClientHeight = BlockHeight + ButtonHeight + VertSpacing + 2 * VertMargin;
    setFixedSize(ClientWidth, ClientHeight);
    FBackground->setGeometry(0, 0, ClientWidth, ClientHeight);

    // An empty monitor list gives a default TMonitor instead of an index into nothing.
    const TMonitor Monitor = Monitors().empty() ? TMonitor{} : Monitors()[FormMonitorIndex(Owner ? Owner->window() : nullptr)];
    // A first position, centred by the monitor's sizes; ShowMessageFormPos may replace it in one
    // or both directions.
    move(Monitor.Bounds.x() + Monitor.WorkArea.width() / 2 - ClientWidth / 2,
         Monitor.Bounds.y() + Monitor.WorkArea.height() / 2 - ClientHeight / 2);
    setWindowTitle(Type == TMsgDlgType::mtCustom ? QApplication::applicationDisplayName() : MsgDlgTypeCaption(Type));

    // Right to left, the icon and the message swap sides.
    const bool Mirrored = layoutDirection() == Qt::RightToLeft;
    if (HasIcon) {
        auto* Image = new QLabel(FBackground);
        Image->setObjectName(QStringLiteral("Image"));
        Image->setGeometry(Mirrored ? ClientWidth - HorzMargin - kIconSize : HorzMargin, VertMargin, kIconSize, kIconSize);
        Image->setPixmap(style()->standardIcon(IconOf(Type), nullptr, this).pixmap(kIconSize, kIconSize));
    }

    FMessageLabel = new TSpTBXMorvaLabel(FBackground);
    FMessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    FMessageLabel->setFont(GetMeasureFont());
    FMessageLabel->SetShowAccelChar(false); // a file name's "&" stays as it is
    FMessageLabel->SetWordWrap(true);
    FMessageLabel->SetCaption(Message);
    FMessageLabel->setLayoutDirection(layoutDirection());
    // BlockWidth less the text width is the icon and its spacing, or 0 without an icon. With a
    // margin of 14 and spacing of 18, the label starts at 18 + 32 + 14 = 64. Mirrored in a window
    // 400 wide, a text of 200 starts at 400 - 64 - 200 = 136.
    int LabelLeft = BlockWidth - TextRect.width() + HorzMargin;
    if (Mirrored)
        LabelLeft = ClientWidth - LabelLeft - TextRect.width();
    FMessageLabel->setGeometry(LabelLeft, VertMargin, TextRect.width(), TextRect.height());

    // With Yes, No and Cancel, Yes is the default and Cancel the cancel button; with OK alone, OK
    // is both. If the fallback kind is not in the set either, no button gets the role.
    const TMsgDlgBtn DefaultButton = HasButton(Buttons, mbOK) ? mbOK : HasButton(Buttons, mbYes) ? mbYes : mbRetry;
    const TMsgDlgBtn CancelButton = HasButton(Buttons, mbCancel) ? mbCancel : HasButton(Buttons, mbNo) ? mbNo : mbOK;
    int X = (ClientWidth - GroupWidth) / 2;
    const int Y = VertMargin + BlockHeight + VertSpacing;
    for (int B = 0; B < kMsgDlgButtonCount; ++B) {
        const auto Kind = TMsgDlgBtn(B);
        if (!HasButton(Buttons, Kind))
            continue;
        auto* Button = new TSpTBXMorvaButton(FBackground);
        Button->setText(MsgDlgButtonCaption(Kind));
        Button->setObjectName(MsgDlgButtonName(Kind));
        Button->setGeometry(X, Y, ButtonWidth, ButtonHeight);
        Button->SetDefaultButton(Kind == DefaultButton);
        Button->CancelButton = Kind == CancelButton;
        // Help does not call done, so the box stays open behind the help.
        if (Kind == mbHelp) {
            connect(Button, &QPushButton::clicked, this, &TMorvaMessageForm::HelpButtonClick);
        } else {
            const int Result = MsgDlgButtonResult(Kind);
            connect(Button, &QPushButton::clicked, this, [this, Result] { done(Result); });
        }
        FButtons.push_back(Button);
        X += ButtonWidth + ButtonSpacing;
    }
    // The focus goes to the first button in table order, and Return clicks the focused button, so
    // this decides what a plain Return answers.
    if (!FButtons.empty())
        FButtons.front()->setFocus();
}

bool TMorvaMessageForm::KeyDownHandler(QKeyEvent& Key) {
    // The keypad flag is dropped so that keypad keys compare equal to the main ones.
    const Qt::KeyboardModifiers Shift = Key.modifiers() & ~Qt::KeypadModifier;
    // Tested before the access keys, so a copy shortcut copies even if its letter also belongs to
    // a button.
    if (IsCopyShortCut(Key.key(), Shift)) {
        SetClipboardTextW(GetCopyText());
        return true;
    }
    if (Key.key() == Qt::Key_Escape) {
        done(mrCancel);
        return true;
    }
    if (Key.key() == Qt::Key_Return || Key.key() == Qt::Key_Enter) {
        if (auto* Focused = qobject_cast<QPushButton*>(focusWidget()))
            Focused->click();
        // Taken even when no button has the focus; otherwise QDialog would click its own default
        // button.
        return true;
    }
    // A button's access key chooses it with or without Alt, as in the desktop's own message boxes.
    if (!(Shift & (Qt::ControlModifier | Qt::MetaModifier)))
        for (QPushButton* Button : FButtons) {
            // For "はい(&Y)" this is Alt+Y, of which only the key is compared, so Y alone matches. A
            // caption without "&" gives an empty sequence and is passed over. If two buttons share
            // a letter, the earlier one wins.
            const QKeySequence Access = QKeySequence::mnemonic(Button->text());
            if (!Access.isEmpty() && Access[0].key() == Key.key()) {
                Button->click();
                return true;
            }
        }
    return false;
}

// A key that nobody takes climbs from the button through FBackground to keyPressEvent, so
// KeyDownHandler may see it more than once. It must therefore change nothing when it returns
// false.
bool TMorvaMessageForm::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress && KeyDownHandler(*static_cast<QKeyEvent*>(Event)))
        return true;
    return QDialog::eventFilter(Watched, Event);
}

void TMorvaMessageForm::keyPressEvent(QKeyEvent* Event) {
    if (!KeyDownHandler(*Event))
        QDialog::keyPressEvent(Event);
}

// Closing the window by its frame answers as Escape does.
void TMorvaMessageForm::reject() { done(mrCancel); }

// Puts title, message and buttons between lines of 27 dashes. Yes and No give "はい(Y)   いいえ(N)   ",
// each caption followed by three spaces.
QString TMorvaMessageForm::GetCopyText() const {
    const QString CRLF = QStringLiteral("\r\n");
    const QString Dashes = QString(27, u'-') + CRLF;
    QString ButtonLine;
    for (const QPushButton* Button : FButtons)
        ButtonLine += WithoutAmpersands(Button->text()) + QStringLiteral("   ");
    return Dashes + windowTitle() + CRLF + Dashes + FMessageLabel->text() + CRLF + Dashes + ButtonLine + CRLF + Dashes;
}

void TMorvaMessageForm::HelpButtonClick() {
    // The dialog's own help file serves this request only.
    const QString Previous = ApplicationHelpFile;
    // An empty HelpFile leaves the application's own file in use.
    if (!HelpFile.isEmpty())
        ApplicationHelpFile = HelpFile;
    ApplicationHelpCommand(HELP_CONTEXT, HelpContext);
    ApplicationHelpFile = Previous;
}

std::unique_ptr<TMorvaMessageForm> CreateMessageFormW(const QString& Message, TMsgDlgType Type,
                                                      TMsgDlgButtons Buttons, QWidget* OwnerForm) {
    return std::make_unique<TMorvaMessageForm>(Message, Type, Buttons, OwnerForm);
}

// Takes over the form. A negative Left or Top means that no position is given in that direction.
int ShowMessageFormPos(std::unique_ptr<TMorvaMessageForm> Made, TMsgDlgType Type, int HelpContext, int Left, int Top,
                       const QString& HelpFile, QWidget* OwnerForm) {
    // The owner frees the form with itself: an owner that goes while the box is open takes it along,
    // and the box is freed here only while it still stands.
    struct TFormGuard {
        QPointer<TMorvaMessageForm> Form;
        ~TFormGuard() { delete Form.data(); }
    } Guard{Made.release()};
    // The plain pointer is good only until exec: the form may be gone afterwards, so nothing below
    // that call may use it.
    TMorvaMessageForm* Form = Guard.Form;
    Form->HelpContext = HelpContext;
    Form->HelpFile = HelpFile;
    // Each direction is set by itself: Left 100 with Top -1 moves the box to x 100 and keeps the y
    // from BuildLayout. Only when both are negative is it placed over the owner.
    if (Left >= 0)
        Form->move(Left, Form->y());
    if (Top >= 0)
        Form->move(Form->x(), Top);
    if (Left < 0 && Top < 0)
        PlaceOverOwnerForm(Form, OwnerForm);
    // Sounds before exec, which does not return until the box is closed.
    BeepForDialogType(Type);
    return Form->exec(); // answers mrNone (0) when the owner took the box away
}

int MessageDlgPosHelpW(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, int HelpContext, int Left,
                       int Top, const QString& HelpFile, QWidget* OwnerForm) {
    return ShowMessageFormPos(CreateMessageFormW(Message, Type, Buttons, OwnerForm), Type, HelpContext, Left, Top,
                              HelpFile, OwnerForm);
}

int MessageDlgW(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, int HelpContext,
                QWidget* OwnerForm) {
    return MessageDlgPosHelpW(Message, Type, Buttons, HelpContext, -1, -1, QString(), OwnerForm);
}

int ShowMessagePosW(const QString& Message, int Left, int Top, QWidget* OwnerForm) {
    // The custom type gives a box without an icon, titled with the application's display name.
    return MessageDlgPosHelpW(Message, TMsgDlgType::mtCustom, ButtonBit(mbOK), 0, Left, Top, QString(), OwnerForm);
}

int ShowMessageW(const QString& Message, QWidget* OwnerForm) { return ShowMessagePosW(Message, -1, -1, OwnerForm); }

void BeepForDialogType(TMsgDlgType Type) {
    if (DialogBeepEnabled)
        MessageBeep(BeepOf(Type));
}

// Shift holds all the modifiers, not just the Shift key. Ctrl+C copies even when the main window
// supplies other shortcuts or none. A shortcut of several strokes never matches, because Pressed
// holds a single one.
bool IsCopyShortCut(int Key, Qt::KeyboardModifiers Shift) {
    if (MainWindowCopyShortCuts) {
        const QKeySequence Pressed(QKeyCombination(Shift, Qt::Key(Key)));
        for (const QKeySequence& ShortCut : MainWindowCopyShortCuts())
            if (!ShortCut.isEmpty() && ShortCut == Pressed)
                return true;
    }
    return Key == Qt::Key_C && Shift == Qt::ControlModifier;
}
