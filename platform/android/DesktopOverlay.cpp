#include "platform/android/DesktopOverlay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/assets/AssetCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/UI.h"
#include "framework/pages/ScreenBuilder.h"
#include "platform/i18n/I18NManager.h"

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
        case DesktopOverlay::CardKind::FREE_GAME:
            return "TRY THIS FREE GAME";
        case DesktopOverlay::CardKind::LEADERBOARD:
            return "BEST SCORES";
        case DesktopOverlay::CardKind::INTERSTITIAL:
        case DesktopOverlay::CardKind::DL_INTERSTITIAL:
            break;
    }
    return "ADVERTISEMENT";
}

std::string Words(const std::string& key) {
    return Korvo::Application::I18NManager::Instance().GetValue(key);
}

// A rounded face that keeps its corners at any size; a plain one when the picture is missing.
void RoundFace(Engine::Image& image) {
    std::shared_ptr<Engine::Sprite> shared = Engine::AssetCache::Sprite("UI/rounded");
    if (!shared) return;
    auto face = std::make_shared<Engine::Sprite>(*shared);
    face->border = {30, 30, 30, 30};
    image.sprite = std::move(face);
    image.type = Engine::Image::Type::Sliced;
}

GameObject& Button(GameObject& parent, const char* name, Color color, Vector2 size, Engine::UIText*& label,
                   int fontSize) {
    GameObject& b = ScreenBuilder::Panel(parent, name, color);
    RoundFace(*b.GetComponent<Engine::Image>());
    Rect(b).SetSizeDelta(size);
    label = &ScreenBuilder::Label(b, "Text", "", fontSize);
    label->bestFit = true;
    label->minSize = fontSize * 2 / 3;
    return b;
}

// "neverball.org" for "https://neverball.org/": the address as a player reads it.
std::string_view ShownAddress(std::string_view page) {
    if (page.rfind("https://", 0) == 0) page.remove_prefix(8);
    if (!page.empty() && page.back() == '/') page.remove_suffix(1);
    return page;
}

