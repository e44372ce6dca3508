#pragma once

namespace nivora {

// `nivora --snapshot FILE.png [--size WxH] [--scale S] [--seconds T]` with the usual scene
// options: renders on the surfaceless GPU, no display needed. 0 when the file is written;
// otherwise the reason on standard error and 1.
int runSnapshot(int argc, char** argv);

}  // namespace nivora
