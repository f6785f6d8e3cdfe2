/*
 * Runs the dialogue box: it takes a line, carries out the line's steps and item changes, fills in
 * speaker and text, and turns presses into the next line, a result text or a close. SetDialogue
 * leads through setCurDialogue to ShowLine, and a press ends in OnChoiceBtn, which may call
 * setCurDialogue again for a chained line. Enabling the component is what shows the box, so
 * OnEnable and OnDisable move curState_ along with it. A step can press or replace the line while
 * it is still being set up, which is why the code copies lists, compares curDialogue_ again and
 * postpones a press with pendingNext_.
 */
#include "game/dialogue/UIDialogueController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/registry/Instantiate.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/BattleController.h"
#include "game/battle/EnemyController.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueText.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/DateTime.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Resources.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/items/InventoryController.h"
#include "game/items/UIItemAcquired.h"
#include "game/playerdata/ItemData.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"
#include "game/town/VillageController.h"

ENGINE_FIELDS_DEFINE(UIDialogueController,
                     ENGINE_FIELDS_BASE(UIObjectBase) ENGINE_FIELD(iconParent) ENGINE_FIELD(subjectParent)
                         ENGINE_FIELD(emptyParent) ENGINE_FIELD(icon) ENGINE_FIELD(subject) ENGINE_FIELD(body)
                             ENGINE_FIELD(choiceBtns) ENGINE_FIELD(nextButton) ENGINE_FIELD(nextIcon)
                                 ENGINE_FIELD(waitIcon) ENGINE_FIELD(speechImage) ENGINE_FIELD(giftButton)
                                     ENGINE_FIELD(receiveButton) ENGINE_FIELD(giftCountDownLabel)
                                         ENGINE_FIELD(receiveCountDownLabel) ENGINE_FIELD(feedCountDownLabel)
                                             ENGINE_FIELD(getCountDownLabel) ENGINE_FIELD(tutorialBlocker)
                                                 ENGINE_FIELD(feedButton) ENGINE_FIELD(getButton)
                                                     ENGINE_FIELD(loveDisplayGO) ENGINE_FIELD(filledLoves))

