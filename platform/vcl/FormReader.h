// SPDX-License-Identifier: MIT
#pragma once
// Reading text form descriptions into components.
//
// A read creates each block's component through the class registry with the root as owner,
// names it, makes the enclosing block's component its parent (SetParentComponent, before any
// property), and applies its properties in the order the text gives them, with csLoading and
// csReading set. Published fields of the root are filled as components are named. When the
// whole text has been read, references are resolved, events are bound to the root's published
// methods, and Loaded runs on the root and every created component in creation order, clearing
// csLoading. A reference to `Form2.Label1`, or a bare `Form2` that names none of the root's
// components, waits until a root named Form2 has been read (and stays nil if what it names there
// is of the wrong class); a name that can no longer resolve (`Form1.Nobody` in Form1, or in a
// Form2 read already) is refused.
//
// A failed read raises EReadError "file:line:column: ..." and deletes every component it created;
// a root that existed before keeps its own state (properties applied so far stay) but gets none of
// the new components.
//
// A lenient read (TReadOptions::Lenient) keeps what it does not understand instead of refusing
// it: a block of an unknown class becomes a placeholder of that class name (vcl/Placeholder.h), a
// property the class does not have, a value its property refuses, a reference or event that
// cannot be made stay as text on their component (TComponent::GetKeptText), and the writer puts
// them back in place. Each such skip is reported once. Malformed text is refused as always.

#include "vcl/Classes.h"
#include "vcl/FormParser.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"
#include "win/WinTypes.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

/// One thing a lenient read kept as text instead of applying it.
struct VANTREL_API TReadSkip {
    std::string FileName;
    TSourcePos Pos;
    std::string What; // "property Foo of TButton", ...
    /// "FILE:LINE:COL: skipped WHAT", valid UTF-8.
    std::string Message() const;
};

struct VANTREL_API TReadOptions {
    std::string FileName = "<form>"; // named in error messages
    bool IgnoreEvents = false;       // check event names' syntax only, bind nothing
    bool Lenient = false;            // keep what is not understood (see the file comment)
    /// Where a lenient read writes each skip's message, one a line; nullptr: nowhere.
    std::ostream* SkipLog = &std::cerr;
    /// Collects the skips of a lenient read, when given.
    std::vector<TReadSkip>* Skipped = nullptr;
};

/// A parsed description with the text and the file it came from.
struct VANTREL_API TFormDescription {
    std::string FileName;
    std::string Text;
    TFormObject Tree;
};

class VANTREL_API TReader : private TFixupSink {
public:
    /// Source, when given, is the text the blocks were parsed from: kept lines are then kept as
    /// it spells them rather than formatted from the parsed values.
    TReader(TComponent* Root, const TReadOptions& Options, std::string_view Source = {});
    ~TReader() override;

    /// Fills Root from a parsed top-level block (whose class must be Root's class or an ancestor).
    /// An inherited block builds on Ancestors (oldest first, see FindAncestors): they are read
    /// into Root first, in the same read, and the block's own inherited blocks change what
    /// they made.
    void ReadRoot(const TFormObject& Block, const std::vector<TFormDescription>& Ancestors = {});
    /// Creates a new root of the block's class, owned by AOwner (nullptr: by the caller).
    static TComponent* CreateRoot(const TFormObject& Block, TComponent* AOwner, const TReadOptions& Options,
                                  std::string_view Source = {});

private:
    struct TDeferred {
        TPersistent* Instance;
        TComponent* Holder;
        const TPropInfo* Prop;
        std::string Name; // the identifier the value gave
        TSourcePos Pos;   // of the value
        const TFormProperty* Source = nullptr;
        std::string After;     // the property before it in its block
        std::string_view Text; // the description Source belongs to
        std::string FileName;
    };
    void AddReference(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) override;
    void AddEvent(TPersistent* Instance, const TPropInfo& Prop, const TFormValue& Value) override;

