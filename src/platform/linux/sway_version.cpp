/*
 * Asks sway for its version in one exchange over the socket named by SWAYSOCK. It sends a request
 * with an empty body, then reads a fixed-size header, the JSON body whose length the header gives,
 * and the two numbers in it. Failures along the way end in an empty result, with no reason logged.
 */
#include "platform/linux/sway_version.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

namespace nivora {
namespace {

constexpr char kMagic[] = "i3-ipc";
// 6 bytes of magic without its terminator, then two 4-byte words: 14 in all.
constexpr std::size_t kHeader = sizeof(kMagic) - 1 + 8;  // magic, length, type
constexpr std::uint32_t kGetVersion = 7;

}  // namespace

std::optional<std::pair<int, int>> swayVersion() {
    const char* path = std::getenv("SWAYSOCK");
    if (!path || !*path) return std::nullopt;
    GSocketClient* client = g_socket_client_new();
    // Seconds. Without a limit, a compositor that accepts but stays silent would block the caller.
    g_socket_client_set_timeout(client, 2);
    GSocketAddress* address = g_unix_socket_address_new(path);
    GSocketConnection* connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    g_object_unref(address);
    g_object_unref(client);
    if (!connection) return std::nullopt;
    std::string asked(kMagic, sizeof(kMagic) - 1);
    const std::uint32_t words[2] = {0, kGetVersion};
    asked.append(reinterpret_cast<const char*>(words), sizeof(words));
    GIOStream* stream = G_IO_STREAM(connection);
    char header[kHeader];
    std::optional<std::pair<int, int>> version;
    if (g_output_stream_write_all(g_io_stream_get_output_stream(stream), asked.data(), asked.size(),
                                  nullptr, nullptr, nullptr) &&
        g_input_stream_read_all(g_io_stream_get_input_stream(stream), header, kHeader, nullptr,
                                nullptr, nullptr) &&
        std::memcmp(header, kMagic, sizeof(kMagic) - 1) == 0) {
        std::uint32_t length = 0;
        // The length sits at offset 6, unaligned for a 32-bit read, so it is copied out.
        std::memcpy(&length, header + sizeof(kMagic) - 1, 4);
        // Caps what a wrong length can allocate: a claimed 100,000 bytes becomes 65,536.
        std::string body(std::min<std::uint32_t>(length, 64 * 1024), '\0');
        gsize read = 0;
        if (g_input_stream_read_all(g_io_stream_get_input_stream(stream), body.data(), body.size(),
                                    &read, nullptr, nullptr)) {
            const auto reply = nlohmann::json::parse(body, nullptr, false);
            // A missing major reads as -1 and gives no version; a missing minor counts as 0.
            if (reply.is_object() && reply.value("major", -1) >= 0)
                version = std::pair{reply.value("major", 0), reply.value("minor", 0)};
        }
    }
    g_object_unref(connection);
    return version;
}

}  // namespace nivora
