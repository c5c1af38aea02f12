/*
 * Ties a scheme and its parser together by one group number: it indexes the colours and word
 * lists, and added to 62 it becomes the token kind under which a cut name goes on. Construct and
 * CreateFountainColors have to run before the group accessors are of use, as those hand out null
 * until then. While scanning, the parser reads the scheme's lists through its word tests, and a
 * resume handler keeps a group's kind from row to row. Setters copy into the scheme's own objects,
 * so the scheme stays the owner of its colours and lists.
 */
#pragma once
// The HTML colouring: the tag machine of HTMLTagParser with element names painted in thirteen tag
// groups (each a colour and a word list), "<% ... %>" islands in one colour, entities, comments, URLs,
// mail addresses, half-width kana and vendor characters.
#include "engine/Fountain.h"
#include "colouring/HTMLTagParser.h"
#include "colouring/SchemeKit.h"

#include <array>

// The tag groups, numbered by the kind a cut element name of the group is carried under (62 on).
namespace HTMLGroups {
// The numbers run from 0 without gaps because they serve as positions in tables: the default
// colours, the resume handlers and FGroups. A new group needs an entry in the first two, a word
// test and a place in both orders of FirstGroupWord.
enum TGroup {
    Second,
    Third,
    Forth,
    Fifth,
    Sixth,
    Seventh,
    Eighth,
    Nineth,
    Tenth,
    Eleventh,
    Twelveth,
    Thirteenth,
    // Has to stay last, since Count is taken from it; kColourOrder also names it by its number,
    // 12.
    TagWord
};
inline constexpr int Count = TagWord + 1;
// Thirteen kinds from here on, 62 to 74, belong to the groups; a derived parser that brings kinds
// of its own has to keep clear of them.
inline constexpr unsigned char FirstKind = 62;
// No range check is made: Tenth is 8 and gives 70, while Count gives 75, which serves as the
// exclusive end of the range.
constexpr unsigned char KindOf(int Group) {
    return static_cast<unsigned char>(FirstKind + Group);
}
} // namespace HTMLGroups

// The colour and the word list of a tag group, each under its published name.
// clang-format off
#define HTML_TAG_GROUP(Name, List, Group)                                                                      \
    TFountainColor* Name() const { return GroupColor(Group); }                                                 \
    void Set##Name(const TFountainColor* Value) { GroupColor(Group)->Assign(Value); }                          \
    TStringList* List() const { return GroupWords(Group); }                                                    \
    void Set##List(const TStringList& Value) { AssignWordList(*this, *GroupWords(Group), Value); }             \
    QStringList List##Strings() const { return ToStrings(*GroupWords(Group)); }                                \
    void Set##List##Strings(const QStringList& Value) { SetGroupWordListStrings(Group, Value); }
// clang-format on

