#include "game/dialogue/UIDialogueController.h"

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueList.h"
#include "game/dialogue/DialogueText.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/MainController.h"
#include "game/playerdata/SaveSlot.h"
#include "game/town/NPCController.h"
#include "game/town/UIVillageController.h"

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
const std::string kDelayId = "dialogue_auto_next";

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
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (C* comp = c.get()) comp->gameObject()->SetActive(on);
}

bool InGameState() {
    InitController* init = InitController::Instance();
    return init && init->isGameState();
}

MainController::State MainState() {
    MainController* main = MainController::Instance();
    return main ? main->CurState() : MainController::State::NONE;
}

/// Markup a player may not put into a line: the name would open or close a tag.
std::string StripMarkup(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '<' && c != '>') out += c;
    return out;
}

/// The whole first bracketed piece of a raw speaker text, without the brackets.
std::string FirstBracketed(std::string_view raw) {
    const std::size_t open = raw.find('[');
    if (open == std::string_view::npos) return std::string(raw);
    const std::size_t close = raw.find(']', open + 1);
    return std::string(
        raw.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}

/// The last piece of the raw speaker split by "[", "]" and ">".
std::string LastPiece(std::string_view raw) {
    std::vector<std::string> pieces = dialogue_text::Split(raw, std::vector<std::string_view>{"[", "]", ">"});
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        if (!it->empty()) return *it;
    return {};
}
}  // namespace

UIDialogueController::UIDialogueController() = default;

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

void UIDialogueController::OnEnable() {
    if (!InGameState()) return;
    UIObjectBase::OnEnable();
    setCurState(State::DIALOGUE);
    if (engine::Transform* t = ButtonClicker()) t->gameObject()->SetActive(true);
}

void UIDialogueController::OnDisable() {
    if (InGameState()) {
        setCurState(State::CLOSED);
        engine::Tweens::Kill(kDelayId);
        overrideSubject.clear();
        if (engine::Transform* t = ButtonClicker()) t->gameObject()->SetActive(false);
    }
    // Last: a hide move without a duration runs the close sequence at once, which may show a line.
    UIObjectBase::OnDisable();
}

void UIDialogueController::SetDialogue(DialoguePtr dialogue, bool custom) {
    if (MainState() == MainController::State::BATTLE) overrideSubject.clear();
    if (UIVillageController* hud = UIVillageController::Instance()) hud->SlideGoBtnDown(true, 0.2f);
    customDialogue = custom;
    setCurDialogue(std::move(dialogue));
}

bool UIDialogueController::IsHiddenLine(const Dialogue& dialogue) const {
    return dialogue.Body().empty() || dialogue.subjectRaw.empty();
}

void UIDialogueController::setCurDialogue(DialoguePtr dialogue) {
    if (dialogue && dialogue == curDialogue_) return;
    curDialogue_ = std::move(dialogue);
    pendingNext_ = false;
    if (!curDialogue_) return;
    skipTimeChecking = false;
    ResetStatus();
    if (engine::Text* t = body.get()) t->setResizeTextForBestFit(false);
    isAuto = false;
    engine::Tweens::Kill(kDelayId);
    ShowLine();
}

