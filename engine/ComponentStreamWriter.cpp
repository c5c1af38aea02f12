// Writing the binary component stream.
#include "engine/ComponentStream.h"

#include "platform/Collection.h"
#include "engine/PublishedProps.h"
#include "platform/ScreenCursors.h"
#include "engine/StreamIdents.h"

#include <QColor>
#include <QFont>
#include <QMetaEnum>
#include <QStringList>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Builds the stream in Bytes. Component writes an object's header, Properties walks its
// properties, and Value picks the form for each one, going back to Properties for objects and
// collection items. Property lists, sets and child lists carry no count: a zero byte ends them, so
// each must be closed even when it is empty.
class TStreamWriter {
public:
    QByteArray Bytes;

    void Tag(TValueType type) { Bytes.append(static_cast<char>(type)); }

    // The byte order is little endian whatever the host uses. sizeof(T) decides how many bytes go
    // out, so callers cast to the exact width their tag promises.
    template <class T> void Raw(T value) {
        char data[sizeof(T)];
        qToLittleEndian(value, data);
        Bytes.append(data, sizeof(T));
    }

    // A short string: at most 255 bytes.
    void ShortString(const QByteArray& text) {
        // The length takes one byte, so the cut must come first: a size of 256 would be stored as
        // 0, the same byte that ends a list.
        const QByteArray cut = text.left(255);
        Bytes.append(static_cast<char>(cut.size()));
        Bytes.append(cut);
    }

