/*
 * Sorts errno values into the kinds callers act on and words them through strerror.
 */
#include "base/expected.hpp"

#include <cerrno>
#include <cstring>

namespace nivora {

ErrorKind errorKindOf(int code) {
    switch (code) {
        case ENOENT:
        case ENOTDIR:
        case ESRCH:
            return ErrorKind::notFound;
        case EEXIST:
        case ENOTEMPTY:
            return ErrorKind::exists;
        case EACCES:
        case EPERM:
        case EROFS:
            return ErrorKind::denied;
        case EINVAL:
        case ENAMETOOLONG:
        case EISDIR:
        case ELOOP:
            return ErrorKind::invalid;
        case ENOTSUP:
        case ENOSYS:
        case EXDEV:
            return ErrorKind::unsupported;
        // Any errno not listed, such as ENOSPC for a full disk, counts as a failed read or write.
        default:
            return ErrorKind::io;
    }
}

std::string Error::reason() const {
    // Code 0 means no system call was behind the error, so strerror would have no cause to name.
    return code != 0 ? std::strerror(code) : text;
}

Unexpected failErrno(int code, const std::string& what) {
    return fail(Error{errorKindOf(code), code, what + ": " + std::strerror(code)});
}

}  // namespace nivora
