#include "game/track/Generators/Plate.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "framework/helpers/NodeMisc.h"
#include "framework/helpers/NodeTransform.h"
#include "framework/helpers/TweenMisc.h"
#include "framework/helpers/TweenTransform.h"
#include "framework/node/Node.h"
#include "framework/node/Pool.h"
#include "framework/utils/Math.h"
#include "game/core/BcData.h"
#include "game/core/Controller.h"
#include "game/core/Elements.h"
#include "game/track/Boost.h"
#include "game/track/Disk.h"
#include "game/track/Entities/Plate.h"
#include "game/track/FinishPlate.h"
#include "game/track/Roller.h"
#include "game/track/Slope.h"
#include "game/track/Trampoline.h"

namespace Korvo::Application::Generators {

namespace {
// Where the far end of a plate lies along its own z axis.
constexpr float kPlateEnd = 15.62f;
// Plates that follow a thin piece at once keep its line within this much of their middle.
constexpr float kReachAfterThin = 2;

double PlateSpeed(int plates, int m) {
    switch (plates) {
        case 1:
            return 35 + 0.3 * m;
        case 2:
            return 45 + 0.3 * m;
        case 3:
            return 55 + 0.2 * m;
        default:
            return 60 + 0.2 * m;
    }
}

// The piece after an ordinary step: a draw from 0 to 100 takes the first choice whose bound it
// does not pass. Rows by what came last (a tunnel, a thin slope, anything else); tables for the
// early levels and for level 10 on (and ENDLESS). A thin slope that follows a thin one comes
// only from level 10; before, a plate is laid in its place.
enum class Next { TUNNEL, THIN, THIN_FROM_10, DISK, PLATE };
struct Choice {
    int upTo;
    Next next;
};
using NextRow = std::array<Choice, 4>;
// A row of three choices ends at 100; the fourth is never reached.
constexpr NextRow Row(Choice a, Choice b, Choice c, Choice d = {100, Next::DISK}) {
    return {a, b, c, d};
}
constexpr std::array<std::array<NextRow, 3>, 2> kNext = {{
    {{Row({19, Next::TUNNEL}, {84, Next::PLATE}, {100, Next::DISK}),
      Row({29, Next::TUNNEL}, {49, Next::THIN_FROM_10}, {84, Next::PLATE}, {100, Next::DISK}),
      Row({24, Next::TUNNEL}, {54, Next::THIN}, {89, Next::PLATE}, {100, Next::DISK})}},
    {{Row({19, Next::TUNNEL}, {44, Next::THIN}, {59, Next::DISK}, {100, Next::PLATE}),
      Row({34, Next::TUNNEL}, {49, Next::THIN_FROM_10}, {84, Next::PLATE}, {100, Next::DISK}),
      Row({24, Next::TUNNEL}, {54, Next::THIN}, {59, Next::DISK}, {100, Next::PLATE})}},
}};

double RunSpeed(int index) {
    return 55 + 0.3 * Math::Min(index, 100);
}
}  // namespace

int Plate::Level() const {
    return controller && controller->counter ? controller->counter->values.level : 1;
}

int Plate::GameType() const {
    return controller && controller->counter ? int(controller->counter->gameType)
                                             : int(BcData::GameType::NORMAL);
}

void Plate::Reset() {
    Components::Reset();
    finish = drop = isLastThin = isLastTunnel = false;
    index = 0;
    decorationsPosZ = 0;
    lv = Level();
    isNewPlant = lv > 9 || GameType() == int(BcData::GameType::ENDLESS);
    if (!controller || !controller->counter || controller->counter->values.colorIndex == 4) return;
    const DecorationSettings& d = settings.decoration;
    for (int i = 1; i <= 9; ++i)
        for (int sign = -1; sign <= 1; sign += 2)
            for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
                float x = float(sign * (d.space1 + k * d.space2));
                Place(controller->elements->decoration1,
                      {x, -50, float(22 - 28 * i + Math::Random(-15, 15))});
            }
}

