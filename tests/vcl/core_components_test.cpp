// SPDX-License-Identifier: MIT
// Ownership, names and free notification of components.

#include "core_fixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vcl;
using namespace coretest;

namespace {

// Counts its destructions and the notifications it receives.
class TProbe : public TComponent {
public:
    // Deaths may be null for probes whose end is not counted.
    explicit TProbe(TComponent* AOwner, int* Deaths = nullptr) : TComponent(AOwner), FDeaths(Deaths) {}
    // The counter lives outside the probe, so it can still be read after the probe is gone.
    ~TProbe() override {
        if (FDeaths) ++*FDeaths;
    }
    // Records the pointer after the base class has done its part. Entries in Removed belong to
    // components on their way out and may only be compared, not followed.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        (Operation == opInsert ? Inserted : Removed).push_back(AComponent);
        // Without this, Held would point at a destroyed component.
        if (Operation == opRemove && AComponent == Held) Held = nullptr;
    }
    // Asks C to tell this probe when it is destroyed, which matters when the two have different
    // owners. C must not be null.
    void Hold(TComponent* C) {
        Held = C;
        C->FreeNotification(this);
    }
    // Only watched, not owned: the probe never deletes it.
    TComponent* Held = nullptr;
    std::vector<TComponent*> Inserted, Removed;

private:
    int* FDeaths;
};

TEST(CoreComponents, OwnerDeletesWhatItOwnsNewestFirstAndChildrenOfChildren) {
    int Deaths = 0;
    auto Owner = std::make_unique<TProbe>(nullptr);
    auto* A = new TProbe(Owner.get(), &Deaths);
    auto* B = new TProbe(Owner.get(), &Deaths);
    new TProbe(A, &Deaths); // owned by A, deleted with it
    // Counts direct components only; the probe below A is not among them.
    ASSERT_EQ(Owner->ComponentCount(), 2);
    EXPECT_EQ(Owner->Components(0), A);
    EXPECT_EQ(Owner->Components(1), B);
    EXPECT_EQ(B->GetComponentIndex(), 1);
    EXPECT_EQ(A->GetOwner(), Owner.get());
    // Valid indices are 0 and 1; the count itself is already out of range.
    EXPECT_THROW(Owner->Components(2), EListError);
    Owner.reset();
    // A, B and the probe below A: destroying A on the way takes its own component with it.
    EXPECT_EQ(Deaths, 3);
}

TEST(CoreComponents, ComponentDeletedAloneLeavesItsOwnerAndOwnerHearsOfIt) {
    TProbe Owner(nullptr);
    auto* A = new TProbe(&Owner);
    auto* B = new TProbe(&Owner);
    // Named so that the lookup after the deletion has something to miss.
    A->SetName("A");
    EXPECT_EQ(Owner.Inserted, (std::vector<TComponent*>{A, B}));
    const std::vector<TComponent*> JustA{A}; // A is not to be touched once deleted
    delete A;
    EXPECT_EQ(Owner.ComponentCount(), 1);
    EXPECT_EQ(Owner.Components(0), B);
    EXPECT_EQ(Owner.FindComponent("A"), nullptr);
    EXPECT_EQ(Owner.Removed, JustA);
    // Siblings hear of it through the owner.
    EXPECT_EQ(B->Removed, JustA);
}

TEST(CoreComponents, FreeNotificationTellsHoldersInOtherOwnersBothWays) {
    // With two separate owners no notice can travel through a common one, so only the link made by
    // Hold reaches the holder.
    TProbe FormA(nullptr), FormB(nullptr);
    auto* Holder = new TProbe(&FormA);
    auto* Target = new TProbe(&FormB);
    Holder->Hold(Target);
    delete Target;
    EXPECT_EQ(Holder->Held, nullptr);

    // The holder dying first leaves nothing behind in the target.
    auto* Target2 = new TProbe(&FormB);
    auto* Holder2 = new TProbe(&FormA);
    Holder2->Hold(Target2);
    delete Holder2;
    delete Target2; // would reach the deleted holder if the link had stayed
    SUCCEED();
}

TEST(CoreComponents, RemoveFreeNotificationStopsTheNotice) {
    TProbe FormA(nullptr), FormB(nullptr);
    auto* Holder = new TProbe(&FormA);
    auto* Target = new TProbe(&FormB);
    Holder->Hold(Target);
    // Called on the holder with the target as argument, the reverse of Hold, where the target's
    // FreeNotification takes the holder.
    Holder->RemoveFreeNotification(Target);
    delete Target;
    // Target is deleted by now; its old address is compared but not followed.
    EXPECT_EQ(Holder->Held, Target); // not told
    EXPECT_TRUE(Holder->Removed.empty());
}

