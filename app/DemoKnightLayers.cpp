// A developer scene for the knight's animation layers and armour: three knights, each dressed in
// one armour set of the catalogue at a rising appearance level, run right with the camera
// following the middle one. Each knight's animation queue keeps the legs walking while a short
// script queues upper-body poses (attacks from his weapon's table, shield up, block, shield
// down, charge) and now and then a whole-body knockback. The figure, the armour sections and the
// attack table are the bundle's own; only the placement and the script are made here.
#include "app/DemoKnightLayers.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/DemoScenes.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "game/battle/ArmorInfo.h"
#include "game/battle/ArmourController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/ScPlayerAnimationController.h"
#include "game/frame/Resources.h"
#include "game/playerdata/ItemData.h"
#include "game/presentation/scene/BackgroundController.h"
#include "game/presentation/scene/CameraManager.h"
#include "game/presentation/scene/PlayerFollow.h"

namespace app {
namespace {

using engine::GameObject;
using Quillora::AnimationType;

constexpr float kRunSpeed = 150.0f;
constexpr float kStepEvery = 0.7f;

/// The sections an equip slot dresses.
const char* SectionOfSlot(const std::string& code) {
    if (code == "Main Hand" || code == "Dual Hand") return "Main_Hand";
    if (code == "Off Hand") return "Off_Hand";
    if (code == "Head") return "Head";
    if (code == "Body") return "Body";
    return nullptr;
}

/// Runs its object right, scrolling the meadow as a running battle does.
class Runner : public engine::Behaviour {
  public:
    engine::Ref<BackgroundController> background;

    void Update() override {
        engine::Transform* t = transform();
        engine::Vector3 p = t->position();
        p.x += kRunSpeed * engine::Time::deltaTime();
        t->setPosition(p);
        if (BackgroundController* b = background.get()) b->UpdateBG(-kRunSpeed);
    }
};

/// One knight of the demo: plays its pose script through its animation queue.
class LayeredKnight : public engine::Behaviour {
  public:
    engine::Ref<ScPlayerAnimationController> queue;
    std::vector<std::string> attacks;
    float timer = 0.0f;
    int step = 0;

    void Update() override {
        timer += engine::Time::deltaTime();
        if (timer < kStepEvery) return;
        timer -= kStepEvery;
        ScPlayerAnimationController* q = queue.get();
        if (!q) return;
        // Attacks alternate with the shield and the charge; a knockback every other round.
        switch (step++ % 9) {
            case 0:
            case 1:
                if (!attacks.empty())
                    q->AddAnimQueue(attacks[static_cast<std::size_t>(attackIndex_++) % attacks.size()], false,
                                    AnimationType::UPPER_BODY, 55);
                break;
            case 2:
                q->AddAnimQueue("walkShieldupUB_A", false, AnimationType::UPPER_BODY, 50);
                break;
            case 3:
                q->AddAnimQueue("walkShieldupBlockUB", false, AnimationType::UPPER_BODY, 50);
                break;
            case 4:
                q->AddAnimQueue("walkShieldupUB_B", false, AnimationType::UPPER_BODY, 50);
                break;
            case 5:
                q->AddAnimQueue("charge_A", false, AnimationType::UPPER_BODY, 60);
                break;
            case 6:
                q->AddAnimQueue("charge_B", false, AnimationType::UPPER_BODY, 60);
                break;
            case 7:
                if ((step / 9) % 2 == 1) q->AddAnimQueue("knockback", false, AnimationType::FULL_BODY, 80);
                break;
            default:
                break;
        }
    }

