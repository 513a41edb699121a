/*
 * Carries the AudioDevice calls over to JavaScript, where the sounds themselves live. Opening puts
 * one object on Module holding the audio context, a map of voices by id and a cache of clips by
 * key; the other script functions look their voice up there. The C++ side keeps just the next
 * voice id and passes that number with each call. Playing picks one of two routes, an audio
 * element for streamed clips or a decoded buffer through a gain node, and gives both the same stop
 * and setVolume functions, so later calls need not know which route a voice took.
 */
#include "engine/audio/web/web_audio_device.hpp"

#include <emscripten/emscripten.h>

namespace vistaloom {
namespace {

// clang-format off
EM_JS(int, OpenWebAudio, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const audio = { context: new Context(), clips: new Map(), voices: new Map() };
    Module.vistaloomAudio = audio;
    const unlock = () => {
        if (audio.context.state !== "running") audio.context.resume();
        audio.voices.forEach((voice) => { if (voice.element && voice.wanted) voice.element.play().catch(() => {}); });
    };
    ["touchend", "mousedown", "keydown"].forEach((name) => window.addEventListener(name, unlock, true));
    // A tab in the background is silent, as an app in the background is; the music goes on
    // where it was when the tab comes back.
    audio.onVisibility = () => {
        if (!Module.vistaloomAudio) return;
        if (document.visibilityState === "hidden") {
            // Suspending the context halts the decoded sounds, but audio elements play outside it
            // and have to be paused one by one.
            audio.context.suspend();
            audio.voices.forEach((voice) => { if (voice.element) voice.element.pause(); });
        } else {
            unlock();
        }
    };
    document.addEventListener("visibilitychange", audio.onVisibility);
    return 1;
});

// Each voice is marked unwanted before the context closes, so a decode still pending starts
// nothing when it completes. With the Module slot null, later stop, volume and playing calls find
// no voice and do nothing.
EM_JS(void, CloseWebAudio, (), {
    const audio = Module.vistaloomAudio;
    if (!audio) return;
    audio.voices.forEach((voice) => { voice.wanted = false; if (voice.stop) voice.stop(); });
    audio.context.close();
    document.removeEventListener("visibilitychange", audio.onVisibility);
    Module.vistaloomAudio = null;
});

// The voice is registered as playing before any sound starts, so it can be stopped, or its volume
// changed, while its clip is still decoding. The clip cache holds a blob URL for a streamed clip
// and a promise of the decoded buffer for a short one.
EM_JS(void, PlayWebAudio, (int voiceId, const char* clipKey, const unsigned char* bytes, int size,
                           int streamed, int loop, double volume), {
    const audio = Module.vistaloomAudio;
    const key = UTF8ToString(clipKey);
    const voice = { wanted: true, volume: volume, playing: true };
    audio.voices.set(voiceId, voice);
    if (streamed) {
        let url = audio.clips.get(key);
        if (!url) {
            url = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], { type: "audio/ogg" }));
            audio.clips.set(key, url);
        }
        const element = new Audio(url);
        element.loop = loop !== 0;
        element.volume = volume;
        element.onended = () => { voice.playing = false; };
        voice.element = element;
        voice.stop = () => { element.pause(); voice.playing = false; };
        voice.setVolume = (v) => { element.volume = v; };
        // Refused until the first touch; the unlock starts it then.
        element.play().catch(() => {});
        return;
    }
    let decoded = audio.clips.get(key);
    if (!decoded) {
        // The slice copies the bytes out of the program's memory, because decodeAudioData detaches
        // the buffer it is given and works on after this call returns. Caching the promise, not
        // its result, lets a second play during the decode share it.
        const copy = HEAPU8.slice(bytes, bytes + size).buffer;
        decoded = new Promise((done, failed) => audio.context.decodeAudioData(copy, done, failed));
        audio.clips.set(key, decoded);
    }
    const gain = audio.context.createGain();
    gain.gain.value = volume;
    gain.connect(audio.context.destination);
    voice.setVolume = (v) => { gain.gain.value = v; };
    voice.stop = () => { voice.wanted = false; voice.playing = false; if (voice.source) voice.source.stop(); };
    decoded.then((buffer) => {
        if (!voice.wanted) return;
        // Before the first touch a short sound would only wait and then burst out with others.
        if (audio.context.state !== "running" && !loop) { voice.playing = false; return; }
        const source = audio.context.createBufferSource();
        source.buffer = buffer;
        source.loop = loop !== 0;
        source.connect(gain);
        source.onended = () => { voice.playing = false; audio.voices.delete(voiceId); };
        voice.source = source;
        source.start();
    }, (error) => {
        console.warn("vistaloom: cannot play " + key + ": " + error);
        voice.playing = false;
    });
});

EM_JS(void, StopWebAudio, (int voiceId), {
    const voice = Module.vistaloomAudio && Module.vistaloomAudio.voices.get(voiceId);
    if (!voice) return;
    voice.wanted = false;
    voice.stop();
    Module.vistaloomAudio.voices.delete(voiceId);
});

EM_JS(void, SetWebAudioVolume, (int voiceId, double volume), {
    const voice = Module.vistaloomAudio && Module.vistaloomAudio.voices.get(voiceId);
    if (voice) voice.setVolume(volume);
});

// A short clip counts as playing while it decodes; an id not in the map gives 0.
EM_JS(int, IsWebAudioPlaying, (int voiceId), {
    const voice = Module.vistaloomAudio && Module.vistaloomAudio.voices.get(voiceId);
    return voice && voice.playing ? 1 : 0;
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
    if (OpenWebAudio() == 0) {
        return nullptr;
    }
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

WebAudioDevice::~WebAudioDevice() {
    CloseWebAudio();
}

VoiceId WebAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                             float volume) {
    if (!clip) {
        return 0;
    }
    // Ids start at 1, leaving 0 to mean no voice.
    const VoiceId voice = nextVoice++;
    // Keyed by name and size: a clip object may go while its decoded sound is kept.
    const std::string key = clip->Name() + "#" + std::to_string(clip->Bytes().size());
    // The script copies key and bytes before returning, so neither pointer is needed afterwards. A
    // 5000-byte "click.wav" gets the key "click.wav#5000"; a clip of exactly 15 seconds is decoded
    // whole, a longer one streams.
    PlayWebAudio(static_cast<int>(voice), key.c_str(), clip->Bytes().data(),
                 static_cast<int>(clip->Bytes().size()), clip->IsStreamed() ? 1 : 0, loop ? 1 : 0,
                 volume);
    return voice;
}

void WebAudioDevice::Stop(VoiceId voice) {
    StopWebAudio(static_cast<int>(voice));
}

void WebAudioDevice::SetVolume(VoiceId voice, float volume) {
    SetWebAudioVolume(static_cast<int>(voice), volume);
}

bool WebAudioDevice::IsPlaying(VoiceId voice) const {
    return IsWebAudioPlaying(static_cast<int>(voice)) != 0;
}

}  // namespace vistaloom
