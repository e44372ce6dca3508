#pragma once
// A globe renderer on the recording device and the virtual clock, with its own asset folder, log
// file and log records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/globe_metal.hpp"
#include "support/log_records.hpp"
#include "support/recording_gpu.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora::test {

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
    ~GlobeTest() override { setLogFile({}); }

    std::filesystem::path root() const { return dir / "web"; }

    std::unique_ptr<GlobeMetal> make(const Dict& settings = {},
                                     const Screen& screen = screenOf(1440, 900)) {
        return GlobeMetal::make({gpu, clock, clock, root(), "shader source"}, screen, settings);
    }

    LogRecords log;
    TempDir dir;
    VirtualClock clock;
    RecordingGpu gpu;
};

}  // namespace nivora::test
