/*
 * Moves chosen desktop entries into a store folder and back out, keeping a journal on disk that is
 * written ahead of the moves. The constructor loads the journal into `records` and squares it with
 * the disk. pack() adds a record with its items pending, saves it, moves the entries one by one
 * and then narrows the record to what really moved. restore() and undoLast() work on the same
 * records, and the queries compare them with what still exists. Nothing here locks `records`, so
 * calls on one engine must come one at a time.
 */
#include "tidy/pack_engine.hpp"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <unordered_set>

#include "base/atomic_file.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"
#include "tidy/journal_format.hpp"
#include "tidy/name_order.hpp"
#include "tidy/name_parts.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"tidy"};

constexpr const char* kJournalName = "packaway_journal.json";
constexpr const char* kPinsName = "packaway_pins.json";

// Local time can show the same stamp twice, for instance when the clocks go back an hour, so
// newRecordID() has to check it against the ids in use.
std::string localStamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H.%M.%S", &tm);
    return text;
}

// A folder counts as empty when it holds nothing but the view settings a file manager leaves
// in it (KDE's ".directory").
bool removeIfEmpty(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A plain file ends here as well, so sweepEmptyFolders() can pass on whatever a listing gives
    // it.
    if (ec) return false;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec || it->path().filename() != ".directory") return false;
    }
    // The settings file has to go first, because fs::remove takes a directory only when it is
    // empty. An entry that turns up in between makes the last call fail instead of being deleted.
    fs::remove(folder / ".directory", ec);
    return fs::remove(folder, ec);
}

// A file system that takes no more: nothing else can move there either.
bool isFull(const Error& error) {
    // pack() stops the whole tidy at these three; another error costs just the entry it hit.
    return error.code == ENOSPC || error.code == EDQUOT || error.code == EROFS;
}

// The longest name, in bytes, that Linux file systems hold.
constexpr std::size_t kNameMax = 255;

// At most `bytes` of the text, cut between characters.
std::string shortened(const std::string& text, std::size_t bytes) {
    // This return also keeps text[bytes] below inside the text. The loop then steps back while the
    // cut would fall on a UTF-8 continuation byte (top bits 10): "aé" is 3 bytes, and cut to 2 it
    // becomes "a", not "a" with half a character.
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
    return text.substr(0, bytes);
}

// The name with a suffix before its extension, its stem shortened to fit the limit; a name
// whose extension leaves no room is shortened as a whole.
std::string fittedName(const NameParts& parts, const std::string& suffix) {
    const std::string name = parts.joined(suffix);
    if (name.size() <= kNameMax) return name;
    // With a stem of 250 bytes, "pdf" and the suffix " 2", the name has 250 + 2 + 4 = 256 bytes,
    // so the excess is 1 and the stem is cut to 249.
    const std::size_t excess = name.size() - kNameMax;
    // A 2-byte stem with a 252-byte extension and " (restored)" (11 bytes) makes 266, and the
    // excess of 11 is more than the stem can give. The plain name is then cut to 255 - 11 = 244
    // bytes and the suffix goes at its very end.
    if (excess > parts.base.size())
        return shortened(parts.joined(""), kNameMax - suffix.size()) + suffix;
    return NameParts{shortened(parts.base, parts.base.size() - excess), parts.ext}.joined(suffix);
}

// The entries of a folder; none when it cannot be listed (a plain file).
std::vector<fs::path> listFolder(const fs::path& folder) {
    // The paths are gathered before the caller sees them, so it can remove entries without
    // disturbing a running directory iterator.
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path());
    return out;
}

}  // namespace

// An unreadable journal does not stop construction: `records` starts empty, and the flag makes
// save() put the old file aside before writing a new one.
PackEngine::PackEngine(std::string desktopFolder, std::string store, std::string support, Clock now)
    : desktop(std::move(desktopFolder)),
      storeRoot(std::move(store)),
      supportDir(std::move(support)),
      now_(std::move(now)),
      journalWrites_(log, "The tidy journal"),
      pinWrites_(log, "The kept-out list") {
    std::error_code ec;
    fs::create_directories(supportDir, ec);
    if (entryExists(journalPath())) {
        auto text = readFile(journalPath());
        auto decoded = text ? decodeJournal(*text) : std::nullopt;
        if (decoded) {
            records = std::move(*decoded);
        } else {
            journalUnreadable_ = true;
            log.warning("The tidy journal cannot be read (" +
                        (text ? journalPath() + ": not a journal" : text.error().text) +
                        "); it is kept aside at the next tidy");
        }
    }
    // With no records this changes nothing and so saves nothing, which leaves an unreadable
    // journal where it is until something is really written.
    reconcile();
}

