#include "base/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace nivora {

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         unsigned mode) {
    std::string tmp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tmp.data());
    if (fd < 0) return false;
    const char* p = contents.data();
    size_t left = contents.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = write(fd, p, left);
        if (n < 0) {
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    ok = ok && fchmod(fd, mode_t(mode)) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), file.c_str()) == 0) return true;
    unlink(tmp.c_str());
    return false;
}

Expected<std::string> readFile(const std::filesystem::path& file) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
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
    else if (S_ISREG(st.st_mode) && st.st_size > 0)
        contents.reserve(std::size_t(st.st_size));  // a file that grows is still read to its end
    char buffer[1 << 16];
    while (!problem) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            problem = failErrno(errno, file.string() + ": unreadable");
        else
            contents.append(buffer, std::size_t(n));
    }
    close(fd);
    if (problem) return std::move(*problem);
    return contents;
}

}  // namespace nivora
