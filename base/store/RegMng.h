#pragma once
// The typed settings store. Every setting is registered once as a named item (name, section, ident,
// default text); code then asks the manager for the item's filer by name and reads or writes it as a
// string, wide string, Boolean, integer, font, string list, stream or stored component. The values
// live in the registry under HKEY_CURRENT_USER\RegDir, or in an INI file (settings export and import),
// as RegType says; every read or write opens its back end and closes it before it returns, unless a
// transaction of the manager groups them.
//
// A value that cannot be read (missing, of another registry type, not a number, not a colour, a count
// out of bounds) reads as that item's default; the rest of a load goes on.
#include "platform/Collection.h"
#include "platform/TStrings.h"

#include <QFont>
#include <QIODevice>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class TRegManager;
class TRegistryTransaction;
class TSettingsBackEnd;

class TRegItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Section READ Section WRITE SetSection)
    Q_PROPERTY(QString Ident READ Ident WRITE SetIdent)
    Q_PROPERTY(QString DefaultValue READ DefaultValue WRITE SetDefaultValue)
public:
    using TCollectionItem::TCollectionItem;

    // The name code asks for the item by, compared without regard to case.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }
    // The registry subkey under the store's key, or the INI section.
    const QString& Section() const { return FSection; }
    void SetSection(const QString& Value) { FSection = Value; }
    // The value name or INI key; also the first part of the keys of fonts, lists and streams.
    const QString& Ident() const { return FIdent; }
    void SetIdent(const QString& Value) { FIdent = Value; }
    // The text read when nothing is stored.
    const QString& DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(const QString& Value) { FDefaultValue = Value; }

    // Copies the four texts of another item; anything else is ignored.
    void Assign(const QObject* Source);

private:
    QString FName;
    QString FSection;
    QString FIdent;
    QString FDefaultValue;
};

class TRegItems : public TCollection {
    Q_OBJECT
public:
    using TCollection::TCollection;

    // Appends a new empty item.
    TRegItem* Add();
    virtual TRegItem* GetItem(int Index) const;
    virtual void SetItem(int Index, const TRegItem& Value);
    // The first item, in registration order, whose name equals Name without regard to case; null.
    virtual TRegItem* FindByName(const QString& Name) const;
};

// A font as the store keeps it: what a QFont holds (face, point size, style) plus the colour number
// and the character set, which a QFont has no place for.
struct TFontSetting {
    QFont Font;
    qint32 Color = 0; // clBlack
    int Charset = 1;  // DEFAULT_CHARSET
};

// Reads and writes of the item GetFiler bound, and raw reads and writes at any section and ident. With
// no item bound the typed operations do nothing: reads give an empty string, 0, false or an empty wide
// string, and fonts, lists, streams and controls are left as they are.
class TRegFiler {
public:
    explicit TRegFiler(TRegManager& Manager) : FManager(Manager) {}
    virtual ~TRegFiler() = default;
    TRegFiler(const TRegFiler&) = delete;
    TRegFiler& operator=(const TRegFiler&) = delete;

    TRegItem* Item() const { return FItem; }
    void Bind(TRegItem* Item) { FItem = Item; }

    // Empty sections or idents are neither read nor written (a read gives its default).
    virtual std::string ReadStringAt(const QString& Section, const QString& Ident, const std::string& Default);
    virtual void WriteStringAt(const QString& Section, const QString& Ident, const std::string& Value);
    // Wide values are stored as UTF-7; a stored text that is no UTF-7 reads as the default.
    virtual QString ReadWideStringAt(const QString& Section, const QString& Ident, const QString& Default);
    virtual void WriteWideStringAt(const QString& Section, const QString& Ident, const QString& Value);
    // Stored as "0" or "1". The default text is "1" when DefaultValue is "1", "TRUE" or "YES" (any
    // case), else "0". The text read (or that default) counts as an integer, 0 when it is none, and
    // its lowest byte decides: a stored "TRUE" or "256" reads false, "2" true.
    virtual bool ReadBool();
    virtual void WriteBool(bool Value);
    // Decimal text, DefaultValue when nothing is stored; a text that is no integer (stored or
    // default) reads 0. Leading blanks are allowed, as is "$" for hexadecimal.
    virtual int ReadInteger();
    virtual void WriteInteger(int Value);
    virtual std::string ReadString();
    virtual void WriteString(const std::string& Value);
    // True when the bound item is stored and its stored text is Value, as WriteString (or WriteBool,
    // WriteInteger) stores it.
    bool Holds(const std::string& Value);
    // Ident + "_FontName", "_FontSize", "_FontColor" (ColorToString), "_FontStyle" (bold 1, italic 2,
    // underline 4, strike-out 8) and "_FontCharset"; a part missing keeps the font's own. A size that is
    // no integer keeps the font's size, a style that is none gives no style, a charset that is none 0.
    virtual void ReadFont(TFontSetting* Font);
    virtual void WriteFont(const TFontSetting* Font);
    // Ident + "_ItemCount" and Ident + "_Item" + n. Reading clears the list; a missing count or one
    // that is no integer reads as 0, and no more lines are read than the section holds keys (a line
    // missing below the count reads empty). Writing removes the lines past the new end, and the count
    // of an empty list.
    virtual void ReadStrings(TStrings* List);
    virtual void WriteStrings(const TStrings* List);
    // A binary registry value, or INI hex lines Ident + "_c" and Ident + "_d" + n. Reading appends the
    // stored bytes at the stream's position; a damaged entry leaves the stream as it was.
    virtual void ReadStream(QIODevice* Stream);
    virtual void WriteStream(QIODevice* Stream);
    // Replaces Control by the stored copy (see ReadControlFromStream); nothing when none is stored or
    // the stored one cannot be read.
    virtual void ReadComponent(QObject*& Control);
    // Stores the component's stream; forms (dialogs and main windows) are never stored.
    virtual void WriteComponent(const QObject* Component);

