#include "shelf/shelf_store.hpp"

#include <cmath>
#include <random>
#include <set>

#include "base/atomic_file.hpp"
#include "base/expected.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"
#include "base/translation.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"shelves"};

// Far beyond any desktop; larger values are damage, not places.
constexpr double kLimit = 1e7;

Expected<double> numberOf(const nlohmann::json& item, const char* key) {
    const auto found = item.find(key);
    if (found == item.end() || !found->is_number())
        // TRANSLATORS: %s is a key of the shelves' file: x, y, w or h.
        return fail(printed(_("A shelf has no number “%s”."), key));
    const double value = found->get<double>();
    if (!std::isfinite(value) || std::abs(value) > kLimit)
        // TRANSLATORS: %s is a key of the shelves' file: x, y, w or h.
        return fail(printed(_("A shelf's “%s” is far beyond any screen."), key));
    return value;
}

Expected<Shelf> shelfOf(const nlohmann::json& item, Point origin) {
    if (!item.is_object()) return fail(_("An entry of the list is not a shelf."));
    for (const char* key : {"id", "name"})
        if (!item.contains(key) || !item[key].is_string())
            // TRANSLATORS: %s is a key of the shelves' file: id or name.
            return fail(printed(_("A shelf has no text “%s”."), key));
    Rect frame;
    double* fields[] = {&frame.x, &frame.y, &frame.width, &frame.height};
    const char* keys[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) *fields[i] = TRY(numberOf(item, keys[i]));
    if (frame.width <= 0 || frame.height <= 0) return fail(_("A shelf has no area."));
    return Shelf{item["id"].get<std::string>(), item["name"].get<std::string>(),
                 frame.movedBy(origin.x, origin.y)};
}

Expected<std::vector<Shelf>> decode(const std::string& text, Point origin) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_array()) return fail(_("It holds no list of shelves."));
    std::vector<Shelf> shelves;
    for (const auto& item : doc) shelves.push_back(TRY(shelfOf(item, origin)));
    return shelves;
}

// Two shelves with one id could not be told apart when one is moved or deleted: later ones get
// ids of their own.
void giveEachItsOwnId(std::vector<Shelf>& shelves) {
    std::set<std::string> seen;
    for (Shelf& shelf : shelves) {
        // The first shelf with an id keeps it. The new ids exist only in memory until something
        // calls save.
        if (seen.insert(shelf.id).second) continue;
        log.info("A second shelf with the id " + shelf.id + " gets a new one");
        shelf.id = newShelfId();
        seen.insert(shelf.id);
    }
}

// One shelf as the file and the pages write it, in points from origin.
PageValue shelfValue(const Shelf& s, Point origin) {
    // The inverse of the shift in shelfOf: with the origin at x 100, a shelf at 150 is written as
    // 50 and read back as 150.
    const Rect r = s.frame.relativeTo(origin);
    return {{"id", s.id}, {"name", s.name}, {"x", r.x},
            {"y", r.y},   {"w", r.width},   {"h", r.height}};
}

}  // namespace

ShelfStore::ShelfStore(fs::path file, Point origin)
    : url_(std::move(file)), origin_(origin), writes_(log, "The shelves") {
    if (!url_.empty()) load();
}

void ShelfStore::setOrigin(Point origin) {
    // If the origin goes from x 0 to 1920, a shelf at 100 moves to 2020 and its stored x stays
    // 100. origin_ must change last, because the shift needs the old value.
    for (Shelf& shelf : shelves)
        shelf.frame = shelf.frame.movedBy(origin.x - origin_.x, origin.y - origin_.y);
    origin_ = origin;
}

void ShelfStore::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(url_, ec))) return;
    const auto text = readFile(url_);
    auto decoded = text ? decode(*text, origin_)
                        : Expected<std::vector<Shelf>>(fail(printed(
                              // TRANSLATORS: %s is the system's reason, e.g. "Permission denied".
                              _("It could not be read (%s)."), text.error().reason().c_str())));
    if (decoded) {
        shelves = std::move(*decoded);
        giveEachItsOwnId(shelves);
        return;
    }
    const std::string why = decoded.error().text;
    const auto aside = keepAside(url_);
    if (aside) {
        log.warning("The shelves file could not be read (" + why + "); kept as " + aside->string());
        // TRANSLATORS: %s is the path the unreadable file was moved to; the reason follows on
        // the next line.
        problem_ = printed(_("The shelves' file was kept as “%s”; the shelves you make now start "
                             "a new file."),
                           aside->string().c_str()) +
                   "\n" + why;
        return;
    }
    writable_ = false;
    log.error("The unreadable shelves file could not be moved aside: " + aside.error().text);
    // TRANSLATORS: %s is the path of the shelves' file; the reason follows on the next line.
    problem_ = printed(_("The shelves' file “%s” could not be moved aside. Shelves you make now "
                         "are not saved, so that the file stays as it is."),
                       url_.string().c_str()) +
               "\n" + why;
}

bool ShelfStore::save() {
    if (url_.empty() || !writable_) return false;
    auto list = PageValue::array();
    for (const Shelf& s : shelves) list.push_back(shelfValue(s, origin_));
    std::error_code ec;
    fs::create_directories(url_.parent_path(), ec);
    const std::string text = list.dump(-1, ' ', false, PageValue::error_handler_t::replace);
    return writes_.note(writeFileAtomically(url_, text));
}

std::string ShelfStore::nextName() const {
    std::set<std::string> taken;
    for (const Shelf& s : shelves) taken.insert(s.name);
    for (std::size_t n = 1;; ++n)
        // TRANSLATORS: the name a new shelf gets, shown on its plate; %zu is its number.
        if (std::string name = printed(_("Shelf %zu"), n); !taken.count(name)) return name;
}

PageValue screenShelves(const std::vector<Shelf>& shelves, const Rect& screen) {
    auto list = PageValue::array();
    // Frames are shifted to the screen's corner before the test, so the bounds start at zero. A
    // shelf across two screens appears in both lists, unclipped.
    const Rect bounds{0, 0, screen.width, screen.height};
    for (const Shelf& s : shelves)
        if (s.frame.relativeTo(screen.origin()).intersects(bounds))
            list.push_back(shelfValue(s, screen.origin()));
    return list;
}

std::string newShelfId() {
    std::random_device random;
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    unsigned bits = 0;
    for (int i = 0; i < 32; ++i) {
        // One draw supplies eight hex digits of four bits each, so a new one is needed every
        // eighth digit.
        if (i % 8 == 0) bits = random();
        if (i == 8 || i == 12 || i == 16 || i == 20) id += '-';
        unsigned d = bits & 15;
        bits >>= 4;
        if (i == 12) d = 4;            // the version
        // Keeps the low two bits and sets the top one, giving 8, 9, A or B: 14 becomes 10, written
        // A.
        if (i == 16) d = 8 | (d & 3);  // the variant
        id += hex[d];
    }
    return id;
}

}  // namespace nivora
