// Reading the binary component stream: the bytes are first parsed whole into values, the values are
// then checked against the object's properties and turned into a list of steps, and only when every
// property passed are the steps run.
#include "engine/ComponentStream.h"

#include "platform/Collection.h"
#include "engine/ComponentStreamParser.h"
#include "engine/PublishedProps.h"
#include "platform/ScreenCursors.h"
#include "engine/StreamIdents.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QMetaEnum>
#include <QStringList>
#include <cmath>
#include <vector>

namespace {

using TFactories = QHash<const QMetaObject*, TCollectionItemFactory>;
// The table is built on the first call, so a registration made while other static objects are
// being initialised still finds it ready.
TFactories& Factories() {
    static TFactories factories;
    return factories;
}

// Tries the class itself first and then its bases, so a derived collection can use its base's
// factory. With no match the result is an empty function, which BindCollection tests for.
TCollectionItemFactory FactoryFor(const QMetaObject* collectionClass) {
    for (const QMetaObject* meta = collectionClass; meta; meta = meta->superClass())
        if (auto it = Factories().constFind(meta); it != Factories().constEnd())
            return *it;
    return {};
}

// Unsigned 64-bit types stop at INT64_MAX because the parser holds integers as signed 64-bit
// values. A type that is not listed gives nullopt, which PropertyValue treats as a misfit.
std::optional<std::pair<qint64, qint64>> IntegerRange(int type) {
    switch (type) {
    case QMetaType::SChar: return std::pair<qint64, qint64>(INT8_MIN, INT8_MAX);
    case QMetaType::UChar: return std::pair<qint64, qint64>(0, UINT8_MAX);
    case QMetaType::Short: return std::pair<qint64, qint64>(INT16_MIN, INT16_MAX);
    case QMetaType::UShort: return std::pair<qint64, qint64>(0, UINT16_MAX);
    case QMetaType::Int: return std::pair<qint64, qint64>(INT32_MIN, INT32_MAX);
    case QMetaType::UInt: return std::pair<qint64, qint64>(0, UINT32_MAX);
    case QMetaType::Long:
    case QMetaType::LongLong: return std::pair<qint64, qint64>(INT64_MIN, INT64_MAX);
    case QMetaType::ULong:
    case QMetaType::ULongLong: return std::pair<qint64, qint64>(0, INT64_MAX);
    default: return std::nullopt;
    }
}

// Key names match without regard to case. An unknown name gives nullopt rather than 0, since 0 may
// be a valid enumeration value.
std::optional<int> EnumValue(const QMetaEnum& enumeration, const QByteArray& name) {
    for (int i = 0; i < enumeration.keyCount(); ++i)
        if (name.compare(enumeration.key(i), Qt::CaseInsensitive) == 0)
            return enumeration.value(i);
    return std::nullopt;
}

// Numbers and names end in the same conversion, so a named colour and its number give the same
// result.
std::optional<QColor> ColorOf(const TStreamValue& value) {
    if (value.IsInteger())
        return NumberToColor(value.Integer);
    if (value.Type != TValueType::vaIdent)
        return std::nullopt;
    const auto number = IdentToColor(value.Bytes);
    return number ? NumberToColor(*number) : std::nullopt;
}

std::optional<int> StyleBits(const TStreamValue& value) {
    if (value.Type != TValueType::vaSet)
        return std::nullopt;
    int bits = 0;
    for (const QByteArray& name : value.Names) {
        const auto* found = std::find_if(std::begin(kFontStyleNames), std::end(kFontStyleNames),
                                         [&](const char* style) { return name.compare(style, Qt::CaseInsensitive) == 0; });
        if (found == std::end(kFontStyleNames))
            return std::nullopt;
        // The position in kFontStyleNames is the bit number: names at positions 0 and 2 give 1 | 4
        // = 5. Reordering that table would change what the bits mean to SetFontStyleBits. An empty
        // set gives 0, which is a value and not a misfit.
        bits |= 1 << (found - std::begin(kFontStyleNames));
    }
    return bits;
}

// The value of a plain property, converted to the property's own type; nullopt when the stream's value
// does not fit the property.
std::optional<QVariant> PropertyValue(const QMetaProperty& property, const TStreamValue& value) {
    const int type = property.metaType().id();
    QVariant result;
    switch (PropertyKind(property)) {
    case TTypeKind::tkEnumeration:
        // Booleans come under the enumeration kind, and have to be caught before the enumerator is
        // asked for, as a bool has none. Only the true and false tags fit; an integer 0 or 1 is
        // refused.
        if (type == QMetaType::Bool) {
            if (value.Type != TValueType::vaTrue && value.Type != TValueType::vaFalse)
                return std::nullopt;
            result = value.Type == TValueType::vaTrue;
        } else if (value.Type == TValueType::vaIdent) {
            const auto number = EnumValue(property.enumerator(), value.Bytes);
            if (!number)
                return std::nullopt;
            result = *number;
        } else if (value.IsInteger() && property.enumerator().valueToKey(static_cast<int>(value.Integer))) {
            result = static_cast<int>(value.Integer);
        } else {
            return std::nullopt;
        }
        break;
    case TTypeKind::tkSet: {
        // One unknown element refuses the whole set, so no partial set is ever stored. An empty
        // set gives 0.
        if (value.Type != TValueType::vaSet)
            return std::nullopt;
        int bits = 0;
        for (const QByteArray& name : value.Names) {
            const auto number = EnumValue(property.enumerator(), name);
            if (!number)
                return std::nullopt;
            bits |= *number;
        }
        result = bits;
        break;
    }
    case TTypeKind::tkInteger: {
        if (value.Type == TValueType::vaIdent && IsCursorProperty(property)) {
            const auto cursor = ScreenCursors::IdentToCursor(QString::fromLatin1(value.Bytes));
            if (!cursor)
                return std::nullopt;
            result = *cursor;
            break;
        }
        const auto range = IntegerRange(type);
        // The range has to be checked here because QVariant's conversion between integer types
        // does not report overflow. A stream value of 300 for an unsigned 8-bit property, for
        // example, exceeds 255 and is refused.
        if (!value.IsInteger() || !range || value.Integer < range->first || value.Integer > range->second)
            return std::nullopt;
        result = value.Integer;
        break;
    }
    case TTypeKind::tkFloat:
        if (!value.IsFloat() && !value.IsInteger())
            return std::nullopt;
        // A whole number may arrive under an integer tag, so 2 stored as an 8-bit integer becomes
        // 2.0.
        result = value.IsFloat() ? value.Number : static_cast<double>(value.Integer);
        break;
    case TTypeKind::tkString:
        if (!value.IsString())
            return std::nullopt;
        result = value.ByteText();
        break;
    case TTypeKind::tkWString:
        if (!value.IsString())
            return std::nullopt;
        result = value.Text();
        break;
    // Of the remaining kinds only a colour can be set as one value. A whole font, for instance, is
    // refused here; its parts go through BindFontPart.
    default:
        if (type != QMetaType::QColor)
            return std::nullopt;
        const auto color = ColorOf(value);
        if (!color)
            return std::nullopt;
        result = *color;
        break;
    }
    // Until now the result has the type of the stream's value, such as int or qint64. Converting
    // it while still checking makes a mismatch refuse the stream before any step runs.
    if (!result.convert(property.metaType()))
        return std::nullopt;
    return result;
}

// Turns the stream's properties into steps that set them, checking everything first.
class TStreamBinder {
public:
    // Filled in stream order and to be run only after every Bind call has returned. The steps hold
    // plain pointers to their targets, which must stay alive until then.
    std::vector<std::function<void()>> Steps;

