// The installed copy: the build staged once with DESTDIR and `cmake --install`, then the program,
// the desktop entry, the metadata and the man page checked from that tree.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <set>

#include "build_config.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// The status stays -1 when the shell could not be started or did not exit normally, so a check for
// 0 or 1 fails then too.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs a command line through the shell. The redirection is added at the end, so in a line such as
// "cd / && program" it covers the last command only.
Outcome run(const std::string& command) {
    Outcome result;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    // Reads to the end before pclose, so the command cannot block on a full pipe. Appending by
    // count keeps zero bytes.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, n);
    // pclose waits for the shell and returns a wait status, which must be unpacked before it can
    // be compared with an exit code.
    const int status = pclose(pipe);
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// Single quotes keep spaces and dollar signs literal for the shell. The path must hold no single
// quote itself.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

bool onPath(const std::string& tool) {
    return run("command -v " + tool).status == 0;
}

// Collects the first capture group of each match, so the pattern needs one. The set merges
// repeats, which lets two texts be compared by the names they hold.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::set<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

}  // namespace

// The staged tree is static because installing is slow and the tests only read it. What they write
// goes beside it in the same temporary folder, under names of their own.
class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        stage_ = std::make_unique<test::TempDir>();
        // DESTDIR is put in front of the prefix, so /usr/bin/nivora lands in
        // <stage>/usr/bin/nivora and the machine's own /usr is left alone. The command macro is
        // joined to its neighbours as a string literal and must be one.
        const Outcome install =
            run("DESTDIR=" + quoted(stage_->path()) + " " NIVORA_CMAKE_COMMAND " --install " +
                quoted(NIVORA_BINARY_DIR) + " --prefix /usr");
        ASSERT_EQ(install.status, 0) << install.output;
    }
    static void TearDownTestSuite() { stage_.reset(); }

    // This and the helpers built on it dereference the stage, so they work only between the
    // suite's set-up and tear-down.
    static fs::path prefix() { return stage_->path() / "usr"; }
    static fs::path program() { return prefix() / "bin/nivora"; }
    static fs::path data(const std::string& relative) { return prefix() / "share" / relative; }
    // A command line run with a home of its own, no display and no settings of the user's.
    static std::string clean(const std::string& command) {
        // env applies to one program only, so a "cd" or a PATH for the lookup must stand before
        // it. Assignments such as LANGUAGE=fr may lead the command, since env takes them as well.
        return "env -u DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME=" +
               quoted(stage_->path() / "home") + " " + command;
    }
    static std::string helpText() { return run(clean(quoted(program()) + " --help")).output; }

    static std::unique_ptr<test::TempDir> stage_;
};

std::unique_ptr<test::TempDir> Installed::stage_;

TEST_F(Installed, EveryFileIsInItsPlace) {
    const std::string id = build::kBundleId;
    // The module folder must be a relative path: joining an absolute one would replace the prefix
    // instead of extending it.
    std::vector<fs::path> expected{program(),
                                   prefix() / build::kModuleDir / build::kWebModule,
                                   data("nivora/web/winter5.html"),
                                   data("nivora/web/assets/winterland/scenes/christmas.webp"),
                                   data("applications/" + id + ".desktop"),
                                   data("metainfo/" + id + ".metainfo.xml"),
                                   data("man/man1/nivora.1.gz"),
                                   data("icons/hicolor/scalable/apps/" + id + ".svg")};
    // Each size has a folder of its own: 16 gives icons/hicolor/16x16/apps/<id>.png.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back(data("icons/hicolor/" + square + "/apps/" + id + ".png"));
    }
    for (const auto& file : expected) EXPECT_TRUE(fs::is_regular_file(file)) << file;
}

TEST_F(Installed, VersionRunsFromThePrefix) {
    const Outcome version = run(clean(quoted(program()) + " --version"));
    EXPECT_EQ(version.status, 0);
    // An exact match, and run() merges standard error, so a stray warning fails this as well as a
    // wrong version.
    EXPECT_EQ(version.output, std::string("nivora ") + build::kVersion + "\n");
}

