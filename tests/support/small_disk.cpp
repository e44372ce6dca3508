/*
 * Mounts a filesystem of a chosen size in a directory of its own, so that tests can meet a full or
 * read-only disk. The constructor records in mounted_ whether the mount worked, and the destructor
 * unmounts only then.
 */
#include "support/small_disk.hpp"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace nivora::test {
namespace {

constexpr const char* kFiller = ".filler";

}  // namespace

SmallDisk::SmallDisk(int kilobytes, DiskKind kind) : path_(dir_ / "disk") {
    std::filesystem::create_directory(path_);
    if (kind == DiskKind::memory) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return;
    }
    // Loop mounts need root; without it mounted_ keeps its initial value.
    if (geteuid() != 0) return;
    const std::string image = (dir_ / "disk.img").string();
    const std::string commands = "truncate -s " + std::to_string(kilobytes) + "K '" + image +
                                 "' && mkfs.ext4 -q '" + image + "' && mount -o loop '" + image +
                                 "' '" + path_.string() + "' 2>/dev/null";
    mounted_ = std::system(commands.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    // A lazy detach succeeds even while files on the disk are still open.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    const int fd = open((path_ / kFiller).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // Whole blocks go quickly; the loop ends at the first write that stores nothing.
    const std::vector<char> block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    // The last partial page: single bytes until none fits.
    while (write(fd, block.data(), 1) > 0) {
    }
    close(fd);
}

void SmallDisk::makeRoom() {
    std::error_code ec;
    std::filesystem::remove(path_ / kFiller, ec);
}

void SmallDisk::setReadOnly(bool readOnly) {
    // A remount changes the flags of the existing mount and keeps its files.
    mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), nullptr);
}

}  // namespace nivora::test
