#pragma once
// The diagnostic log: one line per call, "<UTC time> <message>\n", in the program's data folder.
#include <filesystem>
#include <string_view>

namespace nivora {

// Where nvLog writes; set once at start. Until then lines are dropped.
void setLogFile(std::filesystem::path file);

// Never throws and never reports a failure: a line that cannot be written is lost.
void nvLog(std::string_view message);

}  // namespace nivora
