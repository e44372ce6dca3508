#include "render/picture_loader.hpp"

namespace nivora {

PictureLoader::PictureLoader(QueueFactory& queues, MainLoop& main)
    : queue_(queues.make("nivora.pictures")), main_(main) {}

void PictureLoader::load(std::filesystem::path file, std::weak_ptr<void> owner, Done done) {
    MainLoop& main = main_;
    queue_->post([&main, file = std::move(file), owner, done = std::move(done)] {
        auto picture = std::make_shared<std::optional<RgbaPicture>>(readPicture(file));
        main.post([owner, done, picture] {
            if (owner.lock()) done(std::move(*picture));
        });
    });
}

}  // namespace nivora