    // Takes the narrowest form that holds the value, testing from small to large. 100 goes as
    // vaInt8 and one byte; 200 is above 127, so it goes as vaInt16 and the bytes C8 00.
    void Integer(qint64 value) {
        if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max()) {
            Tag(TValueType::vaInt8);
            Raw(static_cast<qint8>(value));
        } else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max()) {
            Tag(TValueType::vaInt16);
            Raw(static_cast<qint16>(value));
        } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
            Tag(TValueType::vaInt32);
            Raw(static_cast<qint32>(value));
        } else {
            Tag(TValueType::vaInt64);
            Raw(value);
        }
    }

    void Ident(const QByteArray& name) {
        Tag(TValueType::vaIdent);
        ShortString(name);
    }

    void Bool(bool value) { Tag(value ? TValueType::vaTrue : TValueType::vaFalse); }

    // A one-byte length reaches 255; from 256 bytes on, the four-byte length is used, so nothing
    // is cut here.
    void ByteString(const QByteArray& text) {
        if (text.size() <= 255) {
            Tag(TValueType::vaString);
            ShortString(text);
            return;
        }
        Tag(TValueType::vaLString);
        Raw(static_cast<qint32>(text.size()));
        Bytes.append(text);
    }

    // Plain ASCII text goes as a byte string, anything else as UTF-16.
    void WideString(const QString& text) {
        const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            ByteString(text.toLatin1());
            return;
        }
        Tag(TValueType::vaWString);
        // The count is in UTF-16 units: a surrogate pair counts as two.
        Raw(static_cast<qint32>(text.size()));
        for (const QChar c : text)
            Raw(static_cast<quint16>(c.unicode()));
    }

    // An 80-bit extended: sign and 15-bit exponent (bias 16383), then a 64-bit mantissa whose top bit
    // is the integer bit.
    void Extended(double value) {
        Tag(TValueType::vaExtended);
        quint64 mantissa = 0;
        quint16 exponent = 0;
        if (std::isnan(value)) {
            exponent = 0x7FFF;
            mantissa = 0xC000000000000000ULL;
        } else if (std::isinf(value)) {
            exponent = 0x7FFF;
            mantissa = 0x8000000000000000ULL;
        } else if (value != 0) {
            int binaryExponent = 0;
            // For 1.0 this gives 0.5 and exponent 1. The mantissa becomes 0.5 * 2^64, which is
            // just the top bit, and the exponent 1 - 1 + 16383 = 16383. One is taken off because
            // the format's mantissa lies in [1, 2), twice what frexp returns.
            const double fraction = std::frexp(std::fabs(value), &binaryExponent); // in [0.5, 1)
            mantissa = static_cast<quint64>(std::ldexp(fraction, 64));
            exponent = static_cast<quint16>(binaryExponent - 1 + 16383);
        }
        // Read from the sign bit, not by comparing with 0, so that -0.0 keeps its sign.
        if (std::signbit(value))
            exponent |= 0x8000;
        Raw(mantissa);
        Raw(exponent);
    }

    void Single(float value) {
        Tag(TValueType::vaSingle);
        quint32 bits;
        std::memcpy(&bits, &value, sizeof bits);
        Raw(bits);
    }

    void Color(const QColor& color) {
        const qint32 number = ColorToNumber(color);
        if (const auto ident = ColorToIdent(number))
            Ident(*ident);
        else
            Integer(number);
    }

    void Set(const QMetaEnum& flags, int bits) {
        Tag(TValueType::vaSet);
        for (int i = 0; i < flags.keyCount(); ++i) {
            const int value = flags.value(i);
            // A single bit ANDed with itself less one gives 0: 4 & 3 is 0, but 6 & 5 is 4. Zero
            // and combined keys are passed over, so a combination is stored as its separate flags.
            const bool singleBit = value != 0 && (value & (value - 1)) == 0;
            if (singleBit && (bits & value) == value)
                ShortString(flags.key(i));
        }
        Bytes.append('\0');
    }

    // Stores a font as five properties with dotted names, so the caller must not write a name or
    // tag of its own first.
    void Font(const QByteArray& name, const QFont& font) {
        ShortString(name + ".Charset");
        Ident("DEFAULT_CHARSET");
        ShortString(name + ".Color");
        Ident("clBlack"); // fonts carry no colour here
        ShortString(name + ".Height");
        Integer(FontHeight(font));
        ShortString(name + ".Name");
        WideString(font.family());
        ShortString(name + ".Style");
        Tag(TValueType::vaSet);
        const int bits = FontStyleBits(font);
        for (int i = 0; i < 4; ++i)
            if (bits & (1 << i))
                ShortString(kFontStyleNames[i]);
        Bytes.append('\0');
    }

    void Properties(const QObject& instance, const QByteArray& prefix, QList<const QObject*>& path);

    // Class name, name, properties, then the named child objects when WithChildren is set.
    void Component(const QObject& instance, bool withChildren, int depth) {
        ShortString(StreamClassName(*instance.metaObject()));
        ShortString(instance.objectName().toUtf8());
        // Each component starts a fresh path, which guards only against cycles among property
        // objects; depth limits the nesting of children.
        QList<const QObject*> path;
        Properties(instance, QByteArray(), path);
        Bytes.append('\0'); // end of the properties
        // At the depth limit the children are left out, but their list is still closed below. A
        // skipped child takes everything under it along.
        if (withChildren && depth < kMaxStreamDepth)
            for (const QObject* child : instance.children())
                if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
                    Component(*child, true, depth + 1); // Qt's own inner objects are not components
        Bytes.append('\0'); // end of the child list
    }
    void Value(const QObject& instance, const QMetaProperty& property, const QByteArray& name, QList<const QObject*>& path);
};

// A property the class declares with a default (Q_CLASSINFO("default Tag", "0")) is left out while it
// holds that value.
bool HoldsDefault(const QObject& instance, const QMetaProperty& property) {
    // The comparison is between texts, so the declared default must be spelled as QVariant writes
    // the value, such as true for a bool.
    const QMetaObject* meta = instance.metaObject();
    const int info = meta->indexOfClassInfo(QByteArray("default ") + property.name());
    return info >= 0 && property.read(&instance).toString() == QString::fromLatin1(meta->classInfo(info).value());
}

void TStreamWriter::Properties(const QObject& instance, const QByteArray& prefix, QList<const QObject*>& path) {
    // path holds the objects now being written, outermost first. Returning before the append keeps
    // it balanced with the removeLast below.
    if (path.contains(&instance) || path.size() >= kMaxStreamDepth)
        return; // an object that refers back to one being written is not written again
    path.append(&instance);
    const QMetaObject* meta = instance.metaObject();
    // Starts past QObject's own properties; objectName already stands in the component's header.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!IsPublishedProperty(meta, i) || !property.isReadable() || HoldsDefault(instance, property))
            continue;
        Value(instance, property, prefix + property.name(), path);
    }
    // Only ancestors may stay in path: an object reached through two sibling properties is written
    // under both.
    path.removeLast();
}

