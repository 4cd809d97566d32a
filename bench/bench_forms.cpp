// SPDX-License-Identifier: MIT
// Reading and writing a form description of 1,000 components.

#include "vcl/FormReader.h"
#include "vcl/FormWriter.h"
#include "vcl/Strings.h"
#include "vcl/TypInfo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace benchforms {

using namespace vcl;

VCL_ENUM(TBenchAlign, baNone, baTop, baClient)

class TBenchFont : public TPersistent {
    VCL_CLASS(TBenchFont)
public:
    const std::string& GetName() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    int GetHeight() const { return FHeight; }
    void SetHeight(int Value) { FHeight = Value; }

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
};

// A control-like component with the usual handful of stored settings.
class TBenchControl : public TComponent {
    VCL_CLASS(TBenchControl)
public:
    explicit TBenchControl(TComponent* AOwner) : TComponent(AOwner) {}
    ~TBenchControl() override {
        // Takes the control out of its panel's list, so that GetChildren never meets a dead
        // pointer. FParent is examined here, so a parent must outlive its children. For a control
        // directly on the form the cast gives null and there is nothing to unlink.
        if (auto* P = dynamic_cast<TBenchControl*>(FParent))
            P->FChildren.erase(std::remove(P->FChildren.begin(), P->FChildren.end(), this),
                               P->FChildren.end());
    }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Only a TBenchControl parent records the child. The form keeps no such list and finds its
    // direct children among the components it owns. Nothing is taken out of an earlier parent's
    // list, so this is for a control that has no parent yet.
    void SetParentComponent(TComponent* Value) override {
        FParent = Value;
        if (auto* P = dynamic_cast<TBenchControl*>(Value)) P->FChildren.push_back(this);
    }
    // Passes on only children owned by Root, in the order in which they were given their parent.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override {
        for (TBenchControl* C : FChildren)
            if (C->GetOwner() == Root) Proc(C);
    }

    // The starting values of TabOrder, Visible, Enabled and Align equal the defaults published
    // below. Keep both in step: a setting left out of the text as a default must come back as the
    // same value.
    int Left = 0, Top = 0, Width = 100, Height = 20, TabOrder = 0;
    bool Visible = true, Enabled = true;
    TBenchAlign Align = baNone;
    double Increment = 0;
    std::string Caption;
    TBenchFont Font;
    TStringList Items;
    TBenchControl* FocusControl = nullptr;
    TNotifyEvent OnClick;
    // Typed as TComponent because the parent may be the form as well as another control.
    TComponent* FParent = nullptr;
    std::vector<TBenchControl*> FChildren;
};

// The root of the sample: it owns all 1,000 controls, whatever their depth, and supplies the
// handler their OnClick names.
class TBenchForm : public TComponent {
    VCL_CLASS(TBenchForm)
public:
    explicit TBenchForm(TComponent* AOwner) : TComponent(AOwner) {}
    // Controls inside a panel are owned by the form too, so the parent test leaves them out here;
    // they are reached through their panel's GetChildren instead.
    void GetChildren(const TGetChildProc& Proc, TComponent*) override {
        for (int I = 0; I < ComponentCount(); ++I)
            if (Components(I)->GetParentComponent() == this) Proc(Components(I));
    }
    void Clicked(TObject*) {}
};

VCL_PUBLISH(TBenchFont, TPersistent) {
    Published.String("Name", &T::GetName, &T::SetName, NoDefault)
        .Int("Height", &T::GetHeight, &T::SetHeight, NoDefault);
}

// Plain fields serve as both getter and setter. Font and Items are handed out by address, since
// they are parts of the control and are filled in place rather than replaced.
VCL_PUBLISH(TBenchControl, TComponent) {
    Published.Enum("Align", &T::Align, &T::Align, baNone)
        .Int("Left", &T::Left, &T::Left, NoDefault)
        .Int("Top", &T::Top, &T::Top, NoDefault)
        .Int("Width", &T::Width, &T::Width, NoDefault)
        .Int("Height", &T::Height, &T::Height, NoDefault)
        .String("Caption", &T::Caption, &T::Caption, NoDefault)
        .Bool("Enabled", &T::Enabled, &T::Enabled, true)
        .Object("Font", [](T& C) { return &C.Font; })
        .Component("FocusControl", &T::FocusControl, &T::FocusControl)
        .Double("Increment", &T::Increment, &T::Increment, NoDefault)
        .Object("Items", [](T& C) { return &C.Items; })
        .Int("TabOrder", &T::TabOrder, &T::TabOrder, 0)
        .Bool("Visible", &T::Visible, &T::Visible, true)
        .Event("OnClick", &T::OnClick);
}

