// SPDX-License-Identifier: MIT
// Drops from other programs: text goes into the edit under the drop point,
// files to the form that accepts them.
#include "stdctrls_fixture.h"

#include "vcl/Forms.h"
#include "win/Gdi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;
using namespace stdctrls_test;

namespace {

// Checks what a drop from another program does: text goes into the edit under the point, and files
// go to a form that accepts them. A test adds edits, shows the form, turns a place on a control
// into screen coordinates and passes that to the headless drop call. The outcome is read from the
// edit's text or from what OnDropFiles recorded.
class Drops : public FormFixture {
protected:
    // The screen point between the first and second character of the edit.
    TPoint AfterFirstChar(TEdit* E) {
        win::HDC Dc = win::GetDC(E->GetHandle());
        // A character's width depends on the font, so the edit's own font must be selected before
        // measuring.
        win::SelectObject(Dc, E->GetFont()->GetHandle());
        win::SIZE Size{};
        win::GetTextExtentPoint32(Dc, E->GetText().c_str(), 1, &Size);
        win::ReleaseDC(E->GetHandle(), Dc);
        return E->ClientToScreen(TPoint{1 + Size.cx, 5});
    }
};

TEST_F(Drops, TextGoesInAtTheDropPoint) {
    auto* Target = Add<TEdit>(10, 10, 150, 25);
    auto* Locked = Add<TEdit>(10, 50, 150, 25);
    Target->SetText("xy");
    Locked->SetText("ro");
    Locked->SetReadOnly(true);
    ShowForm();
    // The focus starts on the other edit, so finding it on Target later shows that the drop moved
    // it.
    Locked->SetFocus();

    const TPoint At = AfterFirstChar(Target);
    // The drop falls after "x", and only the first line is taken: "x" + "dropped" + "y". The caret
    // ends at 1 + 7 = 8.
    win::headless::DropText(At.x, At.y, "dropped\nsecond line");
    EXPECT_EQ(Target->GetText(), "xdroppedy") << "one line, at the point";
    EXPECT_TRUE(Target->Focused());
    EXPECT_EQ(Target->GetSelStart(), 8) << "the caret after what came in";

    const TPoint Off = AfterFirstChar(Locked);
    win::headless::DropText(Off.x, Off.y, "more");
    EXPECT_EQ(Locked->GetText(), "ro") << "a read-only edit takes nothing";
    // This point is clear of both edits, which reach only to x = 160 and y = 75.
    const TPoint Beside = Form->ClientToScreen(TPoint{200, 100});
    win::headless::DropText(Beside.x, Beside.y, "more");
    EXPECT_EQ(Target->GetText(), "xdroppedy") << "nothing on the form itself";
}

TEST_F(Drops, FilesReachTheFormThatAcceptsThem) {
    auto* E = Add<TEdit>(10, 10, 150, 25);
    std::vector<std::string> Got;
    TPoint Where{-1, -1};
    ShowForm();
    const TPoint OverEdit = E->ClientToScreen(TPoint{5, 5});
    const std::vector<std::string> Paths{"/tmp/a b.txt", "/tmp/\xC3\xA9t\xC3\xA9.png"};
    win::headless::DropFiles(OverEdit.x, OverEdit.y, Paths);
    EXPECT_TRUE(Got.empty()) << "not accepted: nothing";

    Form->OnDropFiles = [&](TObject* Sender, const std::vector<std::string>& Files, TPoint At) {
        EXPECT_EQ(Sender, Form.get());
        Got = Files;
        Where = At;
    };
    // The window was made before the handler was assigned, so it is told by hand to accept files.
    win::DragAcceptFiles(Form->GetHandle(), win::TRUE);
    win::headless::DropFiles(OverEdit.x, OverEdit.y, Paths);
    EXPECT_EQ(Got, Paths) << "from the edit up to the form";
    // The handler gets the point in the form's client coordinates, even though the drop was over
    // the edit.
    const TPoint Client = Form->ScreenToClient(OverEdit);
    EXPECT_EQ(Where.x, Client.x);
    EXPECT_EQ(Where.y, Client.y);

    // Made again with the handler assigned, the window accepts files by itself.
    Got.clear();
    // Acceptance set by hand belongs to the old window and goes with it; HandleNeeded makes the
    // new window before the drop.
    Form->RecreateWnd();
    Form->HandleNeeded();
    win::headless::DropFiles(OverEdit.x, OverEdit.y, {"/tmp/c"});
    EXPECT_EQ(Got, std::vector<std::string>{"/tmp/c"});
}

} // namespace
