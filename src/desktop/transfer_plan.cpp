#include "desktop/transfer_plan.hpp"

#include <algorithm>
#include <set>
#include <system_error>

#include "base/safe_move.hpp"
#include "desktop/copy_names.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

std::string quoted(const std::string& name) {
    return "\u201C" + name + "\u201D";
}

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
            plan.refused.push_back(quoted(source.uri) +
                                   " is not a local file; only local files can be put here.");
            continue;
        }
        const fs::path from = resolved(*source.local);
        const std::string name = from.filename().string();
        if (name.empty() || !seen.insert(from).second) continue;
        if (!entryExists(from)) {
            plan.refused.push_back(quoted(name) + " is no longer there.");
            continue;
        }
        const bool folderSource = isRealFolder(from);
        if (folderSource && within(target, from)) {
            plan.refused.push_back(quoted(name) + " can't be put inside itself.");
            continue;
        }
        if (mode == TransferMode::move && from.parent_path() == target) {
            plan.refused.push_back(quoted(name) + " is already here.");
            continue;
        }
        const std::string free = taken(name) ? freeCopyName(name, folderSource, taken) : name;
        planned.insert(free);
        plan.steps.push_back({.from = from, .to = folder / free});
    }
    return plan;
}

}  // namespace nivora