// `flat` stays false here, so a pack() on this engine would sort entries into a folder per record
// and, inside it, one per kind.
std::unique_ptr<PackEngine> PackEngine::standard(const Paths& paths) {
    return std::make_unique<PackEngine>(paths.desktop.string(),
                                        (paths.documents / "Nivora Packed").string(),
                                        paths.support.string());
}

std::string PackEngine::journalPath() const {
    return supportDir + "/" + kJournalName;
}
std::string PackEngine::pinsPath() const {
    return supportDir + "/" + kPinsName;
}

// Settles moves cut short by a kill: a journalled move happened only when the entry left its
// place and something is at the target; otherwise the target may be another file, which must
// not be claimed. Then drops the entries that are back where they were tidied from, moved back
// by hand.
void PackEngine::reconcile() {
    bool changed = false;
    for (PackRecord& record : records) {
        for (PackItem& item : record.items) {
            if (!item.pending) continue;
            // From here on a set flag means "did not move", and the erase below drops the item. If
            // the entry is still at `from` while some file sits at `to`, the flag stays set and
            // that file is left alone.
            item.pending = !entryExists(item.to) || entryExists(item.from);
            changed = true;
        }
        std::erase_if(record.items, [&](const PackItem& item) {
            // An item that finished its move but is now missing from both places is kept, since
            // nothing shows that it went back.
            bool drop =
                item.pending || (!item.restored && !entryExists(item.to) && entryExists(item.from));
            changed = changed || drop;
            return drop;
        });
    }
    std::erase_if(records, [](const PackRecord& r) { return r.items.empty(); });
    if (changed) save();
}

bool PackEngine::save() {
    const std::string text = encodeJournal(records);
    if (journalUnreadable_) {
        // The unreadable journal may still hold the only record of files in the store.
        auto aside = keepAside(journalPath());
        // When the old journal cannot be put aside and is still there, nothing is written and the
        // flag stays set, so the next save tries again. If it has vanished meanwhile, there is
        // nothing to protect and the save goes on.
        if (!aside && entryExists(journalPath()))
            return journalWrites_.note(Unexpected{aside.error()});
        if (aside) log.warning("The unreadable tidy journal was kept as " + aside->string());
        journalUnreadable_ = false;
    }
    return journalWrites_.note(writeFileAtomically(journalPath(), text));
}

std::set<std::string> PackEngine::pinned() const {
    auto text = readFile(pinsPath());
    // A missing file just means that no list has been saved, so it is not logged. Other read
    // errors also give an empty set, but with a warning.
    if (!text && text.error().kind != ErrorKind::notFound)
        log.warning("The kept-out list reads as empty: " + text.error().text, "pins");
    return text ? decodePins(*text) : std::set<std::string>{};
}

// Replaces the whole list, so a caller changing one name must start from what pinned() returns.
void PackEngine::setPinned(const std::set<std::string>& names) const {
    pinWrites_.note(writeFileAtomically(pinsPath(), encodePins(names)));
}

std::string PackEngine::uniquePath(const std::string& dir, const std::string& name,
                                   const std::string& mark, const std::set<std::string>& taken) {
    const NameParts parts = splitName(name);
    // For "Report.pdf" with the mark " (restored)", n = 1 tries "Report (restored).pdf" and n = 2
    // "Report (restored) 2.pdf". Without a mark, n = 1 tries the name untouched. The path is free
    // only at the moment of the check, so callers still move with moveNoReplace().
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? mark : mark + " " + std::to_string(n);
        const std::string path = dir + "/" + (suffix.empty() ? name : fittedName(parts, suffix));
        if (!taken.count(path) && !entryExists(path)) return path;
    }
}

