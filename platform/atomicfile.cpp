/*
 * Replaces a file's content by writing a temp file beside it, flushing it to disk and renaming it
 * over the target, so the path holds either the old or the full new content. A non-regular target
 * such as a device is written in place, and a directory is refused. On failure it returns false,
 * gives the strerror text when error is non-null, and removes any temp file.
 */
#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace umb {

namespace {

bool writeAll(int fd, std::string_view content, int *code)
{
    // The loop resumes after a short write and retries EINTR; any other error goes to code.
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *code = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string &givenPath, std::string_view content, std::string *error)
{
    const auto fail = [&](int code) {
        if (error)
            *error = std::strerror(code);
        return false;
    };
    int code = 0;

    // Renaming a file over /dev/null (as root) would turn it into a regular file.
    struct stat target {};
    if (::stat(givenPath.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        if (S_ISDIR(target.st_mode))
            return fail(EISDIR);
        const int out = ::open(givenPath.c_str(), O_WRONLY | O_CLOEXEC);
        if (out < 0)
            return fail(errno);
        if (!writeAll(out, content, &code)) {
            ::close(out);
            return fail(code);
        }
        return ::close(out) == 0 ? true : fail(errno);
    }

    std::string path = givenPath;
    // A symlink is resolved so the rename replaces the file it points at, not the link; if
    // realpath fails, the given path is used.
    if (char *resolved = ::realpath(givenPath.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }

    // open() applies the umask, unlike mkstemp.
    std::random_device random;
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // For example "a.conf.tmp4242-31337": O_EXCL makes each try a new file, up to 16 tries on
        // EEXIST, and any other error stops.
        tmp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return fail(errno);
    // The temp file takes the old file's mode bits; for a new file it keeps 0666 less the umask.
    if (struct stat old {}; ::stat(path.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    if (!writeAll(fd, content, &code)) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(code);
    }
    // errno is taken before unlink can change it.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        code = errno;
        ::unlink(tmp.c_str());
        return fail(code);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        code = errno;
        ::unlink(tmp.c_str());
        return fail(code);
    }
    return true;
}

} // namespace umb
