/*
 * Splits remembering the main window into two steps: one turns its current state into a record,
 * the other writes the parts that record holds to the registry.
 */
#include "mainwindow/MainWindowGeometry.h"

#include "base/hooks/PrefsStandIns.h"
#include "platform/Registry.h"

TMainWindowGeometry MainWindowGeometry(bool Maximized, bool Minimized, const QRect& Frame, bool Shaded,
                                       int UnshadedHeight) {
    TMainWindowGeometry Geometry;
    Geometry.WindowState = Maximized ? 2 : 0;
    if (!Maximized && !Minimized) {
        Geometry.Frame = Frame;
        // A rolled-up window 800 wide and 24 high with an unshaded height of 600 is kept as 800 by
        // 600.
        if (Shaded && UnshadedHeight > 0)
            Geometry.Frame->setHeight(UnshadedHeight);
    }
    return Geometry;
}

void WriteMainWindowGeometry(const TMainWindowGeometry& Geometry) {
    TRegistry Registry;
    if (!Registry.OpenKey(QString::fromLatin1(kProgramRegDir) + QStringLiteral("\\Oya"), true))
        return;
    Registry.WriteInteger(QStringLiteral("FWindowState"), Geometry.WindowState);
    // Leaving here keeps the place and size stored earlier, so a maximised window does not
    // overwrite its last normal ones.
    if (!Geometry.Frame)
        return;
    if (Geometry.PlaceKnown) {
        Registry.WriteInteger(QStringLiteral("FIchiTate"), Geometry.Frame->top());
        Registry.WriteInteger(QStringLiteral("FichiYoko"), Geometry.Frame->left());
    }
    Registry.WriteInteger(QStringLiteral("FSizeYoko"), Geometry.Frame->width());
    Registry.WriteInteger(QStringLiteral("FSizeTate"), Geometry.Frame->height());
}
