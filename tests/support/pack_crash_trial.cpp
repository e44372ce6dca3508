#include "support/pack_crash_trial.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <thread>

#include "app/atomic_file.hpp"
#include "support/tidy_desk.hpp"
#include "tidy/journal_format.hpp"
#include "tidy/safe_move.hpp"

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

// How long an uninterrupted pack of this many files takes here, measured once, so that kills
// spread over the whole of it: before the journal, during the moves and after the end.
std::chrono::microseconds packDuration(int files) {
    static std::map<int, std::chrono::microseconds> measured;
    if (auto it = measured.find(files); it != measured.end()) return it->second;
    std::mt19937_64 random(0);
    TidyDesk desk;
    std::map<std::string, std::size_t> expected;
    std::vector<std::string> names;
    fillDesktop(desk, files, random, expected, names);
    auto engine = desk.tidyEngine();
    const auto start = std::chrono::steady_clock::now();
    engine->pack(names);
    return measured[files] = std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now() - start);
}

std::size_t hashOf(const fs::path& file) { return std::hash<std::string>{}(readAll(file)); }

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

[[noreturn]] void packInChild(const TidyDesk& desk, const std::vector<std::string>& names,
                              int ready) {
    auto engine = desk.tidyEngine();
    char byte = 1;
    if (write(ready, &byte, 1) != 1) _exit(2);
    engine->pack(names);
    _exit(0);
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
            if (hashOf(item.to) != expected.at(item.name)) return item.name + " changed in the store";
        }
    }
    std::size_t stored = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(desk.store(), ec)) stored += e.is_regular_file();
    if (stored != unrestored) return "the store holds files the journal does not list";
    return {};
}

std::string checkEveryFileOnce(const TidyDesk& desk, const std::map<std::string, std::size_t>& expected) {
    const auto found = filesByHash(desk);
    if (found.size() != expected.size())
        return std::to_string(found.size()) + " files found, " + std::to_string(expected.size()) +
               " expected";
    for (const auto& [name, hash] : expected)
        if (found.count(hash) != 1) return name + " exists " + std::to_string(found.count(hash)) + " times";
    return {};
}

}  // namespace

CrashTrial runPackCrashTrial(int files, std::uint64_t seed) {
    const auto longestDelay = packDuration(files) * 5 / 4;
    std::mt19937_64 random(seed);
    TidyDesk desk;
    std::map<std::string, std::size_t> expected;
    std::vector<std::string> names;
    fillDesktop(desk, files, random, expected, names);

    CrashTrial trial;
    int ready[2];
    if (pipe(ready) != 0) return {.problem = "no pipe"};
    const pid_t child = fork();
    if (child < 0) return {.problem = "fork failed"};
    if (child == 0) {
        close(ready[0]);
        packInChild(desk, names, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (longestDelay.count() + 1)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!started) return {.problem = "the child did not start"};
    trial.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    auto engine = desk.tidyEngine();
    if (std::string p = checkEveryFileOnce(desk, expected); !p.empty()) return {.problem = p};
    if (std::string p = checkJournal(desk, *engine, expected); !p.empty()) return {.problem = p};
    trial.movedAtKill = int(engine->packedFiles().size());

    const RestoreResult undone = engine->restore(engine->packedFiles());
    if (undone.restored != trial.movedAtKill || !undone.failed.empty())
        return {.problem = "undo brought back " + std::to_string(undone.restored) + " of " +
                           std::to_string(trial.movedAtKill)};
    for (const auto& [name, hash] : expected) {
        const fs::path back = fs::path(desk.desktop()) / name;
        if (!entryExists(back) || hashOf(back) != hash) return {.problem = name + " did not come back"};
    }
    if (std::string p = checkEveryFileOnce(desk, expected); !p.empty()) return {.problem = p};
    return trial;
}

}  // namespace nivora::test
