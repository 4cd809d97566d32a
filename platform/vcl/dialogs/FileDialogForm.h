// SPDX-License-Identifier: MIT
// The form the file dialogs show: what it starts from, what it hands back,
// and the logic of its controls. TOpenDialog builds one per Execute.
#pragma once

#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/dialogs/FileList.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TButton;
class TEdit;
class TFilterComboBox;
class TLabel;
class TListBox;

struct TFileDialogSetup {
    TFileDialogKind Kind = fdOpen;
    std::string Title;
    TOpenOptions Options;
    std::string Filter;
    int FilterIndex = 1;
    std::string DefaultExt;
    std::filesystem::path Folder;
    std::string Name;
};

class TFileDialogForm : public TForm {
public:
    explicit TFileDialogForm(const TFileDialogSetup& Setup);

    // The accepted files (full paths) once the form closed with mrOk.
    const std::vector<std::filesystem::path>& GetChosen() const { return FChosen; }
    // The chosen filter, counted from 1 (the one asked for when there are none).
    int GetFilterIndex() const;
    const std::filesystem::path& GetFolder() const { return FFolder; }

    // The last word before an accepted name closes the form.
    std::function<bool(const std::filesystem::path& Name)> CanClose;

private:
    void ChangeFolder(const std::filesystem::path& Folder);
    void FillLists();
    // Enter, OK, or a double click on a file: acts on what the active control holds.
    void Accept();
    void EnterFolder(int Index);
    // The file Name would be saved under or opened as: DefaultExt added when it
    // has no extension (for opening, only when that file exists and Name does not).
    std::filesystem::path Resolve(const std::string& Name) const;
    // The checks the options ask for, with a message box where one fails; True
    // when the path may be handed back.
    bool Acceptable(const std::filesystem::path& Path);

    TFileDialogSetup FSetup;
    std::filesystem::path FFolder;
    // A mask typed into the name field, used instead of the filter's.
    std::string FTypedMask;
    std::vector<std::filesystem::path> FChosen;

    TLabel* FPathLabel = nullptr;
    TListBox* FFolderList = nullptr;
    TListBox* FFileList = nullptr;
    TLabel* FStatusLabel = nullptr;
    TEdit* FNameEdit = nullptr;
    TFilterComboBox* FFilterCombo = nullptr;
    TButton* FOkButton = nullptr;
};

} // namespace vcl
