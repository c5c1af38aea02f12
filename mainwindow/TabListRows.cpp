/*
 * Works on plain strings and row numbers, without touching a widget. The two filters return
 * nothing, or -1, for input that does not fit.
 */
#include "mainwindow/TabListRows.h"

#include "mainwindow/HandOverText.h"
#include "mainwindow/PageNames.h"
#include "base/system/UnicodeFiles.h"

QString DescribeCompareName(const QString& FullName) {
    if (!FullName.startsWith(kComparePageTitle))
        return {};
    const QString Names = FullName.mid(kComparePageTitle.size());
    const QString Separator = HandOverSeparator();
    const qsizetype At = Names.indexOf(Separator);
    // Without a separator the whole rest counts as the left name, so the result ends in "-".
    const QString Left = At < 0 ? Names : Names.left(At);
    const QString Right = At < 0 ? QString() : Names.mid(At + Separator.size());
    return ExtractFileNameW(Left) + QLatin1Char('-') + ExtractFileNameW(Right);
}

QStringList HandlesToClose(const std::vector<TChosenRow>& Rows, int Mode) {
    QStringList Handles;
    for (const TChosenRow& Row : Rows)
        if (Row.Checked == (Mode == kCloseCheckedMode))
            Handles << Row.Handle;
    return Handles;
}

int SortDropRow(int Start, int Target, int RowCount) {
    // With RowCount 4, dropping row 1 on row 3 gives 3; dropping it on row 4 gives -1.
    if (Start < 1 || Target < 1 || Target >= RowCount || Start >= RowCount || Target == Start)
        return -1;
    return Target;
}