void Plate::Create() {
    if (!State() || !controller->counter || !controller->elements) return;
    if (finish) {
        position.z += 1200;
        return;
    }
    afterThin = isLastThin && !drop;
    drop = false;
    if (index > 10) {
        int d = dropIndex;
        dropIndex -= 1;
        if (d < 0 && Math::Probably(10)) drop = true;
    }
    const BcData& counter = *controller->counter;
    if (position.z + 50 + counter.values.charactorRevivePostionZ >= counter.values.levelDistance) {
        finish = true;
        CreateFinish();
    } else if (index == 0) {
        CreateBegin();
    } else {
        int a = Math::Random(0, 100);
        const NextRow& row = kNext[isNewPlant][isLastTunnel ? 0 : isLastThin ? 1 : 2];
        isLastThin = isLastTunnel = false;
        int pick = 0;
        while (a > row[pick].upTo) ++pick;
        switch (row[pick].next) {
            case Next::TUNNEL:
                CreateTunnel();
                break;
            case Next::THIN:
                CreateThinSlope();
                break;
            case Next::THIN_FROM_10:
                lv >= 10 ? CreateThinSlope() : CreatePlate();
                break;
            case Next::DISK:
                CreateDisk();
                break;
            case Next::PLATE:
                CreatePlate();
                break;
        }
    }
    CreateDecorationn();
    if (drop) {
        position.y -= Math::Random(100.0, 300.0);
        dropIndex = 10;
    }
    if (finish) position.y -= 10;
}

void Plate::Jitter(int k) {
    int s = Math::Random(0, 2 * k) - k;
    if (position.x > 0)
        position.x -= float(s);
    else
        position.x += float(s);
}

Node* Plate::Take(Pool* pool) {
    return pool ? pool->Create() : nullptr;
}

Node* Plate::Place(Pool* pool, Engine::Vector3 at) {
    Node* node = Take(pool);
    if (node) Node_Position::SetPosition(node, at);
    return node;
}

Node* Plate::TakeCoin(Node* parent, Engine::Vector3 local) {
    Node* coin = Take(controller->elements->coin);
    if (!coin) return nullptr;
    Node_Misc::SetParent(coin, parent, false);
    Node_Position::SetPosition(coin, local);
    return coin;
}

void Plate::Move(Node* piece, const Motion& motion) {
    float band = settings.plate.space.x;
    float x = position.x;
    Node_Position::SetPositionX(piece, Math::Range(x, -band, band));
    float to =
        Math::Range(motion.side == 1 ? x + float(motion.distance) : x - float(motion.distance), -band, band);
    Tweener_Move::Move(piece, motion.time, to, position.y, position.z)
        .SetEase(Engine::Tween::Ease::InOutSine);
    Tweener_Move::Move(piece, motion.time, Math::Range(x, -band, band), position.y, position.z)
        .SetEase(Engine::Tween::Ease::InOutSine);
    Tweener_Misc::Loops(piece);
    piece->Sequence();
}

void Plate::CreateBegin() {
    index += 1;
    Place(controller->elements->begin, position);
    isLastTunnel = true;
    position.y -= 120;
    position.z += 70;
}

void Plate::CreateTunnel() {
    index += 1;
    position.z += 5;
    Jitter(5);
    position.x = Math::Range(position.x, -11.0f, 11.0f);
    Node* tunnel = Place(controller->elements->tunnels, position);
    if (tunnel && Math::Probably(50)) {
        int n = Math::Random(1, 8);
        int t = 60 / n;
        for (int i = 0; i < n; ++i) {
            Node* coin = Take(controller->elements->coin);
            if (!coin) break;
            Node_Misc::SetParent(coin, tunnel, false);
            Node_Rotation::SetRotation(coin, 45, 0, 0);
            Node_Position::SetPosition(coin, double(Math::Random(0, 3)), double(-15 - t * i), double(t * i));
            Node_Scale::SetScale(coin, 2.0);
        }
    }
    isLastTunnel = true;
    position.y -= 120;
    position.z += 75;
}

void Plate::CreateRoller() {
    isLastThin = true;
    index += 1;
    Jitter(4);
    if (auto* roller = dynamic_cast<Roller*>(Place(controller->elements->rollerEnd, position)))
        roller->SetSpeed(RunSpeed(index));
    position.y -= 100;
    position.z += 170;
}

