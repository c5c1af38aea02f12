/*
 * Implements two settings back ends behind one interface, and the functions that open them. The
 * registry one opens the section's key anew for each call and leaves Commit empty, while the INI
 * one changes the copy in FIni and sets FChanged, so its changes reach the file only through
 * Commit. Values cross the interface as code page 932 bytes: the registry side converts them to
 * and from QString, the INI side converts section and ident names instead. Binary data in the INI
 * file is spread over numbered hex lines, which NumberedIdent recognises when old ones must go.
 */
#include "base/store/SettingsBackEnds.h"

#include "platform/Cp932.h"
#include "base/store/IntegerText.h"
#include "platform/ProfileIni.h"
#include "engine/StoreComponent.h"
#include "platform/TStringList.h"

#include <QBuffer>
#include <QDebug>

namespace {

std::string BackEndBytes(const QString& Text) { return cp932::FromUnicode(Text); }

class TRegistryBackEnd : public TSettingsBackEnd {
public:
    // The key is made by the first write under it: a read of a missing key finds nothing and leaves
    // the settings file as it is.
    explicit TRegistryBackEnd(const QString& Key)
        : FRoot(Key.startsWith(QLatin1Char('\\')) ? Key : QLatin1Char('\\') + Key) {}

    std::optional<std::string> Read(const QString& Section, const QString& Ident) override {
        // Open is inside the try as well, so a registry error of either step becomes a warning and
        // nullopt, and the caller treats the setting as missing.
        try {
            if (!Open(Section, false) || !FRegistry.ValueExists(Ident))
                return std::nullopt;
            return cp932::FromUnicode(FRegistry.ReadString(Ident));
        } catch (const ERegistryException& Error) {
            qWarning().noquote() << "A setting was not read:" << Error.what();
            return std::nullopt;
        }
    }

    void Write(const QString& Section, const QString& Ident, const std::string& Value) override {
        if (!Open(Section, true))
            throw ERegistryException("cannot make the registry key " + Section.toStdString());
        FRegistry.WriteString(Ident, cp932::ToUnicode(Value));
    }

    void Delete(const QString& Section, const QString& Ident) override {
        // Opened without creating: deleting from a section that does not exist must not leave an
        // empty key behind.
        if (Open(Section, false))
            FRegistry.DeleteValue(Ident);
    }

    QStringList Idents(const QString& Section) override {
        return Open(Section, false) ? FRegistry.GetValueNames() : QStringList();
    }

    bool ReadStream(const QString& Section, const QString& Ident, QIODevice& Stream) override {
        return ReadStreamFromRegistry(Stream, FRoot, Section, Ident);
    }

    void WriteStream(const QString& Section, const QString& Ident, QIODevice& Stream) override {
        WriteStreamToRegistry(Stream, FRoot, Section, Ident);
    }

private:
    // Joins root and section, so the key "App" and the section "Main" open "\App\Main".
    bool Open(const QString& Section, bool Create) { return FRegistry.OpenKey(FRoot + u'\\' + Section, Create); }

    TRegistry FRegistry{HKEY_CURRENT_USER};
    QString FRoot;
};

class TIniBackEnd : public TSettingsBackEnd {
public:
    explicit TIniBackEnd(const QString& FileName) : FIni(FileName) {}

    std::optional<std::string> Read(const QString& Section, const QString& Ident) override {
        const std::string section = BackEndBytes(Section);
        const std::string ident = BackEndBytes(Ident);
        // Tells a missing ident from one stored with an empty value, which ReadString's empty
        // default alone could not do.
        if (!FIni.ValueExists(section, ident))
            return std::nullopt;
        return FIni.ReadString(section, ident, std::string());
    }

    void Write(const QString& Section, const QString& Ident, const std::string& Value) override {
        FIni.WriteString(BackEndBytes(Section), BackEndBytes(Ident), Value);
        FChanged = true;
    }

