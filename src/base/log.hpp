#pragma once
// The diagnostic log: one line per record, "<UTC time> <level> <component>: <message>\n", in the
// program's data folder. The one sink for every diagnostic of every thread.
#include <filesystem>
#include <functional>
#include <string_view>

namespace nivora {

enum class LogLevel { debug, info, warning, error };

struct LogRecord {
    LogLevel level;
    std::string_view component;  // the part of the program that speaks: "render", "desktop" ...
    std::string_view message;
};

// Where records are written; set once at start. Until then lines are dropped.
void setLogFile(std::filesystem::path file);
// Sees every record as it is logged, written or not (tests read records, not wording). One at a
// time; an empty function removes it.
void setLogObserver(std::function<void(const LogRecord&)> observer);

// Never throws and never reports a failure: a line that cannot be written is lost. Records with a
// repeat key are rate limited per component and key: a burst of three, then at most one a minute,
// the next written line saying how many were left out.
void nvLog(const LogRecord& record, std::string_view repeatKey = {});

// A component's voice: `const Log log{"render"}; log.warning("...")`.
class Log {
  public:
    constexpr explicit Log(std::string_view component) : component_(component) {}

    void debug(std::string_view message, std::string_view repeatKey = {}) const {
        nvLog({LogLevel::debug, component_, message}, repeatKey);
    }
    void info(std::string_view message, std::string_view repeatKey = {}) const {
        nvLog({LogLevel::info, component_, message}, repeatKey);
    }
    void warning(std::string_view message, std::string_view repeatKey = {}) const {
        nvLog({LogLevel::warning, component_, message}, repeatKey);
    }
    void error(std::string_view message, std::string_view repeatKey = {}) const {
        nvLog({LogLevel::error, component_, message}, repeatKey);
    }

  private:
    std::string_view component_;
};

std::string_view levelName(LogLevel level);

}  // namespace nivora
