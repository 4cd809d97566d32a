// The font picker: the combo box filled, at every window creation, with the
// screen's face names, one entry per face and character set. TrueType faces
// carry a trailing "*", are drawn with a small sign before their names, and
// lose the mark as soon as it reaches the edit part; the application learns of
// every text change through OnFontChange.
#pragma once

#include "components/ComboBox97.h"
#include "vcl/Graphics.h"
#include "vcl/ListBox.h"
#include "win/Export.h"

#include <memory>

namespace vantrel {

class VANTREL_API TFontComboBox97 : public TComboBox97 {
    VCL_CLASS(TFontComboBox97)
public:
    explicit TFontComboBox97(vcl::TComponent* AOwner);
    ~TFontComboBox97() override;

    /// Clears the items and fills them from the platform's font enumeration.
    void CreateFontList();

    bool GetTrueTypeFontsOnly() const { return FTrueTypeFontsOnly; }
    /// Rebuilds the list at once, and only on a change.
    void SetTrueTypeFontsOnly(bool Value);

    /// The control's own OnChange: strips a trailing "*" from the text, then
    /// raises OnFontChange.
    void StarOut(vcl::TObject* Sender);
    /// The control's own OnDrawItem; Control is the drop-down list.
    void DrawFontItem(vcl::TWinControl* Control, int Index, const vcl::TRect& Rect,
                      vcl::TOwnerDrawState State);

    /// The platform's ways in to the list, which create the window first when
    /// the control can have one, so that a stored list replaces the built one.
    void SetItems(vcl::TStrings* Value);
    void SetItemIndex(int Value);

    TNotifyEvent OnFontChange;

protected:
    /// Sets sorting, the handlers, the owner-draw style and the item height
    /// again, then rebuilds the list.
    void CreateWnd() override;

private:
    /// Makes the window when a parent window can hold it.
    void ListNeeded();

    std::unique_ptr<vcl::TBitmap> FTrueTypeSign;
    bool FTrueTypeFontsOnly = false;
};

} // namespace vantrel
