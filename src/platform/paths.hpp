#pragma once
// The folders the program reads and writes, resolved once at start.
#include <filesystem>

namespace nivora {

struct Paths {
    std::filesystem::path home;
    std::filesystem::path desktop;    // the user's Desktop folder
    std::filesystem::path documents;  // the user's Documents folder
    std::filesystem::path support;    // the program's own data: log, shelves, tidy journal
    std::filesystem::path config;     // the program's settings folder
    std::filesystem::path runtime;    // per-session files: locks
    std::filesystem::path templates;  // the user's Templates folder, for new documents
};

}  // namespace nivora