class TMorvaHTMLFountain : public TFountain {
    Q_OBJECT
    Q_PROPERTY(TFountainColor* Ampersand READ Ampersand WRITE SetAmpersand)
    Q_PROPERTY(TFountainColor* Comment READ Comment WRITE SetComment)
    Q_PROPERTY(TFountainColor* Eighth READ Eighth WRITE SetEighth)
    Q_PROPERTY(QStringList EighthWordList READ EighthWordListStrings WRITE SetEighthWordListStrings)
    Q_PROPERTY(TFountainColor* Eleventh READ Eleventh WRITE SetEleventh)
    Q_PROPERTY(QStringList EleventhWordList READ EleventhWordListStrings WRITE SetEleventhWordListStrings)
    Q_PROPERTY(TFountainColor* Fifth READ Fifth WRITE SetFifth)
    Q_PROPERTY(QStringList FifthWordList READ FifthWordListStrings WRITE SetFifthWordListStrings)
    Q_PROPERTY(TFountainColor* Forth READ Forth WRITE SetForth)
    Q_PROPERTY(QStringList ForthWordList READ ForthWordListStrings WRITE SetForthWordListStrings)
    Q_PROPERTY(TFountainColor* Kana READ Kana WRITE SetKana)
    Q_PROPERTY(TFountainColor* Mail READ Mail WRITE SetMail)
    Q_PROPERTY(TFountainColor* Nineth READ Nineth WRITE SetNineth)
    Q_PROPERTY(QStringList NinethWordList READ NinethWordListStrings WRITE SetNinethWordListStrings)
    Q_PROPERTY(TFountainColor* PlatformDependent READ PlatformDependent WRITE SetPlatformDependent)
    Q_PROPERTY(TFountainColor* Script READ Script WRITE SetScript)
    Q_PROPERTY(TFountainColor* Second READ Second WRITE SetSecond)
    Q_PROPERTY(QStringList SecondWordList READ SecondWordListStrings WRITE SetSecondWordListStrings)
    Q_PROPERTY(TFountainColor* Seventh READ Seventh WRITE SetSeventh)
    Q_PROPERTY(QStringList SeventhWordList READ SeventhWordListStrings WRITE SetSeventhWordListStrings)
    Q_PROPERTY(TFountainColor* Sixth READ Sixth WRITE SetSixth)
    Q_PROPERTY(QStringList SixthWordList READ SixthWordListStrings WRITE SetSixthWordListStrings)
    Q_PROPERTY(TFountainColor* Str READ Str WRITE SetStr)
    Q_PROPERTY(TFountainColor* Symbol READ Symbol WRITE SetSymbol)
    Q_PROPERTY(TFountainColor* TagAttribute READ TagAttribute WRITE SetTagAttribute)
    Q_PROPERTY(TFountainColor* TagAttributeValue READ TagAttributeValue WRITE SetTagAttributeValue)
    Q_PROPERTY(TFountainColor* TagColor READ TagColor WRITE SetTagColor)
    Q_PROPERTY(TFountainColor* TagElement READ TagElement WRITE SetTagElement)
    Q_PROPERTY(TFountainColor* TagWord READ TagWord WRITE SetTagWord)
    Q_PROPERTY(QStringList TagWordList READ TagWordListStrings WRITE SetTagWordListStrings)
    Q_PROPERTY(TFountainColor* Tenth READ Tenth WRITE SetTenth)
    Q_PROPERTY(QStringList TenthWordList READ TenthWordListStrings WRITE SetTenthWordListStrings)
    Q_PROPERTY(TFountainColor* Third READ Third WRITE SetThird)
    Q_PROPERTY(QStringList ThirdWordList READ ThirdWordListStrings WRITE SetThirdWordListStrings)
    Q_PROPERTY(TFountainColor* Thirteenth READ Thirteenth WRITE SetThirteenth)
    Q_PROPERTY(
        QStringList ThirteenthWordList READ ThirteenthWordListStrings WRITE SetThirteenthWordListStrings)
    Q_PROPERTY(TFountainColor* Twelveth READ Twelveth WRITE SetTwelveth)
    Q_PROPERTY(QStringList TwelvethWordList READ TwelvethWordListStrings WRITE SetTwelvethWordListStrings)
    Q_PROPERTY(TFountainColor* Url READ Url WRITE SetUrl)
public:
    // Makes no colours or lists itself; that is left to virtual methods, as a call from inside
    // this constructor would not reach a derived class's override.
    TMorvaHTMLFountain(TCreateKey Key, QObject* Owner);
    ~TMorvaHTMLFountain() override;

    // Colour setters copy the given colour.
    FOUNTAIN_COLOR_PROPERTY(Ampersand)
    FOUNTAIN_COLOR_PROPERTY(Kana)
    FOUNTAIN_COLOR_PROPERTY(Mail)
    FOUNTAIN_COLOR_PROPERTY(PlatformDependent)
    FOUNTAIN_COLOR_PROPERTY(Script)
    FOUNTAIN_COLOR_PROPERTY(Str)
    FOUNTAIN_COLOR_PROPERTY(Symbol)
    FOUNTAIN_COLOR_PROPERTY(TagAttribute)
    FOUNTAIN_COLOR_PROPERTY(TagAttributeValue)
    FOUNTAIN_COLOR_PROPERTY(TagColor)
    FOUNTAIN_COLOR_PROPERTY(TagElement)
    FOUNTAIN_COLOR_PROPERTY(Url)
    // The comment colour; setting it also colours the "<!--" and "<%--" bracket items.
    TFountainColor* Comment() const { return FComment.get(); }
    void SetComment(const TFountainColor* Value);

