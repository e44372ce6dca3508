// Starts among hostile files: the program starts anyway (or says clearly why it cannot), and
// every file it could not use is still there afterwards, whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <ostream>

#include "gui/program_env.hpp"
#include "support/process.hpp"

// Last: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora {
namespace {

namespace fs = std::filesystem;

// Whether a window of the program is showing on the display.
bool programWindowShown(Display* display) {
    bool found = false;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        XClassHint hint{};
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || !XGetClassHint(display, children[i], &hint))
            continue;
        found = hint.res_name && std::string(hint.res_name) == "nivora";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    XFree(children);
    return found;
}

// Waits, while the program runs, until it shows a window; whether it did.
bool showsAWindow(test::Process& program) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // A window may go between listing and asking (the program's start makes and ends some): the
    // answer is then no window, not the end of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!shown && std::chrono::steady_clock::now() < deadline && !program.wait(0.2))
        shown = programWindowShown(display);
    XCloseDisplay(display);
    return shown;
}

// Every file under a folder with its contents, and every folder (contents empty).
std::multimap<std::string, std::string> contentsUnder(const fs::path& folder) {
    std::multimap<std::string, std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        out.emplace(it->path().filename().string(),
                    it->is_regular_file() ? test::readAll(it->path()) : "");
    return out;
}

// Whether every contents of `before` is still somewhere in `after`, under any name.
bool nothingLost(const std::multimap<std::string, std::string>& before,
                 const std::multimap<std::string, std::string>& after) {
    for (const auto& [name, contents] : before) {
        bool kept = false;
        for (const auto& [_, now] : after) kept = kept || now == contents;
        if (!kept) return false;
    }
    return true;
}

