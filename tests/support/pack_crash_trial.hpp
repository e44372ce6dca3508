#pragma once
// One crash trial of the tidy engine: a child process packs a desktop of files and is killed
// with SIGKILL at a random moment, then another undoes the tidy and is killed the same way. After
// each kill the trial rebuilds the engine and checks that no file was lost, duplicated or
// changed and that the journal matches the disk; at the end an undo must bring back every file.
#include <cstdint>
#include <string>

namespace nivora::test {

struct CrashTrial {
    std::string problem;    // empty when every check passed
    int movedAtKill = 0;    // files in the store after the packing child was killed
    bool finished = false;  // the packing child was done before the kill landed
    int backAtKill = 0;     // files the killed undo had brought back
};

CrashTrial runPackCrashTrial(int files, std::uint64_t seed);

}  // namespace nivora::test
