#include "engine/BoxClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Custom formats travel under this MIME prefix, so that the format name itself is kept as it stands.
QString CustomFormat(const char* name) {
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QLatin1String(name));
}
} // namespace

QString BoxTypeClipboardFormat() {
    static const QString format = CustomFormat("TEditor Box Type");
    return format;
}

QString ColumnSelectClipboardFormat() {
    static const QString format = CustomFormat("MSDEVColumnSelect");
    return format;
}

bool HasBoxFormat(const QMimeData* data) {
    return data && (data->hasFormat(BoxTypeClipboardFormat()) || data->hasFormat(ColumnSelectClipboardFormat()));
}

bool ClipboardHasBoxFormat() {
    if (!QGuiApplication::instance())
        return false;
    return HasBoxFormat(QGuiApplication::clipboard()->mimeData());
}
