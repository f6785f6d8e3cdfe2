// The town build: one section per unlocked house, its building and its NPCs, then the merchants.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/battle/PlayerController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/MainController.h"
#include "game/frame/Misc.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/BundleController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/BuildingController.h"
#include "game/town/BundlePath.h"
#include "game/town/Dateable.h"
#include "game/town/NPCAddOn.h"
#include "game/town/NPCController.h"
#include "game/town/RandomMovement.h"
#include "game/town/UIBackgroundController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

namespace {
// Builds the town street as a row of canvas-wide sections, one for each unlocked house, and fills
// them with a building and its figures. Setup is a coroutine that gives up a frame after each
// section, so it fetches the HUD again after a pause and keeps the save slot and world by shared
// pointer. The count totalHouse is also the position of the section being built, and it feeds x
// offsets, room indexes and the final scroll width. SpawnNPC adds figures outside the layout and
// looks up their section by name, so that section has to be built first. The figures gather in
// npcs, and the lookups at the end depend on all of them being placed.
float CanvasWidth() {
    InitController* init = InitController::Instance();
    return init ? init->CurrentScreenSize().x : 1080.0f;
}

// Walks down the whole tree as it is now. Children attached later are not covered, which is why
// Setup calls this again for each building and figure after the section itself was done.
void SetLayerDeep(engine::GameObject* go, int layer) {
    go->setLayer(layer);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (engine::Transform* c = t->GetChild(i)) SetLayerDeep(c->gameObject(), layer);
}

// Both values are relative to the parent, so the parent has to be set before this is called.
void Place(engine::Transform* t, engine::Vector3 local, float scale) {
    t->setLocalPosition(local);
    t->setLocalScale({scale, scale, 1.0f});
}

/// The NPC template's controller; none (logged) when the path is refused or the template is missing.
NPCController* LoadNPCTemplate(const NPC& record) {
    // The path is put together before the check because the warning prints it in either case.
    const std::string path = std::string(VillageController::PREFAB_NPC_PATH) + record.prefabPath;
    // A refused prefabPath never reaches the loader. It ends as a null template, just like a
    // missing asset, and callers need to test only for null.
    NPCController* tmpl = BundlePathIsSafe(record.prefabPath)
                              ? Quillora::Resources::Load<NPCController>(path, CachedObjectTag::NONE)
                              : nullptr;
    if (!tmpl) engine::Log::Warningf("Can't find NPC: {}, at path: {}", record.displayName, path);
    return tmpl;
}

// Does nothing for a figure without a skeleton or renderer. The renderer is looked up on the
// skeleton's own object, which need not be the NPC's root.
void SetSkeletonOrder(NPCController* npc, int order) {
    if (engine::SkeletonAnimation* skel = npc->SkelAnim())
        if (auto* renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>()) {
            renderer->setSortingLayerName(VillageController::UGUI_STR);
            renderer->setSortingOrder(order);
        }
}

/// The street draws in the content's order, and the knight's own button ends the run of figures
/// sorted with him: he goes after the sections built behind him, so no house covers him.
void BringKnightToFront(UIVillageController& hud, engine::Transform& content) {
    engine::SkeletonAnimation* figure = hud.LocationSatchelier();
    // Climbs from the figure to the ancestor that sits directly under the content, since only
    // siblings can be reordered there. If there is no figure, or it hangs elsewhere, the order
    // stays as it was.
    for (engine::Transform* t = figure ? figure->transform() : nullptr; t; t = t->parent())
        if (t->parent() == &content) {
            t->SetAsLastSibling();
            return;
        }
}

// Switches only the drawing; the object and its other components stay as they are.
void ShowSkeleton(NPCController* npc, bool show) {
    if (engine::SkeletonAnimation* skel = npc->SkelAnim())
        if (auto* renderer = skel->gameObject()->GetComponent<engine::SkeletonRenderer>())
            renderer->setEnabled(show);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}
}  // namespace

std::string VillageController::BuildingPath(std::string_view worldID, std::string_view building,
                                            bool chinese) {
    // Underscores become spaces first so that UppercaseFirst sees separate words, and the spaces
    // go afterwards: "north_gate" is passed on as "north gate", and the folder name ends up with
    // neither mark.
    std::string words(worldID);
    std::replace(words.begin(), words.end(), '_', ' ');
    std::string folder = Misc::UppercaseFirst(words);
    folder.erase(std::remove(folder.begin(), folder.end(), ' '), folder.end());
    std::string name(building);
    // Only this one building has a Chinese variant: "building_noticeboard" becomes
    // "china_building_noticeboard", and other names pass unchanged.
    if (chinese && building == "building_noticeboard") name = "china_" + name;
    return std::string(PREFABS_BUILDING_PATH) + folder + BACK_SLASH_STR + name;
}

