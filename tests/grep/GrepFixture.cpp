#include "GrepFixture.h"

#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void GrepTree::SetUp() {
    ASSERT_TRUE(Dir.isValid());
    SetRegistryFolder(Dir.filePath(QStringLiteral("registry")));
    Root = Dir.filePath(QStringLiteral("tree"));
    QDir().mkpath(Root);
}

void GrepTree::TearDown() { SetRegistryFolder(QString()); }

QString GrepTree::Write(const QString& Relative, const QByteArray& Bytes) {
    const QString path = Path(Relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
    return path;
}

QByteArray GrepTree::Read(const QString& Relative) const {
    QFile file(Path(Relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList GrepTree::Names(const QString& Relative) const {
    QStringList names = QDir(Relative.isEmpty() ? Root : Path(Relative))
                            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void GrepRun::SetUp() {
    GrepTree::SetUp();
    Cond.ComboBoxDir = Root;
    Cond.ComboBoxFile = QStringLiteral("*.txt");
    Host.SetStatus = [this](const QString& Text) { Statuses << Text; };
    Host.ShowError = [this](const QString& Text) { Errors << Text; };
    Host.ConfirmOkCancel = [this](const QString& Text) {
        Questions << Text;
        return Answer;
    };
    Host.AddResultRow = [this](const TGrepResultRow& Row) { Rows.push_back(Row); };
    Host.ClearResults = [this] { Rows.clear(); };
    Host.SetRunning = [this](bool, const QString&) { ++RunningCalls; };
    Driver = std::make_unique<TGrepDriver>(Cond, Host, Histories);
}

QStringList GrepRun::RowTexts() const {
    QStringList texts;
    for (const TGrepResultRow& row : Rows)
        texts << row.DisplayText();
    return texts;
}
