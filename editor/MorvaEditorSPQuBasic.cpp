/*
 * Keeps FReading true from the start of a threaded load until its end event, and derives the
 * document's extension from its shown name.
 */
#include "editor/MorvaEditorSPQuBasic.h"

#include "platform/Cp932.h"

TMorvaEditorSPQuBasic::TMorvaEditorSPQuBasic(QWidget* Parent) : TMorvaEditorSPSQLBasic(Parent) {}

std::string TMorvaEditorSPQuBasic::GetDocumentExt() const {
    const QString name = FDocumentName.mid(FDocumentName.lastIndexOf(u'/') + 1);
    // Searching only behind the last slash keeps directory dots out: "/a.b/Read.TXT" gives ".txt",
    // "/a.b/read" an empty string.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? std::string() : cp932::FromUnicode(name.mid(dot).toLower());
}

bool TMorvaEditorSPQuBasic::LoadFile(const QString& FileName, std::uint8_t Encoding, qint64 Limit) {
    FReading = true;
    return TMorvaEditorSPSQLBasic::LoadFile(FileName, Encoding, Limit);
}

void TMorvaEditorSPQuBasic::DoReadEnd() {
    FReading = false;
    TMorvaEditorSPSQLBasic::DoReadEnd();
}

void TMorvaEditorSPQuBasic::RewrapEditor(TMorvaEditorBase& Editor) {
    if (Editor.HandleAllocated() && Editor.AutoWrapActive() && Editor.WordWrap())
        Editor.ApplyAutoWrap();
}