namespace {
// One id for the delayed automatic press, so that a new line, a disable and a close can all cancel
// it. A leftover call would press on whatever line is up by then.
const std::string kDelayId = "dialogue_auto_next";
// The layer the town's UI figures are drawn on.
constexpr int kUguiLayer = 5;

// The layer is set object by object, so the walk goes down through all descendants of a spawned
// figure.
void SetLayerRecursively(engine::GameObject* go, int layer) {
    go->setLayer(layer);
    for (engine::Transform* child : go->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

/// The NPC has a gift at an affection level it has reached.
bool HasGiftToGive(const std::string& npc) {
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    CharData::NPCPtr data = chars ? chars->GetNPCDataByPrefabID(npc) : nullptr;
    std::shared_ptr<NPC::Save> save = (slot && data) ? slot->GetNPCSave(chars, npc) : nullptr;
    if (!save) return false;
    // One reachable entry is enough: with gifts at 2 and 5 and a love of 3, the first one counts.
    // Entries without an item are passed over.
    for (const auto& g : data->dateable.giftList)
        if (!g.itemID.empty() && g.loveValue <= save->love()) return true;
    return false;
}
// The captions' and countdowns' size where the language has no override of its own.
constexpr int kCaptionSize = 30;
constexpr int kCountDownSize = 30;

// The whole trimmed text has to be a finite number. "1.5" gives 1.5, while "1.5s" gives nothing
// because parsing stops before the end, and "inf" parses but is turned away by the finite check.
// The decimal mark is a point whatever the system's locale.
std::optional<float> ParseSeconds(std::string_view text) {
    text = dialogue_text::Trim(text);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
// Overload for references to components: it switches the object that carries the component, and
// like the one above it ignores an unset reference.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (C* comp = c.get()) comp->gameObject()->SetActive(on);
}

bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

// Without a controller this is NONE, which matches neither BATTLE nor VILLAGE. Code that merely
// asks for "not BATTLE", such as Flow_Spawn, then takes the town path.
MainController::State MainState() {
    MainController* main = MainController::Instance();
    return main ? main->CurState() : MainController::State::NONE;
}

/// Markup a player may not put into a line: the name would open or close a tag.
std::string StripMarkup(std::string_view text) {
    // Only the two bracket characters go and the text between them stays, so "<b>Ann" becomes
    // "bAnn".
    std::string out;
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    return out;
}

/// The whole first bracketed piece of a raw speaker text, without the brackets.
std::string FirstBracketed(std::string_view raw) {
    // "[a][b]" gives "a", an unclosed "[abc" gives "abc", and a text without an opening bracket
    // comes back whole.
    const std::size_t open = raw.find('[');
    if (open == std::string_view::npos) return std::string(raw);
    const std::size_t close = raw.find(']', open + 1);
    return std::string(
        raw.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

/// The player speaks as [insert-Hero]: the tables write the tag in any case.
bool IsHeroSpeaker(std::string_view raw) {
    // Since a text without brackets comes back whole, a bare "insert-hero" counts as the hero too.
    std::string first = FirstBracketed(raw);
    std::transform(first.begin(), first.end(), first.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return first == "INSERT-HERO";
}

/// The last piece of the raw speaker split by "[", "]" and ">".
std::string LastPiece(std::string_view raw) {
    // Empty pieces at the end are skipped: "[x>y]" ends in an empty piece after the bracket, so
    // the result is "y", where FirstBracketed would give "x>y".
    std::vector<std::string> pieces = dialogue_text::Split(raw, std::vector<std::string_view>{"[", "]", ">"});
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (!it->empty()) return *it;
    return {};
}
}  // namespace

UIDialogueController::UIDialogueController() = default;

// The search runs once, and a failed one is remembered as well, so a box without this child is not
// searched on every call. Keeping the reference also means that ShowLine can move the object to
// another parent without it having to be found again by path.
engine::Transform* UIDialogueController::ButtonClicker() {
    if (!tryGetButtonClicker_) {
        tryGetButtonClicker_ = true;
        buttonClicker_ = engine::Ref<engine::Transform>(transform()->Find("next button"));
        if (!buttonClicker_ && nextButton)
            buttonClicker_ = engine::Ref<engine::Transform>(nextButton->transform());
    }
    return buttonClicker_.get();
}

void UIDialogueController::Awake() {
    UIObjectBase::Awake();
    // Set directly and not through setCurState, so waking up does not go through the close branch
    // with its listener and end steps.
    curState_ = State::CLOSED;
    for (const auto& b : choiceBtns)
        if (engine::Button* btn = b.get()) {
            btn->transform()->setLocalScale({0.0f, 0.0f, 0.0f});
            btn->gameObject()->SetActive(false);
        }
    SetActive(loveDisplayGO, false);
    canReset = true;
    ResetStatus();
}

void UIDialogueController::Start() {
    // The box shows by being enabled, so it waits disabled until its first line; the town reads
    // an enabled box as a conversation under way.
    if (!curDialogue_ && curState_ == State::CLOSED) setEnabled(false);
}

void UIDialogueController::OnEnable() {
    // Outside the running game both the base class's enabling and the HUD changes are left out.
    if (!InGameState()) return;
    UIObjectBase::OnEnable();
    // From here on presses are accepted, since OnChoiceBtn refuses them while the state is CLOSED.
    setCurState(State::DIALOGUE);
    // The box covers the bottom of the screen: what sits there or points at NPCs steps aside.
    if (MainState() == MainController::State::BATTLE) {
        if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowSkillBtn(false);
    } else if (MainState() == MainController::State::VILLAGE) {
        if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowBottomUI(false);
        if (VillageController* town = VillageController::Instance()) town->HideAllIndicators();
    }
    if (engine::Transform* t = ButtonClicker()) t->gameObject()->SetActive(true);
    // The check keeps a repeated enable from starting a second loop beside the first.
    if (!countDown_.isRunning()) countDown_ = StartRoutine(CountDownRoutine());
}

void UIDialogueController::OnDisable() {
    if (InGameState()) {
        // A direct disable reaches the close branch through this call. When the close branch
        // itself disabled the box, the state is already CLOSED and the call returns at once, so
        // the two do not call each other without end.
        setCurState(State::CLOSED);
        engine::Tweens::Kill(kDelayId);
        StopRoutine(countDown_);
        // In battle the skill button comes back only if no battle NPC is set and the battle is not
        // over.
        if (MainState() == MainController::State::BATTLE && !NPCController::battleNPC()) {
            BattleController* battle = BattleController::Instance();
            if (!battle || !battle->IsOver())
                if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowSkillBtn(true);
        }
        if (MainState() == MainController::State::VILLAGE) {
            if (VillageController* town = VillageController::Instance()) town->ShowIndicators();
            if (UIVillageController* hud = UIVillageController::Instance()) hud->ShowBottomUI(true);
        }
        // The recipient's name belongs to this conversation; left in place it would label the
        // speaker of the next one.
        overrideSubject.clear();
        if (engine::Transform* t = ButtonClicker()) t->gameObject()->SetActive(false);
    }
    // Last: a hide move without a duration runs the close sequence at once, which may show a line.
    UIObjectBase::OnDisable();
}

void UIDialogueController::SetDialogue(DialoguePtr dialogue, bool custom) {
    BattleController* battle = BattleController::Instance();
    if (battle && battle->isActiveAndEnabled()) {
        overrideSubject.clear();
        GameData::LevelPtr level = battle->CurLevel();
        const auto& stage = battle->CurStage();
        if (level && stage && level->type == GameData::Level::Type::Quest) {
            LocalizationManager* lm = LocalizationManager::Instance();
            // A quest stage names its speaker through a text id built from its specialID: "abc"
            // looks up "abc_delivery_recipient". GetSubjectText then prefers the result to the
            // line's own speaker.
            const std::string id = stage->specialID + "_delivery_recipient";
            overrideSubject = lm ? lm->GetLocalText(id) : id;
        }
    }
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, 0.2f);
    // Set before the line is handed over, because showing a line can already press its choice, and
    // a chain choice reads this flag to decide where the next line comes from.
    customDialogue = custom;
    setCurDialogue(std::move(dialogue));
}

// A line without a body or a speaker shows no text, but ShowLine still runs its steps and item
// changes, and its choices can still be pressed.
bool UIDialogueController::IsHiddenLine(const Dialogue& dialogue) const {
    return dialogue.Body().empty() || dialogue.subjectRaw.empty();
}

void UIDialogueController::setCurDialogue(DialoguePtr dialogue) {
    // Setting the line that is already current does nothing, so its steps and item changes do not
    // run twice. A null gets past this test and clears the current line.
    if (dialogue && dialogue == curDialogue_) return;
    curDialogue_ = std::move(dialogue);
    pendingNext_ = false;
    if (!curDialogue_) return;
    skipTimeChecking = false;
    ResetStatus();
    if (engine::Text* t = body.get()) t->setResizeTextForBestFit(false);
    // The automatic flag and the delayed press belong to the previous line. They are cleared
    // before ShowLine because the new line's own steps may set both; clearing them afterwards
    // would undo that.
    isAuto = false;
    engine::Tweens::Kill(kDelayId);
    ShowLine();
}

void UIDialogueController::ShowLine() {
    DialoguePtr line = curDialogue_;  // a step may show another line meanwhile
    CheckDialogueFlows(line->flows);
    // If a step brought up another line, a nested ShowLine has already displayed it. Going on
    // would put the older text over it and apply the older line's item changes.
    if (line != curDialogue_) return;
    ApplyInventoryChanges(*line);

    if (IsHiddenLine(*line)) {
        line->isHidden = true;
        // A hidden line enables the component too: OnEnable leaves the CLOSED state, and without
        // that the press that moves past this line would be refused.
        setEnabled(true);
        engine::Transform* clicker = ButtonClicker();
        engine::GameObject* box = container.get();
        // The click area moves out to the container's parent, because the container is switched
        // off next and would take its children with it.
        if (clicker && box && box->transform()->parent()) {
            clicker->SetParent(box->transform()->parent(), false);
            clicker->SetAsFirstSibling();
            clicker->setLocalPosition({0.0f, 0.0f, 0.0f});
        }
        // When the container is this very object it stays active, since switching it off would
        // also disable the controller that has to carry on.
        if (box && box != gameObject()) box->SetActive(false);
        for (auto* b : {&giftButton, &receiveButton, &feedButton, &getButton}) SetActive(*b, false);
        PressPendingNext();
        return;
    }
    // The reverse of the hidden case: the click area returns to the container, which may still be
    // off from a hidden line before this one.
    if (engine::Transform* clicker = ButtonClicker();
        clicker && container && container.get() != gameObject()) {
        clicker->SetParent(container->transform(), false);
        clicker->SetAsFirstSibling();
        clicker->setLocalPosition({0.0f, 0.0f, 0.0f});
        container->SetActive(true);
    }
    // SetupSpeaker returns early for the hero without touching these two, so they are cleared
    // here; otherwise the hero's line could be treated as the previous pet's.
    pet = false;
    npcName.clear();
    if (Global::showLog)
        engine::Log::Info("subject raw: " + line->subjectRaw + ": " + line->name + ": " + line->subjectRaw +
                          ": " + line->subject);

    // Has to come before the texts and the portrait test: it sets pet and npcName, which
    // GetSubjectText and GetBodyText read, and the icon sprite tested below.
    SetupSpeaker(*line);
    if (engine::Text* t = subject.get()) t->setText(GetSubjectText(*line));
    const bool hero = IsHeroSpeaker(line->subjectRaw);
    // The hero counts as having a portrait although SetupSpeaker clears the sprite, so iconParent
    // stays on for the hero's lines. For others the sprite decides, and with neither portrait nor
    // name emptyParent takes over.
    const bool hasPortrait = hero || (icon && icon->sprite() != nullptr);
    const bool hasName = subject && !subject->text().empty();
    SetActive(iconParent, hasPortrait);
    SetActive(subjectParent, hasPortrait || hasName);
    SetActive(emptyParent, !hasPortrait && !hasName);

    if (engine::Text* t = body.get()) t->setText(GetBodyText(*line));
    // Remembers the frame in which the text was set; LateUpdate measures its rows in a later
    // frame.
    fitFrame_ = engine::Time::frameCount();

    int usable = 0;
    for (const auto& c : line->choices)
        if (c && c->canUse) ++usable;
    // Only surplus buttons are switched off here; none is switched on. With three buttons and a
    // line whose second choice is unusable, button 1 goes off while 0 and 2 are left as they are.
    // A line with a single usable choice is moved on by NextButtonClicked instead.
    if (usable > 1)
        for (std::size_t i = 0; i < choiceBtns.size(); ++i) {
            const bool ok = i < line->choices.size() && line->choices[i] && line->choices[i]->canUse;
            if (!ok) SetActive(choiceBtns[i], false);
        }

    SetupBond();
    // The steps have run by now, so isAuto already tells whether the player may press on or has to
    // wait.
    SetActive(nextIcon, !isAuto);
    SetActive(waitIcon, isAuto);
    setEnabled(true);
    // Comes after enabling, as the press would be refused while the state is still CLOSED.
    PressPendingNext();
}

void UIDialogueController::PressPendingNext() {
    if (!pendingNext_) return;
    // Lowered before the press, because the press may show another line that raises the flag for
    // itself.
    pendingNext_ = false;
    PressChoice0();
}

void UIDialogueController::SetupSpeaker(const Dialogue& dialogue) {
    dateable_ = false;
    love_ = 0.0f;
    // All four start as allowed and only the town's checks can withdraw them. The hero, an unknown
    // speaker and a speaker in battle therefore keep them all true.
    canGift_ = canReceive_ = canFeed_ = canGet_ = true;
    if (IsHeroSpeaker(dialogue.subjectRaw)) {
        SetPortrait(std::string());
        return;
    }
    npcName = LastPiece(dialogue.subjectRaw);
    NPCController* figure = NPCController::GetNPC(npcName, false);
    if (!figure) {
        engine::Log::Warning("UI_DIALOGUE: Cannot find NPC of such id: " + npcName);
        figure = NPCController::battleNPC();
    }
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    CharData::NPCPtr data = chars ? chars->GetNPCDataByPrefabID(npcName) : nullptr;
    // The speaker text is tried as a prefab id first and then through the catalogue's other
    // lookup.
    if (!data && chars) data = chars->GetNPCData(npcName);
    // Set before the return below, so a speaker in battle still gets a picture while affection and
    // the town's checks are skipped.
    SetPortrait(data ? data->prefabSettings.iconSpritePath : std::string());
    if (!figure || !data || MainState() == MainController::State::BATTLE) return;
    dateable_ = data->dateable.isDateable;
    pet = data->isPet;
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (slot)
        if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, data->prefabID)) love_ = save->love();
    if (VillageController* town = VillageController::Instance()) {
        canGift_ = town->CheckCanGift(figure, false);
        canReceive_ = town->CheckCanReceive(figure, false);
        canFeed_ = town->CheckCanFeed(figure, false);
        canGet_ = town->CheckCanGet(figure, false);
    }
    if (pet) Global::npcInteracted = data->prefabID;
}

void UIDialogueController::SetPortrait(const std::string& spritePath) {
    engine::Image* image = icon.get();
    if (!image) return;
    // An empty path clears the sprite, as a failed load does further down. The previous speaker's
    // picture therefore cannot remain, and ShowLine sees that there is no portrait.
    if (spritePath.empty()) {
        image->setSprite(nullptr);
        return;
    }
    // Catalogue texts only name pictures inside the bundle; a miss is logged by the load.
    if (Quillora::Resources::Load<engine::TextureAsset>(spritePath, CachedObjectTag::NONE))
        image->setSpriteKey(Quillora::Resources::KeyOf(spritePath));
    else
        image->setSprite(nullptr);
}

void UIDialogueController::ApplyInventoryChanges(const Dialogue& dialogue) {
    InitController* init = InitController::Instance();
    const ItemData* items = init ? init->curItemData().get() : nullptr;
    InventoryController* inventory = InventoryController::INVENTORY();
    if (!items || !inventory) return;
    // An entry is looked up by name and then, if that fails, through GetItemAll with the same
    // text. One found by neither is skipped without a message.
    auto find = [items](const std::string& name) {
        ItemData::ItemPtr item = items->GetItemAllByName(name);
        return item ? item : items->GetItemAll(name);
    };
    auto toast = [](const ItemData::Item& item, const char* title) {
        if (UIItemAcquired* banner = UIItemAcquired::Instance()) banner->Show(item, title);
    };
    // Takes a single unit of the item, whereas the lose list at the end removes by id without
    // giving an amount.
    for (const std::string& name : dialogue.inventory_remove)
        if (ItemData::ItemPtr item = find(name)) {
            inventory->Use(item->id, 1);
            toast(*item, "GAVE");
        }
    for (const std::string& name : dialogue.inventory_add)
        if (ItemData::ItemPtr item = find(name)) inventory->Add(item, false);
    // An item not held yet is added first, and one already equipped is left alone, so meeting the
    // same entry again does not equip it twice.
    for (const std::string& name : dialogue.inventory_equip)
        if (ItemData::ItemPtr item = find(name); item && !inventory->IsEquippedID(item->id)) {
            bool dualIsOn = false;
            if (!inventory->GetItem(item->id, false)) inventory->Add(item, false);
            inventory->Equip(item->id, dualIsOn);
        }
    for (const std::string& name : dialogue.inventory_lose)
        if (ItemData::ItemPtr item = find(name)) {
            inventory->Remove(item->id);
            toast(*item, "LOST");
        }
}

std::string UIDialogueController::GetSubjectText(const Dialogue& dialogue) const {
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    // The first match wins: a pet's given name, then the battle's override, then the hero's
    // profile name, then the localized speaker id. A pet without a name falls through to the later
    // cases.
    if (pet) {
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        if (slot && chars)
            if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npcName);
                save && !save->pet.petName.empty())
                return dialogue_text::TitleCase(save->pet.petName);
    }
    if (!overrideSubject.empty()) return overrideSubject;
    if (IsHeroSpeaker(dialogue.subjectRaw)) {
        // The hero's name is the player's, not a text id.
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        // Until the profile is ready the name is empty, and ShowLine then treats the line as
        // having no name.
        if (slot && slot->playerProfile && slot->playerProfile->isReady())
            return dialogue_text::TitleCase(slot->playerProfile->name);
        return {};
    }
    const std::string id = FirstBracketed(dialogue.subjectRaw);
    if (id.empty()) return {};
    LocalizationManager* lm = LocalizationManager::Instance();
    std::string text = lm ? lm->GetLocalText(id) : id;
    if (text.find("???") != std::string::npos) return "???";
    return text;
}

