#include "platform/android/DesktopOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/pages/ScreenBuilder.h"

namespace Korvo::Application::Android {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Korvo::Entities::ScreenBuilder;

constexpr auto Rect = &ScreenBuilder::Rect;

const char* TitleOf(DesktopOverlay::CardKind kind) {
    switch (kind) {
        case DesktopOverlay::CardKind::VIDEO:
            return "REWARDED VIDEO";
        case DesktopOverlay::CardKind::LEADERBOARD:
            return "BEST SCORES";
        case DesktopOverlay::CardKind::INTERSTITIAL:
        case DesktopOverlay::CardKind::DL_INTERSTITIAL:
            break;
    }
    return "ADVERTISEMENT";
}
}  // namespace

DesktopOverlay& DesktopOverlay::Build(Engine::Scene& scene, int sortingOrder) {
    GameObject& root = scene.CreateUIObject("DesktopAds", nullptr, false);
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    Rect(root).SetRootSize(canvas.referenceResolution);
    auto& overlay = root.AddComponent<DesktopOverlay>();

    // Banner: a strip along the bottom edge.
    GameObject& banner = ScreenBuilder::Panel(root, "Banner", Color{0.12f, 0.12f, 0.16f, 1});
    Rect(banner).SetAnchors({0, 0}, {1, 0});
    Rect(banner).SetPivot({0.5f, 0});
    Rect(banner).SetSizeDelta({0, 160});
    ScreenBuilder::Label(banner, "Text", "AD BANNER", 40);
    banner.SetActive(false);
    overlay.banner = &banner;

    // The finish screen's video element: a narrow card at the left edge, beside the column of
    // buttons and clear of the missions panel that slides up from the bottom.
    GameObject& video = ScreenBuilder::Panel(root, "VideoElement", Color{0.2f, 0.2f, 0.28f, 1});
    Rect(video).SetAnchors({0, 0.5f}, {0, 0.5f});
    Rect(video).SetPivot({0, 0.5f});
    Rect(video).SetAnchoredPosition({16, 40});
    Rect(video).SetSizeDelta({250, 400});
    ScreenBuilder::Label(video, "Text", "VIDEO", 48);
    video.SetActive(false);
    overlay.videoElement = &video;

    // Card: covers the window and takes every pointer event under it.
    GameObject& card = ScreenBuilder::Panel(root, "Card", Color{0.04f, 0.04f, 0.07f, 0.94f});
    Rect(card).Stretch();
    card.AddComponent<Engine::CanvasGroup>();
    GameObject& head = ScreenBuilder::Area(card, "Head", {0, 0.7f}, {1, 0.85f});
    overlay.title = &ScreenBuilder::Label(head, "Title", "", 72);
    GameObject& middle = ScreenBuilder::Area(card, "Middle", {0.1f, 0.3f}, {0.9f, 0.7f});
    overlay.body = &ScreenBuilder::Label(middle, "Body", "", 56);
    overlay.body->font = Engine::FontFace::Sans;

    GameObject& bar = ScreenBuilder::Panel(card, "Progress", Color{0.95f, 0.75f, 0.2f, 1});
    Rect(bar).SetAnchors({0.1f, 0.25f}, {0.9f, 0.25f});
    Rect(bar).SetSizeDelta({0, 16});
    overlay.progress = bar.GetComponent<Engine::Image>();
    overlay.progress->type = Engine::Image::Type::Filled;
    overlay.progress->fillMethod = Engine::Image::FillMethod::Horizontal;
    overlay.progress->raycastTarget = false;

    GameObject& skip = ScreenBuilder::Panel(card, "Skip", Color{0.3f, 0.3f, 0.36f, 1});
    Rect(skip).SetAnchors({1, 1}, {1, 1});
    Rect(skip).SetPivot({1, 1});
    Rect(skip).SetAnchoredPosition({-40, -60});
    Rect(skip).SetSizeDelta({260, 110});
    overlay.skipLabel = &ScreenBuilder::Label(skip, "Text", "SKIP", 44);
    skip.AddComponent<OverlaySkipButton>().overlay = &overlay;
    overlay.skipButton = &skip;
    card.SetActive(false);
    overlay.card = &card;

    overlay.cards.reserve(8);
    root.SetActive(true);
    return overlay;
}

void DesktopOverlay::ShowBanner(bool visible) {
    banner->SetActive(visible);
}
void DesktopOverlay::ShowVideoElement(bool visible) {
    videoElement->SetActive(visible);
}
bool DesktopOverlay::IsBannerShowing() const {
    return banner->ActiveSelf();
}
bool DesktopOverlay::IsVideoElementShowing() const {
    return videoElement->ActiveSelf();
}

void DesktopOverlay::Enqueue(CardKind kind, double seconds, std::string text) {
    cards.push_back({kind, seconds, std::move(text)});
    if (cards.size() == 1) Present();
}

void DesktopOverlay::Present() {
    const Card& c = cards.front();
    elapsed = 0;
    shownSeconds = -1;
    title->text = TitleOf(c.kind);
    skipLabel->text = c.kind == CardKind::LEADERBOARD ? "CLOSE" : "SKIP";
    progress->fillAmount = 0;
    if (c.kind == CardKind::LEADERBOARD)
        body->text = c.body;
    else
        ShowCountdown(int(std::ceil(c.seconds)));
    card->SetActive(true);
}

void DesktopOverlay::ShowCountdown(int secondsLeft) {
    if (secondsLeft == shownSeconds) return;
    shownSeconds = secondsLeft;
    // Short enough for the string's own buffer: no allocation while the card runs.
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, secondsLeft).ptr;
    body->text.assign(digits, size_t(end - digits));
}

void DesktopOverlay::Update() {
    if (cards.empty()) return;
    const Card& c = cards.front();
    elapsed += DeltaTime();
    // Frames add up to a little less than whole seconds; a microsecond's slack ends on time.
    if (elapsed + 1e-6 >= c.seconds) {
        End(true);
        return;
    }
    progress->fillAmount = float(std::clamp(elapsed / c.seconds, 0.0, 1.0));
    if (c.kind != CardKind::LEADERBOARD) ShowCountdown(int(std::ceil(c.seconds - elapsed - 1e-6)));
}

void DesktopOverlay::Skip() {
    if (!cards.empty()) End(false);
}

void DesktopOverlay::End(bool completed) {
    CardKind kind = cards.front().kind;
    cards.erase(cards.begin());
    if (cards.empty())
        card->SetActive(false);
    else
        Present();
    if (listener) listener->OnCardEnded(kind, completed);
}

void OverlaySkipButton::OnPointerClick(const Engine::PointerEventData&) {
    if (overlay) overlay->Skip();
}

}  // namespace Korvo::Application::Android
