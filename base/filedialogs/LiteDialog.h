#pragma once
// What the file and folder dialogs share: the parameters that place a dialog and name the panel
// forms it embeds beside and below its own controls (or in place of its tree), and the interface
// through which other code reaches the dialog whose Execute runs.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

enum TApDlgPosition { dpDefault, dpScrCenter, dpMainFormCenter, dpOwnerCenter, dpFormCenter, dpCustom };

class TApCustDlgParams {
public:
    TApDlgPosition Position = dpDefault;
    // The form to centre over with dpFormCenter.
    QPointer<QWidget> PositionForm;
    // Object names of the panel forms: right of the dialog's controls, below them, and the form
    // that can stand in place of a folder tree.
    QString RightFormName, BottomFormName, CustFormName;

    // The top-level widget of that object name, or null (also for an empty name).
    static QWidget* FindForm(const QString& Name);
    // Places Dialog by Position (over PositionForm, the screen or the active window).
    void PlaceDialog(QWidget& Dialog, QWidget* Owner) const;
};

class ILiteDialog {
public:
    using TShowCallback = std::function<void()>;
    virtual ~ILiteDialog() = default;
    // The dialog's window while it shows, else null.
    virtual QWidget* DialogWindow() const = 0;
    virtual TShowCallback ShowCallback() const = 0;
    virtual void SetShowCallback(TShowCallback Callback) = 0;
    // 1 presses OK, 2 Cancel; other values do nothing.
    virtual void PressButton(int Id) = 0;
    virtual bool Execute() = 0;
    virtual TApCustDlgParams& CustDlgParams() = 0;
};
