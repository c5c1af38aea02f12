/*
 * Keeps the table of colour themes and the one current theme, and tells listeners when it changes.
 * TBXSetTheme looks a name up in the table, replaces the current theme in place, passes its
 * palette to the application and sends a notification before and after. Widgets join through
 * AddThemeNotification or RepaintOnThemeChange and read the new colours from CurrentTheme when
 * they next paint. The theme object and the notifier are created at first use. The visual styles
 * flag stands apart from all this: changing the theme does not touch it, and setting it notifies
 * nobody.
 */
#include "base/controls/ThemeColors.h"

#include "base/controls/ThemeStyle.h"

#include <QApplication>
#include <QWidget>

#include <array>

namespace {

// The themes, "Default" first. The classic themes keep the desktop's grey faces; the others carry
// their own hot and pushed faces. "Eos" and "Uista" are drawn on a dark face with light text.
constexpr std::array<TThemeColors, 28> ThemeTable{{
    // Name, Toolbar, Dock, Window, Text, HotText, DisabledText, HotFace, HotFrame, PushedFace,
    // SelectedFace, EditFrame, Separator, StatusBar, EditInteriorFromBackground
    {"Default", 0xFFD4D0C8, 0xFFD4D0C8, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF808080, 0xFFE4E1DA,
     0xFF808080, 0xFFC0BCB4, 0xFFE8E6E1, 0xFF808080, 0xFF808080, 0xFFD4D0C8, false},
    {"OfficeXP", 0xFFEFEDDE, 0xFFE2DED5, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFACA899, 0xFFC1D2EE,
     0xFF316AC5, 0xFF98B5E2, 0xFFE1E6EF, 0xFFA7A6AA, 0xFFA7A6AA, 0xFFECE9D8, true},
    {"Aluminum", 0xFFE6E6E6, 0xFFD5D5D5, 0xFFFFFFFF, 0xFF1A1A1A, 0xFF000000, 0xFF9A9A9A, 0xFFF4F4F4,
     0xFF7F7F7F, 0xFFBDBDBD, 0xFFCFCFCF, 0xFF8A8A8A, 0xFFA0A0A0, 0xFFCCCCCC, false},
    {"Stripes", 0xFFDDDDDD, 0xFFC8C8C8, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF888888, 0xFFF0F0F0,
     0xFF606060, 0xFFB8B8B8, 0xFFE4E4E4, 0xFF808080, 0xFF909090, 0xFFC8C8C8, false},
    {"Whidbey", 0xFFF3F2EA, 0xFFE5E4D7, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFA5A48C, 0xFFFFEEC2,
     0xFF4B4B6F, 0xFFFECE7E, 0xFFFFF4D6, 0xFF7F9DB9, 0xFFC5C2B8, 0xFFECE9D8, true},
    {"Eos", 0xFF2D2F36, 0xFF24262B, 0xFF1E1F23, 0xFFE6E8EE, 0xFFFFFFFF, 0xFF7D818C, 0xFF3F5F8F, 0xFF6F9FDF,
     0xFF2F4A73, 0xFF384A66, 0xFF5A5F6B, 0xFF4A4E58, 0xFF24262B, true},
    {"Uista", 0xFF1F2A36, 0xFF17202A, 0xFF141B23, 0xFFDDE6F0, 0xFFFFFFFF, 0xFF76828F, 0xFF2D5A80, 0xFF5AA0D8,
     0xFF24496A, 0xFF2A4258, 0xFF4C5C6E, 0xFF3C4A5A, 0xFF17202A, true},
    {"Zezio", 0xFFE4E2DA, 0xFFD9D6CC, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF9D9A8F, 0xFFFFFFFF, 0xFF5D5A51,
     0xFFC9C5B9, 0xFFEFEDE6, 0xFF8C887B, 0xFFA7A395, 0xFFD9D6CC, false},
    {"Cherryblossoms", 0xFFFBE9EE, 0xFFF5D7E0, 0xFFFFFFFF, 0xFF3A1F2A, 0xFF000000, 0xFFB09AA2, 0xFFFFD1DE,
     0xFFC2607E, 0xFFF7AFC4, 0xFFFDE3EA, 0xFFC98FA2, 0xFFD9B3C0, 0xFFF5D7E0, true},
    {"OceanBlue", 0xFFE3EEF9, 0xFFC9DDF2, 0xFFFFFFFF, 0xFF0F2A47, 0xFF000000, 0xFF8DA3BA, 0xFFBFE0FF,
     0xFF2E6DB4, 0xFF8FC2F2, 0xFFD9EBFC, 0xFF6E93BD, 0xFF9FB8D3, 0xFFC9DDF2, true},
    {"Athen", 0xFFEDEDED, 0xFFDADADA, 0xFFFFFFFF, 0xFF202020, 0xFF000000, 0xFF9C9C9C, 0xFFD8E4F0, 0xFF5A7FA6,
     0xFFB5CBE2, 0xFFE3EBF3, 0xFF8F8F8F, 0xFFB0B0B0, 0xFFDADADA, false},
    {"Dream", 0xFFF1ECF7, 0xFFE0D6EE, 0xFFFFFFFF, 0xFF2C2140, 0xFF000000, 0xFFA49BB3, 0xFFE6D6FA, 0xFF7B5AA6,
     0xFFCDB4EE, 0xFFEFE5FB, 0xFF9A87B8, 0xFFC0B2D4, 0xFFE0D6EE, true},
    {"EveningGlow", 0xFFFBEBDD, 0xFFF3D3B8, 0xFFFFFFFF, 0xFF3D220E, 0xFF000000, 0xFFB39C8A, 0xFFFFD6A8,
     0xFFC26A1E, 0xFFF5B978, 0xFFFDE5CC, 0xFFC08A5E, 0xFFD7B292, 0xFFF3D3B8, true},
    {"ForestGreen", 0xFFE6F0E1, 0xFFCCE0C2, 0xFFFFFFFF, 0xFF17301A, 0xFF000000, 0xFF8EA38F, 0xFFCDEBC0,
     0xFF3F7A3A, 0xFFA6D396, 0xFFDDEFD4, 0xFF7B9E76, 0xFFA8C2A0, 0xFFCCE0C2, true},
    {"Nexos2", 0xFFE8EBEF, 0xFFD3D9E1, 0xFFFFFFFF, 0xFF1C2430, 0xFF000000, 0xFF939CA8, 0xFFD2E2F5, 0xFF4D6C93,
     0xFFAFC7E6, 0xFFE2EAF5, 0xFF8694A8, 0xFFADB6C3, 0xFFD3D9E1, false},
    {"Nexos3", 0xFFE4E9EE, 0xFFCBD4DE, 0xFFFFFFFF, 0xFF18222E, 0xFF000000, 0xFF8F99A6, 0xFFCCE0F0, 0xFF3D6C96,
     0xFFA5C6E3, 0xFFDCE8F2, 0xFF7F90A4, 0xFFA6B2C0, 0xFFCBD4DE, false},
    {"Office11Adaptive", 0xFFE3EFFF, 0xFFC4DAFA, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF8D8D8D, 0xFFFFEEC2,
     0xFF000080, 0xFFFE8E4B, 0xFFFFC073, 0xFF7F9DB9, 0xFF6A8CCB, 0xFFC4DAFA, true},
    {"Office11Gray", 0xFFEEEDF0, 0xFFD8D6DE, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF8D8D8D, 0xFFFFEEC2,
     0xFF4B4B6F, 0xFFFE8E4B, 0xFFFFC073, 0xFF7C7C94, 0xFF9D9DA1, 0xFFD8D6DE, true},
    {"Office11XP", 0xFFEFEDDE, 0xFFE2DED5, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFACA899, 0xFFC1D2EE,
     0xFF316AC5, 0xFF98B5E2, 0xFFE1E6EF, 0xFFA7A6AA, 0xFFA7A6AA, 0xFFECE9D8, true},
    {"Office2003-Bright", 0xFFF6F9FE, 0xFFDDE9F8, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF8D8D8D, 0xFFFFF2CC,
     0xFF3C6EB4, 0xFFFFD38A, 0xFFFFE6B0, 0xFF8BA8CF, 0xFFA9C1E2, 0xFFDDE9F8, true},
    {"OfficeC", 0xFFF0F0F0, 0xFFE0E0E0, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF9A9A9A, 0xFFCCE4F7,
     0xFF3399FF, 0xFF99C9EF, 0xFFE0EEF9, 0xFF9A9A9A, 0xFFBDBDBD, 0xFFE0E0E0, false},
    {"OfficeK", 0xFFF4F1EA, 0xFFE6E0D2, 0xFFFFFFFF, 0xFF1A1A1A, 0xFF000000, 0xFFA09A8C, 0xFFFFE7B3,
     0xFF9C7A2B, 0xFFF2CC7A, 0xFFFBEFD2, 0xFFA09A8C, 0xFFC4BCAA, 0xFFE6E0D2, true},
    {"Relifer", 0xFFE9E4DC, 0xFFD6CEC2, 0xFFFFFFFF, 0xFF2B2118, 0xFF000000, 0xFF9E958A, 0xFFF0DEC4,
     0xFF8C6A3F, 0xFFDDBF94, 0xFFF3E8D8, 0xFF9A8B77, 0xFFB8AC9B, 0xFFD6CEC2, false},
    {"Roma", 0xFFF2EEE6, 0xFFE3DCCF, 0xFFFFFFFF, 0xFF2A1A10, 0xFF000000, 0xFFA0968A, 0xFFEBD9C8, 0xFF8B3A1E,
     0xFFD9B294, 0xFFF3E6DA, 0xFF9E8E7C, 0xFFC2B5A4, 0xFFE3DCCF, false},
    {"SentimoX", 0xFFE7EEF3, 0xFFD0DDE7, 0xFFFFFFFF, 0xFF102533, 0xFF000000, 0xFF8C9DA8, 0xFFC7E6F5,
     0xFF2A7FA8, 0xFF98CDE6, 0xFFDDF0F8, 0xFF7F99AA, 0xFFA4B8C5, 0xFFD0DDE7, true},
    {"Tristan2", 0xFFEAEAE0, 0xFFD7D7C8, 0xFFFFFFFF, 0xFF22221A, 0xFF000000, 0xFF9A9A8C, 0xFFE2E8C8,
     0xFF6B7A2E, 0xFFC5D29A, 0xFFEFF2DD, 0xFF95957F, 0xFFB7B7A5, 0xFFD7D7C8, false},
    {"Tristan", 0xFFE6E6EE, 0xFFD2D2DF, 0xFFFFFFFF, 0xFF1E1E2A, 0xFF000000, 0xFF9696A6, 0xFFD9D9F2,
     0xFF51519C, 0xFFB8B8E6, 0xFFEAEAF8, 0xFF8C8CA8, 0xFFB0B0C4, 0xFFD2D2DF, false},
    {"NostalgicGray", 0xFFC0C0C0, 0xFFB4B4B4, 0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF6E6E6E, 0xFFD4D4D4,
     0xFF404040, 0xFFA0A0A0, 0xFFE0E0E0, 0xFF808080, 0xFF808080, 0xFFB4B4B4, false},
}};

// Starts with the first row, "Default", until TBXSetTheme succeeds. The object is assigned to and
// not replaced by another, so a reference from CurrentTheme stays valid over a change and then
// shows the new theme.
TTBXTheme& CurrentThemeObject() {
    static TTBXTheme Theme(ThemeTable[0]);
    return Theme;
}

bool VisualStyles = true;

// Only a to z change, by 0x20: "e" (0x65) becomes "E" (0x45). Accented and other letters stay as
// they are, so they match only in the same case.
QChar UpperAscii(QChar C) { return C >= u'a' && C <= u'z' ? QChar(C.unicode() - 0x20) : C; }

bool SameUpperAscii(const QString& A, const QString& B) {
    // The size test also keeps B[i] within range in the loop. It tells "Tristan" from "Tristan2",
    // which stands earlier in the table: 7 characters against 8.
    if (A.size() != B.size())
        return false;
    for (qsizetype i = 0; i < A.size(); ++i)
        if (UpperAscii(A[i]) != UpperAscii(B[i]))
            return false;
    return true;
}

} // namespace

