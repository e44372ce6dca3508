/*
 * Saves a PNG of each page in the comma-separated GALLERY list, and skips when that variable is
 * unset. Every page gets its own driver and the same fixed sample data, while HOUR, WEATHER and
 * CALLS vary the scene. The pictures are not compared with anything, but a page that fails to open
 * ends the run before the later ones.
 */
#include <gtest/gtest.h>
#include <cairo.h>
#include <cstdlib>
#include "page_driver.hpp"
namespace nivora::test {
TEST(Gallery, Save) {
    const char* pages = getenv("GALLERY");
    if (!pages) GTEST_SKIP();
    std::string list = pages;
    size_t start = 0;
    while (start < list.size()) {
        // For "a.html,b.html" end is 6, then 13; start then becomes 14, past the size, and the
        // loop stops.
        size_t end = list.find(',', start); if (end == std::string::npos) end = list.size();
        std::string page = list.substr(start, end - start); start = end + 1;
        bool clear = page.find("mounds") != std::string::npos;
        PageDriver d(sharedEngine(), clear, 1024, 640);
        ASSERT_TRUE(d.open("app://local/" + page));
        const char* extra = getenv("CALLS");
        d.call("__setTime(" + std::string(getenv("HOUR") ? getenv("HOUR") : "12.0") + ")");
        d.call("__setWeather('" + std::string(getenv("WEATHER") ? getenv("WEATHER") : "snow") + "')");
        d.call(R"(__setNames(["Work","Photos","Music","Games","Notes","Taxes","Recipes","Travel","Code","Books","Films","Letters","Design","Garden","Bills","School","Misc","Old"]))");
        d.call(R"(__setShelves([{"id":"1","name":"Work","x":60.0,"y":70.0,"w":300.0,"h":150.0},{"id":"2","name":"","x":620.0,"y":320.0,"w":220.0,"h":140.0}]))");
        d.call(R"(__icons([[80,90,184,192],[200,90,304,192],[640,340,744,442],[740,340,844,442],[420,400,524,502]],[20,40,1,2,3],["a","b","c","d","e"]))");
        d.call(R"(__setMounds([{"id":"a.txt","l":100,"t":100,"r":204,"b":202}]))");
        d.call(R"(__setAged([{"id":"A","l":300,"t":100,"r":404,"b":202,"d":0.350},{"id":"B","l":450,"t":100,"r":554,"b":202,"d":1.000},{"id":"C","l":600,"t":100,"r":704,"b":202,"d":1.600}]))");
        // Runs last, so it can override the sample data set above.
        if (extra) d.call(extra);
        d.sync(); runFor(1.5);
        Pixels p = d.snapshot();
        // Cairo draws from these pixels without copying them, so p must outlive s.
        cairo_surface_t* s = cairo_image_surface_create_for_data((unsigned char*)p.argb.data(), CAIRO_FORMAT_ARGB32, p.width, p.height, p.width * 4);
        // The name is cut at the first dot: flat.html?a=1 saves as /tmp/gallery_flat.png.
        std::string name = "/tmp/gallery_" + page.substr(0, page.find('.')) + ".png";
        for (auto& c : name) if (c == '?' || c == '=') c = '_';
        cairo_surface_write_to_png(s, name.c_str());
        cairo_surface_destroy(s);
        for (auto& e : d.errors()) std::cerr << e << "\n";
        // evaluate returns before the page runs the script, so sync comes before the messages are
        // printed.
        d.view().evaluate("window.webkit.messageHandlers.gm.postMessage('engine:' + document.body.dataset.engine)"); d.sync();
        for (auto& m : d.messages()) std::cerr << m << "\n";
    }
}
}
