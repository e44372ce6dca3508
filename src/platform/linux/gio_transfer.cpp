/*
 * Carries out a file drop on a GTask worker and hands back one sentence for each source that
 * failed. transferFiles packs the request into a Job owned by the task; the worker passes the
 * sources one by one to transferOne, which moves, links or copies. The Job is used by one thread
 * at a time, first the caller, then the worker, then the callback, so it has no lock.
 */
#include "platform/linux/gio_transfer.hpp"

#include <gio/gio.h>

#include <memory>
#include <optional>

#include "base/safe_move.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

struct Job {
    std::vector<fs::path> sources;
    fs::path folder;
    DropAction action;
    std::function<void(std::vector<std::string>)> done;
    std::vector<std::string> failures;
};

// Only reads the error; freeing it stays with the caller.
std::string taken(const GError* error) {
    return error ? error->message : "unknown error";
}

// GIO's local copies create their target exclusively: a name taken meanwhile fails.
bool copyTree(GFile* from, GFile* to, GError** error) {
    const GFileCopyFlags flags = GFileCopyFlags(G_FILE_COPY_NOFOLLOW_SYMLINKS);
    // A source whose type cannot be read comes back as unknown, not as a folder, so g_file_copy
    // gets it and supplies the error.
    const GFileType type =
        g_file_query_file_type(from, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr);
    if (type != G_FILE_TYPE_DIRECTORY)
        return g_file_copy(from, to, flags, nullptr, nullptr, nullptr, error);
    if (!g_file_make_directory(to, nullptr, error)) return FALSE;
    GFileEnumerator* children = g_file_enumerate_children(
        from, G_FILE_ATTRIBUTE_STANDARD_NAME, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, error);
    if (!children) return FALSE;
    bool ok = true;
    while (ok) {
        GFileInfo* info = g_file_enumerator_next_file(children, nullptr, error);
        if (!info) {
            // Null means either the end or a failure, and only the error tells them apart. Callers
            // must therefore pass a non-null error pointer that points to null.
            ok = !*error;
            break;
        }
        GFile* child = g_file_get_child(from, g_file_info_get_name(info));
        GFile* target = g_file_get_child(to, g_file_info_get_name(info));
        ok = copyTree(child, target, error);
        g_object_unref(target);
        g_object_unref(child);
        g_object_unref(info);
    }
    g_object_unref(children);
    return ok;
}

// Gives nothing on success and a finished sentence on failure.
std::optional<std::string> transferOne(const fs::path& source, const fs::path& target,
                                       DropAction action) {
    const std::string name = "“" + source.filename().string() + "”";
    if (!entryExists(source)) return name + " is no longer there.";
    // This early look is for a clear message. A name taken after it is still refused by the
    // no-replace move, the link call or the copy.
    if (entryExists(target))
        return name + ": an item of that name is already in “" +
               target.parent_path().filename().string() + "”; nothing was replaced.";
    if (action == DropAction::move) {
        if (auto moved = moveNoReplace(source, target); !moved)
            return name + " could not be moved: " + moved.error().text;
        return std::nullopt;
    }
    std::unique_ptr<GFile, decltype(&g_object_unref)> from(g_file_new_for_path(source.c_str()),
                                                           &g_object_unref);
    std::unique_ptr<GFile, decltype(&g_object_unref)> to(g_file_new_for_path(target.c_str()),
                                                         &g_object_unref);
    GError* error = nullptr;
    // The link holds the source path exactly as given, so a relative path would be resolved from
    // the link's own folder.
    const bool ok = action == DropAction::link
                        ? g_file_make_symbolic_link(to.get(), source.c_str(), nullptr, &error)
                        : copyTree(from.get(), to.get(), &error);
    if (ok) return std::nullopt;
    std::string why =
        name + (action == DropAction::link ? " could not be linked: " : " could not be copied: ") +
        taken(error);
    g_clear_error(&error);
    return why;
}

}  // namespace

// Call it on the thread whose main context should run done, which is called also when nothing
// failed, with an empty list.
void transferFiles(std::vector<fs::path> sources, fs::path folder, DropAction action,
                   std::function<void(std::vector<std::string>)> done) {
    auto* job = new Job{std::move(sources), std::move(folder), action, std::move(done), {}};
    GTask* task = g_task_new(
        nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer) {
            auto* finished = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
            finished->done(std::move(finished->failures));
        },
        nullptr);
    // The Job is deleted with the task, which lasts until the callback has run.
    g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<Job*>(data); });
    g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
        auto* work = static_cast<Job*>(data);
        // A failure does not stop the rest. Of two sources both named a.txt, the second finds the
        // name taken by the first and is reported.
        for (const fs::path& source : work->sources)
            if (auto failed = transferOne(source, work->folder / source.filename(), work->action))
                work->failures.push_back(std::move(*failed));
        // This lets the callback run on the other thread, so the Job must not be touched after it.
        g_task_return_boolean(running, TRUE);
    });
    // The running task holds a reference of its own.
    g_object_unref(task);
}

}  // namespace nivora
