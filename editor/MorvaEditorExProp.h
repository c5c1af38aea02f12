#pragma once
// The editor settings holder of the document editors: the control's settings plus the extra marks,
// the search options and text, the size at which opening a file asks first, and the colour of the
// vertical lines.
#include "engine/EditorProp.h"
#include "editor/MorvaEditorExMarks.h"
#include "encoding/SearchOptionNames.h"

#include <string>

class TMorvaEditorEx;

class TMorvaEditorExProp : public TEditorProp {
    Q_OBJECT
    Q_PROPERTY(TMorvaEditorExMarks* ExMarks READ ExMarks WRITE SetExMarks)
    Q_PROPERTY(TSearchOptionNames::TOptions ExSearchOptions READ StoredSearchOptions WRITE SetStoredSearchOptions)
    Q_PROPERTY(QByteArray FindString READ FindStringBytes WRITE SetFindStringBytes)
    Q_PROPERTY(int MaxReadSize MEMBER MaxReadSize)
    Q_PROPERTY(QColor VerticalLineColor READ VerticalLineColor WRITE SetVerticalLineColor)
public:
    TMorvaEditorExProp(TCreateKey Key, QObject* Owner) : TEditorProp(Key, Owner) {}
    ~TMorvaEditorExProp() override;

    // From an editor or another holder: the control's settings, then the five of this class when the
    // source is a document editor or a holder of this class.
    void Assign(const QObject* Source) override;
    void AssignTo(QObject* Dest) const override;

    TMorvaEditorExMarks* ExMarks() const { return FExMarks.get(); }
    void SetExMarks(const TMorvaEditorExMarks* Value) { FExMarks->Assign(Value); }
    TMorvaExSearchOptions ExSearchOptions() const { return FExSearchOptions; }
    void SetExSearchOptions(TMorvaExSearchOptions Value);
    const std::string& FindString() const { return FFindString; }
    void SetFindString(const std::string& Value);
    int MaxReadSize = 2; // MB from which opening a file asks first
    QColor VerticalLineColor() const { return FVerticalLineColor; }
    // An invalid colour (none) changes nothing.
    void SetVerticalLineColor(const QColor& Value);

    // Called with the holder when the value changes through its setter.
    std::function<void(QObject*)> OnExSearchOptionsChange, OnFindStringChange;

protected:
    void Construct() override;
    virtual std::unique_ptr<TMorvaEditorExMarks> CreateExMarks();

private:
    void TakeExtras(const TMorvaEditorExMarks* Marks, TMorvaExSearchOptions Options, const std::string& Find,
                    int ReadSize, const QColor& LineColor);
    void CopyExtrasTo(TMorvaEditorEx& Editor) const;
    TSearchOptionNames::TOptions StoredSearchOptions() const { return TSearchOptionNames::Named(FExSearchOptions); }
    void SetStoredSearchOptions(TSearchOptionNames::TOptions Value) { SetExSearchOptions(TSearchOptionNames::Plain(Value)); }
    QByteArray FindStringBytes() const { return QByteArray::fromStdString(FFindString); }
    void SetFindStringBytes(const QByteArray& Value) { SetFindString(Value.toStdString()); }

    std::unique_ptr<TMorvaEditorExMarks> FExMarks;
    TMorvaExSearchOptions FExSearchOptions;
    std::string FFindString;
    QColor FVerticalLineColor = QColor(0xC0, 0xC0, 0xC0);
};
