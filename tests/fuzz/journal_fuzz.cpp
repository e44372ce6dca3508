// The tidy journal: whatever the reader takes is written back in a form it reads as the same.
#include <cstdlib>

#include "tidy/journal_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto records = nivora::decodeJournal(text);
    if (!records) return 0;
    const std::string written = nivora::encodeJournal(*records);
    auto again = nivora::decodeJournal(written);
    if (!again || *again != *records) std::abort();
    return 0;
}
