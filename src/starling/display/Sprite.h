// A plain container, with a free data slot and a periodic check for sprites that wait for their
// pictures.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "rt/Value.h"
#include "starling/display/DisplayObjectContainer.h"

namespace starling::core {
class StageTimerData;
}

namespace starling::display {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;
    // Free data of the code that made the sprite.
    rt::Value data;

    // Runs onCheckImage every 30 ms through the stage timer service until stopCheckImage; a
    // check its hook never stops gives up once the give-up timer has counted 100 calls: the
    // check stops and "ioError" (not bubbling) follows. rest is kept as CheckImageParams. Both
    // functions bind this sprite weakly, and dispose stops the check. Throws rt::Error without a
    // Starling object or service.
    void startCheckImage(std::vector<rt::Value> rest = {});
    void stopCheckImage();
    bool isCheckingImage() const { return params_.has_value(); }

    void dispose() override;

protected:
    // The check hook; nothing in the base.
    virtual void onCheckImage(const std::shared_ptr<core::StageTimerData>& event);
    // The arguments given to startCheckImage (empty once stopped).
    const std::vector<rt::Value>& CheckImageParams() const;

private:
    void checkImageGiveUp(const std::shared_ptr<core::StageTimerData>& event);

    std::optional<std::vector<rt::Value>> params_;
};

}  // namespace starling::display
