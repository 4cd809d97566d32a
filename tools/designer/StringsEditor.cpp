#include "designer/StringsEditor.h"

#include <algorithm>
#include <functional>

namespace designer {

TStringsEditor::TStringsEditor(const std::string& Title, const std::vector<std::string>& Lines)
    : vcl::TForm(nullptr) {
    SetName("StringsEditor");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetCaption(Title);
    SetClientWidth(360);
    SetClientHeight(250);
    FList = new vcl::TListBox(this);
    FList->SetName("Lines");
    FList->SetBounds(8, 8, 260, 200);
    FList->SetParent(this);
    for (const std::string& L : Lines)
        FList->GetItems()->Add(L);
    FList->OnClick = [this](vcl::TObject*) { Choose(FList->GetItemIndex()); };
    FLine = new vcl::TEdit(this);
    FLine->SetName("LineEdit");
    FLine->SetBounds(8, 216, 260, 21);
    FLine->SetParent(this);
    FLine->SetText("");
    FLine->OnChange = [this](vcl::TObject*) {
        if (FShowing) return;
        const int I = FList->GetItemIndex();
        // What is typed with no line chosen (an empty list) starts a new line.
        if (I < 0) {
            FList->GetItems()->Add(FLine->GetText());
            FList->SetItemIndex(FList->GetItems()->GetCount() - 1);
            UpdateButtons();
            return;
        }
        FList->GetItems()->Put(I, FLine->GetText());
        FList->SetItemIndex(I);
    };
    int Y = 8;
    auto AddButton = [&](const char* Name, const char* Caption, std::function<void()> Action) {
        auto* B = new vcl::TButton(this);
        B->SetName(Name);
        B->SetCaption(Caption);
        B->SetBounds(276, Y, 75, 25);
        B->SetParent(this);
        if (Action) B->OnClick = [Action = std::move(Action)](vcl::TObject*) { Action(); };
        Y += 29;
        return B;
    };
    AddButton("AddButton", "&Add", [this] {
        FList->GetItems()->Add("");
        Choose(FList->GetItems()->GetCount() - 1);
        FLine->SetFocus();
    });
    AddButton("InsertButton", "&Insert", [this] {
        const int I = std::max(FList->GetItemIndex(), 0);
        FList->GetItems()->Insert(I, "");
        Choose(I);
        FLine->SetFocus();
    });
    FDelete = AddButton("DeleteButton", "&Delete", [this] {
        const int I = FList->GetItemIndex();
        if (I < 0) return;
        FList->GetItems()->Delete(I);
        Choose(std::min(I, FList->GetItems()->GetCount() - 1));
    });
    FUp = AddButton("UpButton", "&Up", [this] { Move(-1); });
    FDown = AddButton("DownButton", "Do&wn", [this] { Move(1); });
    Y = 184;
    vcl::TButton* Ok = AddButton("OkButton", "OK", nullptr);
    Ok->SetModalResult(vcl::mrOk);
    Ok->SetDefault(true);
    vcl::TButton* Cancel = AddButton("CancelButton", "Cancel", nullptr);
    Cancel->SetModalResult(vcl::mrCancel);
    Cancel->SetCancel(true);
    Choose(Lines.empty() ? -1 : 0);
}

bool TStringsEditor::Edit(const std::string& Title, std::vector<std::string>& Lines) {
    TStringsEditor Editor(Title, Lines);
    const bool Kept = Editor.ShowModal() == vcl::mrOk;
    if (Kept) Lines = Editor.GetLines();
    Editor.BeforeDestruction();
    return Kept;
}

std::vector<std::string> TStringsEditor::GetLines() const {
    return FList->GetItems()->ToVector();
}

void TStringsEditor::Choose(int Index) {
    const int Count = FList->GetItems()->GetCount();
    Index = Count == 0 ? -1 : std::clamp(Index, 0, Count - 1);
    FList->SetItemIndex(Index);
    FShowing = true;
    FLine->SetText(Index >= 0 ? FList->GetItems()->Get(Index) : std::string());
    FShowing = false;
    UpdateButtons();
}

void TStringsEditor::Move(int By) {
    const int I = FList->GetItemIndex(), To = I + By;
    if (I < 0 || To < 0 || To >= FList->GetItems()->GetCount()) return;
    FList->GetItems()->Exchange(I, To);
    Choose(To);
}

void TStringsEditor::UpdateButtons() {
    const int I = FList->GetItemIndex(), Count = FList->GetItems()->GetCount();
    FDelete->SetEnabled(I >= 0);
    FUp->SetEnabled(I > 0);
    FDown->SetEnabled(I >= 0 && I + 1 < Count);
}

} // namespace designer
