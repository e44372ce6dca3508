#pragma once
// Where the user left each desktop icon, kept across runs in a file of our own.
#include <filesystem>
#include <map>
#include <string>

#include "base/expected.hpp"
#include "base/geometry.hpp"

namespace nivora {

using IconPlaces = std::map<std::string, Point>;  // name -> icon centre, global coordinates

// The file measures places from the main screen's top left, which lies at origin.

// The remembered places; none when there is no file. A file that cannot be read or understood
// is moved aside (never over another file) and the icons start afresh.
IconPlaces loadIconPlaces(const std::filesystem::path& file, Point origin);

// Written whole and atomically; the reason when it could not be.
Expected<> saveIconPlaces(const std::filesystem::path& file, const IconPlaces& places,
                          Point origin);

}  // namespace nivora