std::string UIDialogueController::GetBodyText(const Dialogue& dialogue) const {
    if (dialogue.Body().empty() || dialogue._bodyId.empty()) return {};
    LocalizationManager* lm = LocalizationManager::Instance();
    DialogueHandler* handler = DialogueHandler::Find();
    InitController* init = InitController::Instance();
    std::string text = lm ? lm->GetLocalText(dialogue._bodyId) : dialogue._bodyId;
    if (handler)
        text = handler->CheckForTags(text, dialogue.name, init ? init->CurGameData().get() : nullptr);
    // Names go in after CheckForTags, so that pass does not run over text a player typed.
    text = FilterPlayerName(text);
    if (pet) {
        MainController* main = MainController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        if (slot && chars)
            if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npcName))
                text = FilterPetName(text, save->pet.petName);
    }
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    DivisionController* divisions = DivisionController::Instance();
    GameData::WorldPtr world = main ? main->CurrentWorld() : nullptr;
    // Division ids count from 1 and the names from 0, so with three names id 3 reads entry 2,
    // while ids 0 and 4 are skipped before the array is touched. The placeholder is filled in only
    // in this one world.
    if (slot && divisions && slot->divisionID >= 1 && world && world->worldID == "headquarters_lobby" &&
        static_cast<std::size_t>(slot->divisionID) <= divisions->divisionNames.size()) {
        const std::string& id = divisions->divisionNames[static_cast<std::size_t>(slot->divisionID - 1)];
        // Ids 2 and 3 have their own colours; any other id that passed the range check takes the
        // first.
        const char* colourName =
            slot->divisionID == 2 ? "division_b" : (slot->divisionID == 3 ? "division_c" : "division_a");
        const engine::Color c = handler
                                    ? handler->GetTextColor(colourName, engine::Color{1.0f, 1.0f, 1.0f, 1.0f})
                                    : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        // Clamping keeps each channel within two hex digits. The colour 1, 0.5, 0 gives 255, 128
        // and 0, written as FF8000.
        auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        const std::string name = dialogue_text::TitleCase(lm ? lm->GetLocalText(id) : id);
        text = FilterDivisionName(text, fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(c.r),
                                                    byte(c.g), byte(c.b), name));
    }
    return text;
}

