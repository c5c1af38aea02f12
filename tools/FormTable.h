#pragma once
// The table dialog "表の挿入": how many rows and columns the inserted table has.
#include <QDialog>

#include <functional>

class QSpinBox;

class TFormTable : public QDialog {
    Q_OBJECT
public:
    explicit TFormTable(QWidget* Parent = nullptr);

    QSpinBox* NumberEdit1; // rows
    QSpinBox* NumberEdit2; // columns
    int Rows() const;
    int Columns() const;

protected:
    // Enter in a number field closes with OK while both numbers are above 0.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

class TEditor;
// Runs the table dialog (replaceable for tests) and, with OK, puts the table over the selection.
void InsertTableTag(QWidget* Owner, TEditor* Editor);
// Shows the dialog modally and answers its result.
extern std::function<int(TFormTable& Dialog)> RunTableDialog;
