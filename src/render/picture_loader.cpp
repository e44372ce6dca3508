/*
 * Reads and decodes on a serial queue, then posts the result to the main loop.
 */
#include "render/picture_loader.hpp"

namespace nivora {

PictureLoader::PictureLoader(QueueFactory& queues, MainLoop& main)
    : queue_(queues.make("nivora.pictures")), main_(main) {}

void PictureLoader::load(std::filesystem::path file, Done done) {
    MainLoop& main = main_;
    queue_->post([&main, file = std::move(file), done = std::move(done)] {
        // The shared pointer lets the posted closure be copied without copying the pixels.
        auto picture = std::make_shared<std::optional<RgbaPicture>>(readPicture(file));
        main.post([done, picture] { done(std::move(*picture)); });
    });
}

}  // namespace nivora