void UIDialogueController::ShowLine() {
    DialoguePtr line = curDialogue_;  // a step may show another line meanwhile
    CheckDialogueFlows(line->flows);
    if (line != curDialogue_) return;

    if (IsHiddenLine(*line)) {
        line->isHidden = true;
        setEnabled(true);
        engine::Transform* clicker = ButtonClicker();
        engine::GameObject* box = container.get();
        if (clicker && box && box->transform()->parent()) {
            clicker->SetParent(box->transform()->parent(), false);
            clicker->SetAsFirstSibling();
            clicker->setLocalPosition({0.0f, 0.0f, 0.0f});
        }
        if (box && box != gameObject()) box->SetActive(false);
        for (auto* b : {&giftButton, &receiveButton, &feedButton, &getButton}) SetActive(*b, false);
        PressPendingNext();
        return;
    }
    if (engine::Transform* clicker = ButtonClicker();
        clicker && container && container.get() != gameObject()) {
        clicker->SetParent(container->transform(), false);
        clicker->SetAsFirstSibling();
        clicker->setLocalPosition({0.0f, 0.0f, 0.0f});
        container->SetActive(true);
    }
    pet = false;
    npcName.clear();
    if (Global::showLog)
        engine::Log::Info("subject raw: " + line->subjectRaw + ": " + line->name + ": " + line->subjectRaw +
                          ": " + line->subject);

    SetupSpeaker(*line);
    if (engine::Text* t = subject.get()) t->setText(GetSubjectText(*line));
    const bool hasPortrait = icon && icon->sprite() != nullptr;
    const bool hasName = subject && !subject->text().empty();
    SetActive(iconParent, hasPortrait);
    SetActive(subjectParent, hasPortrait || hasName);
    SetActive(emptyParent, !hasPortrait && !hasName);

    if (engine::Text* t = body.get()) t->setText(GetBodyText(*line));
    fitFrame_ = engine::Time::frameCount();

    int usable = 0;
    for (const auto& c : line->choices)
        if (c && c->canUse) ++usable;
    if (usable > 1)
        for (std::size_t i = 0; i < choiceBtns.size(); ++i) {
            const bool ok = i < line->choices.size() && line->choices[i] && line->choices[i]->canUse;
            if (!ok) SetActive(choiceBtns[i], false);
        }

    SetupBond();
    SetActive(nextIcon, !isAuto);
    SetActive(waitIcon, isAuto);
    setEnabled(true);
    PressPendingNext();
}

void UIDialogueController::PressPendingNext() {
    if (!pendingNext_) return;
    pendingNext_ = false;
    PressChoice0();
}

void UIDialogueController::SetupSpeaker(const Dialogue& dialogue) {
    dateable_ = false;
    love_ = 0.0f;
    canGift_ = canReceive_ = canFeed_ = canGet_ = true;
    const std::string first = FirstBracketed(dialogue.subjectRaw);
    if (first == "INSERT-HERO") return;
    npcName = LastPiece(dialogue.subjectRaw);
    NPCController* figure = NPCController::GetNPC(npcName, false);
    if (!figure) {
        engine::Log::Warning("UI_DIALOGUE: Cannot find NPC of such id: " + npcName);
        figure = NPCController::battleNPC();
    }
    if (!figure || MainState() == MainController::State::BATTLE) return;
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    const CharData* chars = init ? init->curCharData().get() : nullptr;
    CharData::NPCPtr data = chars ? chars->GetNPCDataByPrefabID(npcName) : nullptr;
    if (!data && chars) data = chars->GetNPCData(npcName);
    if (!data) return;
    dateable_ = data->dateable.isDateable;
    pet = data->isPet;
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (slot)
        if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, data->prefabID)) love_ = save->love();
    if (pet) Global::npcInteracted = data->prefabID;
}

std::string UIDialogueController::GetSubjectText(const Dialogue& dialogue) const {
    InitController* init = InitController::Instance();
    MainController* main = MainController::Instance();
    if (pet) {
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        if (slot && chars)
            if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npcName);
                save && !save->pet.petName.empty())
                return dialogue_text::TitleCase(save->pet.petName);
    }
    if (!overrideSubject.empty()) return overrideSubject;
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
    text = FilterPlayerName(text);
    if (pet) {
        MainController* main = MainController::Instance();
        const CharData* chars = init ? init->curCharData().get() : nullptr;
        std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
        if (slot && chars)
            if (std::shared_ptr<NPC::Save> save = slot->GetNPCSave(chars, npcName))
                text = FilterPetName(text, save->pet.petName);
    }
    return text;
}

