// SPDX-License-Identifier: MIT
// Little-endian byte building for the binary resource formats.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace respack {

// Appends integers, byte runs and wide strings to a growing buffer, low byte first whatever the
// host's byte order. Each wider integer is split into narrower ones, down to U8. PatchU16 is the
// exception that changes bytes already written. Take moves the buffer out, so it belongs at the
// end of a writer's use.
class TByteWriter {
public:
    void U8(std::uint8_t Value) { FBytes.push_back(Value); }
    void U16(std::uint16_t Value) {
        U8(static_cast<std::uint8_t>(Value));
        U8(static_cast<std::uint8_t>(Value >> 8));
    }
    void U32(std::uint32_t Value) {
        U16(static_cast<std::uint16_t>(Value));
        U16(static_cast<std::uint16_t>(Value >> 16));
    }
    void I32(std::int32_t Value) { U32(static_cast<std::uint32_t>(Value)); }
    void Bytes(const std::vector<std::uint8_t>& Value) {
        FBytes.insert(FBytes.end(), Value.begin(), Value.end());
    }
    // UTF-16LE code units followed by a zero unit.
    void WideZ(std::u16string_view Value) {
        for (char16_t c : Value)
            U16(static_cast<std::uint16_t>(c));
        U16(0);
    }
    // Alignment counts from the start of the buffer: a size of 6 gets two zeros, a size of 8 none.
    void AlignTo4() {
        while (FBytes.size() % 4 != 0)
            U8(0);
    }
    // For a value known only after later bytes are written. Both bytes must exist already, so the
    // caller keeps Offset + 1 below Size().
    void PatchU16(std::size_t Offset, std::uint16_t Value) {
        FBytes[Offset] = static_cast<std::uint8_t>(Value);
        FBytes[Offset + 1] = static_cast<std::uint8_t>(Value >> 8);
    }

    std::size_t Size() const { return FBytes.size(); }
    const std::vector<std::uint8_t>& Data() const { return FBytes; }
    std::vector<std::uint8_t> Take() { return std::move(FBytes); }

private:
    std::vector<std::uint8_t> FBytes;
};

} // namespace respack
