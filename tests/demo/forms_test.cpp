// The demo's stored forms against the package resources: every arrow and
// ellipsis glyph the main form stores shows the very pixels of the bitmap
// resource the control would load itself, and the face pictures are the two
// 32 x 32 faces, smiling up and frowning down.
#include "demo/Demo.h"
#include "demo/Unit2.h"

#include "vcl/Forms.h"
#include "win/HeadlessBackend.h"
#include "win/Resources.h"
#include "win/User.h"

#include <gtest/gtest.h>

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

} // namespace
