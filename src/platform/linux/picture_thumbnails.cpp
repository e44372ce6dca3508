/*
 * Answers from the thumbnail cache at once and never waits for a picture to be made: a miss
 * returns null and starts the work, either in the session's thumbnailer or on a worker thread.
 * Both ways enter the file in making_ first and take it out before ready_ runs, so the caller can
 * ask again and find the cached result.
 */
#include "platform/linux/picture_thumbnails.hpp"

#include <gio/gio.h>

#include "platform/linux/thumbnail_cache.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

std::string contentTypeOf(const fs::path& file) {
    // Guessed from the name alone, without reading the file.
    gchar* type = g_content_type_guess(file.filename().c_str(), nullptr, 0, nullptr);
    std::string out = type ? type : "";
    g_free(type);
    return out;
}

struct Making {
    ThumbnailFiles files;
    fs::path file;
    std::function<void()> done;
};

}  // namespace

PictureThumbnails::PictureThumbnails(std::function<void()> ready)
    : ready_(std::move(ready)), service_([this](const std::vector<fs::path>& files) {
          // It tells of every program's files; only ours call for a new look.
          std::size_t ours = 0;
          // erase gives 1 for a file waited for and 0 for a stranger, so the sum is above zero
          // only if one of ours came.
          for (const fs::path& file : files) ours += making_.erase(file.string());
          if (ours) ready_();
      }) {}

GdkPixbuf* PictureThumbnails::thumbnail(const fs::path& file, int side) {
    auto files = thumbnailFiles(g_get_user_cache_dir(), file);
    if (!files) return nullptr;
    if (auto fresh = freshThumbnail(*files, file))
        return gdk_pixbuf_new_from_file_at_size(fresh->c_str(), side, side, nullptr);
    if (making_.contains(file.string())) return nullptr;
    const std::string type = contentTypeOf(file);
    if (ThumbnailService::draws(type) && service_.available()) {
        // Asked once a run: a file it cannot draw is not asked about again.
        making_.insert(file.string());
        service_.ask(file, type);
        return nullptr;
    }
    // A failure recorded in the cache stops the same picture from being tried again at each call.
    if (!g_content_type_is_a(type.c_str(), "image/*") || thumbnailFailed(*files, file))
        return nullptr;
    making_.insert(file.string());
    // The task holds no reference to this object and may finish after it is gone, hence the guard
    // around the callback.
    auto* job = new Making{*files, file, guard_.wrap([this, name = file.string()] {
                               making_.erase(name);
                               ready_();
                           })};
    // This callback runs in the main context the task was made in, not on the worker, so making_
    // needs no lock.
    GTask* task = g_task_new(
        nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer) {
            static_cast<Making*>(g_task_get_task_data(G_TASK(result)))->done();
        },
        nullptr);
    g_task_set_task_data(task, job, [](gpointer data) { delete static_cast<Making*>(data); });
    g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
        auto* work = static_cast<Making*>(data);
        // A failure is recorded in the cache; the picture keeps its type's icon.
        (void)makeThumbnail(work->files, work->file);
        // TRUE even after a failure, since done has to clear the entry in making_ either way.
        g_task_return_boolean(running, TRUE);
    });
    // The running task keeps its own reference.
    g_object_unref(task);
    return nullptr;
}

}  // namespace nivora
