#pragma once
// The user's trash through GIO: every trash folder at once (the home one and each volume's
// .Trash-$UID) as trash:/// lists them. Putting back reads the home trash and the entry's own
// volume's trash folders as well: trash:/// needs gvfs, whose service may not share our home or
// may hear of a volume late.
#include <gio/gio.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "base/expected.hpp"
#include "platform/trash_can.hpp"

namespace nivora {

// Puts the newest item trashed from the path back there, replacing nothing.
Expected<> restoreFromTrash(const std::filesystem::path& entry);

// The trash as trash:/// shows it, followed through a monitor. Without trash:/// (no gvfs) it
// looks empty and cannot be emptied here.
class GioTrashCan : public TrashCan {
  public:
    GioTrashCan();
    ~GioTrashCan() override;
    GioTrashCan(const GioTrashCan&) = delete;
    GioTrashCan& operator=(const GioTrashCan&) = delete;

    bool empty() override;
    void onChange(std::function<void()> changed) override;
    Expected<> open() override;
    void emptyAll(std::function<void(Expected<>)> done) override;

  private:
    GFile* trash_;
    GFileMonitor* monitor_ = nullptr;
    std::optional<bool> empty_;  // as last asked; asked again after a change
    std::vector<std::function<void()>> changed_;
};

}  // namespace nivora
