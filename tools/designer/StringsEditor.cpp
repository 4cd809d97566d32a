// SPDX-License-Identifier: MIT
#include "designer/StringsEditor.h"

namespace designer {

// Builds a modal form around a memo and hands its lines back when OK closes it. Edit is the whole
// round trip: it constructs the form, shows it, and copies the memo's lines out only for mrOk. The
// buttons and the Escape handler end the dialog through modal results, and CountLines keeps the
// label in step with the memo.
TStringsEditor::TStringsEditor(const std::string& Title, const std::vector<std::string>& Lines)
    : vcl::TForm(nullptr) {
    SetName("StringsEditor");
    SetBorderStyle(vcl::bsDialog);
    SetPosition(vcl::poScreenCenter);
    SetCaption(Title);
    SetClientWidth(360);
    SetClientHeight(250);
    FCount = new vcl::TLabel(this);
    FCount->SetName("LineCount");
    FCount->SetBounds(8, 8, 260, 14);
    FCount->SetParent(this);
    FMemo = new vcl::TMemo(this);
    FMemo->SetName("LinesMemo");
    FMemo->SetBounds(8, 26, 260, 216);
    FMemo->SetScrollBars(vcl::ssBoth);
    FMemo->SetParent(this);
    FMemo->SetText(""); // not its name
    for (const std::string& L : Lines)
        FMemo->GetLines()->Add(L);
    // Attached after the memo is filled, so loading does not recount for each line; the CountLines
    // call at the end sets the first count.
    FMemo->OnChange = [this](vcl::TObject*) { CountLines(); };
    // The memo takes every key it is given; Escape still leaves the editor.
    FMemo->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState) {
        if (Key != win::VK_ESCAPE) return;
        // Clearing the key marks it as handled.
        Key = 0;
        SetModalResult(vcl::mrCancel);
    };
    int Y = 26;
    // Y is captured by reference, so each call places its button 29 below the last: OK at 26,
    // Cancel at 55.
    auto AddButton = [&](const char* Name, const char* Caption, vcl::TModalResult Result) {
        auto* B = new vcl::TButton(this);
        B->SetName(Name);
        B->SetCaption(Caption);
        B->SetBounds(276, Y, 75, 25);
        B->SetParent(this);
        B->SetModalResult(Result);
        Y += 29;
        return B;
    };
    // Return breaks a line in the memo, so OK is no default button.
    AddButton("OkButton", "OK", vcl::mrOk);
    AddButton("CancelButton", "Cancel", vcl::mrCancel)->SetCancel(true);
    SetActiveControl(FMemo);
    CountLines();
}

bool TStringsEditor::Edit(const std::string& Title, std::vector<std::string>& Lines) {
    TStringsEditor Editor(Title, Lines);
    const bool Kept = Editor.ShowModal() == vcl::mrOk;
    // The lines are read while the form and its memo still exist. On any other result the caller's
    // vector is left untouched.
    if (Kept) Lines = Editor.GetLines();
    Editor.BeforeDestruction();
    return Kept;
}

std::vector<std::string> TStringsEditor::GetLines() const {
    return FMemo->GetLines()->ToVector();
}

void TStringsEditor::CountLines() {
    const int N = FMemo->GetLines()->GetCount();
    FCount->SetCaption(std::to_string(N) + (N == 1 ? " line" : " lines"));
}

} // namespace designer