const TTBXTheme& CurrentTheme() { return CurrentThemeObject(); }

// The names come in table order, so "Default" is first, and in the table's spelling, whatever case
// TBXSetTheme was given.
QStringList TBXThemeNames() {
    QStringList Names;
    for (const TThemeColors& Row : ThemeTable)
        Names << QString::fromLatin1(Row.Name);
    return Names;
}

// The name is compared without regard to ASCII case, so "eos" selects "Eos". An unknown name
// returns false, keeps the current theme and sends no notification. Naming the theme already in
// use runs the whole change again, notifications included.
bool TBXSetTheme(const QString& Name) {
    for (const TThemeColors& Row : ThemeTable) {
        if (!SameUpperAscii(Name, QString::fromLatin1(Row.Name)))
            continue;
        // Sent while the old theme is still current, so a handler can read the old colours for the
        // last time.
        emit ThemeNotifier().ThemeChange(TSC_BEFOREVIEWCHANGE);
        CurrentThemeObject() = TTBXTheme(Row);
        // Every window and dialog takes the theme's faces, so that the themed controls' text, drawn in
        // the theme's text colour, stands on the face it was chosen for.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // Style and palette belong to a QApplication. In a program with only a
            // QCoreApplication, or before one exists, the cast gives null and just the theme
            // object changes.
            UseThemeStyle();
            // CurrentTheme() is already the new theme here because it was assigned above; building
            // the palette before that would give the old colours.
            QApplication::setPalette(CurrentTheme().Palette(QApplication::palette()));
        }
        // Comes last, so handlers find the theme and the application palette already changed.
        // RepaintOnThemeChange relies on this code.
        emit ThemeNotifier().ThemeChange(TSC_AFTERVIEWCHANGE);
        return true;
    }
    return false;
}