// The game's own card: a rounded panel with another free game's icon, name and page, a visit
// link, the reward's countdown, and a close in the window's corner.
DesktopOverlay::GameCard BuildGameCard(GameObject& root, DesktopOverlay& overlay) {
    DesktopOverlay::GameCard g;
    GameObject& back = ScreenBuilder::Panel(root, "FreeGame", Color{0.05f, 0.06f, 0.1f, 0.96f});
    Rect(back).Stretch();
    back.AddComponent<Engine::CanvasGroup>();
    g.root = &back;

    GameObject& panel = ScreenBuilder::Panel(back, "Panel", Color{0.16f, 0.19f, 0.3f, 1});
    RoundFace(*panel.GetComponent<Engine::Image>());
    Rect(panel).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Rect(panel).SetSizeDelta({880, 1160});
    Rect(panel).SetAnchoredPosition({0, 20});

    GameObject& head = ScreenBuilder::Area(panel, "Head", {0.05f, 0.86f}, {0.95f, 0.97f});
    g.title = &ScreenBuilder::Label(head, "Title", "", 64);
    g.title->color = Color{1, 0.8f, 0.25f, 1};
    g.title->bestFit = true;
    g.title->minSize = 40;

    GameObject& icon = ScreenBuilder::Panel(panel, "Icon", Color::White());
    Rect(icon).SetAnchors({0.5f, 1}, {0.5f, 1});
    Rect(icon).SetPivot({0.5f, 1});
    Rect(icon).SetAnchoredPosition({0, -190});
    Rect(icon).SetSizeDelta({340, 340});
    g.icon = icon.GetComponent<Engine::Image>();
    g.icon->preserveAspect = true;
    g.icon->raycastTarget = false;

    GameObject& name = ScreenBuilder::Area(panel, "Name", {0.05f, 0.4f}, {0.95f, 0.5f});
    g.name = &ScreenBuilder::Label(name, "Text", "", 84);
    g.name->bestFit = true;
    g.name->minSize = 48;
    GameObject& page = ScreenBuilder::Area(panel, "Page", {0.05f, 0.34f}, {0.95f, 0.4f});
    g.page = &ScreenBuilder::Label(page, "Text", "", 40);
    g.page->font = Engine::FontFace::Sans;
    g.page->color = Color{0.72f, 0.78f, 0.9f, 1};
    g.page->bestFit = true;
    g.page->minSize = 28;

    GameObject& visit = Button(panel, "Visit", Color{0.24f, 0.74f, 0.45f, 1}, {520, 130}, g.visitLabel, 56);
    Rect(visit).SetAnchors({0.5f, 0}, {0.5f, 0});
    Rect(visit).SetPivot({0.5f, 0});
    Rect(visit).SetAnchoredPosition({0, 240});
    visit.AddComponent<OverlayVisitButton>().overlay = &overlay;
    g.visit = &visit;

    GameObject& count = ScreenBuilder::Area(panel, "Countdown", {0.05f, 0.07f}, {0.95f, 0.15f});
    g.countdown = &ScreenBuilder::Label(count, "Text", "", 48);
    g.countdown->bestFit = true;
    g.countdown->minSize = 32;
    GameObject& track = ScreenBuilder::Panel(panel, "Track", Color{0.08f, 0.09f, 0.15f, 1});
    Rect(track).SetAnchors({0.1f, 0.05f}, {0.9f, 0.05f});
    Rect(track).SetSizeDelta({0, 16});
    track.GetComponent<Engine::Image>()->raycastTarget = false;
    GameObject& bar = ScreenBuilder::Panel(track, "Progress", Color{1, 0.8f, 0.25f, 1});
    Rect(bar).Stretch();
    g.progress = bar.GetComponent<Engine::Image>();
    g.progress->type = Engine::Image::Type::Filled;
    g.progress->fillMethod = Engine::Image::FillMethod::Horizontal;
    g.progress->raycastTarget = false;

    GameObject& close = Button(back, "Close", Color{0.3f, 0.32f, 0.42f, 1}, {360, 110}, g.closeLabel, 44);
    Rect(close).SetAnchors({1, 1}, {1, 1});
    Rect(close).SetPivot({1, 1});
    Rect(close).SetAnchoredPosition({-40, -60});
    close.AddComponent<OverlaySkipButton>().overlay = &overlay;
    g.close = &close;
    back.SetActive(false);
    return g;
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
    overlay.game = BuildGameCard(root, overlay);

    // The thank-you: a rounded strip above the middle, clear of the finish screen's buttons,
    // that lets every tap through.
    GameObject& thanks = ScreenBuilder::Panel(root, "Thanks", Color{0.16f, 0.19f, 0.3f, 0.95f});
    RoundFace(*thanks.GetComponent<Engine::Image>());
    thanks.GetComponent<Engine::Image>()->raycastTarget = false;
    Rect(thanks).SetAnchors({0.5f, 0.6f}, {0.5f, 0.6f});
    Rect(thanks).SetSizeDelta({880, 130});
    overlay.thanksLabel = &ScreenBuilder::Label(thanks, "Text", "", 52);
    overlay.thanksLabel->color = Color{1, 0.8f, 0.25f, 1};
    overlay.thanksLabel->bestFit = true;
    overlay.thanksLabel->minSize = 34;
    thanks.SetActive(false);
    overlay.thanks = &thanks;
    // The countdown is written into this room each second, never grown while the card runs.
    overlay.game.countdown->text.reserve(128);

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

void DesktopOverlay::SetFreeGames(std::vector<FreeGame> games) {
    freeGames = std::move(games);
    nextFreeGame = 0;
}

const DesktopOverlay::FreeGame* DesktopOverlay::ShownGame() const {
    if (cards.empty() || cards.front().kind != CardKind::FREE_GAME) return nullptr;
    const int i = cards.front().freeGame;
    return i >= 0 && size_t(i) < freeGames.size() ? &freeGames[size_t(i)] : nullptr;
}

void DesktopOverlay::Visit() {
    if (const FreeGame* shown = ShownGame(); shown && listener) listener->OnVisit(*shown);
}

void DesktopOverlay::Enqueue(CardKind kind, double seconds, std::string text) {
    Card c{kind, seconds, std::move(text)};
    // Each card shows the next game of the list, so a player sees them all in turn.
    if (kind == CardKind::FREE_GAME && !freeGames.empty())
        c.freeGame = int(nextFreeGame++ % freeGames.size());
    cards.push_back(std::move(c));
    if (cards.size() == 1) Present();
}

void DesktopOverlay::PresentFreeGame(const Card& c) {
    const FreeGame* shown = c.freeGame >= 0 ? &freeGames[size_t(c.freeGame)] : nullptr;
    game.title->text = Words(TitleOf(c.kind));
    game.name->text = shown ? shown->name : std::string();
    game.page->text = shown ? std::string(ShownAddress(shown->page)) : std::string();
    game.icon->sprite = shown ? Engine::AssetCache::Sprite(shown->icon) : nullptr;
    // No icon: no white square in its place.
    game.icon->SetEnabled(game.icon->sprite != nullptr);
    game.visit->SetActive(shown != nullptr);
    game.visitLabel->text = Words("VISIT");
    game.closeLabel->text = Words("CLOSE");
    countdownFormat = Words("REWARD IN ^1");
    game.progress->fillAmount = 0;
    card->SetActive(false);
    game.root->SetActive(true);
    ShowCountdown(int(std::ceil(c.seconds)));
}

void DesktopOverlay::Present() {
    const Card& c = cards.front();
    elapsed = 0;
    shownSeconds = -1;
    if (c.kind == CardKind::FREE_GAME) {
        PresentFreeGame(c);
        return;
    }
    game.root->SetActive(false);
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
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, secondsLeft).ptr;
    const std::string_view number(digits, size_t(end - digits));
    if (cards.front().kind != CardKind::FREE_GAME) {
        // Short enough for the string's own buffer: no allocation while the card runs.
        body->text.assign(number);
        return;
    }
    // Into the room kept for it: the format with its placeholder replaced by the seconds.
    std::string& out = game.countdown->text;
    const size_t at = countdownFormat.find("^1");
    if (at == std::string::npos) {
        out.assign(countdownFormat);
        return;
    }
    out.assign(countdownFormat, 0, at);
    out.append(number);
    out.append(countdownFormat, at + 2);
}

