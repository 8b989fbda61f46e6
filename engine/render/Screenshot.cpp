#include "engine/render/RenderBackend.h"
#include "engine/resources/ResourceError.h"

namespace Engine {

bool WriteScreenshot(RenderBackend& backend, const std::string& path, std::string& error) {
    Bitmap image;
    if (!backend.ReadPixels(image) || image.width <= 0 || image.height <= 0) {
        error =
            backend.IsNull() ? "no picture to capture in a headless run" : "the frame could not be read back";
        return false;
    }
    try {
        SavePng(path, image);
    } catch (const ResourceError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace Engine
