#pragma once
// Copies through GIO on its worker threads, each whole copy put in place without replacing;
// moves by no-replace rename (base/safe_move) within a file system, and across as such a copy
// followed by removing the source.
#include <gio/gio.h>

#include <memory>
#include <vector>

#include "platform/file_transfer.hpp"

namespace nivora {

class GioFileTransfer : public FileTransfer {
  public:
    GioFileTransfer() = default;
    ~GioFileTransfer() override;  // cancels what runs; its handlers are not called after
    GioFileTransfer(const GioFileTransfer&) = delete;
    GioFileTransfer& operator=(const GioFileTransfer&) = delete;

    Id run(TransferPlan plan, ProgressHandler progress, DoneHandler done) override;
    void cancel(Id transfer) override;

    struct Job;  // one run, shared with its worker

  private:
    static void finished(GObject* source, GAsyncResult* result, gpointer data);

    std::vector<std::shared_ptr<Job>> jobs_;
    Id last_ = 0;
};

}  // namespace nivora
