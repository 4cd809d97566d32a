// SPDX-License-Identifier: MIT
// TEncodedGraphic and the graphics built on it: PNG images, icons and JPEG
// images, each kept as the file image it was read from.
#include "vcl/Picture.h"
#include "vcl/graphics/GraphicFiles.h"

#include "win/Gdi.h"
#include "win/Ico.h"
#include "win/Jpeg.h"
#include "win/Png.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace vcl {

// Keeps an image in two forms: the encoded bytes as read, used for saving, and a decoded bitmap,
// used for drawing. Loading passes through LoadFromBytes, which calls the Decode of the concrete
// class and replaces both forms together, so they always describe the same picture. TJPEGImage
// adds a length-prefixed form through ReadData and WriteData.
VCL_PUBLISH(TPngImage, TPersistent) {}
VCL_PUBLISH(TIcon, TPersistent) {}
VCL_PUBLISH(TJPEGImage, TPersistent) {}

namespace detail {

std::vector<std::uint8_t> ReadGraphicFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    if (!In) throw EInvalidGraphic("Cannot open file " + FileName);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

void WriteGraphicFile(const std::string& FileName, const std::vector<std::uint8_t>& Bytes) {
    std::FILE* F = std::fopen(FileName.c_str(), "wb");
    if (!F) throw EInvalidGraphic("Cannot create file " + FileName);
    bool Ok = std::fwrite(Bytes.data(), 1, Bytes.size(), F) == Bytes.size();
    // The close is tested as well, since buffered bytes may only reach the disk then. It stands
    // before Ok so that the file is closed even after a failed write.
    Ok = std::fclose(F) == 0 && Ok;
    if (!Ok) throw EInvalidGraphic("Cannot write file " + FileName);
}

} // namespace detail

TEncodedGraphic::~TEncodedGraphic() = default;

// Null empties the graphic, and announces a change only if there was something to clear.
void TEncodedGraphic::Assign(TPersistent* Source) {
    if (!Source) {
        if (FBytes.empty()) return;
        FBytes.clear();
        FDib = win::TDib{};
        Changed();
        return;
    }
    if (Source == this) return;
    // The class must match exactly, because the bytes are in that class's format. Both forms are
    // copied, so nothing is decoded again.
    if (Source->ClassInfo() == ClassInfo()) {
        auto* G = static_cast<TEncodedGraphic*>(Source);
        FBytes = G->FBytes;
        FDib = G->FDib;
        SetTransparent(G->GetTransparent());
        Changed();
        return;
    }
    TGraphic::Assign(Source);
}

// Setting the current size is accepted; any other value throws, since the size comes from the
// encoded data.
void TEncodedGraphic::SetWidth(int Value) {
    if (Value != GetWidth()) throw EInvalidGraphicOperation("Cannot change the size of a " + ClassName());
}

void TEncodedGraphic::SetHeight(int Value) {
    if (Value != GetHeight()) throw EInvalidGraphicOperation("Cannot change the size of a " + ClassName());
}

void TEncodedGraphic::LoadFromBytes(const std::vector<std::uint8_t>& Bytes) {
    // Decoding goes into locals, so invalid data throws and leaves the previous image untouched.
    win::TDib Dib;
    std::string Error;
    if (!Decode(Bytes, Dib, Error)) throw EInvalidGraphic(ClassName() + " data is not valid: " + Error);
    FBytes = Bytes;
    FDib = std::move(Dib);
    Changed();
}

void TEncodedGraphic::LoadFromFile(const std::string& FileName) {
    // Reading stays outside the try because its error already names the file.
    const std::vector<std::uint8_t> Bytes = detail::ReadGraphicFile(FileName);
    try {
        LoadFromBytes(Bytes);
    } catch (const EInvalidGraphic& E) {
        throw EInvalidGraphic(FileName + ": " + E.what());
    }
}

void TEncodedGraphic::SaveToFile(const std::string& FileName) {
    // The kept bytes are written without encoding again, so saving loses no quality.
    detail::WriteGraphicFile(FileName, FBytes);
}

void TEncodedGraphic::Draw(TCanvas* ACanvas, const TRect& R) {
    if (GetEmpty()) return;
    win::StretchDib(ACanvas->GetHandle(), R.left, R.top, R.right - R.left, R.bottom - R.top, FDib);
}

bool TPngImage::Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const {
    return win::ReadPng(Bytes, Out, Error);
}

bool TIcon::Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const {
    return win::ReadIco(Bytes, Out, Error);
}

bool TJPEGImage::Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const {
    return win::ReadJpeg(Bytes, Out, Error);
}

void TJPEGImage::ReadData(const std::vector<std::uint8_t>& Data) {
    if (Data.size() < 4) throw EInvalidGraphic("TJPEGImage data is too short");
    const std::uint32_t Length =
        Data[0] | (Data[1] << 8) | (Data[2] << 16) | (static_cast<std::uint32_t>(Data[3]) << 24);
    // Missing and surplus bytes are both refused. A 10-byte image needs 14 bytes here, starting 0A
    // 00 00 00.
    if (Length != Data.size() - 4)
        throw EInvalidGraphic("TJPEGImage data announces " + std::to_string(Length) + " bytes and holds " +
                              std::to_string(Data.size() - 4));
    LoadFromBytes(std::vector<std::uint8_t>(Data.begin() + 4, Data.end()));
}

// Writes the layout that ReadData expects, the length with its lowest byte first: 300 bytes gives
// 2C 01 00 00 before the image.
std::vector<std::uint8_t> TJPEGImage::WriteData() const {
    const std::vector<std::uint8_t> Bytes = SaveToBytes();
    const auto Length = static_cast<std::uint32_t>(Bytes.size());
    std::vector<std::uint8_t> Out(4);
    for (int I = 0; I < 4; ++I)
        Out[static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(Length >> (8 * I));
    Out.insert(Out.end(), Bytes.begin(), Bytes.end());
    return Out;
}

} // namespace vcl
