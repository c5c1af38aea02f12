#pragma once
// A preference panel holding one radio button per item, laid out in columns below the caption strip.
// ItemIndex is the checked item; a choice the user makes is reported through OnClick.
#include "base/controls/PrefsButtons.h"
#include "base/controls/PrefsPanel.h"
#include "base/controls/ToolCaptions.h"
#include "platform/TStringList.h"

#include <QList>
#include <QStringList>

#include <functional>

class TCustomSpTBXMorvaPrefsRadioGroup;

// One button of a radio group. Clicking it always checks it; the group unchecks the others.
class TSpTBXMorvaGroupButton : public TSpTBXMorvaPrefsRadioButton {
    Q_OBJECT
public:
    explicit TSpTBXMorvaGroupButton(TCustomSpTBXMorvaPrefsRadioGroup* Group);
    ~TSpTBXMorvaGroupButton() override;

protected:
    void nextCheckState() override { setChecked(true); }

private:
    void Clicked();
    TCustomSpTBXMorvaPrefsRadioGroup* FGroup;
    bool FInClick = false;
};

class TCustomSpTBXMorvaPrefsRadioGroup : public TSpTBXMorvaPrefsPanel {
    Q_OBJECT
public:
    explicit TCustomSpTBXMorvaPrefsRadioGroup(QWidget* Parent = nullptr);
    ~TCustomSpTBXMorvaPrefsRadioGroup() override;

    // The captions of the buttons; every change rebuilds the buttons.
    TTntStringList& Items() { return FItems; }
    void SetItems(const TTntStringList& Value) { FItems.Assign(Value); }
    int ItemIndex() const { return FItemIndex; }
    // Clamped to -1 .. number of buttons - 1; reports no click.
    void SetItemIndex(int Value);
    int Columns() const { return FColumns; }
    // Clamped to 1..16.
    void SetColumns(int Value);
    // A smaller margin above the buttons on Japanese desktops; applies at the next arrangement.
    bool SmallTopMargin() const { return FSmallTopMargin; }
    void SetSmallTopMargin(bool Value);

    void ArrangeButtons();
    void UpdateButtons();
    void SetButtonCount(int Count);
    // A button was clicked: its index becomes the item index and OnClick fires.
    void ButtonClick(TSpTBXMorvaGroupButton* Button);
    // Takes the item index from the first checked button.
    void UpdateItemIndex();
    TSpTBXMorvaGroupButton* GetButton(int Index) const { return FButtons.value(Index); }
    int ButtonCount() const { return static_cast<int>(FButtons.size()); }
    // Focuses the checked button when the group is enabled and an item is checked.
    void SetFocus();

    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    friend class TSpTBXMorvaGroupButton;
    void ItemsChange();

    QList<TSpTBXMorvaGroupButton*> FButtons;
    TTntStringList FItems;
    int FItemIndex = -1;
    int FColumns = 1;
    bool FSmallTopMargin = false;
};

class TSpTBXMorvaPrefsRadioGroup : public TCustomSpTBXMorvaPrefsRadioGroup {
    Q_OBJECT
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(QStringList Items READ ItemList WRITE SetItemList)
    Q_PROPERTY(bool SmallTopMargin READ SmallTopMargin WRITE SetSmallTopMargin)
public:
    explicit TSpTBXMorvaPrefsRadioGroup(QWidget* Parent = nullptr);
    QStringList ItemList();
    void SetItemList(const QStringList& Value);
};
