#pragma once
// Compiling the globe's one source text into GL programs, one per pair of entry functions.
#include <optional>
#include <string>
#include <string_view>

namespace nivora {

// Compiles both stages with an empty main(): every function of the source is checked.
// The compiler's log when it fails.
std::optional<std::string> checkShaderSource(std::string_view source);

struct LinkedProgram {
    unsigned program = 0;  // 0 when it failed
    std::string error;
};

// A program whose vertex stage runs `vertex` and fragment stage runs `fragment`, with its uniform
// blocks bound to their binding points and its samplers to texture units 0 to 3. `defines` go in
// front of the source of both stages.
LinkedProgram linkProgram(std::string_view source, std::string_view vertex,
                          std::string_view fragment, std::string_view defines = {});

}  // namespace nivora
