#pragma once
// The preview window: pages through the rendered pages of a print at three zooms.
#include "platform/TStrings.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class TMetafile;
class QScrollArea;
class QToolButton;
class TStringsPrinter;
class TPrintPreviewPage;

class TFormStringsPrinterPreview : public QDialog {
    Q_OBJECT
public:
    // The modal results besides OK: "印刷" printed, "設定変更" asks for the settings dialog.
    static constexpr int mrPrinted = 3;
    static constexpr int mrChangeSettings = 9;
    enum TZoom { zmActual, zmWholeWidth, zmWholeHeight };

    TFormStringsPrinterPreview(QWidget* Owner, TStringsPrinter& Printer, const TStrings* Lines,
                               std::vector<const TMetafile*> Pages);
    // Shows the window modally and answers its result; tests answer for the user.
    static std::function<int(TFormStringsPrinterPreview&)> Run;

    TStringsPrinter& StringsPrinter() const { return FPrinter; }
    int PageIndex() const { return FPageIndex; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    void ShowPage(int Index);
    void SetZoom(TZoom Zoom);
    QString PageLabelText() const;
    // The page image's size at the current zoom.
    QSize ImageSize() const;
    // The "印刷" and "設定変更" buttons.
    void PrintClicked();
    void ChangeSettingsClicked() { done(mrChangeSettings); }
    // The first, previous, next and last page buttons.
    std::vector<QToolButton*> NavigationButtons;

    // Esc closes the preview as "閉じる" does.
    void reject() override { accept(); }

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void UpdateImage();

    TStringsPrinter& FPrinter;
    const TStrings* FLines;
    std::vector<const TMetafile*> FPages;
    int FPageIndex = 0;
    TZoom FZoom = zmActual;
    QSize FSheet;     // the whole sheet in printer pixels
    QPoint FPageAt;   // where the printable page lies on the sheet
    double FScreenPerPrinter = 1.0;
    QScrollArea* FScroll;
    TPrintPreviewPage* FImage;
    QLabel* FPageLabel;
};
