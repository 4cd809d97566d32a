// SPDX-License-Identifier: MIT
// A description read and written again is written the same way: what a save
// stores is what the next open reads back.
#include "plusedit_fixture.h"

#include "components/FontComboBox97.h"
#include "components/NumEdit97.h"
#include "components/PlusEdit97.h"
#include "components/Spin97.h"

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"

#include <string>

using namespace vcl;
using namespace vantrel;
using namespace components_test;

namespace {

class FixedPoint : public EditFixture {};

// Read, shown or not (the windows made or not yet), and written.
std::string Saved(const std::string& Text, bool Shown) {
    TForm Host(nullptr);
    ReadComponent(&Host, Text);
    if (Shown) {
        Host.Show();
        win::PumpMessages();
    }
    return WriteComponent(&Host);
}

TEST_F(FixedPoint, OpenSaveOpenSaveGivesTheSameText) {
    struct Row {
        const char* Name;
        std::string Controls;
        std::string Kept; // in the first save
    };
    const Row Rows[] = {
        {"a tab order after a control that stores none",
         "  object Spin: TSpin97\n  end\n  object Num: TNumEdit97\n    TabOrder = 1\n  end\n",
         "TabOrder = 1"},
        {"a numeric text as written", "  object Num: TNumEdit97\n    Text = '01e308'\n  end\n", "'01e308'"},
        {"an unreadable text stored after the value",
         "  object Num: TNumEdit97\n    DisplayFormat = ffFixed\n    Decimal = 2\n    Value = 5\n    Text = "
         "'link'\n"
         "  end\n",
         "'5.00'"},
        {"a height of one", "  object Plus: TPlusEdit97\n    Height = 1\n  end\n", ""},
        {"a NUL in a text", "  object Plus: TPlusEdit97\n    Text = 'a'#0'b'\n  end\n", "'a'#0'b'"},
        // Whether or not the description stores an index (which makes the window).
        {"a font picker as written by hand", "  object Picker: TFontComboBox97\n  end\n", "Picker"},
        {"bytes that are no UTF-8", "  object Plus: TPlusEdit97\n    Text = 'a\xFF\xC3(b'\n  end\n",
         "a\xFF\xC3(b"},
    };
    for (const Row& R : Rows)
        for (bool Shown : {false, true}) {
            SCOPED_TRACE(std::string(R.Name) + (Shown ? ", shown" : ""));
            const std::string First = Saved("object Host: TForm\n" + R.Controls + "end\n", Shown);
            EXPECT_NE(First.find(R.Kept), std::string::npos) << First;
            EXPECT_EQ(Saved(First, Shown), First);
        }
}

} // namespace
