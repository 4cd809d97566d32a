// SPDX-License-Identifier: MIT
// fontconfig's answers kept between runs: the file format, and that a store
// is only taken while everything it was stamped with is unchanged.
#include "win/text/FontStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace win;
using namespace win::gdi;

// Checks a font store in two layers: as text, which must survive formatting and parsing and be
// rejected whole when damaged, and as a file on disk, which is taken only under conditions the
// tests break one at a time. The text tests start from one sample full of awkward values. The file
// tests share a fixture that gives each its own folder; where staleness is tested they save a
// freshly stamped store, change one thing and read it back. The save has to come before the
// change, because the stamps describe the state at that moment.
TFontStoreData Sample() {
    TFontStoreData d;
    d.Context = {"fontconfig 21401", "LANG=de_DE.UTF-8", ""};
    // 1700000000123456789 is odd and far above 2^53, so a round trip that went through a double
    // would not give it back exactly.
    d.Paths = {{"/etc/fonts/fonts.conf", true, 1700000000123456789, 2048},
               {"/a dir/with %41 blanks", false, 0, 0}};
    d.Answers[{"ms sans serif", false, false, 0, ""}] = {"/usr/share/fonts/x.ttf", 0};
    // The name holds a blank, '=', '%' and a newline, which all mean something in the format
    // itself, so it comes back whole only if they are escaped. U+0416 does not fit in one byte,
    // and an answer with an empty File must still keep its Index.
    d.Answers[{"odd=name 100%\n", true, true, U'\u0416', "ru"}] = {"", 3};
    d.Faces = std::vector<TFontFaceInfo>{
        {"DejaVu Sans", 0x6000009F, 0xDFD70000, TRUETYPE_FONTTYPE, false, "Book"},
        {"Symbolic \xC3\xA9", 0, 0, RASTER_FONTTYPE, true, ""},
    };
    return d;
}

// An ASSERT that fails here leaves only this function; the calling test goes on.
void ExpectSame(const TFontStoreData& A, const TFontStoreData& B) {
    EXPECT_EQ(A.Context, B.Context);
    EXPECT_EQ(A.Paths, B.Paths);
    // Equal sizes, together with every request of A being found in B, mean both maps hold the same
    // requests, so no second pass from B to A is needed.
    ASSERT_EQ(A.Answers.size(), B.Answers.size());
    for (const auto& [req, ans] : A.Answers) {
        auto it = B.Answers.find(req);
        ASSERT_NE(it, B.Answers.end());
        EXPECT_EQ(it->second.File, ans.File);
        EXPECT_EQ(it->second.Index, ans.Index);
    }
    ASSERT_EQ(A.Faces.has_value(), B.Faces.has_value());
    if (!A.Faces) return;
    ASSERT_EQ(A.Faces->size(), B.Faces->size());
    for (std::size_t i = 0; i < A.Faces->size(); ++i) {
        const TFontFaceInfo &a = (*A.Faces)[i], &b = (*B.Faces)[i];
        EXPECT_EQ(a.Family, b.Family);
        EXPECT_EQ(a.CodePageRange1, b.CodePageRange1);
        EXPECT_EQ(a.CodePageRange2, b.CodePageRange2);
        EXPECT_EQ(a.FontType, b.FontType);
        EXPECT_EQ(a.Symbol, b.Symbol);
        EXPECT_EQ(a.Style, b.Style);
    }
}

TEST(FontStore, TextRoundTripsEveryNameAndAnEmptyFaceList) {
    TFontStoreData d = Sample();
    std::optional<TFontStoreData> back = ParseFontStore(FormatFontStore(d));
    ASSERT_TRUE(back);
    ExpectSame(d, *back);

    d.Faces.emplace(); // scanned, and nothing found: not the same as never scanned
    back = ParseFontStore(FormatFontStore(d));
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->Faces);
    EXPECT_TRUE(back->Faces->empty());
    d.Faces.reset();
    back = ParseFontStore(FormatFontStore(d));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->Faces);
}

