// SPDX-License-Identifier: MIT
// TEdit97 on a form: both border looks pixel by pixel, the repaints on focus
// and hover, the colours on enable, the height from the font, and the mouse
// notifications passed on to the parent.
#include "toolbar97_fixture.h"

#include "vcl/FormReader.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace vcl;
using namespace toolbar97;
using namespace toolbar97_test;

namespace {

int Ring(int X, int Y, int W, int H) {
    return std::min({X, Y, W - 1 - X, H - 1 - Y});
}

// Two button-face rings, then a window-colour ring.
win::COLORREF FlatBorder(int X, int Y, int W, int H) {
    return Ring(X, Y, W, H) < 2 ? Face : WindowColour;
}

// The outer ring sunken (shadow top and left, highlight bottom and right, the
// corners top-right and bottom-left taking the bottom/right colour), the
// second ring button face with the light inner edge (the same grey in the
// classic scheme) on its bottom and right, then the window-colour ring.
win::COLORREF SunkenBorder(int X, int Y, int W, int H) {
    switch (Ring(X, Y, W, H)) {
    case 0: return (X == W - 1 || Y == H - 1) ? Highlight : Shadow;
    case 1: return Face;
    default: return WindowColour;
    }
}

// A container that records the mouse notifications its children pass up.
class TRecordingPanel : public TWinControl {
public:
    explicit TRecordingPanel(TComponent* AOwner) : TWinControl(AOwner) {}
    std::vector<std::string> Log;

protected:
    void CMMouseEnter(TMessage& Message) override {
        Log.push_back("enter " + Name(Message.LParam));
        TWinControl::CMMouseEnter(Message);
    }
    void CMMouseLeave(TMessage& Message) override {
        Log.push_back("leave " + Name(Message.LParam));
        TWinControl::CMMouseLeave(Message);
    }

private:
    static std::string Name(LPARAM P) { return P ? reinterpret_cast<TControl*>(P)->GetName() : "self"; }
};

class Edit97Test : public FormFixture {
protected:
    // A small edit in yellow, so that the window-colour ring cannot be the
    // client area showing through.
    void MakeEdits() {
        Edit = Add<TEdit97>(20, 20, W, H);
        Edit->SetColor(clYellow);
        Other = Add<TEdit97>(20, 60, 121, 19);
        ShowForm();
        Other->SetFocus();
        win::PumpMessages();
    }

    void ExpectBorder(const std::function<win::COLORREF(int, int, int, int)>& Want, const std::string& Look) {
        win::HWND Wnd = Edit->GetHandle();
        int Wrong = 0;
        for (int Y = 0; Y < H; ++Y)
            for (int X = 0; X < W; ++X) {
                if (Ring(X, Y, W, H) >= TEdit97::BorderWidth) continue;
                win::COLORREF Got = win::GetWindowPixel(Wnd, X, Y);
                if (Got != Want(X, Y, W, H) && Wrong++ < 5)
                    ADD_FAILURE() << Look << ": pixel (" << X << ", " << Y << ") is " << std::hex << Got
                                  << ", expected " << Want(X, Y, W, H);
            }
        EXPECT_EQ(Wrong, 0) << Look;
    }

    static constexpr int W = 16;
    static constexpr int H = 12;
    TEdit97* Edit = nullptr;
    TEdit97* Other = nullptr;
};

} // namespace

TEST_F(Edit97Test, ConstructedFlat) {
    TEdit97* E = Add<TEdit97>(0, 0, 121, 19);
    auto* Fresh = new TEdit97(Form.get());
    EXPECT_EQ(Fresh->GetWidth(), 121);
    EXPECT_EQ(Fresh->GetHeight(), 19);
    EXPECT_EQ(Fresh->GetColor(), clWindow);
    EXPECT_TRUE(Fresh->GetAutoSelect());
    EXPECT_FALSE(Fresh->GetAutoSize());
    EXPECT_FALSE(Fresh->GetCtl3D());
    EXPECT_EQ(Fresh->GetBorderStyle(), bsNone);
    EXPECT_FALSE(Fresh->GetControlStyle().Contains(csFramed));
    ShowForm();
    // The client area is the window less the 3-pixel border on every side.
    EXPECT_EQ(E->GetClientWidth(), 115);
    EXPECT_EQ(E->GetClientHeight(), 13);
    vcl::TPoint Origin = E->ClientToScreen(vcl::TPoint{0, 0});
    vcl::TPoint Corner = Form->ClientToScreen(vcl::TPoint{0, 0});
    EXPECT_EQ(Origin.x - Corner.x, 3);
    EXPECT_EQ(Origin.y - Corner.y, 3);
}

