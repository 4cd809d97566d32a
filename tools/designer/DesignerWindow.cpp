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
#include "vcl/Palette.h"
#include "vcl/Spin.h"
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

constexpr int PaletteButtonSize = 28;
constexpr int Margin = 4;
constexpr int WindowWidth = 720;
constexpr int WindowHeight = 624;

// The control's depth below the form, for the tree's indent.
int Depth(vcl::TComponent* C, vcl::TComponent* Form) {
    int D = 0;
    for (vcl::TComponent* P = C; P && P != Form; P = P->GetParentComponent())
        ++D;
    return D;
}

} // namespace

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
}

TDesignerWindow::TDesignerWindow(vcl::TComponent* AOwner, TDesigner& Designer, const TImageModules& Modules,
                                 script::TEventTracer& Tracer)
    : vcl::TForm(AOwner), FDesigner(Designer), FTracer(Tracer) {
    SetName("Designer");
    SetCaption("Vantrel designer");
    SetBounds(8, 8, WindowWidth, WindowHeight);
    SetColor(vcl::clBtnFace);
    BuildPalette(Modules);

    const int Top = FPaletteBottom + Margin;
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
    FTree->OnClick = [this](vcl::TObject*) {
        const int I = FTree->GetItemIndex();
        if (FRefreshing || I < 0 || I >= static_cast<int>(FTreeRows.size())) return;
        FDesigner.Select(FTreeRows[static_cast<std::size_t>(I)]);
    };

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
    FSurface->OnDefaultEvent = [this](const std::string& Event) {
        if (!Event.empty()) FPropertyPanel->GoToRow(Event);
    };
    FDesigner.OnChange = [this] { Refresh(); };
    OnCloseQuery = [this](vcl::TObject*, bool& CanClose) { CanClose = MayDiscard("close"); };
    FDesigner.OnFormReplacing = [this] { FSurface->Detach(); };
    FDesigner.OnFormReplaced = [this] {
        FSurface->Attach();
        ShowDesignedForm();
    };
    Refresh();
}

void TDesignerWindow::ShowDesignedForm() {
    TDesignedForm* Form = FDesigner.GetForm();
    if (!Form) return;
    // The designer's window steps aside (the form keeps its place, which is
    // stored): beside the form where the screen has room, else over it.
    const int Right = Form->GetLeft() + Form->GetWidth() + Margin;
    if (Right + GetWidth() <= vcl::Screen->GetWidth())
        SetLeft(Right);
    else if (Form->GetLeft() >= GetWidth() + 2 * Margin)
        SetLeft(Margin);
    Form->ShowDesigning();
    // Above the designer's window, where the two overlap.
    win::SetWindowPos(Form->GetHandle(), win::HWND_TOP, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE);
}

TDesignerWindow::~TDesignerWindow() {
    vcl::Application->OnException = nullptr;
    FDesigner.OnChange = nullptr;
    FDesigner.OnFormReplacing = nullptr;
    FDesigner.OnFormReplaced = nullptr;
    FSurface.reset();
}

void TDesignerWindow::BuildPalette(const TImageModules& Modules) {
    int Y = Margin;
    auto* Pointer = new toolbar97::TToolbarButton97(this);
    Pointer->SetName("PalettePointer");
    Pointer->SetCaption("Select");
    Pointer->SetHint("Select and move components");
    Pointer->SetShowHint(true);
    Pointer->SetBounds(Margin, Y, 60, PaletteButtonSize);
    Pointer->SetParent(this);
    Pointer->OnClick = [this](vcl::TObject*) { FDesigner.SetPlacing(nullptr); };
    Y += PaletteButtonSize + Margin;
    for (const vcl::TPalettePage& Page : vcl::GetPalettePages()) {
        auto* Label = new vcl::TLabel(this);
        Label->SetCaption(Page.Name);
        Label->SetBounds(Margin, Y + 8, 80, 14);
        Label->SetParent(this);
        int X = Margin + 84;
        for (const vcl::TClassInfo* Class : Page.Classes) {
            auto* B = new toolbar97::TToolbarButton97(this);
            B->SetName("Palette" + Class->Name().substr(1));
            B->SetHint(Class->Name());
            B->SetShowHint(true);
            B->SetGroupIndex(1);
            B->SetAllowAllUp(true);
            win::HBITMAP Image = nullptr;
            for (win::HMODULE M : Modules)
                if (!Image) Image = win::LoadBitmap(M, Class->Name().c_str());
            // The platform's own controls carry no images: their names stand in.
            if (Image)
                B->GetGlyph()->SetHandle(Image);
            else
                B->SetCaption(Class->Name().substr(1, 3));
            B->SetBounds(X, Y, PaletteButtonSize, PaletteButtonSize);
            B->SetParent(this);
            B->OnClick = [this, Class](vcl::TObject*) {
                FDesigner.SetPlacing(FDesigner.GetPlacing() == Class ? nullptr : Class);
            };
            FPaletteButtons.emplace_back(B, Class);
            X += PaletteButtonSize;
            if (X + PaletteButtonSize > WindowWidth - 16) {
                X = Margin + 84;
                Y += PaletteButtonSize;
            }
        }
        Y += PaletteButtonSize + Margin;
    }
    FPaletteBottom = Y;
}

