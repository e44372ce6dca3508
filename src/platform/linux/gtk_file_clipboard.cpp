/*
 * Offers a list of files on the CLIPBOARD selection and reads one back, in several forms at once.
 * Offering leaves a heap copy of the list with GTK, which calls back for the bytes of a form when
 * some program pastes. A request is asynchronous: it asks for the GNOME form, which tells a cut
 * from a copy, and falls back to the bare URI list. The caller's handler travels through both
 * steps as a heap pointer, and the step that answers frees it.
 */
#include "platform/linux/gtk_file_clipboard.hpp"

#include <gtk/gtk.h>

#include <array>

#include "desktop/clipboard_formats.hpp"

namespace nivora {
namespace {

// The values index targetNames and come back to give() as the target's number, so both lists must
// keep the same order.
enum Target : guint { gnome, uriListTarget, kdeCut, text };

constexpr std::array<const char*, 4> targetNames{"x-special/gnome-copied-files", "text/uri-list",
                                                 "application/x-kde-cutselection", "UTF8_STRING"};

GtkClipboard* clipboard() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

void give(GtkClipboard*, GtkSelectionData* selection, guint target, gpointer data) {
    const auto& files = *static_cast<ClipboardFiles*>(data);
    std::string value;
    switch (target) {
        case gnome:
            value = gnomeCopiedFiles(files);
            break;
        case uriListTarget:
            value = uriList(files.uris);
            break;
        case kdeCut:
            value.assign(1, files.mode == TransferMode::move ? '1' : '0');
            break;
        default: {
            // Plain text: the paths, one a line, as file managers paste them into an editor.
            for (const std::string& uri : files.uris) {
                if (!value.empty()) value += "\n";
                const auto path = localPath(uri);
                // A URI with no local path stays as it is.
                value += path ? path->string() : uri;
            }
            break;
        }
    }
    // GTK copies the bytes, so the local string may go. The 8 is the bits per unit, not a length.
    gtk_selection_data_set(selection, gtk_selection_data_get_target(selection), 8,
                           reinterpret_cast<const guchar*>(value.data()),
                           static_cast<gint>(value.size()));
}

std::string bytesOf(GtkSelectionData* selection) {
    const gint length = gtk_selection_data_get_length(selection);
    // The length is negative when the owner could not supply the form.
    if (length <= 0) return {};
    return {reinterpret_cast<const char*>(gtk_selection_data_get_data(selection)),
            static_cast<std::size_t>(length)};
}

using Answer = std::function<void(std::optional<ClipboardFiles>)>;

// KDE and others offer only the URI list: a plain copy.
void readUriList(GtkClipboard*, GtkSelectionData* selection, gpointer data) {
    std::unique_ptr<Answer> answer(static_cast<Answer*>(data));
    // Qualified, because the unqualified name would find this callback itself.
    std::vector<std::string> uris = nivora::readUriList(bytesOf(selection));
    if (uris.empty()) return (*answer)(std::nullopt);
    (*answer)(ClipboardFiles{TransferMode::copy, std::move(uris)});
}

void readGnome(GtkClipboard* board, GtkSelectionData* selection, gpointer data) {
    // Ownership is taken in this branch alone; otherwise the same pointer goes on to the second
    // request.
    if (auto files = readGnomeCopiedFiles(bytesOf(selection)); files && !files->uris.empty()) {
        std::unique_ptr<Answer> answer(static_cast<Answer*>(data));
        return (*answer)(std::move(files));
    }
    gtk_clipboard_request_contents(board, gdk_atom_intern_static_string(targetNames[uriListTarget]),
                                   readUriList, data);
}

}  // namespace

void GtkFileClipboard::offer(const ClipboardFiles& files) {
    std::array<GtkTargetEntry, targetNames.size()> targets{};
    for (guint i = 0; i < targets.size(); ++i)
        targets[i] = {const_cast<gchar*>(targetNames[i]), 0, i};
    // The copy lives until GTK gives up this content, when the lambda deletes it.
    gtk_clipboard_set_with_data(
        clipboard(), targets.data(), targets.size(), give,
        [](GtkClipboard*, gpointer data) { delete static_cast<ClipboardFiles*>(data); },
        new ClipboardFiles(files));
    // No list means each offered form may be stored by a clipboard manager, to outlast the
    // program.
    gtk_clipboard_set_can_store(clipboard(), nullptr, 0);
}

void GtkFileClipboard::request(std::function<void(std::optional<ClipboardFiles>)> answer) {
    gtk_clipboard_request_contents(clipboard(), gdk_atom_intern_static_string(targetNames[gnome]),
                                   readGnome, new Answer(std::move(answer)));
}

}  // namespace nivora
