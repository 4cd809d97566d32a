// SPDX-License-Identifier: MIT
// respack: turns the readable resource sources of components/package/resources/ into
// the binary files the build embeds. Run by the build; see Usage below.
#include "Bitmap.h"
#include "PixelMap.h"
#include "TextResources.h"

#include <vantrel/Version.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs one conversion per call: main answers the help and version requests itself and passes
// everything else to Run, which picks an encoder by command name. Each branch of Run reads the
// source and leaves its result in one byte vector, and the output file is written only after that
// has succeeded. Errors travel as exceptions up to main, which prints them to standard error and
// returns 1.
const char* const Usage = "usage: respack <command> <source> <output> [options]\n"
                          "  bmp <map.txt> <out.bmp>           4-bpp .bmp file\n"
                          "  dib <map.txt> <out>               bitmap resource data (no file header)\n"
                          "  ico <map.txt> <out.ico>           .ico file with one 4-bpp image\n"
                          "  icon-image <map.txt> <out>        icon image resource data\n"
                          "  icon-group <map.txt> <out> <id>   icon directory naming image <id>\n"
                          "  text <text.txt> <out>             UTF-16LE text with terminating zero\n"
                          "  options <options.txt> <out>       option record\n"
                          "  version <version.txt> <out> [--file-type dll|app]\n"
                          "  --help, --version\n"
                          "Exit codes: 0 done, 1 bad input or an error.\n";

int Run(const std::vector<std::string>& Args) {
    using namespace respack;
    if (Args.size() < 3) throw TRespackError(Usage);
    const std::string& command = Args[0];
    const std::filesystem::path source = Args[1];
    const std::filesystem::path output = Args[2];
    std::vector<std::string> rest(Args.begin() + 3, Args.end());
    // Called by each command that takes no further arguments, before it reads the source, or in
    // the version command once its option has been ruled out.
    auto noMoreArguments = [&] {
        if (!rest.empty()) throw TRespackError("unexpected argument '" + rest.front() + "'\n" + Usage);
    };

    std::vector<std::uint8_t> bytes;
    if (command == "bmp" || command == "dib" || command == "ico" || command == "icon-image") {
        noMoreArguments();
        auto map = LoadPixelMap(source);
        try {
            bytes = command == "bmp"   ? EncodeBmpFile(map)
                    : command == "dib" ? EncodeDib4(map)
                    : command == "ico" ? EncodeIcoFile(map)
                                       : EncodeIconImage(map);
        } catch (const TRespackError& e) {
            // The encoders get only the map and cannot name its file, so the path is added here.
            // LoadPixelMap stays outside the try, and its messages pass through without this
            // prefix.
            throw TRespackError(source.string() + ": " + e.what());
        }
    } else if (command == "icon-group") {
        if (rest.size() != 1) throw TRespackError(Usage);
        int id = 0;
        try {
            id = std::stoi(rest.front());
        } catch (const std::exception&) {
            // stoi throws when the text does not start with a number or the number overflows int;
            // 0 then fails the range check below, so these cases share its message.
            id = 0;
        }
        if (id < 1 || id > 0xFFFF) throw TRespackError("icon image id must be 1 to 65535");
        auto map = LoadPixelMap(source);
        // The image is encoded just for its size, with the same encoder that the icon-image
        // command uses, so both commands have to be run on the same map for the directory to match
        // the image.
        bytes = EncodeIconGroup(map, static_cast<std::uint16_t>(id),
                                static_cast<std::uint32_t>(EncodeIconImage(map).size()));
    } else if (command == "text") {
        noMoreArguments();
        bytes = EncodeTextResource(ReadTextFile(source), source.string());
    } else if (command == "options") {
        noMoreArguments();
        bytes = EncodeOptionRecord(ReadTextFile(source), source.string(), source.parent_path());
    } else if (command == "version") {
        auto version = ParseVersionSource(ReadTextFile(source), source.string());
        // The option overrides the FileType line of the source, so one version file can serve both
        // a library and an application. Any other leftover, even a lone --file-type, ends in
        // noMoreArguments.
        if (rest.size() == 2 && rest[0] == "--file-type") {
            if (rest[1] == "dll")
                version.FileType = ftLibrary;
            else if (rest[1] == "app")
                version.FileType = ftApplication;
            else
                throw TRespackError("--file-type is dll or app");
        } else {
            noMoreArguments();
        }
        bytes = EncodeVersionInfo(version);
    } else {
        throw TRespackError("unknown command '" + command + "'\n" + Usage);
    }
    // A bare file name such as out.bin has no parent path and needs no directory. Coming after the
    // encoding, this creates nothing when the input is refused.
    if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
    WriteBinaryFile(output, bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    // Recognized only as the sole argument; otherwise --help would be taken as a command name by
    // Run.
    if (Args.size() == 1 && (Args[0] == "--help" || Args[0] == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (Args.size() == 1 && Args[0] == "--version") {
        // The two literals are joined at compile time, so the macro has to expand to a string
        // literal.
        std::puts("respack " VANTREL_VERSION_STRING);
        return 0;
    }
    try {
        return Run(Args);
    } catch (const std::exception& e) {
        // Also reached by standard library errors, such as a directory that cannot be created.
        std::fprintf(stderr, "respack: %s\n", e.what());
        return 1;
    }
}
