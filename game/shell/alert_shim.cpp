/*
 * Keeps one alert up at a time and queues the rest in arrival order. show() fills the free slot
 * and puts the shade on the overlay, or queues the request when the slot is taken. press() frees
 * the slot, runs the callback and feeds the next request back through show().
 */
#include "game/shell/alert_shim.h"

#include "engine/core/runtime.h"
#include "engine/display/group.h"
#include "engine/display/rect.h"

namespace shell {

AlertShim::AlertShim(engine::Runtime& runtime) : runtime_(runtime) {}

AlertShim::~AlertShim() {
    if (shade_) shade_->removeSelf();
}

void AlertShim::show(AlertRequest request, std::function<void(int)> onButton) {
    if (current_) {
        queued_.emplace_back(std::move(request), std::move(onButton));
        return;
    }
    current_ = std::move(request);
    onButton_ = std::move(onButton);
    if (!shade_) {
        shade_ = engine::Rect::create(-480, -320, 3 * 480, 3 * 320);
        shade_->anchorX = shade_->anchorY = 0;
        shade_->fill = {0, 0, 0, 1};
        shade_->alpha = 0.4f;
        shade_->name = "alert shade";
        shade_->addTouchListener([](const engine::TouchEvent&) { return true; }).release();
    }
    runtime_.overlay().insert(shade_);
}

bool AlertShim::press(int index) {
    if (!current_) return false;
    // The slot is emptied before the callback runs, so an alert the callback shows goes up at
    // once, ahead of the queued ones.
    auto callback = std::move(onButton_);
    current_.reset();
    shade_->removeSelf();
    if (callback) callback(index);
    if (!current_ && !queued_.empty()) {
        auto next = std::move(queued_.front());
        queued_.erase(queued_.begin());
        show(std::move(next.first), std::move(next.second));
    }
    return true;
}

}  // namespace shell
