#pragma once
// Keeps every log record made while it lives, for tests that read what was logged by level and
// component rather than by wording.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "app/log.hpp"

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
    long count(LogLevel level, const std::string& component) const {
        std::lock_guard lock(mutex_);
        return std::count_if(records_.begin(), records_.end(), [&](const Record& r) {
            return r.level == level && r.component == component;
        });
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Record> records_;
};

}  // namespace nivora::test
