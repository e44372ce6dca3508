// The recently-used list, written by every application of the session.
#include <cstdlib>

#include "platform/linux/xbel_recent_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [path, used] : nivora::parseRecentlyUsed(text))
        if (path.empty() || path[0] != '/') std::abort();
    return 0;
}
