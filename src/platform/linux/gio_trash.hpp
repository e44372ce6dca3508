#pragma once
// The user's trash through GIO: every trash folder at once (the home one and each volume's
// .Trash-$UID) as trash:/// lists them, with the home trash read directly where GIO has no
// trash:/// (it needs gvfs).
#include <filesystem>

#include "base/expected.hpp"

namespace nivora {

// Puts the newest item trashed from the path back there, replacing nothing.
Expected<> restoreFromTrash(const std::filesystem::path& entry);

}  // namespace nivora
