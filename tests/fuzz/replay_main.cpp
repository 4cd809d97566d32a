// SPDX-License-Identifier: MIT
// Runs a fuzz target's entry point over kept inputs (files, or every file of
// the folders named), as libFuzzer would run one input, so that the normal
// build checks every seed, reproducer and finding without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* Argc, char*** Argv);

int main(int Argc, char** Argv) {
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&Argc, &Argv);
    std::vector<fs::path> Inputs;
    for (int I = 1; I < Argc; ++I) {
        const fs::path Arg = Argv[I];
        if (fs::is_directory(Arg)) {
            for (const fs::directory_entry& E : fs::recursive_directory_iterator(Arg))
                if (E.is_regular_file()) Inputs.push_back(E.path());
        } else if (fs::is_regular_file(Arg)) {
            Inputs.push_back(Arg);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", Argv[I]);
            return 2;
        }
    }
    std::sort(Inputs.begin(), Inputs.end());
    for (const fs::path& P : Inputs) {
        std::ifstream In(P, std::ios::binary);
        const std::vector<char> Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
        // One input per line before it runs: a crash names the input it was.
        std::fprintf(stderr, "%s\n", P.string().c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    }
    std::printf("%zu inputs\n", Inputs.size());
    return 0;
}
