#include "tidy/fly_message.hpp"

#include <nlohmann/json.hpp>

#include "app/number_text.hpp"

namespace nivora {

std::string jsonStr(const std::string& s) {
    std::string text;
    try {
        text = nlohmann::json(s).dump();
    } catch (const nlohmann::json::exception&) {
        return "\"\"";
    }
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '/') out += '\\';
        out += c;
    }
    return out;
}

std::string flyMessage(const std::vector<FlyItem>& items, double size, double tx, double ty) {
    std::string out = "__fly({icons:[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FlyItem& item = items[i];
        if (i > 0) out += ',';
        out += "{\"name\":" + jsonStr(item.name) + ",\"cx\":" + numberText(item.cx) +
               ",\"cy\":" + numberText(item.cy) + ",\"size\":" + numberText(size) +
               ",\"src\":\"" + item.src + "\"}";
    }
    out += "],tx:" + numberText(tx) + ",ty:" + numberText(ty) + ",ts:" + numberText(size) + "})";
    return out;
}

}  // namespace nivora
