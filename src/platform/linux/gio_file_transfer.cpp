/*
 * Runs a plan of copy or move steps on a GIO worker thread and reports to the main loop of the
 * thread that started it. Each run is a Job shared by the owner's list, the task and the progress
 * messages under way, so it outlives whichever lets go first. The worker sizes the sources, then
 * takes the steps in order, filling counters and report without a lock: the main loop gets copies
 * of the counters, and the report only once the worker has ended. Pointers that cross threads pass
 * through handOver on the giving side and takeOver on the receiving one.
 */
#include "platform/linux/gio_file_transfer.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>

#include "base/expected.hpp"
#include "base/safe_move.hpp"
#include "base/translation.hpp"
#include "platform/linux/thread_handover.hpp"

namespace nivora {
namespace fs = std::filesystem;

// The worker does not look at owner: it is cleared and tested on the main thread, so it needs no
// lock.
struct GioFileTransfer::Job {
    GioFileTransfer* owner;  // main thread only; null once the owner is gone
    Id id;
    TransferPlan plan;
    ProgressHandler progress;
    DoneHandler done;
    GCancellable* cancellable = g_cancellable_new();
    // Taken while run constructs the job, because the worker asking for its own default would not
    // get the caller's context.
    GMainContext* context = g_main_context_ref_thread_default();

    // The worker's; the report is read on the main loop once the worker is done.
    TransferReport report;
    TransferProgress counted;
    gint64 lastTold = 0;

