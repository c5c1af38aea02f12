#pragma once
// The program's tool-tip windows. They do not show the hint string they are given: the show-hint
// handler of the main window fills the shared texts below just before a hint appears and picks the
// window kind, which then lays out those texts: one centred line, a comparison entry ("DIFF"), a
// preview entry ("Preview"), or a file or folder with its icon, bold name and location line.
#include <QSize>
#include <QString>
#include <QWidget>

class QLabel;
class TSpTBXMorvaLabel;
class TSpTBXMorvaToolCaption;

// The texts of the hint about to be shown.
extern QString HintText;
extern QString HintFileName; // of a path hint: the file-name part
extern QString HintFolder;   // of a path hint: the folder part, with its trailing delimiter

class TOwnedHint : public QWidget {
    Q_OBJECT
public:
    explicit TOwnedHint(QWidget* Owner = nullptr);

    // The text's extent in the face the hints draw with.
    virtual QSize TextSizeW(const QString& Text);
    // Measures the shared texts (Hint is not read) and lays the window out for them; 0 x 0 means
    // nothing is to be shown.
    virtual void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) = 0;
    // The hint rectangle at (0, 0), as wide and high as MeasureHint gives.
    QRect CalcHintRect(int MaxWidth, const QString& Hint);
    // Measures, sizes and shows the window at the screen point; nothing for an empty measure.
    void ActivateHint(const QPoint& ScreenPoint, const QString& Hint);

protected:
    QFont FCanvasFont;
};

class TNormalHintWindow : public TOwnedHint {
    Q_OBJECT
public:
    explicit TNormalHintWindow(QWidget* Owner = nullptr);
    void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) override;

    TSpTBXMorvaToolCaption* CaptionStrip() const { return FCaption; }
    TSpTBXMorvaLabel* TextLabel() const { return FTextLabel; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    // Places the labels on the strip for the window's size.
    virtual void LayoutLabels();
    // A label on the caption strip in the hint face, left-aligned and vertically centred.
    TSpTBXMorvaLabel* AddStripLabel(bool Bold);

private:
    TSpTBXMorvaToolCaption* FCaption;
    TSpTBXMorvaLabel* FTextLabel;
};

class TDIFFThemeHintWindow : public TNormalHintWindow {
    Q_OBJECT
public:
    explicit TDIFFThemeHintWindow(QWidget* Owner = nullptr);
    void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) override;
    TSpTBXMorvaLabel* TitleLabel() const { return FTitle; }
    TSpTBXMorvaLabel* BottomLabel() const { return FBottom; }

protected:
    void LayoutLabels() override;

private:
    TSpTBXMorvaLabel* FTitle;
    TSpTBXMorvaLabel* FBottom;
    int FTitleHeight = 0, FFirstHeight = 0;
};

class TPreviewThemeHintWindow : public TNormalHintWindow {
    Q_OBJECT
public:
    explicit TPreviewThemeHintWindow(QWidget* Owner = nullptr);
    void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) override;
    TSpTBXMorvaLabel* TitleLabel() const { return FTitle; }

protected:
    void LayoutLabels() override;

private:
    TSpTBXMorvaLabel* FTitle;
    int FTitleHeight = 0;
};

class TFileThemeHintWindow : public TNormalHintWindow {
    Q_OBJECT
public:
    explicit TFileThemeHintWindow(QWidget* Owner = nullptr);
    void MeasureHint(const QString& Hint, QFont& CanvasFont, int& Width, int& Height) override;
    TSpTBXMorvaLabel* NameLabel() const { return FName; }
    QLabel* Image() const { return FImage; }

protected:
    void LayoutLabels() override;

private:
    QLabel* FImage;
    TSpTBXMorvaLabel* FName;
    int FNameHeight = 0;
};
