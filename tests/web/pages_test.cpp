// Every page of the asset folder in a real web view: it loads through "app://local/", says
// "ready", takes every call with ordinary and odd arguments without a script error, draws
// something, and asks for no frame or timer once paused.
#include <gtest/gtest.h>

#include "page_driver.hpp"

namespace nivora::test {

namespace {

// Runs one test body over a list of pages and their query variants, each in a PageDriver of its
// own. The body sends ordinary calls, then odd ones, then the ordinary ones again, and checks the
// collected errors and a snapshot. After that it pauses the page and compares callback counts to
// see that it rests. The order matters: the second ordinary round puts back the settings that the
// odd calls changed, so the drawing is judged in a normal state.
const char* kSettings =
    R"({"fx":true,"warp":0.8,"magnify":0.8,"rim":0.8,"chroma":0.8,"refl":0.8,"scene":"christmas",)"
    R"("fall":"auto","fog":true,"frost":1.0,"iconGlass":true,"peek":2.5,"shakeGesture":true,)"
    R"("train":false,"track":false,"trainSpeed":1.0,"skaters":true,"walkers":true,"smoke":false,)"
    R"("flicker":true,"snow":1.8,"fallSpd":1.0,"reduceMotion":false,"light":true,"engine":"web",)"
    R"("zoom":0.0,"room":"dusk","stand":"auto","pauseOnBattery":true,"gx":0.35,"gy":0.42,)"
    R"("manual":false,"avoid":true,"ageOn":true,"ageStart":14.0,"ageFull":30.0,"ageDepth":0.8,)"
    R"("agePile":false,"ageFolders":true,"tidyOn":true,"tidyDays":30.0})";

// The picture travels inside the call, so __fly can be tried without an image file in the asset
// folder.
const char* kIcon =
    "data:image/"
    "png;base64,"
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg"
    "==";

// What the program sends after "ready", in its order, with ordinary values.
std::vector<std::string> ordinaryCalls() {
    // Later calls build on earlier ones: the digs name "a.txt" and "Photos", which __setMounds and
    // __setAged have introduced by then, and both give the same rectangles as __icons. A dig is
    // switched on and then off again, so no dig is left open at the end of the list.
    return {
        "__pause(false)",
        "__setTime(12.0)",
        "__setMess(3.0)",
        "__setSeason('winter')",
        R"(__setNames(["Work","Photos","Music","Games","Notes","Taxes","A","B","C","D","E","F","G","H","I","J","K","L"]))",
        R"(__setShelves([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Work","x":40.0,"y":60.0,"w":260.0,"h":140.0}]))",
        "__setWeather('snow')",
        std::string("__setSettings(") + kSettings + ")",
        R"(__icons([[60,80,164,182],[400,80,504,182]],[20,40],["a.txt","Photos"]))",
        R"(__setMounds([{"id":"a.txt","l":60,"t":80,"r":164,"b":182}]))",
        R"(__setAged([{"id":"Photos","l":400,"t":80,"r":504,"b":182,"d":0.350},{"id":"b","l":200,"t":220,"r":304,"b":322,"d":1.000},{"id":"c","l":320,"t":220,"r":424,"b":322,"d":1.600}]))",
        "__setIcons([[60,80,164,182],[400,80,504,182]])",
        "__shake()",
        "__dig(\"a.txt\", true)",
        "__digAged(\"Photos\", true)",
        "__dig(\"a.txt\", false)",
        "__digAged(\"Photos\", false)",
        std::string("__fly({icons:[{name:\"a.txt\",cx:112.0,cy:131.0,size:64.0,src:\"") + kIcon +
            "\"}],tx:560.0,ty:88.0,ts:64.0})",
    };
}

