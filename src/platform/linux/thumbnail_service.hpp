#pragma once
// The session's thumbnailer (org.freedesktop.thumbnails.Thumbnailer1, as tumbler offers): asked
// for the large thumbnails of files it knows how to draw (PDFs, videos, pictures), which it puts
// in the shared cache; `ready` runs on the main loop with the files it finished.
#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nivora {

class ThumbnailService {
  public:
    explicit ThumbnailService(std::function<void(const std::vector<std::filesystem::path>&)> ready);
    ~ThumbnailService();
    ThumbnailService(const ThumbnailService&) = delete;
    ThumbnailService& operator=(const ThumbnailService&) = delete;

    // Whether a thumbnailer runs on the session bus, as found when first asked.
    bool available();
    // Whether it is asked for files of this content type.
    static bool draws(const std::string& contentType);
    void ask(const std::filesystem::path& file, const std::string& contentType);

  private:
    void connect();

    GDBusConnection* bus_ = nullptr;
    guint subscription_ = 0;
    std::optional<bool> available_;
    std::function<void(const std::vector<std::filesystem::path>&)> ready_;
};

}  // namespace nivora
