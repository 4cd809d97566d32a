// SPDX-License-Identifier: MIT
// The demo's stored forms against the package resources: every arrow and
// ellipsis glyph the main form stores shows the very pixels of the bitmap
// resource the control would load itself, and the face pictures are the two
// 32 x 32 faces, smiling up and frowning down.
#include "demo/Demo.h"
#include "demo/Unit2.h"

#include "vcl/Forms.h"
#include "win/Gdi.h"
#include "win/HeadlessBackend.h"
#include "win/Resources.h"
#include "win/User.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace orlenby;
using vcl::TBitmap;

class DemoForms : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        win::InitBackend("headless");
        vcl::Application->Initialize();
        vcl::Application->CreateForm(&Form1);
        vcl::Application->CreateForm(&Form2);
    }
    static void TearDownTestSuite() {
        for (vcl::TCustomForm* Form :
             {static_cast<vcl::TCustomForm*>(Form2), static_cast<vcl::TCustomForm*>(Form1)}) {
            Form->BeforeDestruction();
            delete Form;
        }
        Form1 = nullptr;
        Form2 = nullptr;
    }
};

// "" when both bitmaps hold the same pixels, else where they differ.
std::string Difference(const TBitmap& Got, const TBitmap& Want) {
    if (Got.GetWidth() != Want.GetWidth() || Got.GetHeight() != Want.GetHeight())
        return "size " + std::to_string(Got.GetWidth()) + "x" + std::to_string(Got.GetHeight()) +
               ", expected " + std::to_string(Want.GetWidth()) + "x" + std::to_string(Want.GetHeight());
    for (int Y = 0; Y < Want.GetHeight(); ++Y)
        for (int X = 0; X < Want.GetWidth(); ++X)
            if (Got.GetPixel(X, Y) != Want.GetPixel(X, Y))
                return "pixel " + std::to_string(X) + "," + std::to_string(Y);
    return "";
}

TEST_F(DemoForms, StoredGlyphsShowTheResourcePixels) {
    struct TRow {
        const char* Name;
        std::function<TBitmap*()> Glyph;
        const char* Resource;
    };
    const TRow Rows[] = {
        {"Spin971 up", [] { return Form1->Spin971->GetUpGlyph(); }, "UPBITMAP"},
        {"Spin971 down", [] { return Form1->Spin971->GetDownGlyph(); }, "DOWNBITMAP"},
        {"Spin972 up", [] { return Form1->Spin972->GetUpGlyph(); }, "UPBITMAP"},
        {"Spin972 down", [] { return Form1->Spin972->GetDownGlyph(); }, "DOWNBITMAP"},
        {"Spin973 up", [] { return Form1->Spin973->GetUpGlyph(); }, "UPBITMAP"},
        {"Spin973 down", [] { return Form1->Spin973->GetDownGlyph(); }, "DOWNBITMAP"},
        {"Spin974 up", [] { return Form1->Spin974->GetUpGlyph(); }, "UPBITMAP"},
        {"Spin974 down", [] { return Form1->Spin974->GetDownGlyph(); }, "DOWNBITMAP"},
        {"SpinEdit971 up", [] { return Form1->SpinEdit971->GetUpGlyph(); }, "UPBITMAP"},
        {"SpinEdit971 down", [] { return Form1->SpinEdit971->GetDownGlyph(); }, "DOWNBITMAP"},
        {"LinkEdit971 side button", [] { return Form1->LinkEdit971->GetBtnGlyph(); }, "ELLIPSIS"},
        {"ComboBox971 side button", [] { return Form1->ComboBox971->GetBtnGlyph(); }, "DOWNBITMAP"},
        {"FontComboBox971 side button", [] { return Form1->FontComboBox971->GetBtnGlyph(); }, "DOWNBITMAP"},
    };
    const win::HMODULE Program = win::GetModuleHandle(nullptr);
    for (const TRow& Row : Rows) {
        TBitmap Want;
        Want.SetHandle(win::LoadBitmap(Program, Row.Resource));
        ASSERT_FALSE(Want.GetEmpty()) << Row.Resource;
        EXPECT_EQ(Difference(*Row.Glyph(), Want), "") << Row.Name;
    }
}

