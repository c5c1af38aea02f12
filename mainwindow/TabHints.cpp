/*
 * Sorts a hint text into the kind of window that shows it, splits it into the shared texts and
 * picks the status bar text for a tab.
 */
#include "mainwindow/TabHints.h"

#include "base/controls/HintWindows.h"
#include "mainwindow/PageNames.h"
#include "base/system/PathHelpers.h"
#include "base/system/UnicodeFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString PreviewTitle = QStringLiteral("Preview");
} // namespace

THintKind RichHintKind(const QString& Text) {
    if (Text.isEmpty())
        return THintKind::None;
    // Titles are tested before the disk, so a text starting with "Preview" counts as a preview
    // even if such a file exists.
    if (Text.startsWith(kComparePageTitle))
        return THintKind::Diff;
    if (Text.startsWith(PreviewTitle))
        return THintKind::Preview;
    if (FileExistsW(Text) || DirectoryExistsW(Text))
        return THintKind::File;
    return THintKind::Normal;
}

void SetHintTexts(const QString& Text) {
    HintText = Text;
    const QFileInfo Info(Text);
    HintFileName = Info.fileName();
    // A bare "a.txt" has the path ".", so its folder becomes "." plus the delimiter.
    HintFolder = Text.isEmpty() ? QString() : QDir::toNativeSeparators(Info.path());
    if (!HintFolder.isEmpty() && !HintFolder.endsWith(QDir::separator()))
        HintFolder += QDir::separator();
}

TPathItemText TabPathItemText(const QString& FullName) {
    if (FullName.startsWith(kComparePageTitle))
        return {kComparePageTitle, false};
    if (FullName.startsWith(PreviewTitle))
        return {PreviewTitle, false};
    return {FullName, true};
}
