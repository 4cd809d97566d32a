// SPDX-License-Identifier: MIT
#include "designer/PropertyPanel.h"

#include "designer/StringsEditor.h"

#include "vcl/FormWriter.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/TypInfo.h"
#include "win/Ascii.h"
#include "win/Fonts.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

namespace designer {

namespace {

// The size test comes first: with a longer End the subtraction would wrap round.
bool EndsWith(const std::string& S, std::string_view End) {
    return S.size() >= End.size() && S.compare(S.size() - End.size(), End.size(), End) == 0;
}

// Called by Windows for each font found; Data carries the address of the set to fill. The set
// sorts the names and drops repeats, since a family is reported once per character set.
int CollectFamily(const win::ENUMLOGFONTEX* Font, const win::NEWTEXTMETRICEX*, win::DWORD, win::LPARAM Data) {
    reinterpret_cast<std::set<std::string>*>(Data)->insert(
        win::FaceNameFromField(Font->elfLogFont.lfFaceName));
    // Anything but zero asks for the next font.
    return 1;
}

// The names a row offers to choose from: an enumeration's or a Boolean's
// values, the named colours and cursors, this machine's font families, the
// form's components that fit a reference.
std::vector<std::string> ChoicesOf(const std::string& Path, const vcl::TPropInfo& Prop,
                                   vcl::TComponent* Form) {
    std::vector<std::string> Names;
    auto Add = [&Names](std::string_view N) { Names.emplace_back(N); };
    switch (Prop.Kind()) {
    case vcl::tkBool: return {"False", "True"};
    case vcl::tkSet:
    case vcl::tkEnumeration:
        if (const vcl::TEnumInfo* E = Prop.EnumInfo())
            for (int I = 0; I < E->Count(); ++I)
                Names.push_back(E->Name(I));
        break;
    case vcl::tkInteger:
        // Integers are told apart by the end of their name only; one that ends in neither word
        // offers no choices.
        if (EndsWith(Path, "Color")) vcl::GetColorValues(Add);
        if (EndsWith(Path, "Cursor")) vcl::GetCursorValues(Add);
        break;
    case vcl::tkString:
        if (EndsWith(Path, "Font.Name")) {
            std::set<std::string> Families;
            win::LOGFONT Want{};
            // With this character set and an empty face name, the fonts of all character sets are
            // enumerated.
            Want.lfCharSet = win::DEFAULT_CHARSET;
            win::EnumFontFamiliesEx(nullptr, &Want, &CollectFamily, reinterpret_cast<win::LPARAM>(&Families),
                                    0);
            Names.assign(Families.begin(), Families.end());
        }
        break;
    case vcl::tkComponent: {
        // Comes first, so that a reference can be cleared from the list.
        Names.push_back("nil");
        // When the type's class is not registered Fits is null, and every component of the form is
        // offered.
        const vcl::TClassInfo* Fits = vcl::GetClass(Prop.TypeName());
        for (int I = 0; I < Form->ComponentCount(); ++I) {
            vcl::TComponent* C = Form->Components(I);
            if (!Fits || C->InheritsFrom(*Fits)) Names.push_back(C->GetName());
        }
        break;
    }
    default: break;
    }
    return Names;
}

// The members a set's text holds.
std::vector<std::string> SetMembers(const std::string& Text) {
    // Text that does not parse, or is no set, counts as a set without members, so callers need no
    // error path of their own.
    try {
        vcl::TFormValue V = vcl::ParseValue(Text);
        if (V.Kind == vcl::TValueKind::Set) return V.Names;
    } catch (const std::exception&) {
    }
    return {};
}

bool HasMember(const std::string& Text, const std::string& Member) {
    // Names are compared without regard to ASCII case.
    const std::vector<std::string> Names = SetMembers(Text);
    return std::any_of(Names.begin(), Names.end(),
                       [&](const std::string& N) { return win::SameAsciiText(N, Member); });
}

// The last step of a dotted name.
std::string LastStep(const std::string& Key) {
    // "Font.Name" gives "Name"; a name without a dot comes back whole.
    const std::size_t Dot = Key.rfind('.');
    return Dot == std::string::npos ? Key : Key.substr(Dot + 1);
}

// A set's text with one member taken out or put in: each member of a set
// row is a Boolean of its own.
std::string ToggledInSet(const std::string& Text, const std::string& Member) {
    // Toggling fsItalic in a set of fsBold gives both, and toggling it again leaves fsBold. From
    // text that is no set, the result holds just Member.
    std::vector<std::string> Names = SetMembers(Text);
    const auto It = std::find_if(Names.begin(), Names.end(),
                                 [&](const std::string& N) { return win::SameAsciiText(N, Member); });
    if (It != Names.end())
        Names.erase(It);
    else
        Names.push_back(Member);
    return vcl::FormatValue(vcl::TFormValue::MakeSet(Names));
}

// The lines of a string list row.
std::vector<std::string> LinesOf(vcl::TComponent* C, const std::string& Path) {
    std::vector<std::string> Lines;
    // A parse error is passed on to the caller here, unlike in SetMembers.
    const vcl::TFormValue V = vcl::ParseValue(vcl::GetPropText(C, Path));
    for (const vcl::TFormValue& Item : V.Items)
        Lines.push_back(Item.Str);
    return Lines;
}

// A string list's lines in form notation.
std::string LinesText(std::vector<std::string> Lines) {
    // The counterpart of LinesOf: what it returns can be handed to SetProperty.
    std::vector<vcl::TFormValue> Items;
    for (std::string& L : Lines)
        Items.push_back(vcl::TFormValue::MakeString(std::move(L)));
    return vcl::FormatValue(vcl::TFormValue::MakeList(std::move(Items)));
}

// Line Index of a string list replaced by Text (an empty Text takes it out),
// or, with no line chosen, Text added at the end; in form notation.
std::string EditedLines(std::vector<std::string> Lines, int Index, const std::string& Text) {
    // With lines a, b, c and Index 1, "x" gives a, x, c and an empty Text gives a, c. With Index
    // -1, "x" gives a, b, c, x, and an empty Text adds a blank line.
    if (Index >= 0 && Index < static_cast<int>(Lines.size())) {
        if (Text.empty())
            Lines.erase(Lines.begin() + Index);
        else
            Lines[static_cast<std::size_t>(Index)] = Text;
    } else {
        Lines.push_back(Text);
    }
    return LinesText(std::move(Lines));
}

// The bitmap a binary row (UpGlyph.Data) stands for.
vcl::TBitmap* BitmapOf(vcl::TComponent* C, const std::string& Path) {
    if (!EndsWith(Path, ".Data")) return nullptr;
    // The 5 is the length of ".Data": "UpGlyph.Data" leads to the property UpGlyph, whose object
    // has to be a TBitmap. For any other object the result is nullptr and the row is treated as
    // plain binary.
    const vcl::TPropTarget T = vcl::FindPropPath(C, Path.substr(0, Path.size() - 5));
    return T.Prop->Kind() == vcl::tkClass ? dynamic_cast<vcl::TBitmap*>(T.Prop->GetObject(T.Instance))
                                          : nullptr;
}

// Runs an action for a notify event of a control the designer knows by its
// class name only (the font picker of a loaded package).
class TNotifyHandler final : public vcl::TMethodInfo {
public:
    // FAction is run with no arguments; the sender of the event is dropped.
    explicit TNotifyHandler(std::function<void()> Action)
        : vcl::TMethodInfo("PropertyNotify"), FAction(std::move(Action)) {}
    const std::type_info& EventType() const override { return typeid(vcl::TNotifyEvent); }
    // Event must point to a TNotifyEvent, the type EventType names. The function stored there
    // holds this handler's address, so the handler has to live as long as the event can fire.
    void AssignTo(void* Event, vcl::TObject*) const override {
        *static_cast<vcl::TNotifyEvent*>(Event) = [this](vcl::TObject*) { FAction(); };
    }
    bool IsBoundIn(const void*, const vcl::TObject*) const override { return false; }

private:
    std::function<void()> FAction;
};

bool IsFontName(const std::string& Path) {
    // The dot matters: "Title.Font.Name" counts, "TitleFont.Name" does not. ChoicesOf tests
    // without it, so the latter still gets the list of families, only not the picker.
    return Path == "Font.Name" || EndsWith(Path, ".Font.Name");
}

// What a row shows: bitmaps by their size, not their bytes.
// An event the component handles itself (a combo box's button opens its
// list) reads as this, and is shown as the component's own.
const char* const OwnHandlerText = "'(code)'";
// For display only. Comparisons use OwnHandlerText, so this wording can change freely.
const char* const OwnHandlerShown = "(its own handler)";

bool HasOwnHandler(vcl::TComponent* C, const std::string& Path) {
    // A null C has no handler, and its property is not read.
    return C && vcl::GetPropText(C, Path) == OwnHandlerText;
}

// A shortcut property reads as the keys (Ctrl+S), and is written so.
bool IsShortCut(const std::string& Path, const vcl::TPropInfo& Prop) {
    return Prop.Kind() == vcl::tkInteger && EndsWith(Path, "ShortCut");
}

std::string ShortCutText(const std::string& Number) {
    // Text that is no number reads as 0, and 0 shows as an empty field, which ShortCutNumber turns
    // back into "0".
    const long Value = std::strtol(Number.c_str(), nullptr, 10);
    return Value == 0 ? std::string() : vcl::ShortCutToText(static_cast<vcl::TShortCut>(Value));
}

// The number of the keys Text names, as ShortCutToText spells them; throws
// vcl::EPropertyError for keys it cannot name.
std::string ShortCutNumber(const std::string& Text) {
    if (Text.empty() || Text == "0") return "0";
    // There is no parser for key names: all 8 * 255 = 2040 combinations are spelled out and
    // compared, ignoring case. Ctrl+S is found at Mods 2, Key 83. The modifiers must stand in the
    // order ShortCutToText writes them, and where two keys share a spelling the first one found
    // wins.
    for (int Mods = 0; Mods < 8; ++Mods)
        for (int Key = 1; Key < 256; ++Key) {
            const auto Value =
                static_cast<vcl::TShortCut>(((Mods & 1) ? vcl::scShift : 0) | ((Mods & 2) ? vcl::scCtrl : 0) |
                                            ((Mods & 4) ? vcl::scAlt : 0) | Key);
            if (win::AsciiLower(vcl::ShortCutToText(Value)) == win::AsciiLower(Text))
                return std::to_string(Value);
        }
    throw vcl::EPropertyError("'" + Text + "' names no keys (write them as Ctrl+S or Shift+Ctrl+F2)");
}

std::string RowValue(vcl::TComponent* C, const std::string& Path, const vcl::TPropInfo& Prop) {
    // A binary property that is no bitmap falls through and shows its text.
    if (Prop.Kind() == vcl::tkBinary)
        if (vcl::TBitmap* B = BitmapOf(C, Path))
            return B->GetEmpty() ? "(none)"
                                 : "(bitmap " + std::to_string(B->GetWidth()) + " x " +
                                       std::to_string(B->GetHeight()) + ")";
    std::string Value = vcl::GetPropText(C, Path);
    if (IsShortCut(Path, Prop)) return ShortCutText(Value);
    // An event without a handler shows blank rather than "nil", as EventChosen does in the value
    // field.
    if (Prop.Kind() == vcl::tkMethod && Value == "nil") Value.clear();
    if (Prop.Kind() == vcl::tkMethod && Value == OwnHandlerText) Value = OwnHandlerShown;
    return Value;
}

// The rows of one instance: its properties, and those of its sub-objects
// behind their dotted names.
void AddRows(vcl::TPersistent* Instance, const std::string& Prefix, int Depth,
             std::vector<std::pair<std::string, const vcl::TPropInfo*>>& Out) {
    for (const vcl::TPropInfo* P : Instance->ClassInfo()->Properties()) {
        // An object property gets no row itself; CollectRows makes the group rows from the dotted
        // paths.
        if (P->Kind() == vcl::tkClass) {
            vcl::TPersistent* Sub = P->GetObject(Instance);
            // Sub-objects are followed from depths 0, 1 and 2, so a path has at most four steps. A
            // component found here is not followed, which keeps its own properties out of these
            // rows.
            if (Sub && Depth < 3 && !dynamic_cast<vcl::TComponent*>(Sub))
                AddRows(Sub, Prefix + P->Name() + ".", Depth + 1, Out);
            continue;
        }
        Out.emplace_back(Prefix + P->Name(), P);
    }
}

} // namespace

TPropertyPanel::TPropertyPanel(TDesigner& Designer, vcl::TComponent* Owner, vcl::TWinControl* Parent,
                               vcl::TRect B)
    : FDesigner(Designer) {
    const int W = B.right - B.left;
    // Top counts from the top of the panel's bounds; each control placed this way has the panel's
    // full width.
    auto Place = [&](vcl::TControl* C, const char* Name, int Top, int Height) {
        C->SetName(Name);
        C->SetBounds(B.left, B.top + Top, W, Height);
        C->SetParent(Parent);
    };
    FFind = new vcl::TEdit(Owner);
    Place(FFind, "PropertyFind", 0, 21);
    FFind->SetText("");
    FProps = new vcl::TListBox(Owner);
    // The 120 pixels are for the find field, the value field, the choices, the message and the
    // gaps. A panel 420 high leaves 300: 200 for the properties, from 24 to 224, and 100 for the
    // events, from 228 to 328. The value field follows at 330.
    const int ListHeight = (B.bottom - B.top - 120) * 2 / 3;
    Place(FProps, "Properties", 24, ListHeight);
    FEvents = new vcl::TListBox(Owner);
    Place(FEvents, "Events", 28 + ListHeight, (B.bottom - B.top - 120) - ListHeight);
    FValue = new vcl::TEdit(Owner);
    Place(FValue, "PropertyValue", B.bottom - B.top - 90, 21);
    FValue->SetText("");
    // Makes room for the 64 pixel Lines... button and a gap of 4.
    FValue->SetWidth(W - 68);
    FEditLines = new vcl::TButton(Owner);
    FEditLines->SetName("EditLinesButton");
    FEditLines->SetCaption("Lines...");
    FEditLines->SetBounds(B.right - 64, B.top + B.bottom - B.top - 91, 64, 23);
    FEditLines->SetParent(Parent);
    FEditLines->SetEnabled(false);
    FEditLines->OnClick = [this](vcl::TObject*) { EditLines(); };
    FChoices = new vcl::TListBox(Owner);
    Place(FChoices, "Choices", B.bottom - B.top - 66, 48);
    // Colours show a swatch before their names.
    FChoices->SetStyle(vcl::lbOwnerDrawFixed);
    FChoices->OnDrawItem = [this](vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State) {
        vcl::TCanvas* Canvas = FChoices->GetCanvas();
        const bool Chosen = State.Contains(vcl::odSelected);
        // The background is painted before the index is checked, so a row without an item is still
        // cleared.
        Canvas->GetBrush()->SetColor(Chosen ? vcl::clHighlight : vcl::clWindow);
        Canvas->GetFont()->SetColor(Chosen ? vcl::clHighlightText : vcl::clWindowText);
        Canvas->FillRect(Rect);
        if (Index < 0 || Index >= FChoices->GetItems()->GetCount()) return;
        const std::string Name = FChoices->GetItems()->Get(Index);
        int TextLeft = Rect.left + 2;
        // Names are looked up as colours only for a colour row; a name that is no known colour is
        // drawn without a swatch.
        if (const std::optional<vcl::TColor> Color = FColorChoices ? vcl::IdentToColor(Name) : std::nullopt) {
            // The swatch is 20 wide and the name starts 4 to its right, at Rect.left + 26 instead
            // of + 2.
            const vcl::TRect Swatch{Rect.left + 2, Rect.top + 2, Rect.left + 22, Rect.bottom - 2};
            Canvas->GetBrush()->SetColor(*Color);
            Canvas->FillRect(Swatch);
            Canvas->GetBrush()->SetColor(vcl::clBlack);
            Canvas->FrameRect(Swatch);
            // The frame left the brush black; the name is to be drawn on the row's own background.
            Canvas->GetBrush()->SetColor(Chosen ? vcl::clHighlight : vcl::clWindow);
            TextLeft = Swatch.right + 4;
        }
        Canvas->TextOut(TextLeft, Rect.top + 1, Name);
    };
    // The picker's class is known by name only and exists if a package has registered it by now.
    // Without it, font names are chosen from the plain list.
    if (const vcl::TClassInfo* Picker = vcl::GetClass("TFontComboBox97")) {
        vcl::TComponent* Made = Picker->Create(Owner);
        FFontPicker = dynamic_cast<vcl::TWinControl*>(Made);
        // A class of that name that is no windowed control is of no use here, so the object is
        // deleted again.
        if (!FFontPicker) {
            delete Made;
        } else if (const vcl::TPropInfo* Change = Picker->FindProperty("OnFontChange")) {
            // Takes the place of the choices and starts hidden; RowChosen shows one or the other.
            Place(FFontPicker, "FontPicker", B.bottom - B.top - 66, 21);
            FFontPicker->SetVisible(false);
            // Kept in a member because the picker's event calls into this object.
            FFontPickedHandler = std::make_unique<TNotifyHandler>([this] { FontPicked(); });
            Change->SetHandler(FFontPicker, FFontPickedHandler.get(), nullptr);
        } else {
            delete Made;
            FFontPicker = nullptr;
        }
    }
    FMessageLabel = new vcl::TLabel(Owner);
    Place(FMessageLabel, "PropertyMessage", B.bottom - B.top - 14, 14);
    FMessageLabel->SetCaption("");

    // Values that differ from their stored default, the ones a save writes, in bold.
    for (vcl::TListBox* List : {FProps, FEvents}) {
        List->SetStyle(vcl::lbOwnerDrawFixed);
        List->SetItemHeight(16);
        List->OnDrawItem = [this, List](vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState) {
            // Rows are matched to list items by index, so the two must be filled in the same
            // order.
            const std::vector<TRow>& Rows = List == FProps ? FRows : FEventRows;
            vcl::TCanvas* Canvas = List->GetCanvas();
            Canvas->FillRect(Rect);
            if (Index < 0 || Index >= List->GetItems()->GetCount()) return;
            const bool Stored =
                Index < static_cast<int>(Rows.size()) && !Rows[static_cast<std::size_t>(Index)].IsDefault;
            Canvas->GetFont()->SetStyle(Stored ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{});
            Canvas->TextRect(Rect, Rect.left + 2, Rect.top + 1, List->GetItems()->Get(Index));
        };
    }
    // A click on a group, or on a set's sign, folds or unfolds it; so do a
    // double click, and Right and Left.
    FProps->OnClick = [this](vcl::TObject*) { RowChosen(); };
    // After the click chose the row (it may have been chosen already).
    FProps->OnMouseUp = [this](vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int X, int Y) {
        const TRow* R = ChosenRow();
        // The row under the mouse must be the chosen one, so a release below the last row or on
        // another row folds nothing.
        if (Button != vcl::mbLeft || !R || !R->Expandable() ||
            FProps->ItemAtPos(vcl::TPoint{X, Y}, true) != FProps->GetItemIndex())
            return;
        // The right edge of the sign: the 2 pixel margin plus the width of the indent and "+ ". A
        // set folds only when clicked left of it, so its text can be clicked to edit it; a group
        // folds wherever it is clicked.
        const int SignRight = 2 + FProps->GetCanvas()->TextWidth(
                                      std::string(static_cast<std::size_t>(2 * R->Depth), ' ') + "+ ");
        if (R->IsGroup() || X < SignRight) Toggle(*R);
    };
    FProps->OnDblClick = [this](vcl::TObject*) {
        // Groups are left out since the mouse-up handler already toggles them on a click.
        if (const TRow* R = ChosenRow(); R && !R->IsGroup() && R->Expandable()) Toggle(*R);
    };
    FProps->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState) {
        const TRow* R = ChosenRow();
        if (!R || !R->Expandable()) return;
        // Read before Toggle, which changes FExpanded and rebuilds the rows that R points into.
        const bool Open = FExpanded.count(R->Key()) > 0;
        const bool Unfold = Key == win::VK_RIGHT, Fold = Key == win::VK_LEFT;
        if ((Unfold && !Open) || (Fold && Open)) Toggle(*R);
        // Both keys are used up on a row that folds, even if it is already in the wanted state, so
        // the list does not act on them as well.
        if (Unfold || Fold) Key = 0;
    };
    FEvents->OnClick = [this](vcl::TObject*) { EventChosen(); };
    FChoices->OnClick = [this](vcl::TObject*) {
        const int I = FChoices->GetItemIndex();
        if (I < 0) return;
        const std::string Name = FChoices->GetItems()->Get(I);
        const TRow* Row = FEditingEvent ? nullptr : ChosenRow();
        // tkMethod stands here for rows that take the chosen name as it is: events, members and
        // groups. A member's Prop is that of its set, so without this test "True" would be toggled
        // into the set as a member.
        const vcl::TTypeKind Kind =
            Row && !Row->IsGroup() && !Row->IsMember() ? Row->Prop->Kind() : vcl::tkMethod;
        if (Kind == vcl::tkList) {
            // A line of a string list is edited in the field; nothing changes yet.
            FValue->SetText(Name);
            return;
        }
        // For a set the click changes the text in the field, which Apply then writes as a whole.
        FValue->SetText(Kind == vcl::tkSet ? ToggledInSet(FValue->GetText(), Name) : Name);
        Apply();
    };
    FValue->OnKeyDown = [this](vcl::TObject*, win::WORD& Key, vcl::TShiftState) {
        if (Key != win::VK_RETURN) return;
        // Return is used up here; the field gets no further use of it.
        Key = 0;
        Apply();
    };
    FFind->OnChange = [this](vcl::TObject*) {
        // Only text that comes from the user or from GoToRow starts a search.
        if (FRefreshing) return;
        const std::string Want = win::AsciiLower(FFind->GetText());
        if (Want.empty()) return;
        // All rows are searched, folded ones too, and the first whose key starts with the text
        // wins. "fo" stops at the group Font, "font.n" goes on to Font.Name.
        for (const TRow& R : FAllRows)
            if (win::AsciiLower(R.Key()).rfind(Want, 0) == 0) {
                // The rows it lies below unfold.
                const std::string Key = R.Key();
                for (const TRow& Above : FAllRows)
                    if (Above.Expandable() && Key.size() > Above.Key().size() &&
                        Key.compare(0, Above.Key().size() + 1, Above.Key() + ".") == 0)
                        FExpanded.insert(Above.Key());
                ShowRows(Key);
                return;
            }
        // Events are reached only when no property matches.
        for (std::size_t I = 0; I < FEventRows.size(); ++I)
            if (win::AsciiLower(FEventRows[I].Path).rfind(Want, 0) == 0) {
                FEvents->SetItemIndex(static_cast<int>(I));
                EventChosen();
                return;
            }
    };
}