// Missing arguments, wrong types, unknown names, huge and negative numbers, and rectangles whose
// right edge lies left of the left one. The driver's call reports a throw as an error, so each of
// these must be taken quietly. Seasons and weathers that the ordinary list does not use are tried
// here too. The list ends with reduceMotion on, so ordinary settings have to follow before
// anything that depends on motion.
std::vector<std::string> oddCalls() {
    // The two odd pauses are followed by a plain __pause(false), so the rest of the list meets a
    // running page whatever the page made of them.
    return {
        "__pause()",
        "__pause('maybe')",
        "__pause(false)",
        "__setSettings()",
        "__setSettings(null)",
        "__setSettings('not json')",
        "__setSettings([])",
        R"(__setSettings({"zoom":"big","snow":-5,"fallSpd":1e9,"fall":"lava","scene":42,"gx":null,"fx":"yes"}))",
        R"(__setSettings({"scene":"../../etc","room":"cellar","stand":"gold","zoom":-0.7,"fall":"none"}))",
        "__setTime()",
        "__setTime(NaN)",
        "__setTime('noon')",
        "__setTime(1e12)",
        "__setTime(-1)",
        "__setTime(23.0)",
        "__setTime(5.5)",
        "__setMess()",
        "__setMess(-4)",
        "__setMess(1e6)",
        "__setSeason()",
        "__setSeason('monsoon')",
        "__setSeason(7)",
        "__setSeason('spring')",
        "__setSeason('summer')",
        "__setSeason('autumn')",
        "__setWeather()",
        "__setWeather('hail')",
        "__setWeather('sunny')",
        "__setWeather('cloudy')",
        "__setWeather('rain')",
        "__setWeather('fog')",
        "__setNames()",
        "__setNames([])",
        "__setNames(null)",
        "__setNames([1,null,{},[]])",
        "__setNames('x')",
        "__setShelves()",
        "__setShelves([])",
        "__setShelves([{}])",
        "__setShelves('garbage')",
        R"(__setShelves([{"x":"a","y":1,"w":-5,"h":2},null,7,{"id":1,"name":null,"x":0,"y":0,"w":1e6,"h":1e6}]))",
        "__icons()",
        "__icons([],[],[])",
        "__icons([[1,2]],null,[5])",
        "__icons([[0,0,100,100]],[1,2,3],[])",
        "__icons('x','y','z')",
        "__icons([[5,5,1,1],null])",
        "__shake()",
        "__shake(1,2,3)",
        "__setMounds()",
        "__setMounds([])",
        "__setMounds('x')",
        "__setMounds([{\"id\":null}])",
        "__setMounds([{\"id\":\"q\",\"l\":10,\"t\":10,\"r\":5,\"b\":5}])",
        "__setAged()",
        "__setAged([])",
        "__setAged([{\"d\":\"deep\"}])",
        "__setAged([{\"id\":\"z\",\"l\":0,\"t\":0,\"r\":104,\"b\":102,\"d\":-3}])",
        "__setAged([{\"id\":\"z\",\"l\":0,\"t\":0,\"r\":104,\"b\":102,\"d\":1e9}])",
        "__setIcons()",
        "__setIcons([])",
        "__setIcons([[1]])",
        "__setIcons(5)",
        "__dig()",
        "__dig('nosuch', true)",
        "__dig(null, 'maybe')",
        "__dig({}, false)",
        "__digAged()",
        "__digAged('nosuch', true)",
        "__digAged(undefined, 1)",
        "__fly()",
        "__fly({})",
        "__fly({icons:[{}]})",
        "__fly({icons:'x',tx:'y'})",
        "__fly({icons:[{name:\"n\",cx:10.0,cy:10.0,size:-64.0,src:\"not a "
        "picture\"}],tx:0.0,ty:0.0,ts:0.0})",
        "__fly({icons:[],tx:1.0,ty:1.0,ts:64.0})",
        // With reduced motion nothing animates, but every call still lands.
        R"(__setSettings({"reduceMotion":true,"zoom":1.0}))",
        "__shake()",
        "__dig('a.txt', true)",
        "__digAged('Photos', true)",
        "__fly({icons:[{name:\"n\",cx:10.0,cy:10.0,size:64.0,src:\"\"}],tx:0.0,ty:0.0,ts:64.0})",
    };
}

struct Page {
    const char* path;
    bool transparent;
};

