#pragma once
// A picture decoding on a thread of its own from the moment it is named, for a start that needs
// it before the rest is ready: the scene picture, decoded while the display opens.
#include <filesystem>
#include <future>
#include <optional>

#include "render/picture.hpp"

namespace nivora {

class PictureAhead {
  public:
    using Decoding = std::future<std::optional<RgbaPicture>>;

    explicit PictureAhead(std::filesystem::path file);

    // The decoding, to the first who asks for this file; nothing for another file, or again.
    std::optional<Decoding> take(const std::filesystem::path& file);

  private:
    std::filesystem::path file_;
    Decoding decoding_;
};

}  // namespace nivora