bool TPropertyPanel::TRow::Expandable() const {
    // The order of the tests matters: a group row has no Prop to ask. The member rows share their
    // set's Prop and must not fold themselves.
    return IsGroup() || (!IsMember() && Prop->Kind() == vcl::tkSet);
}

void TPropertyPanel::CollectRows() {
    FAllRows.clear();
    FEventRows.clear();
    const std::vector<vcl::TComponent*>& Sel = FDesigner.GetSelection();
    // With nothing selected both lists stay empty.
    if (Sel.empty()) return;
    std::vector<std::pair<std::string, const vcl::TPropInfo*>> Common;
    // The rows start from the first selected component, and the others can only take rows away.
    // Prop stays that of the first one, whose values are also the ones shown.
    AddRows(Sel.front(), "", 0, Common);
    // Only what every selected component has, of the same kind.
    for (std::size_t I = 1; I < Sel.size(); ++I) {
        std::vector<std::pair<std::string, const vcl::TPropInfo*>> Other;
        AddRows(Sel[I], "", 0, Other);
        std::erase_if(Common, [&](const auto& Row) {
            return std::none_of(Other.begin(), Other.end(), [&](const auto& O) {
                return O.first == Row.first && O.second->Kind() == Row.second->Kind();
            });
        });
    }
    // Sorting also puts all paths with the same prefix next to each other, which the group rows
    // below rely on: each group then starts once.
    std::sort(Common.begin(), Common.end(), [](const auto& A, const auto& B) {
        return win::AsciiLower(A.first) < win::AsciiLower(B.first);
    });
    vcl::TPropContext Ctx;
    Ctx.Root = FDesigner.GetForm();
    std::string Group; // the dotted prefix of the rows before
    for (const auto& [Path, Prop] : Common) {
        // T.Instance is the object that holds the last step, for Font.Name the font, and it is the
        // one asked whether the value is stored. Only the first selected component is asked.
        const vcl::TPropTarget T = vcl::FindPropPath(Sel.front(), Path);
        const bool IsDefault = !T.Prop->IsStored(T.Instance, Ctx);
        // Events leave before the group logic, so they are listed flat under their full path and
        // do not affect Group.
        if (Prop->Kind() == vcl::tkMethod) {
            FEventRows.push_back({Path, Prop, IsDefault, 0, {}});
            continue;
        }
        // A group row before the first row of each sub-object.
        const std::size_t LastDot = Path.rfind('.');
        const std::string Prefix = LastDot == std::string::npos ? std::string() : Path.substr(0, LastDot);
        if (Prefix != Group) {
            // Adds a row for each step of Prefix that the rows before have not opened yet. Coming
            // from no group, "A.B" adds A at depth 0 and A.B at depth 1; coming from A, or from
            // A.C, it adds only A.B.
            int Depth = 0;
            for (std::size_t Dot = Prefix.find('.'); !Prefix.empty();
                 Dot = Prefix.find('.', Dot + 1), ++Depth) {
                const std::string Step = Prefix.substr(0, Dot);
                if (Group.compare(0, Step.size() + 1, Step + ".") != 0 && Group != Step)
                    FAllRows.push_back({Step, nullptr, true, Depth, {}});
                // The last step was the whole Prefix, so there is no dot left to look for.
                if (Dot == std::string::npos) break;
            }
            Group = Prefix;
        }
        // The number of dots is the depth: Font.Name has 1 and sits below the group Font at 0.
        const int Depth = static_cast<int>(std::count(Path.begin(), Path.end(), '.'));
        FAllRows.push_back({Path, Prop, IsDefault, Depth, {}});
        // Each possible member gets a row one level deeper with the Path of the set; only the last
        // field, the member's name, tells them apart.
        if (Prop->Kind() == vcl::tkSet)
            if (const vcl::TEnumInfo* E = Prop->EnumInfo())
                for (int I = 0; I < E->Count(); ++I)
                    FAllRows.push_back({Path, Prop, IsDefault, Depth + 1, E->Name(I)});
    }
}

