// SPDX-License-Identifier: MIT
// The link label: a caption whose <a> runs are drawn and clicked as links.
#pragma once

#include "vcl/Controls.h"
#include "vcl/Graphics.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

/// sltURL for a link with an href, sltID for one named by its id only.
VCL_ENUM(TSysLinkType, sltURL, sltID)
using TSysLinkEvent = std::function<void(TObject* Sender, const std::string& Link, TSysLinkType LinkType)>;

/// Text with links: `Read the <a href="https://example.org/guide">guide</a>`.
/// Links are drawn blue and underlined; the rest in the control's font, line
/// breaks kept. A click on a link, or Enter or Space while a link has the
/// focus, raises OnLinkClick with the link's href (sltURL) or, without one,
/// its id (sltID); a link with neither gives its text. Tab moves the focus from
/// link to link before it leaves the control. An <a> left open runs to the
/// end of the caption; any other '<' is text. With AutoSize the control takes
/// the size of its text. It is a tab stop, as links are for the keyboard.
class VANTREL_API TCustomLinkLabel : public TCustomControl {
    VCL_CLASS(TCustomLinkLabel)
public:
    explicit TCustomLinkLabel(TComponent* AOwner);
    ~TCustomLinkLabel() override;

    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);

    int GetLinkCount();
    /// Where link Index is drawn (its first piece), in client coordinates.
    TRect GetLinkRect(int Index);
    /// The link under a client point; -1 for none.
    int LinkAt(int X, int Y);
    /// The link that has the focus while the control has it.
    int GetFocusedLink() const { return FFocusedLink; }

    TSysLinkEvent OnLinkClick;

protected:
    void Paint() override;
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(win::WORD& Key, TShiftState Shift) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    /// The hand over a link.
    void WMSetCursor(TMessage& Message) override;
    void CMTextChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    /// Raises OnLinkClick.
    virtual void DoOnLinkClick(const std::string& Link, TSysLinkType LinkType);

private:
    struct TLink {
        std::string Href, Id, Text;
    };
    struct TPiece {
        std::string Text;
        int Link = -1;
        TRect Bounds{};
    };
    void Parse();
    void Layout();
    void AdjustSize();
    void ClickLink(int Index);

    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    std::vector<TLink> FLinks;
    std::vector<TPiece> FPieces;
    bool FLaidOut = false;
    int FTextWidth = 0, FTextHeight = 0;
    int FFocusedLink = -1;
    int FPressedLink = -1;
};

class VANTREL_API TLinkLabel : public TCustomLinkLabel {
    VCL_CLASS(TLinkLabel)
public:
    explicit TLinkLabel(TComponent* AOwner) : TCustomLinkLabel(AOwner) {}
};

} // namespace vcl
