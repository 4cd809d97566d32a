// SPDX-License-Identifier: MIT
#pragma once
// Class information: the class registry, enumeration names, published properties in stored order
// with their stored defaults, published handler methods and published component fields, and
// generic property access by path as text.
//
// A class declares VCL_CLASS(TX) in its body and describes itself once in its .cpp file:
//
//   VCL_PUBLISH(TPlusEdit97, TEdit97) {
//       Published
//           .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, taLeftJustify)
//           .Bool("AutoSelect", &T::GetAutoSelect, &T::SetAutoSelect, true)
//           .Int("Color", &T::GetColor, &T::SetColor, clWindow, ColorToIdent, IdentToColor)
//           .Double("Increment", &T::GetIncrement, &T::SetIncrement, NoDefault)
//           .Object("Font", &T::GetFont, &T::SetFont).Stored(&T::IsFontStored)
//           .Component("FocusControl", &T::GetFocusControl, &T::SetFocusControl)
//           .Event("OnMouseEnter", &T::OnMouseEnter);
//   }
//
// Inside the block T names the class. Accessors may be member functions (of T or a base), member
// data pointers or callables taking T&. VCL_CLASS makes the describer a friend, so private
// accessors and fields can be named. Properties of the base class come first; declaring a property
// of an inherited name again replaces it at its inherited place (new accessors, new default).
// Defaults must be constants: descriptions run during static initialisation.
//
// Stored defaults: a value (stored when the current value differs), or NoDefault: an ordinal
// property (Boolean, integer, character, enumeration, set) is then always stored, a float when it
// is not 0, a string or binary property when it is not empty, a reference or event when assigned.
// Stored(pred) adds a condition, Stored(false) never stores.

