// SPDX-License-Identifier: MIT
#include "script/EventTrace.h"

#include "script/ScriptPaths.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

namespace script {

// Puts a reporting hook on form events and remembers which method name each hooked event stands
// for. Hook installs one through the property's own description, and HookBoundEvents applies it to
// the bound events of a form. The hooks and the tracer share one state object that holds the
// switch and the stream, so the stream must live as long as the tracer.
TEventTracer::TEventTracer(std::ostream& Out) : FState(std::make_shared<detail::TTraceState>()) {
    FState->Out = &Out;
}

// Hooks stay in the components (they may outlive the tracer); they share the
// state and fall silent here.
TEventTracer::~TEventTracer() {
    FState->Active = false;
    FState->Out = nullptr;
}

bool TEventTracer::Hook(vcl::TPersistent* Instance, const vcl::TPropInfo& Prop, vcl::TComponent* Root,
                        const vcl::TMethodInfo* Method, const std::string& Path,
                        const std::string& MethodName) {
    if (Prop.Kind() != vcl::tkMethod) return false;
    try {
        // The closure owns a share of the state and a copy of Path, so it stays valid after the
        // tracer is gone.
        Prop.SetTracedHandler(
            Instance, Method, Root,
            [State = std::shared_ptr<const detail::TTraceState>(FState), Path] { State->Report(Path); });
    } catch (const vcl::EPropertyError&) {
        return false;
    }
    // Recorded only once the handler is in place, so a failed hook leaves no name behind.
    FHooked[{Instance, &Prop}] = MethodName;
    return true;
}

std::vector<std::string> TEventTracer::HookBoundEvents(vcl::TComponent* Root,
                                                       const vcl::TComponent* MainForm) {
    std::vector<std::string> Missed;
    std::vector<vcl::TComponent*> Components{Root};
    for (int I = 0; I < Root->ComponentCount(); ++I)
        Components.push_back(Root->Components(I));
    for (vcl::TComponent* C : Components)
        for (const vcl::TPropInfo* P : C->ClassInfo()->Properties()) {
            // Skipping events already hooked keeps a second call from wrapping them twice and
            // printing each event twice.
            if (P->Kind() != vcl::tkMethod || FHooked.count({C, P})) continue;
            const vcl::TMethodInfo* M = P->GetHandler(C, Root);
            if (!M) continue;
            const std::string Path = ComponentPath(C, MainForm) + "." + P->Name();
            if (!Hook(C, *P, Root, M, Path, M->Name())) Missed.push_back(Path);
        }
    return Missed;
}

const std::string* TEventTracer::HookedMethodName(const vcl::TPersistent* Instance,
                                                  const vcl::TPropInfo* Prop) const {
    auto It = FHooked.find({Instance, Prop});
    return It == FHooked.end() ? nullptr : &It->second;
}

void TEventTracer::Forget(const vcl::TPersistent* Instance, const vcl::TPropInfo* Prop) {
    // Drops just the remembered name; the handler in the component is not touched.
    FHooked.erase({Instance, Prop});
}

} // namespace script
