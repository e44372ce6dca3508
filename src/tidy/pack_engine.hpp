#pragma once
// The tidy store of one desktop: its journal and kept-out list, the choice of what may move,
// and moving entries in and back out without losing or replacing any.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/write_report.hpp"
#include "platform/paths.hpp"
#include "tidy/pack_types.hpp"

namespace nivora {

class PackEngine {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Loads the journal from supportDir and repairs it against the disk.
    PackEngine(std::string desktop, std::string storeRoot, std::string supportDir,
               Clock now = std::chrono::system_clock::now);

    // The holder of the kept-out list: store in Documents, files in the support folder.
    static std::unique_ptr<PackEngine> standard(const Paths& paths);

    const std::string desktop;
    const std::string storeRoot;
    const std::string supportDir;
    bool includeFolders = false;
    bool flat = false;  // entries go straight into storeRoot, not into dated folders
    bool moveShortcuts = false;
    std::vector<PackRecord> records;  // oldest first

    // The kept-out names, read anew from the pins file at every call.
    std::set<std::string> pinned() const;
    void setPinned(const std::set<std::string>& names) const;

    // The desktop's entries in the file manager's order, with their category and, for those
    // that must stay, the reason.
    std::vector<PackCandidate> candidates() const;
    static std::string kind(std::string_view name);
    // The reported icons old enough to tidy, in their order.
    static std::vector<std::string> stale(const std::vector<std::string>& names,
                                          const std::vector<double>& ages, double days,
                                          const std::set<std::string>& keep, bool includeFolders,
                                          const std::string& desktop, const std::string& storeName);

    PackResult pack(const std::vector<std::string>& names);
    std::vector<Packed> packedFiles() const;
    std::vector<Packed> lastPackFiles() const;
    RestoreResult restore(const std::vector<Packed>& list);
    // Restores the newest tidy that still has files in the store. A newer one whose files were
    // all taken out of the store by hand is dropped from the journal on the way, so it cannot
    // block the older ones for good.
    RestoreResult undoLast();

    // dir/name, or the first free "name 2.ext", "name 3.ext" ...; with a mark, the first free
    // of "name<mark>.ext", "name<mark> 2.ext" ... A path in `taken` counts as used. Every name
    // is shortened to the file system's limit.
    static std::string uniquePath(const std::string& dir, const std::string& name,
                                  const std::string& mark = "",
                                  const std::set<std::string>& taken = {});

    // Writes the journal whole; false when it could not be written (logged once, not at every
    // failed save).
    bool save();

    std::string journalPath() const;
    std::string pinsPath() const;

  private:
    void reconcile();
    // Where in records the newest one with an entry not yet restored is; nothing when none.
    std::optional<std::size_t> newestOpenRecord() const;
    std::string newRecordID() const;
    void sweepEmptyFolders() const;

    Clock now_;
    bool journalUnreadable_ = false;  // moved aside before the next save replaces it
    WriteReport journalWrites_;
    mutable WriteReport pinWrites_;
};

}  // namespace nivora
