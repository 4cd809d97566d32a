// SPDX-License-Identifier: MIT
#include "demo/Demo.h"

#include "demo/FormResource.h"
#include "demo/Unit2.h"

namespace orlenby {

using vantrel::mb97Style;
using vantrel::mbEasyStyle;
using vantrel::TBehaviour;
using vcl::TObject;

// Builds the main form from its stored description and lets its controls act on one another. The
// published table ties the names in that description to the pointers and handlers here, so the
// description must be read before any code touches a control. Spin handlers step a numeric edit or
// resize their own pair, and the two boxes spread a mouse behaviour or a font name over indexed
// lists of controls. The same lists drive the snapshot taken at the end of construction and its
// restoration on Reset, so both must see them in the same order.
TForm1* Form1 = nullptr;

// The strings are what the stored form is matched against, so renaming a member in code alone is
// harmless, but changing a string here must go together with the stored form.
VCL_PUBLISH(TForm1, vcl::TForm) {
    Published.Field("GroupBox1", &T::GroupBox1)
        .Field("Spin973", &T::Spin973)
        .Field("Spin972", &T::Spin972)
        .Field("Spin971", &T::Spin971)
        .Field("NumEdit971", &T::NumEdit971)
        .Field("SpinEdit971", &T::SpinEdit971)
        .Field("LinkEdit971", &T::LinkEdit971)
        .Field("Spin975", &T::Spin975)
        .Field("Spin976", &T::Spin976)
        .Field("NumEdit972", &T::NumEdit972)
        .Field("Spin974", &T::Spin974)
        .Field("FontComboBox971", &T::FontComboBox971)
        .Field("ComboBox971", &T::ComboBox971)
        .Field("Button1", &T::Button1)
        .Method("Spin975DownClick", &T::Spin975DownClick)
        .Method("Spin975UpClick", &T::Spin975UpClick)
        .Method("Spin976DownClick", &T::Spin976DownClick)
        .Method("Spin976UpClick", &T::Spin976UpClick)
        .Method("Spin971DownClick", &T::Spin971DownClick)
        .Method("Spin971UpClick", &T::Spin971UpClick)
        .Method("Spin972UpClick", &T::Spin972UpClick)
        .Method("Spin972DownClick", &T::Spin972DownClick)
        .Method("Spin973DownClick", &T::Spin973DownClick)
        .Method("Spin973UpClick", &T::Spin973UpClick)
        .Method("LinkEdit971ButtonClick", &T::LinkEdit971ButtonClick)
        .Method("Spin974UpClick", &T::Spin974UpClick)
        .Method("Spin974DownClick", &T::Spin974DownClick)
        .Method("ComboBox971Change", &T::ComboBox971Change)
        .Method("FontComboBox971FontChange", &T::FontComboBox971FontChange)
        .Method("Button1Click", &T::Button1Click)
        .Method("ResetClick", &T::ResetClick);
}

TForm1::TForm1(vcl::TComponent* AOwner) : vcl::TForm(AOwner) {
    ReadFormResource(this, "TFORM1", "Demo.vfm");
    // Dereferences the control pointers, which are null until the reader above has filled them in.
    NoteStartState();
}

// ---- Stepping the numeric edits ------------------------------------------------------

void TForm1::Spin971UpClick(TObject*) {
    // Spin971, Spin972 and Spin973 all step this one edit, each by its own increment. No running
    // total is kept here: every click starts from what the edit returns at that moment.
    NumEdit971->SetValue(NumEdit971->GetValue() + Spin971->GetIncrement());
}

void TForm1::Spin971DownClick(TObject*) {
    NumEdit971->SetValue(NumEdit971->GetValue() - Spin971->GetIncrement());
}

void TForm1::Spin972UpClick(TObject*) {
    NumEdit971->SetValue(NumEdit971->GetValue() + Spin972->GetIncrement());
}

void TForm1::Spin972DownClick(TObject*) {
    NumEdit971->SetValue(NumEdit971->GetValue() - Spin972->GetIncrement());
}

void TForm1::Spin973UpClick(TObject*) {
    NumEdit971->SetValue(NumEdit971->GetValue() + Spin973->GetIncrement());
}

void TForm1::Spin973DownClick(TObject*) {
    NumEdit971->SetValue(NumEdit971->GetValue() - Spin973->GetIncrement());
}

void TForm1::Spin974UpClick(TObject*) {
    // NumEdit972 is stepped by this pair alone.
    NumEdit972->SetValue(NumEdit972->GetValue() + Spin974->GetIncrement());
}

void TForm1::Spin974DownClick(TObject*) {
    NumEdit972->SetValue(NumEdit972->GetValue() - Spin974->GetIncrement());
}

// ---- The two pairs that resize themselves --------------------------------------------
// The bounds are tested for equality: a pair made larger or smaller in code
// than the bound keeps moving away from it.

void TForm1::Spin975UpClick(TObject*) {
    // One pixel a click: a height of 99 becomes 100, and further clicks then change nothing.
    if (Spin975->GetHeight() != 100) Spin975->SetHeight(Spin975->GetHeight() + 1);
}

void TForm1::Spin975DownClick(TObject*) {
    // The lower stop works the same way: 11 becomes 10 and stays there.
    if (Spin975->GetHeight() != 10) Spin975->SetHeight(Spin975->GetHeight() - 1);
}

void TForm1::Spin976UpClick(TObject*) {
    if (Spin976->GetWidth() != 130) Spin976->SetWidth(Spin976->GetWidth() + 1);
}

void TForm1::Spin976DownClick(TObject*) {
    if (Spin976->GetWidth() != 10) Spin976->SetWidth(Spin976->GetWidth() - 1);
}

// ---- About, mouse behaviour, fonts ----------------------------------------------------

void TForm1::LinkEdit971ButtonClick(TObject*) {
    // Returns only after the modal form has closed. Form2 is not tested, so it must exist before
    // this button can be clicked.
    Form2->ShowModal();
}

vantrel::TPlusEdit97* TForm1::BehaviourControl(int Index) const {
    // The array is rebuilt on each call from the current member pointers. Index must be 0 to 5 and
    // is not checked; it is also the slot in FStart.Behaviour, so a new entry means enlarging that
    // array and the loops that run to 6.
    vantrel::TPlusEdit97* const Controls[] = {NumEdit971, SpinEdit971,     LinkEdit971,
                                              NumEdit972, FontComboBox971, ComboBox971};
    return Controls[Index];
}

vantrel::TPlusEdit97* TForm1::FontControl(int Index) const {
    // FontComboBox971, which supplies the font name, is not in this list. Index therefore runs
    // from 0 to 4, and ComboBox971 is 4 here but 5 in BehaviourControl.
    vantrel::TPlusEdit97* const Controls[] = {NumEdit971, SpinEdit971, LinkEdit971, NumEdit972, ComboBox971};
    return Controls[Index];
}

void TForm1::ComboBox971Change(TObject*) {
    // No entry chosen yet (text typed into the box) counts as the second one.
    const TBehaviour Behaviour = ComboBox971->GetItemIndex() == 0 ? mb97Style : mbEasyStyle;
    // The list includes ComboBox971 itself, so the box that makes the choice takes on the
    // behaviour too.
    for (int I = 0; I < 6; ++I)
        BehaviourControl(I)->SetBehaviour(Behaviour);
}

void TForm1::FontComboBox971FontChange(TObject*) {
    // Read anew for each control, so that each gets what the box shows when
    // its turn comes.
    for (int I = 0; I < 5; ++I)
        FontControl(I)->GetFont()->SetName(FontComboBox971->GetText());
}

// ---- Reset --------------------------------------------------------------------------

void TForm1::NoteStartState() {
    // Values, texts and sizes are copied out of the controls, so later changes to the form do not
    // reach the snapshot.
    FStart.NumEdit971Value = NumEdit971->GetValue();
    FStart.NumEdit972Value = NumEdit972->GetValue();
    FStart.SpinEdit971Value = SpinEdit971->GetValue();
    FStart.LinkEdit971Text = LinkEdit971->GetText();
    FStart.ComboBox971Text = ComboBox971->GetText();
    FStart.ComboBox971ItemIndex = ComboBox971->GetItemIndex();
    FStart.FontComboBox971Text = FontComboBox971->GetText();
    FStart.FontComboBox971ItemIndex = FontComboBox971->GetItemIndex();
    FStart.Spin975Height = Spin975->GetHeight();
    FStart.Spin976Width = Spin976->GetWidth();
    // Noted for each control separately, since the stored form may give them different behaviours
    // that one common value could not bring back.
    for (int I = 0; I < 6; ++I)
        FStart.Behaviour[I] = BehaviourControl(I)->GetMouseBehaviour();
    for (int I = 0; I < 5; ++I)
        FStart.FontName[I] = FontControl(I)->GetFont()->GetName();
}

void TForm1::Button1Click(TObject*) {
    Close();
}

void TForm1::ResetClick(TObject*) {
    // The two boxes first: putting their texts back runs their change
    // handlers, which set behaviours and fonts that are restored after them.
    ComboBox971->SetItemIndex(FStart.ComboBox971ItemIndex);
    // Set after the index, because selecting an item can replace the text. The noted text thus has
    // the last word, also when the index was -1 and the text matched no item.
    ComboBox971->SetText(FStart.ComboBox971Text);
    FontComboBox971->SetItemIndex(FStart.FontComboBox971ItemIndex);
    FontComboBox971->SetText(FStart.FontComboBox971Text);
    LinkEdit971->SetText(FStart.LinkEdit971Text);

    NumEdit971->SetValue(FStart.NumEdit971Value);
    NumEdit972->SetValue(FStart.NumEdit972Value);
    SpinEdit971->SetValue(FStart.SpinEdit971Value);
    // Sets the noted size directly, so the bounds tested in the click handlers play no part.
    Spin975->SetHeight(FStart.Spin975Height);
    Spin976->SetWidth(FStart.Spin976Width);
    for (int I = 0; I < 6; ++I)
        BehaviourControl(I)->SetBehaviour(FStart.Behaviour[I]);
    for (int I = 0; I < 5; ++I)
        FontControl(I)->GetFont()->SetName(FStart.FontName[I]);
}

} // namespace orlenby
