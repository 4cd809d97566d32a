// SPDX-License-Identifier: MIT
#include "VersionInfo.h"

#include "vcl/FormParser.h"
#include "vcl/FormWriter.h"

#include <cstdio>

namespace host {

namespace {

// One node: length, value length, type, key, value, children, each part on a
// 4-byte boundary from the start of the block.
struct TNode {
    // Value is a view into the caller's data, not a copy, so a node must not outlive the block it
    // was parsed from. Key is already converted to UTF-8.
    std::string Key;
    std::uint16_t Type = 0;
    std::span<const std::uint8_t> Value;
    std::vector<TNode> Children;
};

[[noreturn]] void Bad(const std::string& Why) {
    throw EVersionError("the version block is malformed: " + Why);
}

// Puts the number together from bytes, low byte first, so neither the host's byte order nor the
// alignment of At matters. There is no range check: the caller must know that both bytes exist.
std::uint16_t U16(std::span<const std::uint8_t> D, std::size_t At) {
    return static_cast<std::uint16_t>(D[At] | (D[At + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> D, std::size_t At) {
    return static_cast<std::uint32_t>(U16(D, At)) | static_cast<std::uint32_t>(U16(D, At + 2)) << 16;
}

// Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
std::size_t Align4(std::size_t N) {
    return (N + 3) & ~std::size_t{3};
}

// UTF-16 units from At up to a zero unit (not past End) as UTF-8; At moves past the zero.
std::string WideZ(std::span<const std::uint8_t> D, std::size_t& At, std::size_t End) {
    std::string Out;
    while (true) {
        if (At + 2 > End) Bad("a text has no terminating zero");
        char32_t C = U16(D, At);
        At += 2;
        if (C == 0) return Out;
        // Joins a high and a low surrogate. For D83D DE00 the sum is 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A half without its partner stays in the surrogate range and is refused
        // below.
        if (C >= 0xD800 && C <= 0xDBFF && At + 2 <= End) {
            const char32_t Low = U16(D, At);
            if (Low >= 0xDC00 && Low <= 0xDFFF) {
                C = 0x10000 + ((C - 0xD800) << 10) + (Low - 0xDC00);
                At += 2;
            }
        }
        if (C >= 0xD800 && C <= 0xDFFF) Bad("a text holds a broken surrogate pair");
        vcl::detail::AppendUtf8(Out, C);
    }
}

// D is the whole block at each level and Start an offset into it, because the padding is counted
// from the start of the block. Limit is the end of the parent, which no child may pass.
TNode ReadNode(std::span<const std::uint8_t> D, std::size_t Start, std::size_t Limit, int Depth) {
    // The depth limit bounds the recursion on hostile nesting. A string entry sits at depth 3:
    // root, StringFileInfo, table, string.
    if (Depth > 8) Bad("blocks nested too deep");
    if (Start + 6 > Limit) Bad("a block is cut short");
    const std::size_t Length = U16(D, Start);
    const std::size_t ValueLength = U16(D, Start + 2);
    TNode N;
    N.Type = U16(D, Start + 4);
    if (N.Type > 1) Bad("a block has an unknown value type");
    // A length below the 6-byte header is refused; a length of 0 would otherwise keep the child
    // loop at the same offset for good.
    if (Length < 6 || Start + Length > Limit) Bad("a block's length runs past its parent");
    const std::size_t End = Start + Length;
    std::size_t At = Start + 6;
    N.Key = WideZ(D, At, End);
    At = Align4(At);
    // Text values count 16-bit units, binary values bytes.
    const std::size_t ValueBytes = N.Type == 1 ? ValueLength * 2 : ValueLength;
    // Padding after the key can carry At past End when the block stops right after its key. That
    // is accepted if there is no value, and the clamping below then yields an empty span.
    if (At + ValueBytes > End) {
        if (ValueBytes) Bad("the value of " + N.Key + " runs past its block");
    }
    N.Value = D.subspan(std::min(At, End), std::min(ValueBytes, End - std::min(At, End)));
    At = Align4(At + ValueBytes);
    while (At < End) {
        TNode Child = ReadNode(D, At, End, Depth + 1);
        // At still marks the child's start here, so this reads the child's own length again, which
        // ReadNode has just checked.
        At = Align4(At + U16(D, At));
        N.Children.push_back(std::move(Child));
    }
    return N;
}

std::string TextValue(const TNode& N) {
    std::size_t At = 0;
    // An entry may have no value at all, which WideZ would refuse for want of a terminating zero.
    if (N.Value.empty()) return {};
    return WideZ(N.Value, At, N.Value.size());
}

} // namespace

TVersionInfo ParseVersionInfo(std::span<const std::uint8_t> Data) {
    if (Data.size() < 6) Bad("it is cut short");
    TNode Root = ReadNode(Data, 0, Data.size(), 0);
    if (Root.Key != "VS_VERSION_INFO") Bad("the root block is not VS_VERSION_INFO");
    // The fixed part is 52 bytes long and opens with this signature. The size test comes first and
    // covers the offsets read below.
    if (Root.Value.size() < 52 || U32(Root.Value, 0) != 0xFEEF04BD) Bad("the fixed part is missing");
    TVersionInfo Info;
    const auto F = Root.Value;
    Info.FileVersionMS = U32(F, 8);
    Info.FileVersionLS = U32(F, 12);
    Info.ProductVersionMS = U32(F, 16);
    Info.ProductVersionLS = U32(F, 20);
    // The word at 24 is the mask of valid flags: with a mask of 0x3F, flags of 0x41 come out as
    // 0x01.
    Info.FileFlags = U32(F, 28) & U32(F, 24);
    Info.FileOS = U32(F, 32);
    Info.FileType = U32(F, 36);
    for (const TNode& Section : Root.Children) {
        if (Section.Key == "StringFileInfo") {
            for (const TNode& Table : Section.Children) {
                TStringTable T{Table.Key, {}};
                for (const TNode& S : Table.Children)
                    T.Strings.emplace_back(S.Key, TextValue(S));
                Info.StringTables.push_back(std::move(T));
            }
        } else if (Section.Key == "VarFileInfo") {
            // Each translation takes 4 bytes, language first: 09 04 E4 04 gives 0x0409 and code
            // page 1252. A shorter remainder is ignored.
            for (const TNode& Var : Section.Children)
                if (Var.Key == "Translation")
                    for (std::size_t I = 0; I + 4 <= Var.Value.size(); I += 4)
                        Info.Translations.emplace_back(U16(Var.Value, I), U16(Var.Value, I + 2));
        }
    }
    return Info;
}

std::string VersionText(std::uint32_t MS, std::uint32_t LS) {
    return std::to_string(MS >> 16) + "." + std::to_string(MS & 0xFFFF) + "." + std::to_string(LS >> 16) +
           "." + std::to_string(LS & 0xFFFF);
}

std::string FormatVersionInfo(const TVersionInfo& Info, const std::string& Indent) {
    // Digits is a minimum width, so larger values are not cut: 3 with two digits gives "03", 0x409
    // with four gives "0409".
    auto Hex = [](std::uint32_t V, int Digits) {
        char Buf[16];
        std::snprintf(Buf, sizeof Buf, "%0*X", Digits, V);
        return std::string(Buf);
    };
    const char* Type = Info.FileType == 1 ? "app" : Info.FileType == 2 ? "dll" : nullptr;
    std::string S;
    S += Indent + "FileVersion = " + VersionText(Info.FileVersionMS, Info.FileVersionLS) + "\n";
    S += Indent + "ProductVersion = " + VersionText(Info.ProductVersionMS, Info.ProductVersionLS) + "\n";
    S += Indent + "FileFlags = $" + Hex(Info.FileFlags, 2) + "\n";
    S += Indent + "FileType = ";
    if (Type) {
        S += Type;
    } else {
        S += '$';
        S += Hex(Info.FileType, 2);
    }
    S += '\n';
    for (const TStringTable& T : Info.StringTables) {
        S += Indent + "StringFileInfo " + T.Key + "\n";
        for (const auto& [Key, Value] : T.Strings)
            S += Indent + "  " + Key + " = " + vcl::QuoteString(Value) + "\n";
    }
    for (const auto& [Language, CodePage] : Info.Translations)
        S += Indent + "Translation = $" + Hex(Language, 4) + " " + std::to_string(CodePage) + "\n";
    return S;
}

} // namespace host
