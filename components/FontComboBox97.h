// SPDX-License-Identifier: MIT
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
#include <string>
#include <unordered_map>
#include <vector>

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
    /// Each entry drawn in its own face, at the list's size, where that face
    /// is on the machine and holds the characters of its name.
    bool GetPreviewFonts() const { return FPreviewFonts; }
    void SetPreviewFonts(bool Value);
    /// The last RecentFonts entries picked stand first in the open list,
    /// above a line; they are not among Items.
    int GetRecentFonts() const { return FRecentFonts; }
    void SetRecentFonts(int Value);
    /// Those entries, the latest first.
    const std::vector<std::string>& GetRecent() const { return FRecent; }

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
    /// again, then rebuilds the list unless a stored one is waiting for it.
    void CreateWnd() override;
    void Loaded() override;
    void Picked(int Index) override;

private:
    /// Makes the window when a parent window can hold it.
    void ListNeeded();
    /// The items as a form description reaches them, whole or as
    /// Items.Strings: while loading, what goes in is the stored list.
    vcl::TStrings* ItemsToLoad();
    /// Items are stored when a description or the program gave them, or when
    /// they differ from the list of this machine's fonts.
    bool IsItemsStored() const;
    /// Whether Face can draw its own name; asked once per face.
    bool ShowsOwnName(const std::string& Face, int Height);
    /// One entry, sign and name, into Rect; for the list's rows and the
    /// recent ones alike.
    void DrawEntry(vcl::TCanvas* Canvas, std::string Text, const vcl::TRect& Rect,
                   vcl::TOwnerDrawState State);
    void Remember(const std::string& Entry);
    void RecentPicked(int Index);

    std::unique_ptr<vcl::TBitmap> FTrueTypeSign;
    bool FTrueTypeFontsOnly = false;
    /// Items were read from a description and no window creation has come
    /// after them yet.
    bool FStoredItems = false;
    bool FItemsOwn = false;               // read from a description or assigned
    std::vector<std::string> FEnumerated; // the fonts' list as last built
    bool FPreviewFonts = false;
    int FRecentFonts = 0;
    std::vector<std::string> FRecent;
    std::unordered_map<std::string, bool> FOwnNameShown;
};

} // namespace vantrel
