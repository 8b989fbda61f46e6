#pragma once
// The one application set-up component of the scene: becomes the service scope's instance at
// awake, wipes the store when asked, and carries the design resolution and the application's
// store identity.
#include <string>

#include "engine/core/Behaviour.h"

namespace Korvo {

class Node;

class Settings : public Engine::Behaviour {
public:
    static constexpr int kTargetFrameRate = 60;

    ~Settings() override;

    // Raises std::runtime_error "Error: Settings instance already created" for a second one.
    void Awake() override;

    // Raises std::runtime_error "Error: Settings instance does not created" when there is none.
    static Settings* GetInstance();

    Node* GetController() const { return controller; }
    float GetDesignResolutionWidth() const { return designResolutionWidth; }
    float GetDesignResolutionHeight() const { return designResolutionHeight; }
    const std::string& GetApplicationID() const { return applicationIDAndroid; }
    const std::string& GetApplicationBundle() const { return applicationBundle; }
    std::string GetStoreLink() const { return storePagePrefix + applicationBundle; }

    // What the input layer should honour once the instance is awake.
    bool IsMultitouchEnabled() const { return !disableMultitouch; }
    int GetTargetFrameRate() const { return targetFrameRate; }

    Node* controller = nullptr;
    bool disableStorage = false;
    bool disableMultitouch = false;
    float designResolutionWidth = 1080;
    float designResolutionHeight = 1920;
    std::string applicationIDApple = "com.velmora.game";
    std::string applicationIDAndroid = "com.velmora.game";
    std::string applicationBundle = "com.velmora.game";
    std::string storePagePrefix = "https://play.google.com/store/apps/details?id=";

private:
    int targetFrameRate = 0;
};

}  // namespace Korvo
