// A pointer and a keyboard for a compositor with no input devices (headless sway), through the
// wlroots virtual pointer and the virtual keyboard protocols:
//   virtual_input hold FILE       a pointer and a keyboard that stay until killed, so that the
//                                 seat offers both to clients; FILE is written once they exist
//   virtual_input click X Y N W H N left clicks at X,Y (global) in a layout W x H: their
//                                 times 100 ms apart, so that two make a double click
//   virtual_input keys NAME...    presses and lets go of each key named (an xkb keysym name)
// The keyboards share one keymap: GTK reads its key bindings (Return in an entry) through the
// key codes of the keymap it had first, so a keyboard of its own keymap (as wtype makes) would
// be misread.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// The protocols' requests, in their order; none of them has events.
const wl_interface* none[5] = {};

const wl_message pointerRequests[] = {{"motion", "uff", none},   {"motion_absolute", "uuuuu", none},
                                      {"button", "uuu", none},   {"axis", "uuf", none},
                                      {"frame", "", none},       {"axis_source", "u", none},
                                      {"axis_stop", "uu", none}, {"axis_discrete", "uufi", none},
                                      {"destroy", "", none}};
const wl_interface pointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                       pointerRequests,           0, nullptr};
const wl_interface* pointerMade[] = {&wl_seat_interface, &pointerInterface};
const wl_message pointerManagerRequests[] = {{"create_virtual_pointer", "?on", pointerMade},
                                             {"destroy", "", none}};
const wl_interface pointerManager = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, pointerManagerRequests, 0, nullptr};

const wl_message keyboardRequests[] = {{"keymap", "uhu", none},
                                       {"key", "uuu", none},
                                       {"modifiers", "uuuuu", none},
                                       {"destroy", "", none}};
const wl_interface keyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4,
                                        keyboardRequests,          0, nullptr};
const wl_interface* keyboardMade[] = {&wl_seat_interface, &keyboardInterface};
const wl_message keyboardManagerRequests[] = {{"create_virtual_keyboard", "on", keyboardMade}};
const wl_interface keyboardManager = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                      keyboardManagerRequests,           0, nullptr};

enum PointerRequest : uint32_t { motionAbsolute = 1, button = 2, frame = 4 };

struct Globals {
    wl_seat* seat = nullptr;
    wl_proxy* pointers = nullptr;
    wl_proxy* keyboards = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    auto bind = [&](const wl_interface* wanted) {
        return static_cast<wl_proxy*>(wl_registry_bind(registry, name, wanted, 1));
    };
    if (!g->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        g->seat = reinterpret_cast<wl_seat*>(bind(&wl_seat_interface));
    else if (std::strcmp(interface, pointerManager.name) == 0)
        g->pointers = bind(&pointerManager);
    else if (std::strcmp(interface, keyboardManager.name) == 0)
        g->keyboards = bind(&keyboardManager);
}

wl_proxy* newPointer(const Globals& g) {
    return wl_proxy_marshal_flags(g.pointers, 0, &pointerInterface, 1, 0, g.seat, nullptr);
}

void send(wl_proxy* pointer, uint32_t request, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0,
          uint32_t d = 0, uint32_t e = 0) {
    wl_proxy_marshal_flags(pointer, request, nullptr, 1, 0, a, b, c, d, e);
}

// A keyboard needs a keymap before it may be used: the default one of xkbcommon.
wl_proxy* newKeyboard(const Globals& g, xkb_keymap* keymap) {
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == ssize_t(size);
    std::free(text);
    if (!written) return nullptr;
    wl_proxy* keyboard =
        wl_proxy_marshal_flags(g.keyboards, 0, &keyboardInterface, 1, 0, g.seat, nullptr);
    wl_proxy_marshal_flags(keyboard, 0, nullptr, 1, 0, uint32_t(XKB_KEYMAP_FORMAT_TEXT_V1), fd,
                           uint32_t(size));
    close(fd);
    return keyboard;
}

// The evdev code of the key that gives the keysym without modifiers; 0: none does.
uint32_t keyFor(xkb_keymap* keymap, xkb_keysym_t wanted) {
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap);
         code <= xkb_keymap_max_keycode(keymap); ++code) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap, code, 0, 0, &syms) > 0 && syms[0] == wanted)
            return code - 8;
    }
    return 0;
}

uint32_t now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!(mode == "hold" && argc == 3) && !(mode == "click" && argc == 7) &&
        !(mode == "keys" && argc > 2))
        return 2;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return 1;
    Globals g;
    static const wl_registry_listener listener{announced, [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(wl_display_get_registry(display), &listener, &g);
    wl_display_roundtrip(display);
    if (!g.seat || !g.pointers || !g.keyboards) return 1;
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return 1;
    if (mode == "hold") {
        newPointer(g);
        if (!newKeyboard(g, keymap) || wl_display_roundtrip(display) < 0) return 1;
        std::ofstream(argv[2]) << "ready\n";
        while (wl_display_dispatch(display) >= 0) {
        }
        return 0;
    }
    if (mode == "keys") {
        wl_proxy* keyboard = newKeyboard(g, keymap);
        if (!keyboard) return 1;
        for (int i = 2; i < argc; ++i) {
            const uint32_t key = keyFor(keymap, xkb_keysym_from_name(argv[i], XKB_KEYSYM_NO_FLAGS));
            if (!key) return 2;
            for (uint32_t state : {1u, 0u})
                wl_proxy_marshal_flags(keyboard, 1, nullptr, 1, 0, now(), key, state);
        }
        return wl_display_roundtrip(display) < 0 ? 1 : 0;
    }
    wl_proxy* pointer = newPointer(g);
    const auto at = [&](int i) { return uint32_t(std::atoi(argv[i])); };
    uint32_t time = now();  // the compositor's clock, which GTK compares with other events'

    send(pointer, motionAbsolute, time, at(2), at(3), at(5), at(6));
    send(pointer, frame);
    for (int click = 0; click < std::atoi(argv[4]); ++click) {
        time += 100;
        for (uint32_t state : {1u, 0u}) {
            send(pointer, button, time, BTN_LEFT, state);
            send(pointer, frame);
        }
    }
    return wl_display_roundtrip(display) < 0 ? 1 : 0;
}