// GoogleTest finds this function through the namespace of Page, so it must stay beside the struct.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const Page& page, std::ostream* os) {
    *os << page.path;
}

// Holds no state: the test body makes its own driver, so one page's messages and errors cannot
// show up in another page's run.
class EveryPage : public ::testing::TestWithParam<Page> {};

TEST_P(EveryPage, TakesEveryCallDrawsAndRestsWhenPaused) {
    const Page& page = GetParam();
    PageDriver driver(sharedEngine(), page.transparent);
    // Stops the test here on failure, since without "ready" the page's functions may not exist and
    // later failures would say nothing new.
    ASSERT_TRUE(driver.open(std::string("app://local/") + page.path)) << "no \"ready\"";

    for (const auto& call : ordinaryCalls()) driver.call(call);
    for (const auto& call : oddCalls()) driver.call(call);
    // Shows that the page still takes normal calls after the odd ones, and sets reduceMotion back
    // to false through kSettings.
    for (const auto& call : ordinaryCalls()) driver.call(call);
    // Scripts are only handed over by call, so this waits until they have run; otherwise the time
    // below could pass before the last ones start.
    driver.sync();
    runFor(0.6);  // the shake, the digs and the flight play
    EXPECT_EQ(driver.errors(), std::vector<std::string>{});

    // Lets an outstanding frame run first, so the snapshot shows the result of the calls above.
    ASSERT_TRUE(driver.waitDrawn());
    Pixels pixels = driver.snapshot();
    ASSERT_GT(pixels.width, 0);
    // Counting stops at 16 colours, which is enough to decide; the page needs at least nine to
    // pass.
    EXPECT_GT(pixels.distinctColours(16), 8) << "the page drew (almost) nothing";

    driver.call("__pause(true)");
    // The pause has to be in effect before the count is taken, or a last frame from before it
    // would look like one that ran while paused.
    driver.sync();
    long before = driver.callbacks();
    runFor(0.6);
    // The question behind callbacks() uses a promise, not a timer or frame, so asking does not
    // change the count.
    EXPECT_EQ(driver.callbacks(), before) << "frames or timers ran while paused";
    // Three kinds of change made during the pause: a shake, a dig and a weather. None of them may
    // set the page moving again.
    driver.call("__shake()");
    driver.call("__dig(\"a.txt\", true)");
    driver.call("__setWeather('snow')");
    driver.sync();
    runFor(0.3);
    // What changed while paused is drawn once, as a still picture; then the page rests again.
    const long still = driver.callbacks();
    // From a count of 120, both 120 and 121 pass and 122 fails.
    EXPECT_LE(still - before, 1) << "calls while paused started frames";
    // A second stretch of time separates one still picture from an animation that has begun: the
    // latter would keep adding callbacks.
    runFor(0.6);
    EXPECT_EQ(driver.callbacks(), still) << "frames ran on after the still picture";
    EXPECT_EQ(driver.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Pages, EveryPage,
    ::testing::Values(Page{"", false}, Page{"flat.html", false}, Page{"index.html", false},
                      Page{"room.html", false}, Page{"library.html", false},
                      Page{"garden.html", false}, Page{"garden2.html", false},
                      Page{"winter.html", false}, Page{"winter2.html", false},
                      Page{"winter3.html", false}, Page{"winter4.html", false},
                      Page{"winter4.html?fog=glass", false}, Page{"shelves.html", false},
                      Page{"winter5.html?scene=christmas", false},
                      Page{"winter5.html?scene=kelp", false},
                      Page{"winter5.html?scene=nosuchscene", false}, Page{"mounds.html", true}),
    [](const auto& test) {
        // Test names may hold only letters, digits and underscores, so other characters are
        // replaced: "winter4.html?fog=glass" becomes "winter4_html_fog_glass". The names must also
        // differ from one another and not be empty, hence the fixed name for the empty path.
        std::string name;
        for (char c : std::string(test.param.path))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name.empty() ? std::string("empty_path") : name;
    });

}  // namespace

}  // namespace nivora::test
