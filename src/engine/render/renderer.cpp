#include "engine/render/renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace vistaloom {
namespace {

// Lower sorting order first, then farther (greater depth) first, as one unsigned number. The
// order is counted from the frame's lowest, so its high bytes are the same in every key.
std::uint64_t SortKeyOf(int sortingOrder, int lowestOrder, float depth) {
    const auto orderBits = static_cast<std::uint32_t>(static_cast<std::int64_t>(sortingOrder) -
                                                      static_cast<std::int64_t>(lowestOrder));
    std::uint32_t depthBits = 0;
    const float zeroFolded = depth == 0.0f ? 0.0f : depth;  // -0 sorts with +0
    std::memcpy(&depthBits, &zeroFolded, sizeof depthBits);
    // Floats as unsigned numbers in their own order, then reversed for far-to-near.
    depthBits ^= (depthBits & 0x80000000u) != 0 ? 0xffffffffu : 0x80000000u;
    return (static_cast<std::uint64_t>(orderBits) << 32) | ~depthBits;
}

}  // namespace

// Stable, so equal keys keep submission order and frames do not flicker. A byte at a time from
// the lowest, skipping bytes every key shares: the few sorting orders cost nothing, and the
// frame's thousand pieces sort in a few passes over buffers kept from frame to frame.
void Renderer::RadixSort(std::vector<SortKey>& keys, std::vector<SortKey>& scratch) {
    constexpr int BYTES = 8;
    // Every byte's counts in one pass over the keys.
    std::array<std::array<std::uint32_t, 256>, BYTES> counts{};
    for (const SortKey& key : keys) {
        for (int byte = 0; byte < BYTES; ++byte) {
            ++counts[byte][(key.key >> (byte * 8)) & 0xff];
        }
    }
    scratch.resize(keys.size());
    for (int byte = 0; byte < BYTES; ++byte) {
        std::array<std::uint32_t, 256>& count = counts[byte];
        if (std::find(count.begin(), count.end(), keys.size()) != count.end()) {
            continue;
        }
        std::uint32_t start = 0;
        for (std::uint32_t& digit : count) {
            const std::uint32_t n = digit;
            digit = start;
            start += n;
        }
        for (const SortKey& key : keys) {
            scratch[count[(key.key >> (byte * 8)) & 0xff]++] = key;
        }
        keys.swap(scratch);
    }
}

void Renderer::BeginFrame(const FrameView& frameView) {
    view = frameView;
    worldPerPixel = WorldPerPixel();
    staged = 0;
    items.clear();
}

void Renderer::SubmitTriangles(const Texture* texture, const WorldVertex* vertices,
                               std::size_t count, int sortingOrder) {
    count -= count % 3;
    if (count == 0) {
        return;
    }
    const std::size_t first = staged;
    WorldVertex* out = Stage(count);
    std::copy_n(vertices, count, out);
    glm::vec3 sum{0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        sum += out[i].position;
    }
    Queue(texture, sortingOrder, first, sum);
}

void Renderer::SubmitMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Material& material,
                          int sortingOrder, const glm::vec4& tint) {
    const auto& indices = mesh.Triangles();
    if (indices.empty() || !mesh.IndicesValid()) {
        return;
    }
    const glm::vec4 color = material.color * tint;
    const std::size_t first = staged;
    WorldVertex* out = Stage(indices.size());
    // localToWorld * vec4(p, 1), the same sums in the same order, its w row left out.
    const glm::vec3 axisX(localToWorld[0]);
    const glm::vec3 axisY(localToWorld[1]);
    const glm::vec3 axisZ(localToWorld[2]);
    const glm::vec3 origin(localToWorld[3]);
    auto place = [&](const glm::vec3& p) {
        return (axisX * p.x + axisY * p.y) + (axisZ * p.z + origin);
    };
    // The centre's sum, for the depth sort, is taken as the vertices are written.
    glm::vec3 sum{0, 0, 0};
    if (material.edgeBleedPixels > 0.0f) {
        // The distance in mesh units, by the less stretched of the mesh's x and y axes, so no
        // edge grows less than asked.
        const float axisScale = std::sqrt(std::min(glm::dot(axisX, axisX), glm::dot(axisY, axisY)));
        const float distance =
            material.edgeBleedPixels * worldPerPixel / std::max(axisScale, 1e-6f);
        for (const MeshCorner& corner : mesh.GrownCorners(distance)) {
            out->position = place(corner.position);
            out->uv = corner.uv;
            out->color = color;
            sum += out->position;
            ++out;
        }
    } else {
        const auto& positions = mesh.Vertices();
        const auto& uv = mesh.Uv();
        for (const std::uint32_t index : indices) {
            out->position = place(positions[index]);
            out->uv = index < uv.size() ? uv[index] : glm::vec2(0, 0);
            out->color = color;
            sum += out->position;
            ++out;
        }
    }
    Queue(material.texture.get(), sortingOrder, first, sum);
}

float Renderer::WorldPerPixel() const {
    // The projection maps half the view height onto 1; the frame's height is that many pixels.
    const float halfHeight = view.projection[1][1] != 0.0f ? 1.0f / view.projection[1][1] : 1.0f;
    return 2.0f * halfHeight / static_cast<float>(std::max(FrameSize().y, 1));
}

void Renderer::Queue(const Texture* texture, int sortingOrder, std::size_t first,
                     const glm::vec3& positionSum) {
    // Sorting by the view-space depth of the centre is enough for pieces that face the viewer.
    const std::size_t count = staged - first;
    const glm::vec3 centre = positionSum / static_cast<float>(count);
    // The z row of view * vec4(centre, 1), its sums in the same order.
    const float depth = (view.view[0][2] * centre.x + view.view[1][2] * centre.y) +
                        (view.view[2][2] * centre.z + view.view[3][2]);
    items.push_back({texture, sortingOrder, depth, static_cast<std::uint32_t>(first),
                     static_cast<std::uint32_t>(count)});
}

void Renderer::SubmitUi(const UiQuad& quad) {
    pendingUi.push_back(quad);
}

void Renderer::EndFrame() {
    int lowestOrder = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        lowestOrder = i == 0 ? items[i].sortingOrder : std::min(lowestOrder, items[i].sortingOrder);
    }
    order.resize(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = {SortKeyOf(items[i].sortingOrder, lowestOrder, items[i].depth), i};
    }
    RadixSort(order, sortScratch);

    assembled.view = view;
    // Sized, not cleared, so a frame as large as the last writes its vertices once.
    assembled.vertices.resize(staged);
    assembled.batches.clear();
    WorldVertex* out = assembled.vertices.data();
    for (const SortKey& key : order) {
        const Item& item = items[key.index];
        const auto first = static_cast<std::uint32_t>(out - assembled.vertices.data());
        if (assembled.batches.empty() || assembled.batches.back().texture != item.texture) {
            assembled.batches.push_back({item.texture, first, 0});
        }
        assembled.batches.back().vertexCount += item.vertexCount;
        const WorldVertex* from = staging.data() + item.firstVertex;
        if (item.vertexCount == 3) {
            // Most items are one piece's triangle: copied in place, not through a library call.
            out[0] = from[0];
            out[1] = from[1];
            out[2] = from[2];
            out += 3;
        } else {
            out = std::copy_n(from, item.vertexCount, out);
        }
    }
    assembled.ui.swap(pendingUi);
    pendingUi.clear();

    Draw(assembled);

    staged = 0;
    items.clear();
}

}  // namespace vistaloom
