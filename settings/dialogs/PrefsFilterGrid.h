#pragma once
// A file-dialog filter list on the preferences page: a grid of display names and extension patterns
// (the list holds them in pairs) with the buttons that add, change, delete and move rows.
#include "platform/TStringList.h"

#include <QWidget>

#include <functional>

class QTableWidget;
class TSpTBXMorvaButton;

class TPrefsFilterGrid : public QWidget {
    Q_OBJECT
public:
    explicit TPrefsFilterGrid(QWidget* Parent);

    QTableWidget* Grid; // the header row is the table's header
    TSpTBXMorvaButton* BtnAdd;    // "追加"
    TSpTBXMorvaButton* BtnChange; // "変更"
    TSpTBXMorvaButton* BtnDelete; // "削除"
    TSpTBXMorvaButton* BtnUp;
    TSpTBXMorvaButton* BtnDown;

    // One row per pair of the list (a last name without pattern is left out).
    void LoadList(const TStringList& List);
    // The list cleared, then each row's two cells appended.
    void StoreList(TStringList& List) const;

    // Asks for a row in the entry dialog, filled with Name and Extension; false when it was cancelled.
    std::function<bool(QString& Name, QString& Extension)> EditRow;

private:
    void AddClick();
    void ChangeClick();
    void DeleteClick();
    void MoveRow(int Offset);
    void UpdateMoveButtons();
    void SetRow(int Row, const QString& Name, const QString& Extension);
};
