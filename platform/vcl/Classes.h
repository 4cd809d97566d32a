// SPDX-License-Identifier: MIT
#pragma once
// The object model of the class library: TObject with class information, TPersistent with
// Assign, and TComponent with ownership, names, free notification and the hooks that form
// descriptions need. Class information and published properties live in TypInfo.h.

#include "vcl/Exceptions.h"
#include "win/Export.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vcl {

class TClassInfo;
class TObject;
class TComponent;
class TReader;
class TWriter;

// Declares, inside a class body, the class's own information. Put it first in the body; it leaves
// the access at private. The matching VCL_PUBLISH(Class, Base) in the .cpp file lists the published
// properties (see TypInfo.h). A class without VCL_CLASS reports its nearest described ancestor.
#define VCL_CLASS(ClassName_)                                                                                \
public:                                                                                                      \
    static const ::vcl::TClassInfo& StaticClass();                                                           \
    const ::vcl::TClassInfo* ClassInfo() const override {                                                    \
        return &StaticClass();                                                                               \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    friend struct VclDescribe_##ClassName_;

/// A set of values of a plain enumeration with at most 64 values numbered from 0,
/// as the class library's "set of" types (TFontStyles, TShiftState, TComponentState).
template <class E> class TSet {
    static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
    using Element = E;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) {
        for (E Item : Items)
            FBits |= Bit(Item);
    }
    static constexpr TSet FromBits(std::uint64_t Bits) {
        TSet S;
        S.FBits = Bits;
        return S;
    }

    constexpr std::uint64_t Bits() const { return FBits; }
    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr TSet& Include(E Item) {
        FBits |= Bit(Item);
        return *this;
    }
    constexpr TSet& Exclude(E Item) {
        FBits &= ~Bit(Item);
        return *this;
    }

    constexpr TSet operator+(TSet Other) const { return FromBits(FBits | Other.FBits); }
    constexpr TSet operator-(TSet Other) const { return FromBits(FBits & ~Other.FBits); }
    constexpr TSet operator*(TSet Other) const { return FromBits(FBits & Other.FBits); }
    constexpr TSet operator+(E Item) const { return FromBits(FBits | Bit(Item)); }
    constexpr TSet operator-(E Item) const { return FromBits(FBits & ~Bit(Item)); }
    constexpr TSet& operator+=(TSet Other) {
        FBits |= Other.FBits;
        return *this;
    }
    constexpr TSet& operator-=(TSet Other) {
        FBits &= ~Other.FBits;
        return *this;
    }
    constexpr TSet& operator+=(E Item) { return Include(Item); }
    constexpr TSet& operator-=(E Item) { return Exclude(Item); }
    /// Subset test, as the class library's "<=" on sets.
    constexpr bool operator<=(TSet Other) const { return (FBits & ~Other.FBits) == 0; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr std::uint64_t Bit(E Item) { return std::uint64_t{1} << static_cast<unsigned>(Item); }
    std::uint64_t FBits = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

/// The root of every class-library object. Objects are not copyable: they have identity.
class VANTREL_API TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject();

    static const TClassInfo& StaticClass();
    virtual const TClassInfo* ClassInfo() const { return &StaticClass(); }
    const std::string& ClassName() const;
    bool InheritsFrom(const TClassInfo& Info) const;
    template <class T> bool InheritsFrom() const { return InheritsFrom(T::StaticClass()); }
};

/// An object whose state can be copied from another (Assign) and that form descriptions can hold.
class VANTREL_API TPersistent : public TObject {
    VCL_CLASS(TPersistent)
public:
    /// Copies Source's state into this object. The default asks Source to AssignTo this object,
    /// which by default raises EConvertError "Cannot assign a TX to a TY" ("nil" for no source).
    virtual void Assign(TPersistent* Source);
    /// The name scripts and messages use for the object: the class name unless overridden.
    virtual std::string GetNamePath() const;

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

enum TOperation { opInsert, opRemove };

enum TComponentStateItem {
    csLoading,    // from creation by a form reader until its Loaded ran
    csReading,    // while the reader applies the component's own block
    csWriting,    // while a form writer stores it
    csDestroying, // from the start of destruction
    csDesigning,  // placed in a form designer
    csAncestor,
    csUpdating,
    csFixups,
    csInline
};
using TComponentState = TSet<TComponentStateItem>;

using TGetChildProc = std::function<void(TComponent* Child)>;

/// One `Name = value` line of a form description, kept as text.
struct VANTREL_API TKeptProperty {
    std::string Name;  // dotted, as written
    std::string Text;  // the value as the description spelled it
    std::string After; // the property it followed in its block; empty: the first
};

/// What a component keeps of its form description as text: the lines a lenient read did not
/// understand, the nested blocks of classes it could not build, and the values of properties
/// this platform keeps without acting on them. The writer puts all of it back.
struct VANTREL_API TKeptText {
    std::vector<TKeptProperty> Properties;
    std::vector<std::string> Blocks;
    std::vector<TKeptProperty> Values;
};

/// A named object that can own other components. An owner deletes the components it owns (newest
/// first); a component deleted on its own leaves its owner's list. Owned components are created with
/// `new TX(Owner)`: the owner takes them. Components without an owner belong to whoever created them.
class VANTREL_API TComponent : public TPersistent {
    VCL_CLASS(TComponent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* GetOwner() const { return FOwner; }
    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    int GetComponentCount() const { return ComponentCount(); }
    /// Throws EListError for an index outside 0..ComponentCount()-1.
    TComponent* Components(int Index) const;
    TComponent* GetComponents(int Index) const { return Components(Index); }
    /// Place in the owner's list; -1 without an owner.
    int GetComponentIndex() const;

    const std::string& GetName() const { return FName; }
    const std::string& Name() const { return FName; }
    /// A name is empty or an identifier (letter or '_', then letters, digits, '_'), unique among the
    /// owner's components without regard to case. Otherwise EComponentError saying which name and why.
    /// Overridable so that a control can follow its name with its caption; overrides call this first.
    virtual void SetName(const std::string& NewName);

    int GetTag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }

    /// A sub-component is a part of the component that owns and publishes it
    /// (a labelled edit's label): form descriptions hold its properties as
    /// dotted ones of that property (EditLabel.Caption), never a block of its own.
    bool IsSubComponent() const { return FSubComponent; }
    void SetSubComponent(bool Value) { FSubComponent = Value; }

    TComponentState GetComponentState() const { return FComponentState; }
    TComponentState ComponentState() const { return FComponentState; }
    /// Where a component without a parent stands on its form in a designer (the stored Left and Top).
    int GetDesignLeft() const { return FDesignLeft; }
    void SetDesignLeft(int Value) { FDesignLeft = Value; }
    int GetDesignTop() const { return FDesignTop; }
    void SetDesignTop(int Value) { FDesignTop = Value; }

    /// The text kept from a form description (nullptr: none); KeptText makes the record.
    TKeptText* GetKeptText() const { return FKeptText.get(); }
    TKeptText& KeptText();

    /// Marks this component and everything it owns as placed in (or taken out of) a form designer.
    void SetDesigning(bool Value);

    /// The owned component of that name (case-insensitive); nullptr when none or for an empty name.
    TComponent* FindComponent(std::string_view AName) const;

    /// Takes AComponent from nobody into this owner's list (EComponentError when its name clashes).
    void InsertComponent(TComponent* AComponent);
    /// Gives AComponent up without deleting it; AComponent then has no owner.
    void RemoveComponent(TComponent* AComponent);
    /// Deletes every owned component, newest first. A derived destructor that must see its owned
    /// components go while its own parts still exist calls this first.
    void DestroyComponents();
    /// Sets csDestroying on this component and everything it owns.
    void Destroying();

    /// AComponent's Notification(this, opRemove) runs when this component is destroyed (and the
    /// other way round). Holders of a reference to a component of another owner ask for this.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    /// Hooks for form descriptions. A component that has a parent (a control) answers True to
    /// HasParent; the reader calls SetParentComponent(outer block's component) before applying the
    /// component's properties, and the writer nests a child's block inside its parent's block.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value);
    /// Calls Proc for each component to be written as a nested block of this one, in creation order.
    /// The default, for the root (this == Root), reports the components Root owns that have no parent
    /// component; a windowed control adds its child controls owned by Root (calling this first).
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);

    /// Called after a form reader has applied every stored setting and resolved references; the
    /// default clears csLoading. Overrides call it first.
    virtual void Loaded();
    /// Called on an owner when a component is inserted into it (opInsert) or removed from it
    /// (opRemove), and on the holders of a free notification when a component dies. For opRemove
    /// the default drops free notifications of the removed component, clears published fields of
    /// this class that point to it, and passes the call on to the owned components, so that
    /// siblings holding a reference hear of it; opInsert goes to the owner only.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

protected:
    /// Asked by SetName on the owner before a rename; the default checks uniqueness.
    virtual void ValidateRename(TComponent* AComponent, const std::string& CurName,
                                const std::string& NewName);

private:
    friend class TReader;
    friend class TWriter;
    friend void RegisterRoot(TComponent* Root);
    friend void UnregisterRoot(TComponent* Root);

    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void IndexName(TComponent* AComponent);
    void UnindexName(TComponent* AComponent);
    void UpdatePublishedField(TComponent* AComponent, TComponent* Value, const std::string& FieldName);
    void IncludeState(TComponentStateItem Item) { FComponentState.Include(Item); }
    void ExcludeState(TComponentStateItem Item) { FComponentState.Exclude(Item); }

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    std::unique_ptr<TKeptText> FKeptText;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    /// Owned components by lower-cased name, so that naming and lookup stay fast on large forms.
    std::unique_ptr<struct TNameIndex> FNameIndex;
    bool FIsRoot = false;
    bool FSubComponent = false;
    /// Set while a form reader holds references of this component that wait for another root.
    bool FHasPendingReferences = false;
};

/// Whether Name is a valid component name (an identifier).
VANTREL_API bool IsValidIdent(std::string_view Name);

namespace detail {
/// Names of components, properties and classes compare without regard to ASCII case.
VANTREL_API std::string LowerAscii(std::string_view S);
VANTREL_API bool SameTextAscii(std::string_view A, std::string_view B);
/// Decodes the single code point S holds; false when S is not exactly one valid UTF-8 sequence.
VANTREL_API bool DecodeSingleUtf8(std::string_view S, char32_t& C);
/// The length of the valid UTF-8 sequence that starts at S[At], or 0 when none does.
VANTREL_API size_t Utf8SequenceLength(std::string_view S, size_t At);
/// Hash and equality for unordered maps keyed by such names; both allow lookup by string_view.
struct VANTREL_API TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view S) const noexcept;
};
struct VANTREL_API TNameEqual {
    using is_transparent = void;
    bool operator()(std::string_view A, std::string_view B) const noexcept { return SameTextAscii(A, B); }
};
} // namespace detail

