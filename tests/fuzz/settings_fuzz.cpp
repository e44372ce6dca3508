// The settings readers: the defaults file as the program reads it at start, and the JSON reader
// that also takes settings sent by a page. Whatever they take must survive being written and
// read back.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/value_json.hpp"
#include "platform/linux/json_file_defaults.hpp"

namespace {

const std::filesystem::path& defaultsFile() {
    static const std::filesystem::path file = [] {
        char folder[] = "/tmp/nivora-fuzz-XXXXXX";
        if (!mkdtemp(folder)) std::abort();
        return std::filesystem::path(folder) / "defaults.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(defaultsFile(), std::ios::binary | std::ios::trunc) << text;
    nivora::JsonFileDefaults defaults(defaultsFile());
    defaults.get("globeSettings");

    auto value = nivora::fromJson(nlohmann::json::parse(text, nullptr, false));
    if (!value) return 0;
    const std::string written = nivora::toJson(*value).dump();
    auto again = nivora::fromJson(nlohmann::json::parse(written));
    if (!again || !(*again == *value)) std::abort();
    return 0;
}
