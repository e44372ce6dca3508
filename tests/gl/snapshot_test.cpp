// `nivora --snapshot` as a user runs it: no display, a PNG or a reason and a non-zero status.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>

#include "gl/gl_harness.hpp"
#include "settings/scene_catalogue.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora::test {
namespace {

using ::testing::HasSubstr;

// What one run left behind: its exit code, or -1 if the command did not exit normally, and
// everything it wrote to stderr.
struct Outcome {
    int status;
    std::string errors;
};

class Snapshot : public ::testing::Test {
  protected:
    Snapshot() {
        writeGlobeAssets(root.path());
        // Beach gets a sandy colour of its own after the common assets are written, so that a
        // pixel can tell it from the other scenes.
        writeWebP(root.path() / scenePicture("beach").substr(1), 32, 18, {230, 200, 120, 255});
    }

    // Runs the program with no display and a home of its own.
    Outcome snapshot(const std::string& arguments) {
        // The shell splits this string at spaces, so one `arguments` string can carry several
        // options, and the temporary paths must hold no spaces. The redirection truncates the
        // errors file, so what is read back belongs to this run alone.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY HOME=" + home.path().string() +
            " XDG_DATA_HOME=" + (home / "data").string() +
            " XDG_CONFIG_HOME=" + (home / "config").string() + " " +
            NIVORA_BINARY_DIR "/bin/nivora --web " + root.path().string() + " " + arguments +
            " 2>" + (home / "errors").string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(home / "errors")};
    }

    DrawablePixels picture(const std::string& arguments) {
        const auto file = out / "shot.png";
        // A test may call this twice with the same file name; without the removal, a run that
        // wrote nothing would hand back the previous picture.
        std::filesystem::remove(file);
        Outcome run = snapshot("--snapshot " + file.string() + " --size 160x100 " + arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        DrawablePixels pixels;
        // An unreadable file gives an empty 0 x 0 picture, which the callers must expect.
        if (!png_image_begin_read_from_file(&image, file.c_str())) return pixels;
        // Until it is overwritten below, the format describes the file itself, so the alpha check
        // has to come first.
        EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, PNG_FORMAT_FLAG_ALPHA) << "RGBA";
        image.format = PNG_FORMAT_RGBA;
        pixels.width = image.width;
        pixels.height = image.height;
        // The size follows from the format just set: 320 x 200 pixels at 4 bytes each make 256000
        // bytes.
        pixels.rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr);
        return pixels;
    }

    TempDir root, home, out;
};

TEST_F(Snapshot, WritesTheDrawableAsAnRgbaPng) {
    // 160x100 points at scale 2 make 320 x 200 pixels, with (160, 100) in the middle.
    DrawablePixels shot = picture("--seconds 0.5 --scale 2");
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    EXPECT_EQ(pixelAt(shot, 160, 100)[3], 255);
}

// Also after simulated seconds, whose frames are committed without drawing: what the renderer
// keeps between frames must be drawn for the picture all the same.
TEST_F(Snapshot, DifferentScenesDiffer) {
    for (const char* seconds : {"0", "1.5"}) {
        SCOPED_TRACE(std::string("--seconds ") + seconds);
        const std::string rest = std::string(" --fall none --seconds ") + seconds;
        // The middle of the 160 x 100 picture, with no flakes to cover it.
        const Pixel christmas = pixelAt(picture("--scene christmas" + rest), 80, 50);
        const Pixel beach = pixelAt(picture("--scene beach" + rest), 80, 50);
        EXPECT_GT(difference(christmas, beach), 60);
    }
}

struct FailureCase {
    const char* name;
    std::string arguments;
    const char* reason;
};

class SnapshotFailure : public Snapshot, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SnapshotFailure, SaysWhyAndExitsNonZero) {
    const FailureCase& c = GetParam();
    // The arguments of this case are valid, so the failure has to come from the assets: one file
    // the constructor wrote is taken away again.
    if (std::string(c.name) == "missingPictures")
        std::filesystem::remove(root.path() / "assets/winterland/fx/particles.webp");
    Outcome run = snapshot(c.arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_THAT(run.errors, HasSubstr(c.reason));
}

// Each reason is matched as a part of stderr, so the rest of the message may change freely. Case
// names become test names and must stay unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Reasons, SnapshotFailure,
    ::testing::Values(FailureCase{"badSize", "--snapshot x.png --size 100by20", "--size"},
                      FailureCase{"zeroSize", "--snapshot x.png --size 0x20", "--size"},
                      FailureCase{"badScale", "--snapshot x.png --scale -1", "--scale"},
                      FailureCase{"badSeconds", "--snapshot x.png --seconds soon", "--seconds"},
                      FailureCase{"noFile", "--snapshot", "--snapshot needs FILE"},
                      FailureCase{"unknownScene", "--snapshot x.png --scene atlantis", "atlantis"},
                      FailureCase{"unwritable", "--snapshot /nonexistent/folder/x.png",
                                  "/nonexistent/folder"},
                      FailureCase{"missingPictures", "--snapshot x.png", "particles.webp"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace nivora::test
