#pragma once
// The text of "--help", its lists of ids taken from the scene catalogue.
#include <string>

namespace nivora {

std::string usageText();

}  // namespace nivora
