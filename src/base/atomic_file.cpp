/*
 * Writes and reads whole files through raw descriptors, handing failures back as Expected errors
 * that name the file. Once a descriptor is open, neither function returns early: the first error
 * is kept, the remaining work is skipped, and the descriptor is closed before the result goes out.
 * No state is shared between calls.
 */
#include "base/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace nivora {

Expected<> writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                               unsigned mode) {
    // The temporary sits in the target's own folder because rename cannot cross file systems. For
    // "pins" the template is ".pins.XXXXXX", whose six X's mkstemp replaces in place, so tmp then
    // holds the real name.
    std::string tmp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return failErrno(errno, file.string() + ": no room for a new copy");
    const char* p = contents.data();
    size_t left = contents.size();
    int error = 0;
    // write may take fewer bytes than offered, so the loop moves on by what was taken.
    while (left > 0 && error == 0) {
        const ssize_t n = write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
        } else {
            p += n;
            left -= size_t(n);
        }
    }
    // mkstemp creates the file readable by its owner alone, hence the fchmod. The flush must come
    // before the rename, or a crash could leave the final name on missing data.
    if (error == 0 && (fchmod(fd, mode_t(mode)) != 0 || fsync(fd) != 0)) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(tmp.c_str(), file.c_str()) == 0) return {};
    // Still zero here means the rename failed; its errno is saved before unlink can overwrite it.
    if (error == 0) error = errno;
    unlink(tmp.c_str());
    return failErrno(error, file.string() + ": not written");
}

Expected<std::string> readFile(const std::filesystem::path& file, std::size_t limit) {
    // Without O_NONBLOCK opening a FIFO waits for a writer, for good.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return fail(Error{ErrorKind::notFound, error, file.string() + ": missing"});
        return failErrno(error, file.string() + ": unreadable");
    }
    std::string contents;
    struct stat st {};
    std::optional<Unexpected> problem;
    if (fstat(fd, &st) != 0)
        problem = failErrno(errno, file.string() + ": unreadable");
    else if (S_ISDIR(st.st_mode))
        problem = fail(Error{ErrorKind::invalid, EISDIR, file.string() + ": a folder, not a file"});
    else if (!S_ISREG(st.st_mode))
        problem = fail(Error{ErrorKind::invalid, EINVAL,
                             file.string() + ": not a regular file (a pipe, device or socket)"});
    else if (std::uintmax_t(st.st_size) > limit)
        problem = fail(Error{ErrorKind::invalid, EFBIG,
                             file.string() + ": larger than " + std::to_string(limit) + " bytes"});
    else
        contents.reserve(std::size_t(st.st_size));  // a file that grows is read up to the limit
    char buffer[1 << 16];
    // The size is checked again before each append, since fstat's answer may be outdated by now;
    // contents never exceeds limit.
    while (!problem) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            problem = failErrno(errno, file.string() + ": unreadable");
        else if (contents.size() + std::size_t(n) > limit)
            problem =
                fail(Error{ErrorKind::invalid, EFBIG,
                           file.string() + ": grew past " + std::to_string(limit) + " bytes"});
        else
            contents.append(buffer, std::size_t(n));
    }
    close(fd);
    if (problem) return std::move(*problem);
    return contents;
}

}  // namespace nivora
