// SPDX-License-Identifier: MIT
#include "PixelMap.h"

#include <fstream>
#include <map>
#include <sstream>

namespace respack {

// Parses text pictures into maps of palette indices, and reads and writes the files around them.
// LoadPixelMap passes a file's text to ParsePixelMap, which collects the legend, the size and the
// rows in one pass and builds the pixels in a second, so legend lines may come after the rows that
// use them. ColourIndex ties the legend to the palette: a colour's position in this table is the
// index stored for its pixels. Failures are thrown as TRespackError, naming the source line or the
// path.
const std::array<TNamedColour, 16> StandardPalette = {{
    {"black", {0, 0, 0}},
    {"maroon", {128, 0, 0}},
    {"green", {0, 128, 0}},
    {"olive", {128, 128, 0}},
    {"navy", {0, 0, 128}},
    {"purple", {128, 0, 128}},
    {"teal", {0, 128, 128}},
    {"silver", {192, 192, 192}},
    {"grey", {128, 128, 128}},
    {"red", {255, 0, 0}},
    {"lime", {0, 255, 0}},
    {"yellow", {255, 255, 0}},
    {"blue", {0, 0, 255}},
    {"fuchsia", {255, 0, 255}},
    {"aqua", {0, 255, 255}},
    {"white", {255, 255, 255}},
}};

int ColourIndex(std::string_view Name) {
    if (Name == "transparent") return TransparentIndex;
    if (Name == "gray") Name = "grey";
    for (std::size_t i = 0; i < StandardPalette.size(); ++i)
        if (Name == StandardPalette[i].Name) return static_cast<int>(i);
    // -1 is taken by TransparentIndex, so an unknown name needs a value of its own.
    return -2;
}

bool TPixelMap::HasTransparent() const {
    for (auto p : Pixels)
        if (p == TransparentIndex) return true;
    return false;
}

namespace {

// Narrows the view without copying. A trailing carriage return goes too, so files with CRLF line
// ends parse like those with LF.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Accepts one to four decimal digits, which keeps the value at 9999 or less and the sum free of
// overflow. Signs, blanks and zero are refused.
bool ParseDimension(std::string_view s, int& Out) {
    if (s.empty() || s.size() > 4) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    Out = v;
    return v > 0;
}

} // namespace

TPixelMap ParsePixelMap(std::string_view Text, const std::string& SourceName) {
    std::map<char, int> legend;
    // The rows stay views into Text, and each keeps its line number for errors found in the second
    // pass.
    std::vector<std::pair<int, std::string_view>> rows; // line number, row text
    int declaredWidth = 0;
    int declaredHeight = 0;
    int lineNo = 0;
    // Returns the exception instead of throwing it, so each "throw fail(...)" visibly ends its
    // path.
    auto fail = [&](int line, const std::string& what) -> TRespackError {
        return TRespackError(SourceName + ":" + std::to_string(line) + ": " + what);
    };

    while (!Text.empty()) {
        auto eol = Text.find('\n');
        // On a last line without a newline eol is npos, and substr then takes all that is left.
        std::string_view line = Trim(Text.substr(0, eol));
        Text.remove_prefix(eol == std::string_view::npos ? Text.size() : eol + 1);
        ++lineNo;
        // Tested before the legend, so ';' cannot be a legend character: "; = red" is a comment.
        if (line.empty() || line.front() == ';') continue;

        // The blanks around the sign mark a legend or size line, which leaves '=' free as a pixel
        // character: "==.." is a row.
        auto eq = line.find(" = ");
        if (eq != std::string_view::npos) {
            std::string_view key = Trim(line.substr(0, eq));
            std::string_view value = Trim(line.substr(eq + 3));
            if (key == "size") {
                auto x = value.find('x');
                if (x == std::string_view::npos || !ParseDimension(value.substr(0, x), declaredWidth) ||
                    !ParseDimension(value.substr(x + 1), declaredHeight))
                    throw fail(lineNo, "size must read <width>x<height>, got '" + std::string(value) + "'");
                continue;
            }
            if (key.size() != 1)
                throw fail(lineNo, "a legend line names one character, got '" + std::string(key) + "'");
            int index = ColourIndex(value);
            if (index == -2) throw fail(lineNo, "unknown colour '" + std::string(value) + "'");
            // emplace does not replace an existing entry, so a repeated character is refused even
            // with the same colour.
            if (!legend.emplace(key.front(), index).second)
                throw fail(lineNo, std::string("character '") + key.front() + "' is given twice");
            continue;
        }
        if (line.find_first_of(" \t") != std::string_view::npos)
            throw fail(lineNo, "a pixel row holds no blanks");
        rows.emplace_back(lineNo, line);
    }

    // The first row sets the width below, so there must be one.
    if (rows.empty()) throw fail(lineNo, "no pixel rows");
    TPixelMap map;
    map.Width = static_cast<int>(rows.front().second.size());
    map.Height = static_cast<int>(rows.size());
    // Checked before the reserve, which then asks for at most 4096 * 4096 one-byte entries.
    if (map.Width > 4096 || map.Height > 4096) throw fail(rows.front().first, "picture larger than 4096");
    map.Pixels.reserve(static_cast<std::size_t>(map.Width) * map.Height);
    for (auto [rowLine, row] : rows) {
        if (static_cast<int>(row.size()) != map.Width)
            throw fail(rowLine, "row is " + std::to_string(row.size()) + " wide, the first row " +
                                    std::to_string(map.Width));
        for (std::size_t x = 0; x < row.size(); ++x) {
            auto it = legend.find(row[x]);
            if (it == legend.end())
                throw fail(rowLine, std::string("character '") + row[x] + "' at column " + std::to_string(x) +
                                        " has no colour in the legend");
            map.Pixels.push_back(static_cast<std::int8_t>(it->second));
        }
    }
    // A declared width of 0 means there was no size line, since ParseDimension refuses zero.
    if (declaredWidth != 0 && (declaredWidth != map.Width || declaredHeight != map.Height))
        throw fail(rows.front().first,
                   "picture is " + std::to_string(map.Width) + "x" + std::to_string(map.Height) +
                       ", size says " + std::to_string(declaredWidth) + "x" + std::to_string(declaredHeight));
    return map;
}

std::string ReadTextFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    if (!in) throw TRespackError(Path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TPixelMap LoadPixelMap(const std::filesystem::path& Path) {
    return ParsePixelMap(ReadTextFile(Path), Path.string());
}

void WriteBinaryFile(const std::filesystem::path& Path, const std::vector<std::uint8_t>& Bytes) {
    // The temporary file lies beside the target, so the rename stays within one directory.
    auto temporary = Path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw TRespackError(Path.string() + ": cannot be written");
        out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
        // Closing flushes what is still buffered, so a late write error shows in the test below;
        // the destructor would lose it.
        out.close();
        if (!out) throw TRespackError(Path.string() + ": write failed");
    }
    std::error_code error;
    // The error code form does not throw on failure, which leaves the chance to remove the
    // temporary file first.
    std::filesystem::rename(temporary, Path, error);
    if (error) {
        // The outcome of the removal is ignored, because the failed rename is what gets reported.
        std::filesystem::remove(temporary, error);
        throw TRespackError(Path.string() + ": cannot be replaced");
    }
}

} // namespace respack
