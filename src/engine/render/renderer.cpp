#include "engine/render/renderer.hpp"

#include <algorithm>
#include <glm/vec4.hpp>

namespace vistaloom {

void Renderer::BeginFrame(const FrameView& frameView) {
    view = frameView;
    staging.clear();
    items.clear();
}

void Renderer::SubmitTriangles(const Texture* texture, const WorldVertex* vertices,
                               std::size_t count, int sortingOrder) {
    count -= count % 3;
    if (count == 0) {
        return;
    }
    const std::size_t first = staging.size();
    staging.insert(staging.end(), vertices, vertices + count);
    QueueStaged(texture, sortingOrder, first);
}

void Renderer::SubmitMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Material& material,
                          int sortingOrder, const glm::vec4& tint) {
    const auto& positions = mesh.Vertices();
    const auto& uv = mesh.Uv();
    const auto& indices = mesh.Triangles();
    if (indices.empty() || !mesh.IndicesValid()) {
        return;
    }
    const glm::vec4 color = material.color * tint;
    const std::size_t first = staging.size();
    for (std::uint32_t index : indices) {
        WorldVertex vertex;
        vertex.position = glm::vec3(localToWorld * glm::vec4(positions[index], 1.0f));
        vertex.uv = index < uv.size() ? uv[index] : glm::vec2(0, 0);
        vertex.color = color;
        staging.push_back(vertex);
    }
    QueueStaged(material.texture.get(), sortingOrder, first);
}

void Renderer::QueueStaged(const Texture* texture, int sortingOrder, std::size_t first) {
    // Sorting by the view-space depth of the centre is enough for pieces that face the viewer.
    glm::vec3 centre{0, 0, 0};
    for (std::size_t i = first; i < staging.size(); ++i) {
        centre += staging[i].position;
    }
    const std::size_t count = staging.size() - first;
    centre /= static_cast<float>(count);
    const float depth = (view.view * glm::vec4(centre, 1.0f)).z;
    items.push_back({texture, sortingOrder, depth, static_cast<std::uint32_t>(first),
                     static_cast<std::uint32_t>(count)});
}

void Renderer::SubmitUi(const UiQuad& quad) {
    pendingUi.push_back(quad);
}

void Renderer::EndFrame() {
    order.resize(items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Stable, so equal keys keep submission order and frames do not flicker.
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item& left = items[a];
        const Item& right = items[b];
        if (left.sortingOrder != right.sortingOrder) {
            return left.sortingOrder < right.sortingOrder;
        }
        return left.depth > right.depth;
    });

    assembled.view = view;
    assembled.vertices.clear();
    assembled.vertices.reserve(staging.size());
    assembled.batches.clear();
    for (std::uint32_t index : order) {
        const Item& item = items[index];
        const auto first = static_cast<std::uint32_t>(assembled.vertices.size());
        if (assembled.batches.empty() || assembled.batches.back().texture != item.texture) {
            assembled.batches.push_back({item.texture, first, 0});
        }
        assembled.batches.back().vertexCount += item.vertexCount;
        assembled.vertices.insert(assembled.vertices.end(), staging.begin() + item.firstVertex,
                                  staging.begin() + item.firstVertex + item.vertexCount);
    }
    assembled.ui.swap(pendingUi);
    pendingUi.clear();

    Draw(assembled);

    staging.clear();
    items.clear();
}

}  // namespace vistaloom