    QString ReadWideString();
    void WriteWideString(const QString& Value);
    void DeleteKeyAt(const QString& Section, const QString& Ident);

    // The back ends of the manager's current mode; null, after the error box, when the mode is another
    // or its key or file name is empty.
    std::unique_ptr<TSettingsBackEnd> CreateRegIni();
    std::unique_ptr<TSettingsBackEnd> CreateIni();

private:
    // Runs Use on the back end of the current mode, then makes its changes lasting. Nothing runs when
    // no back end can be made; a read that cannot open its back end counts as finding nothing.
    void WithBackEnd(bool Writes, const std::function<void(TSettingsBackEnd&)>& Use);
    std::optional<std::string> ReadItemText();

    TRegManager& FManager;
    TRegItem* FItem = nullptr;
};

class TRegManager : public QObject {
    Q_OBJECT
public:
    enum TRegType { rtReg, rtIni };
    Q_ENUM(TRegType)

private:
    Q_PROPERTY(QString IniFileName READ IniFileName WRITE SetIniFileName)
    Q_PROPERTY(QString RegDir READ RegDir WRITE SetRegDir)
    Q_PROPERTY(TRegItems* RegItems READ RegItems)
    Q_PROPERTY(TRegType RegType READ RegType WRITE SetRegType)

public:
    explicit TRegManager(QObject* Owner = nullptr);
    ~TRegManager() override;

    const QString& IniFileName() const { return FIniFileName; }
    void SetIniFileName(const QString& Value) { FIniFileName = Value; }
    // A key path under HKEY_CURRENT_USER, such as "\Software\Morva\Quillet".
    const QString& RegDir() const { return FRegDir; }
    void SetRegDir(const QString& Value) { FRegDir = Value; }
    TRegItems* RegItems() const { return FRegItems.get(); }
    TRegType RegType() const { return FRegType; }
    void SetRegType(TRegType Value) { FRegType = Value; }

    // Binds the manager's one filer to the item of that name and returns it; an unknown name shows an
    // error box and binds no item.
    TRegFiler& GetFiler(const QString& Name);

    // Shows an error text; by default the standard error box.
    std::function<void(const QString&)> ShowErrorBox;

    // Groups the reads and writes of one save or load into one transaction of the store, until Commit:
    // in registry mode the hive stays locked, is read at most once and written once (see
    // TRegistryHive); in INI mode the file is read once and written once. What is not committed when
    // the object goes is dropped, so that a save that fails halfway leaves the stored settings as they
    // were. Transactions nest: only the outermost one stores. A change of mode inside one is allowed.
    class TTransaction {
    public:
        explicit TTransaction(TRegManager& Manager);
        ~TTransaction();
        TTransaction(const TTransaction&) = delete;
        TTransaction& operator=(const TTransaction&) = delete;

        // Raises when the changes cannot be stored; they are then lost.
        void Commit();

    private:
        TRegManager& FManager;
        std::unique_ptr<TRegistryTransaction> FRegistry;
        bool FOpen = true;
    };

protected:
    // Makes the filer on the first GetFiler.
    virtual std::unique_ptr<TRegFiler> CreateFiler();

private:
    friend class TRegFiler;
    // The INI back end shared by the operations of the open transaction; null outside one, in
    // registry mode or without a file name.
    TSettingsBackEnd* TransactionBackEnd();
    void EndTransaction(bool Commit);

    int FTransactionDepth = 0;
    std::unique_ptr<TSettingsBackEnd> FTransactionIni;
    QString FTransactionIniName;
    QString FIniFileName;
    QString FRegDir;
    std::unique_ptr<TRegItems> FRegItems;
    TRegType FRegType = rtReg;
    std::unique_ptr<TRegFiler> FFiler;
};

using TRegType = TRegManager::TRegType;
inline constexpr TRegType rtReg = TRegManager::rtReg;
inline constexpr TRegType rtIni = TRegManager::rtIni;