// Makes a folder immutable (even to root) while it lives: the one way to make it unwritable here.
class Immutable {
  public:
    explicit Immutable(fs::path folder) : folder_(std::move(folder)) {
        made_ = std::system(("chattr +i '" + folder_.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~Immutable() {
        if (made_) (void)std::system(("chattr -i '" + folder_.string() + "'").c_str());
    }
    bool made() const { return made_; }

  private:
    fs::path folder_;
    bool made_ = false;
};

struct Hostile {
    const char* what;
    std::function<void(const test::TempDir& home)> make;
};

const Hostile kHostile[] = {
    {"garbage",
     [](auto& h) { h.write(".config/Nivora/defaults.json", "{\"welcomeDone\": tru\x01\xff"); }},
    {"nested 200,000 deep",
     [](auto& h) {
         h.write(".config/Nivora/defaults.json", "{\"globeSettings\": " + std::string(200000, '[') +
                                                     std::string(200000, ']') + "}");
     }},
    {"50 MB",
     [](auto& h) {
         h.write(".config/Nivora/defaults.json",
                 "{\"welcomeDone\": true, \"pad\": \"" + std::string(50 << 20, 'a') + "\"}");
     }},
    {"a folder", [](auto& h) { h.write(".config/Nivora/defaults.json/inside", "mine"); }},
    {"wrong types",
     [](auto& h) {
         h.write(".config/Nivora/defaults.json",
                 R"({"globeSettings": 5, "welcomeDone": "yes", "snowClearedAt": [1],
                     "shelves": {"a": null}, "hotKeys": "none"})");
     }},
    {"configuration folder is a file", [](auto& h) { h.write(".config/Nivora", "not a folder"); }},
};

void PrintTo(const Hostile& hostile, std::ostream* out) {
    *out << hostile.what;
}

// The program's surroundings without the session bus, so that no copy of another test can make
// it think it is the second copy.
class Alone : protected test::ProgramHome {
  protected:
    std::map<std::string, std::string> alone(std::map<std::string, std::string> extra = {}) const {
        extra.emplace("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
        return env(std::move(extra));
    }
};

class HostileStart : public ::testing::TestWithParam<Hostile>, protected Alone {};

TEST_P(HostileStart, StartsAndLosesNothing) {
    GetParam().make(home);
    const auto before = contentsUnder(home / ".config");
    test::Process nivora(test::programPath(), {"--skip-welcome"}, alone());
    ASSERT_TRUE(showsAWindow(nivora)) << nivora.errorOutput();
    nivora.terminate();
    EXPECT_EQ(nivora.wait(30), 0) << nivora.errorOutput();
    EXPECT_TRUE(nothingLost(before, contentsUnder(home / ".config")));
}

INSTANTIATE_TEST_SUITE_P(Files, HostileStart, ::testing::ValuesIn(kHostile), [](const auto& test) {
    std::string name;
    for (char c : std::string(test.param.what))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

class HostileFolders : public ::testing::Test, protected Alone {};

TEST_F(HostileFolders, AnUnwritableConfigurationFolder) {
    home.write(".config/Nivora/defaults.json", R"({"welcomeDone": true})");
    Immutable locked(home / ".config/Nivora");
    if (!locked.made()) GTEST_SKIP() << "chattr +i is not available on this file system";
    test::Process nivora(test::programPath(), {"--skip-welcome"}, alone());
    ASSERT_TRUE(showsAWindow(nivora)) << nivora.errorOutput();
    nivora.terminate();
    EXPECT_EQ(nivora.wait(30), 0) << nivora.errorOutput();
    EXPECT_EQ(test::readAll(home / ".config/Nivora/defaults.json"), R"({"welcomeDone": true})");
}

// Every file the program reads at start a FIFO (which a plain open waits on for good) or a link
// to an endless device: it starts, ends on SIGTERM, and keeps what it found aside.
TEST_F(HostileFolders, StoredFilesThatAreFifosOrDevices) {
    const fs::path data = home / ".local/share/Nivora";
    fs::create_directories(data / "tidy");
    fs::create_directories(home / ".config/Nivora");
    for (const fs::path& file :
         {home / ".config/Nivora/defaults.json", home / ".config/user-dirs.dirs",
          data / "icon-places.json", data / "tidy/packaway_pins.json", data / "debug.log"})
        ASSERT_EQ(mkfifo(file.c_str(), 0644), 0) << file;
    fs::create_symlink("/dev/zero", data / "shelves.json");
    fs::create_symlink("/dev/zero", data / "tidy/packaway_journal.json");
    home.write("Desktop/a.txt", "a");
    test::Process nivora(test::programPath(), {"--skip-welcome"}, alone());
    ASSERT_TRUE(showsAWindow(nivora)) << nivora.errorOutput();
    nivora.terminate();
    EXPECT_EQ(nivora.wait(30), 0) << nivora.errorOutput();
    EXPECT_TRUE(fs::is_fifo(home / ".config/Nivora/defaults.json") ||
                fs::is_fifo(home / ".config/Nivora/defaults.json.corrupt"));
    EXPECT_TRUE(fs::is_symlink(data / "shelves.json.corrupt"));
}

// Without its pages and pictures the program still starts, or says why it cannot.
TEST_F(HostileFolders, NoAssetFolder) {
    test::Process nivora(test::programPath(),
                         {"--skip-welcome", "--web", (home / "no such folder").string()}, alone());
    if (showsAWindow(nivora)) {
        nivora.terminate();
        EXPECT_EQ(nivora.wait(30), 0) << nivora.errorOutput();
    } else {
        EXPECT_NE(nivora.wait(30).value_or(0), 0);
        EXPECT_NE(nivora.errorOutput().find("asset"), std::string::npos) << nivora.errorOutput();
    }
}

struct BadLine {
    std::vector<std::string> words;
    const char* named;
};

void PrintTo(const BadLine& line, std::ostream* out) {
    for (const auto& word : line.words) *out << word << ' ';
}

class HostileCommandLine : public ::testing::TestWithParam<BadLine>, protected Alone {};

// Refused before the program looks for a display: with none at all, the refusal is what it says.
TEST_P(HostileCommandLine, EndsWithStatusTwoNamingTheOption) {
    test::Process nivora(test::programPath(), GetParam().words, alone({{"DISPLAY", ""}}));
    EXPECT_EQ(nivora.wait(30), 2);
    const std::string said = nivora.errorOutput();
    EXPECT_NE(said.find(GetParam().named), std::string::npos) << said;
    EXPECT_EQ(said.find("display"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(home / ".config/Nivora")) << "nothing was read or written";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HostileCommandLine,
    ::testing::Values(BadLine{{"--zoom", "big"}, "--zoom"}, BadLine{{"--zom", "1"}, "--zom"},
                      BadLine{{"--skip-welcome", "--scene"}, "--scene"},
                      BadLine{{"--snapshot", "a.png", "--size", "9"}, "--size"}));

}  // namespace
}  // namespace nivora