TEST_F(DemoForms, FacePairsCarrySmileUpAndFrownDown) {
    vantrel::TSpin97* Pairs[] = {Form1->Spin975, Form1->Spin976};
    for (vantrel::TSpin97* Pair : Pairs) {
        const TBitmap& Smile = *Pair->GetUpGlyph();
        const TBitmap& Frown = *Pair->GetDownGlyph();
        ASSERT_EQ(Smile.GetWidth(), 32) << Pair->GetName();
        ASSERT_EQ(Smile.GetHeight(), 32) << Pair->GetName();
        ASSERT_EQ(Frown.GetWidth(), 32) << Pair->GetName();
        ASSERT_EQ(Frown.GetHeight(), 32) << Pair->GetName();
        // White ground (the transparent colour of the glyph), yellow disc.
        EXPECT_EQ(Smile.GetPixel(0, 31), vcl::clWhite);
        EXPECT_EQ(Smile.GetPixel(6, 15), vcl::clYellow);
        EXPECT_EQ(Frown.GetPixel(0, 31), vcl::clWhite);
        EXPECT_EQ(Frown.GetPixel(6, 15), vcl::clYellow);
        // The open red mouth is the smile's alone.
        int SmileRed = 0, FrownRed = 0;
        for (int Y = 0; Y < 32; ++Y)
            for (int X = 0; X < 32; ++X) {
                SmileRed += Smile.GetPixel(X, Y) == vcl::clRed;
                FrownRed += Frown.GetPixel(X, Y) == vcl::clRed;
            }
        EXPECT_GT(SmileRed, 20) << Pair->GetName();
        EXPECT_EQ(FrownRed, 0) << Pair->GetName();
    }
    EXPECT_EQ(Difference(*Form1->Spin975->GetUpGlyph(), *Form1->Spin976->GetUpGlyph()), "");
    EXPECT_EQ(Difference(*Form1->Spin975->GetDownGlyph(), *Form1->Spin976->GetDownGlyph()), "");
}

// ---- The main form on the screen -----------------------------------------------------

// Where a text's ink lies: the pixels that are not the ground colour.
struct TInk {
    int Left = -1, Top = -1, Right = -1, Bottom = -1; // inclusive; -1: no ink
    int Count = 0;
    int Rows() const { return Top < 0 ? 0 : Bottom - Top + 1; }
};

TInk InkOf(const std::function<win::COLORREF(int, int)>& Pixel, int Width, int Height, win::COLORREF Ground) {
    TInk Ink;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            if (Pixel(X, Y) == Ground) continue;
            ++Ink.Count;
            Ink.Left = Ink.Left < 0 ? X : std::min(Ink.Left, X);
            Ink.Right = std::max(Ink.Right, X);
            if (Ink.Top < 0) Ink.Top = Y;
            Ink.Bottom = Y;
        }
    return Ink;
}

// The ink of an edit's text as the screen shows it, within Width client columns.
TInk InkOnScreen(vcl::TWinControl* Edit, int Width) {
    const vcl::TPoint Origin = Edit->ClientToScreen(vcl::TPoint{0, 0});
    return InkOf([&](int X, int Y) { return win::GetScreenPixel(Origin.x + X, Origin.y + Y); }, Width,
                 Edit->GetClientHeight(), vcl::ColorToRGB(Edit->GetColor()));
}

// The ink of the same text drawn with the same font on its own.
TInk InkDrawn(vcl::TFont* Font, const std::string& Text) {
    TBitmap B;
    B.SetSize(400, 60);
    vcl::TCanvas* C = B.GetCanvas();
    C->GetFont()->Assign(Font);
    C->TextOut(0, 0, Text);
    return InkOf([&](int X, int Y) { return static_cast<win::COLORREF>(vcl::ColorToRGB(B.GetPixel(X, Y))); },
                 400, 60, win::RGB(255, 255, 255));
}

int TextHeightOf(vcl::TFont* Font) {
    win::HDC DC = win::GetDC(nullptr);
    win::HGDIOBJ Old = win::SelectObject(DC, Font->GetHandle());
    win::TEXTMETRIC M;
    win::GetTextMetrics(DC, &M);
    win::SelectObject(DC, Old);
    win::ReleaseDC(nullptr, DC);
    return M.tmHeight;
}