// Ids must be unique because restore() finds a record by its id, and a store that is not flat
// names the record's folder after it.
std::string PackEngine::newRecordID() const {
    std::unordered_set<std::string> taken;
    for (const PackRecord& r : records) taken.insert(r.id);
    std::string stamp = localStamp(now_());
    for (int i = 2; taken.count(stamp); ++i)
        stamp = localStamp(now_()) + " (" + std::to_string(i) + ")";
    return stamp;
}

PackResult PackEngine::pack(const std::vector<std::string>& names) {
    const std::set<std::string> wanted(names.begin(), names.end());
    std::vector<PackCandidate> chosen;
    // Walking the candidates, not `names`, gives the record their order and drops repeated names.
    // A name that is unknown or has a skip reason is left out without being reported as failed.
    for (PackCandidate& c : candidates()) {
        if (!c.skip && wanted.count(c.name)) chosen.push_back(std::move(c));
    }
    if (chosen.empty()) return {};

    PackRecord record{
        .id = newRecordID(), .date = std::chrono::floor<std::chrono::seconds>(now_()), .items = {}};
    const std::string dest = flat ? storeRoot : storeRoot + "/" + record.id;
    std::set<std::string> planned;
    for (const PackCandidate& c : chosen) {
        const std::string dir = flat ? dest : dest + "/" + c.kind;
        // Planned targets are not on disk yet, so they are passed in as taken. In a flat store
        // that already holds "a.txt", the desktop's "a.txt" is given "a 2.txt"; the desktop's own
        // "a 2.txt" must then become "a 2 2.txt".
        const std::string& to = *planned.insert(uniquePath(dir, c.name, "", planned)).first;
        record.items.push_back(
            PackItem{.name = c.name, .from = c.path, .to = to, .kind = c.kind, .pending = true});
    }
    const std::string id = record.id;
    records.push_back(record);

    PackResult result{.packed = 0, .failed = {}, .recordID = id, .problem = {}};
    // Nothing moves unless the journal lists every planned move first, down to the disk. Later
    // saves need no such care: the repair at start-up squares a stale journal with the disk.
    if (!save()) {
        // The plan has to leave memory too, or a later save would journal moves that never began.
        records.pop_back();
        for (const PackItem& item : record.items) result.failed.push_back(item.name);
        result.problem = journalWrites_.trouble();
        return result;
    }
    // This has to come before the first move: a journal that reached the disk later than the files
    // left the desktop could not lead back to them.
    syncFolder(supportDir);

    std::vector<PackItem> moved;
    std::set<fs::path> madeFolders;
    for (PackItem item : record.items) {
        if (result.problem) {  // the store is full: the rest would fail one by one
            result.failed.push_back(item.name);
            continue;
        }
        std::error_code ec;
        const fs::path folder = fs::path(item.to).parent_path();
        if (madeFolders.insert(folder).second) fs::create_directories(folder, ec);
        // Forgetting the folder lets the next entry bound for it try to create it again.
        if (ec) madeFolders.erase(folder);
        Expected<> placed =
            ec ? failErrno(ec.value(), folder.string()) : moveNoReplace(item.from, item.to);
        if (!placed && isFull(placed.error())) {
            result.problem = placed.error();
            log.error("The tidy stops: " + placed.error().text);
        }
        item.pending = false;
        if (!placed)
            result.failed.push_back(item.name);
        else
            moved.push_back(item);
    }
    result.packed = int(moved.size());

    auto it = std::find_if(records.begin(), records.end(),
                           [&](const PackRecord& r) { return r.id == id; });
    if (it != records.end()) {
        // Failed entries drop out of the record here, and a tidy that moved nothing leaves no
        // record for an undo to find.
        if (moved.empty())
            records.erase(it);
        else
            it->items = std::move(moved);
    }
    save();
    return result;
}

// Newest tidy first, each in its journal order. The index is the position in the record's items,
// not in this list; restore() marks items instead of erasing them, so indices stay valid from one
// restore to the next.
std::vector<Packed> PackEngine::packedFiles() const {
    std::vector<Packed> out;
    for (auto r = records.rbegin(); r != records.rend(); ++r) {
        for (std::size_t i = 0; i < r->items.size(); ++i) {
            const PackItem& item = r->items[i];
            if (!item.restored && entryExists(item.to))
                out.push_back(Packed{.recordID = r->id, .index = i, .item = item, .date = r->date});
        }
    }
    return out;
}

