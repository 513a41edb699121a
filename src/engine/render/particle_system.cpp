#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/transform.hpp"
#include "engine/time/time.hpp"

namespace vistaloom {
namespace {

// Distinct seeds for systems made in the same tick.
std::uint32_t NextSeed() {
    static std::uint32_t counter = 0x9E3779B9u;
    counter = counter * 1664525u + 1013904223u;
    return counter;
}

}  // namespace

ParticleSystem::ParticleSystem() : generator(NextSeed()) {}

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem, Drawable>(other), generator(NextSeed()) {
    particles.clear();
}

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    playing = true;
    cycleTime = 0;
    emitCarry = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) {
        particles.clear();
    }
}

float ParticleSystem::Uniform(glm::vec2 range) {
    std::uniform_real_distribution<float> distribution(std::min(range.x, range.y),
                                                       std::max(range.x, range.y));
    return distribution(generator);
}

glm::vec3 ParticleSystem::RandomDirection() {
    // Uniform over the spherical cap of the cone: cos(theta) uniform in [cos(spread), 1].
    const float spread = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f));
    const float cosTheta = Uniform({std::cos(spread), 1.0f});
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Uniform({0.0f, glm::two_pi<float>()});
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    const glm::vec3 axis =
        glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    return GetTransform().Rotation() * (glm::quat(glm::vec3(0, 1, 0), axis) * local);
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Particle particle;
        particle.position = origin;
        particle.velocity = RandomDirection() * Uniform(startSpeed);
        particle.lifetime = std::max(Uniform(startLifetime), 1e-3f);
        particle.size = Uniform(startSize);
        particle.rotation = Uniform(startRotation);
        particle.angularVelocity = Uniform(angularVelocity);
        if (startColors.empty()) {
            particle.color = startColor;
        } else {
            std::uniform_int_distribution<std::size_t> pick(0, startColors.size() - 1);
            particle.color = startColors[pick(generator)];
        }
        particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
    if (!playing) {
        return;
    }
    float remaining = seconds;
    while (remaining > 0 && playing) {
        const float step = std::min(remaining, std::max(duration - cycleTime, 0.0f));
        emitCarry += rateOverTime * step;
        // The tolerance keeps float steps (ten of 0.1 s) from losing a particle to rounding.
        const int whole = static_cast<int>(emitCarry + 1e-4f);
        emitCarry -= static_cast<float>(whole);
        Emit(whole);
        cycleTime += step;
        remaining -= step;
        if (cycleTime >= duration) {
            if (!looping) {
                playing = false;
            } else {
                cycleTime = 0;
                Emit(burstCount);
                if (duration <= 0) {
                    break;
                }
            }
        }
    }
}

void ParticleSystem::Submit(Renderer& renderer, const glm::quat& cameraRotation) const {
    if (particles.empty()) {
        return;
    }
    const glm::vec3 right = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 up = cameraRotation * glm::vec3(0, 1, 0);
    quads.clear();
    for (const Particle& particle : particles) {
        const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        const glm::vec4 color =
            particle.color * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        const float angle = glm::radians(particle.rotation);
        const float half = particle.size * 0.5f;
        const glm::vec3 u = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const glm::vec3 v = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const WorldVertex a{particle.position - u - v, {0, 0}, color};
        const WorldVertex b{particle.position + u - v, {1, 0}, color};
        const WorldVertex c{particle.position + u + v, {1, 1}, color};
        const WorldVertex d{particle.position - u + v, {0, 1}, color};
        quads.insert(quads.end(), {a, b, c, a, c, d});
    }
    renderer.SubmitTriangles(texture.get(), quads.data(), quads.size(), sortingOrder);
}

vistaloom::Bounds ParticleSystem::Bounds() const {
    if (particles.empty()) {
        return {GetTransform().Position(), {0, 0, 0}};
    }
    vistaloom::Bounds box{particles.front().position, {0, 0, 0}};
    for (const Particle& particle : particles) {
        const glm::vec3 reach(particle.size * 0.5f);
        box.Encapsulate(particle.position - reach);
        box.Encapsulate(particle.position + reach);
    }
    return box;
}

}  // namespace vistaloom
