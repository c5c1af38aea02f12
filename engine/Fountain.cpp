/*
 * Builds a colouring scheme and passes its changes on to the attached editors. Create runs
 * Construct after the constructor, which makes lists, brackets and colours through virtual
 * factories, with virtual Init methods adding the defaults. Colours and brackets report to the
 * shared change list through OnChange, while the word-list setters broadcast themselves. String
 * lists cross the component stream as Unicode and are held as Shift-JIS. The italic search and the
 * colour copying both walk the published properties and keep their state in members.
 */
#include "engine/Fountain.h"

#include "platform/Cp932.h"
#include "encoding/InputText.h"

// ---- TFileExtComponent

TFileExtComponent::~TFileExtComponent() = default;

void TFileExtComponent::Construct() {
    FFileExtList = CreateFileExtList();
    InitFileExtList();
}

// Also makes the reserved-word and outline lists. With case ignored, adding ".PHP" to a list that
// holds ".php" changes nothing.
std::unique_ptr<TStringList> TFileExtComponent::CreateFileExtList() {
    auto list = std::make_unique<TStringList>();
    list->SetCaseSensitive(false);
    list->SetDuplicates(dupIgnore);
    list->SetSorted(true);
    return list;
}

// Sends no change notice, unlike the word-list setters of TFountain.
void TFileExtComponent::SetFileExtList(const TStringList& Value) {
    FFileExtList->Assign(Value);
}

bool TFileExtComponent::HasFileExt(const std::string& Ext) const {
    int index = 0;
    return FFileExtList->Count() > 0 && FFileExtList->Find(Ext, index);
}

QStringList TFileExtComponent::ToStrings(const TStringList& List) {
    QStringList strings;
    strings.reserve(List.Count());
    for (int i = 0; i < List.Count(); ++i)
        strings << cp932::ToUnicode(List.Strings(i));
    return strings;
}

void TFileExtComponent::FromStrings(const QStringList& Strings, TStringList& List) {
    List.BeginUpdate();
    List.Clear();
    // The words come from the colouring dialogs' memos as typed, or from a stream that ToStrings
    // wrote: typed JIS forms keep their twins, and what ToStrings wrote comes back as it was.
    for (const QString& string : Strings)
        List.Add(InputToSJIS(string));
    List.EndUpdate();
}

void TFileExtComponent::SetFileExtListStrings(const QStringList& Value) {
    TStringList list;
    FromStrings(Value, list);
    // Goes through the virtual setter, so a descendant's override also takes effect for lists read
    // from a stream.
    SetFileExtList(list);
}

// ---- TFountain

TFountain::TFountain(TCreateKey Key, QObject* Owner) : TFileExtComponent(Key, Owner) {}

TFountain::~TFountain() = default;

void TFountain::Construct() {
    TFileExtComponent::Construct();
    // The change handlers are wired before the defaults go in; nobody listens yet.
    FChangeList = std::make_unique<TNotifyEventList>(this);
    // The change list must exist by now: CreateBrackets and CreateFountainColor copy its raw
    // pointer into their handlers, so a part made earlier would hold null and call through it.
    FBrackets = CreateBrackets();
    InitBracketItems();
    FReserveWordList = CreateFileExtList();
    InitReserveWordList();
    CreateFountainColors();
    FOutLineWordList = CreateFileExtList();
    InitOutLineWordList();
}

std::unique_ptr<TFountainColor> TFountain::CreateFountainColor() {
    auto color = std::make_unique<TFountainColor>();
    color->OnChange = [list = FChangeList.get()](QObject* Sender) { list->ChangedProc(Sender); };
    return color;
}

void TFountain::CreateFountainColors() {
    FReserve = CreateFountainColor();
}

std::unique_ptr<TFountainBracketCollection> TFountain::CreateBrackets() {
    auto brackets = std::make_unique<TFountainBracketCollection>(this);
    brackets->OnChange = [list = FChangeList.get()](QObject* Sender) { list->ChangedProc(Sender); };
    return brackets;
}

void TFountain::Broadcast() {
    FChangeList->ChangedProc(this);
}

void TFountain::SetReserveWordList(const TStringList& Value) {
    // The words are not compared first, so setting an equal list still signals.
    FReserveWordList->Assign(Value);
    Broadcast();
}

void TFountain::SetOutLineWordList(const TStringList& Value) {
    FOutLineWordList->Assign(Value);
    Broadcast();
}

void TFountain::SetReserveWordListStrings(const QStringList& Value) {
    TStringList list;
    FromStrings(Value, list);
    SetReserveWordList(list);
}

void TFountain::SetOutLineWordListStrings(const QStringList& Value) {
    TStringList list;
    FromStrings(Value, list);
    SetOutLineWordList(list);
}

std::unique_ptr<TFountainParser> TFountain::CreateParser() {
    return GetParserClass()(this);
}

bool TFountain::BracketIsComment(int BracketIndex) const {
    (void)BracketIndex;
    return false;
}

TFountainColor* TFountain::ColorOfProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    if (Kind != TTypeKind::tkClass)
        return nullptr;
    // A class-typed property may hold something else, such as the bracket collection; the cast
    // then gives null and the callers skip it.
    return qobject_cast<TFountainColor*>(PropInfo.read(Instance).value<QObject*>());
}

void TFountain::ItalicPropProc(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    // Once true it stays true, so a plain colour met after an italic one does not clear the
    // answer.
    if (const TFountainColor* color = ColorOfProp(Instance, PropInfo, Kind))
        FItalicFound = FItalicFound || color->Style().testFlag(TFountainColor::fsItalic);
}

bool TFountain::HasItalicStyle(QObject* Root) {
    // The walk's callback returns nothing, so the answer travels in this member and must be reset
    // first, or an earlier hit would count again.
    FItalicFound = false;
    WalkPublishedProps(Root, tkAny & ~tkMethods,
                       [this](QObject* instance, const QMetaProperty& property, TTypeKind kind) {
                           ItalicPropProc(instance, property, kind);
                       });
    return FItalicFound;
}

void TFountain::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    TFountainColor* color = ColorOfProp(Instance, PropInfo, Kind);
    if (!color || !FTemplate)
        return;
    // The flags combine by bits: 5 is 1 + 4, so background and style are copied and the foreground
    // stays.
    if (FApplyFlags & kApplyBkColor)
        color->SetBkColor(FTemplate->BkColor());
    if (FApplyFlags & kApplyColor)
        color->SetColor(FTemplate->Color());
    if (FApplyFlags & kApplyStyle)
        color->SetStyle(FTemplate->Style());
}

void TFountain::ApplyColorToProps(QObject* Target, const TFountainColor& Template, unsigned char Flags) {
    FTemplate = &Template;
    FApplyFlags = Flags;
    try {
        WalkPublishedProps(Target, tkAny & ~tkMethods,
                           [this](QObject* instance, const QMetaProperty& property, TTypeKind kind) {
                               ApplyColorProp(instance, property, kind);
                           });
    } catch (...) {
        // Template belongs to the caller, so the pointer is cleared on this path too and does not
        // outlive the call.
        FTemplate = nullptr;
        throw;
    }
    FTemplate = nullptr;
}
