#pragma once
// The colouring dialog of the built-in schemes. A panel of common colours (comment, three keyword
// levels, symbols, URLs and mail addresses, numbers) goes to every scheme as one table says, and a
// page per scheme holds what only that scheme has (word lists, extension lists, colour items) as a
// second table says; both tables drive the filling of the controls and the storing. The HTML page
// shows a live preview in a scheme of the dialog's own. Applying marks the colouring as the user's,
// stores every scheme and the bracket-highlight settings and tells every form.
#include "settings/dialogs/colouring/ColouringDialogKit.h"
#include "base/forms/OwnedForm.h"

#include <array>
#include <span>
#include <vector>

class QPlainTextEdit;
class QTabWidget;
class TFountain;
class TFountainLoader;
class TMorvaEditorSP;

// The common colours of the panel "共通色", and the tag colours of the HTML page that some schemes
// take as well.
enum class TCommonColour { Comment, Keyword1, Keyword2, Keyword3, Symbol, Url, Number, Tag, TagAttribute, TagValue };

// One scheme property that a common colour sets.
struct TCommonTarget {
    int Scheme; // type index
    TCommonColour Colour;
    const char* Property;
};

// Which bracket items of a scheme take the comment colour.
enum class TBracketRule { None, All, JspComments, NotSectionOrConstant, First, Keyword1 };
struct TBracketTarget {
    int Scheme;
    TBracketRule Rule;
};

// What a row of a scheme page edits.
enum class TOwnKind {
    List,          // a word list memo, with a colour item when Colour is set
    Colour,        // a colour item (and Follower, which takes the same colour and style)
    Extensions,    // the scheme's extension list (Property "FileExtList")
    Check,         // a Boolean property, with a colour item when Colour is set
    BracketColour, // the bracket item whose left side is Property
    CobolColour,   // the COBOL frame colour of the settings
};
struct TOwnItem {
    int Scheme;          // the page's scheme
    const char* Tab;     // the inner tab; empty on the page itself
    TOwnKind Kind;
    const char* Caption;
    const char* Property = nullptr;
    const char* Colour = nullptr;
    const char* Follower = nullptr;
    int ColourScheme = -1; // the scheme of the colour item when it is not the page's own
};

std::span<const TCommonTarget> FountainCommonTargets();
std::span<const TBracketTarget> FountainBracketTargets();
std::span<const TOwnItem> FountainOwnItems();

class TFormFountain : public TFormOwnedForm {
    Q_OBJECT
public:
    explicit TFormFountain(TPinlBasicForm* Owner);
    ~TFormFountain() override;

    QTabWidget* TopTabs;
    // The pages in the order of the tabs, by type index.
    std::vector<std::pair<int, QWidget*>> SchemePages;
    // "共通色": the colour items by TCommonColour (Comment to Number; Url's box is "下線").
    std::array<TColourItemControls, 7> Common{};
    // "対応する '（'"
    QCheckBox* CheckKakko;
    TColourButton* ButtonKakkoColour;
    QCheckBox* CheckKakkoBold;
    QCheckBox* CheckParenComment;
    QPushButton* ButtonDefault;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;
    TMorvaEditorSP* EditorPreview;
    // The dialog's own HTML scheme of the preview.
    TFountain* PreviewFountain;

    // The controls of each row of FountainOwnItems(), at the same index.
    struct TOwnControls {
        QPlainTextEdit* Memo = nullptr;
        QCheckBox* Check = nullptr;
        TColourItemControls Item{};
    };
    std::vector<TOwnControls> OwnControls;
    // The controls of a row by its scheme and property (a list, "FileExtList", a colour item or a
    // check); null when none.
    const TOwnControls* OwnControlsOf(int Scheme, const char* Property) const;

    // The work of the first show: the common panel, the bracket group and every page filled.
    void AfterShow();
    void LoadControls();
    void SaveControls();
    void SaveColorFlags();
    // The apply step ("適用"). Named apart from the base's ApplyColors, which only paints the dialog
    // while it is made: in its place it would store the controls before they are filled.
    void ApplyColouring();
    // Asks first; true when the colouring went back to the defaults.
    bool ResetColors();
    void OKClick();

protected:
    void showEvent(QShowEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildControls();
    QWidget* BuildPage(int Scheme);
    void BuildRows(QWidget* Host, int Scheme, const char* Tab);
    void WirePreview();
    void StoreScheme(TFountainLoader& Loader, int Scheme);
    // The colour and bold box of a common colour, the tag colours included.
    TColourItemControls CommonControls(TCommonColour Colour) const;

    TColouringDialogKit FKit;
    bool FShownOnce = false;
};