TEST_F(Edit97Test, BorderLooksFollowFocusAndHover) {
    MakeEdits();
    struct Step {
        const char* Name;
        std::function<void()> Do;
        bool Sunken;
    };
    const std::vector<Step> Steps = {
        {"without the focus: flat", [] {}, false},
        {"focused: sunken", [this] { Edit->SetFocus(); }, true},
        {"focus moved away: flat again", [this] { Other->SetFocus(); }, false},
        {"pointer over it (hot tracking): sunken", [this] { MoveTo(Edit, 2, 2); }, true},
        {"pointer gone: flat", [this] { MoveTo(Other, 5, 5); }, false},
        {"focused, pointer over and gone: still sunken",
         [this] {
             Edit->SetFocus();
             MoveTo(Edit, 2, 2);
             MoveTo(Other, 5, 5);
         },
         true},
    };
    for (const Step& S : Steps) {
        S.Do();
        win::PumpMessages();
        ExpectBorder(S.Sunken ? SunkenBorder : FlatBorder, S.Name);
        EXPECT_EQ(Edit->GetMouseInControl(), std::string(S.Name).find("pointer over it") == 0) << S.Name;
    }
    // Inside the border the edit shows its own colour (clear of the caret).
    EXPECT_EQ(win::GetWindowPixel(Edit->GetHandle(), 6, 4), win::RGB(255, 255, 0));
}

