#pragma once
// Walking and copying the published properties (Q_PROPERTY) of an object by kind.
#include <QFlags>
#include <QMetaProperty>
#include <QObject>
#include <functional>

// Property kinds, by what a property holds.
enum class TTypeKind {
    tkUnknown = 0x0001,
    tkInteger = 0x0002,
    tkChar = 0x0004,
    tkEnumeration = 0x0008, // enumerations and Booleans
    tkFloat = 0x0010,
    tkString = 0x0020,     // short byte strings (QByteArray)
    tkSet = 0x0040,        // flag sets
    tkClass = 0x0080,      // object references
    tkMethod = 0x0100,     // event handlers
    tkWString = 0x0200,    // wide strings (QString)
    tkVariant = 0x0400,
    tkRecord = 0x0800,
};
Q_DECLARE_FLAGS(TTypeKinds, TTypeKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTypeKinds)

inline constexpr TTypeKinds tkAny = TTypeKinds(0x0FFF);
inline constexpr TTypeKinds tkMethods = TTypeKinds(TTypeKind::tkMethod);

// Makes properties of this type count as event handlers (tkMethod). TNotifyEvent is registered.
void RegisterMethodPropertyType(QMetaType type);
template <class T> void RegisterMethodPropertyType() { RegisterMethodPropertyType(QMetaType::fromType<T>()); }

// The kind of a property.
TTypeKind PropertyKind(const QMetaProperty& property);

// Whether property Index of Meta is published: not QObject's own, and not hidden by a property of the
// same name that a descendant class declares (the descendant's alone is published then).
bool IsPublishedProperty(const QMetaObject* Meta, int Index);

// The published properties of an object's class (those its own classes declare, not QObject's),
// sorted by name.
QList<QMetaProperty> PublishedProperties(const QObject* instance);

using TPropertyCallback = std::function<void(QObject* instance, const QMetaProperty& property, TTypeKind kind)>;

// Calls callback for each published property of instance whose kind is in kinds, sorted by name;
// an object-valued property's object is walked the same way, and so is every item of a collection.
void WalkPublishedProps(QObject* Instance, TTypeKinds Kinds, const TPropertyCallback& Callback);

// Copies every published property of Source whose kind is in Kinds to Dest (of Source's class or a
// descendant): ordinals, floats, byte strings, object references and event handlers; other kinds are
// not copied.
void AssignPublishedProps(const QObject* Source, QObject* Dest, TTypeKinds Kinds);
