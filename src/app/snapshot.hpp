#pragma once
// `nivora --snapshot FILE.png`: the globe rendered offscreen after some simulated seconds and
// written as a PNG, with no display. How the README, tests and benchmarks see real pixels.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/expected.hpp"
#include "base/value.hpp"
#include "platform/drawable_reader.hpp"
#include "platform/gpu.hpp"
#include "platform/main_loop.hpp"
#include "platform/serial_queue.hpp"
#include "settings/options.hpp"

namespace nivora {

struct SnapshotRequest {
    std::filesystem::path file;
    int width = 1440;  // the screen, in points
    int height = 900;
    double scale = 1;    // its backing scale
    double seconds = 2;  // simulated time before the picture
};

// "--snapshot FILE" with "--size WxH", "--scale S" and "--seconds T"; fails when one of them is
// malformed or out of range.
Expected<SnapshotRequest> parseSnapshotRequest(const Options& options);

// What a snapshot runs on: a device that can be read back, and a simulated clock that only
// moves when told to.
struct SnapshotPlatform {
    Gpu& gpu;
    DrawableReader& reader;
    MainLoop& main;
    QueueFactory& queues;
    std::function<void(double seconds)> advance;
};

// Renders the globe with these settings and writes the picture.
Expected<> takeSnapshot(const SnapshotRequest& request, const SnapshotPlatform& platform,
                        const Dict& settings, const std::filesystem::path& root);

// An 8-bit RGBA PNG of premultiplied pixels.
Expected<std::string> encodePng(const DrawablePixels& pixels);

}  // namespace nivora
