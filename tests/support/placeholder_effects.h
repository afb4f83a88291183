// Stand-in emitters for tests: they keep position, rotation, starts and the
// emitter sound (tests read them) and draw nothing. The game uses
// ParticleBoardEffects.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/board/board_services.h"

namespace pellimore::board {

class PlaceholderEffects final : public BoardEffects {
  public:
    struct Emitter {
        std::shared_ptr<engine::Group> view;
        double x = 0, y = 0, rotation = 0;
        int starts = 0, bursts = 0;
        std::string sound;
    };

    std::shared_ptr<engine::DisplayObject> makeSparkle() override;
    std::shared_ptr<engine::DisplayObject> makeConfetti(engine::audio::SoundId sound,
                                                        const std::string& file) override;
    std::shared_ptr<engine::DisplayObject> makesnow(const std::string& name) override {
        return make(name);
    }
    std::shared_ptr<engine::DisplayObject> makefire(const std::string& name) override {
        return make(name);
    }
    std::shared_ptr<engine::DisplayObject> view(const std::string& emitter) override;
    void moveTo(const std::string& emitter, double x, double y) override;
    // What a tractor's make does to the particle engine.
    void addSmoke(const std::string& name) { make(name); }
    void setRotation(const std::string& emitter, double degrees) override;
    void start(const std::string& emitter, bool burst) override;
    void update() override { ++updates_; }
    void clearAll() override;

    const Emitter* emitter(const std::string& name) const;
    int updates() const { return updates_; }
    int clears() const { return clears_; }

  private:
    std::shared_ptr<engine::DisplayObject> make(const std::string& name);
    std::map<std::string, Emitter> emitters_;
    int updates_ = 0;
    int clears_ = 0;
};

}  // namespace pellimore::board
