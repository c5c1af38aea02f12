/*
 * Maps exit styles to their stored numbers and back, and supplies two tab labels.
 */
#include "base/store/StoredValues.h"

int ExitStyleToStored(int ExitStyle) {
    switch (ExitStyle) {
    case 1:
    case 2:
    case 3:
        return ExitStyle;
    case 4:
        return 99;
    default:
        return 0;
    }
}

int StoredToExitStyle(int Stored) {
    switch (Stored) {
    case 1:
    case 2:
    case 3:
        return Stored;
    // Keep in step with ExitStyleToStored; a stored 4 is not a style and reads as 0.
    case 99:
        return 4;
    default:
        return 0;
    }
}

QString GetSearchNextTabLabel() {
    return QStringLiteral("次のタブを続けて検索");
}

QString GetReplaceNextTabLabel() {
    return QStringLiteral("次のタブを続けて置換");
}
