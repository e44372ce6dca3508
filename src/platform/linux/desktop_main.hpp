#pragma once
// The program on the desktop: X11 or Wayland chosen, GTK started on it, one copy per session,
// the Linux adapters of that window system built and handed to the application, which then
// runs until it quits.
namespace nivora {

// The process's exit status.
int runOnDesktop(int argc, char** argv);

}  // namespace nivora