    void Bind(QObject& target, const std::vector<TStreamProperty>& properties, int depth) {
        for (const TStreamProperty& property : properties)
            BindOne(target, property, depth);
    }

private:
    void BindOne(QObject& target, const TStreamProperty& property, int depth) {
        // For "Reserve.Color" the first round finds Reserve and moves object to the sub-object it
        // returns; the second finds Color there and binds the value. Fonts and string lists are
        // recognised one part before the end, because their last part is not a property that Find
        // could look up.
        const QList<QByteArray> parts = property.Name.split('.');
        QObject* object = &target;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QMetaProperty meta = Find(*object, parts[i], property.Name);
            const int type = meta.metaType().id();
            const bool last = i == parts.size() - 1;
            if (type == QMetaType::QFont && i == parts.size() - 2)
                return BindFontPart(*object, meta, parts.last(), property);
            if ((type == QMetaType::QStringList || type == QMetaType::QByteArrayList) && i == parts.size() - 2 &&
                parts.last().compare("Strings", Qt::CaseInsensitive) == 0)
                return BindStrings(*object, meta, property);
            if (last)
                return BindValue(*object, meta, property, depth);
            // Sub-objects are read now, while binding, so the path follows the objects as they are
            // before any step has run.
            QObject* child = PropertyKind(meta) == TTypeKind::tkClass ? meta.read(object).value<QObject*>() : nullptr;
            // A null sub-object has nothing to set, and the items of a collection can only be
            // given as a whole, so a path cannot lead through either.
            if (!child || qobject_cast<TCollection*>(child))
                Refuse(property.Name);
            object = child;
        }
    }