    void Delete(const QString& Section, const QString& Ident) override {
        FIni.DeleteKey(BackEndBytes(Section), BackEndBytes(Ident));
        // Set even when the ident was not there, so the next Commit writes the file regardless.
        FChanged = true;
    }

    QStringList Idents(const QString& Section) override {
        TStringList keys;
        FIni.ReadSection(BackEndBytes(Section), keys);
        QStringList idents;
        for (int i = 0; i < keys.Count(); ++i)
            idents << cp932::ToUnicode(keys.Get(i));
        return idents;
    }

    // Hex lines: Ident + "_c" holds their count, Ident + "_d" + n line n.
    bool ReadStream(const QString& Section, const QString& Ident, QIODevice& Stream) override {
        // The count decides whether an entry exists: without it, leftover numbered lines are
        // ignored and the stream gets nothing.
        const std::optional<std::string> countText = Read(Section, Ident + QStringLiteral("_c"));
        if (!countText)
            return true;
        const std::optional<int> count = TextToInteger(*countText);
        // Checked before the loop, so a damaged count cannot drive a huge number of reads.
        if (!count || *count < 0 || *count > kMaxStreamHexLines)
            return false;
        std::vector<std::string> lines;
        for (int n = 0; n < *count; ++n) {
            std::optional<std::string> line = Read(Section, Ident + QStringLiteral("_d") + QString::number(n));
            if (!line)
                return false;
            lines.push_back(std::move(*line));
        }
        // Decoded into a buffer first, because a bad line may turn up after good ones and the
        // caller's stream must stay untouched then.
        QBuffer bytes;
        bytes.open(QIODevice::ReadWrite);
        if (!HexLinesToStream(lines, bytes))
            return false;
        Stream.write(bytes.data());
        return true;
    }

    void WriteStream(const QString& Section, const QString& Ident, QIODevice& Stream) override {
        std::vector<std::string> lines;
        StreamToHexLines(Stream, lines);
        const int count = static_cast<int>(lines.size());
        const QString linePrefix = Ident + QStringLiteral("_d");
        // Removes the tail of a longer earlier entry: with five old lines and three new ones,
        // "_d3" and "_d4" go. Other idents give -1, which is below any count. Idents returns its
        // own list, so deleting does not disturb the loop.
        for (const QString& ident : Idents(Section))
            if (NumberedIdent(ident, linePrefix) >= count)
                Delete(Section, ident);
        // With no lines the count is 0, so the loop above has already removed every numbered line
        // and only the count ident remains.
        if (lines.empty()) {
            Delete(Section, Ident + QStringLiteral("_c"));
            return;
        }
        Write(Section, Ident + QStringLiteral("_c"), std::to_string(count));
        for (int n = 0; n < count; ++n)
            Write(Section, linePrefix + QString::number(n), lines[static_cast<std::size_t>(n)]);
    }

    void Commit() override {
        if (FChanged && !FIni.UpdateFile())
            throw EIniFileException("cannot write the settings file " + FIni.FileName().toStdString());
        // Reached only after a successful write or when nothing changed; after a failure the flag
        // stays set and a later Commit tries again.
        FChanged = false;
    }

private:
    TMemIniFileW FIni;
    bool FChanged = false;
};

} // namespace

std::unique_ptr<TSettingsBackEnd> OpenRegistryBackEnd(const QString& Key) {
    return std::make_unique<TRegistryBackEnd>(Key);
}

std::unique_ptr<TSettingsBackEnd> OpenIniBackEnd(const QString& FileName) {
    return std::make_unique<TIniBackEnd>(FileName);
}

int NumberedIdent(const QString& Ident, const QString& Prefix) {
    if (Ident.size() <= Prefix.size() || !Ident.startsWith(Prefix, Qt::CaseInsensitive))
        return -1;
    const QStringView digits = QStringView(Ident).mid(Prefix.size());
    if (digits.size() > 1 && digits.front() == u'0')
        return -1;
    // Rejects signs and spaces, which toInt would accept.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int n = digits.toInt(&ok);
    // Digits too large for an int fail the conversion and give -1 too.
    return ok ? n : -1;
}