const TPropertyPanel::TRow* TPropertyPanel::ChosenRow() const {
    // The pointer leads into FRows and holds only until ShowRows fills that anew. It is null when
    // no row is chosen.
    const int I = FProps->GetItemIndex();
    return I >= 0 && I < static_cast<int>(FRows.size()) ? &FRows[static_cast<std::size_t>(I)] : nullptr;
}

void TPropertyPanel::Toggle(const TRow& R) {
    // Copied first, since R may be an element of FRows, which ShowRows clears.
    const std::string Key = R.Key();
    // erase returns 0 for a key that was not there, which means the row was folded and now
    // unfolds.
    if (!FExpanded.erase(Key)) FExpanded.insert(Key);
    ShowRows(Key);
}

void TPropertyPanel::ShowRows(const std::string& ChosenKey) {
    // Put back at the end rather than set to false, because Refresh calls this with the flag
    // already set.
    const bool Was = FRefreshing;
    FRefreshing = true;
    vcl::TComponent* First = FDesigner.GetSelection().empty() ? nullptr : FDesigner.GetSelection().front();
    FRows.clear();
    int FoldedBelow = -1; // the depth of a folded row whose rows are hidden
    for (const TRow& R : FAllRows) {
        // With Font folded at depth 0, Font.Name and all else deeper than 0 is skipped; the next
        // row at depth 0 ends the skipping and is tested itself.
        if (FoldedBelow >= 0 && R.Depth > FoldedBelow) continue;
        FoldedBelow = R.Expandable() && !FExpanded.count(R.Key()) ? R.Depth : -1;
        FRows.push_back(R);
    }
    vcl::TStrings* Items = FProps->GetItems();
    Items->BeginUpdate();
    Items->Clear();
    int Chosen = -1;
    for (const TRow& R : FRows) {
        std::string Text = std::string(static_cast<std::size_t>(2 * R.Depth), ' ');
        if (R.Expandable()) Text += FExpanded.count(R.Key()) ? "- " : "+ ";
        Text += LastStep(R.Key());
        if (!R.IsGroup()) {
            std::string Value;
            // A value that cannot be read shows its error in parentheses, and the other rows still
            // appear.
            try {
                Value = R.IsMember()
                            ? (HasMember(vcl::GetPropText(First, R.Path), R.Member) ? "True" : "False")
                            : RowValue(First, R.Path, *R.Prop);
            } catch (const std::exception& E) {
                Value = std::string("(") + E.what() + ")";
            }
            Text += " = " + Value;
        }
        // The count before Add is the index this row is about to get.
        if (R.Key() == ChosenKey) Chosen = Items->GetCount();
        Items->Add(Text);
    }
    Items->EndUpdate();
    FRefreshing = Was;
    // An empty key, or one hidden in a folded row, leaves no row chosen, and the value field is
    // then left as it is.
    if (Chosen >= 0) {
        FProps->SetItemIndex(Chosen);
        RowChosen();
    }
}

