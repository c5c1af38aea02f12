#pragma once
// The user colouring dialog: one tab per user colouring scheme, a button that adds one, and the
// panels of comments, strings, colours, display, prefixed variables and keywords of the scheme on the
// current tab. A scheme moves into the controls and back through one table of controls and the
// scheme properties they edit; OK and apply save the schemes to their files, cancel and Esc drop
// every change since the last save.
#include "settings/dialogs/colouring/ColouringDialogKit.h"
#include "base/forms/OwnedForm.h"
#include "colouring/UserFountainForm.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabBar;
class TUserFountainList;

class TFormUserFountain : public TFormOwnedForm, public TUserFountainDialog {
    Q_OBJECT
public:
    // ShowHtmlToolbar: whether "HTMLツールバーの表示" is offered.
    explicit TFormUserFountain(TPinlBasicForm* Owner, bool ShowHtmlToolbar = true);
    ~TFormUserFountain() override;

    QTabBar* TabUser;
    QPushButton* ButtonNew;
    // "コメント設定"
    std::array<QLineEdit*, 2> EditCommenter{};
    std::array<QCheckBox*, 2> CheckCommenterByte{};
    std::array<QSpinBox*, 2> SpinCommenterByte{};
    std::array<QLineEdit*, 2> EditBlockLeft{};
    std::array<QLineEdit*, 2> EditBlockRight{};
    // "文字列の定義"
    std::array<QLineEdit*, 4> EditQuotation{};
    std::array<QLineEdit*, 4> EditQuotationRight{};
    std::array<QCheckBox*, 4> CheckQuotationCRLF{};
    TColourItemControls ColourString;
    // "表示色設定"
    TColourItemControls ColourDBCS, ColourInt, ColourReserve4, ColourReserve5, ColourPreProcesser;
    QLineEdit* EditPreProcesser;
    QCheckBox* CheckPreComment;
    // "表示設定"
    QLineEdit* EditName;
    QPlainTextEdit* MemoExt;
    QCheckBox* CheckSakiyomi;
    QCheckBox* CheckCobolLine;
    TColourButton* ButtonCobolColour;
    QCheckBox* CheckHtmlToolbar;
    // "変数PreProcessor"
    std::array<QPlainTextEdit*, 2> MemoWorker{};
    std::array<QCheckBox*, 2> CheckWorkerCase{};
    std::array<TColourItemControls, 2> ColourWorker{};
    // "強調キーワード"
    std::array<QPlainTextEdit*, 5> MemoKeyword{};
    QCheckBox* CheckCaseSensitive;

    QLabel* LabelError;
    // The short name of the scheme as it was loaded; empty for a new one. Never shown.
    QLabel* LabelLoadedName;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;

    // The scheme at Position of the user list into the controls (its body read first when unread).
    void LoadUserFountainIntoForm(int Position);
    // The controls into the scheme at Position; with Rename it also gets a time-stamped component
    // name. False, with the reason in the error line, when the name is taken.
    bool StoreFormIntoUserFountain(int Position, bool Rename);

    bool StoreCurrentFountain() override;
    void SetErrorText(const QString& Text) override;
    void RebuildTabs() override;
    void CloseDialog() override;

    void NewClick();
    void OKClick();
    void ApplyClick();
    void CancelClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    // One row of the control table: the control, the property it edits, and how.
    enum class TBind { Text, Check, ColourItem, Colour, Memo, BytePosition };
    struct TBinding {
        TBind Kind;
        const char* Property;
        QWidget* Control;
        QCheckBox* Check = nullptr;  // the "ﾊﾞｲﾄ指定" box of a byte position
        TColourItemControls Item{};  // a colour item's controls
    };
    void BuildControls(bool ShowHtmlToolbar);
    void BuildBindings();
    void WatchEdits();
    void TabChanged(int Index);
    void ClearControls();
    void AddNewScheme();
    void UpdateEnabledStates();

    TUserFountainList& FList;
    TColouringDialogKit FKit;
    std::vector<TBinding> FBindings;
    int FCurrentTab = -1;
    // The controls are being filled: their change signals are no edit.
    bool FLoading = false;
    // The user changed a control since the scheme was shown or stored.
    bool FEdited = false;
    bool FClosing = false;
    bool FShownOnce = false;
};
