// Builds the template of the gallery's daily picture card, the way a scene file would author it:
// a wide white card with the picture on the left, then "Daily picture", the date in large
// figures and the streak with its flame, and on the right the play mark (or the done mark once
// today's picture is won). The whole card takes the tap.
#pragma once

#include <memory>

namespace vistaloom {

class AudioClip;
class DailyCard;
class Transform;

class DailyCardBuilder {
public:
    // Canvas units of the 1080 x 1920 reference screen.
    static constexpr float HEIGHT = 340.0f;

    // The template, inactive under `templates`.
    static DailyCard& BuildTemplate(Transform& templates,
                                    const std::shared_ptr<const AudioClip>& clickSound);
};

}  // namespace vistaloom