// The installed copy speaks the session's language from <prefix>/share/locale, and its desktop
// entry and metadata carry the translated names.
TEST_F(Installed, SpeaksTheSessionsLanguage) {
    EXPECT_TRUE(fs::is_regular_file(data("locale/de/LC_MESSAGES/nivora.mo")));
    // LANGUAGE asks for French while LC_ALL stays C.UTF-8, so no French locale has to be set up on
    // the machine.
    const Outcome help = run(clean("LC_ALL=C.UTF-8 LANGUAGE=fr " + quoted(program()) + " --help"));
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("afficher cette aide et quitter"), std::string::npos) << help.output;
    const std::string entry =
        test::readAll(data(std::string("applications/") + build::kBundleId + ".desktop"));
    // The newlines on both sides make this a match of the whole line, not of a part of a longer
    // name.
    EXPECT_NE(entry.find("\nName[de]=Kugel schütteln\n"), std::string::npos) << entry;
    const std::string metainfo =
        test::readAll(data(std::string("metainfo/") + build::kBundleId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("xml:lang=\"es\""), std::string::npos);
}

// From its own path, and by name through PATH from another folder, as a desktop launcher and
// the autostart entry start it: either way the pictures come from <prefix>/share/nivora/web.
TEST_F(Installed, SnapshotFindsTheInstalledAssets) {
    const fs::path picture = stage_->path() / "globe.png";
    const std::string options = " --snapshot " + quoted(picture) + " --size 320x200 --seconds 0.5";
    const std::string byPath = clean(quoted(program()) + options);
    // The shell expands the old PATH before the new one takes effect, so env is still found, and
    // env then finds nivora in the staged bin. Starting from / keeps a path relative to the build
    // folder from working by accident.
    const std::string byName =
        "cd / && PATH=" + quoted(prefix() / "bin") + ":\"$PATH\" " + clean("nivora" + options);
    for (const auto& command : {byPath, byName}) {
        // Without this the picture of the first round would satisfy the second.
        fs::remove(picture);
        const Outcome snapshot = run(command);
        EXPECT_EQ(snapshot.status, 0) << command << "\n" << snapshot.output;
        // The first four bytes of the PNG signature. An empty file gives an empty substring and
        // fails the comparison without throwing.
        EXPECT_EQ(test::readAll(picture).substr(0, 4), "\x89PNG") << command;
    }
}

// The program is copied to <stage>/lone/bin with no share folder next to it. Success would mean
// that the pictures were found by something other than the program's own place, such as a fixed
// path, and the snapshot test above would then prove little.
TEST_F(Installed, AProgramWithoutItsSharedFolderFindsNoPictures) {
    const fs::path lone = stage_->path() / "lone/bin/nivora";
    fs::create_directories(lone.parent_path());
    fs::copy_file(program(), lone);
    const Outcome snapshot =
        run(clean(quoted(lone) + " --snapshot " + quoted(stage_->path() / "lone.png")));
    EXPECT_EQ(snapshot.status, 1) << "the installed assets were found another way";
    // The message must name a folder worked out from the copy's place, <stage>/lone/web.
    EXPECT_NE(snapshot.output.find((stage_->path() / "lone/web").string()), std::string::npos)
        << snapshot.output;
}

