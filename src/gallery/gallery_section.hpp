// A part of the gallery's list that is not a catalogue theme, such as the player's own pictures:
// the gallery builds it into its list after the last theme, when the list is first built.
#pragma once

namespace vistaloom {

class MenuUI;

class GallerySection {
public:
    virtual ~GallerySection() = default;

    // Adds the section's objects to the end of gallery.contentTransform.
    virtual void Build(MenuUI& gallery) = 0;
};

}  // namespace vistaloom
