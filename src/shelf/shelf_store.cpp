#include "shelf/shelf_store.hpp"

#include <cmath>
#include <random>
#include <set>

#include "base/atomic_file.hpp"
#include "base/expected.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"shelves"};

// Far beyond any desktop; larger values are damage, not places.
constexpr double kLimit = 1e7;

Expected<double> numberOf(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || !found->is_number())
        return fail(std::string("a shelf without a number ") + key);
    const double value = found->get<double>();
    if (!std::isfinite(value) || std::abs(value) > kLimit)
        return fail(std::string("a shelf with an unusable ") + key);
    return value;
}

Expected<Shelf> shelfOf(const nlohmann::json& item) {
    if (!item.is_object()) return fail("an entry that is not a shelf");
    for (const char* key : {"id", "name"})
        if (!item.contains(key) || !item[key].is_string())
            return fail(std::string("a shelf without a text ") + key);
    Shelf shelf{item["id"].get<std::string>(), item["name"].get<std::string>()};
    double* fields[] = {&shelf.x, &shelf.y, &shelf.w, &shelf.h};
    const char* keys[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) *fields[i] = TRY(numberOf(item, keys[i]));
    if (shelf.w <= 0 || shelf.h <= 0) return fail("a shelf without area");
    return shelf;
}

Expected<std::vector<Shelf>> decode(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) return fail("no list of shelves");
    std::vector<Shelf> shelves;
    for (const auto& item : doc) shelves.push_back(TRY(shelfOf(item)));
    return shelves;
}

// Two shelves with one id could not be told apart when one is moved or deleted: later ones get
// ids of their own.
void giveEachItsOwnId(std::vector<Shelf>& shelves) {
    std::set<std::string> seen;
    for (Shelf& shelf : shelves) {
        if (seen.insert(shelf.id).second) continue;
        log.info("A second shelf with the id " + shelf.id + " gets a new one");
        shelf.id = newShelfId();
        seen.insert(shelf.id);
    }
}

// One shelf as the file and the pages write it, at (x, y).
PageValue shelfValue(const Shelf& s, double x, double y) {
    return {{"id", s.id}, {"name", s.name}, {"x", x}, {"y", y}, {"w", s.w}, {"h", s.h}};
}

}  // namespace

ShelfStore::ShelfStore(fs::path file) : url_(std::move(file)) {
    if (!url_.empty()) load();
}

void ShelfStore::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(url_, ec))) return;
    const auto text = readFile(url_);
    auto decoded = text ? decode(*text) : Expected<std::vector<Shelf>>(fail("nothing readable"));
    if (decoded) {
        shelves = std::move(*decoded);
        giveEachItsOwnId(shelves);
        return;
    }
    const std::string why = decoded.error().text;
    const auto aside = keepAside(url_);
    if (aside) {
        log.warning("The shelves file could not be read (" + why + "); kept as " + aside->string());
        problem_ = "The file held " + why + ". It was kept as “" + aside->string() +
                   "”; the shelves you make now start a new file.";
        return;
    }
    writable_ = false;
    log.error("The unreadable shelves file could not be moved aside: " + aside.error().text);
    problem_ = "The file “" + url_.string() + "” held " + why +
               " and could not be moved aside. Shelves you make now are not saved, so that "
               "the file stays as it is.";
}

bool ShelfStore::save() const {
    if (url_.empty() || !writable_) return false;
    auto list = PageValue::array();
    for (const Shelf& s : shelves) list.push_back(shelfValue(s, s.x, s.y));
    std::error_code ec;
    fs::create_directories(url_.parent_path(), ec);
    const std::string text = list.dump(-1, ' ', false, PageValue::error_handler_t::replace);
    if (writeFileAtomically(url_, text)) return true;
    log.warning("The shelves could not be saved to " + url_.string(), "save");
    return false;
}

std::string ShelfStore::nextName() const {
    return "Shelf " + std::to_string(shelves.size() + 1);
}

PageValue screenShelves(const std::vector<Shelf>& shelves, const DeskRect& screen) {
    auto list = PageValue::array();
    for (const Shelf& s : shelves) {
        const double rx = s.x - screen.x, ry = s.y - screen.y;
        if (rx + s.w > 0 && ry + s.h > 0 && rx < screen.width && ry < screen.height)
            list.push_back(shelfValue(s, rx, ry));
    }
    return list;
}

std::string newShelfId() {
    std::random_device random;
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    unsigned bits = 0;
    for (int i = 0; i < 32; ++i) {
        if (i % 8 == 0) bits = random();
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        unsigned d = bits & 15;
        bits >>= 4;
        if (i == 12) d = 4;            // the version
        if (i == 16) d = 8 | (d & 3);  // the variant
        id += hex[d];
    }
    return id;
}

}  // namespace nivora
