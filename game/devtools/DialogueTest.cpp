/*
 * Steps through a dialogue by hand with a text field and buttons that are asked for anew on each
 * pass. OnGUI picks its controls from two pieces of state, dBoxIsOpen and whether dialogue_ is
 * set, and a press changes them for what follows. setDialogue fills the box from a dialogue, while
 * ChooseChoice may put a result's text there instead.
 */
#include "game/devtools/DialogueTest.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/ImmediateGui.h"

namespace {
using engine::ImmediateGui;
using engine::Rect;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

void DialogueTest::setDialogue(std::shared_ptr<Dialogue> d) {
    if (d == dialogue_) return;
    dialogue_ = std::move(d);
    // Clearing the dialogue leaves dContent as it was; that is how a result's text stays on show
    // afterwards.
    if (!dialogue_) return;
    dContent = (dialogue_->subject.empty() ? std::string() : dialogue_->subject + ":\n") + dialogue_->Body();
}

void DialogueTest::Awake() {
    dBoxIsOpen = false;
}

void DialogueTest::OnEnable() {
    engine::Ref<DialogueTest> self(this);
    // The pass keeps a Ref and looks it up at each call, so a call after the component is gone
    // does nothing. OnDisable needs the id to remove the pass.
    pass_ = ImmediateGui::Get().AddPass(engine::Ref<engine::Object>(this), [self] {
        if (DialogueTest* t = self.get()) t->OnGUI();
    });
}

void DialogueTest::OnDisable() {
    ImmediateGui::Get().RemovePass(pass_);
    pass_ = 0;
}

void DialogueTest::OnGUI() {
    const float width = ImmediateGui::ScreenWidth();
    if (!dBoxIsOpen) {
        if (!dialogue_) {
            curDialogue = ImmediateGui::TextField(Rect(10, 10, 200, 30), curDialogue);
            if (ImmediateGui::Button(Rect(10, 50, 200, 30), "Get Dialogue")) {
                DialogueHandler* h = handler.get();
                setDialogue(h ? h->GetDialogue(curDialogue, true) : nullptr);
            }
        } else if (ImmediateGui::Button(Rect(10, 10, 200, 60), "Has Dialogue, click to open")) {
            dBoxIsOpen = true;
        }
        return;
    }
    ImmediateGui::Box(Rect(10, 10, width - 20, 200), dContent, engine::Color(1, 1, 1, 1), true);
    if (!dialogue_) {
        if (ImmediateGui::Button(Rect(10, 215, 150, 40), "Close")) dBoxIsOpen = false;
        return;
    }
    // A copy: a press replaces the dialogue the list belongs to.
    const std::vector<Dialogue::ChoicePtr> choices = dialogue_->choices;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Dialogue::ChoicePtr& c = choices[i];
        // A choice that can't be used keeps its index, so its row stays blank: with the second of
        // three unusable, the buttons stand at y 215 and 355.
        if (!c || !c->canUse) continue;
        if (ImmediateGui::Button(Rect(10, 215 + 70 * static_cast<float>(i), width - 20, 60), c->body)) {
            ChooseChoice(*c);
            return;
        }
    }
}

// A choice without a result closes the box. A chain result names the next dialogue and leaves the
// box open; a dialogue result shows its own text, or closes the box when that text is "none" in
// any letter case.
void DialogueTest::ChooseChoice(const Dialogue::Choice& choice) {
    Dialogue::ResultPtr result = choice.Select();
    if (!result) {
        dBoxIsOpen = false;
        setDialogue(nullptr);
        return;
    }
    DialogueHandler* h = handler.get();
    switch (choice.type) {
        case Dialogue::Choice::cType::chain:
            setDialogue(h ? h->GetDialogue(result->body, true) : nullptr);
            break;
        case Dialogue::Choice::cType::dialogue:
            if (Lower(result->body) == "none") {
                dBoxIsOpen = false;
            } else {
                const std::string& subject = dialogue_ ? dialogue_->subject : std::string();
                dContent = subject + (subject.empty() ? "" : "\n") + result->body;
            }
            if (h) h->dialogueData.ApplyVarChanges(result->varChanges);
            setDialogue(nullptr);
            break;
        default:
            setDialogue(nullptr);
            break;
    }
}