std::string UIDialogueController::FilterPlayerName(std::string_view text, bool* replaced) {
    if (replaced) *replaced = false;
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    // The hero tags always go: without a profile the word itself stands for the player.
    const bool named = slot && slot->playerProfile;
    // Brackets are stripped from the profile name, since it lands in text that may carry markup
    // and could otherwise open or close a tag.
    const std::string name = named ? dialogue_text::TitleCase(StripMarkup(slot->playerProfile->name)) : "";
    std::string out;
    // Splitting at the tags removes them and isolates the word between: "Hi
    // <hero>satchelier</hero>!" becomes "Hi ", "satchelier" and "!", and the middle piece is
    // swapped for the name. A piece has to match as a whole, so the same word inside a longer
    // untagged sentence stays.
    for (const std::string& piece :
         dialogue_text::Split(text, std::vector<std::string_view>{"<hero>", "</hero>"}, false)) {
        if (named && piece == "satchelier") {
            out += name;
            if (replaced) *replaced = true;
        } else {
            out += piece;
        }
    }
    return out;
}

std::string UIDialogueController::FilterPetName(std::string_view text, std::string_view petName) {
    const std::string name = dialogue_text::TitleCase(StripMarkup(petName));
    std::string out(text);
    // The search goes on behind the inserted name, so the loop ends even if a name contains the
    // placeholder. The 8 is the placeholder's length, and an empty pet name simply removes it.
    for (std::size_t at = out.find("PET-NAME"); at != std::string::npos;
         at = out.find("PET-NAME", at + name.size()))
        out.replace(at, 8, name);
    return out;
}

