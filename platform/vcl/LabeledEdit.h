// SPDX-License-Identifier: MIT
// The labelled edit: an edit with a label of its own beside it.
#pragma once

#include "vcl/StdCtrls.h"
#include "win/Export.h"

namespace vcl {

VCL_ENUM(TLabelPosition, lpAbove, lpBelow, lpLeft, lpRight)

class TCustomLabeledEdit;

/// The label of a labelled edit: a sub-component that the edit owns, places on
/// its own parent and keeps LabelSpacing pixels off its LabelPosition side.
/// Its position, visibility and enabled state follow the edit.
class VANTREL_API TBoundLabel : public TCustomLabel {
    VCL_CLASS(TBoundLabel)
public:
    explicit TBoundLabel(TComponent* AOwner);

protected:
    /// A caption that changes the label's size moves it to keep its place by the edit.
    void AdjustBounds() override;
};

class VANTREL_API TCustomLabeledEdit : public TCustomEdit {
    VCL_CLASS(TCustomLabeledEdit)
public:
    explicit TCustomLabeledEdit(TComponent* AOwner);
    ~TCustomLabeledEdit() override;

    TBoundLabel* GetEditLabel() const { return FEditLabel; }
    TLabelPosition GetLabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition Value);
    int GetLabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int Value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* AParent) override;
    /// In a designer a new edit's label takes its name, as long as the label
    /// still shows the old name or nothing, and the edit's text is emptied.
    void SetName(const std::string& Value) override;

protected:
    friend class TBoundLabel;
    /// Moves the label to its place by the edit.
    void PlaceLabel();
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

private:
    TBoundLabel* FEditLabel = nullptr;
    TLabelPosition FLabelPosition = lpAbove;
    int FLabelSpacing = 3;
};

class VANTREL_API TLabeledEdit : public TCustomLabeledEdit {
    VCL_CLASS(TLabeledEdit)
public:
    explicit TLabeledEdit(TComponent* AOwner) : TCustomLabeledEdit(AOwner) {}
};

} // namespace vcl
