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

// Names a file system holds that text handling gets wrong: the longest a name can be, bytes that
// are not UTF-8 (Latin-1, an overlong "/"), two that differ only in case, and one letter in its
// composed and decomposed forms, which are two names on Linux.
inline const std::vector<std::string> oddNames = {
    std::string(251, 'n') + ".txt",
    "caf\xe9.txt",
    "bad\xc0\xaf"
    "dots.txt",
    "Case.txt",
    "case.txt",
    "Caf\u00e9.txt",
    "Cafe\u0301.txt",
    "\u202Etxt.exe",
};

}  // namespace nivora::test