std::string UIDialogueController::FilterDivisionName(std::string_view text, std::string_view divisionName) {
    std::string out(text);
    // Unlike the pet's name this one is not stripped of brackets, because GetBodyText passes it
    // with a colour tag around it.
    const std::string name(divisionName);
    // Works as in FilterPetName, with 13 as the placeholder's length.
    for (std::size_t at = out.find("DIVISION-NAME"); at != std::string::npos;
         at = out.find("DIVISION-NAME", at + name.size()))
        out.replace(at, 13, name);
    return out;
}

// Measures a line once, in a frame after the one that set its text: set in frame 100, it is
// checked in 101 at the earliest. A fitFrame_ of -1 means nothing is waiting. setCurDialogue
// switches best fit off beforehand, so the rows are counted without the previous line's shrinking.
void UIDialogueController::LateUpdate() {
    // The text lays out once drawn; a line of more than three rows shrinks to fit.
    if (fitFrame_ < 0 || engine::Time::frameCount() <= fitFrame_) return;
    fitFrame_ = -1;
    engine::Text* t = body.get();
    if (!t || t->lineCount() <= 3) return;
    t->setResizeTextForBestFit(true);
    t->setResizeTextMinSize(15);
    t->setResizeTextMaxSize(40);
}

void UIDialogueController::CheckDialogueFlows(const std::vector<Dialogue::Flow>& flows) {
    if (!MainController::Instance() || flows.empty()) return;
    const std::vector<Dialogue::Flow> steps = flows;  // a step may change the line
    // "dialogue", "spawn" and "satchelier" are reserved targets; any other is taken as the id of a
    // figure. An NPC and an active enemy are looked up separately, so if both answer to the
    // target, both get the step. The remaining steps still run after one has changed the line.
    for (const Dialogue::Flow& flow : steps) {
        if (flow.target == "dialogue") {
            Flow_Dialogue(flow);
        } else if (flow.target == "spawn") {
            Flow_Spawn(flow);
        } else if (flow.target == "satchelier") {
            if (UIVillageController* hud = UIVillageController::Instance()) hud->Flow(flow);
        } else {
            if (NPCController* figure = NPCController::GetNPC(flow.target, false)) {
                UIVillageController* hud = UIVillageController::Instance();
                engine::Transform* content = hud && hud->scrollView ? hud->scrollView->content() : nullptr;
                if (MainState() != MainController::State::BATTLE && content) {
                    // The close sequence puts the first moved figure back in its house.
                    if (!flowChangedTransform) {
                        flowChangedTransform = engine::Ref<engine::Transform>(figure->transform());
                        flowChangedParent = engine::Ref<engine::Transform>(figure->transform()->parent());
                    }
                    figure->transform()->SetParent(content, true);
                }
                figure->Flow(flow);
            }
            if (EnemyController* enemy = EnemyController::GetActive(flow.target)) enemy->Flow(flow);
        }
    }
}

