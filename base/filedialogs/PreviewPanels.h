#pragma once
// The panels below the picture and HTML open dialogs: a preview of the selected picture (animated
// pictures stopped before the next one loads), and an HTML page shown as a document only: no
// scripts, no links followed, nothing fetched from files or the network.
#include "base/filedialogs/BaseDialogForm.h"

#include <QPointer>
#include <QTextBrowser>

class QLabel;
class QMovie;
class TApCustomOpenLiteDialogW;

class TFormGraphic : public TFormBaseDialog {
    Q_OBJECT
public:
    explicit TFormGraphic(QWidget* Parent = nullptr);
    ~TFormGraphic() override;

    QPointer<TApCustomOpenLiteDialogW> Dialog;
    QLabel* Image1;
    // Shows the picture of the dialog's selected file; hidden when there is none or it cannot load.
    void RefreshPicture();
    void StopAnimation();
    // Turns the dialog to a dropped file (its folder and name) or folder (with an empty name).
    void FolderDropped(const QString& Path) override;
    QMovie* Animation() const { return FMovie; }

private:
    QMovie* FMovie = nullptr;
};

// A browser that refuses every resource the page names (pictures, style sheets, frames): the page
// is shown from its own text alone.
class TMorvaPreviewBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit TMorvaPreviewBrowser(QWidget* Parent = nullptr);
    QVariant loadResource(int Type, const QUrl& Name) override;
    // Shows the page of a file (nothing for a file over the preview limit).
    bool Navigate(const QString& FileName);
    int RefusedResources = 0;
};

class TFormPreviewDialog : public QWidget {
    Q_OBJECT
public:
    explicit TFormPreviewDialog(QWidget* Parent = nullptr);

    QPointer<TApCustomOpenLiteDialogW> Dialog;
    QPointer<TMorvaPreviewBrowser> Browser;
    void FormCreate();
    // Shows the page of the dialog's selected file.
    void RefreshPreview();
    void FormClose();
};

// The largest file a preview reads whole.
inline constexpr qint64 kPreviewWholeFileLimit = 8 * 1024 * 1024;