engine::Routine VillageController::Setup() {
    transitionLoad = true;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Read before the first pause and used for the event merchant at the end, so progress made
    // during the build does not count. Without a slot it is false.
    const bool tutorialPassed = slot && slot->StageIsComplete(2, 0);
    UIVillageController* hud = UIVillageController::Instance();
    if (hud) {
        hud->TeleportKnight(0.0f, true);
        hud->MoveScrollView(0.0f, false, 0.0f);
    }
    if (hud)
        if (UIBackgroundController* bg = hud->backgroundController.get()) bg->ClearBackground();
    // Both events fire before the world, the NPC list and the sections are renewed below, so a
    // handler that reads them here finds the values of the build before.
    OnPreSetupVillage.Invoke(*this);
    OnSetupVillage.Invoke(*this);
    if (PlayerController* knight = PlayerController::Instance()) knight->Show(false, false);

    MainController* main = MAIN_GAME();
    curWorld = main ? main->CurrentWorld() : nullptr;
    npcs.clear();
    // -1 stands for "no house found yet"; MovePet later uses this index as the pet's waiting
    // place.
    firstActiveHouse = -1;
    totalHouse = 0;
    sceneSections.clear();
    InitController* init = InitController::Instance();
    const std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
    const float w = CanvasWidth();
    const bool chinese = ScHelper::IsChineseLanguage();
    // Held here: the street is walked across frames.
    const GameData::WorldPtr world = curWorld;
    if (world && slot) {
        const auto& houses = world->townLayout.houses;
        // Two indexes run side by side. sceneSections follows the layout and keeps an empty entry
        // for a locked house, while totalHouse counts unlocked ones only. With the second of three
        // houses locked, the third is sceneSections[2] but stands at position 1, so the street has
        // no gap.
        sceneSections.resize(houses.size());
        for (std::size_t h = 0; h < houses.size(); ++h) {
            const TownLayout::House& house = houses[h];
            if (!house.IsUnlocked(*slot)) continue;
            // Road signs take up a section but are passed over here, so the pet's start house is a
            // real one: a sign at 0 and a house at 1 give 1.
            if (!Contains(house.building, ROAD_SIGN_STR) && firstActiveHouse < 0)
                firstActiveHouse = totalHouse;
            engine::GameObject* section = engine::GameObject::Create(house.name);
            sceneSections[h] = engine::Ref<engine::Transform>(section->transform());
            // Fetched again for each house because the HUD may have gone during the pause. Without
            // it the section is still built, only with no parent.
            if ((hud = UIVillageController::Instance()))
                if (engine::Transform* content = hud->scrollView ? hud->scrollView->content() : nullptr)
                    section->transform()->SetParent(content, false);
            SetLayerDeep(section, UGUI_LAYER);
            section->transform()->setLocalPosition({w * static_cast<float>(totalHouse), 0.0f, 0.0f});

            BuildingController* building = nullptr;
            if (!house.building.empty() && house.building != NONE_STR) {
                const std::string path = BuildingPath(world->worldID, house.building, chinese);
                // Both names are checked because both become part of the path.
                engine::GameObject* tmpl =
                    BundlePathIsSafe(house.building) && BundlePathIsSafe(world->worldID)
                        ? Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE)
                        : nullptr;
                // A missing building costs only the building: the section keeps its place and its
                // occupants are still set up.
                if (!tmpl) {
                    engine::Log::Warningf("Asset not found : {}", path);
                } else if (engine::GameObject* made = engine::Instantiate(tmpl, section)) {
                    SetLayerDeep(made, UGUI_LAYER);
                    Place(made->transform(), {w / 2.0f, 0.0f, 0.0f}, Global::isTallPhone ? 0.8f : 1.0f);
                    building = made->GetComponent<BuildingController>();
                }
            }

            // Occupants steer the building's look only until one is placed. If the first is locked
            // and the second available, ShowActive gets false, then true; once the second stands
            // there, a locked third no longer changes it.
            bool placedOne = false;
            for (const auto& occupant : house.occupants) {
                // An occupant not marked unlockable is available from the start; the others must
                // be listed by name in the slot.
                const bool available =
                    !occupant.unlockable || std::find(slot->unlockedNPCs.begin(), slot->unlockedNPCs.end(),
                                                      occupant.name) != slot->unlockedNPCs.end();
                if (!placedOne && building) building->ShowActive(available);
                if (!available || !chars) continue;
                const CharData::NPCPtr record = chars->GetNPCData(occupant.name);
                if (!record) continue;
                NPCController* tmpl = LoadNPCTemplate(*record);
                if (!tmpl) continue;
                NPCController* npc = engine::Instantiate(tmpl, section);
                if (!npc) continue;
                npc->villageParent = engine::Ref<engine::Transform>(section->transform());
                // Measured from the section's left edge: at a width of 1080, posIndex 1 gives 540
                // + 150 = 690, and 0 stands in the middle.
                npc->villagePosInit = {w / 2.0f + 150.0f * static_cast<float>(occupant.posIndex), -10.0f,
                                       0.0f};
                Place(npc->transform(), npc->villagePosInit, Global::isTallPhone ? 1.6f : 1.8f);
                SetLayerDeep(npc->gameObject(), UGUI_LAYER);
                // The position on the street, not the layout index h, so locked houses are not
                // counted.
                npc->roomIndex = totalHouse;
                npc->gameObject()->setName(occupant.name);
                npc->isInvisible = occupant.invisible;
                if (record->dateable.isDateable) {
                    auto& dateables = slot->unlockedDateables;
                    // The name goes into the save once only; the search keeps a later build of the
                    // town from adding it again.
                    if (std::find(dateables.begin(), dateables.end(), occupant.name) == dateables.end())
                        dateables.push_back(occupant.name);
                    npc->gameObject()->AddComponent<Dateable>();
                }
                SetSkeletonOrder(npc, 900);
                if (occupant.invisible) ShowSkeleton(npc, false);
                // The pet belongs to the street, not to a house. Moved under the content with its
                // local position set again, it starts at an x counted from the start of the
                // street, the same measure MovePet uses for its targets. It begins undrawn and
                // cannot be pressed.
                if (record->isPet) {
                    if (engine::Transform* content = section->transform()->parent())
                        npc->transform()->SetParent(content, false);
                    SetSkeletonOrder(npc, 1005);
                    ShowSkeleton(npc, false);
                    if (auto* button = npc->gameObject()->GetComponent<engine::Button>())
                        button->setInteractable(false);
                    npc->villagePosInit.y = -35.0f;
                    npc->transform()->setLocalPosition(npc->villagePosInit);
                }
                if (occupant.independent)
                    if (auto* wander = npc->gameObject()->AddComponent<RandomMovement>())
                        wander->Begin(engine::Random::Range(0.0f, 10.0f));
                // The icon hangs on the figure and takes on its scale: 0.3 on a figure of 1.8
                // shows as 0.54 within the section.
                if (!slot->new_postbox && Contains(occupant.name, POSTBOX_STR) &&
                    slot->StageIsComplete(1, 4)) {
                    if (engine::GameObject* icon = Quillora::Resources::Load<engine::GameObject>(
                            PREFAB_UI_NEW_ICON_PATH, CachedObjectTag::NONE)) {
                        engine::GameObject* made = engine::Instantiate(icon, npc->gameObject());
                        made->setName(NEW_ICON_STR);
                        Place(made->transform(), {-1.8f, 217.0f, 0.0f}, 0.3f);
                    }
                }
                npcs.emplace_back(npc);
                placedOne = true;
            }

            BundleController* bundles = BundleController::Instance();
            // Runs while the start signboard is the current house, because SpawnNPC needs that
            // section to exist already. An empty activated bundle ID means there is nothing for
            // this merchant to offer, so he stays away.
            if (!world->noSalesMan && slot->StageIsComplete(2, 1) &&
                Contains(house.building, ROAD_SIGN_STR) && Contains(house.name, "Start") && bundles &&
                !bundles->statusWrapper.activatedBundleID.empty()) {
                if (NPCController* merchant =
                        SpawnNPC("travelling_merchant_bundle", "Signboard Start", 1, "", true)) {
                    travellingMerchantNpc = engine::Ref<NPCController>(merchant);
                    npcs.emplace_back(merchant);
                }
            }
            // Raised only after everything in the section has used it; a locked house skips this
            // line along with the pause.
            ++totalHouse;
            co_await engine::NextFrame{};
        }
    }

    if ((hud = UIVillageController::Instance()))
        if (engine::ScrollRect* view = hud->scrollView.get()) {
            if (engine::RectTransform* content = view->content()) {
                // Five unlocked houses at a width of 1080 make 5400; the height is left alone. The
                // knight is moved only now, since a section added later would come after him.
                content->setSizeDelta({w * static_cast<float>(totalHouse), content->sizeDelta().y});
                BringKnightToFront(*hud, *content);
            }
            // The headquarters does not scroll sideways; with no current world, scrolling stays
            // on.
            view->setHorizontal(!(curWorld && curWorld->worldID == HEADQUARTERS_STR));
        }
    if ((hud = UIVillageController::Instance()) && world)
        if (UIBackgroundController* bg = hud->backgroundController.get()) bg->Init(world->townLayout);
    NPCController::UnlockNPC();
    if ((hud = UIVillageController::Instance())) hud->UpdateEmblemIcon();
    co_await engine::WaitForEndOfFrame{};

    slot = SAVE_SLOT();
    if (Global::HasSpecialEvent() && tutorialPassed && curWorld && !curWorld->noSalesMan) {
        if (NPCController* merchant = SpawnNPC("valentine_merchant", "Signboard End", 1, "", true)) {
            const std::string event = Global::specialEvent;
            // The event merchant sells the event's own shop ("halloween" -> "Halloween Shop").
            if (Merchant* shop = merchant->GetComponent<Merchant>())
                shop->eventShopName = Misc::UppercaseFirst(event) + " Shop";
            if (engine::SkeletonAnimation* skel = merchant->SkelAnim()) {
                // Both spellings of the Valentine event share the normal skin; "halloween" gives
                // "leila_halloween". The name must be set before Initialize, which builds the
                // skeleton from it, and the shadow slot is looked up afterwards because a rebuild
                // replaces the slots.
                skel->setInitialSkinName(event == "valentines" || event == "valentine" ? "leila_normal"
                                                                                       : "leila_" + event);
                skel->Initialize(true);
                if (engine::Skeleton* figure = skel->skeleton())
                    if (engine::Skeleton::Slot* shadow = figure->FindSlot("shadow"))
                        shadow->color.a = main ? main->inGameAlpha : 0.5f;
            }
            npcs.emplace_back(merchant);
        }
    }
    // Looked up last, when the layout's figures and the merchants are in place.
    blacksmithNpc = engine::Ref<NPCController>(NPCController::GetNPCType("blacksmith", false));
    alchemistNpc = engine::Ref<NPCController>(NPCController::GetNPCType("alchemist", false));
    NPCController* pet = NPCController::GetNPCType("pet", false);
    // Both flags are false without a pet, and MovePet reads them to choose between the focused
    // house and the start house.
    petCanFeed = pet && CheckCanFeed(pet, false);
    petCanGet = pet && CheckCanGet(pet, false);
}

