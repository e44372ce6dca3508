/*
 * Checks the icons in the build folder by reading the PNG header bytes directly, without decoding
 * a picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/atomic_file.hpp"
#include "build_config.hpp"

namespace nivora {
namespace {

// Puts the most significant byte first: 00 00 02 00 gives 512. The cast keeps bytes from 128 up
// from turning negative where char is signed. The caller makes sure that four bytes follow at.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The desktop entry and the tray look the icon up by the application id in the hicolor theme.
TEST(ApplicationIcon, EverySizeIsASquarePngOfThatSize) {
    const auto themes =
        std::filesystem::path(NIVORA_BINARY_DIR) / "packaging" / "icons" / "hicolor";
    const std::string name = std::string(build::kBundleId) + ".png";
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const auto dir = std::to_string(size) + "x" + std::to_string(size);
        auto bytes = readFile(themes / dir / "apps" / name);
        ASSERT_TRUE(bytes.has_value());
        // The signature takes 8 bytes, then come chunk length, IHDR, width and height at 4 each,
        // so the height at offset 20 ends at byte 24.
        ASSERT_GE(bytes->size(), 24u);
        EXPECT_EQ(bytes->substr(1, 3), "PNG");
        EXPECT_EQ(bytes->substr(12, 4), "IHDR");
        EXPECT_EQ(bigEndian(*bytes, 16), std::uint32_t(size));
        EXPECT_EQ(bigEndian(*bytes, 20), std::uint32_t(size));
    }
    auto svg = readFile(themes / "scalable" / "apps" / (std::string(build::kBundleId) + ".svg"));
    ASSERT_TRUE(svg.has_value());
    EXPECT_NE(svg->find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace nivora
