// The drawing interface the engine talks to. A frame is BeginFrame, any number of Submit calls,
// EndFrame. Scene triangles are sorted back to front (alpha blending needs it: the pieces of one
// picture overlap at different depths) and consecutive ones sharing a texture become one batch;
// UI quads follow in submission order. Backends: GlesRenderer (GPU) and NullRenderer (records).
#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/ui_quad.hpp"

namespace vistaloom {

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame seen through `view`; drops scene triangles of an unfinished frame.
    void BeginFrame(const FrameView& view);
    // Queues world-space triangles (three vertices each). Lower `sortingOrder` draws first; within
    // one order, farther triangles (by their centre along the view axis) draw first.
    void SubmitTriangles(const Texture* texture, const WorldVertex* vertices, std::size_t count,
                         int sortingOrder = 0);
    // Queues a mesh placed by `localToWorld`, shaded by `material`, tinted by `tint`.
    void SubmitMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Material& material,
                    int sortingOrder = 0, const glm::vec4& tint = {1, 1, 1, 1});
    // Queues an overlay quad for the next frame drawn; allowed at any time.
    void SubmitUi(const UiQuad& quad);
    // Sorts, batches and draws the frame.
    void EndFrame();

    // Pixels of the last frame drawn (top row first).
    virtual Image CaptureFrame() = 0;
    // Size of the drawing surface in pixels.
    virtual glm::ivec2 FrameSize() const = 0;

protected:
    // Draws a finished frame.
    virtual void Draw(const RenderFrame& frame) = 0;

private:
    struct Item {
        const Texture* texture;
        int sortingOrder;
        float depth;
        std::uint32_t firstVertex;
        std::uint32_t vertexCount;
    };

    // World units one pixel of the frame spans (orthographic views).
    float WorldPerPixel() const;
    // Queues the triangles staged from `first` to the end as one item, sorted by their centre:
    // `positionSum` (their positions added up in order) over their count.
    void Queue(const Texture* texture, int sortingOrder, std::size_t first,
               const glm::vec3& positionSum);

    // Room for `count` more vertices after the staged ones, to be written by the caller.
    WorldVertex* Stage(std::size_t count) {
        const std::size_t first = staged;
        staged += count;
        if (staging.size() < staged) {
            staging.resize(staged);
        }
        return staging.data() + first;
    }

    FrameView view;
    // WorldPerPixel of this frame's view.
    float worldPerPixel = 1.0f;
    // The frame's vertices are the first `staged`; the buffer only grows, so a frame like the
    // last one allocates and initialises nothing.
    std::vector<WorldVertex> staging;
    std::size_t staged = 0;
    std::vector<Item> items;
    struct SortKey {
        std::uint64_t key;  // sorting order, then depth, in draw order
        std::uint32_t index;
    };

    static void RadixSort(std::vector<SortKey>& keys, std::vector<SortKey>& scratch);

    // Kept from frame to frame, so sorting allocates nothing.
    std::vector<SortKey> order;
    std::vector<SortKey> sortScratch;
    std::vector<UiQuad> pendingUi;
    RenderFrame assembled;
};

}  // namespace vistaloom