    // Each of these lines makes six members. The pair ending in Strings exists for the properties
    // above, which exchange the word list as a QStringList.
    HTML_TAG_GROUP(Second, SecondWordList, HTMLGroups::Second)
    HTML_TAG_GROUP(Third, ThirdWordList, HTMLGroups::Third)
    HTML_TAG_GROUP(Forth, ForthWordList, HTMLGroups::Forth)
    HTML_TAG_GROUP(Fifth, FifthWordList, HTMLGroups::Fifth)
    HTML_TAG_GROUP(Sixth, SixthWordList, HTMLGroups::Sixth)
    HTML_TAG_GROUP(Seventh, SeventhWordList, HTMLGroups::Seventh)
    HTML_TAG_GROUP(Eighth, EighthWordList, HTMLGroups::Eighth)
    HTML_TAG_GROUP(Nineth, NinethWordList, HTMLGroups::Nineth)
    HTML_TAG_GROUP(Tenth, TenthWordList, HTMLGroups::Tenth)
    HTML_TAG_GROUP(Eleventh, EleventhWordList, HTMLGroups::Eleventh)
    HTML_TAG_GROUP(Twelveth, TwelvethWordList, HTMLGroups::Twelveth)
    HTML_TAG_GROUP(Thirteenth, ThirteenthWordList, HTMLGroups::Thirteenth)
    HTML_TAG_GROUP(TagWord, TagWordList, HTMLGroups::TagWord)

    TFountainColor* GroupColor(int Group) const {
        // An index outside 0 to 12 throws; the -1 that FirstGroupWord returns for no group turns
        // into a huge std::size_t, so callers have to test for it first. The pointer stays the
        // scheme's.
        return FGroups.at(static_cast<std::size_t>(Group)).Color.get();
    }
    TStringList* GroupWords(int Group) const {
        return FGroups.at(static_cast<std::size_t>(Group)).Words.get();
    }

    TFountainParserClass GetParserClass() const override;
    // Both bracket items are comments.
    bool BracketIsComment(int BracketIndex) const override;

protected:
    // An override has to call this one before it touches a group's list.
    void Construct() override;
    void InitFileExtList() override;
    void CreateFountainColors() override;
    void InitBracketItems() override;
    void InitReserveWordList() override;
    // Construct calls each of the group Init methods once, after the lists have been made. An
    // override that means to extend the default names rather than replace them has to call the
    // base version.
    virtual void InitSecondWordList();
    virtual void InitThirdWordList();
    virtual void InitForthWordList();
    virtual void InitFifthWordList();
    virtual void InitTagWordList();
    virtual void InitSixthWordList();
    virtual void InitSeventhWordList();
    virtual void InitEighthWordList();
    virtual void InitNinethWordList();
    virtual void InitTenthWordList();
    virtual void InitEleventhWordList();
    virtual void InitTwelvethWordList();
    virtual void InitThirteenthWordList();

private:
    // Converts the property's QStringList and ends in AssignWordList, as the TStringList setters
    // do, so both routes change the list in the same way.
    void SetGroupWordListStrings(int Group, const QStringList& Value);

    // The two halves are filled in different methods, the colour in CreateFountainColors and the
    // list in Construct, so either may be null while the scheme is being built.
    struct TTagGroup {
        std::unique_ptr<TFountainColor> Color;
        std::unique_ptr<TStringList> Words;
    };
    // Sole owners; the accessors lend plain pointers, which stay good through a setter because it
    // copies into the object instead of replacing it.
    std::unique_ptr<TFountainColor> FAmpersand, FComment, FKana, FMail, FPlatformDependent, FScript, FStr,
        FSymbol, FTagAttribute, FTagAttributeValue, FTagColor, FTagElement, FUrl;
    std::array<TTagGroup, HTMLGroups::Count> FGroups;
};

// Adds the tag groups on top of what THTMLTagParser does. The word tests and resume handlers are
// virtual and reached through member pointers, so a derived parser can change one group by
// overriding its methods.
class TMorvaHTMLFountainParser : public THTMLTagParser {
public:
    // Fountain has to be a TMorvaHTMLFountain, and it must outlive the parser, which keeps a plain
    // pointer to it.
    explicit TMorvaHTMLFountainParser(TFountain* Fountain);

