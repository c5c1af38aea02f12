#pragma once
// The Shift-JIS combo box of the find and replace dialogs: its text part is a real editor control
// that always holds one row, so what the user types is exactly the bytes the search will look for.
#include "base/controls/EditableComboBoxes.h"
#include "engine/Editor.h"

class TNoneFountain;

// An editor of one row: pastes only the first line of the clipboard, swallows Enter, empties itself
// on Esc, never scrolls vertically and drops any row a change leaves after the first.
class TMorvaEditorBaseOneRow : public TEditor {
    Q_OBJECT
public:
    explicit TMorvaEditorBaseOneRow(QWidget* Parent = nullptr);

    void PasteFromClipboard() override;
    // Shift-JIS text of the row.
    std::string Text() const;
    void SetText(const std::string& Value);

    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    std::function<void(QObject* Sender)> OnDblClick;

protected:
    void DoChange() override;
    void DoTopRowChange() override;
    void DoSetTopRow(int Value) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    bool FTrimming = false;
};

// The one-row editor as the text part of the combo box.
class TMorvaEditorBaseOneRowInternal : public TMorvaEditorBaseOneRow {
    Q_OBJECT
public:
    explicit TMorvaEditorBaseOneRowInternal(QWidget* Parent = nullptr);
};

class TMorvaSpTBXEditableComboBoxSJIS : public TMorvaEditableComboPanel {
    Q_OBJECT
public:
    explicit TMorvaSpTBXEditableComboBoxSJIS(QWidget* Parent = nullptr);
    ~TMorvaSpTBXEditableComboBoxSJIS() override;

    // The list part's chosen index; -1 without parts.
    int ItemIndex() const;
    TMorvaEditorBaseOneRowInternal* Editor() const;
    // After the text is set, the whole text is selected.
    bool SelectAllOnSetText = false;

    void SetSelStart(int Pos);
    void SelectAll();
    // Takes the item at the stored index (or nothing) into the editor and closes the list.
    void TakeListItem();
    // The editor's text becomes Value, the caret goes to its end (or all of it is selected), and
    // OnChange fires once.
    void SetEditorText(const QString& Value);

protected:
    QWidget* CreateTextPart() override;
    QString TextPartText() const override;
    void SetTextPartText(const QString& Value) override { SetEditorText(Value); }

private:
    void DestroyParts();
    TNoneFountain* FFountain = nullptr;
    bool FSettingText = false;
};
