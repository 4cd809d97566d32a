// SPDX-License-Identifier: MIT
// The memo: many lines of text in a multi-line window of the EDIT class, with
// Lines as a string list that stays in step with the window.
#pragma once

#include "vcl/StdCtrls.h"
#include "vcl/Strings.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

VCL_ENUM(TScrollStyle, ssNone, ssHorizontal, ssVertical, ssBoth)

class TCustomMemo;

/// The Lines of a memo: the lines of its text, as it breaks them (a long
/// line that the window wraps stays one line, so what is saved is what was
/// read). A line break after the last line makes no empty line. With a
/// window each change goes to the window as an edit of that line; without
/// one, or between BeginUpdate and EndUpdate, the lines are kept here and
/// written to the memo's text in one go.
class VANTREL_API TMemoStrings : public TStrings {
    VCL_CLASS(TMemoStrings)
public:
    explicit TMemoStrings(TCustomMemo* AMemo) : FMemo(AMemo) {}
    ~TMemoStrings() override;

    std::string Get(int Index) const override;
    int GetCount() const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    /// The memo's text, as given.
    void SetText(std::string_view Value) override;

protected:
    void SetUpdateState(bool Updating) override;

private:
    friend class TCustomMemo;
    /// The lines, read from the memo's text when they are stale.
    void Load() const;
    /// Where line Index begins in the text, in characters (the text's length
    /// for one past the last line).
    long Offset(int Index) const;
    /// Whether a change goes to the window as an edit, or to the kept lines.
    bool EditsWindow() const;
    /// Replaces characters From..To of the window's text with S; the lines
    /// kept here are already the new ones.
    void EditWindow(long From, long To, const std::string& S);
    void Flush();
    /// The memo's text changed from elsewhere: the kept lines are stale.
    void TextChanged();

    TCustomMemo* FMemo;
    mutable std::vector<std::string> FLines;
    /// Characters of each kept line, line break excluded.
    mutable std::vector<long> FLengths;
    mutable bool FEndsWithBreak = true;
    mutable bool FKeptValid = false;
    bool FDirty = false;
    bool FSelfEdit = false;
};

class VANTREL_API TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo)
public:
    explicit TCustomMemo(TComponent* AOwner);
    ~TCustomMemo() override;

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    TStrings* GetLines() const { return FLines.get(); }
    /// Takes a copy of Value's strings.
    void SetLines(TStrings* Value) { FLines->Assign(Value); }
    TScrollStyle GetScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    /// Enter breaks the line while True; else it is left to the form (its
    /// default button), and Ctrl+Enter still breaks the line.
    bool GetWantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    /// Tab types a tab character while True; else it moves the focus.
    bool GetWantTabs() const { return FWantTabs; }
    void SetWantTabs(bool Value) { FWantTabs = Value; }
    /// Rows wrap at the window's width; a horizontal scroll bar turns it off.
    bool GetWordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

    /// The caret as column (X) and line (Y), counted from 0.
    TPoint GetCaretPos();
    void SetCaretPos(const TPoint& Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Change() override;
    void KeyPress(char32_t& Key) override;
    void WMGetDlgCode(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;

private:
    friend class TMemoStrings;
    std::unique_ptr<TMemoStrings> FLines;
    TAlignment FAlignment = taLeftJustify;
    TScrollStyle FScrollBars = ssNone;
    bool FWantReturns = true;
    bool FWantTabs = false;
    bool FWordWrap = true;
};

class VANTREL_API TMemo : public TCustomMemo {
    VCL_CLASS(TMemo)
public:
    explicit TMemo(TComponent* AOwner) : TCustomMemo(AOwner) {}
};

} // namespace vcl
