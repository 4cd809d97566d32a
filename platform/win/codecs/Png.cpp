// SPDX-License-Identifier: MIT
// PNG output through libpng. libpng reports errors by longjmp, so the encoder
// runs in a function holding only plain data: every C++ object it uses is
// made and destroyed by the caller, outside the jump's reach.
#include "win/Png.h"

#include "win/Bitmap.h"
#include "win/Files.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace win {

namespace {

// Writes pictures as 24-bit RGB PNG files and reads PNG data into a TDib. The handle and surface
// overloads of WritePng end in the one that takes a pixel view, which clips the area, fills a
// TPngJob and passes it to EncodePng. The job doubles as libpng's error pointer, so OnPngError can
// leave its text there before jumping back into EncodePng. The two readers use libpng's simplified
// interface and part ways on transparency: ReadPngFile blends it into a ground colour, while
// ReadPng keeps it in Out.Alpha.
struct TPngJob {
    FILE* File;
    const std::uint32_t* Pixels;
    // Counted in pixels, not bytes, since it is added to a uint32_t pointer; it exceeds Width when
    // just part of a row is written.
    int Stride;
    int Width;
    int Height;
    std::uint8_t* Row; // Width * 3 bytes
    char Message[256];
};

// libpng requires that an error handler does not return. The jump lands at the setjmp in
// EncodePng, which then returns false with this text.
void OnPngError(png_structp Png, png_const_charp Message) {
    auto* job = static_cast<TPngJob*>(png_get_error_ptr(Png));
    std::snprintf(job->Message, sizeof job->Message, "%s", Message ? Message : "libpng error");
    png_longjmp(Png, 1);
}

// An empty handler rather than a null one, because libpng prints warnings to stderr when it is
// given none.
void OnPngWarning(png_structp, png_const_charp) {}

// Returns true on success; Job.Message says why otherwise.
bool EncodePng(TPngJob& Job) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Job, OnPngError, OnPngWarning);
    if (!png) {
        std::snprintf(Job.Message, sizeof Job.Message, "cannot create the PNG encoder");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(Job.Message, sizeof Job.Message, "cannot create the PNG encoder");
        return false;
    }
    // Reached a second time, with a nonzero result, when OnPngError jumps. png and info are set
    // before this point and left alone until cleanup, so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, Job.File);
    png_set_IHDR(png, info, static_cast<png_uint_32>(Job.Width), static_cast<png_uint_32>(Job.Height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < Job.Height; ++y) {
        const std::uint32_t* src = Job.Pixels + static_cast<std::size_t>(y) * Job.Stride;
        for (int x = 0; x < Job.Width; ++x) {
            // Pixels are 0xRRGGBB words and PNG wants the bytes in R, G, B order: 0x00112233
            // becomes 11 22 33. The top byte is dropped.
            Job.Row[3 * x] = static_cast<std::uint8_t>((src[x] >> 16) & 0xFF);
            Job.Row[3 * x + 1] = static_cast<std::uint8_t>((src[x] >> 8) & 0xFF);
            Job.Row[3 * x + 2] = static_cast<std::uint8_t>(src[x] & 0xFF);
        }
        png_write_row(png, Job.Row);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& Path, const TPixelView& Pixels, const RECT* Area, std::string& Error) {
    RECT r{0, 0, Pixels.Width, Pixels.Height};
    if (Area)
        r = RECT{std::max(Area->left, 0), std::max(Area->top, 0), std::min(Area->right, Pixels.Width),
                 std::min(Area->bottom, Pixels.Height)};
    // Clipping turns an area outside the picture into an empty or reversed one, caught here. On a
    // 16 x 16 picture {-5, 0, 20, 10} becomes {0, 0, 16, 10}, while {20, 0, 30, 10} becomes {20,
    // 0, 16, 10} and is refused.
    if (!Pixels.Pixels || r.right <= r.left || r.bottom <= r.top) {
        Error = "PNG: nothing to write (empty area)";
        return false;
    }
    // Encoded in memory, then written in one step: a failed save keeps the old picture.
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* f = ::open_memstream(&buffer, &length);
    if (!f) {
        Error = "PNG: cannot encode " + Path + ": " + std::strerror(errno);
        return false;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(r.right - r.left) * 3);
    // The pixel pointer starts at the area's top left corner while the stride stays that of the
    // whole view: top 2, left 5 and stride 100 give an offset of 205.
    TPngJob job{f,
                Pixels.Pixels + static_cast<std::size_t>(r.top) * Pixels.Stride + r.left,
                Pixels.Stride,
                r.right - r.left,
                r.bottom - r.top,
                row.data(),
                {}};
    bool ok = EncodePng(job);
    // Closing flushes the stream and makes buffer and length final, so it must come before either
    // is used. A close failure is reported just when encoding succeeded, which keeps an earlier
    // message.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        std::snprintf(job.Message, sizeof job.Message, "out of memory");
    }
    if (!ok) {
        std::free(buffer);
        Error = "PNG: " + std::string(job.Message) + " (" + Path + ")";
        return false;
    }
    std::string why;
    ok = WriteFileAtomic(Path, std::string_view(buffer, length), why);
    std::free(buffer);
    if (!ok) Error = "PNG: " + why;
    return ok;
}

