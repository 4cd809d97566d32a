// SPDX-License-Identifier: MIT
#include "RandomUse.h"

#include "components/ComboBox97.h"
#include "components/FontComboBox97.h"
#include "components/NumEdit97.h"

#include "vcl/Forms.h"
#include "vcl/Strings.h"
#include "win/User.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace randomuse {

namespace {

// Keys a user presses; Alt+F4 is left out, as closing the program ends the run.
const char* const Keys[] = {"Up",  "Down",   "Left", "Right",  "Home",   "End",   "Prior",  "Next",
                            "Tab", "Return", "Back", "Delete", "Insert", "Space", "Escape", "F4",
                            "A",   "C",      "V",    "X",      "Z",      "1",     "0"};
// What the typed text is made of: the characters the number edits care about,
// letters, the space, a few beyond ASCII and the font picker's marker.
const char32_t Typed[] = {U'0', U'1', U'5', U'9', U'-',   U'+',  U',', U'.',  U'e', U'E', U' ', U'a',
                          U'Z', U'*', U'x', 0xE9, 0x20AC, U'\'', U'"', U'\\', U'%', U'(', U'7', U'3'};

std::string Quoted(const std::u32string& Text) {
    std::string Out = "\"";
    for (char32_t C : Text) {
        if (C == U'"' || C == U'\\') {
            Out += '\\';
            Out += static_cast<char>(C);
        } else if (C < 0x80) {
            Out += static_cast<char>(C);
        } else {
            char Buf[16];
            std::snprintf(Buf, sizeof Buf, "\\u{%X}", static_cast<unsigned>(C));
            Out += Buf;
        }
    }
    return Out + "\"";
}

bool Visible(vcl::TControl* C) {
    if (auto* W = dynamic_cast<vcl::TWinControl*>(C))
        return W->HandleAllocated() && win::IsWindowVisible(W->GetHandle());
    vcl::TWinControl* P = C->GetParent();
    return C->GetVisible() && P && P->HandleAllocated() && win::IsWindowVisible(P->GetHandle());
}

// Where a visible control lies on the screen.
win::RECT ScreenRect(vcl::TControl* C) {
    win::RECT R{};
    if (auto* W = dynamic_cast<vcl::TWinControl*>(C)) {
        win::GetWindowRect(W->GetHandle(), &R);
        return R;
    }
    win::POINT P{C->GetLeft(), C->GetTop()};
    win::ClientToScreen(C->GetParent()->GetHandle(), &P);
    return win::RECT{P.x, P.y, P.x + C->GetWidth(), P.y + C->GetHeight()};
}

void Collect(vcl::TControl* C, std::vector<vcl::TControl*>& Out) {
    Out.push_back(C);
    if (auto* W = dynamic_cast<vcl::TWinControl*>(C))
        for (int I = 0; I < W->GetControlCount(); ++I)
            Collect(W->GetControl(I), Out);
}

std::vector<vcl::TControl*> AllControls() {
    std::vector<vcl::TControl*> Out;
    for (int I = 0; I < vcl::Screen->GetFormCount(); ++I)
        Collect(vcl::Screen->GetForm(I), Out);
    // The drop-down lists, wherever their parent put them.
    const std::size_t N = Out.size();
    for (std::size_t I = 0; I < N; ++I)
        if (auto* Combo = dynamic_cast<vantrel::TComboBox97*>(Out[I]); Combo && Combo->List)
            if (std::find(Out.begin(), Out.end(), Combo->List) == Out.end()) Out.push_back(Combo->List);
    return Out;
}

std::vector<vantrel::TComboBox97*> Combos() {
    std::vector<vantrel::TComboBox97*> Out;
    for (vcl::TControl* C : AllControls())
        if (auto* Combo = dynamic_cast<vantrel::TComboBox97*>(C)) Out.push_back(Combo);
    return Out;
}

bool ListOpen(vantrel::TComboBox97* Combo) {
    return Combo->List && Combo->List->HandleAllocated() && win::IsWindowVisible(Combo->List->GetHandle());
}

vcl::TCustomForm* FormOf(vcl::TControl* C) {
    for (; C; C = C->GetParent())
        if (auto* F = dynamic_cast<vcl::TCustomForm*>(C)) return F;
    return nullptr;
}

} // namespace

TRandomUser::TRandomUser(std::uint64_t Seed, int Steps) : FState(Seed), FSteps(Steps) {
    FScript.FileName = "random-" + std::to_string(Seed) + ".script";
    // The runner holds the command it runs by reference: the list must never move.
    FScript.Commands.reserve(static_cast<std::size_t>(Steps) + 8); // an action adds at most four
}

