/*
 * Runs one popup for three kinds of name: the knight's at registration, a new one for the
 * division, and a pet's. Setup picks the kind, and currentType then steers editing, confirming and
 * closing. Typed text passes through CleanName, and its length decides whether the confirm button
 * is on. A pet name is saved on confirming, a division name after the server accepts it, and a
 * registration name already when editing ends. A confirmed name closes the popup after a short
 * delay through PopupManager.
 */
#include "game/presentation/UIPlayerName.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Utf8.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/CachedObject.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/playerdata/PlayerProfile.h"
#include "game/playerdata/SaveSlot.h"
#include "game/presentation/ButtonEventExtensionTrigger.h"
#include "game/presentation/PopupManager.h"
#include "game/services/NativeMessageController.h"
#include "game/town/NPCController.h"
#include "game/town/VillageController.h"

namespace {
// Seconds between an accepted name and the closing of the popup.
constexpr float kCloseDelay = 0.6f;
constexpr float kKeyboardLift = 210.0f;
// The route whose first completed stage marks a started game.
constexpr const char* kFirstRoute = "Floret Lane";

void ShowMessage(const std::string& titleId, const std::string& descId, const std::string& buttonId) {
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Player name: no message panel in the scene.");
        return;
    }
    LocalizationManager* lm = CachedObject::Lm();
    NativeMessageInfo info;
    info.title = lm->GetLocalText(titleId);
    info.description = lm->GetLocalText(descId);
    info.labels = {lm->GetLocalText(buttonId)};
    messages->Show(std::move(info));
}

// Without a message panel yes never runs, so the step that needed confirming is not taken.
void ShowDialog(std::string title, std::string desc, std::function<void()> yes) {
    NativeMessageController* messages = NativeMessageController::Instance();
    if (!messages) {
        engine::Log::Warning("Player name: no message panel in the scene.");
        return;
    }
    messages->Show(ScHelper::YesNoDialog(std::move(title), std::move(desc), std::move(yes)));
}

// Returns an empty string for pure whitespace. For " Ann " b is 1 and e is 3, so three characters
// from index 1 remain.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}
}  // namespace

// The limit counts characters, not bytes, and dropped ones don't use it up: with a limit of 5, "ab
// c defg" gives "ABCDE". A limit of 0 or less cuts nothing.
std::string UIPlayerName::CleanName(const std::string& text) const {
    // Decoding and re-encoding each character replaces broken bytes, so the save never holds them.
    std::string out;
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t cp = engine::utf8::Next(text, i);
        // Spaces and control characters (tabs, line breaks, escapes) never belong in a name.
        if (cp == U' ' || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) continue;
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        // ToUpper takes one 16-bit unit. A character above that range, such as an emoji, would
        // lose its upper bits in the cast, so it is kept unchanged.
        if (cp < 0x10000) cp = invariant::ToUpper(static_cast<char16_t>(cp));
        engine::utf8::Append(out, cp);
        ++count;
    }
    return out;
}

void UIPlayerName::Awake() {
    if (auto* field = inputField.get()) {
        field->setCharacterLimit(characterLimit);
        // The field's focus lifts the popup out of the keyboard's way.
        field->onSelect().RemoveListener(this, &UIPlayerName::OnFieldSelect);
        field->onSelect().AddListener(this, &UIPlayerName::OnFieldSelect);
        field->onDeselect().RemoveListener(this, &UIPlayerName::OnFieldDeselect);
        field->onDeselect().AddListener(this, &UIPlayerName::OnFieldDeselect);
    }
    SetConfirm(false);
}

void UIPlayerName::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    // Without a save, or before the first stage of the first route is complete, the popup asks for
    // the knight's name. In a started game the kind stays as the last Setup left it.
    if (!slot || !slot->StageIsComplete(kFirstRoute, 1)) Setup(KeyInType::REGISTRATION);
    // Forgets the full field of an earlier opening, so the first key press doesn't shake the text.
    maxLimit = false;
}

void UIPlayerName::SetConfirm(bool on) {
    engine::Button* b = btnConfirm.get();
    if (!b) return;
    // The flag first (at creation the trigger may not have found its button yet), then the
    // trigger, so the button also looks switched on or off.
    b->setInteractable(on);
    if (ButtonEventExtensionTrigger* trigger = ButtonExtensionGeneric::ButtonEventTrigger(b))
        trigger->setInteractable(on);
}

