// SPDX-License-Identifier: MIT
// Tracing events for `trace on`: each event a form description binds gets a
// hook that prints "event PATH.OnX" while tracing is on, then calls the handler
// it was bound to, if any. A host without handler methods (--ignore-events)
// hooks the bindings it could not make, so they are traced all the same.
//
// The event's own published description makes the hook (SetTracedHandler), so
// events of every type are traced, a loaded package's own among them.
#pragma once

#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace script {

namespace detail {

struct VANTREL_API TTraceState {
    bool Active = false;
    std::ostream* Out = nullptr;
    void Report(const std::string& Path) const {
        if (Active && Out) *Out << "event " << Path << '\n';
    }
};

} // namespace detail

class VANTREL_API TEventTracer {
public:
    explicit TEventTracer(std::ostream& Out);
    ~TEventTracer();

    void SetActive(bool Value) { FState->Active = Value; }
    bool GetActive() const { return FState->Active; }

    /// Hooks one binding. Method is the published method of Root the event
    /// runs (nullptr: a binding the host could not make). Path is what the
    /// trace prints ("Button1.OnClick"); MethodName what `get` shows for it.
    /// False (nothing changed) when Prop is not an event that Method fits.
    bool Hook(vcl::TPersistent* Instance, const vcl::TPropInfo& Prop, vcl::TComponent* Root,
              const vcl::TMethodInfo* Method, const std::string& Path, const std::string& MethodName);
    /// Hooks every event of Root and of the components it owns that is bound to
    /// a published method of Root. Path names components as ComponentPath does
    /// relative to MainForm. Returns the events it could not hook, as paths.
    std::vector<std::string> HookBoundEvents(vcl::TComponent* Root, const vcl::TComponent* MainForm);

    /// The method name a hooked event stands for, or nullptr when Prop of
    /// Instance is not hooked.
    const std::string* HookedMethodName(const vcl::TPersistent* Instance, const vcl::TPropInfo* Prop) const;
    /// Forgets a hook (the script assigns the event anew).
    void Forget(const vcl::TPersistent* Instance, const vcl::TPropInfo* Prop);

private:
    std::shared_ptr<detail::TTraceState> FState;
    std::map<std::pair<const vcl::TPersistent*, const vcl::TPropInfo*>, std::string> FHooked;
};

} // namespace script
