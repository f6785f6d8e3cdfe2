/*
 * Lets the player buy stat increases with free points and writes the resulting totals to the save
 * slot. ResetPanel builds the boxes, OnEnable loads the balance into tempStatPoint, and
 * UpdatePanel repaints from that balance and the knight's stats. A purchase changes the knight's
 * added counts at once and records its price in the row's own tempStatPoint, which OnBtnReset uses
 * to undo it. Close copies the totals to the slot, clears both balances and leaves either through
 * the result screen's state or, for the innkeeper, through the popups.
 */
#include "game/battle/UIResult_StatUp.h"

#include <array>
#include <cmath>

#include "engine/registry/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResultController.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/Yielders.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/PopupManager.h"

namespace {
constexpr std::array<const char*, 4> kStats = {"STR", "AGI", "INT", "VIT"};

std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

// Cost of the point that takes a stat from n added points to n + 1.
int CostAt(int n) {
    // The first point costs 1, the next ten cost 2 each, then the price rises by 1 every ten
    // points: n = 0 gives floor(1.9) = 1, n = 1 gives 2, n = 10 gives floor(2.9) = 2 and n = 11
    // gives 3.
    return static_cast<int>(std::floor(static_cast<float>(n - 1) / 10.0f + 2.0f));
}

bool InStatUp() {
    UIResultController* result = UIResultController::Instance();
    return result && result->CurState() == UIResultController::State::STAT_UP;
}
}  // namespace

// Hands out a pointer into the knight's live stats, so a write through it takes effect before the
// panel is confirmed. Callers must handle null, which comes back without a knight, without stats
// or for an unknown type.
int* UIResult_StatUp::Added(std::string_view statType) {
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return nullptr;
    if (statType == "STR") return &stats->addSTR;
    if (statType == "AGI") return &stats->addAGI;
    if (statType == "INT") return &stats->addINT;
    if (statType == "VIT") return &stats->addVIT;
    return nullptr;
}

int UIResult_StatUp::Cost(std::string_view statType) {
    const int* added = Added(statType);
    return added ? CostAt(*added) : 0;
}

int UIResult_StatUp::FreePoints() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    const int level = slot ? slot->level : 0;
    return PlayerController::GetTotalStatPoints(level) - PlayerController::GetUsedStatPoints();
}

UIStatBox* UIResult_StatUp::Box(std::string_view statType) {
    if (statType == "STR") return statSTR.get();
    if (statType == "AGI") return statAGI.get();
    if (statType == "INT") return statINT.get();
    if (statType == "VIT") return statVIT.get();
    return nullptr;
}

void UIResult_StatUp::Awake() {
    engine::Ref<UIResult_StatUp> self(this);
    if (engine::Button* ok = btnOK.get())
        ok->onClick().AddListener(this, [self] {
            if (UIResult_StatUp* s = self.get()) s->OnBtnOK();
        });
    if (engine::Button* reset = btnReset.get())
        reset->onClick().AddListener(this, [self] {
            if (UIResult_StatUp* s = self.get()) s->OnBtnReset();
        });
}

void UIResult_StatUp::ResetPanel() {
    engine::Transform* container = statBoxContainer.get();
    UIStatBox* prefab = statBoxPrefab.get();
    // statSTR stands for the whole set: it is assigned last, so once it is bound the other three
    // have been made too and a later call builds no second set.
    if (!statSTR && prefab && container) {
        struct Made {
            const char* name;
            const char* info;
            float factor;
            engine::Ref<UIStatBox>* slot;
        };
        // With the default offset of 193 the boxes sit at x = 193, 0, -193 and -386, so STR, made
        // last, is leftmost.
        const std::array<Made, 4> made = {{{"VIT", INFO_VIT, 1.0f, &statVIT},
                                           {"INT", INFO_INT, 0.0f, &statINT},
                                           {"AGI", INFO_AGI, -1.0f, &statAGI},
                                           {"STR", INFO_STR, -2.0f, &statSTR}}};
        for (const Made& m : made) {
            UIStatBox* box = engine::Instantiate(prefab, container->gameObject());
            box->gameObject()->SetActive(true);
            box->gameObject()->setName(m.name);
            box->transform()->setLocalScale({1.0f, 1.0f, 1.0f});
            box->transform()->setLocalPosition(statBoxOffset * m.factor);
            box->info = m.info;
            *m.slot = engine::Ref<UIStatBox>(box);
            // The cover is parented after VIT, INT and AGI and before STR, so reordering the table
            // changes which boxes are added ahead of it.
            if (std::string_view(m.name) == "AGI")
                if (engine::Image* cover = blackcover.get()) cover->transform()->SetParent(container, false);
        }
    }
    if (engine::Transform* marker = statSelected.get()) {
        if (container) marker->SetParent(container, false);
        marker->gameObject()->SetActive(true);
    }
    for (const char* s : kStats)
        if (UIStatBox* box = Box(s)) box->SetBtnsActive(true);
    clickedStatUp = false;
    if (engine::Button* reset = btnReset.get()) reset->gameObject()->SetActive(false);
    if (engine::Button* ok = btnOK.get()) engine::Tweens::KillTarget(ok->transform());
}

