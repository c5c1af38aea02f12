#include "base/system/FileTypesByName.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIcon>
#include <QMimeDatabase>

namespace {

// A regular file's type comes from its name; folders, devices, pipes and sockets are told by their
// kind, as the toolkit tells them without opening them.
class TNameFileIconProvider final : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& Info) const override {
        if (!Info.isFile())
            return QFileIconProvider::icon(Info);
        const QMimeType Type = TypeOf(Info);
        for (const QString& Name : {Type.iconName(), Type.genericIconName()})
            if (QIcon Found = QIcon::fromTheme(Name); !Found.isNull())
                return Found;
        return QFileIconProvider::icon(File);
    }
    QString type(const QFileInfo& Info) const override {
        if (!Info.isFile())
            return QFileIconProvider::type(Info);
        const QMimeType Type = TypeOf(Info);
        return Type.comment().isEmpty() ? Type.name() : Type.comment();
    }
    // The icons of the kinds themselves (folder, file, drive) stay the toolkit's.
    using QFileIconProvider::icon;

private:
    static QMimeType TypeOf(const QFileInfo& Info) {
        return QMimeDatabase().mimeTypeForFile(Info, QMimeDatabase::MatchExtension);
    }
};

} // namespace

QAbstractFileIconProvider& FileTypesByName() {
    static TNameFileIconProvider Provider;
    return Provider;
}

void TellFileTypesByName(QFileSystemModel& Model) { Model.setIconProvider(&FileTypesByName()); }

void TellFileTypesByName(QFileDialog& Dialog) { Dialog.setIconProvider(&FileTypesByName()); }