#include "vcl/Classes.h"
#include "vcl/FormParser.h"
#include "win/Export.h"

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace vcl {

class TPropInfo;
class TMethodInfo;
class TFieldInfo;
class TStrings;

// ---- Enumeration names ------------------------------------------------------------------------

/// The value names of an enumeration numbered 0, 1, 2, ... in declaration order.
class VANTREL_API TEnumInfo {
public:
    /// CommaNames is the enumerator list as written: "taLeftJustify, taRightJustify, taCenter".
    TEnumInfo(std::string_view TypeName, std::string_view CommaNames);
    const std::string& TypeName() const { return FTypeName; }
    int Count() const { return static_cast<int>(FNames.size()); }
    /// The name of a value; empty for a value outside the enumeration.
    const std::string& Name(int Value) const;
    /// The value of a name (case-insensitive), or -1.
    int Value(std::string_view Name) const;

private:
    std::string FTypeName;
    std::vector<std::string> FNames;
};

// Gives an enumeration declared elsewhere its names, once, in the enumeration's namespace.
// The names must be the enumerators in order, numbered from 0 without gaps.
#define VCL_ENUM_NAMES(Type_, ...)                                                                           \
    inline const ::vcl::TEnumInfo& VclEnumInfo(Type_) {                                                      \
        static const ::vcl::TEnumInfo Info(#Type_, #__VA_ARGS__);                                            \
        return Info;                                                                                         \
    }
// Declares a plain enumeration together with its names.
#define VCL_ENUM(Type_, ...)                                                                                 \
    enum Type_ { __VA_ARGS__ };                                                                              \
    VCL_ENUM_NAMES(Type_, __VA_ARGS__)
#define VCL_ENUM_TYPED(Type_, Underlying_, ...)                                                              \
    enum Type_ : Underlying_ { __VA_ARGS__ };                                                                \
    VCL_ENUM_NAMES(Type_, __VA_ARGS__)

template <class E> const TEnumInfo& EnumInfoOf() {
    return VclEnumInfo(E{});
}
template <class E> std::string EnumName(E Value) {
    return EnumInfoOf<E>().Name(static_cast<int>(Value));
}
template <class E> std::optional<E> EnumValue(std::string_view Name) {
    int V = EnumInfoOf<E>().Value(Name);
    if (V < 0) return std::nullopt;
    return static_cast<E>(V);
}

// ---- Property access context ------------------------------------------------------------------

/// Receives what a form reader resolves only after the whole description has been read.
class VANTREL_API TFixupSink {
public:
    virtual ~TFixupSink() = default;
    virtual void AddReference(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) = 0;
    virtual void AddEvent(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) = 0;
};

struct VANTREL_API TPropContext {
    /// The component whose name space resolves references and whose published methods events bind
    /// to: the form (the reader's root). nullptr: the nearest root of the instance, see RootOf.
    TComponent* Root = nullptr;
    /// While reading a form: references and events go here instead of being resolved at once.
    TFixupSink* Fixups = nullptr;
    /// Event values are checked for their syntax and otherwise dropped (a host without handlers).
    bool IgnoreEvents = false;
};

// ---- Property descriptions --------------------------------------------------------------------

enum TTypeKind {
    tkInteger,
    tkChar,
    tkEnumeration,
    tkBool,
    tkFloat,
    tkString,
    tkSet,
    tkClass,     // a published sub-object (Font), walked by dotted names
    tkComponent, // a reference to a component, by name
    tkMethod,    // an event, bound by the name of a published method of the root
    tkBinary,    // defined binary data (a bitmap's Data)
    tkList       // defined list of strings (a string list's Strings)
};

struct VANTREL_API TNoDefault {};
inline constexpr TNoDefault NoDefault{};

class VANTREL_API TPropInfo {
public:
    TPropInfo(std::string Name, TTypeKind Kind, std::string TypeName);
    virtual ~TPropInfo();
    TPropInfo(const TPropInfo&) = delete;
    TPropInfo& operator=(const TPropInfo&) = delete;

    const std::string& Name() const { return FName; }
    TTypeKind Kind() const { return FKind; }
    /// "Boolean", "Integer", "Byte", "Double", "string", "TAlignment", "TFont", ...
    virtual std::string TypeName() const { return FTypeName; }

    /// The current value in form-description notation (a reference or event by name; an empty
    /// reference or unbound event as the identifier nil).
    virtual TFormValue GetValue(TPersistent* Instance, const TPropContext& Ctx) const = 0;
    /// Applies a value. Throws EPropertyError "expected X, found Y" for a value of the wrong kind
    /// or out of range; exceptions of the setter itself pass through.
    virtual void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext& Ctx) const = 0;
    /// Whether a form writer stores it: it differs from its stored default (see the file comment)
    /// and a Stored condition, if any, holds. A sub-object (tkClass) is "stored" when the
    /// condition holds; the writer then stores the sub-object's own stored properties.
    bool IsStored(TPersistent* Instance, const TPropContext& Ctx) const;

    /// tkClass: the sub-object, possibly nullptr.
    virtual TPersistent* GetObject(TPersistent* Instance) const;
    /// tkComponent: the referenced component; SetComponent throws EPropertyError for a component
    /// of the wrong class.
    virtual TComponent* GetComponent(TPersistent* Instance) const;
    virtual void SetComponent(TPersistent* Instance, TComponent* Value) const;
    /// tkMethod: binds the event to Method of Root (nullptr clears it); EPropertyError when the
    /// method's type does not match the event's.
    virtual void SetHandler(TPersistent* Instance, const TMethodInfo* Method, TObject* Root) const;
    /// tkMethod: binds the event to a handler that calls Before, then Method of Root when there
    /// is one (tracing); EPropertyError as for SetHandler.
    virtual void SetTracedHandler(TPersistent* Instance, const TMethodInfo* Method, TObject* Root,
                                  std::function<void()> Before) const;
    /// tkMethod: the published method of Root the event is bound to, or nullptr.
    virtual const TMethodInfo* GetHandler(TPersistent* Instance, const TObject* Root) const;
    /// tkMethod: typeid of the event's std::function type.
    virtual const std::type_info* EventType() const;
    /// tkMethod: whether a handler of any kind is assigned.
    virtual bool IsAssigned(TPersistent* Instance) const;
    /// tkEnumeration and tkSet: the value names; nullptr for other kinds.
    virtual const TEnumInfo* EnumInfo() const { return nullptr; }
    /// A property this platform reads and writes back without acting on it: its value, and the
    /// values of its dotted sub-properties, are kept as text on the component.
    virtual bool KeepsText() const { return false; }

    void SetStoredCondition(std::function<bool(TPersistent*)> Condition) { FStoredIf = std::move(Condition); }
    /// A property that descriptions carry but property lists (a designer's panel, scripts'
    /// listings) leave out, as the class library's defined properties.
    bool IsUnlisted() const { return FUnlisted; }
    void SetUnlisted() { FUnlisted = true; }

protected:
    virtual bool DiffersFromDefault(TPersistent* Instance, const TPropContext& Ctx) const = 0;

private:
    std::string FName;
    TTypeKind FKind;
    std::string FTypeName;
    std::function<bool(TPersistent*)> FStoredIf;
    bool FUnlisted = false;
};

/// A published handler method of a form class: events of its components bind to it by name.
class VANTREL_API TMethodInfo {
public:
    explicit TMethodInfo(std::string Name) : FName(std::move(Name)) {}
    virtual ~TMethodInfo() = default;
    const std::string& Name() const { return FName; }
    /// typeid of the std::function type an event needs to take this method.
    virtual const std::type_info& EventType() const = 0;
    /// Event points to a std::function of EventType(); Root is an instance of the method's class.
    virtual void AssignTo(void* Event, TObject* Root) const = 0;
    virtual bool IsBoundIn(const void* Event, const TObject* Root) const = 0;

private:
    std::string FName;
};

/// A published field: a pointer member of a form class that names one of its components. The
/// reader fills it when it names the component; it is cleared when the component goes.
class VANTREL_API TFieldInfo {
public:
    explicit TFieldInfo(std::string Name) : FName(std::move(Name)) {}
    virtual ~TFieldInfo() = default;
    const std::string& Name() const { return FName; }
    virtual TComponent* Get(TObject* Instance) const = 0;
    /// False (and nothing changed) when Value is not of the field's class; nullptr clears.
    virtual bool Set(TObject* Instance, TComponent* Value) const = 0;
    /// The field's class name, for messages.
    virtual std::string TypeName() const = 0;

private:
    std::string FName;
};

// ---- Class information ------------------------------------------------------------------------

class VANTREL_API TClassInfo {
public:
    using TFactory = TComponent* (*)(TComponent* AOwner);

    TClassInfo(std::string Name, const TClassInfo* Parent);
    TClassInfo(TClassInfo&&) noexcept;
    ~TClassInfo();

    const std::string& Name() const { return FName; }
    const TClassInfo* Parent() const { return FParent; }
    /// nullptr for classes that cannot be created by name (abstract, not components, or without a
    /// constructor taking the owner).
    TFactory Factory() const { return FFactory; }
    /// Creates an instance owned by AOwner (or by nobody: the caller then owns it).
    /// Throws EInvalidOperation for a class without a factory.
    TComponent* Create(TComponent* AOwner) const;
    bool InheritsFrom(const TClassInfo& Other) const;

    /// Published properties in stored order, the base classes' first, without the unlisted ones.
    const std::vector<const TPropInfo*>& Properties() const { return FListed; }
    /// Every property a description may carry, unlisted ones included, in stored order.
    const std::vector<const TPropInfo*>& StoredProperties() const { return FProps; }
    const TPropInfo* FindProperty(std::string_view Name) const; // case-insensitive
    /// Published methods and fields, this class's and its ancestors'.
    const TMethodInfo* FindMethod(std::string_view Name) const;
    const std::vector<const TMethodInfo*>& Methods() const { return FMethods; }
    const TFieldInfo* FindField(std::string_view Name) const;
    const std::vector<const TFieldInfo*>& Fields() const { return FFields; }

    /// Used by TClassBuilder while the class describes itself.
    void SetFactory(TFactory Factory) { FFactory = Factory; }
    TPropInfo& AddProperty(std::unique_ptr<TPropInfo> Prop);
    void AddMethod(std::unique_ptr<TMethodInfo> Method);
    void AddField(std::unique_ptr<TFieldInfo> Field);
    TPropInfo* LastOwnProperty() const;
    /// Merges the inherited lists with this class's own; called once after the description.
    void Finish();

private:
    std::string FName;
    const TClassInfo* FParent;
    TFactory FFactory = nullptr;
    std::vector<std::unique_ptr<TPropInfo>> FOwnProps;
    std::vector<std::unique_ptr<TMethodInfo>> FOwnMethods;
    std::vector<std::unique_ptr<TFieldInfo>> FOwnFields;
    std::vector<const TPropInfo*> FProps;
    std::vector<const TPropInfo*> FListed;
    std::vector<const TMethodInfo*> FMethods;
    std::vector<const TFieldInfo*> FFields;
    std::unordered_map<std::string, const TPropInfo*, detail::TNameHash, detail::TNameEqual> FPropIndex;
};

// ---- Class registry ---------------------------------------------------------------------------

/// Every class with VCL_PUBLISH registers itself; RegisterClass is for classes described by hand
/// and is harmless for one already registered. A second, different class of a registered name is
/// refused with EInvalidOperation.
VANTREL_API void RegisterClass(const TClassInfo& Info);
template <class T> void RegisterClass() {
    RegisterClass(T::StaticClass());
}
VANTREL_API void UnRegisterClass(const TClassInfo& Info);
/// The registered class of that name (case-insensitive), or nullptr.
VANTREL_API const TClassInfo* GetClass(std::string_view Name);
/// As GetClass; throws EClassNotFound "Class TX not found" for an unknown name.
VANTREL_API const TClassInfo& FindClass(std::string_view Name);
/// Every registered class, by name.
VANTREL_API std::vector<const TClassInfo*> GetRegisteredClasses();

namespace detail {
/// The registration VCL_PUBLISH runs during static initialisation, where an exception would end
/// the program: a clash of names is reported on standard error and the first class is kept. It
/// keeps the class's name and the function that builds its information, which runs at the first
/// lookup: a program pays only for the classes it uses.
VANTREL_API bool AutoRegisterClass(std::string_view Name, const TClassInfo& (*Get)()) noexcept;
} // namespace detail

// ---- Generic access by path, as text ------------------------------------------------------------

/// The nearest root of a component: itself when it is a registered root or has no owner, else
/// its owner's root.
VANTREL_API TComponent* RootOf(TComponent* Component);

/// What a dotted path leads to: the object that holds the last property, the property, and the
/// component whose root resolves references and events.
struct VANTREL_API TPropTarget {
    TPersistent* Instance = nullptr;
    const TPropInfo* Prop = nullptr;
    TComponent* Component = nullptr;
};
/// Walks "Font.Name", "ComboBox971.List.ItemIndex": each step but the last is a published
/// sub-object, a published field or an owned component of that name. Throws EPropertyError naming
/// the step that leads nowhere.
VANTREL_API TPropTarget FindPropPath(TPersistent* Instance, std::string_view Path);

/// The value in form-description notation: enumerations by name, strings quoted, floats as the
/// writer writes them, string lists as ('one' 'two'), references and events by name, nil for none.
VANTREL_API std::string GetPropText(TPersistent* Instance, std::string_view Path);
/// Parses Text as a form-description value and applies it; references and events resolve at once.
VANTREL_API void SetPropText(TPersistent* Instance, std::string_view Path, std::string_view Text);

// ---- Value conversions shared by the property kinds --------------------------------------------

namespace typinfo {

[[noreturn]] VANTREL_API void Expected(const std::string& What, const TFormValue& Found);

struct VANTREL_API TIntCodec {
    std::string TypeName;
    std::int64_t Min = 0;
    std::int64_t Max = 0;
    std::function<std::optional<std::string>(std::int64_t)> ToIdent;
    std::function<std::optional<std::int64_t>(std::string_view)> FromIdent;
    TFormValue Encode(std::int64_t V) const;
    std::int64_t Decode(const TFormValue& V) const;
    static bool NotEmpty(std::int64_t) { return true; }
};
struct VANTREL_API TBoolCodec {
    std::string TypeName = "Boolean";
    TFormValue Encode(bool V) const;
    bool Decode(const TFormValue& V) const;
    static bool NotEmpty(bool) { return true; }
};
struct VANTREL_API TCharCodec {
    std::string TypeName = "Char";
    std::int64_t Max = 255;
    TFormValue Encode(std::int64_t V) const;
    std::int64_t Decode(const TFormValue& V) const;
    static bool NotEmpty(std::int64_t) { return true; }
};
struct VANTREL_API TFloatCodec {
    std::string TypeName = "Double";
    TFormValue Encode(double V) const;
    double Decode(const TFormValue& V) const;
    static bool NotEmpty(double V) { return V != 0; }
};
struct VANTREL_API TStringCodec {
    std::string TypeName = "string";
    TFormValue Encode(const std::string& V) const;
    std::string Decode(const TFormValue& V) const;
    static bool NotEmpty(const std::string& V) { return !V.empty(); }
};
struct VANTREL_API TEnumCodec {
    const TEnumInfo* Info = nullptr;
    std::string TypeName;
    TFormValue Encode(std::int64_t V) const;
    std::int64_t Decode(const TFormValue& V) const;
    static bool NotEmpty(std::int64_t) { return true; }
};
struct VANTREL_API TSetCodec {
    const TEnumInfo* Info = nullptr;
    std::string TypeName;
    TFormValue Encode(std::uint64_t V) const;
    std::uint64_t Decode(const TFormValue& V) const;
    static bool NotEmpty(std::uint64_t) { return true; }
};

template <class T, class G> decltype(auto) InvokeGet(const G& Get, T& Obj) {
    if constexpr (std::is_member_object_pointer_v<G>)
        return (Obj.*Get);
    else
        return std::invoke(Get, Obj);
}
template <class T, class S, class V> void InvokeSet(const S& Set, T& Obj, V&& Value) {
    if constexpr (std::is_member_object_pointer_v<S>)
        Obj.*Set = std::forward<V>(Value);
    else
        std::invoke(Set, Obj, std::forward<V>(Value));
}
template <class T, class G>
using TGetResult = std::remove_cvref_t<decltype(InvokeGet(std::declval<const G&>(), std::declval<T&>()))>;

template <class V> struct TIsSet : std::false_type {};
template <class E> struct TIsSet<TSet<E>> : std::true_type {};

/// The value type V as the codec's raw type and back.
template <class Raw, class V> Raw ToRaw(const V& Value) {
    if constexpr (TIsSet<V>::value)
        return Value.Bits();
    else
        return static_cast<Raw>(Value);
}
template <class V, class Raw> V FromRaw(const Raw& Value) {
    if constexpr (TIsSet<V>::value)
        return V::FromBits(Value);
    else
        return static_cast<V>(Value);
}

template <class T, class V, class Raw, class Codec, class G, class S>
class TScalarProp final : public TPropInfo {
public:
    TScalarProp(std::string Name, TTypeKind Kind, Codec C, G Get, S Set, std::optional<V> Default)
        : TPropInfo(std::move(Name), Kind, C.TypeName), FCodec(std::move(C)), FGet(Get), FSet(Set),
          FDefault(std::move(Default)) {}

    TFormValue GetValue(TPersistent* Instance, const TPropContext&) const override {
        return FCodec.Encode(ToRaw<Raw>(Value(Instance)));
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const override {
        V Typed = FromRaw<V>(FCodec.Decode(Value));
        InvokeSet(FSet, *static_cast<T*>(Instance), Typed);
    }
    const TEnumInfo* EnumInfo() const override {
        if constexpr (requires { FCodec.Info; })
            return FCodec.Info;
        else
            return nullptr;
    }

protected:
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext&) const override {
        V Current = Value(Instance);
        if (FDefault) return !(Current == *FDefault);
        return Codec::NotEmpty(ToRaw<Raw>(Current));
    }

private:
    V Value(TPersistent* Instance) const { return InvokeGet(FGet, *static_cast<T*>(Instance)); }

    Codec FCodec;
    G FGet;
    S FSet;
    std::optional<V> FDefault;
};

/// Sub-object properties; a TStrings sub-object also reads and writes as a whole list.
VANTREL_API TFormValue ObjectValue(TPersistent* Object);
VANTREL_API void SetObjectValue(const std::string& PropName, TPersistent* Object, const TFormValue& Value);

template <class T, class O, class G, class S> class TObjectProp final : public TPropInfo {
public:
    TObjectProp(std::string Name, G Get, S Set)
        : TPropInfo(std::move(Name), tkClass, {}), FGet(Get), FSet(Set) {}

    std::string TypeName() const override { return O::StaticClass().Name(); }

    TPersistent* GetObject(TPersistent* Instance) const override {
        return InvokeGet(FGet, *static_cast<T*>(Instance));
    }
    TFormValue GetValue(TPersistent* Instance, const TPropContext&) const override {
        return ObjectValue(GetObject(Instance));
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const override {
        // Values go into the sub-object the getter gives; the setter, where there is one, is the
        // class's Assign-based writer and is not needed for that.
        SetObjectValue(Name(), GetObject(Instance), Value);
    }

protected:
    bool DiffersFromDefault(TPersistent*, const TPropContext&) const override { return true; }

private:
    G FGet;
    [[maybe_unused]] S FSet;
};

/// The component a reference names as seen from Root: "Label1" among Root's components (or Root
/// itself), "Form2.Label1" in the registered root Form2, "Form2" a registered root. nullptr if none.
VANTREL_API TComponent* ResolveReference(TComponent* Root, std::string_view Name);
/// Binds an event to the published method Name of Root (EPropertyError naming it when there is none).
VANTREL_API void BindEvent(const TPropInfo& Prop, TPersistent* Instance, const std::string& Name,
                           TComponent* Root);

/// References: resolution and naming shared by every reference property.
VANTREL_API void SetReferenceValue(const TPropInfo& Prop, TPersistent* Instance, const TFormValue& Value,
                                   TPropContext& Ctx);
VANTREL_API TFormValue ReferenceValue(TComponent* Target, const TPropContext& Ctx, TPersistent* Instance);

template <class T, class C, class G, class S> class TComponentProp final : public TPropInfo {
public:
    TComponentProp(std::string Name, G Get, S Set)
        : TPropInfo(std::move(Name), tkComponent, {}), FGet(Get), FSet(Set) {}

    std::string TypeName() const override { return C::StaticClass().Name(); }

    TComponent* GetComponent(TPersistent* Instance) const override {
        return InvokeGet(FGet, *static_cast<T*>(Instance));
    }
    void SetComponent(TPersistent* Instance, TComponent* Value) const override {
        C* Typed = dynamic_cast<C*>(Value);
        if (Value && !Typed)
            throw EPropertyError(Name() + " cannot refer to " + Value->GetName() + ": a " +
                                 Value->ClassName() + " is not a " + TypeName());
        InvokeSet(FSet, *static_cast<T*>(Instance), Typed);
    }
    TFormValue GetValue(TPersistent* Instance, const TPropContext& Ctx) const override {
        return ReferenceValue(GetComponent(Instance), Ctx, Instance);
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext& Ctx) const override {
        SetReferenceValue(*this, Instance, Value, Ctx);
    }

protected:
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext&) const override {
        TComponent* Target = GetComponent(Instance);
        return Target && !Target->GetName().empty();
    }

private:
    G FGet;
    S FSet;
};

/// Events: binding by name shared by every event property. EventValue is the method's name, nil
/// when unassigned, and the string '(code)' for a handler that is not a published method of the root.
VANTREL_API void SetEventValue(const TPropInfo& Prop, TPersistent* Instance, const TFormValue& Value,
                               TPropContext& Ctx);
VANTREL_API TFormValue EventValue(const TPropInfo& Prop, TPersistent* Instance, const TPropContext& Ctx);

template <class T, class F, class G, class S> class TEventProp final : public TPropInfo {
public:
    TEventProp(std::string Name, G Get, S Set)
        : TPropInfo(std::move(Name), tkMethod, "event"), FGet(Get), FSet(Set) {}

    void SetHandler(TPersistent* Instance, const TMethodInfo* Method, TObject* Root) const override {
        InvokeSet(FSet, *static_cast<T*>(Instance), MethodHandler(Method, Root));
    }
    void SetTracedHandler(TPersistent* Instance, const TMethodInfo* Method, TObject* Root,
                          std::function<void()> Before) const override {
        InvokeSet(FSet, *static_cast<T*>(Instance),
                  TTraced<F>::Wrap(MethodHandler(Method, Root), std::move(Before)));
    }
    const TMethodInfo* GetHandler(TPersistent* Instance, const TObject* Root) const override;
    const std::type_info* EventType() const override { return &typeid(F); }
    bool IsAssigned(TPersistent* Instance) const override {
        return static_cast<bool>(InvokeGet(FGet, *static_cast<T*>(Instance)));
    }
    TFormValue GetValue(TPersistent* Instance, const TPropContext& Ctx) const override {
        return EventValue(*this, Instance, Ctx);
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext& Ctx) const override {
        SetEventValue(*this, Instance, Value, Ctx);
    }

protected:
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext& Ctx) const override {
        TFormValue V = GetValue(Instance, Ctx);
        return V.Kind == TValueKind::Ident && V.Str != "nil";
    }

private:
    template <class E> struct TTraced;
    template <class R, class... A> struct TTraced<std::function<R(A...)>> {
        static F Wrap(F Handler, std::function<void()> Before) {
            return [Handler = std::move(Handler), Before = std::move(Before)](A... Args) -> R {
                if (Before) Before();
                if constexpr (std::is_void_v<R>) {
                    if (Handler) Handler(std::forward<A>(Args)...);
                } else {
                    return Handler ? Handler(std::forward<A>(Args)...) : R{};
                }
            };
        }
    };

    F MethodHandler(const TMethodInfo* Method, TObject* Root) const {
        F Handler;
        if (Method) {
            if (Method->EventType() != typeid(F))
                throw EPropertyError("method " + Method->Name() + " does not have the parameters of " +
                                     Name());
            Method->AssignTo(&Handler, Root);
        }
        return Handler;
    }

    G FGet;
    S FSet;
};

template <class T, class F, class G, class S>
const TMethodInfo* TEventProp<T, F, G, S>::GetHandler(TPersistent* Instance, const TObject* Root) const {
    if (!Root) return nullptr;
    const F& Handler = InvokeGet(FGet, *static_cast<T*>(Instance));
    if (!Handler) return nullptr;
    for (const TMethodInfo* M : Root->ClassInfo()->Methods())
        if (M->EventType() == typeid(F) && M->IsBoundIn(&Handler, Root)) return M;
    return nullptr;
}

template <class T, class G, class S> class TBinaryProp final : public TPropInfo {
public:
    TBinaryProp(std::string Name, G Get, S Set)
        : TPropInfo(std::move(Name), tkBinary, "binary"), FGet(Get), FSet(Set) {}

    TFormValue GetValue(TPersistent* Instance, const TPropContext&) const override {
        return TFormValue::MakeBinary(InvokeGet(FGet, *static_cast<T*>(Instance)));
    }
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext&) const override {
        if (Value.Kind != TValueKind::Binary) Expected("binary data", Value);
        InvokeSet(FSet, *static_cast<T*>(Instance), Value.Bytes);
    }

protected:
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext&) const override {
        return !InvokeGet(FGet, *static_cast<T*>(Instance)).empty();
    }

