#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

AudioSystem::AudioSystem() {
    sources.reserve(256);
}

AudioSystem::~AudioSystem() {
    // The backend is gone by now: sources only forget their voices.
    for (AudioSource* s : sources) {
        s->system = nullptr;
        s->voice = -1;
    }
    sources.clear();
    if (scene) scene->RemoveObserver(this);
}

void AudioSystem::Attach(Scene& target) {
    if (scene == &target) return;
    Detach();
    scene = &target;
    scene->AddObserver(this);
    for (Transform* root : scene->GetRoots()) AttachTree(*root);
}

void AudioSystem::AttachTree(Transform& transform) {
    GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.GetAllComponents())
        if (auto* source = dynamic_cast<AudioSource*>(c.get()); source && source->IsActiveAndEnabled())
            Bind(*source);
    for (Transform* child : transform.GetChildren()) AttachTree(*child);
}

void AudioSystem::Detach() {
    while (!sources.empty()) Unbind(*sources.back());
    if (scene) scene->RemoveObserver(this);
    scene = nullptr;
    listener = nullptr;
}

void AudioSystem::OnComponentActivated(Component& component) {
    if (component.HasRole(Component::kAudioSource)) {
        auto* source = static_cast<AudioSource*>(&component);
        Bind(*source);
        if (source->playOnAwake) source->Play();
    }
}

void AudioSystem::OnComponentDeactivated(Component& component) {
    if (component.HasRole(Component::kAudioSource)) Unbind(static_cast<AudioSource&>(component));
}

void AudioSystem::OnComponentDestroyed(Component& component) {
    if (&component == listener) listener = nullptr;
    if (component.HasRole(Component::kAudioSource)) Unbind(static_cast<AudioSource&>(component));
}

void AudioSystem::Bind(AudioSource& source) {
    if (source.system == this) return;
    if (source.system) source.system->Unbind(source);
    source.system = this;
    source.pausedByAll = false;
    sources.push_back(&source);
    source.voice = AcquireVoice();
    if (source.voice < 0) {
        ReportNoVoice();
        return;
    }
    PushAll(source);
}

void AudioSystem::Unbind(AudioSource& source) {
    if (source.system != this) return;
    if (source.voice >= 0) ReleaseVoice(source.voice);
    source.voice = -1;
    source.system = nullptr;
    source.startTime = 0;
    source.pausedByAll = false;
    if (auto it = std::find(sources.begin(), sources.end(), &source); it != sources.end()) sources.erase(it);
}

void AudioSystem::PushAll(AudioSource& source) {
    int v = source.voice;
    SetVoiceClip(v, source.clip);
    SetVoiceGain(v, source.volume);
    SetVoicePitch(v, source.pitch);
    SetVoiceLoop(v, source.loop);
    PushPlacement(source);
}

void AudioSystem::PushPlacement(AudioSource& source) {
    if (source.voice < 0) return;
    const Transform& t = source.GetTransform();
    source.placedVersion = t.GetVersion();
    SetVoicePlacement(source.voice, source.spatial, source.spatial ? t.GetPosition() : Vector3{});
}

void AudioSystem::PauseAll() {
    for (AudioSource* s : sources) {
        if (!s->IsPlaying()) continue;
        s->Pause();
        s->pausedByAll = true;
    }
}

void AudioSystem::ResumeAll() {
    for (AudioSource* s : sources) {
        if (!s->pausedByAll) continue;
        s->UnPause();  // clears the mark
    }
}

void AudioSystem::Update() {
    FeedStreams();
    for (AudioSource* s : sources)
        if (s->spatial && s->voice >= 0 && s->GetTransform().GetVersion() != s->placedVersion)
            PushPlacement(*s);
    if (listener && listener->GetVersion() != listenerVersion) {
        listenerVersion = listener->GetVersion();
        PlaceListener(listener->GetPosition(), listener->Forward(), listener->Up());
    }
}

void AudioSystem::SetListener(const Transform* transform) {
    listener = transform;
    listenerVersion = 0;
    if (listener) {
        listenerVersion = listener->GetVersion();
        PlaceListener(listener->GetPosition(), listener->Forward(), listener->Up());
    } else {
        PlaceListener({}, Vector3::Forward(), Vector3::Up());
    }
}

int AudioSystem::VoiceOf(const AudioSource& source) {
    return source.voice;
}

void AudioSystem::ReportNoVoice() {
    if (reportedNoVoice) return;
    reportedNoVoice = true;
    std::fprintf(stderr, "velmora: %s ran out of voices; further sounds play silent\n", BackendName());
}

}  // namespace Engine
