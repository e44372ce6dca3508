/*
 * Moves files, folders and symbolic links by rename where it can and by copying where it must.
 * moveNoReplace first tries a rename that refuses a taken target; on EXDEV it copies to a
 * temporary name in the target's folder, renames that into place and only then deletes the source.
 * keepAside repeats such moves until a name is free. The inner helpers hand errno on as
 * std::error_code, and the public moves turn it into Expected.
 */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include "base/safe_move.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace nivora {
namespace fs = std::filesystem;
namespace {

// Call this before anything else that may set errno, cleanup included: copyFileContents saves the
// error before it closes `in`.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// File systems without RENAME_NOREPLACE (EINVAL): a hard link never replaces, so files and
// symbolic links move by link and unlink. Folders, and entries on file systems without hard
// links, get their target checked just before a plain rename, which leaves a narrow race with
// another program creating the same name in between.
std::error_code renameWithoutNoReplace(const fs::path& from, const fs::path& to) {
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0) return lastError();
    if (!S_ISDIR(st.st_mode) && link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return {};
    }
    // For anything but a folder, errno still comes from link here. EEXIST means the target is
    // taken; other link errors fall through to the checked rename.
    if (!S_ISDIR(st.st_mode) && errno == EEXIST) return lastError();
    if (entryExists(to)) return {EEXIST, std::generic_category()};
    if (rename(from.c_str(), to.c_str()) != 0) return lastError();
    return {};
}

std::error_code renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    // EINVAL can also mean a folder moved into itself; the plain rename in the fallback then fails
    // with the same error.
    if (errno == EINVAL) return renameWithoutNoReplace(from, to);
    return lastError();
}

std::error_code copyFileContents(const fs::path& from, const fs::path& to, mode_t mode) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return lastError();
    // O_EXCL makes the open fail if the name is taken, so the copy never writes into an existing
    // file or through a link.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 07777);
    if (out < 0) {
        auto ec = lastError();
        close(in);
        return ec;
    }
    std::vector<char> buffer(1 << 16);
    std::error_code ec;
    for (;;) {
        ssize_t n = read(in, buffer.data(), buffer.size());
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ec = lastError();
            break;
        }
        // write may take fewer bytes than asked: if 65536 were read and 40960 written, the next
        // round starts at offset 40960 with 24576 left.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) {
                ec = lastError();
                break;
            }
            done += w;
        }
        if (ec) break;
    }
    // The data must reach the disk before the caller deletes the source. close can report a late
    // write error too, but the first error is the one kept.
    if (!ec && fsync(out) != 0) ec = lastError();
    if (close(out) != 0 && !ec) ec = lastError();
    close(in);
    return ec;
}

// A moved entry keeps its dates: its age decides whether it gets snow.
void copyTimes(const fs::path& to, const struct stat& st) {
    const timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Copies an entry (a folder with everything in it) to a path where nothing is yet.
std::error_code copyEntry(const fs::path& from, const fs::path& to) {
    struct stat st {};
    if (lstat(from.c_str(), &st) != 0) return lastError();
    if (S_ISLNK(st.st_mode)) {
        std::error_code ec;
        fs::path target = fs::read_symlink(from, ec);
        if (ec) return ec;
        if (symlink(target.c_str(), to.c_str()) != 0) return lastError();
        return {};
    }
    if (S_ISDIR(st.st_mode)) {
        if (mkdir(to.c_str(), st.st_mode & 07777) != 0) return lastError();
        std::error_code ec;
        for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
            if (auto failed = copyEntry(it->path(), to / it->path().filename())) return failed;
        }
        if (ec) return ec;
        // Dates come last, since adding the children changes the folder's modification time.
        syncFolder(to);
        copyTimes(to, st);
        return {};
    }
    // Sockets, pipes and devices are refused. One of them inside a folder fails the whole copy,
    // and the source stays as it was.
    if (!S_ISREG(st.st_mode)) return {ENOTSUP, std::generic_category()};
    if (auto ec = copyFileContents(from, to, st.st_mode)) return ec;
    copyTimes(to, st);
    return {};
}

// Staying in the target's folder keeps the final rename within one file system. The leading dot
// also keeps listDesktop from showing the half-made copy.
fs::path temporaryBeside(const fs::path& to) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[20];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return to.parent_path() / (".nivora-move-" + std::string(suffix));
}

std::error_code moveAcrossFileSystems(const fs::path& from, const fs::path& to) {
    // This check only saves a useless copy; renameNoReplace below decides again once the copy is
    // complete.
    if (entryExists(to)) return {EEXIST, std::generic_category()};
    const fs::path temporary = temporaryBeside(to);
    std::error_code ec = copyEntry(from, temporary);
    if (!ec) ec = renameNoReplace(temporary, to);
    if (ec) {
        std::error_code ignored;
        fs::remove_all(temporary, ignored);
        return ec;
    }
    // The new name is flushed before the source goes, so that a crash in between does not cost
    // both.
    syncFolder(to.parent_path());
    fs::remove_all(from, ec);
    // The entry is safe at its target; a source that could not be removed stays as a copy.
    return {};
}

}  // namespace

bool entryExists(const fs::path& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

Expected<> moveNoReplace(const fs::path& from, const fs::path& to) {
    std::error_code ec = renameNoReplace(from, to);
    if (ec.value() == EXDEV) ec = moveAcrossFileSystems(from, to);
    if (ec) return failErrno(ec.value(), "cannot move " + from.string() + " to " + to.string());
    return {};
}

Expected<fs::path> keepAside(const fs::path& file) {
    const std::string name = file.filename().string();
    // Trying the move itself, rather than looking for a free name first, leaves no gap between
    // check and use. Only `exists` leads to the next number; any other error would repeat forever.
    for (int n = 1;; ++n) {
        const fs::path aside =
            file.parent_path() /
            (n == 1 ? name + ".corrupt" : name + " " + std::to_string(n) + ".corrupt");
        auto moved = moveNoReplace(file, aside);
        if (moved) return aside;
        if (moved.error().kind != ErrorKind::exists) return fail(std::move(moved).error());
    }
}

// Best effort: a folder that cannot be opened or flushed is not reported.
void syncFolder(const fs::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace nivora
