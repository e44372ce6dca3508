#pragma once
// Says in the log, once, that a stored file can no longer be written (a full disk, a read-only
// home), and once that it can again: a store that saves at every change must not flood the log
// of a disk that is already full.
#include <optional>
#include <string>

#include "base/expected.hpp"
#include "base/log.hpp"

namespace nivora {

class WriteReport {
  public:
    // what: the file in the user's words, "The shelves".
    WriteReport(Log log, std::string what) : log_(log), what_(std::move(what)) {}

    // Notes how a save went; whether it was written.
    bool note(const Expected<>& written);
    // Why the last save failed; nothing while saves succeed.
    const std::optional<Error>& trouble() const { return trouble_; }

  private:
    Log log_;
    std::string what_;
    std::optional<Error> trouble_;
};

}  // namespace nivora
