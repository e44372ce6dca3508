#pragma once
// Copying and moving files into a folder off the main thread, as a paste or a drop does, with
// progress for long copies. Each step's target name is chosen before (desktop/transfer_plan);
// a step whose target is taken by then fails, and no file is ever replaced.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nivora {

enum class TransferMode { copy, move };

struct TransferStep {
    std::filesystem::path from;
    std::filesystem::path to;  // free when planned
};

struct TransferPlan {
    TransferMode mode = TransferMode::copy;
    std::vector<TransferStep> steps;
    std::vector<std::string> refused;  // sentences: why a source is left where it is
};

struct TransferProgress {
    std::uint64_t bytesDone = 0, bytesTotal = 0;
    std::size_t stepsDone = 0, stepsTotal = 0;
    std::filesystem::path current;  // the source being carried; empty before the first
};

struct TransferReport {
    std::vector<std::filesystem::path> made;  // the targets now in place, in step order
    std::vector<std::string> problems;        // sentences: why a step did not happen
    bool cancelled = false;
};

class FileTransfer {
  public:
    using ProgressHandler = std::function<void(const TransferProgress&)>;
    using DoneHandler = std::function<void(const TransferReport&)>;
    using Id = std::uint64_t;

    virtual ~FileTransfer() = default;
    // Carries out the steps in order; progress now and then and the report once, on the main
    // loop. A copy appears at its target only when whole; an interrupted one leaves nothing.
    virtual Id run(TransferPlan plan, ProgressHandler progress, DoneHandler done) = 0;
    // Stops the transfer, within the file being copied; its report says so. A finished one is
    // passed over.
    virtual void cancel(Id transfer) = 0;
};

}  // namespace nivora
