#include "app/asset_root.hpp"

namespace nivora {
namespace fs = std::filesystem;

fs::path findAssetRoot(const Options& options) {
    if (auto web = options.value("--web")) return *web;
    std::error_code ec;
    fs::path exe = fs::canonical(options.executable(), ec);
    if (ec) exe = fs::absolute(options.executable(), ec);
    fs::path prefix = exe.parent_path().parent_path();
    fs::path installed = prefix / "share" / "nivora" / "web";
    if (fs::exists(installed / "winter5.html", ec)) return installed;
    return prefix / "web";
}

}  // namespace nivora
