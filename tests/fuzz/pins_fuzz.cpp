// The kept-out list: whatever names the reader takes are written back and read as the same.
#include <cstdlib>

#include "tidy/journal_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto names = nivora::decodePins(text);
    if (nivora::decodePins(nivora::encodePins(names)) != names) std::abort();
    return 0;
}