std::string UIDialogueController::FilterPlayerName(std::string_view text, bool* replaced) {
    if (replaced) *replaced = false;
    MainController* main = MainController::Instance();
    std::shared_ptr<SaveSlot> slot = main ? main->saveSlot() : nullptr;
    if (!slot || !slot->playerProfile) return std::string(text);
    const std::string name = dialogue_text::TitleCase(StripMarkup(slot->playerProfile->name));
    std::string out;
    for (const std::string& piece :
         dialogue_text::Split(text, std::vector<std::string_view>{"<hero>", "</hero>"}, false)) {
        if (piece == "satchelier") {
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
    for (std::size_t at = out.find("PET-NAME"); at != std::string::npos;
         at = out.find("PET-NAME", at + name.size()))
        out.replace(at, 8, name);
    return out;
}

std::string UIDialogueController::FilterDivisionName(std::string_view text, std::string_view divisionName) {
    std::string out(text);
    const std::string name(divisionName);
    for (std::size_t at = out.find("DIVISION-NAME"); at != std::string::npos;
         at = out.find("DIVISION-NAME", at + name.size()))
        out.replace(at, 13, name);
    return out;
}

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
    for (const Dialogue::Flow& flow : steps) {
        if (flow.target == "dialogue")
            Flow_Dialogue(flow);
        else if (flow.target == "spawn")
            Flow_Spawn(flow);
        // Figure steps belong to the town's and the battle's figures, which run them themselves.
    }
}

void UIDialogueController::Flow_Dialogue(const Dialogue::Flow& flow) {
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
    const auto seconds = ParseSeconds(*flow.action);
    if (!seconds) return;
    autoDelay = *seconds;
    engine::Tweens::DelayedCall(
        this, autoDelay, [this] { PressChoice0(); }, true)
        .SetId(kDelayId);
}

void UIDialogueController::Flow_Spawn(const Dialogue::Flow& flow) {
    if (flow.value != "npc" || !flow.action) return;
    // Figures are placed by the town's builder; a figure already in the registry is what a spawn
    // step brings on stage.
    if (NPCController* npc = NPCController::GetNPC(*flow.action, false)) npc->gameObject()->SetActive(true);
}

void UIDialogueController::PressChoice0() {
    if (choiceBtns.empty() || !choiceBtns[0]) {
        // Without a button the press is made on the line itself.
        OnChoiceBtn(nullptr);
        return;
    }
    OnChoiceBtn(choiceBtns[0].get());
}

void UIDialogueController::OnChoiceBtn(engine::Button* button) {
    if (curState_ == State::CLOSED || !curDialogue_) return;
    int index = -1;
    for (std::size_t i = 0; i < choiceBtns.size(); ++i)
        if (choiceBtns[i].get() == button) index = static_cast<int>(i);
    if (index < 0 && !(button == nullptr && choiceBtns.empty())) return;
    if (index < 0) index = 0;
    if (curState_ == State::RESULT) {
        if (index == 0) Close();
        return;
    }
    DialoguePtr line = curDialogue_;
    if (index >= static_cast<int>(line->choices.size()) || !line->choices[static_cast<std::size_t>(index)])
        return;
    const Dialogue::Choice& choice = *line->choices[static_cast<std::size_t>(index)];
    DialogueHandler* handler = DialogueHandler::Find();
    auto apply = [handler](const std::vector<Dialogue::Cond>& changes) {
        if (handler) handler->ApplyVarChanges(changes);
    };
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
            if (dialogue_text::ToLower(result->body) == "none") {
                Close();
                return;
            }
            if (engine::Text* t = body.get()) t->setText(result->body);
            setCurState(State::RESULT);
            return;
        case Dialogue::Choice::cType::chain:
            if (customDialogue) {
                CustomDialogue* reactions = CustomDialogue::Instance();
                if (reactions && reactions->OpenDialogueByID(result->body, line->subject))
                    setCurState(State::DIALOGUE);
                return;
            }
            if (DialoguePtr next = handler ? handler->GetDialogue(result->body, false) : nullptr) {
                apply(result->varChanges);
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
            apply(result->varChanges);
            setCurState(State::RESULT);
            return;
        case Dialogue::Choice::cType::battle:
            apply(result->varChanges);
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
    if (npcShowHideListener_ <= 0) {
        npcShowHideListener_ = 0;
        PressChoice0();
    }
}

void UIDialogueController::setNpcShowHideListener(int count) {
    npcShowHideListener_ = count;
    if (count > 0) isAuto = true;
}

bool UIDialogueController::CanAddShowHideListener() const {
    return curDialogue_ && (curDialogue_->isHidden || curDialogue_->Body().empty());
}

void UIDialogueController::setCurState(State state) {
    if (state == curState_) return;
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
            onClose.RemoveListener(this, &UIDialogueController::OnClose);
            onClose.AddListener(this, &UIDialogueController::OnClose);
            engine::Tweens::Kill(kDelayId);
            const std::vector<Dialogue::Flow> endFlows =
                curDialogue_ ? curDialogue_->endFlows : std::vector<Dialogue::Flow>{};
            setEnabled(false);
            CheckDialogueFlows(endFlows);
            break;
        }
    }
}
