/*
 * Script requests are run against a published LayerState and their outcomes decoded by the
 * matching read functions, so request, answer and reader are checked as a chain. The fixture fills
 * one state and publishes it again after changing it. Queries are answered within run, whereas a
 * move shows in later queries at once but reaches the onMoves callback only when the virtual clock
 * runs its pending work.
 */
#include "desktop/layer_scripting.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "desktop/desktop_scripts.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

using Names = std::vector<std::string>;

class LayerScriptingTest : public ::testing::Test {
  protected:
    LayerScriptingTest() {
        state->folder = "/home/u/Desktop";
        // x is raised before use, so the tricky names stand at 158, 258 and so on, and 58 is left
        // for the folder. The heights test rounding: 52.4 must read as 52 and 163.6 as 164.
        double x = 58;
        for (const auto& name : test::trickyNames)
            state->icons.push_back({{name, false}, {x += 100, 52.4}, false});
        state->icons.push_back({{"Folder", true}, {58, 163.6}, false});
        publish();
    }
    void publish() { scripting.publish(state); }
    // Adds to the selection, since flags set earlier are not cleared. The numbers are positions in
    // state->icons and must be within it.
    void select(std::initializer_list<std::size_t> which) {
        for (std::size_t i : which) state->icons[i].selected = true;
        publish();
    }

    // Members are built in this order, so the clock exists before scripting is given it, and the
    // state exists before the constructor fills it.
    VirtualClock clock;
    LayerScripting scripting{clock};
    std::shared_ptr<LayerState> state = std::make_shared<LayerState>();
};

TEST_F(LayerScriptingTest, IconQueryGivesSizeCentresAndNamesInOneOrder) {
    const ScriptOutcome outcome = scripting.run(iconQueryScript());
    ASSERT_FALSE(outcome.error);
    const Descriptor& r = outcome.result;
    ASSERT_EQ(r.numberOfItems(), 3u);
    EXPECT_EQ(r.item(1)->int32Value(), 64);
    ASSERT_EQ(r.item(2)->numberOfItems(), state->icons.size());
    ASSERT_EQ(r.item(3)->numberOfItems(), state->icons.size());
    for (std::size_t k = 1; k <= state->icons.size(); ++k) {
        // Descriptor items count from 1 and the vector from 0. The same k must mean the same icon
        // in both lists, because nothing else ties a centre to its name.
        const LayerIcon& icon = state->icons[k - 1];
        EXPECT_EQ(r.item(3)->item(k)->stringValue(), icon.entry.name);
        EXPECT_EQ(r.item(2)->item(k)->item(1)->int32Value(), std::lround(icon.centre.x));
        EXPECT_EQ(r.item(2)->item(k)->item(2)->int32Value(), std::lround(icon.centre.y));
    }
}

TEST_F(LayerScriptingTest, AnEmptyDesktopAnswersEmptyLists) {
    // A state without icons still answers with lists; publishing nullptr instead makes the scripts
    // fail.
    scripting.publish(std::make_shared<LayerState>());
    const ScriptOutcome outcome = scripting.run(iconQueryScript());
    EXPECT_EQ(outcome.result.item(2)->numberOfItems(), 0u);
    EXPECT_EQ(outcome.result.item(3)->numberOfItems(), 0u);
}

TEST_F(LayerScriptingTest, SelectionScripts) {
    // The folder was added last, so 10 means it only while test::trickyNames holds ten names.
    select({1, 2, 10});
    EXPECT_EQ(readSelectedNames(scripting.run(selectedNamesScript())),
              (Names{test::trickyNames[1], test::trickyNames[2], "Folder"}));
    const auto places = readSelectedPlaces(scripting.run(selectedPlacesScript()));
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0], (PlacedName{test::trickyNames[1], 258, 52}));
    EXPECT_EQ(places[2], (PlacedName{"Folder", 58, 164}));
    const ScriptOutcome paths = scripting.run(selectedPathsScript());
    // A folder's path ends in a slash, which readSelectedDesktopNames has to drop along with the
    // desktop's path to give the bare name.
    EXPECT_EQ(paths.result.item(3)->stringValue(), "/home/u/Desktop/Folder/");
    EXPECT_EQ(readSelectedDesktopNames(paths, "/home/u/Desktop"),
              (Names{test::trickyNames[1], test::trickyNames[2], "Folder"}));
}

TEST_F(LayerScriptingTest, PositionOfEachNameAndOfOneThatIsNotThere) {
    // No two icons share an x, so a name that found the wrong icon would show in the position.
    for (const LayerIcon& icon : state->icons)
        EXPECT_EQ(readPosition(scripting.run(positionScript(icon.entry.name))),
                  (DesktopPosition{std::int32_t(std::lround(icon.centre.x)),
                                   std::int32_t(std::lround(icon.centre.y))}));
    const ScriptOutcome missing = scripting.run(positionScript("not here"));
    ASSERT_TRUE(missing.error);
    EXPECT_EQ(missing.error->number, -1728);
    EXPECT_FALSE(readPosition(missing));
}

TEST_F(LayerScriptingTest, MovesShowAtOnceAndReachTheLayerOnTheMainLoop) {
    std::vector<IconMove> received;
    scripting.onMoves([&](const std::vector<IconMove>& moves) { received = moves; });
    const std::string& tricky = test::trickyNames[8];
    const ScriptOutcome outcome =
        scripting.run(moveIconsScript({{tricky, 700.5, 300}, {"not here", 1, 1}}));
    EXPECT_FALSE(outcome.error);
    // 700.5 is rounded to 701, and the query sees it before the callback has run.
    EXPECT_EQ(readPosition(scripting.run(positionScript(tricky))), (DesktopPosition{701, 300}));
    EXPECT_TRUE(received.empty()) << "not before the main loop runs";
    clock.runPending();
    // The name that is not there raises no error and is handed on with the other move, hence two.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (IconMove{tricky, 701, 300}));
}

TEST_F(LayerScriptingTest, ALayerThatIsOffRefusesEveryScript) {
    // A null state stands for the layer being off.
    scripting.publish(nullptr);
    for (const ScriptRequest& request :
         {iconQueryScript(), selectedNamesScript(), selectedPlacesScript(), selectedPathsScript(),
          positionScript("a"), moveIconsScript({{"a", 1, 2}})}) {
        const ScriptOutcome outcome = scripting.run(request);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->number, kScriptNotPermitted);
    }
}

}  // namespace
}  // namespace nivora
