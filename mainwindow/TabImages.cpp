#include "mainwindow/TabImages.h"

#include "mainwindow/PageKinds.h"
#include "editor/MorvaEditorSP.h"
#include "mainwindow/TBXMorvaDiffPanelBasic.h"
#include "mainwindow/TBXMorvaEditorPanel.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStyle>

int GetPageImageIndex(TTBXMorvaDragPanel* Page, bool Locked) {
    if (!Page)
        return tiOtherPage;
    if (IsDiffPanel(Page) || IsDiffEditor(Page->GetMainEditor()))
        return tiComparePage;
    if (!qobject_cast<TTBXMorvaEditorBasicPanel*>(Page))
        return tiOtherPage;
    TMorvaEditorSP* Editor = Page->GetMainEditor();
    if (!Editor)
        return tiDocument;
    if (Locked)
        return tiLocked;
    if (Editor->FNotSave)
        return tiNotSave;
    if (Editor->ReadOnly())
        return tiReadOnly;
    if (Page->IsModified())
        return tiModified;
    return tiDocument;
}

namespace {

QStyle::StandardPixmap PixmapOf(int ImageIndex) {
    switch (ImageIndex) {
    case tiComparePage:
        return QStyle::SP_FileDialogContentsView;
    case tiPreviewPage:
        return QStyle::SP_DesktopIcon;
    case tiReadOnly:
        return QStyle::SP_FileDialogInfoView;
    case tiNotSave:
        return QStyle::SP_MessageBoxWarning;
    case tiLocked:
        return QStyle::SP_DialogCancelButton;
    case tiModified:
        return QStyle::SP_DialogSaveButton;
    case tiDocument:
        return QStyle::SP_FileIcon;
    default:
        return QStyle::SP_FileDialogDetailedView;
    }
}

constexpr int kSize = 16;

// The style's picture of an image index, drawn once: every new icon the style gives loads its
// files again, and each drawing of such an icon leaves a pixmap of its own in the shared cache.
QImage BaseImage(int ImageIndex) {
    static QHash<int, QImage> Drawn;
    if (const auto Found = Drawn.constFind(ImageIndex); Found != Drawn.constEnd())
        return *Found;
    QImage Image = QApplication::style()->standardIcon(PixmapOf(ImageIndex)).pixmap(kSize, kSize).toImage();
    if (Image.isNull()) {
        Image = QImage(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
        Image.fill(Qt::transparent);
    }
    Drawn.insert(ImageIndex, Image);
    return Image;
}

} // namespace

QIcon TabImageIcon(int ImageIndex, int Color, int NoColor) {
    // One icon for each image and colour: a tab that shows the icon it has is left as it is.
    static QHash<std::pair<int, int>, QIcon> Made;
    const std::pair Key{ImageIndex, Color};
    if (const auto Found = Made.constFind(Key); Found != Made.constEnd())
        return *Found;
    constexpr int kStrip = 3;
    QPixmap Image = QPixmap::fromImage(BaseImage(ImageIndex));
    if (Color != NoColor) {
        QPainter Painter(&Image);
        Painter.fillRect(0, kSize - kStrip, kSize, kStrip,
                         QColor(Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF));
    }
    return *Made.insert(Key, QIcon(Image));
}