TEST(CoreComponents, DestroyingIsSetForTheWholeOwnedTree) {
    auto Owner = std::make_unique<TComponent>(nullptr);
    bool SeenDestroying = false;
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        bool* Seen = nullptr;
        // Looks at its own state from inside the destructor: by then the owner has let go of it,
        // and csDestroying must already be set. Seen is followed unchecked, so it has to be
        // assigned before the owner goes.
        ~TWatcher() override { *Seen = GetOwner() == nullptr && GetComponentState().Contains(csDestroying); }
    };
    auto* W = new TWatcher(Owner.get());
    W->Seen = &SeenDestroying;
    Owner.reset();
    EXPECT_TRUE(SeenDestroying);
}

struct TNameCase {
    const char* Name;
    bool Valid;
};

TEST(CoreComponents, NamesMustBeIdentifiers) {
    // Letters outside ASCII pass, while a leading digit, blanks, dots and hyphens do not. The last
    // two rows hold the UTF-8 lead byte D0 without its second byte. The final literal is split
    // because "b" is a hex digit and would otherwise be read as part of the escape.
    const TNameCase Cases[] = {{"Button1", true},
                               {"_x", true},
                               {"a_1_B", true},
                               {"", true},
                               {"1abc", false},
                               {"a b", false},
                               {"a.b", false},
                               {"é", true},
                               {"Отмена", true},
                               {"a-b", false},
                               {"\xD0", false},
                               {"a\xD0"
                                "b",
                                false}};
    for (const auto& C : Cases) {
        // A fresh component without an owner for each case, so a name can be refused only for its
        // spelling and not as a duplicate.
        TComponent X(nullptr);
        if (C.Valid) {
            EXPECT_NO_THROW(X.SetName(C.Name)) << C.Name;
            EXPECT_EQ(X.GetName(), C.Name);
        } else {
            try {
                X.SetName(C.Name);
                ADD_FAILURE() << "accepted " << C.Name;
            } catch (const EComponentError& E) {
                // A broken UTF-8 name is quoted with U+FFFD in its place.
                EXPECT_EQ(std::string(E.what()), "'" + ValidUtf8(C.Name) + "' is not a valid component name");
            }
        }
    }
}

TEST(CoreComponents, NamesAreUniqueAmongTheOwnersComponentsWithoutRegardToCase) {
    TComponent Owner(nullptr);
    auto* A = new TComponent(&Owner);
    auto* B = new TComponent(&Owner);
    A->SetName("Edit1");
    try {
        B->SetName("EDIT1");
        ADD_FAILURE() << "duplicate accepted";
    } catch (const EComponentError& E) {
        EXPECT_STREQ(E.what(), "A component named EDIT1 already exists");
    }
    // A refused name must leave the component as it was, here still unnamed.
    EXPECT_EQ(B->GetName(), "");
    // The search for duplicates has to skip the component being renamed, or a change of case alone
    // would clash with itself.
    A->SetName("edit1"); // its own name in another case
    EXPECT_EQ(Owner.FindComponent("EDIT1"), A);
    B->SetName("Edit2");
    // Renaming gives the old name up: looking for it finds nothing afterwards.
    A->SetName("Other");
    EXPECT_EQ(Owner.FindComponent("edit1"), nullptr);
    EXPECT_EQ(Owner.FindComponent("other"), A);
    // Components of different owners may share a name.
    TComponent Owner2(nullptr);
    auto* C = new TComponent(&Owner2);
    EXPECT_NO_THROW(C->SetName("Other"));
}

TEST(CoreComponents, InsertingIntoAnOwnerWithTheNameTakenIsRefused) {
    TComponent Owner(nullptr);
    (new TComponent(&Owner))->SetName("X");
    auto Loose = std::make_unique<TComponent>(nullptr);
    Loose->SetName("x");
    // The name is checked before anything is linked, so the component still has no owner after the
    // exception. "X" and "x" count as equal here too.
    EXPECT_THROW(Owner.InsertComponent(Loose.get()), EComponentError);
    EXPECT_EQ(Loose->GetOwner(), nullptr);
    Loose->SetName("Y");
    Owner.InsertComponent(Loose.get());
    EXPECT_EQ(Owner.FindComponent("Y"), Loose.get());
    // Removal undoes the ownership without deleting, so the unique_ptr can still delete the
    // component.
    Owner.RemoveComponent(Loose.get());
    EXPECT_EQ(Loose->GetOwner(), nullptr);
    EXPECT_EQ(Owner.FindComponent("Y"), nullptr);
}