// Returns null when the record, template or copy is missing. It does not add the figure to npcs;
// each caller in this file does that itself.
NPCController* VillageController::SpawnNPC(std::string_view npcData, std::string_view parent, int posIndex,
                                           std::string_view name, bool enableOnSpawn) {
    InitController* init = InitController::Instance();
    const std::shared_ptr<CharData> chars = init ? init->curCharData() : nullptr;
    const CharData::NPCPtr record = chars ? chars->GetNPCData(npcData) : nullptr;
    if (!record) return nullptr;
    NPCController* tmpl = LoadNPCTemplate(*record);
    if (!tmpl) return nullptr;
    NPCController* npc = engine::Instantiate(tmpl);
    if (!npc) return nullptr;
    // If no section has that name, the figure is still returned, but without a parent or
    // villageParent.
    if (engine::Transform* section = FindBuildingByName(parent)) {
        npc->transform()->SetParent(section, false);
        npc->villageParent = engine::Ref<engine::Transform>(section);
    }
    npc->villagePosInit = {150.0f * static_cast<float>(posIndex) + CanvasWidth() / 2.0f, -10.0f, 0.0f};
    Place(npc->transform(), npc->villagePosInit, 1.8f);
    SetLayerDeep(npc->gameObject(), UGUI_LAYER);
    // The index search gets the name in lower case, "signboard start", while the section search
    // above takes it as written. Only A to Z are changed.
    std::string lowered(parent);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    npc->roomIndex = FindBuildingIndex(lowered);
    // An empty name falls back to the record's prefabID.
    npc->gameObject()->setName(name.empty() ? record->prefabID : std::string(name));
    npc->isInvisible = false;
    SetSkeletonOrder(npc, 900);
    npc->setEnabled(enableOnSpawn);
    return npc;
}