    static QMetaProperty Find(const QObject& object, const QByteArray& name, const QByteArray& fullName) {
        const QMetaObject* meta = object.metaObject();
        // Starting past QObject's own properties keeps objectName out of reach of the stream. The
        // index i counts from the first base class, as meta->property expects.
        for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (name.compare(property.name(), Qt::CaseInsensitive) == 0 && IsPublishedProperty(meta, i) &&
                PropertyKind(property) != TTypeKind::tkMethod)
                return property;
        }
        Fail(QStringLiteral("unknown property %1").arg(QString::fromLatin1(fullName)));
    }

    [[noreturn]] static void Refuse(const QByteArray& name) {
        Fail(QStringLiteral("property %1 does not take this value").arg(QString::fromLatin1(name)));
    }

    void BindValue(QObject& object, const QMetaProperty& meta, const TStreamProperty& property, int depth) {
        // Objects are never replaced by a stream, so a property of class kind is accepted only as
        // a collection, whose items are exchanged.
        if (PropertyKind(meta) == TTypeKind::tkClass)
            return BindCollection(object, meta, property, depth);
        const auto value = PropertyValue(meta, property.Value);
        if (!value || !meta.isWritable())
            Refuse(property.Name);
        // The converted value and the property are captured by copy, as the step runs after this
        // call and its locals are gone.
        Steps.push_back([target = &object, meta, value = *value] { meta.write(target, value); });
    }

    void BindCollection(QObject& object, const QMetaProperty& meta, const TStreamProperty& property, int depth) {
        // A null property gives a null collection and so an empty factory; the test below then
        // refuses both cases along with an unregistered class.
        auto* collection = qobject_cast<TCollection*>(meta.read(&object).value<QObject*>());
        const TCollectionItemFactory make = collection ? FactoryFor(collection->metaObject()) : TCollectionItemFactory();
        if (!make || property.Value.Type != TValueType::vaCollection || depth >= kMaxStreamDepth)
            Refuse(property.Name);
        // Shared because std::function needs a callable that can be copied, which a vector of
        // unique_ptr is not. It also keeps the new items alive until the steps that point to them
        // have run.
        auto items = std::make_shared<std::vector<std::unique_ptr<TCollectionItem>>>();
        for (const auto& itemProperties : property.Value.CollectionItems) {
            items->push_back(make());
            // Queues the item's own steps ahead of the one that adds it. Each item stays at its
            // address on the heap when the vector grows, so those steps keep valid pointers.
            Bind(*items->back(), itemProperties, depth + 1); // the new items are set before they join
        }
        // The stream's items replace the present ones, so an empty list in the stream leaves the
        // collection empty.
        Steps.push_back([collection, items] {
            collection->BeginUpdate();
            collection->Clear();
            for (auto& item : *items)
                collection->AddItem(std::move(item));
            collection->EndUpdate();
        });
    }

    // One item that is not a string refuses the whole list. An empty list is valid and is written
    // as such.
    void BindStrings(QObject& object, const QMetaProperty& meta, const TStreamProperty& property) {
        if (property.Value.Type != TValueType::vaList || !meta.isWritable())
            Refuse(property.Name);
        const bool bytes = meta.metaType().id() == QMetaType::QByteArrayList;
        QStringList lines;
        QByteArrayList byteLines;
        for (const TStreamValue& item : property.Value.Items) {
            if (!item.IsString())
                Refuse(property.Name);
            if (bytes)
                byteLines << item.ByteText();
            else
                lines << item.Text();
        }
        const QVariant value = bytes ? QVariant::fromValue(byteLines) : QVariant(lines);
        Steps.push_back([target = &object, meta, value] { meta.write(target, value); });
    }

    // The parts of one font gather in one value, written once at the place of its first part.
    void BindFontPart(QObject& object, const QMetaProperty& meta, const QByteArray& part, const TStreamProperty& property) {
        if (!meta.isWritable())
            Refuse(property.Name);
        // The key joins object and property, so two fonts of one object, or the same font property
        // of two objects, stay apart.
        auto& font = FFonts[{&object, meta.propertyIndex()}];
        if (!font) {
            // Starts from the font the object has now, so parts the stream leaves out keep their
            // setting. The step shares this font instead of copying it: with "Font.Name", "Left",
            // "Font.Height" in that order, the height is still in the font that is written ahead
            // of Left.
            font = std::make_shared<QFont>(meta.read(&object).value<QFont>());
            Steps.push_back([target = &object, meta, font] { meta.write(target, *font); });
        }
        const TStreamValue& value = property.Value;
        bool fits = false;
        if (part.compare("Name", Qt::CaseInsensitive) == 0 && value.IsString()) {
            font->setFamily(value.Text());
            fits = true;
        } else if (part.compare("Height", Qt::CaseInsensitive) == 0 && value.IsInteger() && std::abs(value.Integer) < 10000) {
            SetFontHeight(*font, static_cast<int>(value.Integer));
            fits = true;
        } else if (part.compare("Size", Qt::CaseInsensitive) == 0 && value.IsInteger() && value.Integer > 0 && value.Integer < 10000) {
            // QFont accepts only point sizes above zero, so 0 and negative sizes are refused,
            // while a height may be negative.
            font->setPointSize(static_cast<int>(value.Integer));
            fits = true;
        } else if (part.compare("Style", Qt::CaseInsensitive) == 0) {
            const auto bits = StyleBits(value);
            if ((fits = bits.has_value()))
                SetFontStyleBits(*font, *bits);
        } else if (part.compare("Color", Qt::CaseInsensitive) == 0) {
            fits = ColorOf(value).has_value(); // fonts carry no colour here
        } else if (part.compare("Charset", Qt::CaseInsensitive) == 0) {
            // Charset and pitch are checked like any other part but change nothing in the font.
            fits = value.Type == TValueType::vaIdent ? IdentToCharset(value.Bytes).has_value()
                                                     : value.IsInteger() && value.Integer >= 0 && value.Integer <= 255;
        } else if (part.compare("Pitch", Qt::CaseInsensitive) == 0) {
            fits = value.Type == TValueType::vaIdent && IdentToPitch(value.Bytes).has_value();
        }
        // Reached by an unknown part name as well as by a wrong value. A step for this font may
        // already be queued, but the exception keeps it from running.
        if (!fits)
            Refuse(property.Name);
    }

    QHash<QPair<QObject*, int>, std::shared_ptr<QFont>> FFonts;
};

} // namespace