void TPropertyPanel::Refresh() {
    FRefreshing = true;
    // The row being edited stays chosen by its name, showing the new selection's value.
    const bool WasEvent = FEditingEvent;
    // A reference to the rows that CollectRows and ShowRows are about to replace, so the key is
    // copied out before either runs.
    const std::vector<TRow>& OldRows = WasEvent ? FEventRows : FRows;
    const int OldIndex = (WasEvent ? FEvents : FProps)->GetItemIndex();
    const std::string Chosen = OldIndex >= 0 && OldIndex < static_cast<int>(OldRows.size())
                                   ? OldRows[static_cast<std::size_t>(OldIndex)].Key()
                                   : std::string();
    CollectRows();
    vcl::TComponent* First = FDesigner.GetSelection().empty() ? nullptr : FDesigner.GetSelection().front();
    auto Fill = [&](vcl::TListBox* List, const std::vector<TRow>& Rows) {
        List->GetItems()->BeginUpdate();
        List->GetItems()->Clear();
        for (const TRow& R : Rows) {
            std::string Value;
            try {
                Value = RowValue(First, R.Path, *R.Prop);
            } catch (const std::exception& E) {
                Value = std::string("(") + E.what() + ")";
            }
            List->GetItems()->Add(R.Path + " = " + Value);
        }
        List->GetItems()->EndUpdate();
    };
    Fill(FEvents, FEventRows);
    // While an event is edited no property row may be chosen again, because RowChosen would turn
    // FEditingEvent off.
    ShowRows(WasEvent ? std::string() : Chosen);
    // An event the new selection does not have is simply no longer chosen.
    for (std::size_t I = 0; I < FEventRows.size() && WasEvent && !Chosen.empty(); ++I)
        if (FEventRows[I].Path == Chosen) {
            FEvents->SetItemIndex(static_cast<int>(I));
            EventChosen();
            break;
        }
    FRefreshing = false;
}

