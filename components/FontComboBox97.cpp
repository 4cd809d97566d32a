#include "components/FontComboBox97.h"

#include "components/HInstance.h"
#include "vcl/Forms.h"
#include "win/Fonts.h"
#include "win/Windows.h"

#include <string>

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TFontComboBox97, TComboBox97) {
    Published
        // Declared again at their inherited places: applying a stored list or
        // selection makes the window (and so builds the list) first.
        .Int("ItemIndex", &T::GetItemIndex, &T::SetItemIndex, NoDefault)
        .Object("Items", &T::ItemsToLoad, &T::SetItems)
        .Bool("TrueTypeFontsOnly", &T::GetTrueTypeFontsOnly, &T::SetTrueTypeFontsOnly, false)
        .Event("OnFontChange", &T::OnFontChange);
}

namespace {

// The context of the enumeration running now, for its callback. Written at the
// start of every build and never cleared; the single user-interface thread
// makes one build at a time.
TStrings* EnumTarget = nullptr;
bool EnumTrueTypeOnly = false;

int EnumFontsProc(const win::ENUMLOGFONTEX* Font, const win::NEWTEXTMETRICEX*, win::DWORD FontType,
                  win::LPARAM) {
    const std::string Name = win::FaceNameFromField(Font->elfLogFont.lfFaceName);
    // Only the bare TrueType type counts: a type with another bit beside it
    // gets no mark.
    if (FontType == win::TRUETYPE_FONTTYPE)
        EnumTarget->Add(Name + "*");
    else if (!EnumTrueTypeOnly)
        EnumTarget->Add(Name);
    return 1;
}

// Releases the screen's device context also when adding an entry throws.
class TScreenDC {
public:
    TScreenDC() : FDC(win::GetDC(nullptr)) {}
    ~TScreenDC() { win::ReleaseDC(nullptr, FDC); }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    win::HDC Get() const { return FDC; }

private:
    win::HDC FDC;
};

} // namespace

TFontComboBox97::TFontComboBox97(TComponent* AOwner) : TComboBox97(AOwner) {
    FTrueTypeSign = std::make_unique<TBitmap>();
    // A missing resource leaves the sign empty; entries are then drawn without it.
    FTrueTypeSign->SetHandle(win::LoadBitmap(HInstance(), "TRUETYPESIGN2"));
    FTrueTypeFontsOnly = false;
}

TFontComboBox97::~TFontComboBox97() {
    FTrueTypeSign.reset();
}

void TFontComboBox97::CreateWnd() {
    TComboBox97::CreateWnd();
    SetSorted(true);
    OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        DrawFontItem(Control, Index, Rect, State);
    };
    OnChange = [this](TObject* Sender) { StarOut(Sender); };
    SetStyle(csOwnerDrawFixed);
    SetItemHeight(14);
    // A list read from a description before the window existed stands for
    // the list the window would build: the stored entries win.
    if (!FStoredItems) CreateFontList();
    if (!GetComponentState().Contains(csLoading)) FStoredItems = false;
}

void TFontComboBox97::Loaded() {
    TComboBox97::Loaded();
    // Stored entries applied after the window was made have replaced the
    // built list already; the next window creation builds anew.
    if (HandleAllocated()) FStoredItems = false;
}

TStrings* TFontComboBox97::ItemsToLoad() {
    if (GetComponentState().Contains(csLoading)) {
        ListNeeded();
        FStoredItems = true;
    }
    return GetItems();
}

void TFontComboBox97::CreateFontList() {
    TStrings* Items = GetItems();
    Items->Clear();
    win::LOGFONT Query;
    Query.lfCharSet = win::DEFAULT_CHARSET;
    Query.lfPitchAndFamily = 0;
    // An empty face name (all bytes zero) asks for every face.
    win::SetFaceNameField(Query.lfFaceName, "");
    EnumTarget = Items;
    EnumTrueTypeOnly = FTrueTypeFontsOnly;
    TScreenDC DC;
    win::EnumFontFamiliesEx(DC.Get(), &Query, &EnumFontsProc, 0, 0);
}

void TFontComboBox97::SetTrueTypeFontsOnly(bool Value) {
    if (FTrueTypeFontsOnly == Value) return;
    FTrueTypeFontsOnly = Value;
    // Read after the stored entries, the flag does not replace them.
    if (!(FStoredItems && GetComponentState().Contains(csLoading))) CreateFontList();
}

void TFontComboBox97::StarOut(TObject*) {
    const std::string Text = GetText();
    // Writing the text back is a change of its own: a nested run finds no mark
    // and raises OnFontChange, then this run raises it again.
    if (!Text.empty() && Text.back() == '*') SetText(Text.substr(0, Text.size() - 1));
    if (OnFontChange) OnFontChange(this);
}

void TFontComboBox97::DrawFontItem(TWinControl* Control, int Index, const TRect& Rect,
                                   TOwnerDrawState State) {
    auto* ListBox = dynamic_cast<TCustomListBox*>(Control);
    if (!ListBox) return;
    TCanvas* Canvas = ListBox->GetCanvas();
    Canvas->FillRect(Rect);
    TStrings* Items = GetItems();
    std::string Text = Index >= 0 && Index < Items->GetCount() ? Items->Get(Index) : std::string();
    // With the list's own rule (a focus rectangle for the focus flag) a
    // selected entry shows one dotted rectangle whether or not it has focus.
    if (State == TOwnerDrawState{odSelected}) Canvas->DrawFocusRect(Rect);
    if (!Text.empty() && Text.back() == '*') {
        Text.pop_back();
        const TRect Source{0, 0, 12, 12};
        // Column 0, row 10 is ground; the top-left pixel belongs to the sign.
        const TColor Ground = FTrueTypeSign->GetPixel(0, 10);
        // 13 x 13: the 12 x 12 sign is stretched by one pixel each way.
        const TRect Dest{Rect.left + 2, Rect.top + 2, Rect.left + 2 + 13, Rect.top + 2 + 13};
        Canvas->BrushCopy(Dest, FTrueTypeSign.get(), Source, Ground);
    }
    Canvas->TextOut(Rect.left + 17, Rect.top, Text);
}

void TFontComboBox97::ListNeeded() {
    if (HandleAllocated()) return;
    // The top of the parent chain has to be able to make a window: a form, a
    // control hosted in a foreign window, or one whose window exists.
    TWinControl* Top = this;
    while (Top->GetParent())
        Top = Top->GetParent();
    if (Top == this && !GetParentWindow()) return;
    if (Top != this && !dynamic_cast<TCustomForm*>(Top) && !Top->GetParentWindow() && !Top->HandleAllocated())
        return;
    HandleNeeded();
}

void TFontComboBox97::SetItems(TStrings* Value) {
    ListNeeded();
    TComboBox97::SetItems(Value);
}

void TFontComboBox97::SetItemIndex(int Value) {
    ListNeeded();
    TComboBox97::SetItemIndex(Value);
}

} // namespace vantrel