void UIResult_StatUp::OnEnable() {
    Singleton<UIResult_StatUp>::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    // The balance has to be set before UpdatePanel, which compares it with each price.
    tempStatPoint = FreePoints();
    PopupManager* popups = PopupManager::Instance();
    // This flag lets OnStatBtn work outside the STAT_UP state and decides in Close which way the
    // panel exits.
    innkeeperReset = popups && popups->IsPopupInQueue("Innkeeper");
    if (innkeeperReset)
        if (engine::GameObject* b = banner.get()) b->SetActive(false);
    UpdatePanel();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (slot && !slot->tut_result) StartRoutine(Tutorial());
    OnStatIconManual(statSTR ? statSTR->iconBtn.get() : nullptr, "STR");
}

void UIResult_StatUp::OnDisable() {
    if (engine::Image* cover = blackcover.get()) cover->setAlpha(0.0f);
}

void UIResult_StatUp::UpdatePanel() {
    if (engine::Text* t = pointTitle.get())
        t->setText(LocalizationManager::GetPluralText(static_cast<float>(tempStatPoint), "stat_panel_points", false));
    if (engine::Text* t = pointDisplay.get()) t->setText(std::to_string(tempStatPoint));
    for (const char* s : kStats) {
        UIStatBox* box = Box(s);
        if (!box) continue;
        box->SetType(s);
        const int cost = Cost(s);
        const bool can = cost > 0 && cost <= tempStatPoint;
        if (engine::Text* req = box->valueReq.get()) req->setColor(can ? valueEnough : valueNotEnough);
        box->SetBtnsActive(can);
    }
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // A player who has confirmed the panel before may do so again without buying; otherwise a
    // purchase must come first.
    const bool okOpen = (slot && slot->tut_result) || clickedStatUp;
    if (engine::Button* ok = btnOK.get()) ok->setInteractable(okOpen);
    if (okOpen)
        if (UITooltipChild* tip = statsTooltip2.get()) tip->gameObject()->SetActive(false);
}

void UIResult_StatUp::OnStatIconManual(engine::Button* source, const std::string& statType) {
    static constexpr std::array<std::pair<const char*, const char*>, 4> kTexts = {{
        {"stat_panel_str", INFO_STR},
        {"stat_panel_agi", INFO_AGI},
        {"stat_panel_int", INFO_INT},
        {"stat_panel_vit", INFO_VIT},
    }};
    // kTexts is read with the index found in kStats, so both tables must keep the same order. An
    // unknown type leaves the previous texts in place.
    for (std::size_t i = 0; i < kStats.size(); ++i) {
        if (statType != kStats[i]) continue;
        if (engine::Text* t = statTitle.get()) t->setText(Local(kTexts[i].first));
        if (engine::Text* t = statDesc.get()) t->setText(Local(kTexts[i].second));
    }
    UIStatBox* box = Box(statType);
    if (!box && source) box = source->GetComponentInParent<UIStatBox>();
    if (engine::Transform* marker = statSelected.get(); marker && box) {
        engine::Vector3 p = marker->localPosition();
        marker->setLocalPosition({box->transform()->localPosition().x, p.y, p.z});
    }
}

void UIResult_StatUp::OnStatBtn(engine::Button* source, const std::string& statType) {
    if (!(InStatUp() || innkeeperReset) || tempStatPoint <= 0) return;
    OnStatIconManual(source, statType);
    int* added = Added(statType);
    UIStatBox* box = Box(statType);
    if (!added) return;
    // The price is taken before the increment, since CostAt expects the count already owned. With
    // 10 added and 5 points free, this buy costs 2 and leaves 3; the next, at 11, costs 3 and
    // leaves 0.
    const int cost = CostAt(*added);
    if (tempStatPoint < cost) return;
    *added += 1;
    // The row counts points spent, not increases bought: after those two buys it has grown by 5.
    if (box) box->tempStatPoint += cost;
    if (PlayerController* knight = PlayerController::Instance())
        if (const auto& stats = knight->charStats()) stats->statsChanged = true;
    if (UIResultController* result = UIResultController::Instance()) result->PlayAudio("stats_allocation_confirm");
    clickedStatUp = true;
    tempStatPoint -= cost;
    if (engine::Button* reset = btnReset.get()) reset->gameObject()->SetActive(true);
    // Runs last because it reads the new balance, the new count and clickedStatUp.
    UpdatePanel();
}

