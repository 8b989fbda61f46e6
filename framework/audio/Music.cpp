#include "framework/audio/Music.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ScopedObjects.h"
#include "engine/core/Services.h"
#include "framework/audio/Switch.h"

namespace Korvo::Audio {

namespace {
// Kept by the service scope: a new scope reads the store afresh.
struct MusicSwitch : Detail::Switch {
    MusicSwitch() : Switch(Music::kKey, int(Music::State::ENABLE)) {}
};

Detail::Switch& Stored() {
    return Engine::Services::Objects().Get<MusicSwitch>();
}
}  // namespace

Music::State Music::GetState() {
    return Stored().Get() == int(State::DISABLE) ? State::DISABLE : State::ENABLE;
}

Music::State Music::ChangeState() {
    State next = IsEnabled() ? State::DISABLE : State::ENABLE;
    Stored().Set(int(next));
    if (Engine::AudioSystem* audio = Engine::Services::Current().audio) {
        if (next == State::DISABLE)
            audio->PauseAll();
        else
            audio->ResumeAll();
    }
    return next;
}

void Music::Play(Engine::AudioSource* source, double volume, double pitch) {
    if (source) Detail::Play(IsEnabled(), source, volume, pitch);
}

void Music::Play(const Node* parent, Engine::AudioSource* source) {
    if (source) Detail::Play(IsEnabled(), parent, source);
}

void Music::Stop(Engine::AudioSource* source) {
    if (source) source->Stop();
}

Engine::Tween::Sequence Music::Fade(Engine::AudioSource* source, double time, double start, double finish,
                                    FadeAction action, bool play) {
    if (!source) return {};
    return Detail::Fade(IsEnabled(), source, time, start, finish, std::move(action), play);
}

}  // namespace Korvo::Audio
