// SPDX-License-Identifier: MIT
// The colour box: a list-only combo box of colours, each drawn as a swatch
// before its name.
#pragma once

#include "vcl/ComboBox.h"
#include "vcl/Graphics.h"

#include <optional>
#include <string_view>

namespace vcl {

VCL_ENUM(TColorBoxStyles, cbStandardColors, cbExtendedColors, cbSystemColors, cbIncludeNone, cbIncludeDefault,
         cbCustomColor, cbPrettyNames)
using TColorBoxStyle = TSet<TColorBoxStyles>;

// The colours the extended set adds to the sixteen standard ones (clMoneyGreen,
// clSkyBlue, clCream, clMedGray) are the class library's, in Graphics.h.

/// The colour names the box and its stored Selected use: the class library's
/// and the extended colours'.
VANTREL_API std::optional<std::string_view> ColorBoxColorToIdent(TColor Color);
VANTREL_API std::optional<TColor> ColorBoxIdentToColor(std::string_view Ident);

/// Items are the colours Style asks for, in the classic order: "Custom..."
/// (cbCustomColor), clDefault, clNone, the standard, extended and system
/// colours; cbPrettyNames drops the "cl". Each item's object is its colour.
/// Selected is the chosen colour; a colour the list lacks is shown by the
/// custom entry when there is one, and selects nothing otherwise.
class VANTREL_API TCustomColorBox : public TCustomComboBox {
    VCL_CLASS(TCustomColorBox)
public:
    explicit TCustomColorBox(TComponent* AOwner);
    ~TCustomColorBox() override;

    TColorBoxStyle GetStyle() const { return FStyle; }
    void SetStyle(TColorBoxStyle Value);
    TColor GetSelected();
    void SetSelected(TColor Value);
    /// The swatch colours of clDefault and clNone, which have no colour of their own.
    TColor GetDefaultColorColor() const { return FDefaultColorColor; }
    void SetDefaultColorColor(TColor Value);
    TColor GetNoneColorColor() const { return FNoneColorColor; }
    void SetNoneColorColor(TColor Value);

    int ColorCount() { return GetItems()->Count(); }
    TColor Colors(int Index) const;
    std::string ColorNames(int Index) const { return GetItems()->Get(Index); }

protected:
    void CreateWnd() override;
    void Loaded() override;
    void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) override;
    void Select() override;

private:
    void PopulateList();
    int IndexOfColor(TColor Color) const;

    TColorBoxStyle FStyle{cbStandardColors, cbExtendedColors, cbSystemColors};
    TColor FSelected = clBlack;
    TColor FDefaultColorColor = clBlack;
    TColor FNoneColorColor = clBlack;
    bool FPopulated = false;
};

class VANTREL_API TColorBox : public TCustomColorBox {
    VCL_CLASS(TColorBox)
public:
    explicit TColorBox(TComponent* AOwner) : TCustomColorBox(AOwner) {}
};

} // namespace vcl