TEST_F(Edit97Test, FramePaintRestoresTheBorder) {
    MakeEdits();
    // Something painted over the border (a hover frame, say) goes with the
    // next frame paint.
    win::HDC DC = win::GetWindowDC(Edit->GetHandle());
    win::RECT All{0, 0, W, H};
    win::HBRUSH Red = win::CreateSolidBrush(win::RGB(255, 0, 0));
    win::FrameRect(DC, &All, Red);
    win::DeleteObject(Red);
    win::ReleaseDC(Edit->GetHandle(), DC);
    EXPECT_EQ(win::GetWindowPixel(Edit->GetHandle(), 0, 0), win::RGB(255, 0, 0));
    win::RedrawWindow(Edit->GetHandle(), nullptr, nullptr,
                      win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    ExpectBorder(FlatBorder, "after WM_NCPAINT");
}

TEST_F(Edit97Test, OnADesignerTheBorderFollowsEnabled) {
    MakeEdits();
    Edit->SetDesigning(true);
    win::RedrawWindow(Edit->GetHandle(), nullptr, nullptr,
                      win::RDW_FRAME | win::RDW_INVALIDATE | win::RDW_UPDATENOW);
    ExpectBorder(SunkenBorder, "designing, enabled, without the focus");
    Edit->SetEnabled(false);
    win::PumpMessages();
    ExpectBorder(FlatBorder, "designing, disabled");
}

TEST_F(Edit97Test, DisabledEditIsButtonFace) {
    TEdit97* E = Add<TEdit97>(0, 0, 121, 19);
    E->SetColor(clYellow);
    E->SetEnabled(false);
    EXPECT_EQ(E->GetColor(), clBtnFace);
    E->SetEnabled(true);
    EXPECT_EQ(E->GetColor(), clWindow);
}

TEST_F(Edit97Test, DisabledEditTakesNoHotTracking) {
    MakeEdits();
    Edit->SetEnabled(false);
    MoveTo(Edit, 2, 2);
    win::PumpMessages();
    EXPECT_FALSE(Edit->GetMouseInControl());
}

namespace {

int TextHeightOf(TFont* Font) {
    win::HDC DC = win::GetDC(nullptr);
    win::HGDIOBJ Old = win::SelectObject(DC, Font->GetHandle());
    win::TEXTMETRIC M;
    win::GetTextMetrics(DC, &M);
    win::SelectObject(DC, Old);
    win::ReleaseDC(nullptr, DC);
    return M.tmHeight;
}

class THostForm : public TForm {
    VCL_CLASS(THostForm)
public:
    explicit THostForm(TComponent* AOwner) : TForm(AOwner) {}
};

} // namespace

VCL_PUBLISH(THostForm, TForm) {}

TEST_F(Edit97Test, HeightFollowsTheFont) {
    TEdit97* E = Add<TEdit97>(0, 0, 121, 40);
    EXPECT_EQ(E->GetHeight(), 40);
    E->GetFont()->SetHeight(-20);
    EXPECT_EQ(E->GetHeight(), TextHeightOf(E->GetFont()) + 6);
    EXPECT_GT(E->GetHeight(), 19);
}

namespace {

// Rows of the client area that hold ink: pixels other than the window colour.
int InkRows(TEdit97* E) {
    const TRect Client = E->GetClientRect();
    int First = -1, Last = -1;
    for (int Y = 0; Y < Client.bottom; ++Y)
        for (int X = 0; X < Client.right; ++X)
            if (PixelAt(E, X, Y) != WindowColour) {
                if (First < 0) First = Y;
                Last = Y;
                break;
            }
    return First < 0 ? 0 : Last - First + 1;
}

} // namespace

// The window already holds a font: the fit, the window's own font and the
// pixels all have to see the new one, and no handle may outlive its release.
TEST_F(Edit97Test, AShownEditTakesANewFontAtOnce) {
    TEdit97* E = Add<TEdit97>(20, 20, 200, 19);
    E->SetText("HIH");
    ShowForm();
    const int InkBefore = InkRows(E);
    ASSERT_GT(InkBefore, 0);

    E->GetFont()->SetSize(20);
    win::PumpMessages();
    EXPECT_EQ(E->GetHeight(), TextHeightOf(E->GetFont()) + 6);
    EXPECT_GT(E->GetHeight(), 30);
    const auto WindowFont = reinterpret_cast<win::HGDIOBJ>(E->Perform(win::WM_GETFONT, 0, 0));
    EXPECT_EQ(WindowFont, E->GetFont()->GetHandle());
    EXPECT_EQ(win::GetObjectType(WindowFont), win::DWORD{win::OBJ_FONT});
    // 20 points against 8: the capitals stand more than twice as tall.
    EXPECT_GT(InkRows(E), 2 * InkBefore);

    // A style alone changes the face too; the height stays fitted.
    const int Height = E->GetHeight();
    E->GetFont()->SetStyle(TFontStyles{fsBold});
    EXPECT_EQ(reinterpret_cast<win::HGDIOBJ>(E->Perform(win::WM_GETFONT, 0, 0)), E->GetFont()->GetHandle());
    EXPECT_EQ(E->GetHeight(), Height);
}

TEST_F(Edit97Test, HeightFitsTheFontOnceLoaded) {
    THostForm Host(nullptr);
    ReadComponent(&Host, R"(object Host: THostForm
  Left = 0
  Top = 0
  Width = 200
  Height = 100
  object E: TEdit97
    Left = 8
    Top = 8
    Width = 121
    Height = 40
    Font.Height = -16
    Text = 'x'
  end
end
)");
    auto* E = dynamic_cast<TEdit97*>(Host.FindComponent("E"));
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->GetHeight(), TextHeightOf(E->GetFont()) + 6);
    EXPECT_EQ(E->GetText(), "x");
}

TEST_F(Edit97Test, MouseNotificationsReachTheParent) {
    auto* Panel = Add<TRecordingPanel>(10, 10, 200, 100);
    TEdit97* E = Add<TEdit97>(10, 10, 121, 19, Panel);
    static_cast<TComponent*>(E)->SetName("E");
    ShowForm();
    MoveTo(E, 5, 5);
    MoveTo(Panel, 190, 90);
    std::vector<std::string> Want = {"enter E", "leave E"};
    std::vector<std::string> Got;
    std::copy_if(Panel->Log.begin(), Panel->Log.end(), std::back_inserter(Got),
                 [](const std::string& S) { return S.find(" E") != std::string::npos; });
    EXPECT_EQ(Got, Want);
}
