#include "framework/audio/Sound.h"

#include "engine/assets/AssetCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "framework/audio/Switch.h"

namespace Korvo::Audio {

std::shared_ptr<const Engine::AudioClip> Sound::Clip(std::string_view stem) {
    return Engine::AssetCache::Clip(stem);
}

namespace {
// Kept by the service scope: a new scope reads the store afresh.
struct SoundSwitch : Detail::Switch {
    SoundSwitch() : Switch(Sound::kKey, int(Sound::State::ENABLE)) {}
};

Detail::Switch& Stored() {
    return Engine::Services::Objects().Get<SoundSwitch>();
}
}  // namespace

Sound::State Sound::GetState() {
    return Stored().Get() == int(State::DISABLE) ? State::DISABLE : State::ENABLE;
}

Sound::State Sound::ChangeState() {
    State next = IsEnabled() ? State::DISABLE : State::ENABLE;
    Stored().Set(int(next));
    return next;
}

void Sound::Play(Engine::AudioSource* source, double volume, double pitch) {
    if (source) Detail::Play(IsEnabled(), source, volume, pitch);
}

void Sound::Play(const Node* parent, Engine::AudioSource* source) {
    if (source) Detail::Play(IsEnabled(), parent, source);
}

void Sound::Stop(Engine::AudioSource* source) {
    if (source) source->Stop();
}

Engine::Tween::Sequence Sound::Fade(Engine::AudioSource* source, double time, double start, double finish,
                                    FadeAction action, bool play) {
    if (!source) return {};
    return Detail::Fade(IsEnabled(), source, time, start, finish, std::move(action), play);
}

}  // namespace Korvo::Audio
