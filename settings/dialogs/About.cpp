/*
 * Builds a fixed-size window of labels placed by pixel coordinates, with one part that depends on
 * the system: the lines for the regular-expression library. The constructor does all the work, and
 * nothing is refreshed later. The widgets are children of the window or of its group box, which
 * delete them. The library lines are created hidden; when the library offers both texts they are
 * filled and shown, the window is made taller and the button moves down to match.
 */
#include "settings/dialogs/About.h"

#include "platform/OnigLibrary.h"
#include "base/controls/SpecialDrawThemes.h"
#include "base/system/StringHelpers.h"
#include "base/system/OSVersion.h"
#include "base/system/UserComputerText.h"
#include "base/system/VersionTexts.h"
#include "base/controls/ThemeColors.h"
#include "settings/dialogs/URLLabel.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Where is relative to Parent, which also owns the label, so callers need not delete it.
QLabel* PlacedLabel(QWidget* Parent, const char* Name, const QString& Text, const QRect& Where) {
    auto* Label = new QLabel(Text, Parent);
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setGeometry(Where);
    return Label;
}

TURLLabel* PlacedLink(QWidget* Parent, const char* Name, const QString& Text, const QRect& Where) {
    auto* Link = new TURLLabel(Parent);
    Link->setObjectName(QString::fromLatin1(Name));
    Link->setText(Text);
    Link->setGeometry(Where);
    Link->SetExecutable(true);
    return Link;
}

} // namespace

TAboutBox::TAboutBox(TPinlBasicForm* Owner) : TFormOwnedForm(Owner, Owner, false) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    // The theme's faces and texts, so that the links' colour below stands out on them.
    setPalette(CurrentTheme().Palette(palette()));
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    // Without an application icon the desktop theme's text-editor icon is used; if the theme has
    // none either, the pixmap is null and the place stays empty.
    const QIcon Icon = QApplication::windowIcon().isNull()
                           ? QIcon::fromTheme(QStringLiteral("accessories-text-editor"))
                           : QApplication::windowIcon();
    ProgramIcon->setPixmap(Icon.pixmap(32, 32));
    ProgramIcon->setGeometry(16, 16, 32, 32);
    ProductName = PlacedLabel(this, "ProductName", QStringLiteral("Quillet"), QRect(64, 14, 300, 20));
    QFont Bold = ProductName->font();
    Bold.setBold(true);
    // pointSize is -1 for a font sized in pixels, so only the unit in use is enlarged: 9 points
    // become 11, 12 pixels become 15.
    if (Bold.pointSize() > 0)
        Bold.setPointSize(Bold.pointSize() + 2);
    else
        Bold.setPixelSize(Bold.pixelSize() + 3);
    ProductName->setFont(Bold);
    // The larger font gets more than the 20 pixels given above; 14 + 24 = 38 is just where the
    // Comments label begins.
    ProductName->setFixedHeight(24);
    Comments =
        PlacedLabel(this, "Comments", QStringLiteral("日本語テキストエディタ"), QRect(64, 38, 300, 18));

    // "r." and the release, " Build " and the build; the missing-version text when there is none.
    const std::string FileVersion = GetVersionInfoText(QStringLiteral("FileVersion"));
    // Compared below with the text GetVersionInfoText gives when there is no version, so the two
    // must stay the same word for word.
    const QString Missing = QStringLiteral("バージョン情報がありません。");
    const QString VersionText =
        LocaleSJISToWide(FileVersion) == Missing ? Missing : LocaleSJISToWide(GetVersionText(false));
    Version = PlacedLabel(this, "Version", VersionText, QRect(64, 58, 300, 18));
    Copyright = PlacedLabel(this, "Copyright", QStringLiteral("Copyright (C) Morva. All rights reserved."),
                            QRect(64, 78, 300, 18));

    GroupBox1 = new QGroupBox(QStringLiteral("このソフトの使用者"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 104, 356, 48);
    // These coordinates count from the group box's corner, not the window's.
    LabelUser = PlacedLabel(GroupBox1, "LabelUser", GetUserAndComputerText(), QRect(10, 20, 336, 18));

    const QString System = LocaleSJISToWide(GetOSName());
    LabelOS = PlacedLabel(this, "LabelOS", System, QRect(16, 160, 356, 18));
    // The tooltip repeats the whole text, because a long system name is cut off at the label's 356
    // pixels.
    LabelOS->setToolTip(System);

    URLLabelMail =
        PlacedLink(this, "URLLabelMail", QStringLiteral("quillet@morva.example"), QRect(16, 184, 356, 18));
    URLLabelWeb = PlacedLink(this, "URLLabelWeb", QStringLiteral("https://morva.example/quillet/"),
                             QRect(16, 204, 356, 18));
    // Blue links, white on the themes drawn on a dark face.
    const QColor LinkColour =
        IsSpecialDrawTheme(CurrentTheme().Name()) ? QColor(Qt::white) : QColor(Qt::blue);
    for (TURLLabel* Link : {URLLabelMail, URLLabelWeb})
        Link->SetFontColor(LinkColour);

    LabelOnigVersion = PlacedLabel(this, "LabelOnigVersion", QString(), QRect(16, 228, 356, 18));
    LabelOnigCopyright = PlacedLabel(this, "LabelOnigCopyright", QString(), QRect(16, 248, 356, 18));
    LabelOnigVersion->hide();
    LabelOnigCopyright->hide();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(150, kDesignHeight - 40, 88, 28);
    connect(OKButton, &QPushButton::clicked, this, &QWidget::close);

    int Height = kDesignHeight;
    // Both entries are tested before they are called; without the library or either of them the
    // two labels stay hidden and the height stays 300.
    if (const TOnigLibrary* Library = TOnigLibrary::Get();
        Library && Library->Version && Library->Copyright) {
        LabelOnigCopyright->setText(QString::fromLatin1(Library->Copyright()));
        LabelOnigCopyright->show();
        LabelOnigVersion->setText(QStringLiteral("鬼車 (%1) ver ").arg(QFileInfo(Library->Path).fileName()) +
                                  QString::fromLatin1(Library->Version()));
        LabelOnigVersion->show();
        Height += LabelOnigCopyright->height();
        OKButton->move(OKButton->x(), Height - 40);
    }
    setFixedSize(388, Height);
}

void TAboutBox::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    TFormOwnedForm::keyPressEvent(Event);
}
