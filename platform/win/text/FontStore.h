// SPDX-License-Identifier: MIT
// Internal to the font code: fontconfig's answers kept between runs.
//
// Loading fontconfig's configuration costs several milliseconds at every start
// (it parses each of its configuration files), while its answers for the few
// fonts a program asks for, and this machine's face list, rarely change. The
// store keeps them in the user's cache folder together with a stamp of
// everything they depend on: the configuration files and folders fontconfig
// read, its font and cache folders, the environment it consults, its version
// and the program's name. While the stamp holds, lookups are answered without
// loading fontconfig; any change sends them to fontconfig again.
#pragma once

#include "win/Fonts.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

struct _FcConfig;

namespace win::gdi {

// A match request: lower-case family, weight and slant, a character the face
// must have (0 for none) and a language to favour ("" for none).
using TFontRequest = std::tuple<std::string, bool, bool, char32_t, std::string>;

struct TFontAnswer {
    std::string File; // empty: fontconfig found nothing
    int Index = 0;
    // The file as it was when fontconfig named it: an answer is used only
    // while its file is still that regular file.
    std::int64_t MTimeNs = 0;
    std::int64_t Size = 0;
};

// What a stamp records of one path: its modification time and size, or that
// it was missing.
struct TPathStamp {
    std::string Path;
    bool Exists = false;
    std::int64_t MTimeNs = 0;
    std::int64_t Size = 0;
    bool operator==(const TPathStamp&) const = default;
};

struct TFontStoreData {
    std::vector<std::string> Context; // version, program, environment: compared as a whole
    std::vector<TPathStamp> Paths;
    std::map<TFontRequest, TFontAnswer> Answers;
    std::optional<std::vector<TFontFaceInfo>> Faces;
};

// The file's text and back; nullopt for text that is not a store of this
// version (anything malformed counts as no store at all).
std::string FormatFontStore(const TFontStoreData& Data);
std::optional<TFontStoreData> ParseFontStore(std::string_view Text);

TPathStamp StampPath(const std::string& Path);
// The context and paths the answers of this configuration depend on; the
// paths include the file holding this code, so a new build asks again.
std::vector<std::string> CurrentFontContext();
std::vector<TPathStamp> StampFontConfiguration(_FcConfig* Config);

// The largest store taken or written: a store of this machine's answers and
// faces is a few dozen kilobytes.
constexpr std::int64_t MaxFontStoreBytes = 4 << 20;

// A store read from File, or nullopt when there is none, it is malformed, it
// is not a regular file of this user that only this user may change, it is
// larger than MaxFontStoreBytes, or its context or any stamped path differs
// from now.
std::optional<TFontStoreData> LoadFontStore(const std::string& File);
// Writes Data to File (its folder made if need be) in one step, readable by
// this user only: a reader sees the old file or the new one. False when it
// could not be written.
bool SaveFontStore(const std::string& File, const TFontStoreData& Data);

// The process's store: loaded from the cache folder on first use, kept only
// when its stamp still holds; additions are written back once, when the
// process ends (a write per answer cost a first start more than all its
// lookups: each one creates and renames a file).
class TFontStore {
public:
    static TFontStore& Get();
    // A store kept in Path ("" for none); the process's own is Get().
    explicit TFontStore(std::string Path);
    ~TFontStore();
    TFontStore(const TFontStore&) = delete;
    TFontStore& operator=(const TFontStore&) = delete;

    // The kept answer, or nullptr. An answer whose file is no longer the
    // regular file it was sends every answer back to fontconfig.
    const TFontAnswer* Find(const TFontRequest& Request);
    // A kept answer proved unusable (its file does not open as a face): the
    // answers are dropped, to be asked again.
    void Distrust();
    const std::vector<TFontFaceInfo>* Faces() const;

    // fontconfig has just loaded Config: its stamp is taken now, as the state
    // the answers to come depend on (answers kept under another one go).
    void ConfigLoaded(_FcConfig* Config);
    // Answers of that configuration, stamped with their files' state and
    // written back; past MaxAnswers only the first are kept.
    void Add(const TFontRequest& Request, TFontAnswer Answer);
    static constexpr std::size_t MaxAnswers = 4096;
    void SetFaces(const std::vector<TFontFaceInfo>& Faces);

    // Where the store lives: in the folder VANTREL_FONT_CACHE names, else in
    // the user's cache folder; "" when it is off (VANTREL_FONT_CACHE=off, or
    // no folder can be named).
    static std::string Location();

private:
    void Save();

    std::string FPath;
    TFontStoreData FData;
    bool FStamped = false; // FData's context and paths are those of the loaded configuration
    bool FDirty = false;   // FData holds answers or faces the file does not
};

} // namespace win::gdi
