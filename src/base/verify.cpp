/*
 * Reports a failed VERIFY to the log and to stderr, then aborts; both messages go out first
 * because abort does not return.
 */
#include "base/verify.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/log.hpp"

namespace nivora {

void verifyFailed(const char* condition, const char* file, int line) {
    const std::string what =
        std::string("VERIFY(") + condition + ") failed at " + file + ":" + std::to_string(line);
    Log{"verify"}.error(what);
    std::fprintf(stderr, "nivora: %s\n", what.c_str());
    std::abort();
}

}  // namespace nivora
