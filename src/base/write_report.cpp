/*
 * Logs a store's save results only when they change between failing and working, which trouble_
 * remembers.
 */
#include "base/write_report.hpp"

namespace nivora {

bool WriteReport::note(const Expected<>& written) {
    if (written) {
        if (trouble_) log_.info(what_ + " are saved again");
        trouble_.reset();
        return true;
    }
    if (!trouble_)
        log_.error(what_ + " could not be saved (" + written.error().text +
                   "); the file keeps what it held before. Further failures are not logged "
                   "until saving works again.");
    // Renewed at each failure, logged or not, so trouble() gives the latest reason.
    trouble_ = written.error();
    return false;
}

}  // namespace nivora