void UIDialogueController::Flow_Dialogue(const Dialogue::Flow& flow) {
    // Holds for any dialogue step, whatever its value: NextButtonClicked refuses manual presses
    // from now on, and the waiting icon replaces the next icon.
    isAuto = true;
    if (flow.value != "next") return;
    if (!flow.action) {
        // A line's steps run before the box is shown; a press made then would be refused and the
        // line would wait for ever, so it is made once the line is up.
        if (curState_ == State::CLOSED)
            pendingNext_ = true;
        else
            PressChoice0();
        return;
    }
    // The action is the delay in seconds, so "1.5" presses one and a half seconds later. Text that
    // is not a number schedules nothing.
    const auto seconds = ParseSeconds(*flow.action);
    if (!seconds) return;
    autoDelay = *seconds;
    engine::Tweens::DelayedCall(
        this, autoDelay, [this] { PressChoice0(); }, true)
        .SetId(kDelayId);
}

void UIDialogueController::Flow_Spawn(const Dialogue::Flow& flow) {
    if (flow.value != "npc" || !flow.action) return;
    const std::string& name = *flow.action;
    // Everything but a battle counts as town here, which settles the parent, the scale and whether
    // the figure is raised into the UI layer.
    const bool inTown = MainState() != MainController::State::BATTLE;
    UIVillageController* hud = UIVillageController::Instance();
    BattleController* battle = BattleController::Instance();
    engine::Transform* parent = nullptr;
    if (inTown && hud && hud->scrollView && hud->scrollView->content()) parent = hud->scrollView->content();
    if (!inTown && battle && battle->mainContainer) parent = battle->mainContainer->transform();
    const float scale = inTown ? 1.8f : 1.0f;

    NPCController* figure = NPCController::GetNPC(name, !inTown);
    // In battle a figure that already exists needs nothing more. In town it skips the creation and
    // goes straight to the sorting at the end.
    if (figure && !inTown) return;
    if (!figure) {
        InitController* init = InitController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        CharData::NPCPtr data = chars ? chars->GetNPCData(name) : nullptr;
        if (!data) return;
        const std::string path = "Prefabs/NPC/" + data->prefabPath;
        engine::GameObject* tmpl = Quillora::Resources::Load<engine::GameObject>(path, CachedObjectTag::NONE);
        if (!tmpl) {
            // Template loads are silent; the missing figure is a content slip worth one line.
            engine::Log::Warning("Asset not found : " + Quillora::Resources::KeyOf(path));
            return;
        }
        engine::GameObject* go = engine::Instantiate(tmpl, parent ? parent->gameObject() : nullptr);
        if (!go) return;
        // A new figure starts far from its parent's origin, so it does not stand in the scene
        // before something moves it into place.
        go->transform()->setLocalPosition({0.0f, 10000.0f, 0.0f});
        if (!flowChangedTransform) {
            flowChangedTransform = engine::Ref<engine::Transform>(go->transform());
            flowChangedParent = engine::Ref<engine::Transform>(parent);
        }
        go->transform()->setLocalScale({scale, scale, scale});
        go->setName(name);
        if (inTown) SetLayerRecursively(go, kUguiLayer);
        if (!inTown) return;
        figure = go->GetComponent<NPCController>();
        if (!figure) return;
    }
    // Reached for town figures only, both new and existing ones, since the battle cases have
    // returned by now.
    if (auto* skel = figure->GetComponentInChildren<engine::SkeletonRenderer>(true)) {
        skel->setSortingLayerName("UGUI");
        skel->setSortingOrder(910);
    }
}

void UIDialogueController::PressChoice0() {
    if (choiceBtns.empty() || !choiceBtns[0]) {
        // Without a button the press is made on the line itself.
        OnChoiceBtn(nullptr);
        return;
    }
    OnChoiceBtn(choiceBtns[0].get());
}