void DesktopOverlay::ShowThanks(double seconds) {
    thanksLabel->text = Words("THANK YOU FOR PLAYING!");
    thanksLeft = seconds;
    thanks->SetActive(true);
}

bool DesktopOverlay::IsThanksShowing() const {
    return thanks->ActiveSelf();
}

void DesktopOverlay::Update() {
    if (thanksLeft > 0) {
        thanksLeft -= DeltaTime();
        if (thanksLeft <= 1e-6) {
            thanksLeft = 0;
            thanks->SetActive(false);
        }
    }
    if (cards.empty()) return;
    const Card& c = cards.front();
    elapsed += DeltaTime();
    // Frames add up to a little less than whole seconds; a microsecond's slack ends on time.
    if (elapsed + 1e-6 >= c.seconds) {
        End(true);
        return;
    }
    const float done = float(std::clamp(elapsed / c.seconds, 0.0, 1.0));
    progress->fillAmount = done;
    game.progress->fillAmount = done;
    if (c.kind != CardKind::LEADERBOARD) ShowCountdown(int(std::ceil(c.seconds - elapsed - 1e-6)));
}

void DesktopOverlay::Skip() {
    if (!cards.empty()) End(false);
}

void DesktopOverlay::End(bool completed) {
    CardKind kind = cards.front().kind;
    cards.erase(cards.begin());
    if (cards.empty()) {
        card->SetActive(false);
        game.root->SetActive(false);
    } else
        Present();
    if (listener) listener->OnCardEnded(kind, completed);
}

void OverlaySkipButton::OnPointerClick(const Engine::PointerEventData&) {
    if (overlay) overlay->Skip();
}

void OverlayVisitButton::OnPointerClick(const Engine::PointerEventData&) {
    if (overlay) overlay->Visit();
}

}  // namespace Korvo::Application::Android
