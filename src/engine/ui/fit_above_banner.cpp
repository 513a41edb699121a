#include "engine/ui/fit_above_banner.hpp"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/scene/game_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/safe_area.hpp"

namespace vistaloom {

FitAboveBanner::Fit FitAboveBanner::FitFor(glm::vec2 content, glm::vec2 room, float inset,
                                           float margin) {
    if (content.x <= 0.0f || content.y <= 0.0f || room.x <= 0.0f || room.y <= 0.0f) {
        return {};
    }
    // A room too small for its margins gives them up.
    const glm::vec2 free =
        glm::max(room - glm::vec2(2.0f * margin, 2.0f * margin + inset), room * 0.5f);
    Fit fit;
    fit.scale = std::min({1.0f, free.x / content.x, free.y / content.y});
    const float bottom = (room.y - content.y * fit.scale) * 0.5f;
    fit.lift = std::max(0.0f, inset + margin - bottom);
    return fit;
}

void FitAboveBanner::Update() {
    // The room is the last layout's: a copy not laid out yet has none and keeps its full size.
    const Fit fit = FitFor(contentSize, RectTransform::Of(GetGameObject()).LocalRect().Size(),
                           SafeArea::BottomInsetIn(GetTransform()), margin);
    GetTransform().SetLocalScale(glm::vec3(fit.scale, fit.scale, 1.0f));
    GetTransform().SetLocalPosition(glm::vec3(0.0f, fit.lift, 0.0f));
}

}  // namespace vistaloom
