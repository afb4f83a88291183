// The board's emitters on the runtime's particle engine: the snap sparkle
// "E1", the confetti burst "E3", the snow and fire a feature asks for, and the
// views of emitters others made.
#pragma once

#include "game/board/board_services.h"

namespace engine {
class Runtime;
}

namespace pellimore::board {

class ParticleBoardEffects final : public BoardEffects {
  public:
    explicit ParticleBoardEffects(engine::Runtime& runtime) : runtime_(runtime) {}
    std::shared_ptr<engine::DisplayObject> makeSparkle() override;
    std::shared_ptr<engine::DisplayObject> makeConfetti(engine::audio::SoundId sound,
                                                        const std::string& file) override;
    std::shared_ptr<engine::DisplayObject> makesnow(const std::string& name) override;
    std::shared_ptr<engine::DisplayObject> makefire(const std::string& name) override;
    std::shared_ptr<engine::DisplayObject> view(const std::string& emitter) override;
    void moveTo(const std::string& emitter, double x, double y) override;
    void setRotation(const std::string& emitter, double degrees) override;
    void start(const std::string& emitter, bool burst) override;
    void update() override;
    void clearAll() override;

  private:
    engine::Runtime& runtime_;
};

}  // namespace pellimore::board