// Publishing the method under its name is what lets the text "Clicked" stand for it in an OnClick
// property.
VCL_PUBLISH(TBenchForm, TComponent) {
    Published.Method("Clicked", &T::Clicked);
}

// 1,000 controls: 100 panels on the form, each holding 9 controls.
std::string SampleText() {
    TBenchForm Form(nullptr);
    Form.SetName("BenchForm");
    // N counts panels and controls together, so the names skip a number at each panel: Panel0 is
    // followed by Control1 to Control9, Panel1 by Control11 to Control19.
    int N = 0;
    for (int P = 0; P < 100; ++P) {
        auto* Panel = new TBenchControl(&Form);
        Panel->SetName("Panel" + std::to_string(P));
        Panel->SetParentComponent(&Form);
        Panel->Align = baTop;
        Panel->Height = 40;
        ++N;
        for (int C = 0; C < 9; ++C, ++N) {
            auto* Ctl = new TBenchControl(&Form);
            Ctl->SetName("Control" + std::to_string(N));
            Ctl->SetParentComponent(Panel);
            Ctl->Left = C * 30;
            Ctl->Top = 4;
            Ctl->Caption = "Caption of control " + std::to_string(N);
            Ctl->TabOrder = C;
            Ctl->Font.SetName("Arial");
            Ctl->Increment = 0.5 * C;
            if (C == 3) Ctl->Items.SetCommaText("one,two,three");
            // The first control of the panel is already in FChildren by now, so controls 1 to 8
            // point at control 0 beside them. This gives the reader references between components
            // to resolve.
            if (C > 0) Ctl->FocusControl = Panel->FChildren.front();
            SetPropText(Ctl, "OnClick", "Clicked");
        }
    }
    return WriteComponent(&Form);
}

const std::string& Sample() {
    // Built on the first call and shared by the benchmarks after that. The callers make that call
    // before their loop or while timing is paused, so building it is not measured.
    static const std::string Text = SampleText();
    return Text;
}

void BM_ReadForm1000(benchmark::State& State) {
    const std::string& Text = Sample();
    for (auto _ : State) {
        // Each pass needs an empty form, as the text adds 1,000 named components to it. Freeing
        // them is kept out of the time and has its own benchmark below.
        auto Form = std::make_unique<TBenchForm>(nullptr);
        ReadComponent(Form.get(), Text);
        benchmark::DoNotOptimize(Form->ComponentCount());
        State.PauseTiming();
        Form.reset();
        State.ResumeTiming();
    }
    State.counters["components"] = 1000;
    State.counters["bytes"] = static_cast<double>(Text.size());
}
BENCHMARK(BM_ReadForm1000)->Unit(benchmark::kMillisecond);

void BM_ParseForm1000(benchmark::State& State) {
    const std::string& Text = Sample();
    // No form is passed in, so this is the cost of the text alone. The temporary result is
    // destroyed within the statement, and so within the time.
    for (auto _ : State)
        benchmark::DoNotOptimize(ParseForm(Text));
}
BENCHMARK(BM_ParseForm1000)->Unit(benchmark::kMillisecond);

void BM_WriteForm1000(benchmark::State& State) {
    TBenchForm Form(nullptr);
    // The form is read once, outside the loop; writing leaves it in place for the next pass.
    ReadComponent(&Form, Sample());
    for (auto _ : State)
        benchmark::DoNotOptimize(WriteComponent(&Form));
}
BENCHMARK(BM_WriteForm1000)->Unit(benchmark::kMillisecond);

void BM_DestroyForm1000(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        auto Form = std::make_unique<TBenchForm>(nullptr);
        ReadComponent(Form.get(), Sample());
        State.ResumeTiming();
        // The only timed step. Each control in a panel also searches that panel's list of at most
        // nine children to remove itself.
        Form.reset();
    }
}
BENCHMARK(BM_DestroyForm1000)->Unit(benchmark::kMillisecond);

} // namespace benchforms
