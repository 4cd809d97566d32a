// SPDX-License-Identifier: MIT
// TOpenDialog and TSaveDialog: the components around the file dialog form.
#include "vcl/Dialogs.h"

#include "vcl/dialogs/FileDialogForm.h"

#include <algorithm>
#include <system_error>

namespace vcl {

namespace fs = std::filesystem;

// Publishes the properties of the open and save dialogs and runs both through one Execute, steered
// by the kind set in the constructor. Execute copies the properties into a TFileDialogSetup, shows
// a TFileDialogForm modally and, when that ends in mrOk, writes the result back to FFileName,
// FFiles, FFilterIndex and FOptions. While the form is up, its CanClose callback passes the first
// chosen name to OnCanClose.
VCL_PUBLISH(TOpenDialog, TComponent) {
    Published.String("DefaultExt", &T::GetDefaultExt, &T::SetDefaultExt, "")
        .String("FileName", &T::GetFileName, &T::SetFileName, "")
        .String("Filter", &T::GetFilter, &T::SetFilter, "")
        .Int("FilterIndex", &T::GetFilterIndex, &T::SetFilterIndex, 1)
        .String("InitialDir", &T::GetInitialDir, &T::SetInitialDir, "")
        .Set("Options", &T::GetOptions, &T::SetOptions, TOpenOptions{ofHideReadOnly})
        .String("Title", &T::GetTitle, &T::SetTitle, "")
        .Event("OnCanClose", &T::OnCanClose, &T::OnCanClose);
}

VCL_PUBLISH(TSaveDialog, TOpenDialog) {}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner, fdOpen) {}

TOpenDialog::TOpenDialog(TComponent* AOwner, TFileDialogKind Kind)
    : TComponent(AOwner), FKind(Kind), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner, fdSave) {}

namespace {

bool SameText(std::string_view A, std::string_view B) {
    // The size test comes first because std::equal reads as many characters from B as A holds.
    // Only ASCII letters are folded.
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return (X >= 'A' && X <= 'Z' ? X - 'A' + 'a' : X) ==
                      (Y >= 'A' && Y <= 'Z' ? Y - 'A' + 'a' : Y);
           });
}

} // namespace

bool TOpenDialog::Execute() {
    TFileDialogSetup Setup;
    Setup.Kind = FKind;
    Setup.Title = !FTitle.empty() ? FTitle : FKind == fdSave ? "Save As" : "Open";
    Setup.Options = FOptions;
    Setup.Filter = FFilter;
    Setup.FilterIndex = FFilterIndex;
    Setup.DefaultExt = FDefaultExt;
    // Start where the current name lives, unless a folder is asked for.
    const fs::path Current(FFileName);
    Setup.Name = Current.filename().string();
    // With Ec, a failing current_path gives an empty folder instead of throwing.
    std::error_code Ec;
    if (!FInitialDir.empty())
        Setup.Folder = FInitialDir;
    else if (Current.has_parent_path())
        Setup.Folder = Current.parent_path();
    else
        Setup.Folder = fs::current_path(Ec);

    TFileDialogForm Form(Setup);
    Form.CanClose = [this](const fs::path& Name) {
        if (!OnCanClose) return true;
        // The handler sees the name it is asked about, as after Execute.
        const std::string Old = FFileName;
        FFileName = Name.string();
        bool CanClose = true;
        OnCanClose(this, CanClose);
        // A refused name must not stay in FFileName, since the user may still cancel the dialog.
        if (!CanClose) FFileName = Old;
        return CanClose;
    };
    const bool Accepted = Form.ShowModal() == mrOk;
    Form.BeforeDestruction();
    if (!Accepted) return false;

    // Accept stores at least one path before it sets mrOk, so front() is valid here.
    FFileName = Form.GetChosen().front().string();
    FFiles->Clear();
    for (const fs::path& P : Form.GetChosen())
        FFiles->Add(P.string());
    FFilterIndex = Form.GetFilterIndex();
    std::string Ext = Form.GetChosen().front().extension().string();
    // extension() includes the dot, while FDefaultExt is compared without one: with FDefaultExt
    // txt, a.TXT clears ofExtensionDifferent, and a.md or a name with no extension sets it.
    if (!Ext.empty()) Ext.erase(0, 1);
    if (!FDefaultExt.empty() && !SameText(Ext, FDefaultExt))
        FOptions.Include(ofExtensionDifferent);
    else
        FOptions.Exclude(ofExtensionDifferent);
    return true;
}

} // namespace vcl