/// Roots that form descriptions were read into (forms). References such as `Form2.Label1` are
/// resolved against them. The reader registers every root it fills; a root leaves the list when
/// it is destroyed.
VANTREL_API void RegisterRoot(TComponent* Root);
VANTREL_API void UnregisterRoot(TComponent* Root);
VANTREL_API const std::vector<TComponent*>& GlobalRoots();
/// The registered root of that name (case-insensitive), or nullptr.
VANTREL_API TComponent* FindGlobalComponent(std::string_view Name);

// ---- Threads ---------------------------------------------------------------------------

/// A worker thread, and the way any thread hands work to the main thread.
///
/// Forms, controls and the window system belong to the main thread (the one
/// that loaded the library). Another thread changes them only through Queue
/// or Synchronize: the method is kept, the message loop is woken, and the
/// main thread runs it from its idle work (TApplication::Idle, also at the
/// end of ProcessMessages), in the order the calls were made.
///
///     class TCounter : public vcl::TThread {
///         void Execute() override {
///             for (int I = 1; !GetTerminated() && I <= 10; ++I)
///                 Queue([I] { Form1->Label1->SetCaption(std::to_string(I)); });
///         }
///     };
class VANTREL_API TThread {
public:
    using TThreadMethod = std::function<void()>;

    /// Not started yet: Start runs Execute on a new thread.
    TThread();
    /// Asks the thread to end and waits for it. A derived class's members are
    /// gone by then: call Terminate and WaitFor first (in its own destructor)
    /// when Execute uses them.
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    /// Runs Execute on a new thread; EInvalidOperation when started before.
    void Start();
    /// Sets Terminated; Execute is expected to look at it and return.
    void Terminate() { FTerminated = true; }
    bool GetTerminated() const { return FTerminated; }
    /// Waits until Execute has returned (at once if never started). Called on
    /// the main thread, it keeps running what workers hand over meanwhile, so
    /// a worker inside Synchronize cannot hold it up for ever; the first
    /// exception one of those throws comes out of WaitFor once the thread ended.
    void WaitFor();
    /// Whether Execute has returned.
    bool GetFinished() const { return FFinished; }
    /// The exception that ended Execute, once finished; nullptr when none did.
    std::exception_ptr GetFatalException() const;

    /// Runs Method on the main thread and returns at once. On the main thread
    /// itself it is queued too and runs with the next idle work.
    static void Queue(TThreadMethod Method);
    /// Runs Method on the main thread and returns when it has run; an
    /// exception it throws is thrown again here. On the main thread it runs
    /// at once.
    static void Synchronize(TThreadMethod Method);
    /// Runs everything handed over so far; main thread only (the message loop
    /// calls it). True when anything ran. An exception of a queued method goes
    /// to the caller after the rest have run.
    static bool CheckSynchronize();
    /// Whether the caller runs on the main thread.
    static bool IsMainThread();

protected:
    /// The thread's work, on the new thread.
    virtual void Execute() = 0;

private:
    struct TState;
    std::unique_ptr<TState> FState;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
};

} // namespace vcl
