// SPDX-License-Identifier: MIT
// TFileDialogForm: the folder list, file list, name field and filter chooser
// of the file dialogs, and what Enter, OK and double clicks do with them.
#include "vcl/dialogs/FileDialogForm.h"

#include "vcl/Graphics.h"
#include "vcl/ListBox.h"
#include "vcl/StdCtrls.h"
#include "vcl/dialogs/FilterComboBox.h"

#include <algorithm>
#include <system_error>

namespace vcl {

namespace fs = std::filesystem;

namespace {

// Builds a modal file chooser and runs its navigation and acceptance. FFolder is the state behind
// the lists: ChangeFolder normalizes it and calls FillLists, which reads the folder with the typed
// mask or, without one, the combo's masks. Accept decides between entering the selected folder,
// applying a typed mask, going to a typed folder, and resolving and checking the names. Only the
// last of these fills FChosen and sets mrOk, which ends the dialog.
constexpr const char* UpName = "..";

// Form is passed both as owner and as parent, so callers keep the returned pointer without
// deleting it.
template <class T> T* Place(TForm* Form, const char* Name, int Left, int Top, int Width, int Height) {
    auto* C = new T(Form);
    C->SetName(Name);
    C->SetParent(Form);
    C->SetBounds(Left, Top, Width, Height);
    return C;
}

// Focus must exist already, which is why the constructor creates each list or field before its
// caption.
TLabel* Caption(TForm* Form, const char* Name, const std::string& Text, int Left, int Top,
                TWinControl* Focus) {
    auto* L = Place<TLabel>(Form, Name, Left, Top, 0, 0);
    L->SetCaption(Text);
    L->SetFocusControl(Focus);
    return L;
}

// The path as a label of Width pixels can show it: leading folders give way
// to "..." so that the folder's own name stays in sight.
std::string FittedPath(const fs::path& Path, TFont* Font, int Width) {
    TBitmap Measure;
    Measure.SetSize(1, 1);
    TCanvas* C = Measure.GetCanvas();
    C->SetFont(Font);
    std::string Full = Path.string();
    if (C->TextWidth(Full) <= Width) return Full;
    std::vector<std::string> Parts;
    for (const fs::path& Part : Path.relative_path())
        Parts.push_back(Part.string());
    std::string Tail;
    for (std::size_t I = Parts.size(); I-- > 0;) {
        std::string Longer = "/" + Parts[I] + Tail;
        // The last folder is kept even when it is too wide by itself. Parents are then added from
        // the right while they fit, so /home/work/projects/demo may become /.../projects/demo.
        if (I + 1 < Parts.size() && C->TextWidth(Path.root_path().string() + "..." + Longer) > Width) break;
        Tail = std::move(Longer);
    }
    return Path.root_path().string() + "..." + Tail;
}

bool IsFolder(const fs::path& P) {
    // The error_code overload returns false on failure instead of throwing, so a folder that
    // cannot be examined counts as none.
    std::error_code Ec;
    return fs::is_directory(P, Ec);
}

bool Exists(const fs::path& P) {
    std::error_code Ec;
    return fs::exists(P, Ec);
}

// A name that is taken, by a file or by a link to none: saving over either replaces something.
bool Taken(const fs::path& P) {
    std::error_code Ec;
    return fs::exists(fs::symlink_status(P, Ec));
}

} // namespace

TFileDialogForm::TFileDialogForm(const TFileDialogSetup& Setup) : TForm(nullptr), FSetup(Setup) {
    SetName("FileDialog");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(Setup.Title);
    SetClientWidth(440);
    SetClientHeight(284);

    FPathLabel = Place<TLabel>(this, "PathLabel", 8, 8, 424, 16);
    FPathLabel->SetAutoSize(false);
    // Paths may contain '&', which would otherwise be taken as an accelerator mark.
    FPathLabel->SetShowAccelChar(false);
    FFolderList = Place<TListBox>(this, "FolderList", 8, 46, 170, 150);
    FFileList = Place<TListBox>(this, "FileList", 186, 46, 246, 150);
    Caption(this, "FoldersLabel", "&Folders:", 8, 30, FFolderList);
    Caption(this, "FilesLabel", "F&iles:", 186, 30, FFileList);
    FStatusLabel = Place<TLabel>(this, "StatusLabel", 8, 201, 424, 14);
    FStatusLabel->SetAutoSize(false);
    FStatusLabel->SetShowAccelChar(false);
    FStatusLabel->GetFont()->SetColor(clMaroon);
    FNameEdit = Place<TEdit>(this, "NameEdit", 96, 221, 254, 21);
    FFilterCombo = Place<TFilterComboBox>(this, "FilterCombo", 96, 253, 254, 21);
    Caption(this, "NameLabel", "File &name:", 8, 225, FNameEdit);
    Caption(this, "TypeLabel", "Files of &type:", 8, 257, FFilterCombo);

    FOkButton = Place<TButton>(this, "OkButton", 358, 219, 75, 25);
    FOkButton->SetCaption(Setup.Kind == fdSave ? "&Save" : "&Open");
    FOkButton->SetDefault(true);
    auto* Cancel = Place<TButton>(this, "CancelButton", 358, 251, 75, 25);
    Cancel->SetCaption("Cancel");
    Cancel->SetCancel(true);
    Cancel->SetModalResult(mrCancel);

    // The name field first, as the focus starts there; the lists after it.
    FNameEdit->SetTabOrder(0);
    FFilterCombo->SetTabOrder(1);
    FFolderList->SetTabOrder(2);
    FFileList->SetTabOrder(3);
    FOkButton->SetTabOrder(4);
    Cancel->SetTabOrder(5);
    SetActiveControl(FNameEdit);

    FFilterCombo->SetFilter(Setup.Filter);
    // FilterIndex counts from 1 and the combo from 0. With two filters a FilterIndex of 5 becomes
    // 4, which SetItemIndex turns into -1, and the next line selects 0. Without filters the index
    // stays -1.
    FFilterCombo->SetItemIndex(Setup.FilterIndex - 1);
    if (FFilterCombo->GetItemIndex() < 0) FFilterCombo->SetItemIndex(0);
    FFilterCombo->OnChange = [this](TObject*) {
        // A picked filter replaces a typed mask, which would otherwise keep precedence in
        // FillLists.
        FTypedMask.clear();
        FillLists();
    };
    FFolderList->OnDblClick = [this](TObject*) { EnterFolder(FFolderList->GetItemIndex()); };
    FFileList->OnClick = [this](TObject*) {
        if (int I = FFileList->GetItemIndex(); I >= 0) FNameEdit->SetText(FFileList->GetItems()->Get(I));
    };
    FFileList->OnDblClick = [this](TObject*) {
        // Accept works from the name field, not from the list, so it relies on OnClick having
        // copied the selected name there.
        if (FFileList->GetItemIndex() >= 0) Accept();
    };
    FOkButton->OnClick = [this](TObject*) { Accept(); };

    FNameEdit->SetText(Setup.Name);
    // This comes last because it fills the lists and the labels and reads the combo's masks.
    ChangeFolder(Setup.Folder);
}

int TFileDialogForm::GetFilterIndex() const {
    return FFilterCombo->GetItemIndex() < 0 ? FSetup.FilterIndex : FFilterCombo->GetItemIndex() + 1;
}

void TFileDialogForm::ChangeFolder(const fs::path& Folder) {
    std::error_code Ec;
    fs::path Absolute = fs::absolute(Folder, Ec);
    // Dotted parts are folded here so that parent_path in EnterFolder really goes up: /a/b/../c
    // becomes /a/c.
    FFolder = (Ec ? Folder : Absolute).lexically_normal();
    // "/a/b/" and "/a/b" are one folder; the trailing separator would make a ".." of the root.
    if (FFolder.has_relative_path() && !FFolder.has_filename()) FFolder = FFolder.parent_path();
    FPathLabel->SetCaption(FittedPath(FFolder, FPathLabel->GetFont(), FPathLabel->GetWidth()));
    FPathLabel->SetHint(FFolder.string());
    FillLists();
}

void TFileDialogForm::FillLists() {
    TFolderListing L = ReadFolder(FFolder, FTypedMask.empty() ? FFilterCombo->GetMasks()
                                                              : std::vector<std::string>{FTypedMask});
    TStrings* Folders = FFolderList->GetItems();
    Folders->BeginUpdate();
    Folders->Clear();
    // The root has no parent to go to. Elsewhere the entry does not depend on the listing, so it
    // remains as a way out of an unreadable folder.
    if (FFolder.has_relative_path()) Folders->Add(UpName);
    for (const std::string& F : L.Folders)
        Folders->Add(F);
    Folders->EndUpdate();
    TStrings* Files = FFileList->GetItems();
    Files->BeginUpdate();
    Files->Clear();
    for (const std::string& F : L.Files)
        Files->Add(F);
    Files->EndUpdate();
    FStatusLabel->SetCaption(L.Error);
}

void TFileDialogForm::EnterFolder(int Index) {
    if (Index < 0 || Index >= FFolderList->GetItems()->Count()) return;
    // Name must be a copy, as ChangeFolder clears the list it came from. A real entry cannot equal
    // UpName because ReadFolder leaves out names starting with a dot.
    const std::string Name = FFolderList->GetItems()->Get(Index);
    ChangeFolder(Name == UpName ? FFolder.parent_path() : FFolder / Name);
    FFolderList->SetItemIndex(0);
}

fs::path TFileDialogForm::Resolve(const std::string& Name) const {
    // An absolute Name replaces FFolder in this join.
    fs::path P = (FFolder / fs::path(Name)).lexically_normal();
    if (FSetup.DefaultExt.empty() || P.has_extension() || !P.has_filename()) return P;
    fs::path WithExt = P;
    WithExt += "." + FSetup.DefaultExt;
    // With DefaultExt txt, opening notes gives notes only if it exists and notes.txt does not;
    // saving gives notes.txt.
    if (FSetup.Kind == fdOpen && Exists(P) && !Exists(WithExt)) return P;
    return WithExt;
}

bool TFileDialogForm::Acceptable(const fs::path& Path) {
    const TOpenOptions O = FSetup.Options;
    const bool Present = Exists(Path);
    if (Path.filename().empty()) return false;
    // Checked before the file itself, so a wrong folder is reported as such and not as a missing
    // file.
    if ((O.Contains(ofPathMustExist) || O.Contains(ofFileMustExist)) && !IsFolder(Path.parent_path())) {
        MessageDlg(Path.string() + "\nThe folder does not exist.\nCheck the path and try again.", mtWarning,
                   {mbOK});
        return false;
    }
    if (FSetup.Kind == fdOpen) {
        if (O.Contains(ofFileMustExist) && !Present) {
            MessageDlg(Path.string() + "\nFile not found.\nCheck the file name and try again.", mtWarning,
                       {mbOK});
            return false;
        }
        // Reached for a missing file only without ofFileMustExist, which refuses it above before
        // any question.
        if (O.Contains(ofCreatePrompt) && !Present)
            return MessageDlg(Path.string() + "\nThis file does not exist.\nDo you want to create it?",
                              mtConfirmation, {mbYes, mbNo}) == mrYes;
        return true;
    }
    if (O.Contains(ofOverwritePrompt) && Taken(Path))
        return MessageDlg(Path.string() + " already exists.\nDo you want to replace it?", mtConfirmation,
                          {mbYes, mbNo}) == mrYes;
    return true;
}

void TFileDialogForm::Accept() {
    TWinControl* From = GetActiveControl();
    if (From == FFolderList) {
        EnterFolder(FFolderList->GetItemIndex());
        return;
    }
    const std::vector<std::string> Names =
        SplitTypedNames(FNameEdit->GetText(), FSetup.Options.Contains(ofAllowMultiSelect));
    if (Names.empty()) return;
    if (Names.size() == 1) {
        const std::string& Name = Names.front();
        if (HasWildcards(Name)) {
            FTypedMask = Name;
            FillLists();
            return;
        }
        // Tested before Resolve, which could append DefaultExt to a folder's name. Only a single
        // name can navigate; a folder among several stops the loop below.
        if (const fs::path Typed = (FFolder / fs::path(Name)).lexically_normal(); IsFolder(Typed)) {
            FNameEdit->SetText("");
            ChangeFolder(Typed);
            return;
        }
    }
    // Collected aside, so a name that fails leaves FChosen as it was and the form open.
    std::vector<fs::path> Chosen;
    for (const std::string& Name : Names) {
        fs::path P = Resolve(Name);
        if (IsFolder(P) || !Acceptable(P)) return;
        Chosen.push_back(std::move(P));
    }
    if (CanClose && !CanClose(Chosen.front())) return;
    FChosen = std::move(Chosen);
    SetModalResult(mrOk);
}

} // namespace vcl