// The table keeps the address of the meta-object, which must therefore last as long as the table.
// Registering a class again replaces its factory.
void RegisterCollectionItemClass(const QMetaObject& CollectionClass, TCollectionItemFactory Make) {
    Factories().insert(&CollectionClass, std::move(Make));
}

namespace {

using TComponentFactories = QHash<QByteArray, TComponentFactory>;
TComponentFactories& ComponentFactories() {
    static TComponentFactories factories;
    return factories;
}

// Makes the objects of a component and its children under Parent, binding their properties into
// Binder; Made keeps everything made, so that a failure can take it all away again.
QObject* MakeComponent(const TStreamComponent& component, QObject* Parent, TStreamBinder& Binder,
                       std::vector<std::unique_ptr<QObject>>& Made) {
    // Registration stores the names in lower case too, which makes the lookup independent of case.
    const auto make = ComponentFactories().constFind(component.ClassName.toLower());
    if (make == ComponentFactories().constEnd())
        Fail(QStringLiteral("the stream holds a %1, which is not read").arg(QString::fromLatin1(component.ClassName)));
    QObject* object = (*make)(Parent);
    // Entered before its children are made, so Made lists parents ahead of their children; the
    // clean-up in ReadComponentList depends on that order.
    Made.emplace_back(object);
    object->setObjectName(QString::fromUtf8(component.Name));
    // Only queues steps. Properties are set once all components exist and have passed their
    // checks, whereas the object name is given at once.
    Binder.Bind(*object, component.Properties, 0);
    for (const TStreamComponent& child : component.Children)
        MakeComponent(child, object, Binder, Made);
    return object;
}

// Reads the stream at the start of Stream into Instance; Length receives the bytes it took.
bool ReadStream(const QByteArray& Stream, QObject& Instance, QString* Error, qsizetype& Length) {
    try {
        TStreamParser parser(Stream);
        parser.Signature();
        const TStreamComponent component = parser.Component(0);
        const QByteArray className = StreamClassName(*Instance.metaObject());
        // The name must be that of the object's own class; a stream of a base or derived class is
        // refused.
        if (component.ClassName.compare(className, Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("the stream holds a %1, not a %2")
                     .arg(QString::fromLatin1(component.ClassName), QString::fromLatin1(className)));
        if (!component.Children.empty())
            Fail(QStringLiteral("the stream holds child components"));
        // The stored name is not applied: the object keeps its own.
        TStreamBinder binder;
        binder.Bind(Instance, component.Properties, 0);
        // Everything that can refuse the stream has happened by now, which is what leaves a
        // refused object unchanged.
        for (const auto& step : binder.Steps)
            step();
        // Set on success only, so after a refusal the caller still has its own starting value.
        // Bytes after the component are not looked at.
        Length = parser.Position();
        return true;
    } catch (const TReadFailure& failure) {
        if (Error)
            *Error = failure.Why;
        return false;
    }
}

} // namespace

void RegisterComponentClass(const QMetaObject& Class, TComponentFactory Make) {
    ComponentFactories().insert(StreamClassName(Class).toLower(), std::move(Make));
}

std::vector<QObject*> ReadComponentList(const QByteArray& Stream, QObject* Parent, const QMetaObject& TopClass,
                                        QString* Error) {
    // Declared outside the try block so that the handler can still take the objects away.
    std::vector<std::unique_ptr<QObject>> made;
    try {
        TStreamParser parser(Stream);
        parser.Signature();
        std::vector<TStreamComponent> components;
        // The list may end without its end marker.
        while (!parser.AtEnd() && parser.PeekByte() != 0) {
            if (components.size() >= kMaxStreamListItems)
                Fail(QStringLiteral("too many components"));
            components.push_back(parser.Component(0));
            // Only top components are held to TopClass; their children may be of any registered
            // class.
            if (components.back().ClassName.compare(StreamClassName(TopClass), Qt::CaseInsensitive) != 0)
                Fail(QStringLiteral("the stream holds a %1, not a %2")
                         .arg(QString::fromLatin1(components.back().ClassName), QString::fromLatin1(StreamClassName(TopClass))));
        }
        // One binder serves all components, so no property of the first is set before the last has
        // been checked.
        TStreamBinder binder;
        std::vector<QObject*> top;
        for (const TStreamComponent& component : components)
            top.push_back(MakeComponent(component, Parent, binder, made));
        for (const auto& step : binder.Steps)
            step();
        // Runs after the steps; until then this vector owns the objects as well and would delete
        // them on a failure.
        for (auto& object : made)
            object.release(); // now owned by their parents, or by the caller
        return top;
    } catch (const TReadFailure& failure) {
        if (Error)
            *Error = failure.Why;
        // Children go before their parents, so that nothing is deleted twice.
        while (!made.empty())
            made.pop_back();
        return {};
    }
}

bool ReadComponentStream(const QByteArray& Stream, QObject& Instance, QString* Error) {
    qsizetype length = 0;
    return ReadStream(Stream, Instance, Error, length);
}

bool ReadComponentStream(QIODevice& Stream, QObject& Instance, QString* Error) {
    const qint64 start = Stream.pos();
    qsizetype length = 0;
    const bool read = ReadStream(Stream.readAll(), Instance, Error, length);
    // Reading took everything to the end of the device, so the position is put back behind the
    // component. If it began at 100 and took 60 bytes, the next read starts at 160; after a
    // refusal length is 0 and the position returns to 100.
    Stream.seek(start + length);
    return read;
}
