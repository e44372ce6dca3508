/*
 * Trashes real files through GIO, then checks that restoreFromTrash brings them back to their old
 * path and that GioTrashCan notices them. The restore test runs once against the home trash and
 * once against a mounted ext4 volume; where mounting fails, the volume tests skip.
 */
#include "platform/linux/gio_trash.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

Expected<> trash(const fs::path& entry) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GError* error = nullptr;
    const bool ok = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    if (ok) return {};
    // Copied before g_error_free, which releases the message along with the error.
    const std::string why = error->message;
    g_error_free(error);
    return fail(why);
}

// The folder trashed entries of a place went to: the home trash, or the volume's own.
struct Place {
    const char* name;
    bool volume;
};

class GioTrashTest : public testing::TestWithParam<Place> {
  protected:
    void SetUp() override {
        if (!GetParam().volume) return;
        disk.emplace(4096, test::DiskKind::ext4);
        if (!disk->mounted()) GTEST_SKIP() << "mounting a volume needs root and a loop device";
        folder = disk->path();
    }
    test::TempDir home;
    // Filled only for the volume case, so the home case never tries to mount anything; the test
    // body also uses it to tell the two apart.
    std::optional<test::SmallDisk> disk;
    fs::path folder = home.path();
};

TEST_P(GioTrashTest, PutsItBackAndReplacesNothing) {
    const fs::path entry = folder / "notes.txt";
    std::ofstream(entry) << "notes";
    ASSERT_TRUE(trash(entry));
    ASSERT_FALSE(fs::exists(entry));
    if (disk) {
        // The volume's own trash carries the user's id: for root, uid 0, it is .Trash-0.
        EXPECT_TRUE(fs::exists(folder / (".Trash-" + std::to_string(getuid()))));
    }

    // The name is taken again: nothing moves.
    std::ofstream(entry) << "taken";
    const auto refused = restoreFromTrash(entry);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, ErrorKind::exists);
    EXPECT_EQ(test::readAll(entry), "taken");

    fs::remove(entry);
    // Succeeds only if the refusal above left both the trashed file and its record in place.
    ASSERT_TRUE(restoreFromTrash(entry)) << "from the " << GetParam().name << " trash";
    EXPECT_EQ(test::readAll(entry), "notes");

    // Its record went with it.
    const auto gone = restoreFromTrash(entry);
    // The path is taken here as it was for the first refusal, yet the answer is notFound and not
    // exists: without a record, the taken name does not matter.
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().kind, ErrorKind::notFound);
}

INSTANTIATE_TEST_SUITE_P(Places, GioTrashTest,
                         testing::Values(Place{"home", false}, Place{"volume", true}),
                         [](const auto& place) { return std::string(place.param.name); });

// The trash as a whole follows what comes into it, on any volume.
TEST(GioTrashCan, HearsOfAnItemTrashedOnAVolumeAndHoldsIt) {
    test::SmallDisk disk(4096, test::DiskKind::ext4);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a volume needs root and a loop device";
    // Made and listening before the file is trashed, so that the change happens under its eyes.
    GioTrashCan can;
    int told = 0;
    can.onChange([&] { ++told; });
    const fs::path entry = disk / "notes.txt";
    std::ofstream(entry) << "notes";
    ASSERT_TRUE(trash(entry));
    bool late = false;
    const guint deadline = g_timeout_add_seconds(
        30,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    while (told == 0 && !late) g_main_context_iteration(nullptr, TRUE);
    // A timeout that fired is already removed; one still pending would later write to the dead
    // local `late`.
    if (!late) g_source_remove(deadline);
    EXPECT_GT(told, 0);
    EXPECT_FALSE(can.empty());
    EXPECT_TRUE(restoreFromTrash(entry));
}

}  // namespace
}  // namespace nivora
