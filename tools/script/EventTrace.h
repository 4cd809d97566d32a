// Tracing events for `trace on`: each event a form description binds gets a
// hook that prints "event PATH.OnX" while tracing is on, then calls the handler
// it was bound to, if any. A host without handler methods (--ignore-events)
// hooks the bindings it could not make, so they are traced all the same.
//
// A hook has to be an event's own std::function type, so the tracer knows the
// event types by their signatures: those of the class library are built in,
// and a library with events of its own adds them with RegisterTraceableEvent.
#pragma once

#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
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

/// Puts a traced handler into an event of one std::function type.
class VANTREL_API TTraceHook {
public:
    virtual ~TTraceHook() = default;
    /// Binds Prop of Instance to a function that reports Path and then runs
    /// Original (a published method of Root) when there is one.
    virtual void Install(const vcl::TPropInfo& Prop, vcl::TPersistent* Instance, vcl::TObject* Root,
                         const vcl::TMethodInfo* Original, std::shared_ptr<const TTraceState> State,
                         std::string Path) const = 0;
};

template <class F> class TTraceHookT;

template <class R, class... A> class TTraceHookT<std::function<R(A...)>> final : public TTraceHook {
    using F = std::function<R(A...)>;

    /// Hands the traced function to the event's SetHandler, which takes
    /// handlers only as methods.
    class TTraceMethod final : public vcl::TMethodInfo {
    public:
        TTraceMethod(const vcl::TMethodInfo* Original, std::shared_ptr<const TTraceState> State,
                     std::string Path)
            : vcl::TMethodInfo(Original ? Original->Name() : "(trace)"), FOriginal(Original),
              FState(std::move(State)), FPath(std::move(Path)) {}
        const std::type_info& EventType() const override { return typeid(F); }
        void AssignTo(void* Event, vcl::TObject* Root) const override {
            F Handler;
            if (FOriginal) FOriginal->AssignTo(&Handler, Root);
            *static_cast<F*>(Event) = [Handler, State = FState, Path = FPath](A... Args) -> R {
                State->Report(Path);
                if constexpr (std::is_void_v<R>) {
                    if (Handler) Handler(std::forward<A>(Args)...);
                } else {
                    return Handler ? Handler(std::forward<A>(Args)...) : R{};
                }
            };
        }
        bool IsBoundIn(const void*, const vcl::TObject*) const override { return false; }

    private:
        const vcl::TMethodInfo* FOriginal;
        std::shared_ptr<const TTraceState> FState;
        std::string FPath;
    };

public:
    void Install(const vcl::TPropInfo& Prop, vcl::TPersistent* Instance, vcl::TObject* Root,
                 const vcl::TMethodInfo* Original, std::shared_ptr<const TTraceState> State,
                 std::string Path) const override {
        TTraceMethod Method(Original, std::move(State), std::move(Path));
        Prop.SetHandler(Instance, &Method, Root);
    }
};

VANTREL_API void AddTraceHook(std::type_index Type, std::unique_ptr<TTraceHook> Hook);

} // namespace detail

/// Makes events of type F (a std::function) traceable.
template <class F> void RegisterTraceableEvent() {
    detail::AddTraceHook(typeid(F), std::make_unique<detail::TTraceHookT<F>>());
}

class VANTREL_API TEventTracer {
public:
    explicit TEventTracer(std::ostream& Out);
    ~TEventTracer();

    void SetActive(bool Value) { FState->Active = Value; }
    bool GetActive() const { return FState->Active; }

    /// Hooks one binding. Method is the published method of Root the event
    /// runs (nullptr: a binding the host could not make). Path is what the
    /// trace prints ("Button1.OnClick"); MethodName what `get` shows for it.
    /// False (nothing changed) for an event type the tracer does not know.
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
