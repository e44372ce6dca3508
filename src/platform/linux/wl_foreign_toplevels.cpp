#include "platform/linux/wl_foreign_toplevels.hpp"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "base/log.hpp"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

namespace nivora {

struct WlToplevelList {
    ToplevelCover cover;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    std::set<zwlr_foreign_toplevel_handle_v1*> handles;  // let go of at the end
};

namespace {

const Log log{"platform"};

// Version 3 is the newest this client knows; 2 brought the fullscreen state.
constexpr uint32_t kVersion = 3;

ToplevelCover::Toplevel key(zwlr_foreign_toplevel_handle_v1* handle) {
    return reinterpret_cast<ToplevelCover::Toplevel>(handle);
}

ToplevelCover::Output key(wl_output* output) {
    return reinterpret_cast<ToplevelCover::Output>(output);
}

WlToplevelList& listOf(void* data) {
    return *static_cast<WlToplevelList*>(data);
}

// The states come whole each time: what is not in the list is off.
void stateSent(void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_array* states) {
    ToplevelCover::State& state = listOf(data).cover.changing(key(handle));
    state.maximized = state.minimized = state.fullScreen = state.active = false;
    const auto* begin = static_cast<const uint32_t*>(states->data);
    for (const uint32_t* s = begin; s < begin + states->size / sizeof(uint32_t); ++s) {
        state.maximized |= *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MAXIMIZED;
        state.minimized |= *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_MINIMIZED;
        state.fullScreen |= *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_FULLSCREEN;
        state.active |= *s == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
    }
}

const zwlr_foreign_toplevel_handle_v1_listener kToplevelListener{
    .title = [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
    .app_id = [](void*, zwlr_foreign_toplevel_handle_v1*, const char*) {},
    .output_enter =
        [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_output* output) {
            listOf(data).cover.changing(key(handle)).outputs.insert(key(output));
        },
    .output_leave =
        [](void* data, zwlr_foreign_toplevel_handle_v1* handle, wl_output* output) {
            listOf(data).cover.changing(key(handle)).outputs.erase(key(output));
        },
    .state = stateSent,
    .done = [](void* data,
               zwlr_foreign_toplevel_handle_v1* handle) { listOf(data).cover.done(key(handle)); },
    .closed =
        [](void* data, zwlr_foreign_toplevel_handle_v1* handle) {
            WlToplevelList& list = listOf(data);
            list.cover.closed(key(handle));
            list.handles.erase(handle);
            zwlr_foreign_toplevel_handle_v1_destroy(handle);
        },
    .parent = [](void*, zwlr_foreign_toplevel_handle_v1*, zwlr_foreign_toplevel_handle_v1*) {},
};

const zwlr_foreign_toplevel_manager_v1_listener kManagerListener{
    .toplevel =
        [](void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
            listOf(data).handles.insert(handle);
            zwlr_foreign_toplevel_handle_v1_add_listener(handle, &kToplevelListener, data);
        },
    .finished =
        [](void* data, zwlr_foreign_toplevel_manager_v1* manager) {
            listOf(data).manager = nullptr;
            zwlr_foreign_toplevel_manager_v1_destroy(manager);
        },
};

void offered(void* data, wl_registry* registry, uint32_t name, const char* interface,
             uint32_t version) {
    WlToplevelList& list = listOf(data);
    if (list.manager ||
        std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) != 0)
        return;
    list.manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(wl_registry_bind(
        registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, kVersion)));
    zwlr_foreign_toplevel_manager_v1_add_listener(list.manager, &kManagerListener, &list);
    log.info(
        "the compositor lists its windows: an output under a maximised or fullscreen "
        "window pauses its globe");
}

}  // namespace

// The registry answers on GDK's queue as GDK reads its events, so nothing here waits for the
// compositor; until the list comes no output counts as covered.
WlForeignToplevels::WlForeignToplevels(wl_display* display)
    : list_(std::make_unique<WlToplevelList>()) {
    static const wl_registry_listener listener{offered, [](void*, wl_registry*, uint32_t) {}};
    registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(registry_, &listener, list_.get());
}

// Events still on their way find the proxies gone and are dropped by the client library.
WlForeignToplevels::~WlForeignToplevels() {
    for (zwlr_foreign_toplevel_handle_v1* handle : list_->handles)
        zwlr_foreign_toplevel_handle_v1_destroy(handle);
    if (list_->manager) {
        zwlr_foreign_toplevel_manager_v1_stop(list_->manager);
        zwlr_foreign_toplevel_manager_v1_destroy(list_->manager);
    }
    wl_registry_destroy(registry_);
}

ToplevelCover::WatchId WlForeignToplevels::watch(wl_output* output,
                                                 ToplevelCover::Covered covered) {
    return list_->cover.watch(key(output), std::move(covered));
}

void WlForeignToplevels::unwatch(ToplevelCover::WatchId id) {
    list_->cover.unwatch(id);
}

}  // namespace nivora