// Shown with the focus on the button, so that no edit shows a selection.
void ShowMainForm() {
    Form1->Show();
    Form1->Button1->SetFocus();
    win::PumpMessages();
}

// The stored fonts give the heights the form was laid out with, and the spin
// edit's start-up text fits in full left of its separator strip.
TEST_F(DemoForms, EditHeightsAndTheSpinEditsTextAsLaidOut) {
    EXPECT_EQ(Form1->SpinEdit971->GetHeight(), 22);
    EXPECT_EQ(Form1->NumEdit972->GetHeight(), 31);
    EXPECT_EQ(Form1->LinkEdit971->GetHeight(), 19);
    EXPECT_EQ(Form1->ComboBox971->GetHeight(), 19);
    EXPECT_EQ(Form1->FontComboBox971->GetHeight(), 19);
    ShowMainForm();
    vantrel::TSpinEdit97* E = Form1->SpinEdit971;
    ASSERT_EQ(E->GetClientHeight(), 16);
    // Client columns 0 to 141 show text; 143 and 144 are the strip.
    const TInk Shown = InkOnScreen(E, 143);
    const TInk Whole = InkDrawn(E->GetFont(), E->GetText());
    EXPECT_EQ(E->GetText().substr(E->GetText().size() - 3), "E+0");
    EXPECT_LT(Shown.Right, 142);
    EXPECT_EQ(Shown.Count, Whole.Count) << "every glyph of " << E->GetText() << " on the screen";
    EXPECT_EQ(Shown.Rows(), Whole.Rows());
}

// A pick in the font picker gives the five edits the face at once: each fits
// its height, its window holds the font's live handle, and the screen shows
// the text in the new face at the stored size and style, still centred where
// it was.
TEST_F(DemoForms, APickedFaceReachesTheFiveEdits) {
    ShowMainForm();
    const int Index = Form1->FontComboBox971->GetItems()->IndexOf("Times New Roman*");
    ASSERT_GE(Index, 0);
    Form1->FontComboBox971->SetItemIndex(Index);
    win::PumpMessages();
    vantrel::TPlusEdit97* const Edits[] = {Form1->NumEdit971, Form1->SpinEdit971, Form1->LinkEdit971,
                                           Form1->NumEdit972, Form1->ComboBox971};
    for (vantrel::TPlusEdit97* E : Edits) {
        SCOPED_TRACE(E->GetName());
        EXPECT_EQ(E->GetFont()->GetName(), "Times New Roman");
        EXPECT_EQ(E->GetHeight(), TextHeightOf(E->GetFont()) + 6);
        EXPECT_EQ(reinterpret_cast<win::HFONT>(E->Perform(win::WM_GETFONT, 0, 0)), E->GetFont()->GetHandle());
        win::RECT Format{};
        E->Perform(win::EM_GETRECT, 0, reinterpret_cast<win::LPARAM>(&Format));
        const TInk Shown = InkOnScreen(E, Format.right);
        const TInk Want = InkDrawn(E->GetFont(), E->GetText());
        EXPECT_EQ(Shown.Rows(), Want.Rows());
        EXPECT_EQ(Shown.Count, Want.Count);
    }
    for (vantrel::TNumEdit97* E : {Form1->NumEdit971, Form1->NumEdit972}) {
        const TInk Shown = InkOnScreen(E, E->GetClientWidth());
        EXPECT_LE(std::abs(Shown.Left - (E->GetClientWidth() - 1 - Shown.Right)), 3) << E->GetName();
    }
    Form1->ResetClick(nullptr);
    EXPECT_EQ(Form1->NumEdit972->GetFont()->GetName(), "Arial");
}

// Last: closing the main form ends the program's message loop.
TEST_F(DemoForms, Button1ClickClosesTheMainForm) {
    ASSERT_EQ(vcl::Application->GetMainForm(), Form1);
    ASSERT_FALSE(vcl::Application->GetTerminated());
    Form1->Button1Click(Form1->Button1);
    EXPECT_TRUE(vcl::Application->GetTerminated());
    // Reset is the button's own handler.
    EXPECT_NE(Form1->Button1->OnClick, nullptr);
    vcl::Application->Initialize();
}

} // namespace