private:
    G FGet;
    S FSet;
};

/// A property kept as text (see TPropInfo::KeepsText), on a component: its values live in the
/// component's TKeptText::Values, by the dotted name the description gave.
class VANTREL_API TKeptProp final : public TPropInfo {
public:
    explicit TKeptProp(std::string Name) : TPropInfo(std::move(Name), tkString, "text") {}
    bool KeepsText() const override { return true; }
    /// The value stored under the property's own name; an empty string when there is none.
    TFormValue GetValue(TPersistent* Instance, const TPropContext& Ctx) const override;
    void SetValue(TPersistent* Instance, const TFormValue& Value, TPropContext& Ctx) const override;
    /// Keeps Text as the value of Path (the property's name, or a dotted path below it).
    static void Keep(TComponent* Instance, std::string_view Path, std::string Text);

protected:
    bool DiffersFromDefault(TPersistent* Instance, const TPropContext& Ctx) const override;
};

template <class C, class R, class... A> class TMethodInfoT final : public TMethodInfo {
public:
    using TMethod = R (C::*)(A...);
    TMethodInfoT(std::string Name, TMethod Method) : TMethodInfo(std::move(Name)), FMethod(Method) {}

    const std::type_info& EventType() const override { return typeid(std::function<R(A...)>); }
    void AssignTo(void* Event, TObject* Root) const override {
        C* Self = dynamic_cast<C*>(Root);
        if (!Self) throw EPropertyError("method " + Name() + " does not belong to a " + Root->ClassName());
        *static_cast<std::function<R(A...)>*>(Event) = TThunk{Self, FMethod};
    }
    bool IsBoundIn(const void* Event, const TObject* Root) const override {
        const auto* Thunk = static_cast<const std::function<R(A...)>*>(Event)->template target<TThunk>();
        return Thunk && Thunk->Self == dynamic_cast<const C*>(Root) && Thunk->Method == FMethod;
    }

private:
    /// A distinct callable type, so that a bound event can be traced back to its method.
    struct TThunk {
        C* Self;
        TMethod Method;
        R operator()(A... Args) const { return (Self->*Method)(std::forward<A>(Args)...); }
    };
    TMethod FMethod;
};

