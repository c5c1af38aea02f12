#pragma once
// The program's message dialog: an icon, a word-wrapped message and a row of buttons, laid out in
// dialog units of the message font. Escape always answers 2 (cancel), Enter presses the button that
// has the focus, and the copy shortcut puts the whole box on the clipboard as text.
#include "base/windows/NeoSDIDialog.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QKeyEvent;
class TSpTBXMorvaButton;
class TSpTBXMorvaLabel;
class TSpTBXMorvaToolCaption;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// The buttons in their fixed order; a button set has bit n for the n-th.
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
inline constexpr int kMsgDlgButtonCount = 11;
using TMsgDlgButtons = std::uint16_t;
inline constexpr TMsgDlgButtons ButtonBit(TMsgDlgBtn Button) { return TMsgDlgButtons(1u << Button); }
inline constexpr bool HasButton(TMsgDlgButtons Set, TMsgDlgBtn Button) { return (Set & ButtonBit(Button)) != 0; }

// Modal results.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10,
};

// Caption of the box type; the custom type has none of its own.
QString MsgDlgTypeCaption(TMsgDlgType Type);
// Caption ("はい(&Y)"), component name ("Yes") and modal result of a button (0 for Help).
QString MsgDlgButtonCaption(TMsgDlgBtn Button);
QString MsgDlgButtonName(TMsgDlgBtn Button);
int MsgDlgButtonResult(TMsgDlgBtn Button);

// Widths of the button captions plus 8, measured once per button kind for the life of the process.
extern std::array<int, kMsgDlgButtonCount> ButtonWidthCache;

class TMorvaMessageForm : public TNeoSDIDialog {
    Q_OBJECT
public:
    TMorvaMessageForm(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, QWidget* OwnerForm);
    ~TMorvaMessageForm() override;

    // Key preview: runs for every key pressed in the dialog before its controls see it.
    bool KeyDownHandler(QKeyEvent& Key);
    // The font the message and the dialog units are measured in.
    QFont GetMeasureFont() const;
    // The dashed text the copy shortcut puts on the clipboard.
    QString GetCopyText() const;
    void HelpButtonClick();

    int HelpContext = 0;
    QString HelpFile;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void BuildLayout(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons);

    TSpTBXMorvaToolCaption* FBackground = nullptr;
    TSpTBXMorvaLabel* FMessageLabel = nullptr;
    std::vector<TSpTBXMorvaButton*> FButtons;
};

// The dialog as the message routines show it; the caller shows and frees it.
std::unique_ptr<TMorvaMessageForm> CreateMessageFormW(const QString& Message, TMsgDlgType Type,
                                                      TMsgDlgButtons Buttons, QWidget* OwnerForm);
// Shows a made dialog modally at (Left, Top), each when 0 or more; with both negative it is placed
// over its owner form or centred on the screen. Beeps first when the dialog beep is on. Frees it.
int ShowMessageFormPos(std::unique_ptr<TMorvaMessageForm> Form, TMsgDlgType Type, int HelpContext, int Left, int Top,
                       const QString& HelpFile, QWidget* OwnerForm);
// The dialog of CreateMessageFormW, shown so.
int MessageDlgPosHelpW(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, int HelpContext, int Left,
                       int Top, const QString& HelpFile, QWidget* OwnerForm);
int MessageDlgW(const QString& Message, TMsgDlgType Type, TMsgDlgButtons Buttons, int HelpContext,
                QWidget* OwnerForm);
int ShowMessagePosW(const QString& Message, int Left, int Top, QWidget* OwnerForm);
int ShowMessageW(const QString& Message, QWidget* OwnerForm);

// The sound of the box type, when the dialog beep is on.
void BeepForDialogType(TMsgDlgType Type);
// The key is one of the main window's copy shortcuts, or Ctrl+C.
bool IsCopyShortCut(int Key, Qt::KeyboardModifiers Shift);