  private:
    int attackIndex_ = 0;
};

GameObject* FromBundle(const char* path) {
    GameObject* tmpl = Quillora::Resources::Load<GameObject>(path, CachedObjectTag::NONE);
    if (!tmpl) {
        engine::Log::Errorf("Knight layers demo: template {} is missing", path);
        return nullptr;
    }
    return engine::Instantiate(tmpl);
}

/// The battle knight's attack table, read from the main scene's template (templates are inert).
std::vector<AttackAnimInfo> AttackTable() {
    GameObject* scene =
        Quillora::Resources::Load<GameObject>("MainSceneRoot/MainSceneRoot", CachedObjectTag::NONE);
    engine::Transform* knight = scene ? scene->transform()->Find("BATTLE/Knight") : nullptr;
    auto* pc = knight ? knight->gameObject()->GetComponent<PlayerController>() : nullptr;
    if (!pc) {
        engine::Log::Error("Knight layers demo: the main scene has no battle knight to take attacks from");
        return {};
    }
    return pc->attackAnimsInfos;
}

/// Dresses a figure in every piece of an armour set at an appearance level; returns the
/// weapon's record (a sword when the set has no weapon).
ArmorInfo Dress(GameObject* figure, const ItemData& items, const std::string& setTag, int level) {
    ArmorInfo weapon = ArmorInfo::FromEffects({}, WeaponType::SWORD);
    auto* armour = figure->GetComponent<ArmourController>();
    if (!armour) return weapon;
    bool offHand = false;
    for (const char* section : {"Main_Hand", "Off_Hand", "Head", "Body"})
        armour->SetAvailability(section, false);
    for (const auto& piece : items.GetArmoursByTag(setTag)) {
        const char* section = SectionOfSlot(piece->armourCode);
        if (!section) continue;
        armour->SetAvailability(section, true);
        if (piece->armourPrefix.empty())
            armour->Add(piece->apperancesChange, level);
        else
            armour->Add(piece->apperancesChange, piece->armourPrefix);
        if (std::string(section) == "Off_Hand") offHand = true;
        if (std::string(section) == "Main_Hand")
            weapon = ArmorInfo::FromEffects(piece->spellData.effects, WeaponType::SWORD);
    }
    if (auto* sk = figure->GetComponent<engine::SkeletonAnimation>(); sk && sk->skeleton())
        if (auto* slot = sk->skeleton()->FindSlot("equipB")) slot->color.a = offHand ? 1.0f : 0.0f;
    return weapon;
}

std::vector<std::string> AttacksFor(const std::vector<AttackAnimInfo>& table, WeaponType type) {
    if (table.empty()) return {};
    for (const AttackAnimInfo& a : table)
        if (a.weaponType == type) return a.attackAnims;
    return table.front().attackAnims;
}

}  // namespace

void BuildKnightLayersDemo() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    camGo->AddComponent<PlayerFollow>();  // the camera keeps its usual lead on the "Player" object
    camGo->AddComponent<QuitOnBack>();
    auto* cams = GameObject::Create("Cameras");
    cams->SetActive(false);
    cams->AddComponent<CameraManager>()->cameraSettings.push_back({"MainCamera", {}, 1.0f});
    cams->SetActive(true);

    GameObject* bg = FromBundle("Prefabs/Background/Meadow");
    std::shared_ptr<ItemData> items = ItemData::Load();
    const std::vector<AttackAnimInfo> table = AttackTable();

    // The knights run as one group; the camera's lead puts the middle one at the centre.
    auto* group = GameObject::Create("Knights");
    group->setTag("Player");
    group->transform()->setPosition({0.0f, kKnightLayersGroundY, 0.0f});
    auto* runner = group->AddComponent<Runner>();
    if (bg) runner->background = engine::Ref<BackgroundController>(bg->GetComponent<BackgroundController>());

    // The first three sets of the catalogue, at appearance levels 1, 3 and 5.
    std::vector<std::string> sets;
    if (items)
        for (const auto& a : items->armours)
            if (!a->setTag.empty() && std::find(sets.begin(), sets.end(), a->setTag) == sets.end() &&
                sets.size() < 3)
                sets.push_back(a->setTag);
    for (std::size_t i = 0; i < 3; ++i) {
        auto* knight = GameObject::Create("Knight " + std::to_string(i + 1), group);
        knight->transform()->setLocalPosition(
            {kKnightLayersMiddleX + (static_cast<float>(i) - 1.0f) * kKnightLayersSpacing, 0.0f, 0.0f});
        GameObject* figure = FromBundle("Prefabs/Player/pSkelAnim");
        if (!figure) continue;
        figure->transform()->SetParent(knight->transform(), false);
        ArmorInfo weapon = items && i < sets.size()
                               ? Dress(figure, *items, sets[i], static_cast<int>(1 + 2 * i))
                               : ArmorInfo::FromEffects({}, WeaponType::SWORD);
        auto* driver = knight->AddComponent<LayeredKnight>();
        driver->queue =
            engine::Ref<ScPlayerAnimationController>(figure->GetComponent<ScPlayerAnimationController>());
        driver->attacks = AttacksFor(table, weapon.weaponType);
        driver->timer = kStepEvery - 0.25f * static_cast<float>(i + 1);  // the knights move out of step
    }
}

}  // namespace app