template <class T, class X> class TFieldInfoT final : public TFieldInfo {
public:
    TFieldInfoT(std::string Name, X* T::*Field) : TFieldInfo(std::move(Name)), FField(Field) {}
    TComponent* Get(TObject* Instance) const override { return static_cast<T*>(Instance)->*FField; }
    bool Set(TObject* Instance, TComponent* Value) const override {
        X* Typed = dynamic_cast<X*>(Value);
        if (Value && !Typed) return false;
        static_cast<T*>(Instance)->*FField = Typed;
        return true;
    }
    std::string TypeName() const override { return X::StaticClass().Name(); }

private:
    X* T::*FField;
};

} // namespace typinfo

// ---- The builder a class describes itself with ---------------------------------------------------

template <class T> class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& Info) : FInfo(Info) {}

    /// Builds and registers the information of T; used by VCL_PUBLISH.
    static TClassInfo Build(const char* Name, const TClassInfo* Parent, void (*Describe)(TClassBuilder&)) {
        TClassInfo Info(Name, Parent);
        if constexpr (std::is_base_of_v<TComponent, T> && !std::is_abstract_v<T> &&
                      std::is_constructible_v<T, TComponent*>)
            Info.SetFactory([](TComponent* AOwner) -> TComponent* { return new T(AOwner); });
        TClassBuilder Builder(Info);
        Describe(Builder);
        Info.Finish();
        return Info;
    }

    template <class G, class S, class D> TClassBuilder& Bool(std::string_view Name, G Get, S Set, D Default) {
        return Scalar<bool, typinfo::TBoolCodec, bool>(Name, tkBool, typinfo::TBoolCodec{}, Get, Set,
                                                       Default);
    }

    /// Any integer type; the range of the getter's type is enforced when reading.
    template <class G, class S, class D> TClassBuilder& Int(std::string_view Name, G Get, S Set, D Default) {
        return Int(Name, Get, Set, Default, nullptr, nullptr);
    }
    /// An integer with names for some values (TColor: clWindow). ToIdent(V) returns an optional
    /// `string_view` or `string`; FromIdent(`string_view`) returns an optional V.
    template <class G, class S, class D, class TI, class FI>
    TClassBuilder& Int(std::string_view Name, G Get, S Set, D Default, TI ToIdent, FI FromIdent) {
        using V = typinfo::TGetResult<T, G>;
        static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool>, "Int needs an integer property");
        typinfo::TIntCodec C;
        C.TypeName = std::is_same_v<V, std::uint8_t> ? "Byte" : "Integer";
        C.Min = static_cast<std::int64_t>(std::numeric_limits<V>::min());
        C.Max = static_cast<std::int64_t>(
            std::min<std::uint64_t>(std::numeric_limits<V>::max(), std::numeric_limits<std::int64_t>::max()));
        if constexpr (!std::is_null_pointer_v<TI>)
            C.ToIdent = [ToIdent](std::int64_t Value) -> std::optional<std::string> {
                auto R = ToIdent(static_cast<V>(Value));
                if (!R) return std::nullopt;
                return std::string(*R);
            };
        if constexpr (!std::is_null_pointer_v<FI>)
            C.FromIdent = [FromIdent](std::string_view Ident) -> std::optional<std::int64_t> {
                auto R = FromIdent(Ident);
                if (!R) return std::nullopt;
                return static_cast<std::int64_t>(*R);
            };
        return Scalar<V, typinfo::TIntCodec, std::int64_t>(Name, tkInteger, std::move(C), Get, Set, Default);
    }
    template <class G, class S, class D> TClassBuilder& Byte(std::string_view Name, G Get, S Set, D Default) {
        static_assert(std::is_same_v<typinfo::TGetResult<T, G>, std::uint8_t>,
                      "Byte needs a std::uint8_t property");
        return Int(Name, Get, Set, Default);
    }
    /// char (0..255) or char32_t (a code point).
    template <class G, class S, class D> TClassBuilder& Char(std::string_view Name, G Get, S Set, D Default) {
        using V = typinfo::TGetResult<T, G>;
        typinfo::TCharCodec C;
        C.Max = std::is_same_v<V, char32_t> ? 0x10FFFF : 255;
        return Scalar<V, typinfo::TCharCodec, std::int64_t>(Name, tkChar, std::move(C), Get, Set, Default);
    }
    template <class G, class S, class D>
    TClassBuilder& Double(std::string_view Name, G Get, S Set, D Default) {
        using V = typinfo::TGetResult<T, G>;
        static_assert(std::is_floating_point_v<V>, "Double needs a floating-point property");
        return Scalar<V, typinfo::TFloatCodec, double>(Name, tkFloat, typinfo::TFloatCodec{}, Get, Set,
                                                       Default);
    }
    template <class G, class S, class D>
    TClassBuilder& String(std::string_view Name, G Get, S Set, D Default) {
        return Scalar<std::string, typinfo::TStringCodec, std::string>(
            Name, tkString, typinfo::TStringCodec{}, Get, Set, Default);
    }
    template <class G, class S, class D> TClassBuilder& Enum(std::string_view Name, G Get, S Set, D Default) {
        using V = typinfo::TGetResult<T, G>;
        static_assert(std::is_enum_v<V>, "Enum needs an enumeration property");
        typinfo::TEnumCodec C;
        C.Info = &EnumInfoOf<V>();
        C.TypeName = C.Info->TypeName();
        return Scalar<V, typinfo::TEnumCodec, std::int64_t>(Name, tkEnumeration, std::move(C), Get, Set,
                                                            Default);
    }
    template <class G, class S, class D> TClassBuilder& Set(std::string_view Name, G Get, S Set, D Default) {
        using V = typinfo::TGetResult<T, G>;
        static_assert(typinfo::TIsSet<V>::value, "Set needs a TSet property");
        typinfo::TSetCodec C;
        C.Info = &EnumInfoOf<typename V::Element>();
        C.TypeName = "set of " + C.Info->TypeName();
        return Scalar<V, typinfo::TSetCodec, std::uint64_t>(Name, tkSet, std::move(C), Get, Set, Default);
    }

    /// A published sub-object: Get returns a pointer to a TPersistent (a TFont, a TStrings, a
    /// TBitmap); dotted names walk into it. Set (optional) is the Assign-based writer.
    template <class G, class S = std::nullptr_t>
    TClassBuilder& Object(std::string_view Name, G Get, S Set = nullptr) {
        using P = typinfo::TGetResult<T, G>;
        using O = std::remove_pointer_t<P>;
        static_assert(std::is_pointer_v<P> && std::is_base_of_v<TPersistent, O>,
                      "Object needs a getter returning a TPersistent pointer");
        return Add(std::make_unique<typinfo::TObjectProp<T, O, G, S>>(std::string(Name), Get, Set));
    }

    /// A reference to a component by name, resolved after the whole form has been read.
    template <class G, class S> TClassBuilder& Component(std::string_view Name, G Get, S Set) {
        using P = typinfo::TGetResult<T, G>;
        using C = std::remove_pointer_t<P>;
        static_assert(std::is_pointer_v<P> && std::is_base_of_v<TComponent, C>,
                      "Component needs a getter returning a TComponent pointer");
        return Add(std::make_unique<typinfo::TComponentProp<T, C, G, S>>(std::string(Name), Get, Set));
    }

    /// An event: a std::function member (or a getter returning one and a setter taking one).
    template <class B, class F> TClassBuilder& Event(std::string_view Name, std::function<F> B::*Member) {
        static_assert(std::is_base_of_v<B, T>, "Event must be a member of the class or a base");
        using M = std::function<F> B::*;
        return Add(std::make_unique<typinfo::TEventProp<T, std::function<F>, M, M>>(std::string(Name), Member,
                                                                                    Member));
    }
    template <class G, class S> TClassBuilder& Event(std::string_view Name, G Get, S Set) {
        using F = typinfo::TGetResult<T, G>;
        return Add(std::make_unique<typinfo::TEventProp<T, F, G, S>>(std::string(Name), Get, Set));
    }

    /// Defined binary data: Get returns std::vector<std::uint8_t>, Set takes it.
    template <class G, class S> TClassBuilder& Binary(std::string_view Name, G Get, S Set) {
        return Add(std::make_unique<typinfo::TBinaryProp<T, G, S>>(std::string(Name), Get, Set));
    }

    /// A property read and written back as text without acting on it (see TPropInfo::KeepsText).
    TClassBuilder& Kept(std::string_view Name) {
        static_assert(std::is_base_of_v<TComponent, T>, "Kept properties belong to components");
        Add(std::make_unique<typinfo::TKeptProp>(std::string(Name)));
        return Unlisted();
    }

    /// Any other property description.
    TClassBuilder& Custom(std::unique_ptr<TPropInfo> Prop) { return Add(std::move(Prop)); }

    /// A condition on storing the property declared last: a member function or callable on T.
    template <class P> TClassBuilder& Stored(P Condition) {
        TPropInfo* Prop = FInfo.LastOwnProperty();
        if (!Prop) throw EInvalidOperation("Stored() before any property of " + FInfo.Name());
        if constexpr (std::is_same_v<P, bool>)
            Prop->SetStoredCondition([Condition](TPersistent*) { return Condition; });
        else
            Prop->SetStoredCondition([Condition](TPersistent* Instance) {
                return std::invoke(Condition, *static_cast<T*>(Instance));
            });
        return *this;
    }

    /// Leaves the property declared last out of property lists (see TPropInfo::IsUnlisted).
    TClassBuilder& Unlisted() {
        TPropInfo* Prop = FInfo.LastOwnProperty();
        if (!Prop) throw EInvalidOperation("Unlisted() before any property of " + FInfo.Name());
        Prop->SetUnlisted();
        return *this;
    }

    /// A published handler method that form descriptions bind events to by name.
    template <class C, class R, class... A> TClassBuilder& Method(std::string_view Name, R (C::*M)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "Method must belong to the class or a base");
        FInfo.AddMethod(std::make_unique<typinfo::TMethodInfoT<C, R, A...>>(std::string(Name), M));
        return *this;
    }

    /// A published component field of a form class: filled with the component of the same name.
    template <class B, class X> TClassBuilder& Field(std::string_view Name, X* B::*Member) {
        static_assert(std::is_base_of_v<TComponent, X>, "Field needs a pointer to a component");
        static_assert(std::is_base_of_v<B, T>, "Field must be a member of the class or a base");
        FInfo.AddField(std::make_unique<typinfo::TFieldInfoT<B, X>>(std::string(Name), Member));
        return *this;
    }