// Every press ends here, whether from a choice button, the next button, a step or a timer. It is
// refused while the box is closed or has no line. A button not in choiceBtns is ignored, and when
// that list is empty a null button stands for choice 0.
void UIDialogueController::OnChoiceBtn(engine::Button* button) {
    if (curState_ == State::CLOSED || !curDialogue_) return;
    int index = -1;
    for (std::size_t i = 0; i < choiceBtns.size(); ++i)
        if (choiceBtns[i].get() == button) index = static_cast<int>(i);
    if (index < 0 && !(button == nullptr && choiceBtns.empty())) return;
    if (index < 0) index = 0;
    // A result text is already up and the line's choice is spent, so the first button just closes
    // and the others do nothing.
    if (curState_ == State::RESULT) {
        if (index == 0) Close();
        return;
    }
    // This copy keeps the line alive. The choice below is a reference into it, and setCurDialogue
    // may replace curDialogue_ before this method has finished.
    DialoguePtr line = curDialogue_;
    if (index >= static_cast<int>(line->choices.size()) || !line->choices[static_cast<std::size_t>(index)])
        return;
    const Dialogue::Choice& choice = *line->choices[static_cast<std::size_t>(index)];
    DialogueHandler* handler = DialogueHandler::Find();
    auto apply = [handler](const std::vector<Dialogue::Cond>& changes) {
        if (handler) handler->ApplyVarChanges(changes);
    };
    // The choice's own changes come before a result is selected, and they count even for a choice
    // that merely closes. A result's changes are applied separately in the branches below.
    apply(choice.varChanges);
    if (choice.type == Dialogue::Choice::cType::none) {
        Close();
        return;
    }
    Dialogue::ResultPtr result = choice.Select();
    if (!result) {
        // The choice's changes are spent: waiting for another press would apply them again.
        engine::Log::Warning("The choice of line '" + line->name + "' has no usable result; the box closes");
        Close();
        return;
    }
    switch (choice.type) {
        case Dialogue::Choice::cType::dialogue:
            apply(result->varChanges);
            // A result body of "none", in any case, means there is nothing to show, so the box
            // closes instead of displaying the word.
            if (dialogue_text::ToLower(result->body) == "none") {
                Close();
                return;
            }
            if (engine::Text* t = body.get()) t->setText(result->body);
            setCurState(State::RESULT);
            return;
        case Dialogue::Choice::cType::chain:
            // Custom conversations take their next line from CustomDialogue by id and the
            // speaker's subject, not from the handler's tables.
            if (customDialogue) {
                CustomDialogue* reactions = CustomDialogue::Instance();
                if (reactions && reactions->OpenDialogueByID(result->body, line->subject))
                    setCurState(State::DIALOGUE);
                return;
            }
            if (DialoguePtr next = handler ? handler->GetDialogue(result->body, false) : nullptr) {
                apply(result->varChanges);
                // An opening line that carries actions is not shown from here: its type is left in
                // checkForDialogueAfter and the box closes.
                if (next->isInit && !next->actions.empty()) {
                    checkForDialogueAfter = next->type;
                    Close();
                    return;
                }
                setCurDialogue(next);
                setCurState(State::DIALOGUE);
                return;
            }
            engine::Log::Warning("CHAIN dialogue doesn't link to " + result->body);
            // A link that leads nowhere still applies the result's changes. The RESULT state then
            // lets the next press close the box, so the player is not stuck on this line.
            apply(result->varChanges);
            setCurState(State::RESULT);
            return;
        case Dialogue::Choice::cType::battle:
            apply(result->varChanges);
            // The line stays up in the RESULT state, and the next press of the first button closes
            // the box.
            setCurState(State::RESULT);
            return;
        case Dialogue::Choice::cType::none:
            return;
    }
}

void UIDialogueController::NextButtonClicked() {
    MainController* main = MainController::Instance();
    if (!enabled() || isAuto || !curDialogue_) {
        if (main) main->PlayAudio("ui_tap_unavailable", true);
        return;
    }
    int usable = 0;
    for (const auto& c : curDialogue_->choices)
        if (c && c->canUse) ++usable;
    // With several usable choices the player has to pick one of the choice buttons, so this press
    // just plays the refusing sound. In the RESULT state it passes whatever the number of choices,
    // since it closes the box.
    if (usable == 1 || curState_ == State::RESULT) {
        if (main) main->PlayAudio("ui_tap", true);
        PressChoice0();
    } else if (main) {
        main->PlayAudio("ui_tap_unavailable", true);
    }
}

void UIDialogueController::OnNPCShowHide(NPCController* npc) {
    (void)npc;  // the figure drops its own subscription when it reports
    --npcShowHideListener_;
    // The line moves on when the last awaited figure has reported: with a count of 2 the first
    // report leaves 1 and does nothing, and the second presses. Resetting to 0 keeps the counter
    // from going negative.
    if (npcShowHideListener_ <= 0) {
        npcShowHideListener_ = 0;
        PressChoice0();
    }
}

// Waiting for figures makes the line automatic, so a manual press cannot move past it before they
// have reported. A count of zero leaves isAuto as it was.
void UIDialogueController::setNpcShowHideListener(int count) {
    npcShowHideListener_ = count;
    if (count > 0) isAuto = true;
}

