#pragma once
// The program on an X11 desktop: GTK started, one copy per session, the Linux adapters built and
// handed to the application, which then runs until it quits.
namespace nivora {

// The process's exit status.
int runOnDesktop(int argc, char** argv);

}  // namespace nivora
