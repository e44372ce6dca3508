/*
 * Launches a launcher that is packaged, or both executable by its owner and marked trusted; asks
 * about other launchers.
 */
#include "desktop/launcher_trust.hpp"

namespace nivora {

OpenWay openWayOf(const LaunchFacts& facts) {
    if (!facts.launcher) return OpenWay::openWithDefault;
    if (facts.packaged || (facts.ownerExecutable && facts.markedTrusted)) return OpenWay::launch;
    return OpenWay::ask;
}

}  // namespace nivora
