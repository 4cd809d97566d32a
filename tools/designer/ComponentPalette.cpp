// SPDX-License-Identifier: MIT
#include "designer/ComponentPalette.h"

#include "toolbar97/ToolbarButton97.h"
#include "vcl/Palette.h"
#include "win/Ascii.h"
#include "win/Resources.h"
#include "win/User.h"

#include <algorithm>
#include <cctype>

namespace designer {

namespace {

// Builds the tabs, the filter field, the pointer and a button for each class once, in the
// constructor; later calls only show, hide and place them. Layout decides which class buttons are
// seen, from the filter text or, when that is empty, from FPage. The chosen class is not stored
// here: Choose hands it to the designer, and Refresh reads it back to set which button is down.
// The controls belong to Owner, so the pointers kept here own nothing.
constexpr int ButtonSize = 28;
constexpr int TabHeight = 20;
constexpr int PointerWidth = 60;
constexpr int FilterWidth = 120;
constexpr int Gap = 4;

// A page name as part of a component name: its letters and digits.
std::string NamePart(const std::string& Page) {
    // A page called "Win 3.1" gives "Win31".
    std::string Out;
    for (char C : Page)
        if (std::isalnum(static_cast<unsigned char>(C))) Out += C;
    return Out;
}

bool ShiftDown() {
    // The high bit of the result means the key is down, which makes the value negative.
    return win::GetKeyState(win::VK_SHIFT) < 0;
}

} // namespace

TComponentPalette::TComponentPalette(TDesigner& Designer, vcl::TComponent* Owner, vcl::TWinControl* Parent,
                                     int Top, int Width)
    : FDesigner(Designer), FWidth(Width) {
    const std::vector<vcl::TPalettePage>& Pages = vcl::GetPalettePages();
    int X = Gap;
    for (std::size_t P = 0; P < Pages.size(); ++P) {
        auto* Tab = new toolbar97::TToolbarButton97(Owner);
        Tab->SetName("PaletteTab" + NamePart(Pages[P].Name));
        Tab->SetCaption(Pages[P].Name);
        Tab->SetGroupIndex(2);
        Tab->SetAllowAllUp(true); // all are up while the filter shows classes of every page
        Tab->SetHint("The " + Pages[P].Name + " page");
        Tab->SetShowHint(true);
        // An estimate of the caption's width: eight letters give 16 + 56 = 72 pixels.
        const int W = 16 + 7 * static_cast<int>(Pages[P].Name.size());
        Tab->SetBounds(X, Top, W, TabHeight);
        Tab->SetParent(Parent);
        Tab->OnClick = [this, P](vcl::TObject*) { ShowPage(P); };
        FTabs.push_back(Tab);
        X += W;
    }
    FFilter = new vcl::TEdit(Owner);
    FFilter->SetName("PaletteFilter");
    // Emptied before OnChange is set, so it starts no Layout while the palette is still being
    // built.
    FFilter->SetText("");
    FFilter->SetHint("Shows the classes whose names hold what is typed; Return chooses the first");
    FFilter->SetShowHint(true);
    FFilter->SetBounds(Width - Gap - FilterWidth, Top, FilterWidth, TabHeight + 1);
    auto* FindLabel = new vcl::TLabel(Owner);
    FindLabel->SetName("PaletteFilterLabel");
    FindLabel->SetCaption("Find:");
    FindLabel->SetBounds(Width - 2 * Gap - FilterWidth - 32, Top + 4, 30, 14);
    FindLabel->SetParent(Parent);
    FFilter->SetParent(Parent);
    FFilter->OnChange = [this](vcl::TObject*) { Layout(); };
    FFilter->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState Shift) {
        if (Key == win::VK_ESCAPE) {
            FFilter->SetText("");
            Key = 0;
        } else if (Key == win::VK_RETURN) {
            Key = 0;
            // The buttons stand in page order and Layout has hidden those that do not match, so
            // the first visible one is the first match. With an empty filter it is the first class
            // of the current page.
            for (const TClassButton& B : FButtons)
                if (B.Button->GetVisible()) {
                    Choose(B.Class, Shift.Contains(vcl::ssShift));
                    if (OnClassChosen) OnClassChosen();
                    return;
                }
        }
    };

    FRowsTop = Top + TabHeight + Gap;
    FPointer = new toolbar97::TToolbarButton97(Owner);
    FPointer->SetName("PalettePointer");
    FPointer->SetCaption("Select");
    FPointer->SetHint("Select and move components");
    FPointer->SetShowHint(true);
    // Down while no class is chosen, in the class buttons' group.
    FPointer->SetGroupIndex(1);
    FPointer->SetAllowAllUp(true);
    FPointer->SetDown(true);
    FPointer->SetBounds(Gap, FRowsTop, PointerWidth, ButtonSize);
    FPointer->SetParent(Parent);
    FPointer->OnClick = [this](vcl::TObject*) { FDesigner.SetPlacing(nullptr); };

