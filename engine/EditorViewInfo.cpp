/*
 * Keeps no settings of its own: getters read the owned scheme and setters write into it, so the
 * scheme and this object cannot disagree.
 */
#include "engine/EditorViewInfo.h"

#include "platform/Cp932.h"
#include "engine/EditorProps.h"

TEditorViewInfo::TEditorViewInfo(QObject* Owner)
    : TNotifyPersistent(Owner), FFountain(TFountain::Create<TEditorFountain>()) {
    FFountain->ChangeList()->Add(
        TNotifyEvent(static_cast<TNotifyPersistent*>(this), &TNotifyPersistent::ChangedProc));
}

TEditorViewInfo::~TEditorViewInfo() = default;

TEditorBracketCollection* TEditorViewInfo::Brackets() const {
    // The cast is unchecked and relies on the scheme's brackets being a TEditorBracketCollection.
    return static_cast<TEditorBracketCollection*>(FFountain->Brackets());
}

void TEditorViewInfo::SetQuotation(const std::string& Value) {
    // Bytes 0x81 0x41 are kept as a pair, "ab" becomes "a", a lone lead byte stays and empty stays
    // empty.
    std::size_t length = std::min<std::size_t>(Value.size(), 1);
    if (Value.size() >= 2 && cp932::IsLeadByte(static_cast<unsigned char>(Value[0])))
        length = 2;
    Store(FFountain->Quotation, Value.substr(0, length));
}

void TEditorViewInfo::Assign(const QObject* Source) {
    const auto& source = AssignSource<TEditorViewInfo>(Source, this);
    BeginUpdate();
    try {
        SetBrackets(source.Brackets());
        SetColors(source.Colors());
        SetCommenter(source.Commenter());
        SetControlCode(source.ControlCode());
        SetHexPrefix(source.HexPrefix());
        SetMail(source.Mail());
        SetQuotation(source.Quotation());
        SetUrl(source.Url());
    } catch (...) {
        // Balances BeginUpdate when a setter throws; values already copied remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}
