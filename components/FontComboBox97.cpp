// SPDX-License-Identifier: MIT
#include "components/FontComboBox97.h"

#include "components/internal/HInstance.h"
#include "vcl/Forms.h"
#include "win/Fonts.h"
#include "win/Guards.h"
#include "win/Windows.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vantrel {

using namespace vcl;

VCL_PUBLISH(TFontComboBox97, TComboBox97) {
    Published
        // Declared again at their inherited places: applying a stored list or
        // selection makes the window (and so builds the list) first.
        .Int("ItemIndex", &T::GetItemIndex, &T::SetItemIndex, NoDefault)
        .Object("Items", &T::ItemsToLoad, &T::SetItems)
        .Stored(&T::IsItemsStored)
        // The window's set-up makes it 14, so the combo box's default (13)
        // would read back as 14: always stored.
        .Int("ItemHeight", &T::GetItemHeight, &T::SetItemHeight, NoDefault)
        .Bool("TrueTypeFontsOnly", &T::GetTrueTypeFontsOnly, &T::SetTrueTypeFontsOnly, false)
        .Event("OnFontChange", &T::OnFontChange)
        .Bool("PreviewFonts", &T::GetPreviewFonts, &T::SetPreviewFonts, false)
        .Int("RecentFonts", &T::GetRecentFonts, &T::SetRecentFonts, 0);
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

} // namespace

TFontComboBox97::TFontComboBox97(TComponent* AOwner) : TComboBox97(AOwner) {
    FTrueTypeSign = std::make_unique<TBitmap>();
    // A missing resource leaves the sign empty; entries are then drawn without it.
    FTrueTypeSign->SetHandle(win::LoadBitmap(HInstance(), "TRUETYPESIGN2"));
    FTrueTypeFontsOnly = false;
    auto* L = static_cast<TCBListView*>(List);
    L->OnDrawLeadItem = [this](TCanvas* Canvas, const std::string& Text, const TRect& Rect,
                               TOwnerDrawState State) { DrawEntry(Canvas, Text, Rect, State); };
    L->OnLeadPick = [this](int Index) { RecentPicked(Index); };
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
    // Read with or without a stored index (which makes the window, and so
    // the list and its set-up), the picker ends the same: a description
    // written from it reads back to the same picker.
    ListNeeded();
    // Stored entries applied after the window was made have replaced the
    // built list already; the next window creation builds anew.
    if (HandleAllocated()) FStoredItems = false;
}

TStrings* TFontComboBox97::ItemsToLoad() {
    if (GetComponentState().Contains(csLoading)) {
        ListNeeded();
        FStoredItems = true;
        FItemsOwn = true;
    }
    return GetItems();
}

bool TFontComboBox97::IsItemsStored() const {
    // The list the machine's fonts make belongs to the machine, not the form.
    return FItemsOwn || GetItems()->ToVector() != FEnumerated;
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
    const win::WindowDC DC(nullptr);
    win::EnumFontFamiliesEx(DC, &Query, &EnumFontsProc, 0, 0);
    FEnumerated = Items->ToVector();
    FItemsOwn = false;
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
    TStrings* Items = GetItems();
    DrawEntry(ListBox->GetCanvas(),
              Index >= 0 && Index < Items->GetCount() ? Items->Get(Index) : std::string(), Rect, State);
}

namespace {

int Ascent(TCanvas* Canvas) {
    win::TEXTMETRIC Metrics{};
    return win::GetTextMetrics(Canvas->GetHandle(), &Metrics) ? Metrics.tmAscent : 0;
}

} // namespace

void TFontComboBox97::DrawEntry(TCanvas* Canvas, std::string Text, const TRect& Rect, TOwnerDrawState State) {
    Canvas->FillRect(Rect);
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
    TFont* Font = Canvas->GetFont();
    if (FPreviewFonts && !Text.empty() && ShowsOwnName(Text, Font->GetHeight())) {
        const std::string ListFace = Font->GetName();
        const int ListAscent = Ascent(Canvas);
        Font->SetName(Text);
        // On the list font's baseline, clipped to the entry and without a
        // ground of its own: a face with a tall line ascent (a math face)
        // drawn from the entry's top would fall out of its row, and its text
        // cell would cover the rows around it.
        TBrush* Brush = Canvas->GetBrush();
        const TBrushStyle Style = Brush->GetStyle();
        Brush->SetStyle(bsClear);
        Canvas->TextRect(Rect, Rect.left + 17, Rect.top + ListAscent - Ascent(Canvas), Text);
        Brush->SetStyle(Style);
        Font->SetName(ListFace);
    } else {
        Canvas->TextOut(Rect.left + 17, Rect.top, Text);
    }
}

