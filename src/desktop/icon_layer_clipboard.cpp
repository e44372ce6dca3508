// The icon layer's cut, copy and paste: the selection onto the clipboard as file managers put
// files there, and files from it copied or moved onto the desktop without replacing any.
#include "base/log.hpp"
#include "desktop/clipboard_formats.hpp"
#include "desktop/icon_layer.hpp"
#include "desktop/transfer_plan.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

std::string sentences(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void IconLayer::putOnClipboard(TransferMode mode) {
    ClipboardFiles files{mode, {}};
    for (const auto& path : selectedPaths()) files.uris.push_back(fileUri(path));
    if (!files.uris.empty()) ports_.clipboard.offer(files);
}

void IconLayer::paste() {
    ports_.clipboard.request(guard_.wrap([this](std::optional<ClipboardFiles> files) {
        if (!files) return log.info("Nothing to paste: the clipboard holds no files");
        std::vector<TransferSource> sources;
        for (const std::string& uri : files->uris) sources.push_back({uri, localPath(uri)});
        const TransferPlan plan = planTransfer(sources, ports_.desktop, files->mode);
        if (!plan.refused.empty()) ports_.files.alert(sentences(plan.refused));
        if (plan.steps.empty()) return;
        transfers_.run(plan, guard_.wrap([this](const TransferReport& report) {
            refresh();
            // What arrived is selected, as after a paste in a file manager.
            auto& icons = arrangement_.icons();
            selection_.clear(icons);
            for (const auto& made : report.made) {
                if (const auto index = arrangement_.indexOf(made.filename().string()))
                    icons[*index].selected = true;
            }
            changed(false);
            if (!report.problems.empty()) ports_.files.alert(sentences(report.problems));
        }));
    }));
}

}  // namespace nivora
