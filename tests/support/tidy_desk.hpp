#pragma once
// A desktop, a store and a support folder in a temporary folder, for tidy tests and benchmarks.
#include <chrono>
#include <memory>
#include <string>

#include "support/temp_dir.hpp"
#include "tidy/pack_engine.hpp"

namespace nivora::test {

class TidyDesk {
public:
    TidyDesk();

    std::string desktop() const { return (dir_ / "Desktop").string(); }
    std::string store() const { return (dir_ / "Desktop" / "Nivora").string(); }
    std::string support() const { return (dir_ / "support").string(); }
    const TempDir& dir() const { return dir_; }

    // A desktop file last changed a day before the engine's clock.
    std::string put(const std::string& name, const std::string& contents = "x") const;
    std::string putFolder(const std::string& name) const;
    // Sets the modification time to `age` before the engine's clock.
    void age(const std::string& path, std::chrono::seconds age) const;

    // The clock every engine made here reads; tests move it.
    std::chrono::system_clock::time_point now;
    // The tidy engine's setup: flat store in the desktop's tidy folder, shortcuts move.
    std::unique_ptr<PackEngine> tidyEngine() const;
    // A store in dated folders, as the kept-out holder has it.
    std::unique_ptr<PackEngine> datedEngine() const;

private:
    TempDir dir_;
};

}  // namespace nivora::test
