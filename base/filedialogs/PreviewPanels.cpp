/*
 * Draws the preview of whatever file an open dialog has selected: a still picture or animation in
 * one panel, an HTML page in the other. Neither panel keeps a file name: each refresh asks the
 * dialog for PreviewedFile and returns early when the panel is hidden or the dialog is gone. The
 * page goes through a browser that answers each resource request with nothing, so only the file's
 * own text is laid out.
 */
#include "base/filedialogs/PreviewPanels.h"

#include "base/filedialogs/MorvaUnicodeOpenLite.h"
#include "base/system/UnicodeFiles.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QVBoxLayout>

TFormGraphic::TFormGraphic(QWidget* Parent) : TFormBaseDialog(Parent) {
    setObjectName(QStringLiteral("FormGraphic"));
    resize(676, 175);
    Image1 = new QLabel(this);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setScaledContents(false);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(Image1);
}

TFormGraphic::~TFormGraphic() { StopAnimation(); }

// The label lets go of the movie before it is deleted, and the null FMovie makes a repeated call,
// such as the destructor's, do nothing.
void TFormGraphic::StopAnimation() {
    try {
        if (FMovie) {
            FMovie->stop();
            Image1->setMovie(nullptr);
            delete FMovie;
            FMovie = nullptr;
        }
    } catch (...) {
    }
}

void TFormGraphic::RefreshPicture() {
    // Hiding and stopping come before the checks, so that each early return leaves no picture of
    // the previous file behind.
    Image1->hide();
    StopAnimation();
    if (!isVisible() || !Dialog)
        return;
    const QString Name = Dialog->PreviewedFile();
    if (Name.isEmpty() || !FileExistsSafeW(Name))
        return;
    QImageReader Reader(Name);
    // An animated format with one frame, or with a count the reader cannot tell (0), is shown as a
    // still picture.
    if (Reader.supportsAnimation() && Reader.imageCount() > 1) {
        FMovie = new QMovie(Name, QByteArray(), this);
        // Small animations are enlarged too: 100x50 in a 676x175 panel plays at 350x175.
        FMovie->setScaledSize(Reader.size().scaled(size(), Qt::KeepAspectRatio));
        Image1->setMovie(FMovie);
        FMovie->start();
        Image1->show();
        return;
    }
    const QImage Picture = Reader.read();
    if (Picture.isNull())
        return;
    QPixmap Shown = QPixmap::fromImage(Picture);
    // Still pictures are only ever shrunk: 1352x700 in a 676x175 panel becomes 338x175, while
    // 100x50 keeps its size.
    if (Shown.width() > width() || Shown.height() > height())
        Shown = Shown.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(Shown);
    Image1->show();
}

void TFormGraphic::FolderDropped(const QString& Path) {
    if (!Dialog)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (FileExistsSafeW(Path)) {
        // The name is set after the move because NavigateToFolder keeps the typed name, which
        // would otherwise stay from the old folder.
        Dialog->NavigateToFolder(ExtractFileDirW(Path));
        Dialog->SetFileNameText(ExtractFileNameW(Path));
    } else if (DirectoryExistsW(Path)) {
        Dialog->NavigateToFolder(Path);
        Dialog->SetFileNameText(QString());
    }
    QApplication::restoreOverrideCursor();
}

TMorvaPreviewBrowser::TMorvaPreviewBrowser(QWidget* Parent) : QTextBrowser(Parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFrameShape(QFrame::NoFrame);
}

QVariant TMorvaPreviewBrowser::loadResource(int Type, const QUrl& Name) {
    Q_UNUSED(Type);
    Q_UNUSED(Name);
    // A previewed page reaches neither other files nor the network.
    ++RefusedResources;
    return {};
}

bool TMorvaPreviewBrowser::Navigate(const QString& FileName) {
    QFile File(FileName);
    // The size is tested before anything is read; a file of exactly the limit is still shown.
    if (File.size() > kPreviewWholeFileLimit || !File.open(QIODevice::ReadOnly)) {
        clear();
        return false;
    }
    const QByteArray Page = File.readAll();
    setSearchPaths({});
    setHtml(QString::fromUtf8(Page));
    return true;
}

TFormPreviewDialog::TFormPreviewDialog(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("FormPreviewDialog"));
    resize(418, 170);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FormCreate();
}

void TFormPreviewDialog::FormCreate() {
    try {
        // The constructor has already called this once; a further call makes a browser only after
        // FormClose has deleted the last one.
        if (Browser)
            return;
        Browser = new TMorvaPreviewBrowser(this);
        layout()->addWidget(Browser);
        Browser->clear();
    } catch (...) {
    }
}

void TFormPreviewDialog::RefreshPreview() {
    if (!isVisible() || !Browser || !Dialog)
        return;
    const QString Name = Dialog->PreviewedFile();
    if (!Name.isEmpty() && FileExistsSafeW(Name))
        Browser->Navigate(Name);
}

void TFormPreviewDialog::FormClose() {
    try {
        delete Browser;
        Browser = nullptr;
    } catch (...) {
    }
}