void UIPlayerName::Localize() {
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

void UIPlayerName::PlayPreview(const std::string& animation) {
    engine::SkeletonAnimation* figure = satchelier.get();
    if (!figure || !figure->valid() || !figure->state()) return;
    figure->state()->SetAnimation(0, animation, true);
}

void UIPlayerName::SetSlotAlpha(const char* slotName, float alpha) {
    engine::SkeletonAnimation* figure = satchelier.get();
    if (!figure || !figure->skeleton()) return;
    if (engine::Skeleton::Slot* slot = figure->skeleton()->FindSlot(slotName)) slot->color.a = alpha;
}

// Borrows the skeleton data of the town's pet for the preview figure. If the pet or its data is
// missing, the figure stays as it is and previewIsPet_ is not set.
void UIPlayerName::ShowPetPreview() {
    engine::SkeletonAnimation* figure = satchelier.get();
    NPCController* pet = NPCController::GetNPCType("pet", false);
    engine::SkeletonAnimation* petFigure = pet ? pet->SkelAnim() : nullptr;
    if (!figure || !petFigure || !petFigure->skeletonData()) return;
    figure->setSkeletonData(petFigure->skeletonData());
    figure->Initialize(true);
    previewIsPet_ = true;
    PlayPreview(pet->idleAnim.anim);
}

void UIPlayerName::ShowKnightPreview() {
    // After a pet was named the preview still holds the pet; the knight comes back for the others.
    engine::SkeletonAnimation* figure = satchelier.get();
    // Reloads just when the pet is in the preview and the knight's data key is known; otherwise
    // the figure already stands as needed.
    if (!figure || !previewIsPet_ || satchelierData.empty()) return;
    previewIsPet_ = false;
    figure->setSkeletonDataKey("");  // drops the pet's data, so the knight's is loaded again
    figure->setSkeletonDataKey(satchelierData);
    figure->Initialize(true);
}

void UIPlayerName::LetEverybodyTalkAgain() {
    if (VillageController* town = VILLAGE()) town->MakeEverybodyTalkAgain();
}

// For a pet, npcSave must be set before this call, since the field is filled from it. The other
// kinds clear npcSave and leave the field's text alone.
void UIPlayerName::Setup(KeyInType type) {
    currentType = type;
    LocalizationManager* lm = Lm();
    MainController* mc = MAIN_GAME();
    const float inGameAlpha = mc ? mc->inGameAlpha : 0.5f;
    auto setLabel = [lm](engine::Text* label, const char* id) {
        if (label) label->setText(lm->GetLocalText(id));
    };
    std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
    if (type == KeyInType::PET) {
        setLabel(headerLabel.get(), "pet_name");
        setLabel(titleLabel.get(), "what_is_your_pet_name");
        nameListToRandom = randomPetNameList;
        if (auto* c = closeButton.get()) c->SetActive(true);
        // Filling the field without notifying skips OnValueChanged, and confirm is switched off
        // below, so the prefilled name has to pass through UpdateConfirm before it can be
        // confirmed.
        if (auto* field = inputField.get())
            field->SetTextWithoutNotify(npcSave ? lm->GetLocalText(npcSave->displayName) : std::string());
        if (auto* b = banner.get()) b->SetActive(false);
        ShowPetPreview();
        // Slot colours come after the preview, because initialising the figure again builds a new
        // skeleton with its own colours.
        SetSlotAlpha("shadow", inGameAlpha);
    } else {
        setLabel(headerLabel.get(), "player_name");
        setLabel(titleLabel.get(), "what_is_your_name");
        nameListToRandom = randomNameList;
        // A registration can't be closed without a name. A division rename can be closed only
        // while the save's divisionInvalid is set.
        const bool closable = type == KeyInType::DIVISION && slot && slot->divisionInvalid;
        if (auto* c = closeButton.get()) c->SetActive(closable);
        if (auto* b = banner.get()) b->SetActive(type == KeyInType::REGISTRATION);
        npcSave.reset();
        ShowKnightPreview();
        PlayPreview("idle");
        SetSlotAlpha("shadow", inGameAlpha);
        SetSlotAlpha("equipB", 0.0f);
    }
    SetConfirm(false);
    Localize();
}

// With characterMin 3, "AB" keeps the button off and "ABC" switches it on. The separate empty test
// matters when the minimum is 0. A negative minimum would become a huge number in the cast.
void UIPlayerName::UpdateConfirm(const std::string& cleaned) {
    SetConfirm(!cleaned.empty() && engine::utf8::Length(cleaned) >= static_cast<std::size_t>(characterMin));
}

void UIPlayerName::OnValueChanged(const std::string& text) {
    const std::string cleaned = CleanName(text);
    // Writes the cleaned text back without notifying, or this handler would be called again by its
    // own change.
    if (auto* field = inputField.get()) field->SetTextWithoutNotify(cleaned);
    UpdateConfirm(cleaned);
}

void UIPlayerName::OnEndEdit(const std::string& text) {
    // An edit that ends after the popup was disabled must not touch the field or the save.
    if (!enabled()) return;
    std::string cleaned = CleanName(text);
    if (!text.empty()) {
        if (auto* field = inputField.get()) field->SetTextWithoutNotify(cleaned);
        // A division name waits for the server's acceptance (OnDivisionComplete).
        if (currentType == KeyInType::REGISTRATION) {
            std::shared_ptr<SaveSlot> slot = SAVE_SLOT();
            if (slot && !slot->divisionInvalid) {
                if (!slot->playerProfile) slot->playerProfile = std::make_shared<PlayerProfile>();
                slot->playerProfile->name = cleaned;
            }
        }
    }
    UpdateConfirm(cleaned);
}

void UIPlayerName::Selected() {
    engine::Tweens::LocalMoveY(transform(), kKeyboardLift, 0.3f);
}

// Returns to local y 0, not to a remembered height, so the popup's resting position must be 0.
void UIPlayerName::Deselected() {
    engine::Tweens::LocalMoveY(transform(), 0.0f, 0.3f);
}

void UIPlayerName::OnBtn_Random() {
    if (nameListToRandom.empty()) return;
    // The list holds text ids, not names. The empty list is ruled out above because index must lie
    // between 0 and size - 1.
    const int index = engine::Random::Range(0, static_cast<int>(nameListToRandom.size()));
    const std::string name = Lm()->GetLocalText(nameListToRandom[static_cast<std::size_t>(index)]);
    if (auto* field = inputField.get()) field->SetTextWithoutNotify(name);
    // The field was filled without notifying, so the end of an edit is called by hand; it cleans
    // the name, stores it for a registration and updates the confirm button.
    OnEndEdit(name);
    if (auto* b = btnRandom.get())
        if (auto* anim = b->GetComponent<engine::Animator>()) anim->Play("license_dice_anim");
}

// Shakes the text when the player keeps typing into a full field. With a limit of 10, the first
// key press that finds ten characters just sets maxLimit, and the next one shakes. Deleting a
// character clears it again. Frames without input return early and leave maxLimit as it was.
void UIPlayerName::Update() {
    engine::InputField* field = inputField.get();
    if (!field) return;
    if (!engine::Input::anyKeyDown() && engine::Input::state().text().empty()) return;
    const bool atLimit = engine::utf8::Length(field->text()) >= static_cast<std::size_t>(characterLimit);
    if (atLimit && maxLimit) {
        if (engine::Text* shown = field->textComponent()) {
            engine::Transform* t = shown->transform();
            // An interrupted punch leaves the text off its place; without the reset, quick key
            // presses would make it drift.
            engine::Tweens::KillTarget(t);
            t->setLocalPosition({0.0f, 0.0f, 0.0f});
            engine::Tweens::PunchLocalPosition(t, {15.0f, 0.0f, 0.0f}, 0.5f, 10, 0.1f);
        }
    }
    maxLimit = atLimit;
}

void UIPlayerName::OnBtn_Confirm() {
    const std::string name = inputField ? inputField->text() : std::string();
    switch (currentType) {
        case KeyInType::PET:
            if (npcSave) {
                npcSave->pet.nameEditted = true;
                npcSave->pet.petName = name;
            }
            PetCompletion();
            break;
        case KeyInType::DIVISION: {
            LocalizationManager* lm = Lm();
            // The dialog may outlive the popup, hence the reference. The name is copied, so what
            // gets submitted is the name shown in the question, even if the field changes
            // meanwhile.
            engine::Ref<UIPlayerName> self(this);
            ShowDialog(lm->GetLocalText("general_confirmation_title"),
                       lm->GetLocalText("division_confirmation_change_name", {name}), [self, name] {
                           if (UIPlayerName* p = self.get()) p->SubmitDivisionName(name);
                       });
            break;
        }
        case KeyInType::REGISTRATION:
            // The name was stored when editing ended, so a name that isn't blank just closes the
            // popup here.
            if (!Trim(name).empty()) CompletionAnimation();
            break;
    }
}

void UIPlayerName::SubmitDivisionName(std::string name) {
    DivisionController* division = DivisionController::Instance();
    if (!division) {
        engine::Log::Warning("Player name: no division controller to submit the name to.");
        return;
    }
    // Kept until the answer comes, because OnDivisionComplete takes the accepted name from here.
    // The handlers below capture a bare this, so they may run only while the popup exists.
    pendingDivisionName_ = std::move(name);
    division->SubmitName(pendingDivisionName_,
                         {engine::Ref<engine::Object>(this),
                          [this](ServerResult result) { OnDivisionComplete(std::move(result)); },
                          [this](std::string error) { OnDivisionError(std::move(error)); }});
}

void UIPlayerName::OnDivisionComplete(ServerResult result) {
    // Zero and negative values both mean a refusal: the saved name is untouched and the popup
    // stays open for another try.
    if (result.success <= 0) {
        ShowMessage("title_improper_name", "desc_improper_name", "btn_ok");
        return;
    }
    if (std::shared_ptr<SaveSlot> slot = SAVE_SLOT()) {
        if (!slot->playerProfile) slot->playerProfile = std::make_shared<PlayerProfile>();
        slot->playerProfile->name = pendingDivisionName_;
    }
    CompletionAnimation();
}

void UIPlayerName::OnDivisionError(std::string error) {
    if (Global::showLog) engine::Log::Infof("on error division: {}", error);
    if (DivisionController* division = DivisionController::Instance()) division->ShowErrorMessage(error, "");
}

void UIPlayerName::CompletionAnimation() {
    // Switched off at once, so a second press during the 0.6 s delay can't start a second closing.
    SetConfirm(false);
    PlayPreview("victoryLoop");
    engine::Ref<UIPlayerName> self(this);
    engine::Tweens::DelayedCall(this, kCloseDelay, [self] {
        UIPlayerName* p = self.get();
        if (!p) return;
        if (PopupManager* pm = POPUP_MANAGER()) {
            // A popup opened with fromRedeem clears the queue and hides instead of going back to
            // the previous popup. The flag is reset below even when there is no popup manager.
            if (p->fromRedeem) {
                pm->ClearQueue();
                pm->HidePopup();
            } else {
                pm->OpenPreviousPopup(true, false);
            }
        }
        LetEverybodyTalkAgain();
        p->fromRedeem = false;
    });
}

// Closes like CompletionAnimation, but the pet keeps its idle animation and fromRedeem is neither
// read nor reset.
void UIPlayerName::PetCompletion() {
    SetConfirm(false);
    engine::Ref<UIPlayerName> self(this);
    engine::Tweens::DelayedCall(this, kCloseDelay, [self] {
        if (!self) return;
        if (PopupManager* pm = POPUP_MANAGER()) pm->OpenPreviousPopup(true, false);
        LetEverybodyTalkAgain();
    });
}

// Closing saves nothing: a typed pet name is dropped, and a division rename goes back only after a
// yes in the dialog.
void UIPlayerName::CloseButtonClicked() {
    switch (currentType) {
        case KeyInType::PET:
            if (PopupManager* pm = POPUP_MANAGER()) pm->HidePopup();
            LetEverybodyTalkAgain();
            break;
        case KeyInType::DIVISION:
            ShowDialog(
                Lm()->GetLocalText("invalid_name"),
                "Your record will not be listed in the leaderboard, are you sure you want to cancel name "
                "change?",
                [] {
                    if (PopupManager* pm = POPUP_MANAGER()) pm->OpenPreviousPopup(true, false);
                });
            break;
        case KeyInType::REGISTRATION:
            break;
    }
    // Runs for every kind, and for a division without waiting for the dialog's answer.
    fromRedeem = false;
}

// The service locator's accessor, beside the class it reads.
UIPlayerName* CachedObject::UI_PLAYER_NAME() {
    return UIPlayerName::Instance();
}
