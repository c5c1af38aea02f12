/*
 * Carries typed reads and writes of named settings to the registry or an INI file. GetFiler looks
 * up an item and binds it to the manager's one shared filer, whose typed methods convert the value
 * and pass a function to WithBackEnd. WithBackEnd runs it on the INI back end of the open
 * transaction, or on one opened for that operation. Writes run inside a transaction; the nesting
 * depth is counted in the manager, and an INI file is stored when the outermost one commits or the
 * file name changes. Mode, key path and file name are read anew by each operation, so they must be
 * set before it.
 */
#include "base/store/RegMng.h"

#include "base/store/ColorStrings.h"
#include "platform/Cp932.h"
#include "base/store/IntegerText.h"
#include "platform/Registry.h"
#include "base/store/SettingsBackEnds.h"
#include "engine/StoreComponent.h"
#include "encoding/Utf7.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QMessageBox>

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// Gives default texts and font names the code page 932 form in which they are stored and compared.
std::string RegBytes(const QString& Text) { return cp932::FromUnicode(Text); }

// Only logs; the caller decides what stays unchanged, and the rest of the load goes on.
void WarnUnreadable(const TRegItem& Item, const char* What) {
    qWarning().noquote() << "The setting" << Item.Name() << "(" << Item.Section() << Item.Ident() << ") is"
                         << What << "and reads as its default";
}

// Tests by class name along the inheritance chain, so classes derived from the two count as forms
// too.
bool IsForm(const QObject& Component) {
    return Component.inherits("QDialog") || Component.inherits("QMainWindow");
}

} // namespace

// ---- items --------------------------------------------------------------------------------------

void TRegItem::Assign(const QObject* Source) {
    // The cast gives null for a null Source as well as for an object of another class, so both
    // leave the item as it is.
    if (const auto* item = qobject_cast<const TRegItem*>(Source)) {
        FName = item->FName;
        FSection = item->FSection;
        FIdent = item->FIdent;
        FDefaultValue = item->FDefaultValue;
    }
}

// The collection takes ownership; the pointer returned is borrowed. The casts here and in GetItem
// hold as long as the collection contains nothing but TRegItem objects.
TRegItem* TRegItems::Add() { return static_cast<TRegItem*>(AddItem(std::make_unique<TRegItem>())); }

TRegItem* TRegItems::GetItem(int Index) const { return static_cast<TRegItem*>(Item(Index)); }

// Copies the texts into the existing item instead of replacing the object, so a filer bound to it
// stays bound and sees the new texts.
void TRegItems::SetItem(int Index, const TRegItem& Value) { GetItem(Index)->Assign(&Value); }

