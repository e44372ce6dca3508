#pragma once
// The shelves in the order they were made (the drawing order; hits are tested from the last),
// kept in one JSON file of the program's data folder, and the part of them each screen shows.
#include <filesystem>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "base/write_report.hpp"
#include "shelf/shelf.hpp"
#include "wallpaper/page_call.hpp"

namespace nivora {

class ShelfStore {
  public:
    // Reads the file once. A file that cannot be read or understood is moved aside (replacing
    // nothing) and the list starts empty; problem() then says so. An empty path keeps the
    // shelves in memory only. The file measures shelves from the main screen's top left, which
    // lies at origin.
    explicit ShelfStore(std::filesystem::path file, Point origin = {});

    std::vector<Shelf> shelves;

    // The main screen's top left moved to origin: the shelves keep their place on it.
    void setOrigin(Point origin);

    // The whole list, compact, written atomically; false when it could not be (the file then
    // keeps what it held).
    // A failure is logged once, not at every save, until a save works again.
    bool save();
    // "Shelf 1" in the user's language, with the first number no shelf's name uses, so a removed
    // shelf's number comes back instead of a name already on another shelf.
    std::string nextName() const;
    const std::filesystem::path& url() const { return url_; }
    // For the user, once: what went wrong reading the file; empty when nothing did.
    const std::string& problem() const { return problem_; }

  private:
    void load();

    std::filesystem::path url_;
    Point origin_;
    std::string problem_;
    bool writable_ = true;
    WriteReport writes_;  // false while an unreadable file could not be moved out of the way
};

// The JSON array of the shelves that reach into a screen (touching its edge is not enough), in
// points from that screen's top-left corner.
PageValue screenShelves(const std::vector<Shelf>& shelves, const Rect& screen);

// A random (version 4) UUID in upper case.
std::string newShelfId();

}  // namespace nivora
