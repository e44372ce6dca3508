#pragma once
#include <filesystem>

#include "settings/options.hpp"

namespace nivora {

// The asset folder: the executable's folder (links resolved; a bare name looked up through PATH),
// up two, "web" — so <build>/bin/nivora finds <build>/web. An installed copy whose
// <prefix>/share/nivora/web holds "winter5.html" uses that folder instead. "--web" overrides both.
// The result is not checked further.
std::filesystem::path findAssetRoot(const Options& options);

}  // namespace nivora