// Linear search. Of two items named "Font" and "FONT" the earlier one is found and hides the later
// one.
TRegItem* TRegItems::FindByName(const QString& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (TRegItem* item = GetItem(i); item->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// ---- manager ------------------------------------------------------------------------------------

TRegManager::TRegManager(QObject* Owner) : QObject(Owner), FRegItems(std::make_unique<TRegItems>(this)) {
    // A message box needs a QApplication; in a process without one the text goes to the log. The
    // function may be replaced but not emptied, since calling an empty std::function throws.
    ShowErrorBox = [](const QString& Text) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::critical(nullptr, QString(), Text);
        else
            qWarning().noquote() << Text;
    };
}

// Defined here because the header only declares TSettingsBackEnd, and destroying FTransactionIni
// needs the complete type.
TRegManager::~TRegManager() = default;

std::unique_ptr<TRegFiler> TRegManager::CreateFiler() { return std::make_unique<TRegFiler>(*this); }

// The filer is shared: after GetFiler("A") and then GetFiler("B"), a reference kept from the first
// call works on B. It is made on first use and not in the constructor, where the virtual
// CreateFiler would not reach an override.
TRegFiler& TRegManager::GetFiler(const QString& Name) {
    if (!FFiler)
        FFiler = CreateFiler();
    TRegItem* item = FRegItems->FindByName(Name);
    if (!item)
        ShowErrorBox(QStringLiteral("[' ") + Name + QStringLiteral(" '] is invalid."));
    // Binds null for an unknown name too; otherwise the filer would go on reading and writing the
    // previous item.
    FFiler->Bind(item);
    return *FFiler;
}

// ---- transactions -------------------------------------------------------------------------------

TRegManager::TTransaction::TTransaction(TRegManager& Manager) : FManager(Manager) {
    // The mode at this moment decides. After a change from INI to registry mode, writes get their
    // registry transaction from the one WithBackEnd opens around them.
    if (Manager.RegType() == rtReg)
        FRegistry = std::make_unique<TRegistryTransaction>(HKEY_CURRENT_USER);
    // Raised last: if opening the registry transaction throws, the destructor does not run and the
    // depth would stay raised.
    ++Manager.FTransactionDepth;
}

TRegManager::TTransaction::~TTransaction() {
    if (FOpen)
        FManager.EndTransaction(false);
}

// A second call does nothing. The INI side is stored before the registry side; if it throws, the
// registry transaction is released without its Commit.
void TRegManager::TTransaction::Commit() {
    if (!FOpen)
        return;
    // Cleared before anything can throw, so that the destructor does not lower the depth a second
    // time.
    FOpen = false;
    std::unique_ptr<TRegistryTransaction> registry = std::move(FRegistry);
    FManager.EndTransaction(true);
    if (registry)
        registry->Commit();
}

void TRegManager::EndTransaction(bool Commit) {
    // With two nested transactions the inner end takes the depth from 2 to 1 and returns, whatever
    // its Commit flag; the outer end reaches 0 and settles the file.
    if (--FTransactionDepth > 0)
        return;
    // Taken out of the manager first, so that a Commit that throws leaves no old back end behind
    // for the next transaction.
    std::unique_ptr<TSettingsBackEnd> ini = std::move(FTransactionIni);
    FTransactionIniName.clear();
    if (ini && Commit)
        ini->Commit();
}

TSettingsBackEnd* TRegManager::TransactionBackEnd() {
    if (FTransactionDepth == 0 || FRegType != rtIni || FIniFileName.isEmpty())
        return nullptr;
    if (FTransactionIni && FTransactionIniName != FIniFileName) {
        // Another file within the same transaction: the first one is complete.
        std::unique_ptr<TSettingsBackEnd> done = std::move(FTransactionIni);
        // This stores the first file at once, without waiting for the outermost Commit.
        done->Commit();
    }
    // Opened on first use, so a transaction that touches no INI setting does not open the file.
    // The name is recorded for the comparison above.
    if (!FTransactionIni) {
        FTransactionIni = OpenIniBackEnd(FIniFileName);
        FTransactionIniName = FIniFileName;
    }
    return FTransactionIni.get();
}

// ---- back ends ----------------------------------------------------------------------------------

std::unique_ptr<TSettingsBackEnd> TRegFiler::CreateRegIni() {
    // The mode is tested again because this method is public and can be called without
    // WithBackEnd's choice.
    if (FManager.RegType() != rtReg || FManager.RegDir().isEmpty()) {
        FManager.ShowErrorBox(QStringLiteral("can not create Registry object."));
        return nullptr;
    }
    return OpenRegistryBackEnd(FManager.RegDir());
}

std::unique_ptr<TSettingsBackEnd> TRegFiler::CreateIni() {
    if (FManager.RegType() != rtIni || FManager.IniFileName().isEmpty()) {
        FManager.ShowErrorBox(QStringLiteral("can not create Inifile object."));
        return nullptr;
    }
    return OpenIniBackEnd(FManager.IniFileName());
}

void TRegFiler::WithBackEnd(bool Writes, const std::function<void(TSettingsBackEnd&)>& Use) {
    // The writes of one operation (a list, a font, a stream) are stored together.
    std::optional<TRegManager::TTransaction> transaction;
    // Declared after the transaction and therefore destroyed before it when an exception or an
    // early return ends the operation.
    std::unique_ptr<TSettingsBackEnd> ownBackEnd;
    TSettingsBackEnd* backEnd = nullptr;
    try {
        if (Writes)
            transaction.emplace(FManager);
        backEnd = FManager.TransactionBackEnd();
        // A write in INI mode has already raised the depth to at least 1 and shares the
        // transaction's back end. What remains is registry mode, INI reads outside a transaction,
        // and an empty file name, for which CreateIni shows the error.
        if (!backEnd) {
            ownBackEnd = FManager.RegType() == rtReg ? CreateRegIni() : CreateIni();
            backEnd = ownBackEnd.get();
        }
    } catch (const std::runtime_error& Error) {
        // A file or key that cannot be opened: reads find nothing, writes report the failure.
        if (Writes)
            throw;
        qWarning().noquote() << "The settings cannot be read:" << Error.what();
        return;
    }
    // The error box has been shown by now; a transaction opened above ends uncommitted.
    if (!backEnd)
        return;
    // Outside the try block, so exceptions from Use reach the caller for reads as well as writes,
    // and a write that throws skips both commits below.
    Use(*backEnd);
    // The back end hands over its changes before the transaction around it commits. A shared INI
    // back end is left to EndTransaction.
    if (ownBackEnd && Writes)
        ownBackEnd->Commit();
    if (transaction)
        transaction->Commit();
}

// ---- raw access ---------------------------------------------------------------------------------

std::string TRegFiler::ReadStringAt(const QString& Section, const QString& Ident, const std::string& Default) {
    std::optional<std::string> value;
    if (!Section.isEmpty() && !Ident.isEmpty())
        WithBackEnd(false, [&](TSettingsBackEnd& backEnd) { value = backEnd.Read(Section, Ident); });
    // Only a missing value gives Default; an empty string that was read is returned as it is.
    return value.value_or(Default);
}

void TRegFiler::WriteStringAt(const QString& Section, const QString& Ident, const std::string& Value) {
    if (!Section.isEmpty() && !Ident.isEmpty())
        WithBackEnd(true, [&](TSettingsBackEnd& backEnd) { backEnd.Write(Section, Ident, Value); });
}

void TRegFiler::DeleteKeyAt(const QString& Section, const QString& Ident) {
    if (!Section.isEmpty() && !Ident.isEmpty())
        WithBackEnd(true, [&](TSettingsBackEnd& backEnd) { backEnd.Delete(Section, Ident); });
}

QString TRegFiler::ReadWideStringAt(const QString& Section, const QString& Ident, const QString& Default) {
    // Reads the back end directly instead of through ReadStringAt, so that Default is not decoded
    // as UTF-7.
    std::optional<std::string> value;
    if (!Section.isEmpty() && !Ident.isEmpty())
        WithBackEnd(false, [&](TSettingsBackEnd& backEnd) { value = backEnd.Read(Section, Ident); });
    if (!value)
        return Default;
    std::size_t lost = 0;
    const QString wide = UTF7ToWide(*value, &lost);
    // A single loss rejects the whole text, so no partly decoded value is returned.
    if (lost != 0) {
        qWarning().noquote() << "The setting" << Section << Ident << "is no UTF-7 text and reads as its default";
        return Default;
    }
    return wide;
}

void TRegFiler::WriteWideStringAt(const QString& Section, const QString& Ident, const QString& Value) {
    WriteStringAt(Section, Ident, WideToUTF7(Value));
}

// ---- typed values of the bound item -------------------------------------------------------------

std::optional<std::string> TRegFiler::ReadItemText() {
    // Stays empty when nothing is stored, which lets callers tell a missing value from one equal
    // to the default.
    std::optional<std::string> value;
    if (FItem && !FItem->Section().isEmpty() && !FItem->Ident().isEmpty())
        WithBackEnd(false, [&](TSettingsBackEnd& backEnd) { value = backEnd.Read(FItem->Section(), FItem->Ident()); });
    return value;
}

bool TRegFiler::ReadBool() {
    if (!FItem)
        return false;
    // The words accepted in a default do not apply to stored text: with DefaultValue "YES" a
    // missing value becomes "1" and reads true, while a stored "YES" goes to StoredBool as it is
    // and reads false.
    const bool defaultTrue = DefaultTextToBool(RegBytes(FItem->DefaultValue()));
    return StoredBool(ReadItemText().value_or(defaultTrue ? "1" : "0"));
}

void TRegFiler::WriteBool(bool Value) {
    if (FItem)
        WriteStringAt(FItem->Section(), FItem->Ident(), Value ? "1" : "0");
}

int TRegFiler::ReadInteger() {
    if (!FItem)
        return 0;
    // Stored text and default pass through the same conversion: with nothing stored, a
    // DefaultValue of "$10" reads as 16.
    return StoredInteger(ReadItemText().value_or(RegBytes(FItem->DefaultValue())));
}

void TRegFiler::WriteInteger(int Value) {
    if (FItem)
        WriteStringAt(FItem->Section(), FItem->Ident(), std::to_string(Value));
}

std::string TRegFiler::ReadString() {
    if (!FItem)
        return std::string();
    return ReadItemText().value_or(RegBytes(FItem->DefaultValue()));
}

void TRegFiler::WriteString(const std::string& Value) {
    if (FItem)
        WriteStringAt(FItem->Section(), FItem->Ident(), Value);
}

// An empty optional equals no string, so with DefaultValue "1" and nothing stored, Holds("1") is
// false.
bool TRegFiler::Holds(const std::string& Value) { return FItem && ReadItemText() == Value; }

QString TRegFiler::ReadWideString() {
    if (!FItem)
        return QString();
    return ReadWideStringAt(FItem->Section(), FItem->Ident(), FItem->DefaultValue());
}

void TRegFiler::WriteWideString(const QString& Value) {
    if (FItem)
        WriteWideStringAt(FItem->Section(), FItem->Ident(), Value);
}

// ---- fonts --------------------------------------------------------------------------------------

void TRegFiler::ReadFont(TFontSetting* Font) {
    if (!Font || !FItem)
        return;
    const QString section = FItem->Section();
    const QString ident = FItem->Ident();
    WithBackEnd(false, [&](TSettingsBackEnd& backEnd) {
        if (const auto name = backEnd.Read(section, ident + QStringLiteral("_FontName")))
            Font->Font.setFamily(cp932::ToUnicode(*name));
        // QFont needs a point size above 0. A font sized in pixels reports -1, which WriteFont
        // stores and this test then skips, keeping the font's own size.
        if (const auto size = backEnd.Read(section, ident + QStringLiteral("_FontSize")))
            if (const auto points = TextToInteger(*size); points && *points > 0)
                Font->Font.setPointSize(*points);
        if (const auto color = backEnd.Read(section, ident + QStringLiteral("_FontColor"))) {
            if (const auto number = StringToColor(*color))
                Font->Color = *number;
            else
                WarnUnreadable(*FItem, "a font colour that is no colour");
        }
        if (const auto style = backEnd.Read(section, ident + QStringLiteral("_FontStyle"))) {
            // A stored "5" is 1 + 4: bold and underline are set, italic and strike-out are
            // cleared.
            const int bits = StoredInteger(*style);
            Font->Font.setBold(bits & 1);
            Font->Font.setItalic(bits & 2);
            Font->Font.setUnderline(bits & 4);
            Font->Font.setStrikeOut(bits & 8);
        }
        if (const auto charset = backEnd.Read(section, ident + QStringLiteral("_FontCharset")))
            Font->Charset = StoredInteger(*charset) & 0xFF;
    });
}

void TRegFiler::WriteFont(const TFontSetting* Font) {
    if (!Font || !FItem)
        return;
    const QString section = FItem->Section();
    const QString ident = FItem->Ident();
    const int style = (Font->Font.bold() ? 1 : 0) | (Font->Font.italic() ? 2 : 0) |
                      (Font->Font.underline() ? 4 : 0) | (Font->Font.strikeOut() ? 8 : 0);
    // One WithBackEnd call for the five parts keeps them in one transaction, so a failure between
    // them does not store half a font.
    WithBackEnd(true, [&](TSettingsBackEnd& backEnd) {
        backEnd.Write(section, ident + QStringLiteral("_FontName"), RegBytes(Font->Font.family()));
        backEnd.Write(section, ident + QStringLiteral("_FontSize"), std::to_string(Font->Font.pointSize()));
        backEnd.Write(section, ident + QStringLiteral("_FontColor"), ColorToString(Font->Color));
        backEnd.Write(section, ident + QStringLiteral("_FontStyle"), std::to_string(style));
        backEnd.Write(section, ident + QStringLiteral("_FontCharset"), std::to_string(Font->Charset & 0xFF));
    });
}

// ---- string lists -------------------------------------------------------------------------------

void TRegFiler::ReadStrings(TStrings* List) {
    if (!List || !FItem)
        return;
    const QString section = FItem->Section();
    const QString ident = FItem->Ident();
    std::vector<std::string> lines;
    WithBackEnd(false, [&](TSettingsBackEnd& backEnd) {
        // A damaged count must not make millions of empty lines: no list holds more lines than its
        // section holds keys.
        const int claimed = StoredInteger(backEnd.Read(section, ident + QStringLiteral("_ItemCount")).value_or("0"));
        // With a claimed count of 1000000 and 12 keys in the section, 12 lines are read. A
        // negative count makes the loop run zero times.
        const int count = std::min(claimed, static_cast<int>(backEnd.Idents(section).size()));
        for (int n = 0; n < count; ++n)
            lines.push_back(backEnd.Read(section, ident + QStringLiteral("_Item") + QString::number(n)).value_or(""));
    });
    // The list is changed only after reading has finished: an exception while reading leaves it
    // untouched, while a back end that cannot be opened leaves it empty.
    List->BeginUpdate();
    List->Clear();
    for (const std::string& line : lines)
        List->Add(line);
    List->EndUpdate();
}

void TRegFiler::WriteStrings(const TStrings* List) {
    if (!List || !FItem)
        return;
    const QString section = FItem->Section();
    const QString ident = FItem->Ident();
    const QString countIdent = ident + QStringLiteral("_ItemCount");
    const QString linePrefix = ident + QStringLiteral("_Item");
    const int count = List->Count();
    WithBackEnd(true, [&](TSettingsBackEnd& backEnd) {
        // Every line past the new end goes, whatever the stored count claims.
        for (const QString& stored : backEnd.Idents(section))
            if (NumberedIdent(stored, linePrefix) >= count)
                backEnd.Delete(section, stored);
        // With a count of 0 the loop above has removed the numbered lines. The return leaves only
        // the lambda, so WithBackEnd still commits the deletions.
        if (count == 0) {
            backEnd.Delete(section, countIdent);
            return;
        }
        backEnd.Write(section, countIdent, std::to_string(count));
        for (int n = 0; n < count; ++n)
            backEnd.Write(section, linePrefix + QString::number(n), List->Get(n));
    });
}

// ---- streams and components ---------------------------------------------------------------------

void TRegFiler::ReadStream(QIODevice* Stream) {
    // Section and ident are tested here because streams go straight to the back end, past the
    // checks in ReadStringAt and WriteStringAt.
    if (!Stream || !FItem || FItem->Section().isEmpty() || FItem->Ident().isEmpty())
        return;
    WithBackEnd(false, [&](TSettingsBackEnd& backEnd) {
        if (!backEnd.ReadStream(FItem->Section(), FItem->Ident(), *Stream))
            WarnUnreadable(*FItem, "a damaged stream");
    });
}

void TRegFiler::WriteStream(QIODevice* Stream) {
    if (!Stream || !FItem || FItem->Section().isEmpty() || FItem->Ident().isEmpty())
        return;
    WithBackEnd(true, [&](TSettingsBackEnd& backEnd) { backEnd.WriteStream(FItem->Section(), FItem->Ident(), *Stream); });
}

void TRegFiler::ReadComponent(QObject*& Control) {
    if (!Control || !FItem)
        return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    ReadStream(&stream);
    // Nothing stored and a damaged entry both leave the buffer empty, and Control keeps its
    // object.
    if (stream.size() == 0)
        return;
    // ReadStream leaves the position behind the bytes it added, so the buffer is rewound before
    // the control is built from it.
    stream.seek(0);
    ReadControlFromStream(stream, Control);
}

void TRegFiler::WriteComponent(const QObject* Component) {
    // The null test must come first, since IsForm takes a reference. A form is skipped silently.
    if (!Component || !FItem || IsForm(*Component))
        return;
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    WriteFormToStream(*Component, stream);
    // Writing has moved the position to the end; without the rewind nothing would be left to read
    // from there.
    stream.seek(0);
    WriteStream(&stream);
}
