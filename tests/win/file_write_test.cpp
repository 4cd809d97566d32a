// SPDX-License-Identifier: MIT
#include "win/Files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks that win::WriteFileAtomic either replaces a file's content as a whole or leaves the old
// content alone, with no stray file beside it. SetUp gives each test an empty folder of its own,
// the test writes into it and reads back contents, modes and the sorted list of names, and
// TearDown deletes the folder. The failures come from real system conditions: a folder or pipe at
// the path, a missing parent, a file size limit and a full tmpfs.
class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps apart the tests of one
        // process.
        Root = fs::temp_directory_path() / ("vantrel-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(Root);
        fs::create_directories(Root);
    }
    void TearDown() override { fs::remove_all(Root); }

    std::string At(const std::string& Name) const { return (Root / Name).string(); }
    static std::string Read(const fs::path& P) {
        std::ifstream In(P, std::ios::binary);
        std::ostringstream S;
        S << In.rdbuf();
        return S.str();
    }
    static void Put(const fs::path& P, const std::string& Text) {
        std::ofstream(P, std::ios::binary) << Text;
    }
    // Nothing but the named files: no temporary file is left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& E : fs::directory_iterator(Root))
            out.push_back(E.path().filename().string());
        // directory_iterator promises no order, so the names are sorted before they are compared
        // with a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }

    fs::path Root;
};

mode_t Mode(const std::string& P) {
    struct stat st {};
    ::stat(P.c_str(), &st);
    // The mask drops the file type bits: 0100640 becomes 0640. stat follows links, and if it fails
    // the zeroed st yields 0.
    return st.st_mode & 07777;
}

TEST_F(FileWrite, ReplacesInOneStepKeepingPermissionsAndLinks) {
    std::string Error;
    ASSERT_TRUE(win::WriteFileAtomic(At("new.vfm"), "first", Error)) << Error;
    // umask can be read only by setting it, so 0 goes in briefly and the old mask returns at once.
    // A mask of 022 makes the expected mode 0644.
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    EXPECT_EQ(Mode(At("new.vfm")), 0666 & ~Mask);

    ::chmod(At("new.vfm").c_str(), 0640);
    ASSERT_TRUE(win::WriteFileAtomic(At("new.vfm"), "second", Error)) << Error;
    EXPECT_EQ(Read(At("new.vfm")), "second");
    EXPECT_EQ(Mode(At("new.vfm")), 0640u);

    // Through a link the link stays and what it names changes, even where it names nothing yet.
    fs::create_symlink("new.vfm", Root / "link.vfm");
    // A relative target counts from the link's own folder, so the write has to create later.vfm in
    // Root, not in the working directory.
    fs::create_symlink("later.vfm", Root / "dangling.vfm");
    ASSERT_TRUE(win::WriteFileAtomic(At("link.vfm"), "third", Error)) << Error;
    ASSERT_TRUE(win::WriteFileAtomic(At("dangling.vfm"), "fourth", Error)) << Error;
    EXPECT_TRUE(fs::is_symlink(Root / "link.vfm"));
    EXPECT_EQ(Read(At("new.vfm")), "third");
    EXPECT_EQ(Read(At("later.vfm")), "fourth");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.vfm", "later.vfm", "link.vfm", "new.vfm"}));
}

TEST_F(FileWrite, RefusesWhatIsNoFileAndSaysWhy) {
    fs::create_directories(Root / "folder");
    ::mkfifo(At("pipe").c_str(), 0600);
    struct Row {
        std::string Path;
        const char* Cause;
    };
    const Row Rows[] = {
        {At("folder"), "is a folder"},
        {At("pipe"), "is not a regular file"},
        {At("missing/form.vfm"), "cannot create a file in"},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Path);
        std::string Error;
        EXPECT_FALSE(win::WriteFileAtomic(R.Path, "text", Error));
        EXPECT_NE(Error.find(R.Path + ": "), std::string::npos) << Error;
        EXPECT_NE(Error.find(R.Cause), std::string::npos) << Error;
        EXPECT_NE(win::FileOpenProblem(R.Path), "");
    }
    EXPECT_NE(win::FileOpenProblem(At("folder")).find("is a folder"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(Root / "folder"));
    // The name missing is absent here: a refused write does not create the parent folder either.
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "pipe"}));
}

TEST_F(FileWrite, AWriteCutShortByAFileSizeLimitKeepsTheOldFile) {
    const std::string Old(64 * 1024, 'o');
    Put(At("form.vfm"), Old);
    struct sigaction Ignore {
    }, Was{};
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG, which is
    // the error text expected below.
    Ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &Ignore, &Was);
    rlimit Limit{}, Saved{};
    ::getrlimit(RLIMIT_FSIZE, &Saved);
    Limit = Saved;
    // Only the soft limit drops, since an unprivileged process could not raise a lowered hard
    // limit again.
    Limit.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &Limit), 0);
    std::string Error;
    // The result is stored and checked after the limit is lifted, so that the limit cannot affect
    // the test's own output.
    const bool Written = win::WriteFileAtomic(At("form.vfm"), std::string(92 * 1024, 'n'), Error);
    ::setrlimit(RLIMIT_FSIZE, &Saved);
    ::sigaction(SIGXFSZ, &Was, nullptr);
    EXPECT_FALSE(Written);
    EXPECT_NE(Error.find("File too large"), std::string::npos) << Error;
    EXPECT_EQ(Read(At("form.vfm")), Old);
    EXPECT_EQ(Names(), (std::vector<std::string>{"form.vfm"}));
}

// A full disk, made for real: a 64 KB tmpfs in a mount namespace of a child
// process (where the system lets the suite make one).
TEST_F(FileWrite, AFullDiskKeepsTheOldFile) {
    const std::string Disk = At("disk");
    fs::create_directories(Disk);
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        // The private remount keeps the tmpfs out of the parent's mounts. Exit code 77 tells the
        // parent to skip.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("vantrel-test", Disk.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        const std::string Form = Disk + "/form.vfm";
        // With 4 KB pages the old text takes 10 of the 16 pages and the new one needs 10 more, so
        // both cannot exist at once.
        const std::string Old(36915, 'o');
        std::string Error;
        if (!win::WriteFileAtomic(Form, Old, Error)) ::_exit(1);
        const bool Written = win::WriteFileAtomic(Form, std::string(40 * 1024, 'n'), Error);
        const bool Cause = Error.find("No space left on device") != std::string::npos;
        const bool Kept = Read(Form) == Old;
        const bool Alone = std::distance(fs::directory_iterator(Disk), fs::directory_iterator()) == 1;
        ::_exit(!Written && Cause && Kept && Alone ? 0 : 2);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    // A child killed by a signal has no exit code to read, so that case fails here first.
    ASSERT_TRUE(WIFEXITED(Status));
    if (WEXITSTATUS(Status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(Status), 0);
}

} // namespace