void TPropertyPanel::GoToRow(const std::string& Path) {
    // Works through the find field's OnChange, so a row that starts with Path is enough, its
    // parents unfold, and properties come before events.
    FFind->SetText(Path);
}

void TPropertyPanel::RowChosen() {
    const TRow* Chosen = ChosenRow();
    if (!Chosen) return;
    // Only one of the two lists has a chosen row at a time; EventChosen does the reverse. Apply
    // uses FEditingEvent to know which list to read.
    FEditingEvent = false;
    FEvents->SetItemIndex(-1);
    const TRow& R = *Chosen;
    FChoices->GetItems()->Clear();
    FColorChoices =
        !R.IsGroup() && !R.IsMember() && R.Prop->Kind() == vcl::tkInteger && EndsWith(R.Path, "Color");
    FEditLines->SetEnabled(false);
    if (FFontPicker) FFontPicker->SetVisible(false);
    FChoices->SetVisible(true);
    Report("");
    // A group has no Prop, so it must be done with before anything below reads one.
    if (R.IsGroup()) {
        FValue->SetText("");
        return;
    }
    if (R.IsMember()) {
        // The field shows whether this one member is in the set, not the text of the set.
        FValue->SetText(HasMember(vcl::GetPropText(FDesigner.GetSelection().front(), R.Path), R.Member)
                            ? "True"
                            : "False");
        FChoices->GetItems()->Add("False");
        FChoices->GetItems()->Add("True");
        return;
    }
    std::string Text = vcl::GetPropText(FDesigner.GetSelection().front(), R.Path);
    // A bitmap takes the name of a BMP file to load; an empty name empties it.
    // A string list shows its lines below, one to choose and edit at a time.
    if (R.Prop->Kind() == vcl::tkBinary || R.Prop->Kind() == vcl::tkList) Text.clear();
    // Strings are edited as they read, without the quotes of form notation.
    if (R.Prop->Kind() == vcl::tkString || R.Prop->Kind() == vcl::tkChar) {
        // 'Hello' in form notation is edited as Hello, and Apply puts the quotes back. Text that
        // does not parse stays as it was read.
        try {
            Text = vcl::ParseValue(Text).Str;
        } catch (const std::exception&) {
        }
    }
    if (IsShortCut(R.Path, *R.Prop)) Text = ShortCutText(Text);
    FValue->SetText(Text);
    FEditLines->SetEnabled(R.Prop->Kind() == vcl::tkList);
    if (FFontPicker && IsFontName(R.Path)) {
        const bool Was = FRefreshing;
        // Setting the picker's text can fire its change event; with the flag set, FontPicked
        // ignores it instead of applying the value again.
        FRefreshing = true;
        vcl::SetPropText(FFontPicker, "Text", vcl::QuoteString(Text));
        FRefreshing = Was;
        FChoices->SetVisible(false);
        FFontPicker->SetVisible(true);
        return;
    }
    // For a string list the choices are its lines in order, so the index chosen here is the line
    // number that Apply passes to EditedLines.
    for (const std::string& Name : R.Prop->Kind() == vcl::tkList
                                       ? LinesOf(FDesigner.GetSelection().front(), R.Path)
                                       : ChoicesOf(R.Path, *R.Prop, FDesigner.GetForm()))
        FChoices->GetItems()->Add(Name);
}

