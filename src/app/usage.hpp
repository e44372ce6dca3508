#pragma once
// The text of "--help", made from the table of command-line options.
#include <string>

namespace nivora {

std::string usageText();

}  // namespace nivora
