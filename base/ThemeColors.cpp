/*
 * Keeps a fixed table of named colour themes and the one in use, and tells listeners when it
 * changes. A theme is chosen by name, and the current theme object is then overwritten in place,
 * so a reference taken earlier shows the new colours. Listeners connect to one process-wide
 * notifier, which signals before and after the change.
 */
#include "ThemeColors.h"

#include <QWidget>

#include <array>

namespace {

// The themes, "Default" first. The classic themes keep the desktop's grey faces; the others carry
// their own hot and pushed faces.
constexpr std::array<TThemeColors, 8> ThemeTable{{
    // Name, Toolbar, Dock, Window, Text, HotText, DisabledText, HotFace, HotFrame, PushedFace,
    // SelectedFace, EditFrame, Separator, StatusBar, EditInteriorFromBackground
    {"Default", 0xFFD4D0C8, 0xFFD4D0C8, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF808080, 0xFFE4E1DA, 0xFF808080,
     0xFFC0BCB4, 0xFFE8E6E1, 0xFF808080, 0xFF808080, 0xFFD4D0C8, false},
    {"OfficeXP", 0xFFEFEDDE, 0xFFE2DED5, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFACA899, 0xFFC1D2EE, 0xFF316AC5,
     0xFF98B5E2, 0xFFE1E6EF, 0xFFA7A6AA, 0xFFA7A6AA, 0xFFECE9D8, true},
    {"Aluminum", 0xFFE6E6E6, 0xFFD5D5D5, 0xFFFFFFFF, 0xFF1A1A1A, 0xFF000000, 0xFF9A9A9A, 0xFFF4F4F4, 0xFF7F7F7F,
     0xFFBDBDBD, 0xFFCFCFCF, 0xFF8A8A8A, 0xFFA0A0A0, 0xFFCCCCCC, false},
    {"Stripes", 0xFFDDDDDD, 0xFFC8C8C8, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF888888, 0xFFF0F0F0, 0xFF606060,
     0xFFB8B8B8, 0xFFE4E4E4, 0xFF808080, 0xFF909090, 0xFFC8C8C8, false},
    {"Whidbey", 0xFFF3F2EA, 0xFFE5E4D7, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFA5A48C, 0xFFFFEEC2, 0xFF4B4B6F,
     0xFFFECE7E, 0xFFFFF4D6, 0xFF7F9DB9, 0xFFC5C2B8, 0xFFECE9D8, true},
    {"Eos", 0xFFDCE6F4, 0xFFC4D3EB, 0xFFFFFFFF, 0xFF1E395B, 0xFF000000, 0xFF8D9FBB, 0xFFFFE8A6, 0xFFC2A253,
     0xFFFCC878, 0xFFFFD88C, 0xFF7F9DB9, 0xFF9EB6CE, 0xFFC4D6EC, true},
    {"Uista", 0xFFE9EEF6, 0xFFDCE4EF, 0xFFFFFFFF, 0xFF1E1E1E, 0xFF000000, 0xFF8A8A8A, 0xFFE5F3FB, 0xFF70C0E7,
     0xFFC4E5F6, 0xFFCCE8FF, 0xFFABADB3, 0xFFB6BCC6, 0xFFDCE4EF, true},
    {"Zezio", 0xFFE4E2DA, 0xFFD9D6CC, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF9D9A8F, 0xFFFFFFFF, 0xFF5D5A51,
     0xFFC9C5B9, 0xFFEFEDE6, 0xFF8C887B, 0xFFA7A395, 0xFFD9D6CC, false},
}};

TTBXTheme& CurrentThemeObject() {
    // Starting from the first row means there is a valid theme before any has been chosen.
    static TTBXTheme Theme(ThemeTable[0]);
    return Theme;
}

bool VisualStyles = true;

// Only a to z are shifted, "e" (0x65) to "E" (0x45). Other letters have to match exactly, and the
// result does not depend on the locale.
QChar UpperAscii(QChar C) { return C >= u'a' && C <= u'z' ? QChar(C.unicode() - 0x20) : C; }

bool SameUpperAscii(const QString& A, const QString& B) {
    // Equal lengths keep the index into B within range in the loop below.
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (UpperAscii(A[i]) != UpperAscii(B[i]))
            return false;
    return true;
}

} // namespace

const TTBXTheme& CurrentTheme() { return CurrentThemeObject(); }

QStringList TBXThemeNames() {
    QStringList Names;
    for (const TThemeColors& Row : ThemeTable)
        Names << QString::fromLatin1(Row.Name);
    return Names;
}

bool TBXSetTheme(const QString& Name) {
    for (const TThemeColors& Row : ThemeTable) {
        if (!SameUpperAscii(Name, QString::fromLatin1(Row.Name)))
            continue;
        // Handlers of this first signal still read the old colours; those of the second read the
        // new ones. An unknown name sends neither and leaves the theme alone.
        emit ThemeNotifier().ThemeChange(TSC_BEFOREVIEWCHANGE);
        CurrentThemeObject() = TTBXTheme(Row);
        emit ThemeNotifier().ThemeChange(TSC_AFTERVIEWCHANGE);
        return true;
    }
    return false;
}

TThemeNotifier& ThemeNotifier() {
    static TThemeNotifier Notifier;
    return Notifier;
}

void AddThemeNotification(QObject* Receiver, std::function<void(int Code)> Handler) {
    // Receiver is the connection's context, so the connection ends when it is destroyed. Adding
    // twice connects twice, and the handler then runs twice per signal.
    QObject::connect(&ThemeNotifier(), &TThemeNotifier::ThemeChange, Receiver, std::move(Handler));
}

// Drops every connection from the notifier to Receiver, including one made by
// RepaintOnThemeChange.
void RemoveThemeNotification(QObject* Receiver) { QObject::disconnect(&ThemeNotifier(), nullptr, Receiver, nullptr); }

void RepaintOnThemeChange(QWidget* Widget) {
    // The plain pointer is enough because the connection does not outlive the widget.
    AddThemeNotification(Widget, [Widget](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            Widget->update();
    });
}

bool IsTextInArray2(const QString& Text, std::span<const char* const> Texts) {
    for (const char* Candidate : Texts)
        if (SameUpperAscii(Text, QString::fromLatin1(Candidate)))
            return true;
    return false;
}

bool UsingVisualStyles() { return VisualStyles; }
void SetUsingVisualStyles(bool Value) { VisualStyles = Value; }
