#pragma once
// The command line: plain words; an option's argument is the word after its first occurrence.
#include <optional>
#include <string>
#include <vector>

namespace nivora {

class Options {
  public:
    Options() = default;
    explicit Options(std::vector<std::string> words) : words_(std::move(words)) {}
    Options(int argc, char** argv) : words_(argv, argv + argc) {}

    bool has(const std::string& option) const;
    // The word after the first occurrence; nothing when absent or when nothing follows it.
    std::optional<std::string> value(const std::string& option) const;
    // The executable as given (the first word), empty when there are no words.
    std::string executable() const { return words_.empty() ? std::string() : words_.front(); }
    const std::vector<std::string>& words() const { return words_; }

  private:
    std::vector<std::string> words_;
};

}  // namespace nivora
