#pragma once
// One crash trial of the tidy engine: a child process packs a desktop of files and is killed
// with SIGKILL at a random moment; the trial then rebuilds the engine and checks that no file
// was lost, duplicated or overwritten, that the journal matches the disk, and that undo brings
// every moved file back.
#include <cstdint>
#include <string>

namespace nivora::test {

struct CrashTrial {
    std::string problem;     // empty when every check passed
    int movedAtKill = 0;     // files found in the store after the kill
    bool finished = false;   // the child was done before the kill landed
};

CrashTrial runPackCrashTrial(int files, std::uint64_t seed);

}  // namespace nivora::test
