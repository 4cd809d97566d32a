// SPDX-License-Identifier: MIT
#include "designer/DesignerWindow.h"

#include "script/EventTrace.h"
#include "toolbar97/Edit97.h"
#include "toolbar97/ToolbarButton97.h"
#include "vcl/Buttons.h"
#include "vcl/CheckLst.h"
#include "vcl/ColorBox.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Image.h"
#include "vcl/LabeledEdit.h"
#include "vcl/LinkLabel.h"
#include "vcl/Mask.h"
#include "vcl/Menus.h"
#include "vcl/Palette.h"
#include "vcl/Spin.h"
#include "win/Files.h"
#include "win/Resources.h"
#include "win/User.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace designer {

namespace {

// Lays out the designer's main window and connects its parts: menu bar, palette, component tree,
// property panel and design surface. Changes run in a circle: a part calls the designer, the
// designer's OnChange calls Refresh, and Refresh brings every part up to date from the designer.
// The tree's rows and FTreeRows run in parallel, so a row index finds its component. Opening,
// saving and previewing end in a line of status text, whether they succeed or fail. Two flags are
// shared across the methods: one records that the user was warned about unsaved changes, the other
// that a refresh is under way.
constexpr int Margin = 4;
constexpr int WindowWidth = 720;
constexpr int WindowHeight = 624;
// How far right and down the preview is shifted from the designed form's place.
constexpr int PreviewOffset = 24;

// The control's depth below the form, for the tree's indent.
int Depth(vcl::TComponent* C, vcl::TComponent* Form) {
    int D = 0;
    // The form itself has depth 0, a button on it 1, and a button on a panel on it 2. A component
    // with no parent left also ends the walk.
    for (vcl::TComponent* P = C; P && P != Form; P = P->GetParentComponent())
        ++D;
    return D;
}

} // namespace

// Gives the palette its classes, grouped by the page name passed to each call.
void RegisterStockControls() {
    vcl::RegisterComponents<vcl::TLabel, vcl::TEdit, vcl::TMemo, vcl::TButton, vcl::TCheckBox,
                            vcl::TRadioButton, vcl::TListBox, vcl::TComboBox, vcl::TScrollBar, vcl::TGroupBox,
                            vcl::TRadioGroup, vcl::TPanel>("Standard");
    vcl::RegisterComponents<vcl::TBitBtn, vcl::TSpeedButton, vcl::TMaskEdit, vcl::TImage, vcl::TShape,
                            vcl::TBevel, vcl::TStaticText, vcl::TLabeledEdit, vcl::TCheckListBox,
                            vcl::TColorBox, vcl::TLinkLabel>("Additional");
    vcl::RegisterComponents<vcl::TTimer, vcl::TPaintBox>("System");
    vcl::RegisterComponents<vcl::TSpinEdit>("Samples");
    vcl::RegisterComponents<toolbar97::TEdit97, toolbar97::TToolbarButton97>("Toolbar97");
    vcl::RegisterComponents<vcl::TPopupMenu>("Standard");
    vcl::RegisterComponents<vcl::TOpenDialog, vcl::TSaveDialog>("Dialogs");
}