TEST_F(Installed, DesktopEntryIsValidAndStartsTheInstalledProgram) {
    const fs::path entry = data(std::string("applications/") + build::kBundleId + ".desktop");
    const std::string text = test::readAll(entry);
    // The whole line is matched: the bare program name without folder or arguments, which a
    // launcher looks up through PATH.
    EXPECT_NE(text.find("\nExec=" + program().filename().string() + "\n"), std::string::npos);
    EXPECT_NE(text.find(std::string("\nIcon=") + build::kBundleId + "\n"), std::string::npos);
    // The checks above come first so that they count even where the validator is missing.
    if (!onPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is not installed";
    const Outcome validate = run("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(validate.status, 0) << validate.output;
    // The validator can print hints and still exit with 0, so the status alone is not enough.
    EXPECT_EQ(validate.output, "") << "no hints either";
}

TEST_F(Installed, MetadataIsValidWithTheReleaseAndScreenshotsWeHave) {
    const fs::path metainfo = data(std::string("metainfo/") + build::kBundleId + ".metainfo.xml");
    const std::string text = test::readAll(metainfo);
    EXPECT_NE(text.find(std::string("<release version=\"") + build::kVersion + "\""),
              std::string::npos)
        << "the release history names the version being built";
    // Captures the file name between the last slash and the closing tag: ".../globe.png</image>"
    // gives "globe.png".
    const auto screenshots = matches(text, std::regex(R"(/([\w.-]+\.png)</image>)"));
    // With no names found the loop below would pass without checking anything.
    EXPECT_FALSE(screenshots.empty());
    for (const auto& name : screenshots)
        EXPECT_TRUE(fs::is_regular_file(fs::path(NIVORA_SOURCE_DIR) / "docs/snapshots" / name))
            << name;
    if (!onPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed";
    // Without network access the result does not depend on the linked pages being reachable.
    const Outcome validate = run("appstreamcli validate --no-net " + quoted(metainfo));
    EXPECT_EQ(validate.status, 0) << validate.output;
}

// The .deb is built without root and is only looked at: installing it would change the machine.
TEST_F(Installed, DebianPackageHoldsTheTreeAndNamesItsLibraries) {
    const fs::path folder = stage_->path() / "packages";
    const Outcome cpack =
        run(NIVORA_CPACK_COMMAND " --config " +
            quoted(fs::path(NIVORA_BINARY_DIR) / "CPackConfig.cmake") + " -B " + quoted(folder));
    ASSERT_EQ(cpack.status, 0) << cpack.output;
    std::vector<fs::path> debs;
    // cpack also leaves its working folder here, so entries are picked by extension.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    ASSERT_EQ(debs.size(), 1u);
    const fs::path deb = debs.front();
    // rfind with position 0 tests for a prefix; the architecture may follow the last underscore.
    EXPECT_EQ(deb.filename().string().rfind(std::string("nivora_") + build::kVersion + "_", 0), 0u);
    const Outcome depends = run("dpkg-deb -f " + quoted(deb) + " Depends");
    // Names are looked for as substrings, so version bounds after them do not matter.
    for (const char* package : {"libgtk-3-0", "libwebkit2gtk-4.1-0", "libwebp7", "libegl-mesa0"})
        EXPECT_NE(depends.output.find(package), std::string::npos) << depends.output;
    const Outcome contents = run("dpkg-deb -c " + quoted(deb));
    const std::vector<std::string> files{
        "./usr/bin/nivora", std::string("./usr/") + build::kModuleDir + "/" + build::kWebModule,
        "./usr/share/nivora/web/winter5.html", "./usr/share/man/man1/nivora.1.gz",
        std::string("./usr/share/applications/") + build::kBundleId + ".desktop"};
    // Each line of the listing ends with the path after a space, so the space and the newline pin
    // the full path.
    for (const auto& file : files)
        EXPECT_NE(contents.output.find(" " + file + "\n"), std::string::npos) << file;
}

// The page and --help name the same options, each in bold on the page.
TEST_F(Installed, ManPageListsEveryOptionOfHelp) {
    const auto help = matches(helpText(), std::regex(R"((--[a-z][a-z0-9-]*))"));
    const Outcome page = run("gzip -dc " + quoted(data("man/man1/nivora.1.gz")));
    ASSERT_EQ(page.status, 0) << page.output;
    // Matches the roff source, where bold text stands between \fB and \fR. The hyphens must be
    // written plainly there, not as escaped \-.
    const auto documented = matches(page.output, std::regex(R"(\\fB(--[a-z][a-z0-9-]*)\\fR)"));
    // Guards the loop below: had --help printed nothing, it would pass with nothing to compare.
    EXPECT_GE(help.size(), 10u) << "the options were read from --help";
    for (const auto& option : help)
        EXPECT_TRUE(documented.count(option)) << "not on the page: " << option;
    for (const auto& option : documented)
        EXPECT_TRUE(help.count(option)) << "not in --help: " << option;
}

}  // namespace nivora