TEST(FontStore, AnythingMalformedIsNoStore) {
    const std::string good = FormatFontStore(Sample());
    auto replaced = [&](const std::string& From, const std::string& To) {
        std::string t = good;
        // Only the first occurrence is replaced. The check that From occurs at all keeps a case
        // from passing on text that was never altered, should the format change.
        const std::size_t at = t.find(From);
        EXPECT_NE(at, std::string::npos) << From;
        return t.replace(at, From.size(), To);
    };
    // Each row damages one thing in an otherwise good text, so a row that parses points to one
    // missing check. " 20x48 " begins with valid digits, so a number has to be read to its end,
    // and cutting only the final newline shows that the end line must be complete.
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"another version", replaced("vantrel-fonts 2", "vantrel-fonts 9")},
        {"no end line", replaced("end\n", "")},
        {"last line cut", good.substr(0, good.size() - 1)},
        {"cut inside", good.substr(0, good.size() / 2)},
        {"text after the end", good + "context =x\n"},
        {"face count off", replaced("faces 2", "faces 3")},
        {"field without its mark", replaced("=/usr/share/fonts/x.ttf", "/usr/share/fonts/x.ttf")},
        {"broken escape", replaced("=/usr/share/fonts/x.ttf", "=/usr/share/%4")},
        {"bad number", replaced(" 2048 ", " 20x48 ")},
        {"unknown line", replaced("end\n", "colour red\nend\n")},
        {"missing field", replaced(" 0 0 0 = 0 0 0 =/usr", " 0 0 = 0 0 0 =/usr")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseFontStore(c.Text)) << c.Name;
}

class FontStoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time in different processes
        // out of each other's folders.
        FDir = std::filesystem::temp_directory_path() /
               ("font-store-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(FDir);
        std::filesystem::create_directories(FDir);
    }
    void TearDown() override { std::filesystem::remove_all(FDir); }

    std::string Path(const char* Name) const { return (FDir / Name).string(); }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // caller stamps or loads it. An existing file is truncated, not replaced.
    static void Write(const std::string& File, const std::string& Text) { std::ofstream(File) << Text; }

    // A store stamped with this run's context and the given paths as they are now.
    TFontStoreData Stamped(std::initializer_list<std::string> Paths) const {
        TFontStoreData d = Sample();
        // Sample's made-up context would not match this run, so without this line a load would be
        // refused before the condition under test mattered. Paths are stamped at the time of the
        // call, so files must be put in place first.
        d.Context = CurrentFontContext();
        d.Paths.clear();
        for (const std::string& p : Paths)
            d.Paths.push_back(StampPath(p));
        return d;
    }

    std::filesystem::path FDir;
};

TEST_F(FontStoreFiles, ATakenStoreIsWhatWasSaved) {
    Write(Path("fonts.conf"), "<fontconfig/>");
    // A path that is missing both when stamped and when loaded counts as unchanged.
    const TFontStoreData d = Stamped({Path("fonts.conf"), Path("not-there")});
    const std::string file = Path("cache/sub/fonts-test.txt"); // folders made on saving
    ASSERT_TRUE(SaveFontStore(file, d));
    std::optional<TFontStoreData> back = LoadFontStore(file);
    ASSERT_TRUE(back);
    ExpectSame(d, *back);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FDir / "cache/sub"),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FontStoreFiles, OnlyAnOwnUnsharedRegularFileOfSensibleSizeIsTaken) {
    const std::string file = Path("fonts-test.txt");
    const TFontStoreData d = Stamped({});
    // Clears whatever the last step left under this name, be it file, link or pipe, and saves
    // anew. Removing a link leaves its target alone.
    const auto fresh = [&] {
        std::filesystem::remove(file);
        ASSERT_TRUE(SaveFontStore(file, d));
    };
    fresh();
    // Shows that the untouched file is taken, so the refusals below come from the one thing each
    // step changes.
    ASSERT_TRUE(LoadFontStore(file));

    ::chmod(file.c_str(), 0620); // others of the group could plant answers
    EXPECT_FALSE(LoadFontStore(file));
    fresh();
    ::chmod(file.c_str(), 0602);
    EXPECT_FALSE(LoadFontStore(file));

    fresh();
    // The link's target is the good store itself, moved with its owner and mode, so only the link
    // can be the reason for refusal.
    std::filesystem::rename(file, Path("elsewhere.txt"));
    std::filesystem::create_symlink(Path("elsewhere.txt"), file);
    EXPECT_FALSE(LoadFontStore(file)); // a link is not followed

    std::filesystem::remove(file);
    // The name must be free first, as mkfifo fails on an existing one. Mode 0600 leaves the file
    // type as the only objection.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(LoadFontStore(file)); // returns at once rather than wait for a writer

    fresh();
    {
        // The store's own bytes plus MaxFontStoreBytes exceed the limit whatever the store's
        // length. The inner block closes the stream, so the full size is there when the file is
        // loaded.
        std::ofstream grow(file, std::ios::app);
        grow << std::string(static_cast<std::size_t>(MaxFontStoreBytes), '#');
    }
    EXPECT_FALSE(LoadFontStore(file));

    fresh();
    // A group of -1 leaves the group as it is. Without privilege the call fails and this check is
    // skipped.
    if (::chown(file.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0) { // only with privilege
        EXPECT_FALSE(LoadFontStore(file));
    }
}

TEST_F(FontStoreFiles, AnAnswerWhoseFileChangedSendsEveryAnswerBack) {
    Write(Path("face.ttf"), "a face");
    ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
    const std::string file = Path("fonts-test.txt");
    struct Row {
        const char* Name;
        std::function<void()> Change;
        bool Kept;
    };
    // The order matters: the last row moves the only pipe over the face file, so it can run just
    // once. The rewrite goes from 6 to 12 bytes, which shows even if both writes get the same
    // timestamp.
    const Row Rows[] = {
        {"unchanged", [] {}, true},
        {"rewritten", [&] { Write(Path("face.ttf"), "another face"); }, false},
        {"removed", [&] { std::filesystem::remove(Path("face.ttf")); }, false},
        {"a pipe in its place", [&] { std::filesystem::rename(Path("pipe"), Path("face.ttf")); }, false},
    };
    const TFontRequest asked{"sans", false, false, 0, ""};
    const TFontRequest other{"serif", false, false, 0, ""};
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        if (!std::filesystem::exists(Path("face.ttf"))) Write(Path("face.ttf"), "a face");
        TFontStoreData d = Stamped({});
        d.Answers.clear();
        {
            // The answers pass through a real store so that d holds them as Add and Find make
            // them, not merely the name and index given here. They are copied out before that
            // store goes away.
            TFontStore adding("");
            adding.Add(asked, {Path("face.ttf"), 0});
            adding.Add(other, {"", 0});
            d.Answers[asked] = *adding.Find(asked);
            d.Answers[other] = *adding.Find(other);
        }
        ASSERT_TRUE(SaveFontStore(file, d));
        R.Change();
        TFontStore store(file);
        EXPECT_EQ(store.Find(asked) != nullptr, R.Kept);
        // This answer does not name the changed file, yet it must go too: answers are kept or
        // dropped together.
        EXPECT_EQ(store.Find(other) != nullptr, R.Kept);
        std::filesystem::remove(Path("face.ttf"));
    }
}