void TFontComboBox97::SetRecentFonts(int Value) {
    Value = std::max(Value, 0);
    if (Value == FRecentFonts) return;
    FRecentFonts = Value;
    if (FRecent.size() > static_cast<std::size_t>(Value)) FRecent.resize(static_cast<std::size_t>(Value));
    static_cast<TCBListView*>(List)->SetLeadItems(FRecent);
}

void TFontComboBox97::Picked(int Index) {
    TComboBox97::Picked(Index);
    if (Index >= 0 && Index < GetItems()->GetCount()) Remember(GetItems()->Get(Index));
}

void TFontComboBox97::Remember(const std::string& Entry) {
    if (FRecentFonts <= 0) return;
    FRecent.erase(std::remove(FRecent.begin(), FRecent.end(), Entry), FRecent.end());
    FRecent.insert(FRecent.begin(), Entry);
    if (FRecent.size() > static_cast<std::size_t>(FRecentFonts))
        FRecent.resize(static_cast<std::size_t>(FRecentFonts));
    static_cast<TCBListView*>(List)->SetLeadItems(FRecent);
}

void TFontComboBox97::RecentPicked(int Index) {
    if (Index < 0 || Index >= static_cast<int>(FRecent.size())) return;
    const std::string Entry = FRecent[static_cast<std::size_t>(Index)];
    BtnUp();
    // The same entry of the sorted list is selected, as a pick there would;
    // one no longer listed still gives its name.
    const int Found = GetItems()->IndexOf(Entry);
    if (Found >= 0) {
        List->SetItemIndex(Found);
        SelectionTextUpdate();
    } else {
        SetText(Entry);
    }
    SelectAll();
    Remember(Entry);
}

void TFontComboBox97::SetPreviewFonts(bool Value) {
    if (FPreviewFonts == Value) return;
    FPreviewFonts = Value;
    List->Invalidate();
}

bool TFontComboBox97::ShowsOwnName(const std::string& Face, int Height) {
    if (auto It = FOwnNameShown.find(Face); It != FOwnNameShown.end()) return It->second;
    win::LOGFONT Log{};
    Log.lfHeight = Height;
    Log.lfCharSet = win::DEFAULT_CHARSET;
    win::SetFaceNameField(Log.lfFaceName, Face);
    bool Shown = false;
    if (const win::HFONT Handle = win::CreateFontIndirect(&Log)) {
        // A face the machine lacks would be drawn in a stand-in: that is not
        // what the face looks like.
        win::TFontMatch Match;
        Shown = win::GetFontMatch(Handle, Match) && strcasecmp(Match.Family.c_str(), Face.c_str()) == 0;
        if (Shown) {
            const win::WindowDC DC(nullptr);
            const win::HGDIOBJ Old = win::SelectObject(DC, Handle);
            std::vector<win::WORD> Indices(Face.size());
            const win::DWORD Count = win::GetGlyphIndices(DC, Face.data(), static_cast<int>(Face.size()),
                                                          Indices.data(), win::GGI_MARK_NONEXISTING_GLYPHS);
            Shown = Count != win::GDI_ERROR && std::none_of(Indices.begin(), Indices.begin() + Count,
                                                            [](win::WORD I) { return I == 0xFFFF; });
            win::SelectObject(DC, Old);
        }
        win::DeleteObject(Handle);
    }
    FOwnNameShown.emplace(Face, Shown);
    return Shown;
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
    FItemsOwn = true;
}

void TFontComboBox97::SetItemIndex(int Value) {
    ListNeeded();
    TComboBox97::SetItemIndex(Value);
}

} // namespace vantrel
