// SPDX-License-Identifier: MIT
// Modal forms: the nested loop driven through the headless feeder, ended by
// Close or by ModalResult, the other forms disabled meanwhile; Close with
// OnCloseQuery and OnClose.
#include "../support/feeder.h"
#include "controls_fixture.h"

#include <deque>
#include <functional>

using namespace vcl;
using namespace controls_test;

namespace {

using test_support::TFeeder;

// Runs modal forms without a user. ShowModal does not return until its nested loop ends, so the
// clicks are queued in a TFeeder beforehand and played while the loop runs. SetUp shows Form as
// the window behind and builds Dialog with two spots, one that calls Close and one that sets
// ModalResult. Dialog is left hidden there, because ShowModal refuses a form that is already
// visible.
class Modal : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        ShowForm();
        Dialog = std::make_unique<TForm>(nullptr);
        Dialog->SetName("Dialog");
        Dialog->SetBounds(0, 0, 200, 120);
        Dialog->SetPosition(poScreenCenter);
        CloseSpot = AddTo<TSpot>("CloseSpot", TRect{10, 10, 40, 30});
        OkSpot = AddTo<TSpot>("OkSpot", TRect{50, 10, 80, 30});
        CloseSpot->OnClick = [this](TObject*) { Dialog->Close(); };
        OkSpot->OnClick = [this](TObject*) { Dialog->SetModalResult(mrOk); };
    }
    void TearDown() override {
        Dialog.reset();
        FormFixture::TearDown();
    }

    template <class T> T* AddTo(const std::string& Name, TRect R) {
        auto* C = new T(Dialog.get(), nullptr);
        C->SetName(Name);
        C->SetParent(Dialog.get());
        // SetBounds wants a width and a height, so the corners are subtracted: {10, 10, 40, 30}
        // becomes 30 by 20.
        C->SetBounds(R.left, R.top, R.right - R.left, R.bottom - R.top);
        return C;
    }
    std::function<void()> Click(TControl* C) {
        // Returns the click for the feeder to make later. The pointer is captured by value because
        // the parameter is gone by then.
        return [C] { ClickAt(C, 5, 5); };
    }

    std::unique_ptr<TForm> Dialog;
    TSpot* CloseSpot = nullptr;
    TSpot* OkSpot = nullptr;
};

} // namespace

TEST_F(Modal, CloseEndsTheLoopWithCancelAndTheFormCanRunAgain) {
    bool MainWasDisabled = false;
    bool DialogWasVisible = false;
    {
        // The first step reads the state during the loop, since ShowModal has hidden Dialog and
        // enabled Form again by the time it returns. The block ends this feeder before another is
        // made below.
        TFeeder Feed({[&] {
                          MainWasDisabled = !win::IsWindowEnabled(Form->GetHandle());
                          DialogWasVisible =
                              Dialog->GetVisible() && win::IsWindowVisible(Dialog->GetHandle());
                      },
                      Click(CloseSpot)});
        EXPECT_EQ(Dialog->ShowModal(), mrCancel);
        EXPECT_TRUE(Feed.Finished());
    }
    EXPECT_TRUE(MainWasDisabled);
    EXPECT_TRUE(DialogWasVisible);
    EXPECT_FALSE(Dialog->GetVisible());
    EXPECT_TRUE(win::IsWindowEnabled(Form->GetHandle()));
    EXPECT_FALSE(Dialog->IsModal());
    // Centred on the 1280 x 1024 headless screen.
    EXPECT_EQ(Dialog->GetLeft(), (1280 - Dialog->GetWidth()) / 2);
    EXPECT_EQ(Dialog->GetTop(), (1024 - Dialog->GetHeight()) / 2);

    // The second run must report its own result, not the mrCancel left from the first.
    TFeeder Again({Click(OkSpot)});
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
}

TEST_F(Modal, CloseQueryAndOnCloseCanKeepTheFormOpen) {
    int Queries = 0;
    // The first query gives 1 > 1 and refuses; the second and third let the close go on.
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
    // The first click stops at the query and never reaches OnClose. The second finds caNone here,
    // keeps the form open and switches to caHide, so the third closes it: three queries in all.
    TCloseAction Action = caNone;
    Dialog->OnClose = [&](TObject*, TCloseAction& A) {
        A = Action;
        Action = caHide;
    };
    // Refused by OnCloseQuery, then by OnClose (caNone), then closed.
    TFeeder Feed({Click(CloseSpot), Click(CloseSpot), Click(CloseSpot)});
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_TRUE(Feed.Finished());
    EXPECT_EQ(Queries, 3);
}

TEST_F(Modal, ALoopThatCanGetNoMoreInputEndsAsCancelled) {
    // With no steps the loop has nothing to wait for. It must still clean up as after a normal
    // close: Dialog hidden and Form enabled.
    TFeeder Nothing({});
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(Dialog->GetVisible());
    EXPECT_TRUE(win::IsWindowEnabled(Form->GetHandle()));
}

TEST_F(Modal, AVisibleFormCannotBeMadeModal) {
    // SetUp has already shown Form.
    EXPECT_THROW(Form->ShowModal(), EInvalidOperation);
}

TEST_F(Modal, ClosingAModelessFormFollowsItsCloseAction) {
    struct Row {
        const char* Name;
        TCloseAction Action;
        bool WantVisible;
    };
    for (const Row& R : {Row{"caHide hides", caHide, false}, Row{"caNone keeps it", caNone, true}}) {
        SCOPED_TRACE(R.Name);
        Dialog->OnClose = [&](TObject*, TCloseAction& A) { A = R.Action; };
        Dialog->Show();
        Dialog->Close();
        EXPECT_EQ(Dialog->GetVisible(), R.WantVisible);
        // After caNone the form is still up, so it is hidden before the next row or the teardown.
        Dialog->Hide();
    }
}
