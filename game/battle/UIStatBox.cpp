/*
 * Binds one stat row's widgets, paints its figures and passes input to the panel. Awake finds
 * unbound parts and attaches the listeners; SetType stores the type that OnClick and OnMouseDown
 * send along, so it has to run before a click can name its stat. Buying is left to
 * UIResult_StatUp::OnStatBtn, which comes back to SetType and SetBtnsActive through UpdatePanel. A
 * release on a disabled plus shakes the texts instead.
 */
#include "game/battle/UIStatBox.h"

#include "engine/tween/Tweens.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UIResult_StatUp.h"
#include "game/frame/LocalizationManager.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"

void UIStatBox::Awake() {
    // The row's parts by child name, when the template did not bind them.
    auto find = [this]<class T>(engine::Ref<T>& ref, const char* path) {
        // A reference that is already bound wins over the search by name.
        if (ref) return;
        if (engine::Transform* t = transform()->Find(path))
            ref = engine::Ref<T>(t->gameObject()->template GetComponentInChildren<T>(true));
    };
    find(plusBtn, "plus");
    find(value, "current");
    find(valueReq, "required");
    engine::Ref<UIStatBox> self(this);
    for (engine::Button* b : {plusBtn.get(), iconBtn.get()}) {
        if (!b) continue;
        engine::Ref<engine::Button> ref(b);
        b->onClick().AddListener(this, [self, ref] {
            if (UIStatBox* s = self.get()) s->OnClick(ref.get());
        });
    }
    // The release reaches the plus whatever its interactable state, so an unaffordable press can shake.
    if (engine::Button* plus = plusBtn.get())
        if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(plus)) {
            engine::Ref<engine::Button> ref(plus);
            trigger->onClickUp.AddListener(this, [self, ref] {
                if (UIStatBox* s = self.get()) s->OnMouseUp(ref.get());
            });
        }
    if (engine::Button* icon = iconBtn.get()) {
        engine::Ref<engine::Button> ref(icon);
        // OnClick ignores any source but the plus, so this second listener is what makes an icon
        // click select the row.
        icon->onClick().AddListener(this, [self, ref] {
            if (UIStatBox* s = self.get()) s->OnMouseDown(ref.get());
        });
    }
}

void UIStatBox::SetType(const std::string& type) {
    // Stored before the early returns, so the type is kept even when there are no stats to show.
    statType = type;
    LocalizationManager* lm = Lm();
    if (engine::Text* t = title.get())
        t->setText(lm ? lm->GetLocalText(type + "_display") : type + "_display");
    PlayerController* knight = PlayerController::Instance();
    const auto& stats = knight ? knight->charStats() : nullptr;
    if (!stats) return;
    int total = 0, cost = 0, color = 0;
    if (type == "STR") {
        // The price shown comes from the stats object, while the panel judges affordability with
        // its own Cost, so the two must agree for the text colour to fit the number.
        total = stats->STR(), cost = stats->addCondSTR(), color = 0;
    } else if (type == "AGI") {
        total = stats->AGI(), cost = stats->addCondAGI(), color = 1;
    } else if (type == "INT") {
        total = stats->INT(), cost = stats->addCondINT(), color = 2;
    } else if (type == "VIT") {
        total = stats->VIT(), cost = stats->addCondVIT(), color = 3;
    } else {
        return;
    }
    if (engine::Text* v = value.get()) v->setText(std::to_string(total));
    if (engine::Text* r = valueReq.get())
        r->setText(std::to_string(cost) + " " +
                   LocalizationManager::GetPluralText(static_cast<float>(cost), "stat_panel_pt", false));
    // colors may hold fewer than four entries; the background then stays as it is.
    if (engine::Image* bg = iconBg.get(); bg && color < static_cast<int>(colors.size()))
        bg->setSpriteKey(colors[static_cast<std::size_t>(color)]);
}

void UIStatBox::SetBtnsActive(bool active) {
    if (engine::Button* b = plusBtn.get()) b->setInteractable(active);
}

void UIStatBox::OnClick(engine::Button* source) {
    if (source && source == plusBtn.get())
        if (UIResult_StatUp* panel = UIResult_StatUp::Instance()) panel->OnStatBtn(source, statType);
}

void UIStatBox::OnMouseDown(engine::Button* source) {
    if (UIResult_StatUp* panel = UIResult_StatUp::Instance()) panel->OnStatIconManual(source, statType);
}

void UIStatBox::OnMouseUp(engine::Button* source) {
    // A press on an enabled plus is served by OnClick, so its release ends here.
    if (!source || source->interactable() || source->gameObject()->name() != "plus") return;
    UIResult_StatUp* panel = UIResult_StatUp::Instance();
    engine::Text* points = panel ? panel->pointDisplay.get() : nullptr;
    for (engine::Text* t : {points, valueReq.get()}) {
        if (!t) continue;
        // A running shake is stopped and the text put back to its rest position, or a quick second
        // press would start from a displaced spot.
        engine::Tweens::KillTarget(t->transform());
        t->transform()->setLocalPosition(t == points ? engine::Vector3{0.0f, -5.0f, 0.0f}
                                                     : engine::Vector3{});
        engine::Tweens::PunchLocalPosition(t->transform(), {15.0f, 0.0f, 0.0f}, 0.5f, 10, 1.0f);
    }
}
