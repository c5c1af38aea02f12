#pragma once
// The rows of the open-tab list dialogs and what each dialog hands back: how a compare page is named,
// which page handles the choose-and-close dialog passes on for its mode, and the position a dragged
// row may take in the sort list.
#include <QString>
#include <QStringList>

#include <vector>

// A compare page's full name ("DIFF", the left document name, the hand-over separator, the right
// one) as the two file names joined by "-"; empty for any other name.
QString DescribeCompareName(const QString& FullName);

// One data row of the choose-and-close list: its check column and its page handle text.
struct TChosenRow {
    bool Checked = false;
    QString Handle;
};
inline constexpr int kCloseCheckedMode = 2; // close the checked tabs
inline constexpr int kKeepCheckedMode = 3;  // keep the checked tabs, close the others
// The handles of the rows to close, in list order.
QStringList HandlesToClose(const std::vector<TChosenRow>& Rows, int Mode);

// The row a drag that started at Start and ended on Target moves to, or -1 when nothing moves (the
// drop lies outside the data rows, rows 1 to RowCount - 1, or on the start row).
int SortDropRow(int Start, int Target, int RowCount);
