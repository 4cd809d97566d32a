// SPDX-License-Identifier: MIT
#include "win/text/FontStore.h"

#include "win/Files.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace win::gdi {

namespace {

// Keeps fontconfig's answers and the face list in a small line-based text file, so a later start
// can use them without loading fontconfig. Loading parses the file strictly, then compares the
// stored environment and path stamps with the present ones; a mismatch discards the whole store.
// In use, Find serves kept answers, while ConfigLoaded must take a fresh stamp before anything
// added through Add or SetFaces can reach the disk. The destructor does the writing, and only when
// something changed.
constexpr std::string_view Magic = "vantrel-fonts 2";

// Fields are written with a leading '=' and percent escapes for blanks,
// control bytes and '%', so that an empty string and any name survive.
std::string Field(std::string_view S) {
    // The '=' keeps an empty string visible as a word of its own. "Noto Sans" becomes
    // "=Noto%20Sans", one word to Words, and bytes from 0x80 up pass through unchanged, so UTF-8
    // names stay readable.
    std::string out = "=";
    for (unsigned char c : S) {
        if (c <= 0x20 || c == '%' || c == 0x7F) {
            // Room for '%', two hex digits and the terminating NUL. The loop variable has to be
            // unsigned: a negative char would pass the <= 0x20 test and print as more than two
            // digits.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> Unfield(std::string_view S) {
    if (S.empty() || S[0] != '=') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < S.size(); ++i) {
        if (S[i] != '%') {
            out += S[i];
            continue;
        }
        // Both digits must lie inside S: for "=%2" the size is 3 and i is 1, so 3 >= 3 rejects it,
        // while "=%20" passes.
        if (i + 2 >= S.size()) return std::nullopt;
        unsigned v = 0;
        auto [end, ec] = std::from_chars(S.data() + i + 1, S.data() + i + 3, v, 16);
        // Requiring end to lie past both digits rejects input such as "%2x", where from_chars
        // succeeds after one digit.
        if (ec != std::errc() || end != S.data() + i + 3) return std::nullopt;
        out += static_cast<char>(v);
        i += 2;
    }
    return out;
}

// Takes the whole word or nothing: an empty word, trailing characters, a value that does not fit
// T, or a minus sign for an unsigned T all give nullopt.
template <class T> std::optional<T> Number(std::string_view S) {
    T v{};
    auto [end, ec] = std::from_chars(S.data(), S.data() + S.size(), v);
    if (ec != std::errc() || end != S.data() + S.size()) return std::nullopt;
    return v;
}

// Splits at each single blank, so two in a row yield an empty word between them and the word
// counts in ParseFontStore no longer match. The views point into Line's text and are valid only as
// long as it is.
std::vector<std::string_view> Words(std::string_view Line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < Line.size()) {
        std::size_t j = Line.find(' ', i);
        if (j == std::string_view::npos) j = Line.size();
        out.push_back(Line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

std::string Env(const char* Name) {
    const char* v = std::getenv(Name);
    return v ? v : "";
}

std::filesystem::path ProgramPath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe;
}

// fontconfig's rules may test the program's name, so it is part of the context.
std::string ProgramName() {
    std::string name = ProgramPath().filename().string();
    // The result becomes part of a file name, so other bytes, blanks included, turn into '_': "my
    // app" gives "my_app".
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.') c = '_';
    return name.empty() ? std::string("program") : name;
}

// The store's file name: the program's name and a digest of where it is, so
// that two builds of one program do not keep replacing each other's store.
std::string StoreName() {
    std::uint32_t h = 2166136261u; // FNV-1a: stable between runs and builds
    for (unsigned char c : ProgramPath().string())
        h = (h ^ c) * 16777619u;
    // Eight hex digits, zero-padded, and the NUL. The 32-bit hash wraps on overflow, which FNV-1a
    // relies on.
    char digest[9];
    std::snprintf(digest, sizeof digest, "%08x", h);
    return "fonts-" + ProgramName() + "-" + digest + ".txt";
}

std::string UserConfigHome() {
    const std::string xdg = Env("XDG_CONFIG_HOME");
    // An empty variable counts as unset here, because Env returns "" for both.
    if (!xdg.empty()) return xdg;
    const std::string home = Env("HOME");
    return home.empty() ? std::string() : home + "/.config";
}

void AddList(FcStrList* List, std::vector<std::string>& Out) {
    if (!List) return;
    // The strings belong to the list, so they are copied before FcStrListDone frees it.
    while (FcChar8* s = FcStrListNext(List))
        Out.emplace_back(reinterpret_cast<const char*>(s));
    FcStrListDone(List);
}

} // namespace

std::string FormatFontStore(const TFontStoreData& Data) {
    std::ostringstream out;
    out << Magic << '\n';
    for (const std::string& c : Data.Context)
        out << "context " << Field(c) << '\n';
    for (const TPathStamp& p : Data.Paths)
        out << "path " << (p.Exists ? 1 : 0) << ' ' << p.MTimeNs << ' ' << p.Size << ' ' << Field(p.Path)
            << '\n';
    // The map iterates in key order, so equal data always gives equal text.
    for (const auto& [req, ans] : Data.Answers) {
        const auto& [family, bold, italic, need, lang] = req;
        // The character goes out as a plain number, matching the Number<std::uint32_t> that reads
        // it back. The ten words of this line, and their order, must stay in step with
        // ParseFontStore.
        out << "answer " << Field(family) << ' ' << (bold ? 1 : 0) << ' ' << (italic ? 1 : 0) << ' '
            << static_cast<std::uint32_t>(need) << ' ' << Field(lang) << ' ' << ans.Index << ' '
            << ans.MTimeNs << ' ' << ans.Size << ' ' << Field(ans.File) << '\n';
    }
    // An absent list writes no line at all, while a known but empty one writes "faces 0"; the
    // parser keeps the two apart.
    if (Data.Faces) {
        out << "faces " << Data.Faces->size() << '\n';
        for (const TFontFaceInfo& f : *Data.Faces)
            out << "face " << Field(f.Family) << ' ' << f.CodePageRange1 << ' ' << f.CodePageRange2 << ' '
                << f.FontType << ' ' << (f.Symbol ? 1 : 0) << ' ' << Field(f.Style) << '\n';
    }
    out << "end\n";
    return out.str();
}

std::optional<TFontStoreData> ParseFontStore(std::string_view Text) {
    TFontStoreData data;
    bool sawMagic = false, sawEnd = false;
    std::size_t facesWanted = 0;
    while (!Text.empty()) {
        const std::size_t nl = Text.find('\n');
        if (nl == std::string_view::npos) return std::nullopt; // cut off
        const std::string_view line = Text.substr(0, nl);
        Text.remove_prefix(nl + 1);
        // "end" must be the last line; even an empty line after it rejects the text.
        if (sawEnd) return std::nullopt;
        if (!sawMagic) {
            if (line != Magic) return std::nullopt;
            sawMagic = true;
            continue;
        }
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) return std::nullopt;
        if (w[0] == "end" && w.size() == 1) {
            sawEnd = true;
        } else if (w[0] == "context" && w.size() == 2) {
            auto c = Unfield(w[1]);
            if (!c) return std::nullopt;
            data.Context.push_back(*c);
        } else if (w[0] == "path" && w.size() == 5) {
            auto exists = Number<int>(w[1]);
            auto mtime = Number<std::int64_t>(w[2]);
            auto size = Number<std::int64_t>(w[3]);
            auto path = Unfield(w[4]);
            if (!exists || !mtime || !size || !path || (*exists != 0 && *exists != 1)) return std::nullopt;
            data.Paths.push_back({*path, *exists == 1, *mtime, *size});
        } else if (w[0] == "answer" && w.size() == 10) {
            auto family = Unfield(w[1]);
            auto bold = Number<int>(w[2]);
            auto italic = Number<int>(w[3]);
            auto need = Number<std::uint32_t>(w[4]);
            auto lang = Unfield(w[5]);
            auto index = Number<int>(w[6]);
            auto mtime = Number<std::int64_t>(w[7]);
            auto size = Number<std::int64_t>(w[8]);
            auto file = Unfield(w[9]);
            if (!family || !bold || !italic || !need || !lang || !index || !mtime || !size || !file)
                return std::nullopt;
            // A request that occurs twice keeps its later answer. Any non-zero number counts as
            // true for the flags here, unlike a path's exists flag, which must be 0 or 1.
            data.Answers[{*family, *bold != 0, *italic != 0, static_cast<char32_t>(*need), *lang}] =
                TFontAnswer{*file, *index, *mtime, *size};
        } else if (w[0] == "faces" && w.size() == 2 && !data.Faces) {
            auto n = Number<std::size_t>(w[1]);
            if (!n) return std::nullopt;
            // The count is only remembered for the check after the loop, not used to reserve
            // memory, so a huge number in the file costs nothing.
            facesWanted = *n;
            data.Faces.emplace();
        } else if (w[0] == "face" && w.size() == 7 && data.Faces) {
            TFontFaceInfo f;
            auto family = Unfield(w[1]);
            auto cp1 = Number<DWORD>(w[2]);
            auto cp2 = Number<DWORD>(w[3]);
            auto type = Number<DWORD>(w[4]);
            auto symbol = Number<int>(w[5]);
            auto style = Unfield(w[6]);
            if (!family || !cp1 || !cp2 || !type || !symbol || !style) return std::nullopt;
            data.Faces->push_back({*family, *cp1, *cp2, *type, *symbol != 0, *style});
        } else {
            return std::nullopt;
        }
    }
    // With "faces 3" and two "face" lines the text is refused, as is one that never reached "end".
    if (!sawEnd || (data.Faces && data.Faces->size() != facesWanted)) return std::nullopt;
    return data;
}

TPathStamp StampPath(const std::string& Path) {
    TPathStamp s;
    s.Path = Path;
    struct stat st {};
    // stat follows links, so the target is stamped. On failure the time and size stay 0, which
    // makes two stamps of the same missing path compare equal.
    if (::stat(Path.c_str(), &st) != 0) return s;
    s.Exists = true;
    // Widened to 64 bits before multiplying: 1,700,000,000 s and 5 ns become
    // 1,700,000,000,000,000,005.
    s.MTimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    s.Size = static_cast<std::int64_t>(st.st_size);
    return s;
}

// The entries are compared as a list, so their order and wording are part of the format: changing
// either makes existing stores fail the check in LoadFontStore.
std::vector<std::string> CurrentFontContext() {
    std::vector<std::string> out;
    out.push_back("fontconfig " + std::to_string(FcGetVersion()));
    out.push_back("program " + ProgramName());
    // What fontconfig reads from the environment: where its files are, whose
    // home folders count, and the languages it favours.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS", "FC_LANG",
                             "LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"}) {
        std::string entry = name;
        if (const char* v = std::getenv(name)) {
            entry += '=';
            entry += v;
        } else {
            // Keeps an unset variable ("LANG unset") distinct from an empty one ("LANG=").
            entry += " unset";
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<TPathStamp> StampFontConfiguration(FcConfig* Config) {
    std::vector<std::string> paths;
    if (Config) {
        AddList(FcConfigGetConfigFiles(Config), paths);
        AddList(FcConfigGetConfigDirs(Config), paths);
        AddList(FcConfigGetFontDirs(Config), paths);
        AddList(FcConfigGetCacheDirs(Config), paths);
    }
    // The file this code is in: answers and face lists of another build of
    // it (a new face reader, say) are not taken for this one's.
    Dl_info self{};
    // dladdr names the executable or shared library that contains this function's address.
    if (::dladdr(reinterpret_cast<void*>(&StampFontConfiguration), &self) != 0 && self.dli_fname) {
        std::error_code ec;
        const std::filesystem::path module = std::filesystem::canonical(self.dli_fname, ec);
        paths.push_back(ec ? std::string(self.dli_fname) : module.string());
    }
    // The user's own configuration, which the system one includes only when
    // it exists: creating it must count as a change.
    const std::string userConfig = UserConfigHome();
    if (!userConfig.empty()) {
        paths.push_back(userConfig + "/fontconfig");
        paths.push_back(userConfig + "/fontconfig/fonts.conf");
        paths.push_back(userConfig + "/fontconfig/conf.d");
    }
    const std::string home = Env("HOME");
    if (!home.empty()) {
        paths.push_back(home + "/.fonts.conf");
        paths.push_back(home + "/.fonts.conf.d");
    }
    // ConfigLoaded compares whole lists, so sorting and removing duplicates keeps the order in
    // which fontconfig names its paths from looking like a change.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<TPathStamp> out;
    out.reserve(paths.size());
    for (const std::string& p : paths)
        out.push_back(StampPath(p));
    return out;
}

namespace {

// The store's text, when File is a regular file of this user that nobody else
// may write (in a shared folder another user could otherwise plant answers)
// and of a sensible size. Opened without following a link or waiting on a pipe.
std::optional<std::string> ReadOwnStore(const std::string& File) {
    const int fd = ::open(File.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    // Checked on the open descriptor rather than by name, so the file examined is the very one
    // that is read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && st.st_size <= MaxFontStoreBytes) {
        text.emplace(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        // read may return less than asked, so it repeats until the size seen by fstat is reached;
        // an interrupted call is retried, and an end of file or an error stops it short.
        while (got < text->size()) {
            const ssize_t n = ::read(fd, text->data() + got, text->size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got != text->size()) text.reset(); // changed while read
    }
    ::close(fd);
    return text;
}

// Compares size and modification time, not contents. stat follows links, so a link to an unchanged
// regular file still passes.
bool StillTheSameFile(const TFontAnswer& Answer) {
    struct stat st {};
    return ::stat(Answer.File.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           static_cast<std::int64_t>(st.st_size) == Answer.Size &&
           static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec ==
               Answer.MTimeNs;
}

} // namespace

std::optional<TFontStoreData> LoadFontStore(const std::string& File) {
    std::optional<std::string> text = ReadOwnStore(File);
    if (!text) return std::nullopt;
    std::optional<TFontStoreData> data = ParseFontStore(*text);
    // The context comes first because it needs no file access per entry, whereas each path below
    // costs a stat.
    if (!data || data->Context != CurrentFontContext()) return std::nullopt;
    // A path recorded as missing must still be missing, so a newly created user configuration also
    // invalidates the store.
    for (const TPathStamp& p : data->Paths)
        if (StampPath(p.Path) != p) return std::nullopt;
    return data;
}

bool SaveFontStore(const std::string& File, const TFontStoreData& Data) {
    std::error_code ec;
    const std::filesystem::path path(File);
    // An error here is not examined; the result returned comes from the write that follows.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    const std::string text = FormatFontStore(Data);
    // ReadOwnStore refuses anything larger, so such a file could never be loaded again.
    if (static_cast<std::int64_t>(text.size()) > MaxFontStoreBytes) return false;
    std::string error;
    // Mode 0600 also satisfies ReadOwnStore, which turns down files that group or others may
    // write.
    return WriteFileAtomic(File, text, error, TFileWriteOptions{0600});
}

std::string TFontStore::Location() {
    std::string dir = Env("VANTREL_FONT_CACHE");
    if (dir == "off") return "";
    if (dir.empty()) {
        dir = Env("XDG_CACHE_HOME");
        if (dir.empty()) {
            const std::string home = Env("HOME");
            if (home.empty()) return "";
            dir = home + "/.cache";
        }
        // Added only to the default folder; one named by VANTREL_FONT_CACHE is used as it stands.
        // With only HOME=/home/u set, the store lies in /home/u/.cache/vantrel.
        dir += "/vantrel";
    }
    return dir + "/" + StoreName();
}

TFontStore& TFontStore::Get() {
    // Built on the first call and destroyed at normal process exit, which is when its destructor
    // saves.
    static TFontStore store(Location());
    return store;
}

TFontStore::TFontStore(std::string Path) : FPath(std::move(Path)) {
    if (FPath.empty()) return;
    // A store that fails to load leaves FData empty, just as on a first start. Even a loaded one
    // stays unstamped until ConfigLoaded runs.
    if (std::optional<TFontStoreData> data = LoadFontStore(FPath)) FData = std::move(*data);
}

TFontStore::~TFontStore() {
    Save();
}

// The pointer leads into the map: adding other requests leaves it valid, but Distrust, or a
// ConfigLoaded that finds a change, destroys the answer behind it.
const TFontAnswer* TFontStore::Find(const TFontRequest& Request) {
    auto it = FData.Answers.find(Request);
    if (it == FData.Answers.end()) return nullptr;
    // An empty File records that nothing was found; it has no file to check and is returned as an
    // answer too.
    if (it->second.File.empty() || StillTheSameFile(it->second)) return &it->second;
    // A font replaced or removed behind fontconfig's back: what else it said may be stale too.
    Distrust();
    return nullptr;
}

// Context and Paths stay, as they describe the configuration rather than the answers. Setting
// FDirty lets Save replace the file's old answers once a configuration has been stamped.
void TFontStore::Distrust() {
    FData.Answers.clear();
    FData.Faces.reset();
    FDirty = true;
}

void TFontStore::ConfigLoaded(FcConfig* Config) {
    std::vector<std::string> context = CurrentFontContext();
    std::vector<TPathStamp> paths = StampFontConfiguration(Config);
    if (context != FData.Context || paths != FData.Paths) {
        // Something changed since the store was checked: its answers may be stale.
        FData = TFontStoreData{};
        FData.Context = std::move(context);
        FData.Paths = std::move(paths);
    }
    FStamped = true;
}

void TFontStore::Add(const TFontRequest& Request, TFontAnswer Answer) {
    // At the limit even a new answer for a request already kept is ignored.
    if (FData.Answers.size() >= MaxAnswers) return;
    if (!Answer.File.empty()) {
        // Overwrites whatever time and size the caller passed. If the file is already gone, its
        // stat in Find fails and the answers are dropped there.
        const TPathStamp stamp = StampPath(Answer.File);
        Answer.MTimeNs = stamp.MTimeNs;
        Answer.Size = stamp.Size;
    }
    FData.Answers[Request] = std::move(Answer);
    FDirty = true;
}

// nullptr means the list is not known, which differs from a known empty list. The pointer should
// not be held across SetFaces, Distrust or ConfigLoaded, each of which can replace or drop the
// list.
const std::vector<TFontFaceInfo>* TFontStore::Faces() const {
    return FData.Faces ? &*FData.Faces : nullptr;
}

void TFontStore::SetFaces(const std::vector<TFontFaceInfo>& Faces) {
    FData.Faces = Faces;
    FDirty = true;
}

// FStamped matters because a store that started empty has no context until ConfigLoaded, and
// LoadFontStore would reject a file written without one.
void TFontStore::Save() {
    // Failing to write only means that the next start asks fontconfig again.
    if (FDirty && !FPath.empty() && FStamped) SaveFontStore(FPath, FData);
    FDirty = false;
}

} // namespace win::gdi
