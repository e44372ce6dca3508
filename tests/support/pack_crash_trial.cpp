#include "support/pack_crash_trial.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "base/atomic_file.hpp"
#include "base/safe_move.hpp"
#include "support/tidy_desk.hpp"
#include "tidy/journal_format.hpp"

namespace nivora::test {
namespace {

namespace fs = std::filesystem;

void fillDesktop(const TidyDesk& desk, int files, std::mt19937_64& random,
                 std::map<std::string, std::size_t>& expected, std::vector<std::string>& names) {
    for (int i = 0; i < files; ++i) {
        const std::string name = "File " + std::to_string(i) + ".txt";
        const std::string contents = name + " " + std::to_string(random()) +
                                     std::string(random() % 2048, char('a' + i % 26));
        expected[name] = std::hash<std::string>{}(contents);
        desk.put(name, contents);
        names.push_back(name);
    }
}

struct Durations {
    std::chrono::microseconds pack, undo;
};

// How long an uninterrupted pack and undo of this many files take here, measured once, so that
// kills spread over the whole of each: before the journal, during the moves and after the end.
Durations durations(int files) {
    static std::map<int, Durations> measured;
    if (auto it = measured.find(files); it != measured.end()) return it->second;
    std::mt19937_64 random(0);
    TidyDesk desk;
    std::map<std::string, std::size_t> expected;
    std::vector<std::string> names;
    fillDesktop(desk, files, random, expected, names);
    auto engine = desk.tidyEngine();
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine->pack(names);
    const auto packed = Clock::now();
    engine->undoLast();
    const auto undone = Clock::now();
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    return measured[files] = {duration_cast<microseconds>(packed - start),
                              duration_cast<microseconds>(undone - packed)};
}

std::size_t hashOf(const fs::path& file) {
    return std::hash<std::string>{}(readAll(file));
}

// Content hash -> where it was found, for every plain file on the desktop and in the store.
std::multimap<std::size_t, fs::path> filesByHash(const TidyDesk& desk) {
    std::multimap<std::size_t, fs::path> out;
    for (const fs::path& folder : {fs::path(desk.desktop()), fs::path(desk.store())}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file()) out.emplace(hashOf(e.path()), e.path());
    }
    return out;
}

std::size_t entriesIn(const fs::path& folder) {
    std::size_t n = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) ++n;
    return n;
}

// When the parent kills the child: after a delay from the moment the child's engine is ready,
// or as soon as a condition on the disk holds (for kills in the middle of the moves).
struct KillAt {
    std::chrono::microseconds delay{0};
    std::function<bool()> condition;
};

// Runs the work on the tidy engine in a child process and kills it with SIGKILL. Nothing when
// the child could not be started; otherwise whether it had finished before the kill.
std::optional<bool> runAndKill(const TidyDesk& desk, const std::function<void(PackEngine&)>& work,
                               const KillAt& at) {
    int ready[2];
    if (pipe(ready) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(ready[0]);
        auto engine = desk.tidyEngine();
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(2);
        work(*engine);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (at.condition) {
        int status = 0;
        while (!at.condition() && waitpid(child, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    } else {
        std::this_thread::sleep_for(at.delay);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!started) return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Half the kills land at a random moment of the usual duration (most of it is spent listing the
// desktop and flushing the journal), half once a random number of entries has moved.
KillAt randomKill(std::chrono::microseconds usual, std::mt19937_64& random,
                  std::function<bool(std::size_t)> movedAtLeast, int files) {
    if (random() % 2)
        return {std::chrono::microseconds(random() % (usual.count() * 5 / 4 + 1)), nullptr};
    const std::size_t k = 1 + random() % std::size_t(std::max(1, files - 1));
    return {std::chrono::microseconds{0}, [movedAtLeast, k] { return movedAtLeast(k); }};
}

std::string checkJournal(const TidyDesk& desk, const PackEngine& engine,
                         const std::map<std::string, std::size_t>& expected) {
    if (auto text = readFile(engine.journalPath()); text && !decodeJournal(*text))
        return "the journal file does not decode";
    std::size_t unrestored = 0;
    for (const PackRecord& record : engine.records) {
        for (const PackItem& item : record.items) {
            if (item.restored) continue;
            ++unrestored;
            if (!entryExists(item.to)) return "journalled " + item.name + " is not in the store";
            if (entryExists(item.from)) return "journalled " + item.name + " is on the desktop";
            if (hashOf(item.to) != expected.at(item.name))
                return item.name + " changed in the store";
        }
    }
    std::size_t stored = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(desk.store(), ec)) stored += e.is_regular_file();
    if (stored != unrestored) return "the store holds files the journal does not list";
    return {};
}

std::string checkEveryFileOnce(const TidyDesk& desk,
                               const std::map<std::string, std::size_t>& expected) {
    const auto found = filesByHash(desk);
    if (found.size() != expected.size())
        return std::to_string(found.size()) + " files found, " + std::to_string(expected.size()) +
               " expected";
    for (const auto& [name, hash] : expected)
        if (found.count(hash) != 1)
            return name + " exists " + std::to_string(found.count(hash)) + " times";
    return {};
}

}  // namespace

CrashTrial runPackCrashTrial(int files, std::uint64_t seed) {
    const Durations usual = durations(files);
    std::mt19937_64 random(seed);
    TidyDesk desk;
    std::map<std::string, std::size_t> expected;
    std::vector<std::string> names;
    fillDesktop(desk, files, random, expected, names);
    // After each kill the rebuilt engine must square with the disk.
    auto check = [&](const PackEngine& engine) {
        std::string p = checkEveryFileOnce(desk, expected);
        return p.empty() ? checkJournal(desk, engine, expected) : p;
    };

    CrashTrial trial;
    const fs::path store = desk.store(), desktop = desk.desktop();
    auto packed = runAndKill(
        desk, [&](PackEngine& engine) { engine.pack(names); },
        randomKill(
            usual.pack, random, [&](std::size_t k) { return entriesIn(store) >= k; }, files));
    if (!packed) return {.problem = "the packing child did not start"};
    trial.finished = *packed;
    auto engine = desk.tidyEngine();
    if (std::string p = check(*engine); !p.empty()) return {.problem = "after packing: " + p};
    trial.movedAtKill = int(engine->packedFiles().size());
    engine.reset();

    const std::size_t onDesktopBefore = entriesIn(desktop);
    auto undone = runAndKill(
        desk, [](PackEngine& child) { child.restore(child.packedFiles()); },
        randomKill(
            usual.undo, random,
            [&](std::size_t k) { return entriesIn(desktop) >= onDesktopBefore + k; },
            trial.movedAtKill));
    if (!undone) return {.problem = "the undoing child did not start"};
    engine = desk.tidyEngine();
    if (std::string p = check(*engine); !p.empty()) return {.problem = "after undoing: " + p};
    const auto left = engine->packedFiles();
    trial.backAtKill = trial.movedAtKill - int(left.size());

    const RestoreResult rest = engine->restore(left);
    if (rest.restored != int(left.size()) || !rest.failed.empty())
        return {.problem = "undo brought back " + std::to_string(rest.restored) + " of " +
                           std::to_string(left.size())};
    for (const auto& [name, hash] : expected) {
        const fs::path back = fs::path(desk.desktop()) / name;
        if (!entryExists(back) || hashOf(back) != hash)
            return {.problem = name + " did not come back"};
    }
    if (std::string p = checkEveryFileOnce(desk, expected); !p.empty()) return {.problem = p};
    return trial;
}

}  // namespace nivora::test
