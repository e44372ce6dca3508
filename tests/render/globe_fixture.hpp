/*
 * Gives render tests a renderer whose frames, textures and log can be read back. The fixture
 * writes the assets and points the log at its temporary folder first; a test then calls make() or
 * attempt(), advances the clock, and looks up passes of a recorded plan with passInto. Renderers
 * made in one test share the same device and clock, so their frames land in one list.
 */
#pragma once
// A globe renderer on the recording device and the virtual clock, with its own asset folder, log
// file and log records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/log.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/globe_renderer.hpp"
#include "support/log_records.hpp"
#include "support/recording_gpu.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora::test {

// The last pass of the plan into the target (none: the drawable).
inline const Pass& passInto(const FramePlan& plan, TextureId target) {
    // The test of p comes before the decrement, so the body sees passCount - 1 down to 0, and a
    // plan without passes skips the loop.
    for (std::size_t p = plan.passCount; p-- > 0;)
        if (plan.passes[p].target == target) return plan.passes[p];
    // Static, because the function returns a reference that must outlive the call.
    static const Pass none;
    ADD_FAILURE() << "no pass into the target";
    return none;
}

inline Screen screenOf(double width, double height, double scale = 1) {
    Screen s;
    s.frame = {0, 0, width, height};
    s.visibleFrame = s.frame;
    s.scale = scale;
    return s;
}

class GlobeTest : public ::testing::Test {
  protected:
    GlobeTest() {
        writeGlobeAssets(root());
        setLogFile(dir / "debug.log");
    }
    // This body runs before the members are destroyed, so the log leaves the file while its folder
    // still exists.
    ~GlobeTest() override { setLogFile({}); }

    std::filesystem::path root() const { return dir / "web"; }

    Expected<std::unique_ptr<GlobeRenderer>> attempt(const Dict& settings = {},
                                                     const Screen& screen = screenOf(1440, 900),
                                                     Quality quality = Quality::full) {
        return GlobeRenderer::make({gpu, clock, clock, root(), "shader source", quality}, screen,
                                   settings);
    }
    std::unique_ptr<GlobeRenderer> make(const Dict& settings = {},
                                        const Screen& screen = screenOf(1440, 900),
                                        Quality quality = Quality::full) {
        // A failure becomes null, hence the ASSERT_TRUE(globe) after each make(); attempt() keeps
        // the error.
        return attempt(settings, screen, quality).value_or(nullptr);
    }

    // The lines of the log file, without their time stamps (the wallpaper tests read them).
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::string text = readAll(dir / "debug.log");
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            // Without a space, find gives npos, and npos + 1 wraps to 0, so the whole line is
            // kept.
            lines.push_back(line.substr(line.find(' ') + 1));
            at = end + 1;
        }
        return lines;
    }
    bool logged(const std::string& message) const {
        for (const auto& line : logLines()) {
            if (line == message) return true;
        }
        return false;
    }

    LogRecords log;
    TempDir dir;
    VirtualClock clock;
    RecordingGpu gpu;
};

}  // namespace nivora::test
