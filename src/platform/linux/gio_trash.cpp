#include "platform/linux/gio_trash.hpp"

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/safe_move.hpp"
#include "base/translation.hpp"
#include "platform/linux/thread_handover.hpp"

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

Expected<> done(gboolean ok, GError* error) {
    if (ok) return {};
    Error why{ErrorKind::io, 0, error ? error->message : "unknown error"};
    if (error) g_error_free(error);
    return fail(std::move(why));
}

// What emptying the trash leaves to say, filled on the worker, read once it is done.
struct Emptying {
    std::function<void(Expected<>)> done;
    std::string failure;  // empty when every item went
};

// On a worker: each item of trash:/// deleted, which deletes a folder with all it holds.
void emptyEach(GTask*, gpointer, gpointer data, GCancellable*) {
    takeOver(data);
    auto* emptying = static_cast<Emptying*>(data);
    GFile* trash = g_file_new_for_uri("trash:///");
    GError* error = nullptr;
    GFileEnumerator* children = g_file_enumerate_children(trash, G_FILE_ATTRIBUTE_STANDARD_NAME,
                                                          G_FILE_QUERY_INFO_NONE, nullptr, &error);
    if (!children) {
        emptying->failure = error->message;
        g_error_free(error);
    }
    while (children) {
        GFileInfo* info = nullptr;
        GFile* child = nullptr;
        if (!g_file_enumerator_iterate(children, &info, &child, nullptr, &error)) {
            emptying->failure = error->message;
            g_clear_error(&error);
            break;
        }
        if (!info) break;
        if (!g_file_delete(child, nullptr, &error)) {
            if (emptying->failure.empty()) emptying->failure = error->message;
            g_clear_error(&error);
        }
    }
    if (children) g_object_unref(children);
    g_object_unref(trash);
    handOver(data);
}

// One trash folder's items, from its info records; a volume's give their paths from its top.
void listIn(const fs::path& trash, const fs::path& top, std::vector<Trashed>& items) {
    std::error_code error;
    for (const auto& info : fs::directory_iterator(trash / "info", error)) {
        if (info.path().extension() != ".trashinfo") continue;
        GKeyFile* record = g_key_file_new();
        if (g_key_file_load_from_file(record, info.path().c_str(), G_KEY_FILE_NONE, nullptr)) {
            gchar* path = g_key_file_get_string(record, "Trash Info", "Path", nullptr);
            gchar* date = g_key_file_get_string(record, "Trash Info", "DeletionDate", nullptr);
            gchar* from = path ? g_uri_unescape_string(path, nullptr) : nullptr;
            if (from)
                items.push_back(
                    {top / from, date ? date : "", trash / "files" / info.path().stem()});
            g_free(from);
            g_free(path);
            g_free(date);
        }
        g_key_file_free(record);
    }
}

// The top of the file system the path lies on: where its trash folders are.
fs::path topOf(const fs::path& path) {
    struct stat own {
    }, above{};
    fs::path top = path;
    if (::stat(top.c_str(), &own) != 0) return {};
    while (top.has_relative_path()) {
        const fs::path parent = top.parent_path();
        if (::stat(parent.c_str(), &above) != 0 || above.st_dev != own.st_dev) break;
        top = parent;
    }
    return top;
}

// The home trash and the trash folders of the entry's own volume, read directly: the service
// behind trash:/// may run with another home, hear of a volume late, or not run at all.
std::vector<Trashed> listedNear(const fs::path& entry) {
    std::vector<Trashed> items;
    listIn(fs::path(g_get_user_data_dir()) / "Trash", "/", items);
    const fs::path top = topOf(entry.parent_path());
    if (top.empty()) return items;
    // A volume's shared .Trash counts only when sticky and no link, and each user's folder only
    // when it is theirs, so that no other user can plant a record to be put back.
    const auto usable = [](const fs::path& folder, bool sticky) {
        struct stat st {};
        return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
               (sticky ? (st.st_mode & S_ISVTX) != 0 : st.st_uid == ::getuid());
    };
    const std::string uid = std::to_string(::getuid());
    if (usable(top / ".Trash", true) && usable(top / ".Trash" / uid, false))
        listIn(top / ".Trash" / uid, top, items);
    if (usable(top / (".Trash-" + uid), false)) listIn(top / (".Trash-" + uid), top, items);
    return items;
}

}  // namespace

GioTrashCan::GioTrashCan() : trash_(g_file_new_for_uri("trash:///")) {
    monitor_ = g_file_monitor_directory(trash_, G_FILE_MONITOR_NONE, nullptr, nullptr);
    if (!monitor_) return;
    g_signal_connect(
        monitor_, "changed",
        G_CALLBACK(+[](GFileMonitor*, GFile*, GFile*, GFileMonitorEvent, gpointer self) {
            auto* can = static_cast<GioTrashCan*>(self);
            can->empty_.reset();
            for (const auto& changed : can->changed_) changed();
        }),
        this);
}

GioTrashCan::~GioTrashCan() {
    if (monitor_) {
        g_signal_handlers_disconnect_by_data(monitor_, this);
        g_file_monitor_cancel(monitor_);
        g_object_unref(monitor_);
    }
    g_object_unref(trash_);
}

// Asked of the trash's service once per change: the layer draws often.
bool GioTrashCan::empty() {
    if (empty_) return *empty_;
    GFileInfo* info = g_file_query_info(trash_, G_FILE_ATTRIBUTE_TRASH_ITEM_COUNT,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    if (!info) return *(empty_ = true);
    empty_ = g_file_info_get_attribute_uint32(info, G_FILE_ATTRIBUTE_TRASH_ITEM_COUNT) == 0;
    g_object_unref(info);
    return *empty_;
}

void GioTrashCan::onChange(std::function<void()> changed) {
    changed_.push_back(std::move(changed));
}

Expected<> GioTrashCan::open() {
    GError* error = nullptr;
    return done(g_app_info_launch_default_for_uri("trash:///", nullptr, &error), error);
}

void GioTrashCan::emptyAll(std::function<void(Expected<>)> finished) {
    auto* emptying = new Emptying{std::move(finished), {}};
    GTask* task = g_task_new(
        nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer) {
            auto* ended = static_cast<Emptying*>(g_task_get_task_data(G_TASK(result)));
            takeOver(ended);
            if (ended->failure.empty())
                ended->done({});
            else
                ended->done(fail(ended->failure));
        },
        nullptr);
    g_task_set_task_data(task, emptying, [](gpointer data) {
        takeOver(data);
        delete static_cast<Emptying*>(data);
    });
    handOver(emptying);
    g_task_run_in_thread(task, emptyEach);
    g_object_unref(task);
}

Expected<> restoreFromTrash(const fs::path& entry) {
    std::vector<Trashed> items = listedNear(entry);
    if (auto listed = listedByGio()) items.insert(items.end(), listed->begin(), listed->end());
    const Trashed* newest = nullptr;
    for (const Trashed& item : items)
        if (item.from == entry && (!newest || item.when >= newest->when)) newest = &item;
    if (!newest) return fail(ErrorKind::notFound, _("It is no longer in the trash."));
    TRY(moveNoReplace(newest->file, entry));
    // Its record lies in the "info" folder beside "files", named for it.
    const fs::path record = newest->file.parent_path().parent_path() / "info" /
                            (newest->file.filename().string() + ".trashinfo");
    std::error_code error;
    fs::remove(record, error);
    return {};
}

}  // namespace nivora
