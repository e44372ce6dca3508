#pragma once
// A virtual display of the test's own, small enough that software rendering keeps up with the
// globe's frame timer: where the frame rate itself is what a test looks at.
#include <optional>
#include <string>

#include "support/process.hpp"

namespace nivora::test {

class OwnDisplay {
  public:
    OwnDisplay(int width, int height);
    // ":N" once the server takes clients; empty when it did not start.
    const std::string& name() const { return name_; }
    // Ends the server, as a session that ends does, and waits until it is gone.
    void end();

  private:
    std::optional<Process> server_;
    std::string name_;
};

}  // namespace nivora::test