void TPropertyPanel::EventChosen() {
    const int I = FEvents->GetItemIndex();
    if (I < 0 || I >= static_cast<int>(FEventRows.size())) return;
    FEditingEvent = true;
    FProps->SetItemIndex(-1);
    const TRow& R = FEventRows[static_cast<std::size_t>(I)];
    vcl::TComponent* First = FDesigner.GetSelection().front();
    std::string Text = vcl::GetPropText(First, R.Path);
    const bool Own = HasOwnHandler(First, R.Path);
    FValue->SetText(Text == "nil" || Own ? std::string() : Text);
    FEditLines->SetEnabled(false);
    FChoices->GetItems()->Clear();
    // Choosing a row drops a pending confirmation, so the two presses of Return have to follow
    // each other on the same event.
    FReplaceConfirmed.clear();
    Report(Own ? R.Path + " runs " + First->GetName() + "'s own handler; a handler named here replaces it"
               : "");
}

void TPropertyPanel::Apply() {
    const std::vector<TRow>& Rows = FEditingEvent ? FEventRows : FRows;
    int I = (FEditingEvent ? FEvents : FProps)->GetItemIndex();
    if (I < 0 || I >= static_cast<int>(Rows.size())) {
        // No row chosen: the one the find field names exactly, else a word why nothing happened.
        const std::string Named = win::AsciiLower(FFind->GetText());
        // Needs the whole key, unlike the search while typing, and looks only at rows that are not
        // folded away.
        const auto Found = std::find_if(FRows.begin(), FRows.end(),
                                        [&](const TRow& R) { return win::AsciiLower(R.Key()) == Named; });
        if (FEditingEvent || Named.empty() || Found == FRows.end()) {
            Report("No property is chosen: choose one in the list or name it in the find field, then press "
                   "Return again");
            return;
        }
        // Kept aside because ShowRows leads to RowChosen, which overwrites the field with the
        // current value.
        const std::string Text = FValue->GetText();
        ShowRows(Found->Key());
        FValue->SetText(Text);
        // Rows is still FRows here, now filled anew, so the index has to be read again.
        I = FProps->GetItemIndex();
        if (I < 0 || I >= static_cast<int>(FRows.size())) return;
    }
    // A copy, because applying a value may refresh the panel and replace the rows while R is still
    // needed, also by the error path.
    const TRow R = Rows[static_cast<std::size_t>(I)];
    if (R.IsGroup()) return;
    std::string Text = FValue->GetText();
    try {
        if (FEditingEvent) {
            vcl::TComponent* Own = nullptr;
            for (vcl::TComponent* C : FDesigner.GetSelection())
                if (!Own && HasOwnHandler(C, R.Path)) Own = C;
            // The component's own handler goes only when asked twice, and
            // never for an empty name.
            if (Own && (Text.empty() || FReplaceConfirmed != R.Path + "=" + Text)) {
                if (!Text.empty()) FReplaceConfirmed = R.Path + "=" + Text;
                Report(Text.empty() ? R.Path + " keeps " + Own->GetName() + "'s own handler"
                                    : R.Path + " runs " + Own->GetName() +
                                          "'s own handler: press Return again to replace it with " + Text);
                return;
            }
            FReplaceConfirmed.clear();
            FDesigner.BindEvent(R.Path, Text);
        } else if (R.IsMember()) {
            // Case does not matter, but anything other than true or false is refused.
            const bool On = win::AsciiLower(Text) == "true";
            if (!On && win::AsciiLower(Text) != "false")
                throw vcl::EPropertyError("'" + Text + "' is not True or False");
            const std::string Set = vcl::GetPropText(FDesigner.GetSelection().front(), R.Path);
            // Nothing is written when the member is already as wanted. Otherwise the whole set is
            // written back with this one member changed.
            if (On != HasMember(Set, R.Member)) FDesigner.SetProperty(R.Path, ToggledInSet(Set, R.Member));
        } else if (R.Prop->Kind() == vcl::tkList) {
            vcl::TComponent* First = FDesigner.GetSelection().front();
            FDesigner.SetProperty(R.Path,
                                  EditedLines(LinesOf(First, R.Path), FChoices->GetItemIndex(), Text));
            // The lines are read back from the component. Refilling also leaves no line chosen, so
            // the next Return adds a line instead of replacing one.
            FChoices->GetItems()->Clear();
            for (const std::string& Line : LinesOf(First, R.Path))
                FChoices->GetItems()->Add(Line);
            FValue->SetText("");
        } else if (R.Prop->Kind() == vcl::tkBinary && BitmapOf(FDesigner.GetSelection().front(), R.Path)) {
            // Cuts off ".Data", as BitmapOf does, so "UpGlyph.Data" is loaded as UpGlyph.
            FDesigner.LoadBitmap(R.Path.substr(0, R.Path.size() - 5), Text);
        } else {
            const vcl::TTypeKind Kind = R.Prop->Kind();
            // Comes before the number check, since Ctrl+S passes it only once it has become a
            // number.
            if (IsShortCut(R.Path, *R.Prop)) Text = ShortCutNumber(Text);
            if (Kind == vcl::tkInteger || Kind == vcl::tkFloat) {
                // The form notation's own complaint names no value the user would know.
                vcl::TFormValue V;
                // Parsed only to give a clearer message; the value itself is dropped and
                // SetProperty gets the text.
                try {
                    V = vcl::ParseValue(Text);
                } catch (const std::exception&) {
                    throw vcl::EPropertyError(
                        "'" + Text + "' is not a valid " +
                        (Kind == vcl::tkFloat ? "floating-point value" : "integer value"));
                }
                (void)V;
            }
            // Puts back the quotes that RowChosen took off for editing.
            if (R.Prop->Kind() == vcl::tkString || R.Prop->Kind() == vcl::tkChar)
                Text = vcl::QuoteString(Text);
            FDesigner.SetProperty(R.Path, Text);
        }
        Report("");
    } catch (const std::exception& E) {
        // The old value stays; the field shows it again.
        Report(std::string(R.Path) + ": " + E.what());
        // Events and binary rows match neither branch, so the typed handler or file name stays in
        // the field to be corrected.
        if (R.IsMember())
            FValue->SetText(HasMember(vcl::GetPropText(FDesigner.GetSelection().front(), R.Path), R.Member)
                                ? "True"
                                : "False");
        else if (!FEditingEvent && R.Prop->Kind() != vcl::tkBinary)
            FValue->SetText(IsShortCut(R.Path, *R.Prop)
                                ? ShortCutText(vcl::GetPropText(FDesigner.GetSelection().front(), R.Path))
                                : vcl::GetPropText(FDesigner.GetSelection().front(), R.Path));
    }
}