private:
    template <class V, class Codec, class Raw, class G, class S, class D>
    TClassBuilder& Scalar(std::string_view Name, TTypeKind Kind, Codec C, G Get, S Set, D Default) {
        std::optional<V> Def;
        if constexpr (!std::is_same_v<D, TNoDefault>) Def = static_cast<V>(Default);
        return Add(std::make_unique<typinfo::TScalarProp<T, V, Raw, Codec, G, S>>(
            std::string(Name), Kind, std::move(C), Get, Set, std::move(Def)));
    }

    TClassBuilder& Add(std::unique_ptr<TPropInfo> Prop) {
        FInfo.AddProperty(std::move(Prop));
        return *this;
    }

    TClassInfo& FInfo;
};

// Describes Class_ (derived from Base_) and registers it; the braces that follow list its
// published properties through the builder `Published`. Use it in the class's namespace.
#define VCL_PUBLISH(Class_, Base_)                                                                           \
    struct VclDescribe_##Class_ {                                                                            \
        using T = Class_;                                                                                    \
        static void Describe(::vcl::TClassBuilder<Class_>& Published);                                       \
    };                                                                                                       \
    const ::vcl::TClassInfo& Class_::StaticClass() {                                                         \
        static const ::vcl::TClassInfo Info = ::vcl::TClassBuilder<Class_>::Build(                           \
            #Class_, &Base_::StaticClass(), &VclDescribe_##Class_::Describe);                                \
        return Info;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const bool VclRegistered_##Class_ =                                              \
        ::vcl::detail::AutoRegisterClass(#Class_, &Class_::StaticClass);                                     \
    void VclDescribe_##Class_::Describe([[maybe_unused]] ::vcl::TClassBuilder<Class_>& Published)

} // namespace vcl