std::uint64_t TRandomUser::Next() {
    // splitmix64: the same numbers everywhere, unlike the standard distributions.
    std::uint64_t Z = (FState += 0x9E3779B97F4A7C15ull);
    Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
    Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
    return Z ^ (Z >> 31);
}

void TRandomUser::Add(const std::string& Line) {
    script::TScript One = script::ParseScript(Line, FScript.FileName);
    for (script::TCommand& C : One.Commands) {
        C.Line = static_cast<int>(FLines.size()) + 1;
        FScript.Commands.push_back(std::move(C));
    }
    FLines.push_back(Line);
}

std::vector<vcl::TControl*> TRandomUser::VisibleControls() const {
    std::vector<vcl::TControl*> Out;
    for (vcl::TControl* C : AllControls()) {
        if (!Visible(C)) continue;
        const win::RECT R = ScreenRect(C);
        if (R.right > R.left && R.bottom > R.top) Out.push_back(C);
    }
    return Out;
}

std::string TRandomUser::RandomMove() {
    std::vector<vcl::TControl*> Shown = VisibleControls();
    // An open list is what a user goes for next, more often than not.
    std::vector<vcl::TControl*> Lists;
    for (vantrel::TComboBox97* Combo : Combos())
        if (ListOpen(Combo)) Lists.push_back(Combo->List);
    if (!Lists.empty() && Chance(60)) Shown = Lists;
    if (Shown.empty() || Chance(8)) {
        FPointerX = Below(win::GetSystemMetrics(win::SM_CXSCREEN));
        FPointerY = Below(win::GetSystemMetrics(win::SM_CYSCREEN));
    } else {
        const win::RECT R =
            ScreenRect(Shown[static_cast<std::size_t>(Below(static_cast<int>(Shown.size())))]);
        FPointerX = R.left + Below(R.right - R.left);
        FPointerY = R.top + Below(R.bottom - R.top);
    }
    return "move " + std::to_string(FPointerX) + " " + std::to_string(FPointerY);
}

void TRandomUser::AddRandomCommand() {
    FLast = TLast::Other;
    if (FProbing) {
        // The click outside that follows Escape: a corner no window covers.
        FProbing = false;
        const int W = win::GetSystemMetrics(win::SM_CXSCREEN), H = win::GetSystemMetrics(win::SM_CYSCREEN);
        for (win::POINT P :
             {win::POINT{W - 2, H - 2}, win::POINT{1, H - 2}, win::POINT{W - 2, 1}, win::POINT{1, 1}})
            if (!win::WindowFromPoint(P)) {
                FPointerX = P.x;
                FPointerY = P.y;
                Add("move " + std::to_string(P.x) + " " + std::to_string(P.y));
                Add("click");
                FLast = TLast::EscapeAndClickOutside;
                return;
            }
        return;
    }
    const int Roll = Below(100);
    if (Roll < 34) {
        Add(RandomMove());
    } else if (Roll < 54) {
        // Only a left click on an item picks it.
        const bool Left = Chance(85);
        Add(Left ? "click" : "click right");
        if (Left) FLast = TLast::Click;
    } else if (Roll < 59) {
        // The second click lands on whatever the list covered, the first one took.
        Add("dblclick");
    } else if (Roll < 62) {
        // A press held for a while (a spin button repeats meanwhile), a drag,
        // a release.
        Add("down");
        if (Chance(50)) Add("wait " + std::to_string(100 + Below(1500)));
        Add(RandomMove());
        Add("up");
    } else if (Roll < 68) {
        Add("wheel " + std::to_string(Chance(50) ? 1 + Below(3) : -1 - Below(3)));
    } else if (Roll < 83) {
        std::string Mods;
        if (Chance(10)) Mods += "shift+";
        if (Chance(8)) Mods += "ctrl+";
        if (Chance(3)) Mods += "alt+";
        const std::string Key = Keys[Below(static_cast<int>(std::size(Keys)))];
        if (Key == "F4" && Mods.find("alt+") != std::string::npos) Mods.clear();
        Add("key " + Mods + Key);
        if (Key == "Return") FLast = TLast::Return;
    } else if (Roll < 94) {
        std::u32string Text;
        if (Chance(60)) {
            // A number, as a user of a number edit types one, now and then
            // far beyond any limit.
            if (Chance(20)) Text += U'-';
            for (int I = 1 + Below(7); I > 0; --I)
                Text += static_cast<char32_t>(U'0' + Below(10));
            if (Chance(30)) Text += Chance(50) ? U',' : U'.';
            if (Chance(15)) Text += U"e9";
        } else {
            for (int I = 1 + Below(8); I > 0; --I)
                Text += Typed[Below(static_cast<int>(std::size(Typed)))];
        }
        Add("type " + Quoted(Text));
    } else if (Roll < 98) {
        Add("wait " + std::to_string(Below(1200)));
    } else {
        Add("key Escape");
        FProbing = true;
    }
}

