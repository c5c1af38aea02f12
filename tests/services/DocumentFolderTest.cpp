/*
 * Checks that GetDefaultDocumentFolder returns the last dialog folder while it exists and the
 * platform's documents location once it is gone, then puts the shared setting back.
 */
#include "services/DocumentFolder.h"
#include "settings/PrefsVariables.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(DocumentFolder, DocumentFolderFallsBackWhenTheLastOneIsGone) {
    const QString Saved = Prefs.FLastDialogDir;
    QTemporaryDir Dir;
    Prefs.FLastDialogDir = Dir.path();
    EXPECT_EQ(GetDefaultDocumentFolder(), Dir.path());
    Prefs.FLastDialogDir = Dir.filePath(QStringLiteral("gone"));
    EXPECT_EQ(GetDefaultDocumentFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    Prefs.FLastDialogDir = Saved;
}

} // namespace
