/*
 * Checks planTransfer against real files in a temporary home. A plan pairs each source that can go
 * with its target path in steps and explains the others in refused, so the tests read both lists:
 * names and order from the first, whole sentences from the second. Nothing here carries a plan
 * out; the fixture's files are there to be found or collided with.
 */
#include "desktop/transfer_plan.hpp"

#include <gtest/gtest.h>

#include "support/session_language.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TransferSource local(const fs::path& path) {
    return {.uri = "file://" + path.string(), .local = path};
}

// Keeps the order of the steps, so comparing the result also checks the order; the folder part is
// dropped and needs its own check.
std::vector<std::string> targetNames(const TransferPlan& plan) {
    std::vector<std::string> names;
    for (const TransferStep& step : plan.steps) names.push_back(step.to.filename().string());
    return names;
}

// Desktop holds only notes.txt, while Documents holds that name and its first copy name too, so
// pasting from one into the other meets both kinds of clash.
class TransferPlanTest : public testing::Test {
  protected:
    TransferPlanTest() {
        home.write("Desktop/notes.txt", "desk");
        home.write("Documents/notes.txt", "docs");
        home.write("Documents/notes (copy).txt", "docs copy");
        home.write("Documents/project/plan.txt", "plan");
        home.write("Documents/photo.jpg", "jpg");
    }
    // Stays above desktop and documents: members are initialised in order of declaration, and both
    // paths are built from it.
    test::TempDir home;
    fs::path desktop = home / "Desktop";
    fs::path documents = home / "Documents";
};

TEST_F(TransferPlanTest, FreeNamesStayAndTakenOnesGetCopyNames) {
    // On disk only notes.txt is taken. Its copy becomes notes (copy).txt, which uses up the third
    // source's own name, so that one becomes notes (copy 2).txt.
    const TransferPlan plan =
        planTransfer({local(documents / "photo.jpg"), local(documents / "notes.txt"),
                      local(documents / "notes (copy).txt"), local(documents / "project")},
                     desktop, TransferMode::copy);
    EXPECT_TRUE(plan.refused.empty());
    // The second notes copy sees the name the first one was given in the same paste.
    EXPECT_EQ(targetNames(plan), (std::vector<std::string>{"photo.jpg", "notes (copy).txt",
                                                           "notes (copy 2).txt", "project"}));
    EXPECT_EQ(plan.steps[0].from, documents / "photo.jpg");
    EXPECT_EQ(plan.steps[0].to, desktop / "photo.jpg");
}

// The same source and folder differ only by mode: a copy gets a new name beside the original, a
// move has nothing to do and is refused.
TEST_F(TransferPlanTest, AFilePastedWhereItIsIsCopiedBesideOrLeft) {
    const TransferPlan copied =
        planTransfer({local(desktop / "notes.txt")}, desktop, TransferMode::copy);
    EXPECT_EQ(targetNames(copied), std::vector<std::string>{"notes (copy).txt"});
    const TransferPlan moved =
        planTransfer({local(desktop / "notes.txt")}, desktop, TransferMode::move);
    EXPECT_TRUE(moved.steps.empty());
    EXPECT_EQ(moved.refused, std::vector<std::string>{"\u201Cnotes.txt\u201D is already here."});
}

TEST_F(TransferPlanTest, WhatCannotGoIsRefusedInWordsAndTheRestGoes) {
    fs::create_directories(documents / "project/inner");
    struct Case {
        TransferSource source;
        fs::path folder;
        const char* why;
    } cases[] = {
        {{.uri = "https://example.org/a.pdf", .local = std::nullopt},
         desktop,
         "\u201Chttps://example.org/a.pdf\u201D is not a local file; only local files can be put "
         "here."},
        {local(documents / "gone.txt"), desktop, "\u201Cgone.txt\u201D is no longer there."},
        {local(documents / "project"), documents / "project",
         "\u201Cproject\u201D can't be put inside itself."},
        {local(documents / "project"), documents / "project/inner",
         "\u201Cproject\u201D can't be put inside itself."},
    };
    for (const TransferMode mode : {TransferMode::copy, TransferMode::move}) {
        for (const Case& c : cases) {
            // photo.jpg goes along in each round and its name is free in each folder, so a plan
            // that gave up at the first refusal would lose it.
            const TransferPlan plan =
                planTransfer({c.source, local(documents / "photo.jpg")}, c.folder, mode);
            EXPECT_EQ(plan.refused, std::vector<std::string>{c.why});
            EXPECT_EQ(targetNames(plan), std::vector<std::string>{"photo.jpg"}) << c.why;
        }
    }
}

// Each refusal is one sentence in the user's language, the name inside its quotation marks.
TEST_F(TransferPlanTest, RefusalsInTheUsersLanguage) {
    const struct {
        const char* language;
        const char* why;
    } cases[] = {
        {"de", "\u201Egone.txt\u201C ist nicht mehr da."},
        {"fr", "\u00AB gone.txt \u00BB n\u2019est plus l\u00E0."},
        {"es", "\u00ABgone.txt\u00BB ya no est\u00E1."},
    };
    for (const auto& c : cases) {
        // Needed before planTransfer runs, since refused holds finished sentences, not codes to be
        // worded later.
        test::SessionLanguage session(c.language);
        const TransferPlan plan =
            planTransfer({local(documents / "gone.txt")}, desktop, TransferMode::copy);
        EXPECT_EQ(plan.refused, std::vector<std::string>{c.why}) << c.language;
    }
}

// A folder whose name begins like the target's is not the target's parent; a link to a folder
// is copied as a link, so it may go into the folder it names.
TEST_F(TransferPlanTest, OnlyRealParentsCountAsInsideItself) {
    // As text, the path of project is the beginning of the path of project two, so the check has
    // to compare whole path components.
    fs::create_directories(home / "Documents/project two");
    fs::create_directory_symlink(documents / "project", home / "link");
    const TransferPlan plan = planTransfer({local(documents / "project"), local(home / "link")},
                                           documents / "project two", TransferMode::copy);
    EXPECT_TRUE(plan.refused.empty());
    EXPECT_EQ(targetNames(plan), (std::vector<std::string>{"project", "link"}));
    // Following the link first would make this project put inside itself, which is refused.
    const TransferPlan intoLinked =
        planTransfer({local(home / "link")}, documents / "project", TransferMode::copy);
    EXPECT_EQ(targetNames(intoLinked), std::vector<std::string>{"link"});
}

TEST_F(TransferPlanTest, TenThousandFilesGetTenThousandFreeNames) {
    std::vector<TransferSource> sources;
    for (int index = 0; index < 10'000; ++index) {
        // notes.txt comes up 10,000 times among the 20,000 sources but yields one step; with the
        // 10,000 different f files that makes 10,001.
        sources.push_back(local(desktop / "notes.txt"));
        sources.push_back(local(documents / ("f" + std::to_string(index))));
        home.write("Documents/f" + std::to_string(index), "");
    }
    const TransferPlan plan = planTransfer(sources, desktop, TransferMode::copy);
    EXPECT_TRUE(plan.refused.empty());
    ASSERT_EQ(plan.steps.size(), 10'001u);  // the repeated source once
    EXPECT_EQ(plan.steps[0].to, desktop / "notes (copy).txt");
    EXPECT_EQ(plan.steps.back().to, desktop / "f9999");
}

}  // namespace
}  // namespace nivora
