/*
 * Reads and changes the default value of one machine-wide registry key, which counts as the
 * loader's entry only while it equals the loader's path regardless of case. SetViewSourceEditor
 * first checks the state without writing, then opens the key for writing inside a transaction and
 * commits only after the value is written.
 */
#include "settings/ViewSourceEditor.h"

#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The registered editor, when the key holds one as text.
std::optional<QString> RegisteredViewSourceEditor(const TRegistry& Registry) {
    if (Registry.GetDataType(QString()) != TRegDataType::rdString)
        return std::nullopt;
    return Registry.ReadString(QString());
}

bool NamesLoader(const std::optional<QString>& Editor, const QString& Loader) {
    // The test for an empty path keeps a missing loader from matching an empty registry entry.
    return Editor && !Loader.isEmpty() && Editor->toUpper() == Loader.toUpper();
}

} // namespace

QString GetLoaderPath() {
    const QString Loader = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("LoadQuillet"));
    return QFileInfo(Loader).isFile() ? Loader : QString();
}

bool IsViewSourceEditor() {
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    if (!Registry.OpenKey(QString::fromLatin1(kViewSourceEditorKey), false))
        return false;
    return NamesLoader(RegisteredViewSourceEditor(Registry), GetLoaderPath());
}

void SetViewSourceEditor(bool Register) {
    const QString Loader = GetLoaderPath();
    // Nothing is opened for writing when the state is already right, so an unchanged setting needs
    // no write access to the machine key.
    if (Loader.isEmpty() || IsViewSourceEditor() == Register)
        return;
    TRegistryTransaction Transaction(HKEY_LOCAL_MACHINE);
    TRegistry Registry(HKEY_LOCAL_MACHINE);
    if (!Registry.OpenKey(QString::fromLatin1(kViewSourceEditorKey), true))
        throw ERegistryException("the view-source key cannot be made");
    if (Register) {
        Registry.WriteString(QString(), Loader);
    } else {
        // Read again inside the transaction: another program's entry stays.
        if (!NamesLoader(RegisteredViewSourceEditor(Registry), Loader))
            return;
        Registry.WriteString(QString(), QStringLiteral("notepad.exe"));
    }
    Transaction.Commit();
}
