// SPDX-License-Identifier: MIT
// The shared form fixture for the control-tree and form tests, with named
// controls, and small probe controls that log what reaches them.
#pragma once

#include "../support/form_fixture.h"

#include "vcl/StdCtrls.h"

#include <string>
#include <vector>

namespace controls_test {

using test_support::MoveTo;
using test_support::ShiftTab;

using Log = std::vector<std::string>;

inline std::string NameOf(vcl::LPARAM Control) {
    return Control ? reinterpret_cast<vcl::TControl*>(Control)->GetName() : "-";
}

// A control that logs the mouse notifications it receives, with the control
// they came from ("-" for its own), and counts its size messages.
template <class Base> class TLogged : public Base {
public:
    TLogged(vcl::TComponent* AOwner, Log* ALog) : Base(AOwner), FLog(ALog) {}
    int SizeMessages = 0;

protected:
    void CMMouseEnter(vcl::TMessage& Message) override {
        if (FLog) FLog->push_back(this->GetName() + " enter " + NameOf(Message.LParam));
        Base::CMMouseEnter(Message);
    }
    void CMMouseLeave(vcl::TMessage& Message) override {
        if (FLog) FLog->push_back(this->GetName() + " leave " + NameOf(Message.LParam));
        Base::CMMouseLeave(Message);
    }
    void WMSize(vcl::TMessage& Message) override {
        Base::WMSize(Message);
        ++SizeMessages;
    }

private:
    Log* FLog;
};

// A windowed container.
class TProbe : public TLogged<vcl::TCustomControl> {
public:
    TProbe(vcl::TComponent* AOwner, Log* ALog) : TLogged(AOwner, ALog) {
        FControlStyle.Include(vcl::csAcceptsControls);
    }
};

// An edit, built on the window system's EDIT class, as a container.
using TEditProbe = TLogged<vcl::TEdit>;

// A windowless control that paints itself in its colour.
class TSpotBase : public vcl::TGraphicControl {
public:
    explicit TSpotBase(vcl::TComponent* AOwner) : vcl::TGraphicControl(AOwner) {}

protected:
    void Paint() override {
        GetCanvas()->GetBrush()->SetColor(GetColor());
        GetCanvas()->FillRect(GetClientRect());
    }
};
using TSpot = TLogged<TSpotBase>;

class FormFixture : public test_support::FormFixture {
protected:
    void SetUp() override {
        test_support::FormFixture::SetUp();
        vcl::Application->OnException = nullptr;
        Form->SetName("Form");
    }
    void TearDown() override {
        win::headless::SetIdleFeeder(nullptr);
        test_support::FormFixture::TearDown();
    }

    // A named control, made with Args after its owner.
    template <class T, class... A>
    T* Add(vcl::TWinControl* Parent, const std::string& Name, vcl::TRect Bounds, A&&... Args) {
        auto* C = new T(Form.get(), std::forward<A>(Args)...);
        C->SetName(Name);
        C->SetParent(Parent);
        C->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
        return C;
    }
};

// A click at a point of a control's client area, long enough after the last
// one that the two make no double click.
inline void ClickAt(vcl::TControl* Control, int X, int Y) {
    win::headless::AdvanceTime(win::GetDoubleClickTime() + 1);
    test_support::ClickAt(Control, X, Y);
}

} // namespace controls_test
