#pragma once
// The dialog that edits the per-file-type display sets: one tab per set, the set's name, its tab,
// font, wrap and save panels (each either the set's own or following the editor settings) and its
// extension list. "適用" stores the list; closing by any way reloads it from the store, so what was
// not applied is dropped.
#include "base/forms/OwnedForm.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QTabBar;
class TExtPrefsObj;
class TMorvaSpTBXFontSizeComboBox;
class TSpTBXMorvaButton;

class TSubPrefsForm : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TSubPrefsForm(TPinlBasicForm* Owner);

    QTabBar* SpTBXTabSet1;
    QLineEdit* EditName;
    QGroupBox* PanelTab;
    QSpinBox* SpinTab;
    QCheckBox* CheckTabToSpace;
    QCheckBox* CheckTabDefault;
    QGroupBox* PanelFont;
    QComboBox* ComboFontName;
    TMorvaSpTBXFontSizeComboBox* ComboFontSize;
    QCheckBox* CheckFontDefault;
    QGroupBox* PanelWrap;
    QButtonGroup* WrapStyles; // ids: 0 "無し", 2 "画面右端", 1 "指定"
    QSpinBox* EditWrapBytes;
    QSlider* TrackWrapBytes;
    QCheckBox* CheckWrapDefault;
    QGroupBox* PanelExt;
    QPlainTextEdit* MemoExt;
    QGroupBox* PanelSave;
    QCheckBox* CheckDelTabSpace;
    QCheckBox* CheckSaveDefault;
    TSpTBXMorvaButton* ButtonNew;
    TSpTBXMorvaButton* ButtonDelete;
    TSpTBXMorvaButton* ButtonOK;
    TSpTBXMorvaButton* ButtonCancel;
    TSpTBXMorvaButton* ButtonApply;

    // Asks before a set is deleted; true for Yes. By default a warning box.
    std::function<bool(QWidget* Owner, const QString& Question)> ConfirmDelete;

    // The set of the active tab, or null.
    TExtPrefsObj* ShownSet() const;
    void ShowSet(int Index);
    // The shown tab's controls into its set.
    void StoreShownSet();
    void NewSetClick();
    void DeleteSetClick();
    void ApplyClick();
    void OKClick();

protected:
    void keyPressEvent(QKeyEvent* Event) override;

private:
    void BuildControls();
    void RefreshTabPanel();
    void RefreshFontPanel();
    void RefreshWrapPanel();
    void RefreshSavePanel();
    void RefreshCaptions();
    void TabChanged(int Index);

    // The set whose values the controls show; -1 before the first.
    int FShownIndex = -1;
    bool FTabEventsOff = false;
};

// The delete question for a set of that view name.
QString DeleteSetQuestion(const QString& ViewName);