void Plate::CreateThinSlope() {
    if (lv <= 2) {
        CreatePlate();
        return;
    }
    if ((lv > 4 || isNewPlant) && Math::Probably(20)) {
        CreateRoller();
        return;
    }
    isLastThin = true;
    index += 1;
    const float before = position.x;
    Jitter(4);
    int level = Level();
    Slope* slope = nullptr;
    if (level < 7 || Math::Probably(40)) {
        slope = dynamic_cast<Slope*>(Place(controller->elements->thinSlope, position));
        if (slope && slope->meshRender) {
            float w = Math::Max(0.6f, 1.02f - 0.02f * float(level));
            slope->meshRender->GetTransform().SetLocalScale({w, 1, 1});
        }
    } else {
        // Right after a thin piece the narrow one keeps in reach of that piece's line; the next
        // piece starts where this one ends, with no flight between, so the course goes on from
        // here (left on the head's old line it could lie wholly beside the narrow slope).
        float x = 0.5f * position.x;
        if (afterThin) x = Math::Range(x, before - kReachAfterThin, before + kReachAfterThin);
        position.x = x;
        slope = dynamic_cast<Slope*>(Place(controller->elements->thinSlopeS, position));
    }
    float leng = slope ? slope->leng : 0;
    position.y -= 1.2f * leng;
    position.z += leng;
}

void Plate::CreateDisk() {
    if (lv <= 1) {
        CreatePlate();
        return;
    }
    enum class Rule { CIRCLE, DIAMOND, TRIANGLE, MIXED };
    int n = Math::Random(1, 5);
    int a = Math::Random(0, 100);
    int level = Level();
    Rule rule = Rule::CIRCLE;
    if (level >= 7)
        rule = a > 75 ? Rule::MIXED : a > 55 ? Rule::TRIANGLE : a > 35 ? Rule::DIAMOND : Rule::CIRCLE;
    else if (level >= 5)
        rule = a > 70 ? Rule::DIAMOND : a > 40 ? Rule::TRIANGLE : Rule::CIRCLE;
    else if (level == 4)
        rule = a > 60 ? Rule::DIAMOND : Rule::CIRCLE;
    Elements& e = *controller->elements;
    for (int i = 0; i < n; ++i) {
        index += 1;
        Jitter(3);
        index += 1;
        Node* disk = nullptr;
        switch (rule) {
            case Rule::DIAMOND:
                disk = Take(e.diskDiamond);
                break;
            case Rule::TRIANGLE:
                disk = Take(e.diskTriangle);
                break;
            case Rule::MIXED: {
                int r = Math::Random(0, 100);
                disk = Take(r <= 39 ? e.diskCircle : r <= 69 ? e.diskDiamond : e.diskTriangle);
                break;
            }
            case Rule::CIRCLE: {
                disk = Take(e.diskCircle);
                if (lv >= 10 && index >= 21) {
                    bool moving = Math::Probably(3 * lv + 10);
                    Motion motion;
                    motion.side = Math::Random(0, 1);
                    motion.time = Math::Random(1.0, 2.0);
                    motion.distance = Math::Random(5, 10);
                    if (moving && disk) Move(disk, motion);
                }
                break;
            }
        }
        float s = Math::Random(0.0, 0.4) + 0.3f;
        auto* d = dynamic_cast<Disk*>(disk);
        if (d) {
            Node_Scale::SetScale(d, s, 1, s);
            Node_Position::SetPosition(d, position);
            d->SetSpeed(RunSpeed(index));
        }
        float leng = d ? d->leng : 0;
        position.y -= 3 * s * leng;
        position.z += s * leng;
    }
}

