#pragma once
// Keeps every log record made while it lives, for tests that read what was logged by level,
// component and the values it carries rather than by wording.
#include <algorithm>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.hpp"

namespace nivora::test {

class LogRecords {
  public:
    struct Record {
        LogLevel level;
        std::string component;
        std::string message;
    };

    LogRecords() {
        setLogObserver([this](const LogRecord& r) {
            std::lock_guard lock(mutex_);
            records_.push_back({r.level, std::string(r.component), std::string(r.message)});
        });
    }
    ~LogRecords() { setLogObserver({}); }
    LogRecords(const LogRecords&) = delete;
    LogRecords& operator=(const LogRecords&) = delete;

    std::vector<Record> all() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        records_.clear();
    }
    // Records at this level, of this component when one is named.
    long count(LogLevel level, std::optional<std::string_view> component = {}) const {
        std::lock_guard lock(mutex_);
        return std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
            return r.level == level && (!component || r.component == *component);
        });
    }
    // A record at this level carries the value (a size, a name, a reason).
    bool carries(LogLevel level, std::string_view value) const {
        std::lock_guard lock(mutex_);
        return std::any_of(records_.begin(), records_.end(), [&](const Record& r) {
            return r.level == level && r.message.find(value) != std::string::npos;
        });
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

}  // namespace nivora::test
