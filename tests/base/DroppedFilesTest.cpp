/*
 * Checks that dropped URLs become local paths in drop order, with a shortcut replaced by its
 * target and a web address left out.
 */
#include "base/windows/DroppedFiles.h"
#include "tests/base/TempTree.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class DroppedFiles : public TempTree {};

TEST_F(DroppedFiles, ShortcutsGiveTheirTargetsAndOtherUrlsAreSkipped) {
    const QString Target = MakeFile(QStringLiteral("target.txt"));
    // The upper-case extension shows that shortcuts are recognised whatever their case.
    MakeLink(Target, QStringLiteral("a.LNK"));
    const QString Plain = MakeFile(QStringLiteral("plain.txt"));
    QMimeData Drop;
    Drop.setUrls({QUrl::fromLocalFile(Plain), QUrl(QStringLiteral("https://example.invalid/x")),
                  QUrl::fromLocalFile(PathOf(QStringLiteral("a.LNK")))});
    EXPECT_EQ(GetDroppedFilesW(Drop), (QStringList{Plain, Target}));
}

} // namespace