void TDesignerWindow::Refresh() {
    // Anything done after a warning earns a new one before the next discard.
    FDiscardWarned = false;
    FRefreshing = true;
    for (auto& [Button, Class] : FPaletteButtons)
        Button->SetDown(FDesigner.GetPlacing() == Class);
    FSurface->UpdateHandles();
    FPropertyPanel->Refresh();
    RefreshTree();
    FRefreshing = false;
}

void TDesignerWindow::RefreshTree() {
    TDesignedForm* Form = FDesigner.GetForm();
    FTreeRows.clear();
    if (!Form) return;
    // Parents before their children, as the form's description nests them.
    std::function<void(vcl::TComponent*)> Walk = [&](vcl::TComponent* C) {
        FTreeRows.push_back(C);
        C->GetChildren([&](vcl::TComponent* Child) { Walk(Child); }, Form);
    };
    Walk(Form);
    vcl::TStrings* Items = FTree->GetItems();
    Items->BeginUpdate();
    Items->Clear();
    int Selected = -1;
    for (std::size_t I = 0; I < FTreeRows.size(); ++I) {
        vcl::TComponent* C = FTreeRows[I];
        Items->Add(std::string(static_cast<std::size_t>(2 * Depth(C, Form)), ' ') + C->GetName() + ": " +
                   C->ClassName());
        if (Selected < 0 && FDesigner.IsSelected(C)) Selected = static_cast<int>(I);
    }
    Items->EndUpdate();
    FTree->SetItemIndex(Selected);
}

std::string TDesignerWindow::AskFileName(TFileUse Use) {
    std::unique_ptr<vcl::TOpenDialog> Dialog;
    if (Use == TFileUse::Open) {
        Dialog = std::make_unique<vcl::TOpenDialog>(nullptr);
        Dialog->SetOptions(Dialog->GetOptions() + vcl::ofFileMustExist);
    } else {
        Dialog = std::make_unique<vcl::TSaveDialog>(nullptr);
        Dialog->SetDefaultExt("vfm");
        Dialog->SetOptions(Dialog->GetOptions() + vcl::ofOverwritePrompt);
    }
    Dialog->SetFilter("Form descriptions (*.vfm;*.dfm)|*.vfm;*.dfm|All files (*.*)|*.*");
    // Both start in the current file's folder; Save offers its name too.
    const std::filesystem::path Current(FFileName->GetText());
    if (Current.has_parent_path()) Dialog->SetInitialDir(Current.parent_path().string());
    if (Use == TFileUse::Save) Dialog->SetFileName(Current.filename().string());
    return Dialog->Execute() ? Dialog->GetFileName() : std::string();
}

bool TDesignerWindow::MayDiscard(const std::string& What) {
    if (!FDesigner.IsModified() || FDiscardWarned) return true;
    FDiscardWarned = true;
    Status(FDesigner.GetForm()->GetName() + " has changes that are not saved: " + What +
               " again to discard them",
           false);
    return false;
}

void TDesignerWindow::Open(const std::string& FileName) {
    if (FileName.empty()) throw std::runtime_error("Give a file name to open");
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw std::runtime_error(FileName + ": cannot open: " + std::strerror(errno));
    std::ostringstream Text;
    Text << In.rdbuf();
    FDesigner.OpenText(Text.str(), FileName);
    FFileName->SetText(FileName);
    Status("Opened " + FileName, false);
}

void TDesignerWindow::Save(const std::string& FileName) {
    if (FileName.empty()) throw std::runtime_error("Give a file name to save to");
    const std::string Text = FDesigner.FormText();
    std::ofstream Out(FileName, std::ios::binary);
    if (!Out || !Out.write(Text.data(), static_cast<std::streamsize>(Text.size())) || !Out.flush())
        throw std::runtime_error(FileName + ": cannot write: " + std::strerror(errno));
    FDesigner.MarkSaved();
    FDiscardWarned = false;
    FFileName->SetText(FileName);
    Status("Saved " + FileName, false);
}

bool TDesignerWindow::OpenFile(const std::string& FileName) {
    if (!FileName.empty() && !MayDiscard("Open")) return false;
    FDiscardWarned = false;
    try {
        Open(FileName);
        return true;
    } catch (const std::exception& E) {
        Status(E.what(), true);
        return false;
    }
}

bool TDesignerWindow::SaveFile(const std::string& FileName) {
    try {
        Save(FileName);
        return true;
    } catch (const std::exception& E) {
        Status(E.what(), true);
        return false;
    }
}

void TDesignerWindow::Preview() {
    try {
        std::unique_ptr<TDesignedForm> Form =
            ReadDesignedForm(FDesigner.FormText(), "<preview>", TFormUse::Running);
        // Its own name, so that scripts and traces tell it from the designed form.
        Form->SetName(Form->GetName() + "Preview");
        FPreview.reset();
        FPreview = std::move(Form);
    } catch (const std::exception& E) {
        Status(std::string("Preview: ") + E.what(), true);
        return;
    }
    for (const std::string& Path : FTracer.HookBoundEvents(FPreview.get(), this))
        std::cerr << "vantrel-designer: " << Path << " cannot be traced: its event type is not known\n";
    FTracer.SetActive(true);
    FPreview->Show();
    Status("Preview of " + FPreview->GetName() + ": its events are traced", false);
}

void TDesignerWindow::Status(const std::string& Text, bool Error) {
    FStatus->SetCaption(Text);
    if (Error) std::cerr << "vantrel-designer: " << Text << '\n';
}

} // namespace designer
