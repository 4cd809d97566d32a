// SPDX-License-Identifier: MIT
// JPEG input through libjpeg. libjpeg reports errors by calling error_exit,
// which here jumps back out of the decoder, so the decoding runs in a function
// that holds only plain data: every C++ object is made and destroyed by the
// caller, outside the jump's reach.
#include "win/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
// The message codes, for the end-of-data warning.
#include <jerror.h>

namespace win {

namespace {

struct TJpegError {
    jpeg_error_mgr Mgr;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

void OnJpegError(j_common_ptr Info) {
    auto* Err = reinterpret_cast<TJpegError*>(Info->err);
    (*Info->err->format_message)(Info, Err->Message);
    std::longjmp(Err->Jump, 1);
}

// Warnings about a corrupt but readable stream are not worth a refusal; data
// that ends before the picture does is, as the rest would be made up.
void OnJpegMessage(j_common_ptr Info, int Level) {
    if (Level >= 0 || Info->err->msg_code != JWRN_JPEG_EOF) return;
    auto* Err = reinterpret_cast<TJpegError*>(Info->err);
    std::snprintf(Err->Message, sizeof Err->Message, "the data ends before the picture does");
    std::longjmp(Err->Jump, 1);
}

// A progressive file can hold thousands of tiny scans that each take a full
// pass over the picture; past the limit the decoder stops.
void OnJpegProgress(j_common_ptr Info) {
    auto* D = reinterpret_cast<j_decompress_ptr>(Info);
    if (D->input_scan_number > MaxJpegScans) {
        auto* Err = reinterpret_cast<TJpegError*>(Info->err);
        std::snprintf(Err->Message, sizeof Err->Message, "more than %d scans", MaxJpegScans);
        std::longjmp(Err->Jump, 1);
    }
}

struct TJpegJob {
    const std::uint8_t* Data;
    unsigned long Size;
    // Filled by the header pass; the caller checks them before the picture pass.
    unsigned Width;
    unsigned Height;
    // The picture pass appends rows as they decode, so data that ends early
    // (or claims a size it does not hold) costs only what it held.
    std::vector<std::uint32_t>* Pixels;
    std::uint8_t* Row; // Width * 4 bytes
    char Message[JMSG_LENGTH_MAX];
};

// Reads the header (Pixels null) or the whole picture. Returns false with
// Job.Message set on any error.
bool DecodeJpeg(TJpegJob& Job) {
    jpeg_decompress_struct Info;
    TJpegError Err;
    jpeg_progress_mgr Progress;
    std::memset(&Info, 0, sizeof Info);
    Info.err = jpeg_std_error(&Err.Mgr);
    Err.Mgr.error_exit = OnJpegError;
    Err.Mgr.emit_message = OnJpegMessage;
    Err.Message[0] = '\0';
    if (setjmp(Err.Jump)) {
        std::snprintf(Job.Message, sizeof Job.Message, "%s", Err.Message[0] ? Err.Message : "libjpeg error");
        jpeg_destroy_decompress(&Info);
        return false;
    }
    jpeg_create_decompress(&Info);
    // A progressive picture keeps every coefficient until its last scan: the
    // decoder's own memory is bounded too, not only the picture's size.
    Info.mem->max_memory_to_use = MaxJpegDecoderMemory;
    Progress.progress_monitor = OnJpegProgress;
    Info.progress = &Progress;
    jpeg_mem_src(&Info, Job.Data, Job.Size);
    jpeg_read_header(&Info, TRUE);
    Job.Width = Info.image_width;
    Job.Height = Info.image_height;
    if (!Job.Pixels) {
        jpeg_destroy_decompress(&Info);
        return true;
    }
    const bool Cmyk = Info.jpeg_color_space == JCS_CMYK || Info.jpeg_color_space == JCS_YCCK;
    Info.out_color_space = Cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&Info);
    if (Info.output_width != Job.Width || Info.output_height != Job.Height ||
        Info.output_components != (Cmyk ? 4 : 3)) {
        std::snprintf(Job.Message, sizeof Job.Message, "unexpected output layout");
        jpeg_destroy_decompress(&Info);
        return false;
    }
    while (Info.output_scanline < Info.output_height) {
        const unsigned Y = Info.output_scanline;
        JSAMPROW Rows[1] = {Job.Row};
        if (jpeg_read_scanlines(&Info, Rows, 1) != 1) break;
        try {
            Job.Pixels->resize(static_cast<std::size_t>(Y + 1) * Job.Width);
        } catch (const std::bad_alloc&) {
            std::snprintf(Job.Message, sizeof Job.Message, "not enough memory for the picture");
            jpeg_destroy_decompress(&Info);
            return false;
        }
        std::uint32_t* Dest = Job.Pixels->data() + static_cast<std::size_t>(Y) * Job.Width;
        for (unsigned X = 0; X < Job.Width; ++X) {
            std::uint32_t R, G, B;
            if (Cmyk) {
                // Adobe writes CMYK inverted: each byte is already 255 minus the ink.
                const std::uint8_t* P = Job.Row + 4 * X;
                R = P[0] * P[3] / 255u;
                G = P[1] * P[3] / 255u;
                B = P[2] * P[3] / 255u;
            } else {
                const std::uint8_t* P = Job.Row + 3 * X;
                R = P[0];
                G = P[1];
                B = P[2];
            }
            Dest[X] = R << 16 | G << 8 | B;
        }
    }
    jpeg_finish_decompress(&Info);
    jpeg_destroy_decompress(&Info);
    return true;
}

} // namespace

bool IsJpegData(std::span<const std::uint8_t> Data) {
    return Data.size() >= 3 && Data[0] == 0xFF && Data[1] == 0xD8 && Data[2] == 0xFF;
}

bool ReadJpeg(std::span<const std::uint8_t> Data, TDib& Out, std::string& Error) {
    if (!IsJpegData(Data)) {
        Error = "JPEG: the data does not begin with a start-of-image marker";
        return false;
    }
    if (Data.size() > 0x7FFFFFFF) {
        Error = "JPEG: the data is too large";
        return false;
    }
    TJpegJob Job{Data.data(), static_cast<unsigned long>(Data.size()), 0, 0, nullptr, nullptr, {}};
    if (!DecodeJpeg(Job)) {
        Error = std::string("JPEG: ") + Job.Message;
        return false;
    }
    const std::uint64_t W = Job.Width, H = Job.Height;
    if (W == 0 || H == 0 || W > static_cast<std::uint64_t>(MaxBmpSide) ||
        H > static_cast<std::uint64_t>(MaxBmpSide) || W * H > MaxBmpPixels) {
        Error = "JPEG: a picture of " + std::to_string(W) + " x " + std::to_string(H) + " pixels is refused";
        return false;
    }
    std::vector<std::uint32_t> Pixels;
    std::vector<std::uint8_t> Row(static_cast<std::size_t>(W) * 4);
    Job.Pixels = &Pixels;
    Job.Row = Row.data();
    if (!DecodeJpeg(Job)) {
        Error = std::string("JPEG: ") + Job.Message;
        return false;
    }
    if (Pixels.size() != static_cast<std::size_t>(W * H)) {
        Error = "JPEG: the picture ends before its last row";
        return false;
    }
    Out.Width = static_cast<int>(W);
    Out.Height = static_cast<int>(H);
    Out.BitsPerPixel = 24;
    Out.Palette.clear();
    Out.Alpha.clear();
    Out.Pixels = std::move(Pixels);
    return true;
}

} // namespace win
