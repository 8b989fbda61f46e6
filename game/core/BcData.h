#pragma once
// The numbers of the game: score, best, coins, level, tries and revives, the level's length,
// and when the rating prompt may appear.
#include <cstdint>

#include "game/core/Entity.h"

namespace Korvo::Entities {
class Text;
}

namespace Korvo::Application {

class BcData : public Entity {
public:
    enum GameType : int32_t { NORMAL = 0, ENDLESS = 1 };

    struct Score {
        int32_t current = 0;
        int32_t best = 0;
        bool update = false;  // the best was beaten in this run
    };
    struct Values {
        Score score;
        int32_t currency = 0;
        int32_t level = 1;
        int32_t levelTryCount = 0;
        int32_t levelReviveCount = 0;
        float charactorRevivePostionZ = 0;  // progress credited from earlier lives of this run
        float levelDistance = 0;
        float newBallNotifyTime = 0;  // game clock seconds
        bool needShowIntAd = true;
        int32_t colorIndex = 0;
        bool hasRate = false;
        int32_t rateTipCount = 0;
    };
    struct Texts {
        Korvo::Entities::Text* currency = nullptr;
        Korvo::Entities::Text* score = nullptr;  // the in-game screen's, kept current from here
    };

    static constexpr const char* kBest = "values.score.best";
    static constexpr const char* kCurrency = "values.currency";
    static constexpr const char* kLevel = "values.level";
    static constexpr const char* kLevelTryCount = "values.levelTryCount";
    static constexpr const char* kLevelReviveCount = "values.levelReviveCount";
    static constexpr const char* kRateShowDay = "rateShow.day";
    static constexpr float kEndlessDistance = 90000000.0f;
    static constexpr int kColorSchemes = 5;

    GameType gameType = NORMAL;
    Values values;
    int32_t resetTime = 0;  // revives used in this run
    bool isGameWin = false;
    Korvo::Node* currency = nullptr;
    Texts texts;

    virtual void OnMenu();
    virtual void OnGame();
    virtual void OnFinish();
    virtual void OnRevive();
    virtual void OnScore(int value);
    virtual void OnGameCurrency(int value) { OnCurrency(value); }
    virtual void OnCurrency(int value);
    virtual void OnLose();
    virtual void OnWin();
    virtual void OnBest();
    virtual void Reset();
    virtual void addCharactorReviveDistance(float dis);
    virtual void Save();
    virtual void UpdateGame();
    virtual void UpdateData();
    virtual bool AutoShowRate();

    // The length of a level of this type and number.
    static float LevelDistance(GameType type, int level);

protected:
    void OnStart() override;
};

}  // namespace Korvo::Application
