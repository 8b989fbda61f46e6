#pragma once
// A touchable node: reacts to the pointer with a sound, a sprite and a scale animation named
// "button.animation", and runs its listeners. Down, up and move listeners get the pointer's
// event as the engine delivered it; while held, the move listeners hear every physics step.
// It takes a press only while it is interactable and shown (its canvas groups leave it at least
// a third opaque and usable): a press it did not take gets no reactions and is no click.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Pointer.h"
#include "framework/node/Node.h"

namespace Engine {
class AudioSource;
}

namespace Korvo::Entities {

class Button : public Node, public Engine::PointerHandler {
public:
    using Listener = std::function<void()>;
    using PointerListener = std::function<void(const Engine::PointerEventData&)>;
    using SpriteRef = std::shared_ptr<Engine::Sprite>;

    struct ButtonSprites {
        SpriteRef onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect,
            onDisabled, onEnabled;
    };
    struct ButtonScaleParameter {
        double scale = 0;  // 0: no scale reaction
        double time = 0;
    };
    struct ButtonScale {
        ButtonScaleParameter onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick,
            onSelect;
    };
    struct ButtonAudio {
        Engine::AudioSource *onPointerEnter = nullptr, *onPointerExit = nullptr, *onPointerDown = nullptr,
                            *onPointerUp = nullptr, *onPointerClick = nullptr, *onSelect = nullptr;
    };

    // The engine's pointer events.
    void OnPointerClick(const Engine::PointerEventData&) override;
    void OnPointerDown(const Engine::PointerEventData&) override;
    void OnPointerUp(const Engine::PointerEventData&) override;
    void OnPointerMove(const Engine::PointerEventData&) override;
    void OnPointerEnter(const Engine::PointerEventData&) override;
    void OnPointerExit(const Engine::PointerEventData&) override;
    void OnSelect(const Engine::PointerEventData&) override;

    // Reactions; subclasses extend them and call these.
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    // A click from code: runs the click reaction whatever `interactable` is.
    virtual void Click() { OnPointerClick(); }
    virtual void OnPointerClick();
    virtual void OnPointerMove();
    virtual void OnSelect();

    virtual void OnPointerEnterAudio();
    virtual void OnPointerExitAudio();
    virtual void OnPointerDownAudio();
    virtual void OnPointerUpAudio();
    virtual void OnPointerClickAudio();
    virtual void OnSelectAudio();

    virtual void OnPointerEnterSprites() { ShowSprite(buttonSprites.onPointerEnter); }
    virtual void OnPointerExitSprites() { ShowSprite(buttonSprites.onPointerExit); }
    virtual void OnPointerDownSprites() { ShowSprite(buttonSprites.onPointerDown); }
    virtual void OnPointerUpSprites() { ShowSprite(buttonSprites.onPointerUp); }
    virtual void OnPointerClickSprites() { ShowSprite(buttonSprites.onPointerClick); }
    virtual void OnSelectSprites() { ShowSprite(buttonSprites.onSelect); }

    virtual void OnPointerEnterScale() { PlayScale(buttonScale.onPointerEnter); }
    virtual void OnPointerExitScale() { PlayScale(buttonScale.onPointerExit); }
    virtual void OnPointerDownScale() { PlayScale(buttonScale.onPointerDown); }
    virtual void OnPointerUpScale() { PlayScale(buttonScale.onPointerUp); }
    virtual void OnPointerClickScale() { PlayScale(buttonScale.onPointerClick); }
    virtual void OnSelectScale() { PlayScale(buttonScale.onSelect); }

    virtual void OnInteractionsEnable();
    virtual void OnInteractionsDisable();
    virtual void EnableInteractions();
    virtual void DisableInteractions();
    virtual void SetInteractions(bool value);
    virtual bool IsInteractable() const { return interactable; }

    void Start() override;
    // A button hidden while held (its page closed under the finger) gets no release.
    void OnDisable() override;
    void FixedUpdate() override;

    bool interactable = true;
    bool active = false;
    ButtonSprites buttonSprites;
    ButtonScale buttonScale;
    ButtonAudio buttonAudio;
    std::vector<Listener> pointerClick;
    std::vector<PointerListener> pointerUp, pointerDown, pointerMove;
    // The pointer that pressed the button, as last delivered (down, each move, up).
    Engine::PointerEventData pointer;
    // Whether the press now held (or just released) began while the button took presses.
    bool pressTaken = false;
    // Whether a press beginning now would be taken.
    bool TakesPress() const;

protected:
    void OnStart() override;
    void OnCreate() override;

private:
    static void Run(const std::vector<Listener>& listeners);
    static void Run(const std::vector<PointerListener>& listeners, const Engine::PointerEventData& data);
    void ShowSprite(const SpriteRef& sprite);
    void PlayScale(const ButtonScaleParameter& p);
    static void PlaySound(Engine::AudioSource* source);
};

}  // namespace Korvo::Entities
