#pragma once
// A temporary folder tree whose "share" folder is the user's data folder while the fixture lives.
#include "tests/base/TempTree.h"

class SystemFolders : public TempTree {
protected:
    void SetUp() override {
        TempTree::SetUp();
        Saved = qgetenv("XDG_DATA_HOME");
        MakeFolder(QStringLiteral("share"));
        qputenv("XDG_DATA_HOME", QFile::encodeName(PathOf(QStringLiteral("share"))));
    }
    void TearDown() override {
        if (Saved.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", Saved);
    }
    QByteArray Saved;
};