TEST(CoreComponents, PublishedFieldsFollowNamingAndClearWhenTheComponentGoes) {
    TCoreForm Form(nullptr);
    auto* Item = new TCoreItem(&Form);
    Item->SetName("Item1");
    EXPECT_EQ(Form.Item1, Item);
    // A component of the wrong class does not fill the field.
    auto* Plain = new TComponent(&Form);
    Plain->SetName("Panel1");
    // The name matches the field but a plain TComponent is not of the field's class, so the
    // pointer stays null instead of having the wrong type.
    EXPECT_EQ(Form.Panel1, nullptr);
    // Leaving the name clears the field even though the component lives on; taking the name again
    // fills it once more.
    Item->SetName("Renamed");
    EXPECT_EQ(Form.Item1, nullptr);
    Item->SetName("Item1");
    delete Item;
    EXPECT_EQ(Form.Item1, nullptr);
}

TEST(CoreComponents, AssignBetweenUnrelatedClassesSaysWhich) {
    TCoreFont Font;
    TStringList List;
    try {
        // The font is the source and the list the target, and the message names them in that
        // order.
        List.Assign(&Font);
        ADD_FAILURE();
    } catch (const EConvertError& E) {
        EXPECT_STREQ(E.what(), "Cannot assign a TCoreFont to a TStringList");
    }
    EXPECT_THROW(Font.Assign(nullptr), EConvertError);
}

TEST(CoreComponents, ClassInformation) {
    TCoreDerived D(nullptr);
    EXPECT_EQ(D.ClassName(), "TCoreDerived");
    EXPECT_TRUE(D.InheritsFrom<TCoreItem>());
    EXPECT_TRUE(D.InheritsFrom<TComponent>());
    EXPECT_FALSE(D.InheritsFrom<TCoreForm>());
    // There is one TClassInfo object per class, so comparing addresses is enough to tell that the
    // lookup, in any case of letters, found the right one.
    EXPECT_EQ(&FindClass("tcorederived"), &TCoreDerived::StaticClass());
    // GetClass answers an unknown name with null, where FindClass below throws.
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    try {
        FindClass("TNoSuchClass");
        ADD_FAILURE();
    } catch (const EClassNotFound& E) {
        EXPECT_STREQ(E.what(), "Class TNoSuchClass not found");
    }
    // Abstract and non-component classes cannot be created by name.
    EXPECT_EQ(TStrings::StaticClass().Factory(), nullptr);
    EXPECT_EQ(TCoreFont::StaticClass().Factory(), nullptr);
    // With no factory to call, Create throws instead of returning null.
    EXPECT_THROW(TStrings::StaticClass().Create(nullptr), EInvalidOperation);
    // Created without an owner, so the unique_ptr has to delete it.
    std::unique_ptr<TComponent> Made(TCoreItem::StaticClass().Create(nullptr));
    EXPECT_EQ(Made->ClassName(), "TCoreItem");
}

TEST(CoreComponents, AClassNameBelongsToTheFirstClassRegisteredWithIt) {
    // Registered at start-up by name, built at the first lookup.
    const TClassInfo& Derived = FindClass("TCoreDerived");
    EXPECT_EQ(&Derived, &TCoreDerived::StaticClass());
    EXPECT_NE(Derived.FindProperty("Tag"), nullptr) << "built with its inherited properties";

    // Carries a name already taken but is another object; registration goes by the object's
    // identity, not by the name alone.
    TClassInfo Impostor("TCoreDerived", &TComponent::StaticClass());
    EXPECT_THROW(RegisterClass(Impostor), EInvalidOperation);
    // This route reports a clash by returning false, where RegisterClass throws.
    EXPECT_FALSE(detail::AutoRegisterClass("tcorederived", &TCoreItem::StaticClass)) << "names ignore case";
    EXPECT_EQ(&FindClass("TCoreDerived"), &TCoreDerived::StaticClass());
    EXPECT_TRUE(detail::AutoRegisterClass("TCoreDerived", &TCoreDerived::StaticClass))
        << "the same class again";
    // Registering the same object a second time must pass without an exception.
    RegisterClass(TCoreDerived::StaticClass());

    TClassInfo Hand("TCoreByHand", &TComponent::StaticClass());
    RegisterClass(Hand);
    EXPECT_EQ(GetClass("tcorebyhand"), &Hand);
    UnRegisterClass(Impostor); // not the registered one: nothing happens
    EXPECT_EQ(GetClass("TCoreDerived"), &TCoreDerived::StaticClass());
    // The registry holds the address of this local object, so it has to be taken out before the
    // test returns or later lookups would follow a dangling pointer.
    UnRegisterClass(Hand);
    EXPECT_EQ(GetClass("TCoreByHand"), nullptr);
}

} // namespace
