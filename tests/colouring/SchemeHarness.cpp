#include "SchemeHarness.h"

#include "EditorScreenStrings.h"
#include "Fountain.h"
#include "RecordingView.h"

#include <QMetaProperty>

namespace {

std::string ColourName(TFountain& Scheme, const TFountainColor* Color) {
    if (!Color)
        return "-";
    const QMetaObject* meta = Scheme.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        if (meta->property(i).read(&Scheme).value<QObject*>() == Color)
            return meta->property(i).name();
    for (int i = 0; i < Scheme.Brackets()->Count(); ++i)
        if (Scheme.Brackets()->Items(i)->ItemColor() == Color)
            return "Bracket" + std::to_string(i);
    return "?";
}

// A text as the store shows it: its rows, their attributes, their tokens, and the colour each byte
// of a row is painted in (one letter per colour, in the order colours first appear; blanks '.').
struct TScannedText {
    std::vector<std::string> Rows;
    std::vector<int> Attributes;
    std::vector<TTokenDump> Tokens;
    std::vector<std::string> Colours;
};

class TColourLetters {
public:
    char Of(const std::string& Name) {
        const auto found = std::find(FNames.begin(), FNames.end(), Name);
        if (found != FNames.end())
            return static_cast<char>('A' + (found - FNames.begin()));
        FNames.push_back(Name);
        return static_cast<char>('A' + FNames.size() - 1);
    }

private:
    std::vector<std::string> FNames;
};

TScannedText ScanStore(TFountain& Scheme, const std::string& Text, int Width) {
    TEditorScreenStrings store;
    RecordingView view;
    view.Store = &store;
    view.BracketsFull = true;
    view.MakeScanner = [&Scheme] { return Scheme.CreateParser(); };
    store.AttachEditor(&view);
    if (Width > 0) {
        store.WrapOption().SetWrapByte(Width);
        store.SetWordWrap(true);
    }
    store.UpdateRows(0, 0, Text);
    store.RescanAll();
    TScannedText scanned;
    scanned.Tokens = ScanRows(Scheme, store);
    // Painting: each row from its stored state, a wrapping row with the next one appended.
    const auto parser = Scheme.CreateParser();
    TColourLetters letters;
    for (int r = 0; r < store.Count(); ++r) {
        const std::string& row = store.Text(r);
        const std::string text = store.GetRowAttribute(r) == 1 && r + 1 < store.Count() ? row + store.Text(r + 1) : row;
        std::string colours(row.size(), '.');
        parser->NewData(text.c_str(), store.GetRowAttributeData(r));
        while (parser->NextToken() && parser->SourcePos() < static_cast<int>(row.size())) {
            const char letter = letters.Of(ColourName(Scheme, parser->TokenToFountainColor()));
            const int end = std::min(parser->SourcePos() + parser->TokenLength(), static_cast<int>(row.size()));
            for (int i = parser->SourcePos(); i < end; ++i)
                colours[static_cast<std::size_t>(i)] = row[static_cast<std::size_t>(i)] == ' ' ? '.' : letter;
        }
        scanned.Rows.push_back(row);
        scanned.Attributes.push_back(store.GetRowAttribute(r));
        scanned.Colours.push_back(colours);
    }
    store.DetachEditor(&view);
    return scanned;
}

} // namespace

std::vector<TTokenDump> ScanWrapped(TFountain& Scheme, const std::string& Text, int Width) {
    return ScanStore(Scheme, Text, Width).Tokens;
}

std::vector<std::string> ByteColours(TFountain& Scheme, const std::string& Text, int Width) {
    const TScannedText scanned = ScanStore(Scheme, Text, Width);
    std::vector<std::string> lines(1);
    for (std::size_t r = 0; r < scanned.Rows.size(); ++r) {
        lines.back() += scanned.Colours[r];
        if (scanned.Attributes[r] != 1 && r + 1 < scanned.Rows.size())
            lines.emplace_back();
    }
    return lines;
}

TTokenDump ScanColours(TFountain& Scheme, const std::string& Row) {
    const auto parser = Scheme.CreateParser();
    parser->NewData(Row.c_str(), TRowAttributeData());
    TTokenDump tokens;
    while (parser->NextToken())
        tokens.push_back(parser->TokenString() + "=" + ColourName(Scheme, parser->TokenToFountainColor()));
    return tokens;
}
