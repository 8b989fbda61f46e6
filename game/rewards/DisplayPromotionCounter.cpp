#include "game/rewards/DisplayPromotionCounter.h"

#include "framework/pages/Text.h"
#include "framework/utils/Storage.h"
#include "framework/utils/Times.h"
#include "game/rewards/Promotion.h"
#include "platform/i18n/I18NManager.h"

namespace Korvo::Application {

void DisplayPromotionCounter::OnCreate() {
    Entity::OnCreate();
    nextStr = I18NManager::Instance().GetValue("NEXT REWARD IN");
    showStr.clear();
    showStr.reserve(nextStr.size() + 16);
}

void DisplayPromotionCounter::Format(std::string& out, const std::string& prefix, int due) {
    // Never below zero: a due day reads 00:00:00 until the calendar opens.
    const bool over = due <= Times::Now();
    out = prefix;
    for (int part : {Times::HoursLeft(due), Times::MinutesLeft(due), Times::SecondsLeft(due)}) {
        out += ':';
        out += Times::Decorate(over ? 0 : part);
    }
}

void DisplayPromotionCounter::Update() {
    if (!states.create || !text) return;
    Format(showStr, nextStr, Storage::GetInt(Screens::Promotion::kTime) + Times::Hours(24));
    text->SetValue(showStr);
}

}  // namespace Korvo::Application
