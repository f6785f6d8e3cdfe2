/*
 * Drives a three-place carousel of logos together with the texts and ribbon of the chosen
 * division, and registers the player with it. Every change of choice goes through
 * DivisionIconClicked, which swaps the texts and ribbon and has Rotate shift each logo one place.
 * divisionSelected (-1 for none) and toTween decide whether a change is a first layout, an instant
 * one or an animated one. Joining runs from SelectButtonClicked through the confirmation to
 * Register, whose answer either closes the screen or enables the join button again.
 */
#include "game/divisions/UIDivisionSelection.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/divisions/DivisionController.h"
#include "game/frame/Global.h"
#include "game/frame/InitController.h"
#include "game/frame/LocalizationManager.h"
#include "game/frame/ScHelperLocalization.h"
#include "game/frame/helpers/InvariantText.h"
#include "game/presentation/PopupManager.h"
#include "game/services/NativeMessageController.h"
#include "game/town/VillageController.h"

namespace {
// Left, centre and right places, indexed 0, 1 and 2. Rotate turns a logo's x back into its place
// by dividing by 320, so this spacing and that number must change together.
constexpr float kPlotX[3] = {-320.0f, 0.0f, 320.0f};
constexpr float kPlotScale[3] = {0.3f, 0.7f, 0.3f};
const engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};
const engine::Color kDimmed{0x4E / 255.0f, 0x4E / 255.0f, 0x4E / 255.0f, 1.0f};

// The search resumes after the inserted text, so a replacement that itself contains the searched
// text is not replaced again.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string Local(std::string_view id) {
    LocalizationManager* lm = CachedObject::Lm();
    return lm ? lm->GetLocalText(id) : std::string(id);
}

/// The id of a division in one of the client's arrays; empty (logged) when it has none.
std::string IdOf(const std::vector<std::string>& ids, int division, const char* what) {
    // Divisions count from 1 and the arrays from 0, so division 3 reads ids[2]. The lower bound
    // also catches -1, the value for no choice.
    if (division < 1 || static_cast<std::size_t>(division) > ids.size()) {
        engine::Log::Warningf("Division selection: no {} for division {}", what, division);
        return {};
    }
    return ids[static_cast<std::size_t>(division - 1)];
}
}  // namespace

void UIDivisionSelection::OnEnable() {
    Singleton::OnEnable();
    InitController* init = InitController::Instance();
    if (!init || !init->isGameState()) return;
    SetJoinInteractable(false);
    toTween = true;
    // With no choice yet, division 1 is first laid out without animation, which puts plots, texts
    // and ribbons in a known state. The random pick then turns the carousel from there; a draw of
    // 1 returns early and leaves the layout as it is.
    if (divisionSelected == -1) {
        toTween = false;
        DivisionIconClicked(1);
        toTween = true;
        DivisionIconClicked(engine::Random::Range(1, 4));
    } else {
        SetJoinInteractable(true);
    }
    ScHelper::FindAndLocalizedTexts(this);
    ScHelper::FindAndLocalizedSizes(this);
    ScHelper::FindAndResizeTitle(this);
}

// The order matters. The click must run while the old choice is still stored, because with -1 it
// would count as a first layout and leave the logos unmoved. Only then is the choice cleared, so
// that the next OnEnable draws again. The kill stops a text change still in progress, whose
// callback would otherwise write the old division's texts over the reset.
void UIDivisionSelection::OnDisable() {
    toTween = false;
    DivisionIconClicked(1);
    divisionSelected = -1;
    engine::Tweens::Kill(std::string(kTweenId));
}

void UIDivisionSelection::SetJoinInteractable(bool on) {
    if (engine::Button* b = joinButton.get()) b->setInteractable(on);
}

void UIDivisionSelection::SetBlocker(bool shown) {
    if (engine::Text* b = logoBlocker.get()) b->gameObject()->SetActive(shown);
}