    Job(GioFileTransfer* by, Id number, TransferPlan steps, ProgressHandler told, DoneHandler ended)
        : owner(by),
          id(number),
          plan(std::move(steps)),
          progress(std::move(told)),
          done(std::move(ended)) {}
    ~Job() {
        g_object_unref(cancellable);
        g_main_context_unref(context);
    }
    // A copy would release the same two references twice.
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
};

namespace {

using Job = GioFileTransfer::Job;

// Progress is told at most this often, in microseconds, and at the end of every step.
constexpr gint64 progressInterval = 100'000;

// Takes over the error and frees it, so the caller must not use it afterwards. The kind chosen
// here picks the sentence in problem.
Error errorOf(GError* error) {
    Error why{error->code == G_IO_ERROR_NOT_FOUND ? ErrorKind::notFound
              : error->code == G_IO_ERROR_EXISTS  ? ErrorKind::exists
                                                  : ErrorKind::io,
              0, error->message};
    g_error_free(error);
    return why;
}

// Counts the bytes of regular files and follows no links. A folder with files of 300 and 700 bytes
// and a link to a third file gives 1000. If the walk fails, it stops and the sum so far stands.
std::uint64_t sizeOf(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_regular_file(status)) return fs::file_size(path, error);
    if (!fs::is_directory(status)) return 0;
    std::uint64_t total = 0;
    for (fs::recursive_directory_iterator
             it(path, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        // is_regular_file looks through a link, so the second test is what leaves links out.
        if (it->is_regular_file(error) && !it->is_symlink(error)) {
            total += it->file_size(error);
        }
    }
    return total;
}

// A snapshot of the counters with a share in the job, so the worker can go on counting while the
// message waits.
struct Told {
    std::shared_ptr<Job> job;
    TransferProgress progress;
};

// Returns its argument so that the handover happens while the call's arguments are made, before
// the main loop can see the pointer.
Told* handedOver(Told* told) {
    handOver(told);
    return told;
}

void tell(const std::shared_ptr<Job>& job) {
    job->lastTold = g_get_monotonic_time();
    g_main_context_invoke_full(
        job->context, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            takeOver(data);
            const auto* told = static_cast<Told*>(data);
            // The owner may have gone while the message waited; then nobody is told.
            if (told->job->owner && told->job->progress) told->job->progress(told->progress);
            return G_SOURCE_REMOVE;
        },
        handedOver(new Told{job, job->counted}),
        [](gpointer data) {
            takeOver(data);
            delete static_cast<Told*>(data);
        });
}

struct CopyState {
    const std::shared_ptr<Job>* job;
    std::uint64_t before;  // bytes done before this file
};

// Copies a file, link or whole folder to a path that must be free, links as links.
Expected<> copyTree(GFile* from, GFile* to, const std::shared_ptr<Job>& job) {
    GError* error = nullptr;
    GFileInfo* info =
        g_file_query_info(from, G_FILE_ATTRIBUTE_STANDARD_TYPE, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS,
                          job->cancellable, &error);
    if (!info) return fail(errorOf(error));
    const bool folder = g_file_info_get_file_type(info) == G_FILE_TYPE_DIRECTORY;
    g_object_unref(info);
    if (!folder) {
        CopyState state{&job, job->counted.bytesDone};
        const auto moved = [](goffset current, goffset, gpointer data) {
            auto* copying = static_cast<CopyState*>(data);
            const std::shared_ptr<Job>& running = *copying->job;
            // GIO counts from 0 for each file, so what was done before is added: 300 before and 50
            // of this file make 350.
            running->counted.bytesDone = copying->before + static_cast<std::uint64_t>(current);
            // With the last report at 1,000,000, a call at 1,060,000 stays silent and one at
            // 1,100,000 tells, as the full interval has passed.
            if (g_get_monotonic_time() - running->lastTold >= progressInterval) tell(running);
        };
        if (!g_file_copy(from, to,
                         static_cast<GFileCopyFlags>(G_FILE_COPY_NOFOLLOW_SYMLINKS |
                                                     G_FILE_COPY_ALL_METADATA),
                         job->cancellable, moved, &state, &error)) {
            return fail(errorOf(error));
        }
        return {};
    }
    if (!g_file_make_directory(to, job->cancellable, &error)) return fail(errorOf(error));
    GFileEnumerator* children =
        g_file_enumerate_children(from, G_FILE_ATTRIBUTE_STANDARD_NAME,
                                  G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, job->cancellable, &error);
    if (!children) return fail(errorOf(error));
    Expected<> result;
    // The first failure ends the loop and is passed up through each level of folders; copyStep
    // then clears away what was copied so far.
    while (result) {
        GFileInfo* child = nullptr;
        // The child belongs to the enumerator and must not be released here. A null child without
        // an error marks the end.
        if (!g_file_enumerator_iterate(children, &child, nullptr, job->cancellable, &error)) {
            result = fail(errorOf(error));
        } else if (!child) {
            break;
        } else {
            const char* name = g_file_info_get_name(child);
            GFile* source = g_file_get_child(from, name);
            GFile* target = g_file_get_child(to, name);
            result = copyTree(source, target, job);
            g_object_unref(source);
            g_object_unref(target);
        }
    }
    g_object_unref(children);
    // A read-only mode set earlier could keep the entries out, and adding entries would change the
    // modification time. Failing to carry these over does not fail the copy.
    if (result) {
        // The folder's own mode and times once its entries are in.
        GFileInfo* kept = g_file_query_info(from, "unix::mode,time::*",
                                            G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
        if (kept) {
            g_file_set_attributes_from_info(to, kept, G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr,
                                            nullptr);
            g_object_unref(kept);
        }
    }
    return result;
}

// A copy is made in a hidden folder of its own beside the target, then renamed into place, so
// the target's name appears only when the copy is whole and never replaces what took it.
Expected<> copyStep(const TransferStep& step, const std::shared_ptr<Job>& job) {
    // Lying beside the target puts the room on the target's file system, which the closing rename
    // needs. For /data/a.txt the copy grows as a.txt in a folder such as
    // /data/.nivora-copy-Ab12Cd.
    std::string pattern = (step.to.parent_path() / ".nivora-copy-XXXXXX").string();
    // g_mkdtemp writes the chosen name into pattern itself, so room can be taken from it only
    // afterwards.
    if (!g_mkdtemp(pattern.data())) return failErrno(errno, "making room for the copy");
    const fs::path room = pattern;
    GFile* from = g_file_new_for_path(step.from.c_str());
    GFile* to = g_file_new_for_path((room / step.to.filename()).c_str());
    Expected<> result = copyTree(from, to, job);
    g_object_unref(from);
    g_object_unref(to);
    if (result) result = moveNoReplace(room / step.to.filename(), step.to);
    std::error_code error;
    // The room is now empty or holds what could not be put in place. It goes either way, and
    // trouble in removing it leaves the result as it was.
    fs::remove_all(room, error);
    return result;
}

// The entry itself is examined, since a rename moves a link and not its target, while a linked
// folder is followed. If either lookup fails the answer is false and moveStep turns to copying.
bool onOneFileSystem(const fs::path& entry, const fs::path& folder) {
    struct stat a {
    }, b{};
    return ::lstat(entry.c_str(), &a) == 0 && ::stat(folder.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev;
}

// Within a file system one no-replace rename. Across, a copy as above (its progress told, Cancel
// stopping it within a file), flushed to its disk before the source goes: a move interrupted
// leaves the entry in both places, never in neither.
Expected<> moveStep(const TransferStep& step, const std::shared_ptr<Job>& job) {
    if (onOneFileSystem(step.from, step.to.parent_path())) return moveNoReplace(step.from, step.to);
    // A failed or cancelled copy returns here, before the source is touched.
    TRY(copyStep(step, job));
    if (const int folder =
            ::open(step.to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        ::syncfs(folder);
        ::close(folder);
    }
    // If the original cannot be removed the step counts as failed although its copy is in place,
    // so work does not list it under made.
    std::error_code error;
    fs::remove_all(step.from, error);
    if (error)
        // TRANSLATORS: follows "“name” could not be moved: "; %s is the system's reason.
        return fail(ErrorKind::io,
                    printed(_("the copy is in place, but the original could not be removed (%s)"),
                            error.message().c_str()));
    return {};
}

std::string problem(const TransferStep& step, TransferMode mode, const Error& error) {
    const std::string from = step.from.filename().string(), to = step.to.filename().string();
    switch (error.kind) {
        case ErrorKind::notFound:
            return printed(_("“%s” is no longer there."), from.c_str());
        case ErrorKind::exists:
            // TRANSLATORS: the name of the file that stayed, then the name that is taken.
            return printed(_("“%s” was left where it is: “%s” is taken."), from.c_str(),
                           to.c_str());
        default:
            if (mode == TransferMode::copy)
                // TRANSLATORS: a file's name, then the system's reason.
                return printed(_("“%s” could not be copied: %s"), from.c_str(), error.text.c_str());
            // TRANSLATORS: a file's name, then the system's reason.
            return printed(_("“%s” could not be moved: %s"), from.c_str(), error.text.c_str());
    }
}

// Sizes all sources first, so the total is known before the first byte moves. It hands the task no
// return value: GTask completes when this function ends, and that brings finished to the main
// loop.
void work(GTask*, gpointer, gpointer data, GCancellable*) {
    takeOver(data);
    const std::shared_ptr<Job>& job = *static_cast<std::shared_ptr<Job>*>(data);
    std::vector<std::uint64_t> sizes;
    for (const TransferStep& step : job->plan.steps) {
        sizes.push_back(sizeOf(step.from));
        job->counted.bytesTotal += sizes.back();
    }
    job->counted.stepsTotal = job->plan.steps.size();
    tell(job);
    for (std::size_t index = 0; index < job->plan.steps.size(); ++index) {
        // Steps not yet begun appear neither as made nor as problems; only the cancelled mark
        // accounts for them.
        if (g_cancellable_is_cancelled(job->cancellable)) break;
        const TransferStep& step = job->plan.steps[index];
        job->counted.current = step.from;
        tell(job);
        const std::uint64_t before = job->counted.bytesDone;
        Expected<> result =
            job->plan.mode == TransferMode::copy ? copyStep(step, job) : moveStep(step, job);
        if (result) {
            job->report.made.push_back(step.to);
        } else if (!g_cancellable_is_cancelled(job->cancellable)) {
            // A step that fails once cancel was asked for is put down to the cancel, not reported
            // as a problem.
            job->report.problems.push_back(problem(step, job->plan.mode, result.error()));
        }
        // Set from the start of the step, whatever the copy counted. A step of 400 bytes begun at
        // 300 ends at 700 even if it was renamed at once or failed at 350.
        job->counted.bytesDone = before + sizes[index];
        ++job->counted.stepsDone;
        tell(job);
    }
    job->report.cancelled = g_cancellable_is_cancelled(job->cancellable);
    handOver(data);
}

}  // namespace

void GioFileTransfer::finished(GObject*, GAsyncResult* result, gpointer) {
    void* box = g_task_get_task_data(G_TASK(result));
    takeOver(box);
    // A copy: the done handler may run another transfer or drop its owner.
    const std::shared_ptr<Job> job = *static_cast<std::shared_ptr<Job>*>(box);
    if (!job->owner) return;
    // Off the list before the handler runs, because the handler may destroy the owner and its list
    // with it.
    std::erase(job->owner->jobs_, job);
    if (job->done) job->done(job->report);
}

// Does not wait for the workers: each task keeps its job alive until it ends, and finished then
// sees the null owner and returns.
GioFileTransfer::~GioFileTransfer() {
    for (const auto& job : jobs_) {
        job->owner = nullptr;
        g_cancellable_cancel(job->cancellable);
    }
}

// Call it on the thread whose main loop is to run the handlers. Ids start at 1, as last_ is raised
// before use.
GioFileTransfer::Id GioFileTransfer::run(TransferPlan plan, ProgressHandler progress,
                                         DoneHandler done) {
    auto job =
        std::make_shared<Job>(this, ++last_, std::move(plan), std::move(progress), std::move(done));
    jobs_.push_back(job);
    GTask* task = g_task_new(nullptr, nullptr, finished, nullptr);
    // Task data is a plain pointer, so a shared_ptr on the heap carries the task's share of the
    // job.
    auto* box = new std::shared_ptr<Job>(job);
    g_task_set_task_data(task, box, [](gpointer data) {
        takeOver(data);
        delete static_cast<std::shared_ptr<Job>*>(data);
    });
    handOver(box);
    g_task_run_in_thread(task, work);
    g_object_unref(task);
    return job->id;
}

// An id that is unknown or already finished matches nothing. The done handler still comes, once
// the worker has stopped.
void GioFileTransfer::cancel(Id transfer) {
    for (const auto& job : jobs_)
        if (job->id == transfer) g_cancellable_cancel(job->cancellable);
}

}  // namespace nivora
