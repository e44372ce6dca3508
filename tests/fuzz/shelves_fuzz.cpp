// The shelves file: whatever shelves the store takes from it are saved and read back the same;
// a file it cannot take is kept aside, never lost.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "shelf/shelf_store.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path made = [] {
        char name[] = "/tmp/nivora-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        return fs::path(name);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input in an empty folder: files kept aside by earlier inputs would pile up.
    fs::remove_all(folder());
    fs::create_directories(folder());
    const fs::path file = folder() / "shelves.json";
    std::ofstream(file, std::ios::binary)
        << std::string_view(reinterpret_cast<const char*>(data), size);

    nivora::ShelfStore store(file);
    if (!store.problem().empty()) {
        // Kept aside: the folder holds the input under another name.
        if (fs::exists(file) || fs::is_empty(folder())) std::abort();
        return 0;
    }
    if (!store.save()) std::abort();
    const nivora::ShelfStore again(file);
    if (!again.problem().empty() || again.shelves != store.shelves) std::abort();
    return 0;
}
