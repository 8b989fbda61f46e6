#include "framework/pages/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/UI.h"
#include "framework/audio/Sound.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"

namespace Korvo::Entities {

namespace {
constexpr const char* kAnimation = "button.animation";
// Below this its groups leave a button too faint to have been aimed at; a button that blinks
// for attention (down to half) stays well above it.
constexpr float kShown = 0.3f;
}  // namespace

void Button::OnPointerDown(const Engine::PointerEventData& data) {
    active = true;
    pointer = data;
    pressTaken = TakesPress();
    if (pressTaken) OnPointerDown();
}

void Button::OnPointerUp(const Engine::PointerEventData& data) {
    active = false;
    pointer = data;
    if (pressTaken && interactable) OnPointerUp();
}

// Kept for the next physics step, which tells the move listeners where the pointer is.
void Button::OnPointerMove(const Engine::PointerEventData& data) {
    if (active) pointer = data;
}

// The engine clicks only the element the press began on; a press it did not take (the button
// still faint or unusable then) is no click, whatever the button is like at the release.
void Button::OnPointerClick(const Engine::PointerEventData&) {
    const bool taken = pressTaken;
    pressTaken = false;
    if (taken && interactable) OnPointerClick();
}

bool Button::TakesPress() const {
    const Engine::GameObject& o = GetGameObject();
    return interactable && o.ActiveInHierarchy() && Engine::CanvasGroup::InteractableOf(o) &&
           Engine::CanvasGroup::AlphaOf(o) >= kShown;
}

void Button::OnPointerEnter(const Engine::PointerEventData&) {
    if (interactable) OnPointerEnter();
}

void Button::OnPointerExit(const Engine::PointerEventData&) {
    if (interactable) OnPointerExit();
}

void Button::OnSelect(const Engine::PointerEventData&) {
    if (interactable) OnSelect();
}

void Button::OnPointerEnter() {
    OnPointerEnterAudio();
    OnPointerEnterSprites();
    OnPointerEnterScale();
}

void Button::OnPointerExit() {
    OnPointerExitAudio();
    OnPointerExitSprites();
    OnPointerExitScale();
}

void Button::OnPointerDown() {
    Run(pointerDown, pointer);
    OnPointerDownAudio();
    OnPointerDownSprites();
    OnPointerDownScale();
}

void Button::OnPointerUp() {
    Run(pointerUp, pointer);
    OnPointerUpAudio();
    OnPointerUpSprites();
    OnPointerUpScale();
}

void Button::OnPointerClick() {
    Run(pointerClick);
    OnPointerClickAudio();
    OnPointerClickSprites();
    OnPointerClickScale();
}

void Button::OnPointerMove() {
    Run(pointerMove, pointer);
}

// The engine's selection only sounds.
void Button::OnSelect() {
    OnSelectAudio();
}

void Button::OnPointerEnterAudio() {
    PlaySound(buttonAudio.onPointerEnter);
}
void Button::OnPointerExitAudio() {
    PlaySound(buttonAudio.onPointerExit);
}
void Button::OnPointerDownAudio() {
    PlaySound(buttonAudio.onPointerDown);
}
void Button::OnPointerUpAudio() {
    PlaySound(buttonAudio.onPointerUp);
}
void Button::OnPointerClickAudio() {
    PlaySound(buttonAudio.onPointerClick);
}
void Button::OnSelectAudio() {
    PlaySound(buttonAudio.onSelect);
}

void Button::OnInteractionsEnable() {
    ShowSprite(buttonSprites.onEnabled);
    if (components.button) components.button->interactable = true;
}

void Button::OnInteractionsDisable() {
    ShowSprite(buttonSprites.onDisabled);
    if (components.button) components.button->interactable = false;
}

void Button::EnableInteractions() {
    interactable = true;
    OnInteractionsEnable();
}

void Button::DisableInteractions() {
    interactable = false;
    OnInteractionsDisable();
}

void Button::SetInteractions(bool value) {
    interactable = value;
    if (value)
        OnInteractionsEnable();
    else
        OnInteractionsDisable();
}

void Button::Start() {
    // When another node shares the object, that node makes the start decision.
    int nodes = 0;
    for (const auto& c : GetGameObject().GetAllComponents())
        nodes += dynamic_cast<const Node*>(c.get()) != nullptr;
    if (nodes == 1) StartDecision();
}

void Button::OnDisable() {
    Node::OnDisable();
    active = pressTaken = false;
}

void Button::FixedUpdate() {
    if (active && pressTaken && interactable) OnPointerMove();
}

void Button::OnStart() {
    Node::OnStart();
    auto adopt = [this](const SpriteRef& current) {
        if (!buttonSprites.onPointerUp) buttonSprites.onPointerUp = current;
        if (!buttonSprites.onPointerExit) buttonSprites.onPointerExit = current;
        buttonSprites.onEnabled = current;
    };
    if (components.imageRenderer) adopt(components.imageRenderer->sprite);
    if (components.spriteRenderer) adopt(components.spriteRenderer->sprite);
}

void Button::OnCreate() {
    Node::OnCreate();
    active = pressTaken = false;
}

void Button::Run(const std::vector<Listener>& listeners) {
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i]();
}

void Button::Run(const std::vector<PointerListener>& listeners, const Engine::PointerEventData& data) {
    for (size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i]) listeners[i](data);
}

void Button::ShowSprite(const SpriteRef& sprite) {
    if (sprite) Node_Misc::SetSprite(this, sprite);
}

void Button::PlayScale(const ButtonScaleParameter& p) {
    if (p.scale == 0) return;
    StopTween(kAnimation);
    Tweener_Scale::Scale(this, p.time, p.scale);
    Tweener_Misc::Name(this, kAnimation);
    Sequence();
}

void Button::PlaySound(Engine::AudioSource* source) {
    if (source) Audio::Sound::Play(source, -1, -1);
}

}  // namespace Korvo::Entities