void Plate::CreatePlate() {
    const float from = position.x;
    position.x = Math::Range(position.x, -4.5f, 5.0f);
    if (afterThin) position.x = Math::Range(position.x, from - kReachAfterThin, from + kReachAfterThin);
    index += 1;
    int plates = 1;
    int groups = 1;
    if (index > 9) {
        plates = Math::Random(3, 4);
    } else {
        plates = Math::Random(1, 2);
        groups = plates == 2 ? Math::Random(1, 3) : 1;
    }
    bool moving = false;
    if (index >= 21 && lv >= 10) moving = Math::Probably(3 * lv + 10);
    // A group moving under the end of a thin piece could be anywhere across when the ball,
    // which has no flight there to steer, comes onto it.
    if (afterThin) moving = false;
    Motion motion;
    motion.side = Math::Random(0, 1);
    motion.time = Math::Random(1.0, 2.0);
    motion.distance = Math::Random(5, 10);
    float factor = Math::Random(0.5, 1.0);
    bool coinLine = Math::Probably(20) && plates == 4;

    const PlateSettings& ps = settings.plate;
    const int m = Math::Min(index, 100);
    for (int g = 0; g < groups; ++g) {
        int width = moving ? Math::Random(4, 6) : 6;
        float w = float(width);
        Engine::Vector3 coinScale{2 / (w / 6), 2 / ps.size.y, 2 / ps.size.z};
        for (int j = 0; j < plates; ++j) {
            auto* plate =
                ps.active ? dynamic_cast<Entities::Plate*>(Take(controller->elements->plate)) : nullptr;
            if (plate) {
                Node_Scale::SetScale(plate, w / 6, ps.size.y, ps.size.z);
                Node_Position::SetPosition(plate, position);
                plate->SetIndex(index);
                if (moving) Move(plate, motion);
                if (j == 0) {
                    plate->EnableColliders(plates);
                    plate->SetSpeed(PlateSpeed(plates, m));
                } else {
                    plate->DisableColliders();
                    if (coinLine) {
                        float c = Math::Random(-0.2, 0.2);
                        int count = j == plates - 1 ? 2 : 4;
                        for (int k = 0; k < count; ++k)
                            if (Node* coin = TakeCoin(plate, {c, 0.5f, float(4 * k)}))
                                Node_Scale::SetScale(coin, coinScale);
                    } else if (drop) {
                    } else if (j == plates - 1) {
                        if (Math::Probably(40)) {
                            if (Trampoline* t = plate->trampoline) {
                                t->Create(true);
                                if (t->element) {
                                    Node_Scale::SetScaleX(t->element, 2 / w);
                                    Node_Size::SetSize(t->element, w / 2, 1);
                                }
                                if (moving && Math::Probably(50)) {
                                    Node_Position::SetPosition(t, 0.0, 0.0, 0.0);
                                } else {
                                    Node_Position::SetPosition(t, 0.0, 0.0, double(kPlateEnd));
                                    if (plates >= 2 && Math::Probably(50) && plate->boost)
                                        plate->boost->Create(true);
                                }
                            }
                        } else if (Math::Probably(50) && plate->boost) {
                            plate->boost->Create(true);
                        }
                        LateralStep(factor * w);
                    } else if (j >= 2 && Math::Probably(50)) {
                        float half = ps.size.x / 2;
                        float r = Math::Random(double(-half + 1.5f), double(half - 1.5f));
                        if (Node* coin = TakeCoin(plate, {r / ps.size.x, 0.5f, 6}))
                            Node_Scale::SetScale(coin, coinScale);
                    }
                }
            } else if (j >= 1 && j == plates - 1 && !coinLine && !drop) {
                // No plates are laid, but the head keeps its sideways steps.
                LateralStep(factor * w);
            }
            position.y -= 10 * ps.size.y;
            position.z += 12 * ps.size.z;
        }
        position.y -= ps.space.y;
        position.z += ps.space.z;
    }
}

void Plate::LateralStep(float step) {
    float band = settings.plate.space.x;
    if (position.x < step - band)
        position.x += step;
    else if (position.x > band - step)
        position.x -= step;
    else
        position.x = Math::Range(Math::Probably(50) ? position.x - step : position.x + step, -band, band);
}

void Plate::CreateFinish() {
    position.x = 0;
    index += 1;
    if (auto* f = dynamic_cast<FinishPlate*>(Place(controller->elements->finishPlate, position))) {
        f->SetIndex(index);
        f->SetSpeed(5);
    }
    position.y -= 500;
    position.z += 1200;
}

void Plate::CreateDecorationn() {
    if (!controller->counter) return;
    const int z = int(position.z);
    Elements& e = *controller->elements;
    if (controller->counter->values.colorIndex != 4) {
        const DecorationSettings& d = settings.decoration;
        while (decorationsPosZ < float(z)) {
            for (int sign = -1; sign <= 1; sign += 2)
                for (int j = 0; j < Math::Random(d.minCount, d.maxCount); ++j)
                    Place(e.decoration1,
                          {float(sign * (d.space1 + j * d.space2)), position.y + 100, decorationsPosZ});
            decorationsPosZ += 28;
        }
        return;
    }
    Pool* kinds[4] = {e.decoration5, e.decoration2, e.decoration3, e.decoration4};
    for (int b = 0; decorationsPosZ < float(z + 100); ++b) {
        for (int sign = -1; sign <= 1; sign += 2) {
            int c = Math::Random(0, 10);
            for (int k = 0; k < 4; ++k) {
                Pool* pool = kinds[Math::Random(0, 3)];
                float x = float(sign * (c + 40 + 41 * k));
                Place(pool, {x, position.y - float(42 * b), decorationsPosZ + Math::Random(-1.0, 1.0)});
            }
        }
        decorationsPosZ += 45;
    }
}

}  // namespace Korvo::Application::Generators