    int Rows = 1;
    const int PerRow = std::max(1, (Width - 2 * Gap - PointerWidth - Gap) / ButtonSize);
    for (std::size_t P = 0; P < Pages.size(); ++P) {
        // Rounds up and keeps the count of the fullest page. A Width of 600 leaves 528 pixels, so
        // 18 buttons to a row, and 20 classes need (20 + 17) / 18 = 2 rows. PerRow is at least 1,
        // which also keeps this division valid.
        Rows = std::max(Rows, (static_cast<int>(Pages[P].Classes.size()) + PerRow - 1) / PerRow);
        for (const vcl::TClassInfo* Class : Pages[P].Classes) {
            auto* B = new toolbar97::TToolbarButton97(Owner);
            // Without the first letter of the class name: TButton becomes PaletteButton.
            B->SetName("Palette" + Class->Name().substr(1));
            B->SetHint(Class->Name() + "|Click: place one; Shift+click: place several");
            B->SetShowHint(true);
            B->SetGroupIndex(1);
            B->SetAllowAllUp(true);
            // Each module carries the images of the classes it holds.
            win::HBITMAP Image = win::LoadBitmap(win::ModuleFromAddress(Class), Class->Name().c_str());
            // A package that brings no image for a class: its name stands in.
            if (Image)
                B->GetGlyph()->SetHandle(Image);
            else
                B->SetCaption(Class->Name().substr(1, 3));
            B->SetBounds(0, FRowsTop, ButtonSize, ButtonSize);
            B->SetVisible(false);
            B->SetParent(Parent);
            B->OnClick = [this, Class](vcl::TObject*) { Choose(Class, ShiftDown()); };
            FButtons.push_back({B, Class, P});
        }
    }
    // Fixed for the fullest page, so what lies below the palette need not move when the page
    // changes.
    FBottom = FRowsTop + Rows * ButtonSize;
    // Comes last, because Layout goes over the tabs and buttons made above.
    ShowPage(0);
}

// Choosing the class that is already being placed gives it up, so a second click works as a
// switch. With Keep it stays chosen, for several placements.
void TComponentPalette::Choose(const vcl::TClassInfo* Class, bool Keep) {
    if (FDesigner.GetPlacing() == Class && !Keep)
        FDesigner.SetPlacing(nullptr);
    else
        FDesigner.SetPlacing(Class, Keep ? TPlacing::Several : TPlacing::Once);
}

void TComponentPalette::ShowPage(std::size_t Index) {
    // Also covers a palette without pages, for which the constructor still asks for page 0.
    if (Index >= FTabs.size()) return;
    FPage = Index;
    // FPage is set first, because emptying the field runs Layout through OnChange and that must
    // see the new page. The call below serves the case where the field was already empty.
    if (!FFilter->GetText().empty()) FFilter->SetText(""); // lays out again
    Layout();
}

void TComponentPalette::ShowNextPage(int By) {
    if (FTabs.empty()) return;
    const int N = static_cast<int>(FTabs.size());
    // The remainder of a negative number is negative in C++, hence the added N: from page 0 of 5,
    // By = -1 gives (-1 + 5) % 5 = 4.
    ShowPage(static_cast<std::size_t>(((static_cast<int>(FPage) + By) % N + N) % N));
}

bool TComponentPalette::Matches(const vcl::TClassInfo* Class) const {
    return win::AsciiLower(Class->Name()).find(win::AsciiLower(FFilter->GetText())) != std::string::npos;
}

void TComponentPalette::Layout() {
    const bool Filtering = !FFilter->GetText().empty();
    for (std::size_t P = 0; P < FTabs.size(); ++P)
        FTabs[P]->SetDown(!Filtering && P == FPage);
    const int Left = Gap + PointerWidth + Gap;
    int X = Left, Y = FRowsTop;
    for (const TClassButton& B : FButtons) {
        const bool Show = Filtering ? Matches(B.Class) : B.Page == FPage;
        if (Show) {
            // X > Left keeps the first button of a row in place however narrow the palette is, so
            // no row stays empty.
            if (X + ButtonSize > FWidth - Gap && X > Left) {
                X = Left;
                Y += ButtonSize;
            }
            // What does not fit below the palette is left out.
            const bool Fits = Y + ButtonSize <= FBottom;
            B.Button->SetBounds(X, Y, ButtonSize, ButtonSize);
            B.Button->SetVisible(Fits);
            X += ButtonSize;
        } else {
            B.Button->SetVisible(false);
        }
    }
}

void TComponentPalette::Refresh() {
    // A click changes the group's down state by itself; setting each button from the designer's
    // state also shows a choice that was given up.
    for (const TClassButton& B : FButtons)
        B.Button->SetDown(FDesigner.GetPlacing() == B.Class);
    FPointer->SetDown(!FDesigner.GetPlacing());
}

void TComponentPalette::FocusFilter() {
    // SetFocus raises an exception on a control that cannot take the focus.
    if (FFilter->CanFocus()) FFilter->SetFocus();
    FFilter->SelectAll();
}

} // namespace designer
