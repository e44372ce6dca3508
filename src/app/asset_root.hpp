#pragma once
#include <filesystem>

#include "settings/options.hpp"

namespace nivora {

// The asset folder: the executable's folder (links resolved; a bare name looked up through PATH),
// up two, "web" — so <build>/bin/nivora finds <build>/web. An installed copy whose
// <prefix>/share/nivora/web holds "winter5.html" uses that folder instead. "--web" overrides both.
// The result is not checked further.
std::filesystem::path findAssetRoot(const Options& options);

// The folder of the translations, found the same way: <prefix>/share/locale for an installed
// copy, <build>/locale beside <build>/bin otherwise.
std::filesystem::path findLocaleRoot(const Options& options);

}  // namespace nivora