bool WritePng(const std::string& Path, const TSurface& Surface, const RECT* Area, std::string& Error) {
    return WritePng(Path, Surface.View(), Area, Error);
}

// Fails when the handle has no surface, before anything is encoded.
bool WritePng(const std::string& Path, HBITMAP Bitmap, const RECT* Area, std::string& Error) {
    TSurface* s = GetBitmapSurface(Bitmap);
    if (!s) {
        Error = "PNG: invalid bitmap handle";
        return false;
    }
    return WritePng(Path, *s, Area, Error);
}

// Compares the eight signature bytes and nothing after them. A file that cannot be opened or is
// shorter than that gives false.
bool IsPngFile(const std::string& Path) {
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    FILE* F = std::fopen(Path.c_str(), "rb");
    if (!F) return false;
    unsigned char Head[8] = {};
    const bool Read = std::fread(Head, 1, sizeof Head, F) == sizeof Head;
    std::fclose(F);
    return Read && std::memcmp(Head, Signature, sizeof Head) == 0;
}

bool ReadPngFile(const std::string& Path, TDib& Out, std::string& Error) {
    // The simplified interface of libpng reports errors by result, not by jump.
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    // libpng expects the structure zeroed and the version set before the begin call.
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&Image, Path.c_str())) {
        Error = Path + ": PNG: " + Image.message;
        return false;
    }
    if (Image.width == 0 || Image.height == 0 || Image.width > 32767 || Image.height > 32767) {
        png_image_free(&Image);
        Error = Path + ": PNG: a picture of " + std::to_string(Image.width) + " x " +
                std::to_string(Image.height) + " pixels is refused";
        return false;
    }
    // Asks libpng to convert whatever the file holds to four 8-bit channels, so the loop below can
    // step 4 bytes per pixel.
    Image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> Rgba(PNG_IMAGE_SIZE(Image));
    if (!png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr)) {
        Error = Path + ": PNG: " + Image.message;
        png_image_free(&Image);
        return false;
    }
    const int W = static_cast<int>(Image.width), H = static_cast<int>(Image.height);
    // The first pixel of the last row is the ground for transparent parts. For a 4 x 3 picture it
    // sits at byte 2 * 4 * 4 = 32. Its own alpha is not looked at.
    const std::uint8_t* Ground = &Rgba[static_cast<std::size_t>(H - 1) * W * 4];
    Out.Width = W;
    Out.Height = H;
    Out.BitsPerPixel = 24;
    Out.Palette.clear();
    Out.Pixels.resize(static_cast<std::size_t>(W) * H);
    for (std::size_t I = 0; I < Out.Pixels.size(); ++I) {
        const std::uint8_t* P = &Rgba[I * 4];
        // Mixes one channel by alpha, adding 127 to round to nearest. A value of 200 at alpha 128
        // over 100 gives (25600 + 12700 + 127) / 255 = 150; alpha 0 gives the ground and 255 the
        // pixel itself.
        auto Over = [&](int C) {
            return static_cast<std::uint32_t>((P[C] * P[3] + Ground[C] * (255 - P[3]) + 127) / 255);
        };
        Out.Pixels[I] = Over(0) << 16 | Over(1) << 8 | Over(2);
    }
    return true;
}

bool ReadPng(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error) {
    png_image Image;
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
    if (Data.empty() || !png_image_begin_read_from_memory(&Image, Data.data(), Data.size())) {
        Error = std::string("PNG: ") + (Data.empty() ? "no data" : Image.message);
        return false;
    }
    // Held in 64 bits so that W * H cannot overflow, and checked before the pixel buffer is
    // allocated.
    const std::uint64_t W = Image.width, H = Image.height;
    if (W == 0 || H == 0 || W > static_cast<std::uint64_t>(MaxBmpSide) ||
        H > static_cast<std::uint64_t>(MaxBmpSide) || W * H > MaxBmpPixels) {
        png_image_free(&Image);
        Error = "PNG: a picture of " + std::to_string(W) + " x " + std::to_string(H) + " pixels is refused";
        return false;
    }
    // Must be read before the next line overwrites the file's own format with the requested one.
    const bool HasAlpha = (Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    Image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> Rgba(static_cast<std::size_t>(W * H * 4));
    if (!png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr)) {
        Error = std::string("PNG: ") + Image.message;
        png_image_free(&Image);
        return false;
    }
    const std::size_t Count = static_cast<std::size_t>(W * H);
    Out.Width = static_cast<int>(W);
    Out.Height = static_cast<int>(H);
    Out.BitsPerPixel = HasAlpha ? 32 : 24;
    Out.Palette.clear();
    Out.Pixels.resize(Count);
    // Cleared even for an opaque picture, so that alpha from an earlier use of Out does not
    // remain.
    Out.Alpha.clear();
    if (HasAlpha) Out.Alpha.resize(Count);
    for (std::size_t I = 0; I < Count; ++I) {
        const std::uint8_t* P = &Rgba[I * 4];
        Out.Pixels[I] = static_cast<std::uint32_t>(P[0]) << 16 | static_cast<std::uint32_t>(P[1]) << 8 | P[2];
        if (HasAlpha) Out.Alpha[I] = P[3];
    }
    return true;
}

} // namespace win
