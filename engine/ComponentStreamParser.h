/*
 * Walks a byte array once from front to back and builds a tree: a component holds named properties
 * and child components, a property holds a value, and a value may hold further values or whole
 * property lists. The caller reads the signature first and then asks for components. Those calls
 * share one position that only moves forward, so their order must follow the layout of the bytes.
 * Any broken bound or early end leaves by exception, and the half-built tree is dropped with it.
 */
#pragma once
// The first half of reading a component stream: the bytes parsed whole into values, within the
// reader's bounds, before anything is matched against an object.
#include "engine/ComponentStream.h"

#include "platform/Cp932.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

// Thrown inside the reader when a stream cannot be read; the public functions turn it into false.
struct TReadFailure {
    QString Why;
};

// Never returns, so a function that owes its caller a value can end in this call without a return
// statement, as Find does in the reader.
[[noreturn]] inline void Fail(const QString& why) { throw TReadFailure{why}; }

struct TStreamProperty;

// Type decides which field holds the data; the others keep their defaults. For true, false and nil
// the tag is the whole value.
struct TStreamValue {
    TValueType Type = TValueType::vaNull;
    qint64 Integer = 0;
    double Number = 0;
    QByteArray Bytes; // byte strings, identifiers, UTF-8 strings, binary data
    QString Wide;
    QList<QByteArray> Names; // set elements
    std::vector<TStreamValue> Items;
    std::vector<std::vector<TStreamProperty>> CollectionItems;

