#include "gui/own_display.hpp"

#include <sstream>

#include "gui/command.hpp"

namespace nivora::test {

OwnDisplay::OwnDisplay(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The server picks a free number and writes it, once it takes clients, to standard error.
    server_.emplace("/usr/bin/Xvfb", std::vector<std::string>{"-displayfd", "2", "-screen", "0",
                                                              screen, "-nolisten", "tcp"});
    waitUntil([&] {
        std::istringstream lines(server_->errorOutput());
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                name_ = ":" + line;
        return !name_.empty() || server_->wait(0);
    });
}

void OwnDisplay::end() {
    server_->terminate();
    server_->wait(30);
}

}  // namespace nivora::test
