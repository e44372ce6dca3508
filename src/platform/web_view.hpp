#pragma once
// A web page the program drives with page calls; pages answer through the "gm" handler.
#include <functional>
#include <string>

namespace nivora {

class WebView {
public:
    virtual ~WebView() = default;
    virtual void load(const std::string& url) = 0;
    // Runs script in the page without waiting for a result.
    virtual void evaluate(const std::string& script) = 0;
    // Called with the text each message to "gm" carries.
    virtual void onMessage(std::function<void(const std::string&)> handler) = 0;
};

}  // namespace nivora
