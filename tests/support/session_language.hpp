#pragma once
// A session in one of the build's languages for the length of a test, as LANGUAGE sets it: texts
// from the catalogues the build compiled, numbers as the C locale writes them. The C locale's
// English is back afterwards.
#include <cstdlib>
#include <string>

#include "base/translation.hpp"

namespace nivora::test {

class SessionLanguage {
  public:
    explicit SessionLanguage(const char* language) {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", language, 1);
        startTranslation(catalogues());
    }
    ~SessionLanguage() {
        setenv("LC_ALL", "C", 1);
        unsetenv("LANGUAGE");
        startTranslation(catalogues());
        unsetenv("LC_ALL");
    }
    SessionLanguage(const SessionLanguage&) = delete;
    SessionLanguage& operator=(const SessionLanguage&) = delete;

  private:
    static std::string catalogues() { return std::string(NIVORA_BINARY_DIR) + "/locale"; }
};

}  // namespace nivora::test
