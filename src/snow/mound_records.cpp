#include "snow/mound_records.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace nivora {
namespace {

// Coordinates are whole numbers, truncated toward zero.
std::string whole(double v) {
    if (!std::isfinite(v)) return "0";
    return std::to_string((long long)std::trunc(std::clamp(v, -1e15, 1e15)));
}

std::string depth(double d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", std::isfinite(d) ? d : 0.0);
    return text;
}

template <class Record, class Write>
std::string list(const std::vector<Record>& records, Write write) {
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i) out += ',';
        write(out, records[i]);
    }
    return out + "]";
}

void writeBox(std::string& out, const MoundRecord& m) {
    out += "{\"id\":" + jsonName(m.name) + ",\"l\":" + whole(m.l) + ",\"t\":" + whole(m.t) +
           ",\"r\":" + whole(m.r) + ",\"b\":" + whole(m.b);
}

}  // namespace

std::string jsonName(const std::string& name) {
    // A name that is not valid UTF-8 keeps its valid parts; the same name always gives the
    // same text, so the page can match it in later calls.
    return nlohmann::json(name).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string moundsJSON(const std::vector<MoundRecord>& records) {
    return list(records, [](std::string& out, const MoundRecord& m) {
        writeBox(out, m);
        out += '}';
    });
}

std::string agedJSON(const std::vector<AgedRecord>& records) {
    return list(records, [](std::string& out, const AgedRecord& a) {
        writeBox(out, {a.name, a.l, a.t, a.r, a.b});
        out += ",\"d\":" + depth(a.d) + "}";
    });
}

std::string boxesJSON(const std::vector<MoundRecord>& boxes) {
    return list(boxes, [](std::string& out, const MoundRecord& m) {
        out += "[" + whole(m.l) + "," + whole(m.t) + "," + whole(m.r) + "," + whole(m.b) + "]";
    });
}

}  // namespace nivora
