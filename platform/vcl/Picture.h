// SPDX-License-Identifier: MIT
// Pictures: the PNG, icon and JPEG graphics beside TBitmap, and TPicture, which
// holds one graphic of any of these classes and stores it under its class name.
#pragma once

#include "vcl/Graphics.h"
#include "win/Bitmap.h"
#include "win/Export.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vcl {

/// Raised for an operation a graphic does not support (resizing a JPEG).
class VANTREL_API EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

/// A graphic read from a file image that it keeps: saved, it writes those bytes
/// back unchanged; drawn, it shows the decoded pixels, laid over the canvas by
/// their own transparency where they have one. Its size is the picture's.
class VANTREL_API TEncodedGraphic : public TGraphic {
public:
    ~TEncodedGraphic() override;

    /// From a graphic of the same class, or nullptr to empty it.
    void Assign(TPersistent* Source) override;

    int GetWidth() const override { return FDib.Width; }
    int GetHeight() const override { return FDib.Height; }
    /// The size comes from the image: changing it raises EInvalidGraphicOperation.
    void SetWidth(int Value) override;
    void SetHeight(int Value) override;
    bool GetEmpty() const override { return FBytes.empty(); }

    void LoadFromFile(const std::string& FileName) override;
    void SaveToFile(const std::string& FileName) override;
    void LoadFromBytes(const std::vector<std::uint8_t>& Bytes) override;
    std::vector<std::uint8_t> SaveToBytes() const override { return FBytes; }

    /// The decoded pixels (and alpha, where the image has one).
    const win::TDib& GetPixels() const { return FDib; }

protected:
    /// Decodes a file image, or returns false with a message in Error.
    virtual bool Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const = 0;
    void Draw(TCanvas* ACanvas, const TRect& R) override;

private:
    std::vector<std::uint8_t> FBytes;
    win::TDib FDib;
};

/// A PNG image, with its alpha channel.
class VANTREL_API TPngImage : public TEncodedGraphic {
    VCL_CLASS(TPngImage)
public:
    TPngImage() = default;

protected:
    bool Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const override;
};

/// An icon file; it shows its largest image, transparent where the mask says.
class VANTREL_API TIcon : public TEncodedGraphic {
    VCL_CLASS(TIcon)
public:
    TIcon() = default;

protected:
    bool Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const override;
};

/// A JPEG image. Its stored Data is a 4-byte little-endian length and the file.
class VANTREL_API TJPEGImage : public TEncodedGraphic {
    VCL_CLASS(TJPEGImage)
public:
    TJPEGImage() = default;

    void ReadData(const std::vector<std::uint8_t>& Data) override;
    std::vector<std::uint8_t> WriteData() const override;

protected:
    bool Decode(std::span<const std::uint8_t> Bytes, win::TDib& Out, std::string& Error) const override;
};

/// One graphic of any picture class, or none. Its stored Data is the graphic's
/// class name as a length-prefixed string ("\x07TBitmap") followed by the
/// graphic's own Data; reading refuses an unknown class or data that does not
/// decode, and keeps the graphic held before.
class VANTREL_API TPicture : public TPersistent {
    VCL_CLASS(TPicture)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* GetGraphic() const { return FGraphic.get(); }
    /// Holds a copy of Value (a new graphic of its class); nullptr empties.
    void SetGraphic(TGraphic* Value);
    /// The graphic as a bitmap: a picture that holds another kind of graphic,
    /// or none, is given an empty bitmap in its place, as the class library does.
    TBitmap* GetBitmap();
    int GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
    int GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

    /// Chooses the graphic class by the file's first bytes (BMP, PNG, icon, JPEG).
    void LoadFromFile(const std::string& FileName);
    void LoadFromBytes(const std::vector<std::uint8_t>& Bytes);
    /// Raises EInvalidGraphicOperation for an empty picture.
    void SaveToFile(const std::string& FileName);

    /// From a TPicture, a TGraphic (copied) or nullptr (emptied).
    void Assign(TPersistent* Source) override;

    /// The stored form of the Data property (see the class comment); empty data
    /// empties the picture.
    void ReadData(const std::vector<std::uint8_t>& Data);
    std::vector<std::uint8_t> WriteData() const;

    /// A new graphic of a picture class by its name; nullptr for another name.
    static std::unique_ptr<TGraphic> CreateGraphic(const std::string& ClassName);

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    void Take(std::unique_ptr<TGraphic> Graphic);

    std::unique_ptr<TGraphic> FGraphic;
};

} // namespace vcl