// The body is tested besides isHidden because a line's steps run before ShowLine sets that flag;
// during those steps an empty body is the only sign.
bool UIDialogueController::CanAddShowHideListener() const {
    return curDialogue_ && (curDialogue_->isHidden || curDialogue_->Body().empty());
}

void UIDialogueController::setCurState(State state) {
    if (state == curState_) return;
    // Stored before the work below: disabling the box calls OnDisable, which asks for CLOSED again
    // and has to be stopped by the check above.
    curState_ = state;
    MainController* main = MainController::Instance();
    switch (state) {
        case State::DIALOGUE:
            if (main) main->setCanSaveGameVar(false);
            break;
        case State::RESULT:
            break;
        case State::CLOSED: {
            for (const auto& b : choiceBtns) SetActive(b, false);
            canReset = true;
            localGiftClicked = false;
            DialogueList::setDialogueRunning(true);
            // Removing before adding leaves one subscription however many times the box has
            // closed, so OnClose does not run several times for one close.
            onClose.RemoveListener(this, &UIDialogueController::OnClose);
            onClose.AddListener(this, &UIDialogueController::OnClose);
            engine::Tweens::Kill(kDelayId);
            // Copied before the box is disabled, because disabling may run the close sequence at
            // once and put another line in place. The steps themselves run after the disable.
            const std::vector<Dialogue::Flow> endFlows =
                curDialogue_ ? curDialogue_->endFlows : std::vector<Dialogue::Flow>{};
            setEnabled(false);
            CheckDialogueFlows(endFlows);
            break;
        }
    }
}

// The whole trimmed text has to be an integer: "3" focuses on index 3, while "3a" and an empty
// text are ignored.
void UIDialogueController::GoToScene(std::string houseIndex) {
    const std::string_view text = dialogue_text::Trim(houseIndex);
    int index = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return;
    if (VillageController* town = VillageController::Instance()) town->FocusOnNPC(index, -1.0f, true);
}

void UIDialogueController::NPCInteract(std::string npc) {
    if (NPCController* figure = NPCController::GetNPC(npc, false)) figure->NPCClicked();
}

// Has no end of its own; OnDisable stops it. The wait is in real time, so the labels are refreshed
// about six times a second even when game time stands still.
engine::Routine UIDialogueController::CountDownRoutine() {
    while (true) {
        UpdateCountDownLabels();
        co_await engine::WaitForSecondsRealtime(0.15f);
    }
}

// The numbers follow the order of the rows in UpdateCountDownLabels: 0 receive, 1 gift, 2 feed, 3
// get. Changing one order without the other would ask the wrong question for a button. Without a
// town or an active NPC, everything is allowed.
bool UIDialogueController::TownAllows(int button, bool update) {
    VillageController* town = VillageController::Instance();
    NPCController* npc = activeNPC.get();
    if (!town || !npc) return true;
    switch (button) {
        case 0:
            return town->CheckCanReceive(npc, update);
        case 1:
            return town->CheckCanGift(npc, update);
        case 2:
            return town->CheckCanFeed(npc, update);
        default:
            return town->CheckCanGet(npc, update);
    }
}

void UIDialogueController::UpdateCountDownLabels() {
    LocalizationManager* lm = LocalizationManager::Instance();
    auto local = [lm](const char* id) { return lm ? lm->GetLocalText(id) : std::string(id); };
    struct Row {
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Text>* label;
        const char* caption;
        std::int64_t* next;
    };
    const Row rows[] = {
        {&receiveButton, &receiveCountDownLabel, "dialog_button_receive_text", &canReceiveDateTime},
        {&giftButton, &giftCountDownLabel, "dialog_button_gift_text", &canGiftDateTime},
        {&feedButton, &feedCountDownLabel, "dialog_button_feed_text", &canFeedDateTime},
        {&getButton, &getCountDownLabel, "dialog_button_receive_text", &canGetDateTime},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& row = rows[i];
        engine::Button* button = row.button->get();
        engine::Text* label = row.label->get();
        if (!button || !button->gameObject()->activeInHierarchy()) continue;
        if (label) {
            // The plain caption is written on every pass and a countdown replaces it below, so a
            // button that has become available gets its caption back without further bookkeeping.
            label->setFontSize(kCaptionSize);
            label->setText(local(row.caption));
        }
        // The receive button counts down only for an NPC that has a gift to give at all.
        const bool counts = i != 0 || HasGiftToGive(npcName);
        if (label && !button->interactable() && counts) {
            label->setFontSize(kCountDownSize);
            // The next time comes from a saved stamp, so it may lie at either end of the range.
            const std::int64_t left = engine::SatSub(*row.next, DateTime::UtcNow().ToUnixMs());
            // Milliseconds become ticks: 90000 left gives a span of a minute and a half. A time
            // already past shows "00" with the unit for seconds until the town's check releases
            // the button.
            label->setText(left <= 0 ? "00" + local("count_down_timer_second")
                                     : ScHelper::LocalizedTimeSpanToString(
                                           TimeSpan(engine::SatMul(left, TimeSpan::TicksPerMillisecond)), 0));
        }
        // The label above went by the old state, so a button released here shows its caption from
        // the next pass on, about 0.15 seconds later.
        const bool allowed = TownAllows(i, false);
        if (allowed != button->interactable()) button->setInteractable(allowed);
    }
}
