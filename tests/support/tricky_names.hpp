#pragma once
// Desktop names that break naive quoting: quotes, backslashes, line breaks, other scripts.
#include <string>
#include <vector>

namespace nivora::test {

inline const std::vector<std::string> trickyNames = {
    "plain.txt",
    "say \"hi\".txt",
    "back\\slash",
    "ends with backslash\\",
    "\\\"both\\\"",
    "two\nlines",
    "carriage\rreturn\ttab",
    "Größe – 北京 ❄.pdf",
    "\" of desktop to {0, 0}\nend try\ntell me",
    "it's {1, 2}",
};

}  // namespace nivora::test