void TStreamWriter::Value(const QObject& instance, const QMetaProperty& property, const QByteArray& name,
                          QList<const QObject*>& path) {
    const QVariant value = property.read(&instance);
    const TTypeKind kind = PropertyKind(property);
    const int type = property.metaType().id();
    // Objects are handled before the writable test below, so the contents of a read-only object
    // property are still stored. A null object leaves no trace, not even its name.
    if (kind == TTypeKind::tkClass) {
        const QObject* child = value.value<QObject*>();
        if (!child)
            return;
        if (const auto* collection = qobject_cast<const TCollection*>(child)) {
            ShortString(name);
            Tag(TValueType::vaCollection);
            // Only the items are stored, not the collection's own properties. Each item is a
            // vaList, its properties and a zero byte; one more zero byte after the last item
            // closes the collection.
            for (int i = 0; i < collection->Count(); ++i) {
                Tag(TValueType::vaList);
                Properties(*collection->Item(i), QByteArray(), path);
                Bytes.append('\0');
            }
            Bytes.append('\0');
        } else {
            // The object is flattened into its owner's list: property Q of the object in P is
            // stored as P.Q, with no entry for P itself.
            Properties(*child, name + '.', path);
        }
        return;
    }
    if (!property.isWritable())
        return; // a value that could not be read back is not stored
    if (type == QMetaType::QFont) {
        Font(name, value.value<QFont>());
        return;
    }
    if (type == QMetaType::QStringList || type == QMetaType::QByteArrayList) {
        ShortString(name + ".Strings");
        Tag(TValueType::vaList);
        // A list of Shift-JIS lines goes as the byte strings it holds, so that every byte comes back.
        if (type == QMetaType::QByteArrayList)
            for (const QByteArray& line : value.value<QByteArrayList>())
                ByteString(line);
        else
            for (const QString& line : value.toStringList())
                WideString(line);
        Bytes.append('\0');
        return;
    }
    // The name goes out before it is known whether the kind has a stream form; start marks where
    // to cut back to if it has none.
    const qsizetype start = Bytes.size();
    ShortString(name);
    switch (kind) {
    case TTypeKind::tkInteger:
        // A cursor value without a name falls through to its number, as does any integer property
        // that is not a cursor.
        if (const auto ident = IsCursorProperty(property) ? ScreenCursors::CursorToIdent(value.toInt()) : std::nullopt)
            Ident(ident->toLatin1());
        else
            Integer(value.toLongLong());
        return;
    case TTypeKind::tkEnumeration:
        if (type == QMetaType::Bool) {
            Bool(value.toBool());
        } else {
            // valueToKey returns null for a value no enumerator has; the number is stored instead.
            const char* key = property.enumerator().valueToKey(value.toInt());
            key ? Ident(key) : Integer(value.toInt());
        }
        return;
    case TTypeKind::tkSet:
        Set(property.enumerator(), value.toInt());
        return;
    case TTypeKind::tkFloat:
        type == QMetaType::Float ? Single(value.toFloat()) : Extended(value.toDouble());
        return;
    case TTypeKind::tkString:
        ByteString(value.toByteArray());
        return;
    case TTypeKind::tkWString:
        WideString(value.toString());
        return;
    default:
        if (type == QMetaType::QColor) {
            Color(value.value<QColor>());
            return;
        }
        Bytes.truncate(start); // events and kinds without a stream form are not stored
        return;
    }
}

} // namespace

// The children are left out, but their list is still present as a lone zero byte.
QByteArray ComponentStreamOf(const QObject& Instance) {
    TStreamWriter writer;
    writer.Bytes.append("TPF0");
    writer.Component(Instance, false, 0);
    return writer.Bytes;
}

QByteArray FormStreamOf(const QObject& Form) {
    TStreamWriter writer;
    writer.Bytes.append("TPF0");
    writer.Component(Form, true, 0);
    writer.Bytes.append('\0'); // end of the component list
    return writer.Bytes;
}

void WriteComponentStream(QIODevice& Stream, const QObject& Instance) { Stream.write(ComponentStreamOf(Instance)); }
