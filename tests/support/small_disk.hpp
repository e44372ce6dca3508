#pragma once
// A real file system of a few kilobytes (a tmpfs mounted in a temporary folder) that a test can
// fill up or make read-only, to try what a full disk and a read-only home do to our writes.
// Mounting needs root, which CI has; elsewhere the tests that need one are skipped. An ext4
// image on a loop device is a volume as a USB stick is: GIO takes tmpfs for a system mount and
// refuses to trash there.
#include <filesystem>
#include <string>

#include "support/temp_dir.hpp"

namespace nivora::test {

enum class DiskKind { memory, ext4 };

class SmallDisk {
  public:
    explicit SmallDisk(int kilobytes = 256, DiskKind kind = DiskKind::memory);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Takes every free block, so the next write of any size fails with ENOSPC.
    void fill();
    // Gives the blocks fill() took back.
    void makeRoom();
    // Remounted read-only (writes fail with EROFS) or writable again; a memory disk only.
    void setReadOnly(bool readOnly);

  private:
    TempDir dir_;
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace nivora::test