    void InitMethodTable() override;
    // An element name (kind 30) in the reserved list, an end tag's name without its "/" as well.
    bool IsReserveWord() override;
    // A cut element name goes on as reserved or as its tag group.
    void ClassifyToken(unsigned char& Kind) override;
    // Null means the token keeps the editor's own colour.
    TFountainColor* TokenToFountainColor() override;
    // The rest of a name cut by a wrap goes on under its group's kind.
    bool IsElementKind(unsigned char Kind) const override;

    // The word tests hold only for a whole element name, not for the rest of a cut one.
    // FirstGroupWord stops at the first that holds, so a test may hold without deciding the group
    // when an earlier one holds too.
    virtual bool IsEighthWord() { return IsGroupWord(HTMLGroups::Eighth); }
    virtual bool IsEleventhWord() { return IsGroupWord(HTMLGroups::Eleventh); }
    virtual bool IsFifthWord() { return IsGroupWord(HTMLGroups::Fifth); }
    virtual bool IsForthWord() { return IsGroupWord(HTMLGroups::Forth); }
    virtual bool IsNinethWord() { return IsGroupWord(HTMLGroups::Nineth); }
    virtual bool IsSecondWord() { return IsGroupWord(HTMLGroups::Second); }
    virtual bool IsSeventhWord() { return IsGroupWord(HTMLGroups::Seventh); }
    virtual bool IsSixthWord() { return IsGroupWord(HTMLGroups::Sixth); }
    virtual bool IsTagWord() { return IsGroupWord(HTMLGroups::TagWord); }
    virtual bool IsTenthWord() { return IsGroupWord(HTMLGroups::Tenth); }
    virtual bool IsThirdWord() { return IsGroupWord(HTMLGroups::Third); }
    virtual bool IsThirteenthWord() { return IsGroupWord(HTMLGroups::Thirteenth); }
    virtual bool IsTwelvethWord() { return IsGroupWord(HTMLGroups::Twelveth); }

    // Entered through the resume table when a row opens with the rest of a name: kind 68 leads
    // here, and the token is given 68 again so that a further cut finds the same handler.
    virtual void EighthResumeProc() { GroupResumeProc(HTMLGroups::Eighth); }
    virtual void EleventhResumeProc() { GroupResumeProc(HTMLGroups::Eleventh); }
    virtual void FifthResumeProc() { GroupResumeProc(HTMLGroups::Fifth); }
    virtual void ForthResumeProc() { GroupResumeProc(HTMLGroups::Forth); }
    virtual void NinethResumeProc() { GroupResumeProc(HTMLGroups::Nineth); }
    virtual void SecondResumeProc() { GroupResumeProc(HTMLGroups::Second); }
    virtual void SeventhResumeProc() { GroupResumeProc(HTMLGroups::Seventh); }
    virtual void SixthResumeProc() { GroupResumeProc(HTMLGroups::Sixth); }
    virtual void TagWordResumeProc() { GroupResumeProc(HTMLGroups::TagWord); }
    virtual void TenthResumeProc() { GroupResumeProc(HTMLGroups::Tenth); }
    virtual void ThirdResumeProc() { GroupResumeProc(HTMLGroups::Third); }
    virtual void ThirteenthResumeProc() { GroupResumeProc(HTMLGroups::Thirteenth); }
    virtual void TwelvethResumeProc() { GroupResumeProc(HTMLGroups::Twelveth); }

private:
    // The current element name, or an end tag's name, is in List.
    bool IsElementIn(const TStringList& List) const;
    // Looks in the scheme's own list at each call, so a changed word list counts from the next
    // lookup on.
    bool IsGroupWord(int Group) const;
    // Goes on with a cut element name of the group.
    void GroupResumeProc(int Group);
    // The group of the first group test that holds, in the colour order (TagWord fifth) or in the order
    // a cut name is carried on (TagWord last); -1 when none holds.
    int FirstGroupWord(bool ColourOrder);

    TMorvaHTMLFountain* const FScheme;
};
