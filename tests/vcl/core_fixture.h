// SPDX-License-Identifier: MIT
#pragma once
// A small class hierarchy with one published property of every kind, for the core tests.

#include "vcl/Classes.h"
#include "vcl/Strings.h"
#include "vcl/TypInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace coretest {

using namespace vcl;

// Declares a font, a binary holder, a component, a parented control, a derived control and a form
// that together exercise the form reader and writer. A component embeds its font, string list and
// binary data, and the form offers handler methods and component fields that a text can fill by
// name. Controls keep a parent link and a child list apart from ownership, which stays with the
// root. Initial field values have to agree with the defaults given in the publish blocks, because
// a value equal to its default is not written and a freshly made object must already hold it.
VCL_ENUM(TCoreAlign, taLeft, taRight, taMiddle)
VCL_ENUM(TCoreStyle, tsBold, tsItalic, tsUnder)
using TCoreStyles = TSet<TCoreStyle>;

using TValueEvent = std::function<void(TObject* Sender, int& Value)>;

// Every Loaded call and the state each component saw while its properties were applied.
struct TLog {
    std::vector<std::string> Lines;
    void Add(std::string S) { Lines.push_back(std::move(S)); }
};
TLog& Log();

class TCoreFont : public TPersistent {
    VCL_CLASS(TCoreFont)
public:
    const std::string& GetName() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int GetSize() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    TCoreStyles GetStyle() const { return FStyle; }
    void SetStyle(TCoreStyles Value) { FStyle = Value; }
    // Copies name, size and style from another TCoreFont; a source of another type goes to the
    // base class.
    void Assign(TPersistent* Source) override;

private:
    std::string FName = "Sans";
    int FSize = 8;
    TCoreStyles FStyle;
};

class TCoreBlob : public TPersistent {
    VCL_CLASS(TCoreBlob)
public:
    std::vector<std::uint8_t> GetData() const { return FData; }
    void SetData(const std::vector<std::uint8_t>& Value) { FData = Value; }

private:
    std::vector<std::uint8_t> FData;
};

// A component with a property of every kind.
class TCoreItem : public TComponent {
    VCL_CLASS(TCoreItem)
public:
    explicit TCoreItem(TComponent* AOwner);
    ~TCoreItem() override;

    TCoreAlign GetAlign() const { return FAlign; }
    void SetAlign(TCoreAlign Value) { FAlign = Value; }
    bool GetActive() const { return FActive; }
    void SetActive(bool Value) { FActive = Value; }
    int GetCount() const { return FCount; }
    void SetCount(int Value) { FCount = Value; }
    std::uint8_t GetLevel() const { return FLevel; }
    void SetLevel(std::uint8_t Value) { FLevel = Value; }
    char GetMark() const { return FMark; }
    void SetMark(char Value) { FMark = Value; }
    double GetRatio() const { return FRatio; }
    void SetRatio(double Value) { FRatio = Value; }
    const std::string& GetCaption() const { return FCaption; }
    void SetCaption(const std::string& Value) { FCaption = Value; }
    TCoreStyles GetStyles() const { return FStyles; }
    void SetStyles(TCoreStyles Value) { FStyles = Value; }
    // Font, Items and Glyph return pointers to members, so they live exactly as long as the item
    // and callers must not delete them. They are published without setters: a text changes their
    // contents, as in Font.Name, and not the object.
    TCoreFont* GetFont() { return &FFont; }
    TStringList* GetItems() { return &FItems; }
    TCoreBlob* GetGlyph() { return &FGlyph; }
    TCoreItem* GetBuddy() const { return FBuddy; }
    void SetBuddy(TCoreItem* Value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    bool GetParentFont() const { return FParentFont; }
    void SetParentFont(bool Value) { FParentFont = Value; }
    // Decides whether the font is written at all. With ParentFont true the sample shows no Font
    // lines, whatever the font holds.
    bool IsFontStored() const { return !FParentFont; }
    bool FParentFont = false;

    TNotifyEvent OnPing;
    TValueEvent OnValue;

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // What csLoading/csReading were when Caption was last applied.
    bool SawLoading = false;
    bool SawReading = false;
    // Raised by the constructor and lowered by the destructor, so a test can compare it before and
    // after a failed read to find leftover components.
    static inline int Live = 0; // instances in existence

private:
    TCoreAlign FAlign = taLeft;
    bool FActive = true;
    int FCount = 0;
    std::uint8_t FLevel = 1;
    char FMark = '-';
    double FRatio = 0;
    std::string FCaption;
    // Starts as [tsBold] to match the published default, which is why an empty set counts as a
    // change and is written as Styles = [].
    TCoreStyles FStyles{tsBold};
    TCoreFont FFont;
    TStringList FItems;
    TCoreBlob FGlyph;
    // Not owned. It may point into another form, and is reset through Notification when that
    // component is destroyed.
    TCoreItem* FBuddy = nullptr;
    bool FVisible = true;
};

// A component with a parent: nested blocks become its children.
class TCoreControl : public TCoreItem {
    VCL_CLASS(TCoreControl)
public:
    explicit TCoreControl(TComponent* AOwner) : TCoreItem(AOwner) {}
    ~TCoreControl() override;

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    // May be the form itself, which is no TCoreControl and keeps no FChildren list; hence the
    // wider pointer type.
    TComponent* FParent = nullptr;
    std::vector<TCoreControl*> FChildren;
};

// Publishes Visible again with accessors of its own and default False, and Count with default 5.
class TCoreDerived : public TCoreControl {
    VCL_CLASS(TCoreDerived)
public:
    // Matches the default of 5 that this class publishes for Count. If it started at 0, a stored
    // Count of 5 would be omitted and read back as 0.
    explicit TCoreDerived(TComponent* AOwner) : TCoreControl(AOwner) { SetCount(5); }
    bool GetListVisible() const { return FListVisible; }
    void SetListVisible(bool Value) { FListVisible = Value; }

private:
    // Separate from the Visible value in TCoreItem: setting this one leaves GetVisible unchanged.
    bool FListVisible = false;
};

// A form: the root of descriptions, with handler methods and component fields.
class TCoreForm : public TComponent {
    VCL_CLASS(TCoreForm)
public:
    explicit TCoreForm(TComponent* AOwner) : TComponent(AOwner) {}
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

    void ItemPing(TObject* Sender) { Pinged.push_back(Sender); }
    // Writes through the reference, so whoever fires the event sees 42 in its own variable.
    void ItemValue(TObject*, int& Value) { Value = 42; }

    // Filled by the reader when a component of this name is read; its class must fit the field's
    // type.
    TCoreItem* Item1 = nullptr;
    TCoreControl* Panel1 = nullptr;
    std::vector<TObject*> Pinged;
};

} // namespace coretest
