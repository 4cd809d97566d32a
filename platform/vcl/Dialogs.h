// SPDX-License-Identifier: MIT
// The class library's dialogs: the file dialogs, which any program can drop
// onto its form and run with Execute, and MessageDlg, a modal message box.
#pragma once

#include "vcl/Classes.h"
#include "vcl/Forms.h"
#include "vcl/Strings.h"
#include "vcl/TypInfo.h"
#include "win/Export.h"

#include <memory>
#include <string>

namespace vcl {

// ---- MessageDlg --------------------------------------------------------------------

VCL_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
VCL_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll)
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

/// Shows Msg (lines split at '\n') in a modal box titled after DlgType with one
/// button per member of Buttons, in the order above; returns the ModalResult
/// of the button pressed (mrYes ...), or mrCancel when closed otherwise. The
/// first button is the default one; Cancel, else No, else the only button
/// answers Escape.
VANTREL_API TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons);

// ---- The file dialogs -------------------------------------------------------------

/// The dialog offers no read-only choice, so ofHideReadOnly changes nothing; it
/// is kept for descriptions that store it. ofExtensionDifferent is an answer:
/// Execute sets it when the chosen name's extension is not DefaultExt.
/// The members after ofCreatePrompt are read and written back for descriptions that store them;
/// the dialog has no read-only choice, help button, network or shell links to act on.
VCL_ENUM(TOpenOption, ofOverwritePrompt, ofHideReadOnly, ofAllowMultiSelect, ofExtensionDifferent,
         ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofReadOnly, ofNoChangeDir, ofShowHelp,
         ofNoValidate, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames,
         ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing, ofDontAddToRecent,
         ofForceShowHidden, ofViewDetail, ofAutoPreview)
using TOpenOptions = TSet<TOpenOption>;

VCL_ENUM(TFileDialogKind, fdOpen, fdSave)

/// A modal form with a folder list (".." goes up), the files of the folder that
/// the chosen filter lets through, a name field and the filter chooser. Enter
/// or OK in the name field opens a typed folder or accepts the file (a mask
/// such as "*.txt" filters the list instead); a double click enters a folder or
/// accepts a file; Escape cancels.
class VANTREL_API TOpenDialog : public TComponent {
    VCL_CLASS(TOpenDialog)
public:
    explicit TOpenDialog(TComponent* AOwner);
    ~TOpenDialog() override;

    /// Runs the dialog; True when a name was accepted (FileName, Files and
    /// FilterIndex then hold the choice), False when cancelled, nothing changed.
    virtual bool Execute();

    /// The chosen file: a full path after Execute; before it, a name (or path)
    /// to start with.
    const std::string& GetFileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    /// Every file chosen (several with ofAllowMultiSelect), full paths.
    TStrings* GetFiles() const { return FFiles.get(); }
    /// "Description|mask;mask|Description|mask" pairs.
    const std::string& GetFilter() const { return FFilter; }
    void SetFilter(const std::string& Value) { FFilter = Value; }
    /// The chosen filter, counted from 1.
    int GetFilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(int Value) { FFilterIndex = Value; }
    /// Added (after a dot) to a name typed without an extension.
    const std::string& GetDefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const std::string& Value) { FDefaultExt = Value; }
    /// The folder shown first; empty: FileName's folder, else the current one.
    const std::string& GetInitialDir() const { return FInitialDir; }
    void SetInitialDir(const std::string& Value) { FInitialDir = Value; }
    /// The caption; empty: "Open" or "Save As".
    const std::string& GetTitle() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TOpenOptions GetOptions() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }

    /// Asked with the accepted name before the dialog closes; CanClose False
    /// keeps it open.
    TCloseQueryEvent OnCanClose;

protected:
    TOpenDialog(TComponent* AOwner, TFileDialogKind Kind);

private:
    TFileDialogKind FKind;
    std::string FFileName;
    std::unique_ptr<TStringList> FFiles;
    std::string FFilter;
    int FFilterIndex = 1;
    std::string FDefaultExt;
    std::string FInitialDir;
    std::string FTitle;
    TOpenOptions FOptions{ofHideReadOnly};
};

/// The same dialog for a name to save under: the file need not exist, and with
/// ofOverwritePrompt an existing one is replaced only after a Yes.
class VANTREL_API TSaveDialog : public TOpenDialog {
    VCL_CLASS(TSaveDialog)
public:
    explicit TSaveDialog(TComponent* AOwner);
};

} // namespace vcl