std::string TRandomUser::CheckState() {
    if (!FException.empty()) return "an exception reached the message loop: " + FException;
    for (vcl::TControl* C : AllControls()) {
        if (auto* Font = dynamic_cast<vantrel::TFontComboBox97*>(C)) {
            const std::string Text = Font->GetText();
            if (!Text.empty() && Text.back() == '*')
                return Font->GetName() + ".Text ends with '*': '" + Text + "'";
        }
        auto* Num = dynamic_cast<vantrel::TNumEdit97*>(C);
        vcl::TCustomForm* Form = Num ? FormOf(Num) : nullptr;
        if (!Num || !Form || Form->GetActiveControl() == Num || Num->GetMaxValue() <= Num->GetMinValue())
            continue;
        const double V = Num->GetValue();
        if (!(V >= Num->GetMinValue() && V <= Num->GetMaxValue()))
            return Num->GetName() + ".Value " + std::to_string(V) + " is outside " +
                   std::to_string(Num->GetMinValue()) + ".." + std::to_string(Num->GetMaxValue()) +
                   " with the focus elsewhere";
    }
    return {};
}

std::string TRandomUser::CheckAction() {
    // A click on an open list's items takes one of them.
    if (FLast == TLast::Click)
        for (vcl::TControl* C : FOpenListsBefore) {
            auto* Combo = static_cast<vantrel::TComboBox97*>(C);
            if (ListOpen(Combo)) continue;
            const std::string Text = Combo->GetText();
            vcl::TStrings* Items = Combo->GetItems();
            // The font picker marks TrueType faces with a '*' that its text leaves out.
            const bool Marked = dynamic_cast<vantrel::TFontComboBox97*>(Combo) != nullptr;
            bool Found = false;
            for (int I = 0; I < Items->GetCount() && !Found; ++I)
                Found = Items->Strings(I) == Text || (Marked && Items->Strings(I) == Text + "*");
            if (!Found) return Combo->GetName() + ".Text '" + Text + "' is none of its items after a pick";
        }
    if (FLast == TLast::EscapeAndClickOutside) {
        if (win::GetCapture()) return "the mouse capture is still held after Escape and a click outside";
        for (vantrel::TComboBox97* Combo : Combos())
            if (ListOpen(Combo))
                return Combo->GetName() + "'s list is still open after Escape and a click outside";
    }
    return {};
}

std::string TRandomUser::Step() {
    std::string Why = CheckState();
    if (!Why.empty()) return Why;
    // The commands of one action run one after the other; what the action
    // should have left is checked once its last command has run.
    if (FQueued > 0) {
        --FQueued;
        return {};
    }
    Why = CheckAction();
    if (!Why.empty() || static_cast<int>(FLines.size()) >= FSteps) return Why;
    // The lists open now, for the pick check after the next command; only a
    // click inside a list's items counts as a pick.
    FOpenListsBefore.clear();
    for (vantrel::TComboBox97* Combo : Combos()) {
        if (!ListOpen(Combo)) continue;
        // On one of its items: not its scroll bar, its border or the space
        // below the last item.
        const win::HWND List = Combo->List->GetHandle();
        win::POINT P{FPointerX, FPointerY};
        if (win::SendMessage(List, win::WM_NCHITTEST, 0, win::MAKELPARAM(P.x, P.y)) != win::HTCLIENT)
            continue;
        win::ScreenToClient(List, &P);
        if (win::HIWORD(win::SendMessage(List, win::LB_ITEMFROMPOINT, 0, win::MAKELPARAM(P.x, P.y))) == 0)
            FOpenListsBefore.push_back(Combo);
    }
    const std::size_t Before = FLines.size();
    while (FLines.size() == Before)
        AddRandomCommand();
    // The first of them runs next.
    FQueued = FLines.size() > Before ? static_cast<int>(FLines.size() - Before) - 1 : 0;
    return {};
}

} // namespace randomuse