// The order matters: each part is placed from the bottom of the one above it, and Refresh at the
// end uses the palette, surface, property panel and tree, so all of them must exist by then. The
// designer and tracer are held by reference and must outlive the window.
TDesignerWindow::TDesignerWindow(vcl::TComponent* AOwner, TDesigner& Designer, script::TEventTracer& Tracer)
    : vcl::TForm(AOwner), FDesigner(Designer), FTracer(Tracer) {
    SetName("Designer");
    SetCaption("Vantrel designer");
    SetBounds(8, 8, WindowWidth, WindowHeight);
    SetColor(vcl::clBtnFace);
    FMenuBar = std::make_unique<TMenuBar>(this, this, 2);
    FPalette = std::make_unique<TComponentPalette>(FDesigner, this, this, FMenuBar->GetBottom() + Margin,
                                                   WindowWidth - 8);
    // Once a class is picked, the focus goes to the designed form. The handle is tested first
    // because asking for it would otherwise create the window.
    FPalette->OnClassChosen = [this] {
        if (TDesignedForm* Form = FDesigner.GetForm(); Form && Form->HandleAllocated())
            win::SetFocus(Form->GetHandle());
    };

    const int Top = FPalette->GetBottom() + Margin;
    // The 56 pixels at the foot hold the file name and buttons, from Bottom + 5, and the status
    // line, which ends at Bottom + 48.
    const int Bottom = GetClientHeight() - 56;
    auto* TreeLabel = new vcl::TLabel(this);
    TreeLabel->SetName("TreeLabel");
    TreeLabel->SetCaption("Components");
    TreeLabel->SetBounds(Margin, Top, 200, 14);
    TreeLabel->SetParent(this);
    FTree = new vcl::TListBox(this);
    FTree->SetName("ComponentTree");
    FTree->SetBounds(Margin, Top + 16, 260, Bottom - Top - 16);
    FTree->SetParent(this);
    // Every selected component's row is highlighted, not only the list's own choice.
    FTree->SetStyle(vcl::lbOwnerDrawFixed);
    FTree->OnDrawItem = [this](vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState) {
        vcl::TCanvas* Canvas = FTree->GetCanvas();
        // The index is checked because the list can be drawn while it and FTreeRows differ in
        // length, as when the rows have been cleared.
        const bool Selected = Index >= 0 && Index < static_cast<int>(FTreeRows.size()) &&
                              FDesigner.IsSelected(FTreeRows[static_cast<std::size_t>(Index)]);
        Canvas->GetBrush()->SetColor(Selected ? vcl::clHighlight : vcl::clWindow);
        Canvas->GetFont()->SetColor(Selected ? vcl::clHighlightText : vcl::clWindowText);
        Canvas->FillRect(Rect);
        Canvas->TextOut(Rect.left + 2, Rect.top, FTree->GetItems()->Get(Index));
    };
    // A row dragged onto a container's row (or the form's) moves there.
    FTree->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
        // Remembers where a left press began; -1 means no drag, for another button or a press
        // below the last row.
        FTreeDragRow = Button == vcl::mbLeft ? FTree->ItemAtPos(vcl::TPoint{X, Y}, true) : -1;
    };
    FTree->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
        const int From = FTreeDragRow, To = FTree->ItemAtPos(vcl::TPoint{X, Y}, true);
        // Cleared before any test, so each way out of the handler ends the drag.
        FTreeDragRow = -1;
        // Released on the row it started on, the press was a plain click, which OnClick deals
        // with.
        if (Button != vcl::mbLeft || From < 0 || To < 0 || From == To) return;
        const int Rows = static_cast<int>(FTreeRows.size());
        if (From >= Rows || To >= Rows) return;
        auto* Target = dynamic_cast<vcl::TWinControl*>(FTreeRows[static_cast<std::size_t>(To)]);
        vcl::TComponent* Moved = FTreeRows[static_cast<std::size_t>(From)];
        // Only a control can be moved, never the form itself, and only into the form or a control
        // that accepts others. Other drops are ignored without a message.
        if (!Target || !dynamic_cast<vcl::TControl*>(Moved) || Moved == FDesigner.GetForm() ||
            (Target != FDesigner.GetForm() && !Target->GetControlStyle().Contains(vcl::csAcceptsControls)))
            return;
        // Reparent gets only the target, so what is to move must be selected first. Dragging a row
        // already selected keeps the whole selection.
        if (!FDesigner.IsSelected(Moved)) FDesigner.Select(Moved);
        if (!FDesigner.Reparent(Target))
            Status(Moved->GetName() + " cannot go into " + Target->GetName() + ", which it holds", true);
    };
    FTree->OnClick = [this](vcl::TObject*) {
        const int I = FTree->GetItemIndex();
        // Clicks raised while the tree is being refilled must not change the selection they are
        // meant to show.
        if (FRefreshing || I < 0 || I >= static_cast<int>(FTreeRows.size())) return;
        vcl::TComponent* C = FTreeRows[static_cast<std::size_t>(I)];
        // Shift or Ctrl adds or removes a row, as on the surface.
        if (win::GetKeyState(win::VK_SHIFT) < 0 || win::GetKeyState(win::VK_CONTROL) < 0)
            FDesigner.ToggleSelected(C);
        else
            FDesigner.Select(C);
    };

    // The tree ends at Margin + 260 = 264, so starting at 260 + 2 * Margin = 268 leaves one margin
    // between them.
    FPropertyPanel = std::make_unique<TPropertyPanel>(
        FDesigner, this, this, vcl::TRect{260 + 2 * Margin, Top, GetClientWidth() - Margin, Bottom});

    auto* NameLabel = new vcl::TLabel(this);
    NameLabel->SetName("FileNameLabel");
    NameLabel->SetCaption("File:");
    NameLabel->SetBounds(Margin, Bottom + 10, 30, 14);
    NameLabel->SetParent(this);
    FFileName = new vcl::TEdit(this);
    FFileName->SetName("FileName");
    FFileName->SetText("");
    // It shows the file being designed; the dialogs choose another.
    FFileName->SetReadOnly(true);
    FFileName->SetBounds(Margin + 32, Bottom + 6, 320, 21);
    FFileName->SetParent(this);
    int X = Margin + 358;
    // Places each button to the right of the last: 62 wide, 64 apart. From X = 362 the fifth ends
    // at 362 + 4 * 64 + 62 = 680, inside the 720 of the window. X is captured by reference, which
    // works because the lambda is only called in this constructor.
    auto AddButton = [&](const char* Name, const char* Caption, std::function<void()> Action) {
        auto* B = new vcl::TButton(this);
        B->SetName(Name);
        B->SetCaption(Caption);
        B->SetBounds(X, Bottom + 5, 62, 23);
        B->SetParent(this);
        B->OnClick = [Action = std::move(Action)](vcl::TObject*) { Action(); };
        X += 64;
    };
    AddButton("OpenButton", "Open", [this] {
        if (!MayDiscard("Open")) return;
        if (const std::string Name = AskFileName(TFileUse::Open); !Name.empty()) OpenFile(Name);
    });
    // This button asks for a name each time, while the menu's Save reuses the current one.
    AddButton("SaveButton", "Save", [this] {
        if (const std::string Name = AskFileName(TFileUse::Save); !Name.empty()) SaveFile(Name);
    });
    AddButton("PreviewButton", "Preview", [this] { Preview(); });
    AddButton("FrontButton", "To front", [this] { FDesigner.Reorder(TDesigner::TOrder::Front); });
    AddButton("BackButton", "To back", [this] { FDesigner.Reorder(TDesigner::TOrder::Back); });
    FStatus = new vcl::TLabel(this);
    FStatus->SetName("StatusLine");
    FStatus->SetCaption("");
    FStatus->SetBounds(Margin, Bottom + 34, GetClientWidth() - 2 * Margin, 14);
    FStatus->SetParent(this);

    // What the designer refuses on the surface (a paste that is no form
    // description) is said on the status line.
    vcl::Application->OnException = [this](vcl::TObject*, const std::exception& E) {
        Status(E.what(), true);
    };
    FSurface = std::make_unique<TDesignSurface>(FDesigner);
    FSurface->GetMenu().OnPreview = [this] { Preview(); };
    // Takes the property panel to the row of the event it is told of. An empty name leaves the
    // panel where it is.
    FSurface->OnDefaultEvent = [this](const std::string& Event) {
        if (!Event.empty()) FPropertyPanel->GoToRow(Event);
    };
    // Keys that the surface passes on go to the same menu bar, so shortcuts also work while the
    // designed form has the focus.
    FSurface->OnKey = [this](win::WORD Key, vcl::TShiftState Shift) { return FMenuBar->KeyDown(Key, Shift); };
    BuildMenus();
    // With key preview the window sees keys before the focused control does, which the handler
    // below depends on.
    SetKeyPreview(true);
    OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState Shift) {
        // An edit keeps its own editing keys; the menus get the rest.
        const bool Editing = dynamic_cast<vcl::TCustomEdit*>(GetActiveControl()) != nullptr;
        // Delete and Insert count with any modifier, the letters only with Ctrl and without Shift.
        // In an edit, Ctrl+C therefore copies text, while Ctrl+S still saves the form.
        const bool EditKey =
            Key == win::VK_DELETE || Key == win::VK_INSERT ||
            (Shift.Contains(vcl::ssCtrl) && !Shift.Contains(vcl::ssShift) &&
             (Key == 'C' || Key == 'X' || Key == 'V' || Key == 'Z' || Key == 'Y' || Key == 'A'));
        if (Editing && EditKey) return;
        // Ctrl+PageDown and Ctrl+PageUp turn the palette's pages.
        if (Shift.Contains(vcl::ssCtrl) && (Key == win::VK_NEXT || Key == win::VK_PRIOR)) {
            FPalette->ShowNextPage(Key == win::VK_NEXT ? 1 : -1);
            // Setting Key to 0 marks it as used, so the focused control does not act on it as
            // well.
            Key = 0;
            return;
        }
        if (FMenuBar->KeyDown(Key, Shift)) Key = 0;
    };
    FDesigner.OnChange = [this] { Refresh(); };
    // The first attempt to close with unsaved changes is refused with a warning; a second one is
    // let through.
    OnCloseQuery = [this](vcl::TObject*, bool& CanClose) { CanClose = MayDiscard("close"); };
    // The surface must let go of the old form before it is replaced, and it takes up the new one
    // only when that is in place.
    FDesigner.OnFormReplacing = [this] { FSurface->Detach(); };
    FDesigner.OnFormReplaced = [this] {
        FSurface->Attach();
        ShowDesignedForm();
    };
    Refresh();
}