void UIDivisionSelection::SetTexts(int division) {
    DivisionController* client = DivisionController::Instance();
    // A text whose id or client is missing stays empty, and the label is cleared instead of
    // keeping the previous division's words.
    std::string name, tagline, description;
    if (client) {
        if (std::string id = IdOf(client->divisionNames, division, "name"); !id.empty())
            name = invariant::ToUpper(Local(id));
        if (std::string id = IdOf(client->divisionTaglines, division, "tagline"); !id.empty())
            tagline = invariant::ToUpper(Local(id));
        // Breaks the description after each comma and full stop that a space follows: "Brave,
        // bold. Free" becomes three lines.
        if (std::string id = IdOf(client->divisionDescriptions, division, "description"); !id.empty())
            description = ReplaceAll(ReplaceAll(Local(id), ", ", ",\n"), ". ", ".\n");
    }
    if (engine::Text* t = divisionNameLabel.get()) t->setText(name);
    if (engine::Text* t = taglineLabel.get()) t->setText(tagline);
    if (engine::Text* t = descriptionLabel.get()) t->setText(description);
}

void UIDivisionSelection::DivisionIconClicked(int i) {
    if (i == divisionSelected) return;
    const int previous = divisionSelected;
    const bool animated = toTween;
    divisionSelected = i;
    // On a first choice there is no ribbon to fade out, and the logos stay where they are.
    const bool first = previous == -1;
    engine::Text* labels[3] = {divisionNameLabel.get(), taglineLabel.get(), descriptionLabel.get()};
    engine::Color colours[3];
    // The colours are read before the fade-out starts, so the fade-in can bring each label back to
    // its own.
    for (int k = 0; k < 3; ++k) colours[k] = labels[k] ? labels[k]->color() : engine::Color{1, 1, 1, 1};
    auto ribbon = [this](int division) -> engine::Image* {
        if (division < 1 || static_cast<std::size_t>(division) > divisionRibbons.size()) return nullptr;
        return divisionRibbons[static_cast<std::size_t>(division - 1)].get();
    };

    if (toTween) {
        // The sequences share one id, so an unfinished change is dropped before the next begins.
        engine::Tweens::Kill(std::string(kTweenId));
        engine::Sequence seq = engine::Tweens::NewSequence(this);
        seq.SetId(std::string(kTweenId));
        bool started = false;
        // The first tween of a phase is appended and the rest join it, so that a phase plays as
        // one step of 0.15 s.
        auto add = [&](engine::Tween t) {
            if (started)
                seq.Join(std::move(t));
            else
                seq.Append(std::move(t));
            started = true;
        };
        for (engine::Text* l : labels)
            if (l) add(engine::Tweens::ColorTo(l, kClearWhite, 0.15f));
        if (!first)
            if (engine::Image* r = ribbon(previous)) add(engine::Tweens::Fade(r, 0.0f, 0.15f));
        // With nothing to fade, an interval keeps the text change at 0.15 s.
        if (!started) seq.AppendInterval(0.15f);
        engine::Ref<UIDivisionSelection> self(this);
        // The texts change between the two fades, while the labels are fully transparent.
        seq.AppendCallback(this, [self, i] {
            if (UIDivisionSelection* s = self.get()) s->SetTexts(i);
        });
        // Starting a new phase makes the first fade-in wait for the callback; joined to the
        // fade-out instead, it would run before the texts change.
        started = false;
        for (int k = 0; k < 3; ++k)
            if (labels[k]) add(engine::Tweens::ColorTo(labels[k], colours[k], 0.15f));
        if (!first)
            if (engine::Image* r = ribbon(i)) add(engine::Tweens::Fade(r, 1.0f, 0.15f));
    } else {
        // All ribbons are hidden because an instant change may follow any earlier state; only the
        // chosen one is shown again below.
        for (const auto& r : divisionRibbons)
            if (engine::Image* img = r.get()) img->setColor(kClearWhite);
        SetTexts(i);
        // The limit of 3 keeps k inside kPlotX and kPlotScale when more plots are configured.
        for (std::size_t k = 0; k < divisionLogoPlots.size() && k < 3; ++k) {
            if (engine::RectTransform* plot = divisionLogoPlots[k].get()) {
                engine::Vector3 p = plot->localPosition();
                p.x = kPlotX[k];
                plot->setLocalPosition(p);
                plot->setLocalScale({kPlotScale[k], kPlotScale[k], 1.0f});
            }
        }
        if (engine::Image* r = ribbon(i)) r->setAlpha(1.0f);
    }

    if (first) {
        SetBlocker(false);
        toTween = true;
    } else {
        // The blocker stays up until the delayed call below. Rotate reads a logo's place from its
        // current x, so a second turn begun in mid-move could start from the wrong place.
        SetBlocker(true);
        const int logo = GetIconIndexPos(i);
        if (logo < 0) {
            engine::Log::Warningf("Division selection: no logo for division {}", i);
        } else if (engine::RectTransform* chosen = divisionLogos[static_cast<std::size_t>(logo)].get()) {
            // A logo on the right has to move one place left to reach the centre, and one on the
            // left one place right. The others take the same step, so no two logos end up in the
            // same place.
            const int direction = chosen->localPosition().x > 0.0f ? -1 : 1;
            // An instant change (the reset as the screen closes) puts the logos in place at once:
            // tweens of a closed screen would leave them where the next opening misreads them.
            for (int k = 0; k < static_cast<int>(divisionLogos.size()); ++k) Rotate(k, direction, !animated);
        }
        engine::Ref<UIDivisionSelection> self(this);
        // The 0.35 s outlast both the 0.3 s logo moves and the two 0.15 s fades. The call also
        // turns animation back on after an instant change.
        engine::Tweens::DelayedCall(
            this, 0.35f,
            [self] {
                if (UIDivisionSelection* s = self.get()) {
                    s->SetBlocker(false);
                    s->toTween = true;
                }
            },
            true);
    }
    SetJoinInteractable(true);
}

