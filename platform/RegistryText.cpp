#include "platform/RegistryText.h"

#include <QStringDecoder>
#include <QStringView>

#include <cctype>

namespace {

constexpr int kBytesPerHexLine = 25;

// Every character a hex digit, as the file writes numbers: a sign or a blank, which the toolkit's
// number readers would take, is no digit.
bool IsHexDigits(QStringView text) {
    for (const QChar digit : text)
        if (digit.unicode() >= 0x80 || !std::isxdigit(digit.unicode()))
            return false;
    return true;
}

void AppendQuoted(const QString& text, QByteArray& out) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    escaped += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '"': escaped += QLatin1String("\\\""); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        default:
            if (c.unicode() < 0x20 && c != u'\t')
                escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                escaped += c;
        }
    }
    escaped += u'"';
    out += escaped.toUtf8();
}

void AppendValue(const TRegistryValue& value, QByteArray& out) {
    switch (value.Type) {
    case TRegDataType::rdString:
        AppendQuoted(value.Text, out);
        return;
    case TRegDataType::rdInteger:
        out += "dword:" + QByteArray::number(static_cast<quint32>(value.Number), 16).rightJustified(8, '0');
        return;
    case TRegDataType::rdBinary:
        break;
    }
    static const char kDigits[] = "0123456789abcdef";
    out += "hex:";
    for (qsizetype i = 0; i < value.Data.size(); ++i) {
        if (i > 0)
            out += (i % kBytesPerHexLine == 0) ? ",\\\n  " : ",";
        const auto byte = static_cast<unsigned char>(value.Data[i]);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
}

void WriteKey(const TRegistryKey& key, const QByteArray& path, bool isRoot, QByteArray& out) {
    if (!isRoot || !key.Values.empty()) {
        out += '[' + path + "]\n";
        for (const TRegistryValue& value : key.Values) {
            if (value.Name.isEmpty())
                out += '@';
            else
                AppendQuoted(value.Name, out);
            out += '=';
            AppendValue(value, out);
            out += '\n';
        }
        out += '\n';
    }
    for (const auto& sub : key.SubKeys)
        WriteKey(*sub, path + '\\' + sub->Name.toUtf8(), false, out);
}

// Reads the quoted text whose opening quote is at pos.
// Leaves pos past the closing quote; nullopt when the text is not a complete quoted text.
std::optional<QString> ReadQuoted(QStringView text, qsizetype& pos) {
    if (pos >= text.size() || text[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < text.size(); ++pos) {
        const QChar c = text[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= text.size())
            return std::nullopt;
        switch (text[pos].unicode()) {
        case 'r': out += QLatin1Char('\r'); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 'x': {
            if (pos + 2 >= text.size() || !IsHexDigits(text.mid(pos + 1, 2)))
                return std::nullopt;
            const int code = text.mid(pos + 1, 2).toInt(nullptr, 16);
            out += QChar(code);
            pos += 2;
            break;
        }
        default: out += text[pos];
        }
    }
    return std::nullopt;
}

std::optional<TRegistryValue> ParseValue(QStringView line) {
    TRegistryValue value;
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        auto name = ReadQuoted(line, pos);
        if (!name || name->isEmpty())
            return std::nullopt;
        value.Name = *name;
    }
    if (pos >= line.size() || line[pos] != u'=')
        return std::nullopt;
    const QStringView data = line.mid(pos + 1);
    if (data.startsWith(u'"')) {
        qsizetype at = 0;
        auto text = ReadQuoted(data, at);
        if (!text || at != data.size())
            return std::nullopt;
        value.Text = *text;
        return value;
    }
    if (data.startsWith(QLatin1String("dword:"))) {
        const QStringView digits = data.mid(6);
        value.Type = TRegDataType::rdInteger;
        if (digits.size() != 8 || !IsHexDigits(digits))
            return std::nullopt;
        value.Number = static_cast<qint32>(digits.toUInt(nullptr, 16));
        return value;
    }
    if (!data.startsWith(QLatin1String("hex:")))
        return std::nullopt;
    value.Type = TRegDataType::rdBinary;
    const QStringView bytes = data.mid(4);
    if (bytes.isEmpty())
        return value;
    // Two hex digits a byte, commas between, blanks allowed around each pair; walked in place, as a
    // value can hold megabytes.
    value.Data.reserve(bytes.size() / 3 + 1);
    for (qsizetype at = 0; at <= bytes.size();) {
        qsizetype end = bytes.indexOf(u',', at);
        if (end < 0)
            end = bytes.size();
        const QStringView part = bytes.mid(at, end - at).trimmed();
        if (part.size() != 2 || !IsHexDigits(part))
            return std::nullopt;
        value.Data.append(static_cast<char>(part.toInt(nullptr, 16)));
        at = end + 1;
    }
    return value;
}

} // namespace

QByteArray HiveToText(const TRegistryKey& Root, const QString& HiveName) {
    QByteArray out = "; " + HiveName.toUtf8() + ": settings of the Quillet programs, one [key] a section.\n\n";
    WriteKey(Root, HiveName.toUtf8(), true, out);
    return out;
}

std::unique_ptr<TRegistryKey> HiveFromText(const QByteArray& Text, const QString& HiveName, bool* Damaged) {
    auto root = std::make_unique<TRegistryKey>();
    TRegistryKey* current = nullptr;
    // Stateless, so that a character the text is cut inside counts as bad bytes instead of being
    // held back for input that never comes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = decoder.decode(Text);
    bool skipped = decoder.hasError();
    const QStringList lines = whole.split(QLatin1Char('\n'));
    // A whole file ends with the blank line after its last key; a file cut short, inside a line or
    // between the lines of a key, does not, nor does one that holds nothing but a byte-order mark.
    const bool cutInLine = !Text.isEmpty() && !lines.last().isEmpty();
    const bool endsWithBlankLine = lines.size() >= 2 && !cutInLine && lines[lines.size() - 2].trimmed().isEmpty();
    if (!Text.isEmpty() && !endsWithBlankLine)
        skipped = true;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QStringList path = line.mid(1, line.size() - 2).split(QLatin1Char('\\'));
            current = path.first().compare(HiveName, Qt::CaseInsensitive) == 0 ? root.get() : nullptr;
            for (qsizetype k = 1; current && k < path.size(); ++k) {
                if (path[k].isEmpty())
                    continue;
                TRegistryKey* sub = current->SubKey(path[k]);
                current = sub ? sub : &current->AddSubKey(path[k]);
            }
            continue;
        }
        // A binary value goes on over the lines that end in a backslash, joined in place. Unlike a
        // quoted text or a number it shows no end of its own: one the file ends inside is not whole.
        bool wholeValue = true;
        if (line.contains(QLatin1String("=hex:"))) {
            while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
                line.chop(1);
                line += QStringView(lines[++i]).trimmed();
            }
            wholeValue = !(cutInLine && i + 1 == lines.size());
        }
        auto value = current && wholeValue ? ParseValue(line) : std::nullopt;
        if (!value) {
            skipped = true;
            continue;
        }
        if (current->Value(value->Name))
            continue;
        current->Values.push_back(std::move(*value));
    }
    if (Damaged)
        *Damaged = skipped;
    return root;
}
