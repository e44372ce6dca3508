#include "platform/linux/gio_trash.hpp"

#include <gio/gio.h>

#include <string>
#include <vector>

#include "base/safe_move.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

// One trashed item: where it came from, when, and where it lies now (in some "files" folder).
struct Trashed {
    fs::path from;
    std::string when;  // ISO 8601, so later dates sort later
    fs::path file;
};

// Every trash folder GIO knows, volumes included; none when trash:/// is not there.
Expected<std::vector<Trashed>> listedByGio() {
    GFile* trash = g_file_new_for_uri("trash:///");
    GError* error = nullptr;
    GFileEnumerator* children = g_file_enumerate_children(trash,
                                                          G_FILE_ATTRIBUTE_STANDARD_TARGET_URI
                                                          "," G_FILE_ATTRIBUTE_TRASH_ORIG_PATH
                                                          "," G_FILE_ATTRIBUTE_TRASH_DELETION_DATE,
                                                          G_FILE_QUERY_INFO_NONE, nullptr, &error);
    g_object_unref(trash);
    if (!children) {
        Error why{ErrorKind::unsupported, 0, error->message};
        g_error_free(error);
        return fail(std::move(why));
    }
    std::vector<Trashed> items;
    while (GFileInfo* info = g_file_enumerator_next_file(children, nullptr, nullptr)) {
        const char* from =
            g_file_info_get_attribute_byte_string(info, G_FILE_ATTRIBUTE_TRASH_ORIG_PATH);
        const char* when =
            g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_TRASH_DELETION_DATE);
        const char* target =
            g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_STANDARD_TARGET_URI);
        gchar* file = target ? g_filename_from_uri(target, nullptr, nullptr) : nullptr;
        if (from && file) items.push_back({from, when ? when : "", file});
        g_free(file);
        g_object_unref(info);
    }
    g_object_unref(children);
    return items;
}

// The home trash alone, from its info records.
std::vector<Trashed> listedAtHome() {
    const fs::path trash = fs::path(g_get_user_data_dir()) / "Trash";
    std::vector<Trashed> items;
    std::error_code error;
    for (const auto& info : fs::directory_iterator(trash / "info", error)) {
        if (info.path().extension() != ".trashinfo") continue;
        GKeyFile* record = g_key_file_new();
        if (g_key_file_load_from_file(record, info.path().c_str(), G_KEY_FILE_NONE, nullptr)) {
            gchar* path = g_key_file_get_string(record, "Trash Info", "Path", nullptr);
            gchar* date = g_key_file_get_string(record, "Trash Info", "DeletionDate", nullptr);
            gchar* from = path ? g_uri_unescape_string(path, nullptr) : nullptr;
            if (from)
                items.push_back({from, date ? date : "", trash / "files" / info.path().stem()});
            g_free(from);
            g_free(path);
            g_free(date);
        }
        g_key_file_free(record);
    }
    return items;
}

}  // namespace

Expected<> restoreFromTrash(const fs::path& entry) {
    auto listed = listedByGio();
    const std::vector<Trashed> items = listed ? std::move(*listed) : listedAtHome();
    const Trashed* newest = nullptr;
    for (const Trashed& item : items)
        if (item.from == entry && (!newest || item.when >= newest->when)) newest = &item;
    if (!newest) return fail(ErrorKind::notFound, "It is no longer in the trash.");
    TRY(moveNoReplace(newest->file, entry));
    // Its record lies in the "info" folder beside "files", named for it.
    const fs::path record = newest->file.parent_path().parent_path() / "info" /
                            (newest->file.filename().string() + ".trashinfo");
    std::error_code error;
    fs::remove(record, error);
    return {};
}

}  // namespace nivora
