// SPDX-License-Identifier: MIT
// TPicture: one graphic of any picture class, and its stored Data.
#include "vcl/Picture.h"
#include "vcl/graphics/GraphicFiles.h"

#include "win/Ico.h"
#include "win/Jpeg.h"

#include <algorithm>
#include <cstring>

namespace vcl {

// Holds at most one graphic and replaces it as a whole, choosing its class from the first bytes of
// a file or from the class name in stored data. New graphics are filled completely before Take
// puts them in place, so a failed load keeps the present one. Take also links the graphic's
// OnChange to the picture's, so drawing on the graphic is reported by the picture. Graphics handed
// in from outside are copied, which leaves the caller's object with the caller.
VCL_PUBLISH(TPicture, TPersistent) {
    // An empty picture stores nothing.
    Published.Binary(
        "Data", [](TPicture& P) { return P.WriteData(); },
        [](TPicture& P, const std::vector<std::uint8_t>& Data) { P.ReadData(Data); });
}

namespace {

// The class a file image belongs to, by its first bytes; empty when unknown.
std::string ClassOfBytes(const std::vector<std::uint8_t>& Bytes) {
    static const std::uint8_t Png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (Bytes.size() >= 2 && Bytes[0] == 'B' && Bytes[1] == 'M') return "TBitmap";
    // The length is tested first, so memcmp does not read past the end of short data.
    if (Bytes.size() >= 8 && std::memcmp(Bytes.data(), Png, 8) == 0) return "TPngImage";
    if (win::IsJpegData(Bytes)) return "TJPEGImage";
    if (win::IsIcoData(Bytes)) return "TIcon";
    return {};
}

} // namespace

// The one list of classes a picture can hold: copying, loading and reading stored data all come
// through here. A class recognised by ClassOfBytes must be listed too, since LoadFromBytes uses
// the result without a null test.
std::unique_ptr<TGraphic> TPicture::CreateGraphic(const std::string& ClassName) {
    if (ClassName == "TBitmap") return std::make_unique<TBitmap>();
    if (ClassName == "TPngImage") return std::make_unique<TPngImage>();
    if (ClassName == "TIcon") return std::make_unique<TIcon>();
    if (ClassName == "TJPEGImage") return std::make_unique<TJPEGImage>();
    return nullptr;
}

TPicture::TPicture() = default;

// Unlinked first, so the graphic cannot call back into a picture that is being destroyed.
TPicture::~TPicture() {
    if (FGraphic) FGraphic->OnChange = nullptr;
}

void TPicture::Changed() {
    if (OnChange) OnChange(this);
}

// The old graphic is unlinked and then destroyed, so pointers got from GetGraphic or GetBitmap
// before this call are no longer valid. Changed runs last, when listeners can already see the new
// graphic.
void TPicture::Take(std::unique_ptr<TGraphic> Graphic) {
    if (FGraphic) FGraphic->OnChange = nullptr;
    FGraphic = std::move(Graphic);
    if (FGraphic) FGraphic->OnChange = [this](TObject*) { Changed(); };
    Changed();
}

// Setting the graphic already held does nothing, and clearing an empty picture raises no
// notification.
void TPicture::SetGraphic(TGraphic* Value) {
    if (Value == FGraphic.get()) return;
    if (!Value) {
        if (FGraphic) Take(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> Copy = CreateGraphic(Value->ClassName());
    if (!Copy) throw EInvalidGraphic("A picture cannot hold a " + Value->ClassName());
    Copy->Assign(Value);
    Take(std::move(Copy));
}

// Does not convert: a picture holding another class, or nothing, loses it for a new empty bitmap,
// and listeners are told.
TBitmap* TPicture::GetBitmap() {
    if (auto* B = dynamic_cast<TBitmap*>(FGraphic.get())) return B;
    Take(std::make_unique<TBitmap>());
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromBytes(const std::vector<std::uint8_t>& Bytes) {
    const std::string Class = ClassOfBytes(Bytes);
    if (Class.empty()) throw EInvalidGraphic("Unknown picture format: the data is no BMP, PNG, icon or JPEG");
    std::unique_ptr<TGraphic> Graphic = CreateGraphic(Class);
    Graphic->LoadFromBytes(Bytes);
    Take(std::move(Graphic));
}

void TPicture::LoadFromFile(const std::string& FileName) {
    const std::vector<std::uint8_t> Bytes = detail::ReadGraphicFile(FileName);
    try {
        LoadFromBytes(Bytes);
    } catch (const EInvalidGraphic& E) {
        throw EInvalidGraphic(FileName + ": " + E.what());
    }
}

void TPicture::SaveToFile(const std::string& FileName) {
    if (!FGraphic) throw EInvalidGraphicOperation("An empty picture cannot be saved to " + FileName);
    detail::WriteGraphicFile(FileName, FGraphic->SaveToBytes());
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
    } else if (auto* P = dynamic_cast<TPicture*>(Source)) {
        if (P != this) SetGraphic(P->GetGraphic());
    } else if (auto* G = dynamic_cast<TGraphic*>(Source)) {
        SetGraphic(G);
    } else {
        TPersistent::Assign(Source);
    }
}

void TPicture::ReadData(const std::vector<std::uint8_t>& Data) {
    if (Data.empty()) {
        SetGraphic(nullptr);
        return;
    }
    // One byte of length, then the name, then the graphic's own data. The name needs NameLength +
    // 1 bytes in all, so a length equal to the data size is already too long.
    const std::size_t NameLength = Data[0];
    if (NameLength == 0 || NameLength >= Data.size())
        throw EInvalidGraphic("Picture data does not begin with a graphic class name");
    const std::string Class(Data.begin() + 1, Data.begin() + 1 + static_cast<std::ptrdiff_t>(NameLength));
    std::unique_ptr<TGraphic> Graphic = CreateGraphic(Class);
    if (!Graphic) {
        // A name with spaces, control characters or bytes outside ASCII is kept out of the
        // message.
        const bool Printable =
            std::all_of(Class.begin(), Class.end(), [](char C) { return C > ' ' && C < 127; });
        throw EInvalidGraphic("Unknown picture format " +
                              (Printable ? "'" + Class + "'" : std::string("(unreadable name)")));
    }
    Graphic->ReadData(
        std::vector<std::uint8_t>(Data.begin() + 1 + static_cast<std::ptrdiff_t>(NameLength), Data.end()));
    Take(std::move(Graphic));
}

// For a bitmap the result is the byte 7, the seven letters of TBitmap and then what
// TBitmap::WriteData gives. An empty graphic is stored like no graphic, so its class is not kept.
std::vector<std::uint8_t> TPicture::WriteData() const {
    if (!FGraphic || FGraphic->GetEmpty()) return {};
    const std::string& Class = FGraphic->ClassName();
    std::vector<std::uint8_t> Out;
    Out.push_back(static_cast<std::uint8_t>(Class.size()));
    Out.insert(Out.end(), Class.begin(), Class.end());
    const std::vector<std::uint8_t> Own = FGraphic->WriteData();
    Out.insert(Out.end(), Own.begin(), Own.end());
    return Out;
}

} // namespace vcl