TEST_F(FontStoreFiles, AChangedStampedPathOrContextMakesTheStoreStale) {
    Write(Path("fonts.conf"), "<fontconfig/>");
    const std::string file = Path("fonts-test.txt");
    // Stamps both paths afresh on each call, so every step starts from a store that matches the
    // folder as it then is, including what earlier steps changed.
    const auto saved = [&] { return SaveFontStore(file, Stamped({Path("fonts.conf"), Path("conf.d")})); };

    ASSERT_TRUE(saved());
    // The text grows from 13 to 46 bytes, so the edit shows in the size even where timestamps are
    // too coarse to differ.
    Write(Path("fonts.conf"), "<fontconfig><dir>/elsewhere</dir></fontconfig>"); // edited
    EXPECT_FALSE(LoadFontStore(file));

    ASSERT_TRUE(saved());
    std::filesystem::create_directory(Path("conf.d")); // was missing, now is there
    EXPECT_FALSE(LoadFontStore(file));

    ASSERT_TRUE(saved());
    std::filesystem::remove(Path("fonts.conf")); // was there, now gone
    EXPECT_FALSE(LoadFontStore(file));

    Write(Path("fonts.conf"), "<fontconfig/>");
    ASSERT_TRUE(saved());
    ASSERT_TRUE(LoadFontStore(file));
    const char* old = std::getenv("FC_LANG");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set, since unset and empty must be restored differently.
    const std::string kept = old ? old : "";
    ::setenv("FC_LANG", "tr", 1); // fontconfig would favour other faces now
    EXPECT_FALSE(LoadFontStore(file));
    if (old)
        ::setenv("FC_LANG", kept.c_str(), 1);
    else
        ::unsetenv("FC_LANG");
    // With the old value back the same file is taken again, so the refusal left it intact.
    EXPECT_TRUE(LoadFontStore(file));
}

TEST_F(FontStoreFiles, NoFileAndAnUnwritableFolderAreHandled) {
    EXPECT_FALSE(LoadFontStore(Path("absent.txt")));
    // A regular file in the folder's place makes saving fail even for a privileged user, whom
    // folder permissions would not stop.
    Write(Path("plain-file"), "x");
    EXPECT_FALSE(SaveFontStore(Path("plain-file/fonts.txt"), Sample())); // a file where a folder must be
}

} // namespace
