// SPDX-License-Identifier: MIT
// What the file dialogs list: filter strings, name masks, typed names, and a
// folder read into sorted folders and files without hidden entries.
#include "vcl/dialogs/FileList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vcl;
namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// The table pairs a filter string with the pairs it must yield. Pieces between bars alternate
// between a description and a mask list, and masks are parted by semicolons and trimmed, so "
// *.txt ; ;*.log" gives two masks, not three.
TEST(FileFilter, SplitsDescriptionsAndMasks) {
    struct Row {
        const char* Name;
        const char* Filter;
        std::vector<TFileFilter> Want;
    };
    const Row Rows[] = {
        {"two pairs",
         "Form descriptions (*.vfm;*.dfm)|*.vfm;*.dfm|All files (*.*)|*.*",
         {{"Form descriptions (*.vfm;*.dfm)", {"*.vfm", "*.dfm"}}, {"All files (*.*)", {"*.*"}}}},
        {"empty", "", {}},
        {"spaces around masks and empty masks dropped",
         "Text| *.txt ; ;*.log",
         {{"Text", {"*.txt", "*.log"}}}},
        {"a description without masks matches everything", "Anything", {{"Anything", {}}}},
        {"a trailing separator adds no choice", "Text|*.txt|", {{"Text", {"*.txt"}}}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Name);
        const std::vector<TFileFilter> Got = ParseFilter(R.Filter);
        // Stops the test on a wrong count, because the loop below indexes both lists with the same
        // I.
        ASSERT_EQ(Got.size(), R.Want.size());
        for (std::size_t I = 0; I < Got.size(); ++I) {
            EXPECT_EQ(Got[I].Description, R.Want[I].Description);
            EXPECT_EQ(Got[I].Masks, R.Want[I].Masks);
        }
    }
}

TEST(FileFilter, MasksMatchWholeNamesIgnoringCase) {
    struct Row {
        const char* Name;
        const char* Mask;
        bool Want;
    };
    // "?" takes exactly one character, so it fails on an empty name, while "*" may take none.
    // "*.*" matches README although it has no dot. In "*X*X*" each X needs its own X in the name:
    // "aXbXc" has two, "aXb" only one.
    const Row Rows[] = {
        {"Main.DFM", "*.dfm", true},
        {"main.dfm.bak", "*.dfm", false},
        {"README", "*.*", true},
        {"README", "*", true},
        {"a.vfm", "?.vfm", true},
        {"ab.vfm", "?.vfm", false},
        {"form1.vfm", "form*.v?m", true},
        {"aXbXc", "*X*X*", true},
        {"aXb", "*X*X*", false},
        {"", "*", true},
        {"", "?", false},
        {"abc", "abc", true},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(std::string(R.Name) + " ~ " + R.Mask);
        EXPECT_EQ(MatchesMask(R.Name, R.Mask), R.Want);
    }
    // An empty mask list means no restriction, which is how a description without masks comes to
    // match everything.
    EXPECT_TRUE(MatchesAnyMask("x.txt", {}));
    EXPECT_TRUE(MatchesAnyMask("x.dfm", {"*.vfm", "*.dfm"}));
    EXPECT_FALSE(MatchesAnyMask("x.txt", {"*.vfm", "*.dfm"}));
}

TEST(FileFilter, TypedNamesSplitOnQuotesOnlyForSeveralFiles) {
    struct Row {
        const char* Text;
        bool Multiple;
        Names Want;
    };
    // The same quoted text appears with both flags: with Multiple it splits into two names,
    // without it the quotes stay part of one name. An unclosed quote runs to the end of the text,
    // and an empty pair of quotes yields no name.
    const Row Rows[] = {
        {"  one.vfm ", false, {"one.vfm"}},
        {"\"a b.vfm\" \"c.vfm\"", true, {"a b.vfm", "c.vfm"}},
        {"\"a b.vfm\" \"c.vfm\"", false, {"\"a b.vfm\" \"c.vfm\""}},
        {"plain.vfm", true, {"plain.vfm"}},
        {"\"open", true, {"open"}},
        {"\"\" \"x\"", true, {"x"}},
        {"   ", true, {}},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Text);
        EXPECT_EQ(SplitTypedNames(R.Text, R.Multiple), R.Want);
    }
}

class FolderReading : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, so tests running at the same time
    // do not delete each other's files.
    void SetUp() override {
        Root = fs::temp_directory_path() / ("vantrel-folder-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // folder is read.
    void Touch(const std::string& Name) { std::ofstream(Root / Name) << "x"; }

    fs::path Root;
};

TEST_F(FolderReading, SortsFoldersAndMatchingFilesAndLeavesHiddenOnesOut) {
    // Alpha.vfm and alpha.vfm must be two files, so this needs a file system that tells case
    // apart.
    for (const char* F : {"zeta.vfm", "Alpha.vfm", "beta.DFM", "notes.txt", ".hidden.vfm", "alpha.vfm"})
        Touch(F);
    for (const char* D : {"sub", "Forms", ".git", "archive.vfm"})
        fs::create_directory(Root / D);
    fs::create_directory_symlink(Root / "sub", Root / "linked");
    // The target does not exist, so this link cannot count as a folder and is expected among the
    // files.
    fs::create_symlink(Root / "gone", Root / "broken.vfm");

    TFolderListing L = ReadFolder(Root, {"*.vfm", "*.dfm"});
    EXPECT_EQ(L.Error, "");
    // A folder is a folder whatever its name; a link counts as what it names.
    EXPECT_EQ(L.Folders, (Names{"archive.vfm", "Forms", "linked", "sub"}));
    // Case is ignored in both the masks and the order; names that differ only in case put the
    // capital first.
    EXPECT_EQ(L.Files, (Names{"Alpha.vfm", "alpha.vfm", "beta.DFM", "broken.vfm", "zeta.vfm"}));
    // Without masks notes.txt joins the five files above, while .hidden.vfm stays out.
    EXPECT_EQ(ReadFolder(Root, {}).Files.size(), 6u);
}

TEST_F(FolderReading, AFolderThatCannotBeReadGivesAMessageAndNoEntries) {
    Touch("plain");
    // Two different failures: a path that does not exist, and one that exists but is a file. Only
    // the start of the message is compared, so the reason after the colon may differ.
    for (const fs::path& P : {Root / "missing", Root / "plain"}) {
        SCOPED_TRACE(P.string());
        TFolderListing L = ReadFolder(P, {});
        EXPECT_TRUE(L.Folders.empty());
        EXPECT_TRUE(L.Files.empty());
        EXPECT_NE(L.Error.find("Cannot read the folder \"" + P.string() + "\": "), std::string::npos)
            << L.Error;
    }
}
