// The gallery's own pictures, drawn in code so they need no art files: the locked tile a picture
// of a locked theme shows, the advert badge of a picture that asks for a video, the rays behind
// a just finished picture and the daily picture's teaser. And the colour a theme's level numbers
// take from its card.
#pragma once

#include <glm/vec4.hpp>

#include "engine/render/image.hpp"

namespace vistaloom {

class GalleryArt {
public:
    // Sides in pixels of the square pictures below.
    static constexpr int TILE_SIZE = 256;
    static constexpr int BADGE_SIZE = 128;
    static constexpr int RAYS_SIZE = 256;
    // Size in pixels of the player's own pictures' card picture.
    static constexpr int MY_PICTURES_CARD_WIDTH = 1024;
    static constexpr int MY_PICTURES_CARD_HEIGHT = 384;

    // A cool grey tile with a white padlock in its middle: locked, at a glance.
    static Image LockedTile();
    // An orange disc with a white play mark: "watch a video".
    static Image AdBadge();
    // Warm soft wedges around the centre, fading towards the rim; transparent elsewhere.
    static Image Rays();
    // The artwork as a mosaic of flat triangles with light seams, each the colour of the artwork
    // around it: the picture's colours without giving the picture away, for a daily picture not
    // played yet. An empty artwork gives a grey mosaic.
    static Image Teaser(const Image& artwork);
    // The card picture of the player's own pictures, opaque: a soft rose band with three
    // snapshots lying in its lower part, the upper band left light for the name.
    static Image MyPicturesCard();
    // A deep, saturated shade of the card picture's average colour, readable on white.
    static glm::vec4 InkOf(const Image& card);
};

}  // namespace vistaloom