TThemeNotifier& ThemeNotifier() {
    static TThemeNotifier Notifier;
    return Notifier;
}

// The receiver is the context of the connection, so Qt drops the handler when the receiver is
// destroyed. Adding a handler twice makes it run twice for each notification, and each change
// sends two codes, so the handler has to check Code.
void AddThemeNotification(QObject* Receiver, std::function<void(int Code)> Handler) {
    QObject::connect(&ThemeNotifier(), &TThemeNotifier::ThemeChange, Receiver, std::move(Handler));
}

// Removes every handler added for this receiver at once, including the one RepaintOnThemeChange
// connected for the same widget; a single handler cannot be picked out.
void RemoveThemeNotification(QObject* Receiver) { QObject::disconnect(&ThemeNotifier(), nullptr, Receiver, nullptr); }

void RepaintOnThemeChange(QWidget* Widget) {
    // The widget is its own receiver, so the captured pointer is not used after the widget is
    // gone. The code sent before the change is passed over, since there is nothing new to paint
    // yet.
    AddThemeNotification(Widget, [Widget](int Code) {
        if (Code == TSC_AFTERVIEWCHANGE)
            Widget->update();
    });
}

// The whole text has to equal an entry, ASCII case aside; a part of one does not count. An empty
// list gives false.
bool IsTextInArray2(const QString& Text, std::span<const char* const> Texts) {
    for (const char* Candidate : Texts)
        if (SameUpperAscii(Text, QString::fromLatin1(Candidate)))
            return true;
    return false;
}

// Reads the flag that SetUsingVisualStyles stores. It starts as true, and setting it repaints
// nothing, so a caller that needs the change to show must update its widgets itself.
bool UsingVisualStyles() { return VisualStyles; }
void SetUsingVisualStyles(bool Value) { VisualStyles = Value; }

const QStringList& InstalledThemeNames() {
    // Built once, at the first call. The table is constant, so the list cannot go out of date, and
    // callers may keep the reference.
    static const QStringList names = TBXThemeNames();
    return names;
}

// Only names a theme. It differs from the "Default" row the program starts with, so it takes
// effect only when a caller hands it to TBXSetTheme.
QString GetDefaultThemeName() { return QStringLiteral("Office11Adaptive"); }
