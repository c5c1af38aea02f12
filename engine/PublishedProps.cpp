/*
 * Uses Qt's meta-object data to list, walk and copy the properties that classes add to QObject.
 * PublishedProperties picks and sorts them and PropertyKind sorts each into a kind; the walk and
 * the copy both build on these two and let the caller's set of kinds decide which properties
 * count.
 */
#include "engine/PublishedProps.h"

#include "platform/Collection.h"
#include "engine/NotifyPersistent.h"

#include <QSet>
#include <algorithm>

namespace {

// Built on first use with TNotifyEvent already in it; other handler types count as methods only
// once registered, so register them before any walk or copy.
QSet<int>& MethodTypes() {
    static QSet<int> types{QMetaType::fromType<TNotifyEvent>().id()};
    return types;
}

// Limits AssignPublishedProps: a kind missing here, such as tkWString or tkVariant, is not copied
// even when the caller asks for it.
bool IsCopiedKind(TTypeKind kind) {
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkClass:
    case TTypeKind::tkFloat:
    case TTypeKind::tkString:
    case TTypeKind::tkMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

void RegisterMethodPropertyType(QMetaType type) { MethodTypes().insert(type.id()); }

TTypeKind PropertyKind(const QMetaProperty& property) {
    // Must come before the enum test, which is true for flag types as well.
    if (property.isFlagType())
        return TTypeKind::tkSet;
    if (property.isEnumType())
        return TTypeKind::tkEnumeration;
    const QMetaType type = property.metaType();
    if (MethodTypes().contains(type.id()))
        return TTypeKind::tkMethod;
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return TTypeKind::tkClass;
    switch (type.id()) {
    // Booleans count as enumerations, so a caller asking for tkEnumeration gets them too.
    case QMetaType::Bool:
        return TTypeKind::tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return TTypeKind::tkInteger;
    case QMetaType::Char:
    case QMetaType::QChar:
        return TTypeKind::tkChar;
    case QMetaType::Double:
    case QMetaType::Float:
        return TTypeKind::tkFloat;
    case QMetaType::QByteArray:
        return TTypeKind::tkString;
    case QMetaType::QString:
        return TTypeKind::tkWString;
    case QMetaType::QVariant:
        return TTypeKind::tkVariant;
    default:
        return TTypeKind::tkUnknown;
    }
}

// Leaves out QObject's own properties, such as objectName, and a base declaration that a derived
// class declares again, so each name turns up once.
bool IsPublishedProperty(const QMetaObject* Meta, int Index) {
    // indexOfProperty finds the most derived declaration of a name.
    return Index >= QObject::staticMetaObject.propertyCount() &&
           Meta->indexOfProperty(Meta->property(Index).name()) == Index;
}

QList<QMetaProperty> PublishedProperties(const QObject* instance) {
    const QMetaObject* meta = instance->metaObject();
    QList<QMetaProperty> result;
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        if (IsPublishedProperty(meta, i))
            result.append(meta->property(i));
    std::stable_sort(result.begin(), result.end(), [](const QMetaProperty& a, const QMetaProperty& b) {
        return qstricmp(a.name(), b.name()) < 0;
    });
    return result;
}

// Reports a property before going into the object it holds, and goes in even when Kinds lacks
// tkClass. No record is kept of objects visited, so the properties must not lead back to an object
// already being walked.
void WalkPublishedProps(QObject* Instance, TTypeKinds Kinds, const TPropertyCallback& Callback) {
    if (!Instance)
        return;
    for (const QMetaProperty& property : PublishedProperties(Instance)) {
        const TTypeKind kind = PropertyKind(property);
        if (Kinds.testFlag(kind))
            Callback(Instance, property, kind);
        if (kind != TTypeKind::tkClass)
            continue;
        QObject* child = property.read(Instance).value<QObject*>();
        if (!child)
            continue;
        WalkPublishedProps(child, Kinds, Callback);
        // A collection's items are not properties, so they are walked separately, after the
        // collection's own properties.
        if (auto* collection = qobject_cast<TCollection*>(child))
            for (int i = 0; i < collection->Count(); ++i)
                WalkPublishedProps(collection->Item(i), Kinds, Callback);
    }
}

void AssignPublishedProps(const QObject* Source, QObject* Dest, TTypeKinds Kinds) {
    const QMetaObject* destMeta = Dest->metaObject();
    for (const QMetaProperty& property : PublishedProperties(Source)) {
        const TTypeKind kind = PropertyKind(property);
        if (!Kinds.testFlag(kind) || !IsCopiedKind(kind))
            continue;
        // Matches by name, so the two classes may differ: a name Dest lacks gives index -1 and an
        // invalid property, which is not writable and is skipped like a read-only one.
        const QMetaProperty target = destMeta->property(destMeta->indexOfProperty(property.name()));
        if (target.isWritable())
            target.write(Dest, property.read(Source));
    }
}