// This is a substring search: a name containing "12" answers for 1 as well as 2, so each logo's
// name should carry no digit but its own.
int UIDivisionSelection::GetIconIndexPos(int iconIndex) const {
    const std::string number = std::to_string(iconIndex);
    for (std::size_t k = 0; k < divisionLogos.size(); ++k)
        if (engine::RectTransform* logo = divisionLogos[k].get())
            if (logo->gameObject()->name().find(number) != std::string::npos) return static_cast<int>(k);
    return -1;
}

void UIDivisionSelection::RotateLogoPosition(int iconIndex, int nextIndex) {
    Rotate(iconIndex, nextIndex, false);
}

void UIDivisionSelection::Rotate(int iconIndex, int nextIndex, bool instant) {
    if (iconIndex < 0 || static_cast<std::size_t>(iconIndex) >= divisionLogos.size()) return;
    engine::RectTransform* logo = divisionLogos[static_cast<std::size_t>(iconIndex)].get();
    if (!logo) return;
    const int plots = divisionLogoPlots.empty() ? 3 : static_cast<int>(divisionLogoPlots.size());
    // Places come from x: -320 gives 0, 0 gives 1 and 320 gives 2. Rounding up matters for a logo
    // resting just short of its plot: 319.6 becomes 320 and place 2, where truncation would give
    // place 1.
    const int c = static_cast<int>(std::ceil(logo->localPosition().x));
    int place = (c + 320) / 320 + nextIndex;
    // Steps past either end wrap round: with three plots, 2 + 1 becomes 0 and 0 - 1 becomes 2.
    if (place >= plots) place = 0;
    if (place < 0) place = plots - 1;
    // Earlier tweens of this logo are stopped first, or they would go on pulling it towards their
    // old target, even after an instant placement.
    engine::Tweens::KillTarget(logo);
    engine::Image* image = logo->gameObject()->GetComponent<engine::Image>();
    if (image) engine::Tweens::KillTarget(image);
    const float scale = place == 1 ? 1.0f : 0.7f;
    const engine::Color tint = place == 1 ? engine::Color{1, 1, 1, 1} : kDimmed;
    if (place == 1) logo->SetAsLastSibling();
    float x = place < 3 ? kPlotX[place] : 0.0f;
    // The plot's actual position wins over the constant, which serves only when that plot is
    // absent.
    if (static_cast<std::size_t>(place) < divisionLogoPlots.size())
        if (engine::RectTransform* plot = divisionLogoPlots[static_cast<std::size_t>(place)].get())
            x = plot->localPosition().x;
    if (instant) {
        logo->setLocalScale({scale, scale, 1.0f});
        if (image) image->setColor(tint);
        // Only x is replaced, so the logo keeps its own height and depth.
        engine::Vector3 p = logo->localPosition();
        p.x = x;
        logo->setLocalPosition(p);
        return;
    }
    engine::Tweens::Scale(logo, scale, 0.3f);
    if (image) engine::Tweens::ColorTo(image, tint, 0.3f);
    engine::Tweens::LocalMoveX(logo, x, 0.3f);
}

