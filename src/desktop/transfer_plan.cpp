/*
 * Sorts dropped or pasted sources into steps and refusals, reading the disk but changing nothing
 * on it. Each source passes the checks in order; the first that fails ends its turn, with a
 * message or, for repeats and nameless paths, silently. A source that passes gets a name free both
 * on disk and among the steps planned so far.
 */
#include "desktop/transfer_plan.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "base/safe_move.hpp"
#include "base/translation.hpp"
#include "desktop/copy_names.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// Looks at the entry itself, not at what a link points to, so a link to a folder is no folder here
// and may go inside the folder it names.
bool isRealFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(fs::symlink_status(path, error));
}

// The path with its folders' links resolved, the entry itself kept as named.
fs::path resolved(const fs::path& path) {
    std::error_code error;
    const fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    return (error ? path.parent_path() : parent) / path.filename();
}

// Compares whole path components: /a/bc is not within /a/b, but a path is within itself, so a
// folder put onto itself is refused too.
bool within(const fs::path& inner, const fs::path& outer) {
    auto [end, rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

}  // namespace

TransferPlan planTransfer(const std::vector<TransferSource>& sources, const fs::path& folder,
                          TransferMode mode) {
    TransferPlan plan{.mode = mode, .steps = {}, .refused = {}};
    std::error_code error;
    const fs::path target = fs::weakly_canonical(folder, error);
    std::set<std::string> planned;
    std::set<fs::path> seen;
    const auto taken = [&](const std::string& name) {
        return planned.contains(name) || entryExists(folder / name);
    };
    for (const TransferSource& source : sources) {
        if (!source.local) {
            plan.refused.push_back(
                // TRANSLATORS: %s is the address of what was dropped or pasted.
                printed(_("“%s” is not a local file; only local files can be put here."),
                        source.uri.c_str()));
            continue;
        }
        const fs::path from = resolved(*source.local);
        const std::string name = from.filename().string();
        // Keyed on the resolved path, so a file reached through two linked folders is planned
        // once, and a repeated source adds no second refusal.
        if (name.empty() || !seen.insert(from).second) continue;
        if (!entryExists(from)) {
            // TRANSLATORS: %s is a file's name.
            plan.refused.push_back(printed(_("“%s” is no longer there."), name.c_str()));
            continue;
        }
        const bool folderSource = isRealFolder(from);
        if (folderSource && within(target, from)) {
            // TRANSLATORS: %s is a folder's name.
            plan.refused.push_back(printed(_("“%s” can't be put inside itself."), name.c_str()));
            continue;
        }
        if (mode == TransferMode::move && from.parent_path() == target) {
            plan.refused.push_back(printed(_("“%s” is already here."), name.c_str()));
            continue;
        }
        // With two files called a.txt from different folders and an empty target, the first keeps
        // its name and enters planned, so the second gets a copy's name.
        const std::string free = taken(name) ? freeCopyName(name, folderSource, taken) : name;
        planned.insert(free);
        plan.steps.push_back({.from = from, .to = folder / free});
    }
    return plan;
}

}  // namespace nivora