void TPropertyPanel::EditLines() {
    const TRow* Chosen = FEditingEvent ? nullptr : ChosenRow();
    if (!Chosen || Chosen->IsGroup() || Chosen->Prop->Kind() != vcl::tkList) return;
    // Copied, because the chosen row may be replaced before its path is used for the last time.
    const TRow R = *Chosen;
    std::vector<std::string> Lines = LinesOf(FDesigner.GetSelection().front(), R.Path);
    // The editor works on this local list, so when it returns false the component has not been
    // touched.
    if (!TStringsEditor::Edit(R.Path, Lines)) return;
    try {
        FDesigner.SetProperty(R.Path, LinesText(std::move(Lines)));
        Report("");
    } catch (const std::exception& E) {
        Report(R.Path + ": " + E.what());
    }
}

void TPropertyPanel::FontPicked() {
    // Does nothing while the panel itself sets the picker's text, or when the chosen row is not a
    // font name.
    const TRow* R = FEditingEvent || FRefreshing ? nullptr : ChosenRow();
    if (!R || R->IsGroup() || !IsFontName(R->Path)) return;
    const std::string Name = vcl::ParseValue(vcl::GetPropText(FFontPicker, "Text")).Str;
    // What is being typed is applied once it names a face of the list.
    bool Known = false;
    // While typing, "Cou" matches no face and is left alone; "Courier" is applied if the list has
    // it. Case counts here.
    for (const vcl::TFormValue& Item :
         vcl::ParseValue(vcl::GetPropText(FFontPicker, "Items.Strings")).Items) {
        std::string Face = Item.Str;
        // A face may carry a "*" at its end in the picker's list, which is not part of its name.
        if (EndsWith(Face, "*")) Face.pop_back();
        Known = Known || Face == Name;
    }
    if (!Known) return;
    // Goes through the value field, so that a picked font is checked, quoted and reported like a
    // typed one.
    FValue->SetText(Name);
    Apply();
}

void TPropertyPanel::Report(const std::string& Text) {
    // An empty Text clears the message, which is how a success removes the complaint before it.
    FMessage = Text;
    FMessageLabel->SetCaption(Text);
}

} // namespace designer