void UIResult_StatUp::OnStatBtn_minus(engine::Button* source, const std::string& statType) {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (!InStatUp() || !slot || !slot->tut_result) return;
    OnStatIconManual(source, statType);
    UpdatePanel();
}

void UIResult_StatUp::OnBtnReset() {
    for (const char* s : kStats) {
        int* added = Added(s);
        UIStatBox* box = Box(s);
        if (!added || !box) continue;
        // Only what this visit bought goes back: the box's count bounds the refund.
        while (*added > 0 && box->tempStatPoint > 0) {
            *added -= 1;
            // Decrementing first makes CostAt return the price paid for the point being removed.
            // From 12 added with 5 spent here, the loop refunds CostAt(11) = 3, then CostAt(10) =
            // 2, and stops at 10.
            const int cost = CostAt(*added);
            box->tempStatPoint -= cost;
            tempStatPoint += cost;
        }
    }
    if (PlayerController* knight = PlayerController::Instance())
        if (const auto& stats = knight->charStats()) stats->statsChanged = true;
    UpdatePanel();
    if (engine::Button* reset = btnReset.get()) reset->gameObject()->SetActive(false);
}

void UIResult_StatUp::OnBtnOK() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // The same test as in UpdatePanel, repeated so the handler does not depend on the button's
    // state.
    if (!((slot && slot->tut_result) || clickedStatUp)) return;
    if (UIResultController* result = UIResultController::Instance()) result->PlayAudio("LevelUp_UI_ConfirmPoint");
    UpdatePanel();
    Close();
    if (slot) slot->tut_result = true;
}

void UIResult_StatUp::Close() {
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    PlayerController* knight = PlayerController::Instance();
    // The slot receives the totals from STR() and its siblings, not the added counts, and has them
    // before SaveGame is called below.
    if (const auto& stats = knight ? knight->charStats() : nullptr; stats && slot) {
        slot->STR = stats->STR();
        slot->AGI = stats->AGI();
        slot->INT = stats->INT();
        slot->VIT = stats->VIT();
    }
    tempStatPoint = 0;
    // With the row counts cleared, a reset in a later visit cannot refund what was confirmed here.
    for (const char* s : kStats)
        if (UIStatBox* box = Box(s)) box->tempStatPoint = 0;
    if (!innkeeperReset) {
        if (UIResultController* result = UIResultController::Instance())
            result->setCurState(UIResultController::State::CLOSED);
        return;
    }
    if (MainController* main = MAIN_GAME()) main->SaveGame(false, false);
    if (PopupManager* popups = PopupManager::Instance()) popups->OpenPreviousPopup(true, false);
}

// Refunds added points whichever visit bought them, since the loop ignores the rows' counts: 12
// added points in one stat return 3 + 10 * 2 + 1 = 24. The new totals go straight to the slot and
// the panel is not repainted. A later OnEnable replaces the summed balance with FreePoints().
void UIResult_StatUp::FullResetStats() {
    for (const char* s : kStats) {
        int* added = Added(s);
        if (!added) continue;
        while (*added > 0) {
            *added -= 1;
            tempStatPoint += CostAt(*added);
        }
    }
    PlayerController* knight = PlayerController::Instance();
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (const auto& stats = knight ? knight->charStats() : nullptr; stats && slot) {
        stats->statsChanged = true;
        slot->STR = stats->STR();
        slot->AGI = stats->AGI();
        slot->INT = stats->INT();
        slot->VIT = stats->VIT();
    }
}

engine::Routine UIResult_StatUp::Tutorial() {
    // Hidden during the first delay and shown again below; UpdatePanel hides it once OK opens.
    if (UITooltipChild* tip = statsTooltip2.get()) tip->gameObject()->SetActive(false);
    co_await Yielders::Get(0.5f);
    OnStatIconManual(statSTR ? statSTR->iconBtn.get() : nullptr, "STR");
    if (UITooltipChild* tip = statsTooltip2.get()) {
        tip->gameObject()->SetActive(true);
        tip->Display(Local("stat_panel_tut_tool_tips"), {-286.0f, -370.0f, 0.0f}, UITooltipChild::DisplayDir::TOP,
                     false);
        tip->ShowByScale(true, true);
        tip->BounceContent(-20.0f);
    }
    co_await Yielders::Get(1.0f);
    if (tempStatPoint > 0) co_await Yielders::Get(0.5f);
}
