#pragma once
// The binary component stream: an object's published properties (Q_PROPERTY) stored as one block of
// bytes, the form in which settings export files and colouring files carry whole objects. Layout: the
// signature "TPF0", the class name and the object's name as short strings (a length byte, then the
// bytes), every property as its name and a tagged value, an empty name closing the properties, and an
// empty child list. Properties go in the order the classes declare them, base classes first; one
// that its class declares with a default (Q_CLASSINFO("default Tag", "0")) is left out while it holds
// that value. Sub-objects store their properties under dotted names ("Reserve.Color"), collections as
// item lists, string lists as "Name.Strings" lists, fonts as "Name.Charset" (written as
// DEFAULT_CHARSET), "Name.Color" (clBlack: a QFont has no colour, and one read is checked, then
// dropped), "Name.Height", "Name.Name" and "Name.Style". Integers take the smallest of the 8, 16 and
// 32-bit forms, Booleans as their true and false tags, enumerations as identifiers, doubles as 80-bit extended, floats as
// singles, byte strings as they are, wide strings as bytes when they are plain ASCII and as UTF-16
// otherwise, colours and cursors by name where they have one.
//
// Reading is strict because streams arrive in settings files that people exchange: the stream must
// name the object's own class, every property must be a published, writable property of the object
// (never an event handler) with a value of its type, and strings, lists and nesting are bounded. A
// stream is checked whole before anything is set, so a stream that is refused leaves the object as it
// was.
#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TCollection;
class TCollectionItem;

// The value tags of the stream.
enum class TValueType : quint8 {
    vaNull = 0, // end of a list
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5, // 80-bit floating point
    vaString = 6,   // length byte, then bytes
    vaIdent = 7,    // enumeration value or other identifier, as a short string
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10, // 32-bit length, then bytes
    vaSet = 11,    // element names as short strings, closed by an empty one
    vaLString = 12, // 32-bit length, then bytes
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18, // 32-bit length in UTF-16 units, then UTF-16LE
    vaInt64 = 19,
    vaUTF8String = 20, // 32-bit length in bytes, then UTF-8
    vaDouble = 21,
};

// Bounds the reader enforces.
inline constexpr int kMaxStreamString = 1 << 20;  // bytes of one string
inline constexpr int kMaxStreamListItems = 1 << 16; // items of one list, set or collection
inline constexpr int kMaxStreamDepth = 16;         // nesting of lists, collections and sub-objects

// Appends the stream of Instance to Stream at its position. The stream's name is the object's name.
void WriteComponentStream(QIODevice& Stream, const QObject& Instance);
QByteArray ComponentStreamOf(const QObject& Instance);
// The stream of a form or control with its named child objects, closed by a list end marker.
QByteArray FormStreamOf(const QObject& Form);

// Reads one component stream from Stream's position into Instance. On failure returns false, leaves
// Instance unchanged and, when Error is given, says why.
bool ReadComponentStream(QIODevice& Stream, QObject& Instance, QString* Error = nullptr);
bool ReadComponentStream(const QByteArray& Stream, QObject& Instance, QString* Error = nullptr);

// Reading whole components makes objects by the factory registered for their class name; no other
// class is ever made from a stream.
using TComponentFactory = std::function<QObject*(QObject* Parent)>;
void RegisterComponentClass(const QMetaObject& Class, TComponentFactory Make);
template <class T> void RegisterComponentClass() {
    RegisterComponentClass(T::staticMetaObject, [](QObject* parent) { return new T(parent); });
}
// Reads every component of a form stream (to its list end marker, or to its end when that is missing)
// as new objects under Parent, with their child components. The components at the top must be of
// TopClass. Returns the top components; on failure nothing is made, the result is empty and Error
// says why.
std::vector<QObject*> ReadComponentList(const QByteArray& Stream, QObject* Parent, const QMetaObject& TopClass,
                                        QString* Error = nullptr);

// The reader makes the items of a collection through the factory registered for the collection's
// class (or its nearest registered base); a collection without one cannot be read.
using TCollectionItemFactory = std::function<std::unique_ptr<TCollectionItem>()>;
void RegisterCollectionItemClass(const QMetaObject& CollectionClass, TCollectionItemFactory Make);
template <class TCollectionClass, class TItemClass> void RegisterCollectionItemClass() {
    RegisterCollectionItemClass(TCollectionClass::staticMetaObject, [] { return std::make_unique<TItemClass>(); });
}
