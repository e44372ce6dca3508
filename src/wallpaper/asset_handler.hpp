#pragma once
// Serves the asset folder to the web views under "app://<any host>/<path>", like a small web
// server: a file inside the folder with its type and length and no caching, or an empty 404.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace nivora {

struct AssetResponse {
    int status = 404;
    std::string contentType;  // empty for 404
    // "Content-Type", "Content-Length" and "Cache-Control" for 200; none for 404.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

class AssetHandler {
  public:
    explicit AssetHandler(std::filesystem::path root);

    AssetResponse respond(const std::string& url) const;

    // The folder's real path, links resolved.
    const std::filesystem::path& root() const { return root_; }

    // By extension, in any case; "application/octet-stream" for the rest.
    static std::string contentTypeFor(const std::filesystem::path& file);

  private:
    struct Located {
        std::filesystem::path asked;  // relative to the root, as the URL names it
        std::filesystem::path real;   // links resolved; empty when not a file inside the root
    };
    Located locate(const std::string& url) const;

    std::filesystem::path root_;
};

}  // namespace nivora