    bool IsInteger() const {
        return Type == TValueType::vaInt8 || Type == TValueType::vaInt16 || Type == TValueType::vaInt32 ||
               Type == TValueType::vaInt64;
    }
    // Currency and date values are parsed into Number too, but count as neither float nor integer,
    // so the reader's PropertyValue turns them down.
    bool IsFloat() const {
        return Type == TValueType::vaExtended || Type == TValueType::vaSingle || Type == TValueType::vaDouble;
    }
    bool IsString() const {
        return Type == TValueType::vaString || Type == TValueType::vaLString || Type == TValueType::vaWString ||
               Type == TValueType::vaUTF8String;
    }
    QString Text() const {
        if (Type == TValueType::vaWString)
            return Wide;
        if (Type == TValueType::vaUTF8String)
            return QString::fromUtf8(Bytes);
        return cp932::ToUnicode(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
    }
    // A byte string comes back untouched. A wide or UTF-8 string is decoded by Text first and then
    // encoded in code page 932.
    QByteArray ByteText() const {
        if (Type == TValueType::vaString || Type == TValueType::vaLString)
            return Bytes;
        const std::string bytes = cp932::FromUnicode(Text());
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
};

struct TStreamProperty {
    QByteArray Name;
    TStreamValue Value;
};

struct TStreamComponent {
    QByteArray ClassName;
    QByteArray Name;
    std::vector<TStreamProperty> Properties;
    std::vector<TStreamComponent> Children;
};

class TStreamParser {
public:
    // Keeps a reference, not a copy, so the caller's bytes must outlive the parser.
    explicit TStreamParser(const QByteArray& data) : FData(data) {}

    qsizetype Position() const { return FPos; }

    void Signature() {
        if (Take(4) != "TPF0")
            Fail(QStringLiteral("not a component stream"));
    }

    bool AtEnd() const { return FPos >= FData.size(); }
    quint8 Byte() { return static_cast<quint8>(Take(1)[0]); }
    quint8 PeekByte() const {
        if (FPos >= FData.size())
            Fail(QStringLiteral("the stream ends too early"));
        return static_cast<quint8>(FData[FPos]);
    }

    // At most 255 bytes, since one byte gives the length. A length of 0 yields the empty name that
    // closes property lists and sets.
    QByteArray ShortString() { return Take(Byte()); }

    // One component: an optional prefix byte 0xF0 + flags (with flag 2 a child position follows), the
    // class name, the name, the properties and the child components up to their end marker.
    TStreamComponent Component(int depth) {
        Nested(depth);
        // Byte consumes the prefix only when the first test holds; otherwise the peeked byte is
        // the length of the class name and must stay. With 0xF2 a position value follows and is
        // read and dropped, with 0xF1 none follows. A class name of 240 bytes or more would
        // therefore be taken for a prefix.
        if ((PeekByte() & 0xF0) == 0xF0 && (Byte() & 0x02))
            Value(depth);
        TStreamComponent component;
        component.ClassName = ShortString();
        component.Name = ShortString();
        component.Properties = Properties(depth);
        while (PeekByte() != 0) {
            Count(component.Children.size());
            component.Children.push_back(Component(depth + 1));
        }
        // Steps over the end marker of the children. Left unread, it would look to the caller's
        // loop like the end of its own list.
        Byte();
        return component;
    }

    // Properties up to the empty name that closes them.
    std::vector<TStreamProperty> Properties(int depth) {
        std::vector<TStreamProperty> properties;
        for (QByteArray name = ShortString(); !name.isEmpty(); name = ShortString()) {
            if (properties.size() >= kMaxStreamListItems)
                Fail(QStringLiteral("too many properties"));
            properties.push_back({name, Value(depth)});
        }
        return properties;
    }

    TStreamValue Value(int depth) {
        TStreamValue value;
        const quint8 tag = Byte();
        if (tag > static_cast<quint8>(TValueType::vaDouble))
            Fail(QStringLiteral("unknown value type %1").arg(tag));
        value.Type = static_cast<TValueType>(tag);
        switch (value.Type) {
        case TValueType::vaNull:
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil:
            break;
        case TValueType::vaList:
            Nested(depth);
            while (PeekByte() != 0) {
                Count(value.Items.size());
                value.Items.push_back(Value(depth + 1));
            }
            Byte();
            break;
        case TValueType::vaInt8: value.Integer = Raw<qint8>(); break;
        case TValueType::vaInt16: value.Integer = Raw<qint16>(); break;
        case TValueType::vaInt32: value.Integer = Raw<qint32>(); break;
        case TValueType::vaInt64: value.Integer = Raw<qint64>(); break;
        case TValueType::vaExtended: value.Number = Extended(); break;
        case TValueType::vaSingle: value.Number = Float<quint32, float>(); break;
        case TValueType::vaDouble:
        case TValueType::vaDate: value.Number = Float<quint64, double>(); break;
        case TValueType::vaCurrency: value.Number = static_cast<double>(Raw<qint64>()) / 10000.0; break;
        case TValueType::vaString:
        case TValueType::vaIdent: value.Bytes = ShortString(); break;
        case TValueType::vaLString:
        case TValueType::vaUTF8String:
        case TValueType::vaBinary: value.Bytes = Take(Length(1)); break;
        case TValueType::vaWString: {
            const QByteArray units = Take(Length(2) * 2);
            value.Wide.resize(units.size() / 2);
            for (qsizetype i = 0; i < value.Wide.size(); ++i)
                value.Wide[i] = QChar(qFromLittleEndian<quint16>(units.constData() + 2 * i));
            break;
        }
        case TValueType::vaSet:
            for (QByteArray name = ShortString(); !name.isEmpty(); name = ShortString()) {
                Count(static_cast<std::size_t>(value.Names.size()));
                value.Names.append(name);
            }
            break;
        case TValueType::vaCollection:
            Nested(depth);
            while (PeekByte() != 0) {
                Count(value.CollectionItems.size());
                // An item may carry its index first; it places nothing here.
                if (PeekByte() >= static_cast<quint8>(TValueType::vaInt8) && PeekByte() <= static_cast<quint8>(TValueType::vaInt32))
                    Value(depth + 1);
                if (Byte() != static_cast<quint8>(TValueType::vaList))
                    Fail(QStringLiteral("a collection item is not a list"));
                // Properties consumes the empty name that ends this item, so a zero byte seen next
                // by the loop ends the collection itself.
                value.CollectionItems.push_back(Properties(depth + 1));
            }
            Byte();
            break;
        }
        return value;
    }

private:
    QByteArray Take(qsizetype count) {
        // Compares with the bytes that remain instead of adding count to the position, so the test
        // itself cannot overflow.
        if (count < 0 || count > FData.size() - FPos)
            Fail(QStringLiteral("the stream ends too early"));
        const QByteArray bytes = FData.mid(FPos, count);
        FPos += count;
        return bytes;
    }

    template <class T> T Raw() { return qFromLittleEndian<T>(Take(sizeof(T)).constData()); }

    template <class TBits, class TFloat> double Float() {
        const TBits bits = Raw<TBits>();
        TFloat value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // The mantissa carries its leading 1 explicitly, so it is scaled as a 64-bit integer, hence
    // the extra 63. For 2.5 the exponent is 16384 and the mantissa 2.5 * 2^62; 16384 - 16383 - 63
    // = -62 gives 2.5 back. With the highest exponent, the shift drops that leading bit: remaining
    // bits mean NaN, none mean infinity.
    double Extended() {
        const quint64 mantissa = Raw<quint64>();
        const quint16 signAndExponent = Raw<quint16>();
        const int exponent = signAndExponent & 0x7FFF;
        const double sign = (signAndExponent & 0x8000) ? -1.0 : 1.0;
        if (exponent == 0x7FFF)
            return (mantissa << 1) ? std::numeric_limits<double>::quiet_NaN() : sign * HUGE_VAL;
        if (exponent == 0 && mantissa == 0)
            return sign * 0.0;
        return sign * std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
    }

    // A 32-bit length of units of unitSize bytes, within the string bound.
    qsizetype Length(int unitSize) {
        const qint32 length = Raw<qint32>();
        // The product is taken in 64 bits so that a huge length cannot wrap past the test. The
        // bound counts bytes: a wide string may have 524288 units, half of what a byte string may
        // have.
        if (length < 0 || static_cast<qint64>(length) * unitSize > kMaxStreamString)
            Fail(QStringLiteral("a string or data block is too long"));
        return length;
    }

    // Must run before an item is added: it passes at 65535 items and fails at 65536, so a list
    // never exceeds the bound.
    static void Count(std::size_t items) {
        if (items >= kMaxStreamListItems)
            Fail(QStringLiteral("a list is too long"));
    }

    // Guards the recursion, and so the call stack: depths 0 to 15 pass, 16 fails.
    static void Nested(int depth) {
        if (depth >= kMaxStreamDepth)
            Fail(QStringLiteral("lists are nested too deeply"));
    }

    const QByteArray& FData;
    qsizetype FPos = 0;
};