// Nothing is registered here; that happens only if the player answers yes. Without a choice the
// button does nothing.
void UIDivisionSelection::SelectButtonClicked() {
    if (divisionSelected < 1) return;
    NativeMessageController* messages = NativeMessageController::Instance();
    DivisionController* client = DivisionController::Instance();
    if (!messages || !client) {
        engine::Log::Warning("Division selection: no message panel or division client to confirm with");
        return;
    }
    const std::string id = IdOf(client->divisionNames, divisionSelected, "name");
    LocalizationManager* lm = Lm();
    NativeMessageInfo info;
    info.type = UINativeMessage::NativeMessageType::DIALOG;
    info.title = Local("div_confirm");
    info.description = lm ? lm->GetLocalText("div_confirm_msg", {Local(id)}) : std::string("div_confirm_msg");
    info.labels = {Local("btn_yes"), Local("btn_no")};
    engine::Ref<UIDivisionSelection> self(this);
    info.yesCallback = [self] {
        if (UIDivisionSelection* s = self.get()) s->ConfirmJoinYesDivision();
    };
    messages->Show(std::move(info));
}

void UIDivisionSelection::ConfirmJoinYesDivision() {
    // Disabled before the request so that a second press cannot send another one. A refusal or an
    // error enables it again; after a success it stays off while the screen closes.
    SetJoinInteractable(false);
    DivisionController* client = DivisionController::Instance();
    if (!client) {
        OnErrorGetInfo("no division client");
        return;
    }
    client->Register(divisionSelected,
                     {engine::Ref<engine::Object>(this),
                      [this](ServerResult result) { OnCompleteRegister(std::move(result)); },
                      [this](std::string text) { OnErrorGetInfo(std::move(text)); }});
}

void UIDivisionSelection::OnCompleteRegister(ServerResult result) {
    if (Global::showLog) engine::Log::Info("OnCompleteRegister()::");
    if (result.success <= 0) {
        if (DivisionController* client = DivisionController::Instance()) client->ShowRefusal(result);
        SetJoinInteractable(true);
        return;
    }
    // The chosen division is stored for the dialogue before the screen closes, because OnDisable
    // sets divisionSelected back to -1. Without a dialogue handler only this step is skipped.
    if (DialogueHandler* dialogue = DialogueHandler::Find()) {
        dialogue->dialogueData.SetVarValue("division_id", std::to_string(divisionSelected), false);
        dialogue->dialogueData.SetVarValue("old_player", "0", false);
    }
    if (PopupManager* popups = POPUP_MANAGER()) popups->ClearQueue();
    CloseButtonClicked();
}

void UIDivisionSelection::OnErrorGetInfo(std::string text) {
    if (Global::showLog) engine::Log::Infof("on error division: {}", text);
    if (DivisionController* client = DivisionController::Instance()) client->ShowErrorMessage(text, "");
    SetJoinInteractable(true);
}

void UIDivisionSelection::CloseButtonClicked() {
    if (PopupManager* popups = POPUP_MANAGER()) popups->OpenPreviousPopup(true, false);
    if (VillageController* town = VillageController::Instance()) town->MakeEverybodyTalkAgain();
}
