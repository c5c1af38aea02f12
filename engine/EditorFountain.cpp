/*
 * Ties the colours and brackets of the default scheme to its change list and lets a whole set be
 * recoloured in one go. A change climbs from a single colour to the set's ChangedProc, and from
 * there through OnChange to the list. Bulk changes open an update first and close it last, so the
 * list hears of them once. The colour set exists only after Construct has run.
 */
#include "engine/EditorFountain.h"

#include "engine/EditorParser.h"
#include "engine/EditorProps.h"

// ---- TEditorColors

TEditorColors::TEditorColors(TFountain* Fountain) : FFountain(Fountain) {
    for (auto& color : FColors) {
        color = std::make_unique<TEditorColor>();
        // Routes the colour's change through this set, where an open update can hold it back.
        color->OnChange = [this](QObject* Sender) { ChangedProc(Sender); };
    }
    Own(cSelect)->SetBkColor(QColor(0, 0, 0x80)); // navy
    Own(cSelect)->SetColor(QColor(0xFF, 0xFF, 0xFF));
}

TEditorColors::~TEditorColors() = default;

void TEditorColors::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorColors>(Source, this);
    // Reserve reports to the change list directly: holding the list back as well makes one broadcast.
    TNotifyEventList& changeList = *FFountain->ChangeList();
    changeList.BeginUpdate();
    BeginUpdate();
    try {
        for (const TOwnColor which : {cAnk, cComment, cDBCS, cHit, cInt, cMail, cStr, cSymbol})
            Own(which)->Assign(source.Own(which));
        SetReserve(source.Reserve());
        Own(cUrl)->Assign(source.Own(cUrl));
        Own(cSelect)->Assign(source.Own(cSelect));
    } catch (...) {
        // A failed assignment must close both updates too, the inner one first, or the list would
        // stay held back and later changes would go unreported.
        EndUpdate();
        changeList.EndUpdate();
        throw;
    }
    EndUpdate();
    changeList.EndUpdate();
}

// ---- TEditorBracketCollection

template <class Set> void TEditorBracketCollection::SetAll(Set&& set) {
    // Item changes gather until EndUpdate, so recolouring ten brackets reports once, not ten
    // times.
    BeginUpdate();
    for (int i = 0; i < Count(); ++i)
        set(*Items(i)->ItemColor());
    EndUpdate();
}

void TEditorBracketCollection::SetAllBkColor(const QColor& Value) {
    SetAll([&](TFountainColor& color) { color.SetBkColor(Value); });
}

void TEditorBracketCollection::SetAllColor(const QColor& Value) {
    SetAll([&](TFountainColor& color) { color.SetColor(Value); });
}

void TEditorBracketCollection::SetAllStyle(TFountainColor::TFontStyles Value) {
    SetAll([&](TFountainColor& color) { color.SetStyle(Value); });
}

// ---- TEditorFountain

TEditorFountain::TEditorFountain(TCreateKey Key, QObject* Owner) : TFountain(Key, Owner) {}

TEditorFountain::~TEditorFountain() = default;

void TEditorFountain::Construct() {
    TFountain::Construct();
    // FColors is null up to here, so Colors() and the SetAll methods must not be used before
    // Construct.
    FColors = CreateEditorColors();
}

std::unique_ptr<TEditorColors> TEditorFountain::CreateEditorColors() {
    auto colors = std::make_unique<TEditorColors>(this);
    colors->OnChange = [list = ChangeList()](QObject* Sender) { list->ChangedProc(Sender); };
    return colors;
}

std::unique_ptr<TFountainBracketCollection> TEditorFountain::CreateBrackets() {
    auto brackets = std::make_unique<TEditorBracketCollection>(this);
    brackets->OnChange = [list = ChangeList()](QObject* Sender) { list->ChangedProc(Sender); };
    return brackets;
}

TFountainParserClass TEditorFountain::GetParserClass() const {
    return &TFountainParser::Make<TEditorParser>;
}

void TEditorFountain::ApplyColorProp(QObject* Instance, const QMetaProperty& PropInfo, TTypeKind Kind) {
    // Matched by property name without regard to case: renaming Select or Hit in TEditorColors
    // would silently end their exemption.
    if (qstricmp(PropInfo.name(), "Select") == 0 || qstricmp(PropInfo.name(), "Hit") == 0)
        return;
    TFountain::ApplyColorProp(Instance, PropInfo, Kind);
}

void TEditorFountain::SetAll(const TFountainColor& Template, unsigned char Flags) {
    ChangeList()->BeginUpdate();
    try {
        ApplyColorToProps(FColors.get(), Template, Flags);
    } catch (...) {
        ChangeList()->EndUpdate();
        throw;
    }
    ChangeList()->EndUpdate();
}

void TEditorFountain::SetAllBkColor(const QColor& Value) {
    // Only the background of this temporary counts; the flag keeps its default text colour and
    // style from being applied.
    TFountainColor color;
    color.SetBkColor(Value);
    SetAll(color, kApplyBkColor);
}

void TEditorFountain::SetAllColor(const QColor& Value) {
    TFountainColor color;
    color.SetColor(Value);
    SetAll(color, kApplyColor);
}

void TEditorFountain::SetAllStyle(TFountainColor::TFontStyles Value) {
    TFountainColor color;
    color.SetStyle(Value);
    SetAll(color, kApplyStyle);
}