    void ReadBlock(TComponent* Instance, const TFormObject& Block);
    void ReadChild(TComponent* Parent, const TFormObject& Block);
    void ApplyProperty(TComponent* Instance, const TFormProperty& Prop);
    TComponent* CreateChild(TComponent* Parent, const TFormObject& Block);
    TComponent* MakePlaceholder(TComponent* Parent, const TFormObject& Block);
    /// Whether Parent takes Block only as text: a block inside a placeholder that the placeholder
    /// could not hold as a child.
    bool KeptInside(TComponent* Parent, const TFormObject& Block) const;
    static bool HoldsNoControls(TComponent* Parent);
    bool IsControlBlock(const TFormObject& Block) const;
    void Report(const TSourcePos& Pos, const std::string& What);
    void KeepProperty(TComponent* Instance, const TFormProperty& Prop, const std::string& After);
    void KeepBlock(TComponent* Parent, const TFormObject& Block);
    /// A lenient read keeps Prop on Instance and reports Why (unless Instance is a placeholder);
    /// a strict one fails with Why at Pos.
    void SkipOrFail(TComponent* Instance, const TFormProperty& Prop, const TSourcePos& Pos,
                    const std::string& Why, const std::string& Skipped);
    /// A lenient read keeps a reference or event that cannot be made as text; false otherwise.
    bool KeepDeferred(const TDeferred& D, const std::string& Why);
    void ResolveReferences();
    void BindEvents();
    void Rollback() noexcept;
    [[noreturn]] void Fail(const TSourcePos& Pos, const std::string& Reason) const;
    /// Runs Action, turning any other exception into an EReadError at Pos.
    template <class F> void Guard(const TSourcePos& Pos, F&& Action);

    TComponent* FRoot;
    TReadOptions FOptions;
    TPropContext FContext;
    std::vector<TComponent*> FLoaded;          // root and created components, in creation order
    std::vector<TSourcePos> FLoadedPos;        // their blocks
    std::unique_ptr<TComponent> FCreatedWatch; // follows created components through free notification
    std::vector<TDeferred> FReferences;
    std::vector<TDeferred> FEvents;
    std::vector<TDeferred> FGlobal; // references waiting for a root not read yet
    TComponent* FCurrentComponent = nullptr;
    std::string_view FSource;              // the text of the description being read
    std::string FFileName;                 // and its file, for messages
    std::vector<TComponent*> FLookupRoots; // where inherited blocks find their components
    std::string FPrevProperty;             // the property before the one being applied, in its block
    const TFormProperty* FCurrentProperty = nullptr;
};

/// The descriptions an inherited description (`inherited Form2: TForm2`) builds on, oldest
/// first. The ancestor class is the registered class's parent, or the one the unit beside
/// FileName declares (Unit2.pas: `TForm2 = class(TForm1)`); its description is Module's
/// resource of its name in capitals, or a description beside FileName whose root is of that
/// class. Throws EReadError at the block's class naming what is missing.
VANTREL_API std::vector<TFormDescription> FindAncestors(const TFormObject& Tree, const std::string& FileName,
                                                        win::HMODULE Module = nullptr);

/// Fills an existing root (a form constructed in code) from a description.
VANTREL_API void ReadComponent(TComponent* Root, std::string_view Text, const TReadOptions& Options = {});
VANTREL_API void ReadComponentFile(TComponent* Root, const std::string& FileName,
                                   const TReadOptions& Options = {});
/// Fills Root from the description a module carries as the RCDATA resource Name
/// (by custom the form class in capitals, TFORM1), as a form class's constructor
/// reads its own. Module nullptr is the program. Options.FileName is what error
/// messages name; a missing resource is an EReadError there.
VANTREL_API void ReadComponentResource(TComponent* Root, const char* Name, win::HMODULE Module = nullptr,
                                       const TReadOptions& Options = {});

/// Creates a new root of the class the description names and fills it. Owned by AOwner, or, for
/// the overload without an owner, by the caller.
VANTREL_API TComponent* ReadOwnedComponent(std::string_view Text, TComponent* AOwner,
                                           const TReadOptions& Options = {});
VANTREL_API std::unique_ptr<TComponent> ReadNewComponent(std::string_view Text,
                                                         const TReadOptions& Options = {});
template <class T>
std::unique_ptr<T> ReadNewComponent(std::string_view Text, const TReadOptions& Options = {}) {
    std::unique_ptr<TComponent> C = ReadNewComponent(Text, Options);
    if (!dynamic_cast<T*>(C.get()))
        throw EReadError(Options.FileName, 1, 1,
                         "expected a " + T::StaticClass().Name() + ", found " + C->ClassName());
    return std::unique_ptr<T>(static_cast<T*>(C.release()));
}

namespace detail {
/// Forgets the references of Holder still waiting for another root (Holder is being destroyed).
VANTREL_API void DropPendingReferences(TComponent* Holder) noexcept;
/// Resolves waiting references to a root that has just been registered.
VANTREL_API void ResolvePendingReferences(TComponent* Root);
} // namespace detail

} // namespace vcl