// Shows the designed form and moves this window out of its way.
void TDesignerWindow::ShowDesignedForm() {
    TDesignedForm* Form = FDesigner.GetForm();
    if (!Form) return;
    // The designer's window steps aside (the form keeps its place, which is
    // stored): beside the form where the screen has room, else over it.
    const int Right = Form->GetLeft() + Form->GetWidth() + Margin;
    // On a screen 1920 wide, a form at 100 with width 400 gives Right = 504, and 504 + 720 fits,
    // so this window goes to 504. A form at 1000 with width 800 leaves no room on its right, but
    // 1000 is at least 720 + 8, so the window goes to the left edge. If neither fits, it stays
    // put.
    if (Right + GetWidth() <= vcl::Screen->GetWidth())
        SetLeft(Right);
    else if (Form->GetLeft() >= GetWidth() + 2 * Margin)
        SetLeft(Margin);
    Form->ShowDesigning();
    // Above the designer's window, where the two overlap.
    win::SetWindowPos(Form->GetHandle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

// The handlers hold a pointer to this window, while the application and the designer live on, so
// they are taken off first. The surface then goes while the other members still exist.
TDesignerWindow::~TDesignerWindow() {
    vcl::Application->OnException = nullptr;
    FDesigner.OnChange = nullptr;
    FDesigner.OnFormReplacing = nullptr;
    FDesigner.OnFormReplaced = nullptr;
    FSurface.reset();
}

void TDesignerWindow::Refresh() {
    // Anything done after a warning earns a new one before the next discard.
    FDiscardWarned = false;
    // Raised while the parts are rebuilt, so that the tree's OnClick ignores what the refilling
    // sets off.
    FRefreshing = true;
    FPalette->Refresh();
    FSurface->UpdateHandles();
    FPropertyPanel->Refresh();
    RefreshTree();
    FRefreshing = false;
}

// Rebuilds the tree from the form. FTreeRows is filled completely before the list is, so a row
// drawn early already finds its component.
void TDesignerWindow::RefreshTree() {
    TDesignedForm* Form = FDesigner.GetForm();
    FTreeRows.clear();
    // Without a form the old list text stays, but with no rows behind it the handlers ignore
    // clicks and drags.
    if (!Form) return;
    // Parents before their children, as the form's description nests them.
    std::function<void(vcl::TComponent*)> Walk = [&](vcl::TComponent* C) {
        FTreeRows.push_back(C);
        C->GetChildren([&](vcl::TComponent* Child) { Walk(Child); }, Form);
    };
    Walk(Form);
    vcl::TStrings* Items = FTree->GetItems();
    // Holds back repainting until the list is complete.
    Items->BeginUpdate();
    Items->Clear();
    int Selected = -1;
    for (std::size_t I = 0; I < FTreeRows.size(); ++I) {
        vcl::TComponent* C = FTreeRows[I];
        // Two spaces for each level: a button on a panel is at depth 2 and gets four.
        Items->Add(std::string(static_cast<std::size_t>(2 * Depth(C, Form)), ' ') + C->GetName() + ": " +
                   C->ClassName());
        // The list can hold one current item only, so it gets the first selected row; OnDrawItem
        // highlights the rest. With nothing selected it stays -1, which clears the choice.
        if (Selected < 0 && FDesigner.IsSelected(C)) Selected = static_cast<int>(I);
    }
    Items->EndUpdate();
    FTree->SetItemIndex(Selected);
}

// Returns the chosen name, or an empty string when the dialog is cancelled; callers take empty to
// mean do nothing.
std::string TDesignerWindow::AskFileName(TFileUse Use) {
    std::unique_ptr<vcl::TOpenDialog> Dialog;
    if (Use == TFileUse::Open) {
        Dialog = std::make_unique<vcl::TOpenDialog>(nullptr);
        Dialog->SetOptions(Dialog->GetOptions() + vcl::ofFileMustExist);
    } else {
        Dialog = std::make_unique<vcl::TSaveDialog>(nullptr);
        // Added to a name typed without an extension, so "main" becomes "main.vfm".
        Dialog->SetDefaultExt("vfm");
        Dialog->SetOptions(Dialog->GetOptions() + vcl::ofOverwritePrompt);
    }
    Dialog->SetFilter("Form descriptions (*.vfm;*.dfm)|*.vfm;*.dfm|All files (*.*)|*.*");
    // Both start in the current file's folder; Save offers its name too.
    const std::filesystem::path Current(FFileName->GetText());
    // With no file yet, the path is empty and the dialog picks its own starting folder.
    if (Current.has_parent_path()) Dialog->SetInitialDir(Current.parent_path().string());
    if (Use == TFileUse::Save) Dialog->SetFileName(Current.filename().string());
    return Dialog->Execute() ? Dialog->GetFileName() : std::string();
}

// Asks by refusing once. With unsaved changes the first call warns and returns false; the next
// returns true, as the flag is then set. Refresh clears the flag, so a change in between brings
// the warning back.
bool TDesignerWindow::MayDiscard(const std::string& What) {
    if (!FDesigner.IsModified() || FDiscardWarned) return true;
    FDiscardWarned = true;
    Status(FDesigner.GetForm()->GetName() + " has changes that are not saved: " + What +
               " again to discard them",
           false);
    return false;
}

// Reads and shows a form, throwing on any failure. OpenFile is the variant that reports instead.
void TDesignerWindow::Open(const std::string& FileName) {
    if (FileName.empty()) throw std::runtime_error("Give a file name to open");
    if (const std::string Problem = win::FileOpenProblem(FileName); !Problem.empty())
        throw std::runtime_error(FileName + ": cannot open: " + Problem);
    // Binary mode hands the designer the file's bytes with no line end conversion.
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw std::runtime_error(FileName + ": cannot open: " + std::strerror(errno));
    std::ostringstream Text;
    Text << In.rdbuf();
    // The name and status follow only after the text has been accepted, so a file that cannot be
    // parsed leaves the old name showing.
    FDesigner.OpenText(Text.str(), FileName);
    FFileName->SetText(FileName);
    Status("Opened " + FileName, false);
}

// Writes the form's text and throws on failure.
void TDesignerWindow::Save(const std::string& FileName) {
    if (FileName.empty()) throw std::runtime_error("Give a file name to save to");
    const std::string Text = FDesigner.FormText();
    std::string Error;
    if (!win::WriteFileAtomic(FileName, Text, Error)) throw std::runtime_error(Error);
    // Reached only after a successful write. A failed one leaves the form marked as modified, so
    // the user is still warned before losing it.
    FDesigner.MarkSaved();
    FDiscardWarned = false;
    FFileName->SetText(FileName);
    Status("Saved " + FileName, false);
}

// Returns false both when the user must confirm first and when opening fails. An empty name skips
// the question, as Open will refuse it anyway. Callers that have already asked pass here, because
// the warning still stands.
bool TDesignerWindow::OpenFile(const std::string& FileName) {
    if (!FileName.empty() && !MayDiscard("Open")) return false;
    // The warning is used up even if opening fails, so the next attempt asks again.
    FDiscardWarned = false;
    try {
        Open(FileName);
        return true;
    } catch (const std::exception& E) {
        Status(E.what(), true);
        return false;
    }
}

// Turns an exception from Save into a status message and false.
bool TDesignerWindow::SaveFile(const std::string& FileName) {
    try {
        Save(FileName);
        return true;
    } catch (const std::exception& E) {
        Status(E.what(), true);
        return false;
    }
}

// Runs a copy of the form made from its current text, so unsaved changes are in the preview and
// nothing done there reaches the designed form.
void TDesignerWindow::Preview() {
    try {
        std::unique_ptr<TDesignedForm> Form =
            ReadDesignedForm(FDesigner.FormText(), "<preview>", TFormUse::Running);
        // Its own name, so that scripts and traces tell it from the designed
        // form, its own caption, and a place beside it so both are seen.
        const std::string Name = Form->GetName();
        Form->SetName(Name + "Preview");
        Form->SetCaption("Preview of " + Name);
        // Any other setting could let the form place itself when shown and undo the bounds set
        // next.
        Form->SetPosition(vcl::poDesigned);
        Form->SetBounds(Form->GetLeft() + PreviewOffset, Form->GetTop() + PreviewOffset, Form->GetWidth(),
                        Form->GetHeight());
        // The old preview goes only after the new form has been read, so a failed read leaves it
        // on screen. It is destroyed before the new one takes its place.
        FPreview.reset();
        FPreview = std::move(Form);
    } catch (const std::exception& E) {
        Status(std::string("Preview: ") + E.what(), true);
        return;
    }
    // The paths returned are events that could not be hooked. They are only listed, and the
    // preview runs without tracing them.
    for (const std::string& Path : FTracer.HookBoundEvents(FPreview.get(), this))
        std::cerr << "vantrel-designer: " << Path << " cannot be traced: its event type is not known\n";
    // Hooking and switching on the trace come before Show, so events raised by showing the form
    // are traced too.
    FTracer.SetActive(true);
    FPreview->Show();
    Status("Preview of " + FPreview->GetName() + ": its events are traced", false);
}

// Each message replaces the last one on the status line, so errors also go to standard error,
// where they remain.
void TDesignerWindow::Status(const std::string& Text, bool Error) {
    FStatus->SetCaption(Text);
    if (Error) std::cerr << "vantrel-designer: " << Text << '\n';
}

} // namespace designer
