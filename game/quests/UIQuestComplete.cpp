/*
 * Shows completed quests as a row of boxes on one panel and slides that panel by one box per tap.
 * Setup builds the row and resets index_, OnTap advances it, and the tap after the last quest runs
 * Finish, which hands over to the battle result or the quest board. The rewards list follows
 * index_ through CurrentQuest.
 */
#include "game/quests/UIQuestComplete.h"

#include "engine/core/Log.h"
#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/battle/BattleController.h"
#include "game/frame/Global.h"
#include "game/frame/MainController.h"
#include "game/presentation/PopupManager.h"

namespace {
constexpr const char* kBoardPopup = "Quest Selection";
}  // namespace

// Distance between neighbouring boxes. Setup and OnTap must use the same value, or the slides
// would stop between boxes.
float UIQuestComplete::Step() const {
    MainController* main = MAIN_GAME();
    return main ? main->hideX : 576.0f;
}

bool UIQuestComplete::Setup(std::vector<std::shared_ptr<Quest>> quests) {
    // Removes every child of the panel, so the box template must not be one of them.
    DestroyBoxes();
    quests_.clear();
    for (auto& q : quests)
        if (q) quests_.push_back(std::move(q));
    index_ = 0;
    engine::RectTransform* panel = content.get();
    UIQuestBox* templateBox = questObj.get();
    if (quests_.empty()) return false;
    if (!panel || !templateBox) {
        engine::Log::Warning("Quest carousel: no panel or box template; the completed quests are not shown");
        return false;
    }
    const float step = Step();
    for (std::size_t i = 0; i < quests_.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(templateBox->gameObject(), panel->gameObject());
        if (!copy) continue;
        copy->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
        // With a step of 576 the boxes stand at 0, 576 and 1152, and OnTap moves the panel to -576
        // and then -1152 to bring each into view. Using i keeps the places right even if a copy
        // failed.
        copy->transform()->setLocalPosition({step * static_cast<float>(i), 0.0f, 0.0f});
        copy->SetActive(true);
        if (UIQuestBox* box = copy->GetComponent<UIQuestBox>())
            box->UpdateThis(quests_[i], CachedObjectTag::QUEST);
    }
    // A slide still running from the previous set would pull the panel away from the zero position
    // set below.
    engine::Tweens::KillTarget(panel);
    const engine::Vector3 p = panel->localPosition();
    panel->setLocalPosition({0.0f, p.y, p.z});
    panel->gameObject()->SetActive(true);
    ShowRewards();
    setEnabled(true);
    return true;
}

std::shared_ptr<Quest> UIQuestComplete::CurrentQuest() const {
    return index_ >= 0 && index_ < static_cast<int>(quests_.size())
               ? quests_[static_cast<std::size_t>(index_)]
               : nullptr;
}

void UIQuestComplete::ShowRewards() {
    UIQuestRewards* list = rewards.get();
    if (!list) return;
    if (std::shared_ptr<Quest> q = CurrentQuest()) {
        list->Show(*q);
        list->setEnabled(true);
    }
}

void UIQuestComplete::OnTap() {
    // Finish empties the list, so further taps cannot finish twice.
    if (quests_.empty()) return;
    ++index_;
    if (index_ >= static_cast<int>(quests_.size())) {
        Finish();
        return;
    }
    if (engine::RectTransform* panel = content.get()) {
        // The target is computed from index_, not from where the panel is now, so quick taps that
        // cut a slide short still land on the right box. Unscaled time keeps the slide moving
        // while the game is paused.
        engine::Tweens::KillTarget(panel);
        engine::Tweens::LocalMoveX(panel, -Step() * static_cast<float>(index_), kSlideTime)
            .SetEase(engine::Ease::OutBack)
            .SetUnscaled();
    }
    ShowRewards();
}

void UIQuestComplete::Finish() {
    quests_.clear();
    index_ = 0;
    setEnabled(false);
    MainController* main = MAIN_GAME();
    // During a battle the result flow continues instead, and the board stays closed even if no
    // BattleController exists.
    if (main && main->CurState() == MainController::State::BATTLE) {
        if (BattleController* battle = BattleController::Instance())
            battle->setCurState(BattleController::State::RESULT_FINAL);
        return;
    }
    // Set before the popup opens, so the board can read it while opening.
    Global::questOpenType = kBoardOpenType;
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPopup(kBoardPopup);
}

void UIQuestComplete::DestroyBoxes() {
    engine::RectTransform* panel = content.get();
    if (!panel) return;
    engine::Tweens::KillTarget(panel);
    // Runs backwards because detaching a child shortens the list; going forwards would skip every
    // second one.
    for (int i = panel->childCount() - 1; i >= 0; --i)
        if (engine::Transform* child = panel->GetChild(i)) {
            // Out of the list at once: its layout and the next fill never see a dying row.
            child->SetParent(nullptr, false);
            engine::Object::Destroy(child->gameObject());
        }
}

void UIQuestComplete::OnDisable() {
    UIObjectBase::OnDisable();
    DestroyBoxes();
    if (UIQuestRewards* list = rewards.get()) {
        list->Clear();
        list->setEnabled(false);
    }
}
