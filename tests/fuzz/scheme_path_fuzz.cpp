// The asset scheme's paths, as a page may ask for them: only files inside the asset folder are
// ever served, whatever the escapes, dots and links.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "wallpaper/asset_handler.hpp"

namespace {

namespace fs = std::filesystem;

// An asset folder with a page, a picture and a link out, beside a secret.
const nivora::AssetHandler& handler() {
    static const nivora::AssetHandler made = [] {
        char folder[] = "/tmp/nivora-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        const fs::path root = fs::path(folder) / "web";
        fs::create_directories(root / "scenes");
        std::ofstream(root / "winter5.html") << "page";
        std::ofstream(root / "scenes" / "tokyo.webp") << "picture";
        std::ofstream(fs::path(folder) / "secret") << "secret";
        fs::create_symlink("../secret", root / "out");
        return nivora::AssetHandler(root);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    const auto response = handler().respond(url);
    if (response.status == 200 && response.body != "page" && response.body != "picture")
        std::abort();
    if (response.status != 200 && response.status != 404) std::abort();
    return 0;
}
