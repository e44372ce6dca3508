#pragma once
// When a desktop entry may run: a launcher (.desktop file) runs on a double-click only once the
// user trusted it or a package put it in the system's application folders; anything else opens
// in its default application, so a script or a program on the desktop is shown, never run.
#include "platform/icon_layer_view.hpp"

namespace nivora {

enum class OpenWay {
    openWithDefault,  // in the application the file's type has
    launch,           // the launcher's command runs
    ask,              // the user is asked first, the command shown
};

OpenWay openWayOf(const LaunchFacts& facts);

// Whether the launcher's own name and icon may show; an untrusted one shows as its file name
// with a generic picture, so "invoice.pdf.desktop" cannot pass for a document.
inline bool showsOwnLook(const LaunchFacts& facts) {
    return facts.launcher && openWayOf(facts) == OpenWay::launch;
}

}  // namespace nivora