// Goes by the restored flags alone and does not look at the disk, so the record it finds may have
// nothing left in the store; undoLast() deals with that.
std::optional<std::size_t> PackEngine::newestOpenRecord() const {
    for (std::size_t i = records.size(); i-- > 0;) {
        const auto& items = records[i].items;
        if (std::any_of(items.begin(), items.end(),
                        [](const PackItem& it) { return !it.restored; }))
            return i;
    }
    return std::nullopt;
}

std::vector<Packed> PackEngine::lastPackFiles() const {
    const auto newest = newestOpenRecord();
    if (!newest) return {};
    std::vector<Packed> out = packedFiles();
    std::erase_if(out, [&](const Packed& p) { return p.recordID != records[*newest].id; });
    return out;
}

RestoreResult PackEngine::undoLast() {
    int passedOver = 0;
    for (auto newest = newestOpenRecord(); newest; newest = newestOpenRecord()) {
        // If the two newest tidies were emptied by hand, both are erased, the third is restored
        // and passedOver is 2. The erasures are saved by restore(), so the save after the loop
        // matters only when no tidy is left to restore.
        if (std::vector<Packed> list = lastPackFiles(); !list.empty()) {
            RestoreResult result = restore(list);
            result.passedOver = passedOver;
            return result;
        }
        log.info("The tidy of " + records[*newest].id +
                 " has nothing left in the tidy folder to restore");
        records.erase(records.begin() + std::ptrdiff_t(*newest));
        ++passedOver;
    }
    if (passedOver > 0) save();
    return RestoreResult{.restored = 0, .failed = {}, .passedOver = passedOver};
}

RestoreResult PackEngine::restore(const std::vector<Packed>& list) {
    RestoreResult result;
    std::map<std::string, bool> folderThere;  // most entries come from the same few folders
    for (const Packed& p : list) {
        auto record = std::find_if(records.begin(), records.end(),
                                   [&](const PackRecord& r) { return r.id == p.recordID; });
        // An entry whose record or index no longer exists is skipped, as is one already restored;
        // neither counts as failed.
        if (record == records.end() || p.index >= record->items.size()) continue;
        PackItem& item = record->items[p.index];
        if (item.restored) continue;
        if (!entryExists(item.to)) {
            result.failed.push_back(item.name);
            continue;
        }
        std::string dir = fs::path(item.from).parent_path().string();
        auto known = folderThere.find(dir);
        if (known == folderThere.end()) {
            std::error_code ec;
            known = folderThere.emplace(dir, fs::is_directory(dir, ec)).first;
        }
        // When the old folder is gone, the entry comes back to the desktop instead.
        if (!known->second) dir = desktop;
        // The place it comes back to may be taken, at its old folder or on the desktop.
        const std::string target = entryExists(dir + "/" + item.name)
                                       ? uniquePath(dir, item.name, " (restored)")
                                       : dir + "/" + item.name;
        // A file that takes the target after the check above makes the move fail. The item then
        // stays unrestored, so a later undo can try it again.
        if (!moveNoReplace(item.to, target)) {
            result.failed.push_back(item.name);
        } else {
            item.restored = true;
            ++result.restored;
        }
    }
    // A kill before this save leaves moved items unmarked in the journal; reconcile() drops those
    // it finds back at `from`.
    save();
    // In a flat store the first level holds the tidied entries themselves, so the sweep would
    // delete a folder that was empty when it was tidied.
    if (!flat) sweepEmptyFolders();
    return result;
}

void PackEngine::sweepEmptyFolders() const {
    for (const fs::path& e : listFolder(storeRoot)) {
        // Kind folders go first, since a record's folder can only become empty after them. Going
        // just two levels deep spares tidied folders that are empty themselves, which lie one
        // level further down.
        for (const fs::path& k : listFolder(e)) removeIfEmpty(k);
        removeIfEmpty(e);
    }
}

}  // namespace nivora
