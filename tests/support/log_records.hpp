#pragma once
// The log records a test's code makes, kept while this lives.
#include <algorithm>
#include <string>
#include <string_view>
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
            records.push_back({r.level, std::string(r.component), std::string(r.message)});
        });
    }
    ~LogRecords() { setLogObserver({}); }
    LogRecords(const LogRecords&) = delete;
    LogRecords& operator=(const LogRecords&) = delete;

    long count(LogLevel level) const {
        return std::count_if(records.begin(), records.end(),
                             [level](const Record& r) { return r.level == level; });
    }
    // A record at this level carries the value (a size, a name, a reason).
    bool carries(LogLevel level, std::string_view value) const {
        return std::any_of(records.begin(), records.end(), [&](const Record& r) {
            return r.level == level && r.message.find(value) != std::string::npos;
        });
    }

    std::vector<Record> records;
};

}  // namespace nivora::test
