/*
 * Builds and throws the error for an assignment between unrelated classes, naming both classes in
 * its text.
 */
#include "engine/EditorProps.h"

#include <QString>

void AssignError(const QObject* Source, const QObject* Dest) {
    const char* sourceName = Source ? Source->metaObject()->className() : "nil";
    throw EConvertError(QStringLiteral("Cannot assign a %1 to a %2")
                            .arg(QLatin1String(sourceName), QLatin1String(Dest->metaObject()->className()))
                            .toStdString());
}
