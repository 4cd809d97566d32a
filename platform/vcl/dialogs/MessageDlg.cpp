// SPDX-License-Identifier: MIT
// MessageDlg: a small modal form with a message and a row of buttons.
#include "vcl/Dialogs.h"

#include "vcl/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace vcl {

namespace {

// Builds a dialog form on the stack, runs it with ShowModal and returns the result of the button
// that ended it. ButtonKinds ties each button to its caption and result, and its order fixes the
// order on screen, the tab order and which button is the default. The label is captioned first,
// because its size decides the width of the form and the top of the button row.
struct TButtonKind {
    TMsgDlgBtn Btn;
    const char* Name;
    const char* Caption;
    TModalResult Result;
};

constexpr TButtonKind ButtonKinds[] = {
    {mbYes, "Yes", "&Yes", mrYes},
    {mbNo, "No", "&No", mrNo},
    {mbOK, "OK", "OK", mrOk},
    {mbCancel, "Cancel", "Cancel", mrCancel},
    {mbAbort, "Abort", "&Abort", mrAbort},
    {mbRetry, "Retry", "&Retry", mrRetry},
    {mbIgnore, "Ignore", "&Ignore", mrIgnore},
    {mbAll, "All", "&All", mrAll},
};

const char* TitleOf(TMsgDlgType DlgType) {
    switch (DlgType) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirmation";
    case mtCustom: break;
    }
    return nullptr;
}

constexpr int Margin = 16;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 8;

} // namespace

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons) {
    // An empty set would leave a form without a button, so it becomes a lone OK.
    if (Buttons.Empty()) Buttons.Include(mbOK);
    TForm Form(nullptr);
    Form.SetName("MessageForm");
    Form.SetBorderStyle(bsDialog);
    Form.SetPosition(poScreenCenter);
    const char* Title = TitleOf(DlgType);
    Form.SetCaption(Title ? Title : Application->GetTitle());

    auto* Text = new TLabel(&Form);
    Text->SetName("Message");
    Text->SetParent(&Form);
    // An ampersand in the message is text, not an accelerator mark.
    Text->SetShowAccelChar(false);
    Text->SetCaption(Msg);
    Text->SetLeft(Margin);
    Text->SetTop(Margin);

    std::vector<TButton*> Made;
    for (const TButtonKind& K : ButtonKinds) {
        if (!Buttons.Contains(K.Btn)) continue;
        // The form owns the label and the buttons, so they go when Form leaves this function.
        auto* B = new TButton(&Form);
        B->SetName(K.Name);
        B->SetParent(&Form);
        B->SetCaption(K.Caption);
        B->SetModalResult(K.Result);
        B->SetTabOrder(static_cast<int>(Made.size()));
        Made.push_back(B);
    }
    // The gap after the last button is taken off: three buttons give 3 * 83 - 8 = 241. With a
    // narrower message the form is 241 + 32 = 273 wide and the row starts at 16; a lone OK gives
    // 75, 192 and 58.
    const int RowWidth = static_cast<int>(Made.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    const int Width = std::max({Text->GetWidth(), RowWidth, 160}) + 2 * Margin;
    const int Top = Text->GetTop() + Text->GetHeight() + Margin;
    int Left = (Width - RowWidth) / 2;
    for (TButton* B : Made) {
        B->SetBounds(Left, Top, ButtonWidth, ButtonHeight);
        Left += ButtonWidth + ButtonGap;
    }
    Form.SetClientWidth(Width);
    Form.SetClientHeight(Top + ButtonHeight + Margin - 4);

    // Escape answers as Cancel, else No, else the one button there is.
    TButton* Escape = nullptr;
    for (TButton* B : Made)
        if (B->GetModalResult() == mrCancel || (B->GetModalResult() == mrNo && !Escape)) Escape = B;
    if (!Escape && Made.size() == 1) Escape = Made.front();
    if (Escape) Escape->SetCancel(true);
    Made.front()->SetDefault(true);
    Form.SetActiveControl(Made.front());

    // Closing the window by its caption gives mrCancel even when no Cancel button was shown, so
    // callers must expect that value.
    const TModalResult Result = Form.ShowModal();
    Form.BeforeDestruction();
    return Result;
}

} // namespace vcl
