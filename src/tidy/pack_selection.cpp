// What a tidy may move: the desktop listing with reasons, the categories, the old icons.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

#include "desktop/application_name.hpp"
#include "desktop/file_ages.hpp"
#include "tidy/name_order.hpp"
#include "tidy/name_parts.hpp"
#include "tidy/pack_engine.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

constexpr std::array kDownloadExtensions = {"crdownload", "download", "part", "tmp", "partial"};
// An entry changed at 12:00:00 is held back until 12:00:05, and one dated in the future counts as
// just changed too.
constexpr std::chrono::seconds kJustChanged{5};

struct Category {
    const char* name;
    std::vector<std::string_view> extensions;
};

// An extension listed in two rows would count for the upper one, as kind() stops at the first
// match. Only lower case entries can match.
const std::array<Category, 7> kCategories = {{
    {"Images",
     {"png", "jpg", "jpeg", "gif", "heic", "webp", "tiff", "bmp", "svg", "psd", "ai", "raw"}},
    {"Documents", {"pdf", "doc", "docx", "pages", "txt", "rtf", "md", "odt", "epub"}},
    {"Spreadsheets", {"xls", "xlsx", "numbers", "csv"}},
    {"Presentations", {"ppt", "pptx", "key"}},
    {"Installers", {"dmg", "pkg", "iso"}},
    {"Archives", {"zip", "rar", "7z", "tar", "gz", "tgz"}},
    {"Audio and video", {"mp3", "wav", "m4a", "aiff", "flac", "mp4", "mov", "mkv", "avi", "m4v"}},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for most negative values, which
    // the bytes of a UTF-8 name can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool startsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The listing's properties of one entry; all unavailable when it cannot be read.
struct EntryFacts {
    bool known = false;
    bool directory = false;
    bool symlink = false;
    std::uintmax_t size = 0;
    std::chrono::system_clock::time_point modified;
};

// lstat looks at a link itself, not at its target: a link to a folder comes out as a symlink and
// not as a directory, so moveShortcuts and not includeFolders decides about it.
EntryFacts factsOf(const fs::path& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return {};
    return EntryFacts{
        .known = true,
        .directory = S_ISDIR(st.st_mode),
        .symlink = S_ISLNK(st.st_mode),
        .size = S_ISREG(st.st_mode) ? std::uintmax_t(st.st_size) : 0,
        .modified = clockTime(st.st_mtim),
    };
}

}  // namespace

// The start of the name is tested before its extension, so "Screenshot 1.png" becomes
// "Screenshots" and not "Images", while "Report.PDF" is lowered, yields "pdf" and becomes
// "Documents".
std::string PackEngine::kind(std::string_view name) {
    const std::string n = lower(name);
    if (startsWith(n, "screenshot") || startsWith(n, "screen shot") ||
        startsWith(n, "screen recording"))
        return "Screenshots";
    const std::string ext = splitName(fs::path(n).filename().string()).ext;
    for (const Category& c : kCategories) {
        if (std::find(c.extensions.begin(), c.extensions.end(), ext) != c.extensions.end())
            return c.name;
    }
    return "Other";
}

std::vector<PackCandidate> PackEngine::candidates() const {
    struct Entry {
        fs::path path;
        std::string name;
    };
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(desktop, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.front() != '.') entries.push_back({it->path(), std::move(name)});
    }
    // A listing that fails part way gives no candidates at all rather than some of them.
    if (ec) return {};
    const std::string storeName = fs::path(storeRoot).filename().string();
    const std::set<std::string> pins = pinned();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return finderLess(a.name, b.name); });

    const auto now = now_();
    std::vector<PackCandidate> out;
    for (const auto& [path, name] : entries) {
        // A flat store can be a folder on the desktop itself, as TidyFlow sets it up, and must not
        // be offered for a move into itself.
        if (flat && equalsIgnoringCase(name, storeName)) continue;
        const EntryFacts facts = factsOf(path);
        std::optional<std::string> skip;
        // The first test that holds gives the reason, so a kept-out folder says "kept on the
        // desktop" and not "a folder". An entry whose facts can't be read is judged by its name
        // alone.
        if (pins.count(name))
            skip = "kept on the desktop";
        else if (isApplicationName(name))
            skip = "an app or package";
        else if (facts.symlink && !moveShortcuts)
            skip = "a shortcut";
        else if (facts.directory && !includeFolders)
            skip = "a folder";
        else if (std::find(kDownloadExtensions.begin(), kDownloadExtensions.end(),
                           lower(splitName(name).ext)) != kDownloadExtensions.end())
            skip = "still downloading";
        else if (facts.known && facts.modified > now - kJustChanged)
            skip = "just changed";
        out.push_back(PackCandidate{
            .path = path.string(),
            .name = name,
            .size = facts.size,
            .kind = facts.directory ? "Folders" : kind(name),
            .modified = facts.known ? facts.modified : now,
            .skip = std::move(skip),
        });
    }
    return out;
}

std::vector<std::string> PackEngine::stale(const std::vector<std::string>& names,
                                           const std::vector<double>& ages, double days,
                                           const std::set<std::string>& keep, bool includeFolders,
                                           const std::string& desktop,
                                           const std::string& storeName) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // Written as a negation so that a NaN age is dropped as well. With days at 30, an age of
        // 30.0 is taken and 29.9 is not; a name beyond the end of ages is left out.
        if (i >= ages.size() || !(ages[i] >= days)) continue;
        if (isApplicationName(name) || keep.count(name) || equalsIgnoringCase(name, storeName))
            continue;
        std::error_code ec;
        // Unlike factsOf(), is_directory follows links, so a link to a folder counts as a folder
        // here. An error reads as "not a folder" and keeps the name.
        if (!includeFolders && fs::is_directory(desktop + "/" + name, ec)) continue;
        out.push_back(name);
    }
    return out;
}

}  // namespace nivora
