// SPDX-License-Identifier: MIT
#include "win/Files.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

// Replaces a file's contents in one step, so that its name leads to either the old data or all of
// the new. WriteFileAtomic follows links to the real target, writes a temporary file beside it,
// gives that the old file's mode and, where allowed, its owner, flushes it and renames it over the
// target. Until the rename a failure costs only the temporary file. FileOpenProblem stands apart
// and puts into words why a path is not a regular file that can be opened.
std::string Folder(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

std::string BaseName(const std::string& Path) {
    const std::size_t slash = Path.rfind('/');
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// The file a chain of symbolic links ends at, which need not exist: writing
// through a link replaces what it names and keeps the link.
bool FollowLinks(std::string& Path, std::string& Error) {
    // The limit ends chains that loop, which are reported as ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(Path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(Path.c_str(), buf, sizeof buf - 1);
        if (n < 0) {
            Error = std::strerror(errno);
            return false;
        }
        const std::string target(buf, static_cast<std::size_t>(n));
        // A relative target counts from the folder of the link, not the current one: /a/b/link
        // holding ../c becomes /a/b/../c.
        Path = !target.empty() && target[0] == '/' ? target : Folder(Path) + "/" + target;
    }
    Error = std::strerror(ELOOP);
    return false;
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    static constexpr char Digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    std::uint64_t bits = gen();
    for (int i = 0; i < 10; ++i, bits /= 36)
        out += Digits[bits % 36];
    return out;
}

bool WriteAll(int Fd, std::string_view Data) {
    // write may take fewer bytes than offered, so the rest is offered again, and an interrupted
    // call is simply repeated.
    while (!Data.empty()) {
        const ssize_t n = ::write(Fd, Data.data(), Data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        Data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

// An empty result means no problem was found. Permissions to read the file itself are not tested.
std::string FileOpenProblem(const std::string& Path) {
    struct stat st {};
    if (::stat(Path.c_str(), &st) != 0) return std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return "";
}

bool WriteFileAtomic(const std::string& Path, std::string_view Data, std::string& Error,
                     const TFileWriteOptions& Options) {
    std::string target = Path;
    std::string cause;
    auto fail = [&](const std::string& Why) {
        Error = Path + ": " + Why;
        return false;
    };
    if (Path.empty()) return fail("no file name");
    if (!FollowLinks(target, cause)) return fail(cause);
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return fail("is a folder, not a file");
    if (replacing && !S_ISREG(old.st_mode)) return fail("is not a regular file");

    const std::string folder = Folder(target);
    std::string temp;
    int fd = -1;
    // Only a name already in use is worth another try with a new suffix; other errors would come
    // back each time.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The temporary file shares the target's folder because rename cannot move a file to
        // another file system.
        temp = folder + "/." + BaseName(target) + "." + RandomSuffix() + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    static_cast<mode_t>(Options.NewFileMode));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return fail("cannot create a file in " + folder + ": " + std::strerror(errno));

    int err = 0;
    // Keeps the first error, so that a later step, such as the close, cannot hide the real cause.
    auto step = [&err](bool Done) {
        if (!Done && err == 0) err = errno ? errno : EIO;
    };
    step(WriteAll(fd, Data));
    if (err == 0 && replacing) {
        // Keeping another user's ownership needs privilege; without it the
        // file becomes ours, as any editor's save makes it. Owner first:
        // changing it clears set-id bits, which the mode then restores.
        const int kept = ::fchown(fd, old.st_uid, old.st_gid);
        (void)kept;
        // Set explicitly because the mode given to open is reduced by the umask.
        step(::fchmod(fd, old.st_mode & 07777) == 0);
    }
    // The data must be on disk before the rename, or a crash could leave the name on an incomplete
    // file.
    if (err == 0) step(::fsync(fd) == 0);
    // Runs after a failure too, to release the descriptor, and its own failure counts because
    // write errors may surface here.
    step(::close(fd) == 0);
    if (err == 0) step(::rename(temp.c_str(), target.c_str()) == 0);
    if (err != 0) {
        ::unlink(temp.c_str());
        return fail(std::string("cannot write: ") + std::strerror(err) + " (the file is unchanged)");
    }
    // The rename reaches the disk with the folder's entry.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new contents are already in place, so trouble with this flush does not turn the result
    // into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace win
