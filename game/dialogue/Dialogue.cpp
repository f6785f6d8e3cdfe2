/*
 * Builds reaction lines, draws the body to show, picks the result of a choice and names two
 * enumerations for print-outs. Select trusts the canUse flags, which DialogueData::UpdateDialogue
 * writes, so they must be fresh before it is asked.
 */
#include "game/dialogue/Dialogue.h"

#include "engine/core/Random.h"

Dialogue::ResultPtr Dialogue::Choice::Select() const {
    for (const ResultPtr& r : results)
        if (r && r->canUse) return r;
    return nullptr;
}

Dialogue::Dialogue(std::string subject_, std::string rawSubject, std::string body,
                   std::vector<ChoicePtr> choices_, std::string bodyId)
    : subject(std::move(subject_)),
      subjectRaw("[" + rawSubject + "]"),
      _body(std::move(body)),
      _bodyId(std::move(bodyId)),
      choices(std::move(choices_)) {}

Dialogue::BodyPick Dialogue::GetBody() const {
    std::int32_t index = -1;
    std::string body = _body;
    // A pool of one is not drawn from: the body text stands and the index stays -1. A drawn index
    // is used unchecked, so Range must stay below its upper bound.
    if (bodyRand.size() > 1) {
        index = engine::Random::Range(0, static_cast<int>(bodyRand.size()));
        body = bodyRand[static_cast<std::size_t>(index)];
    }
    return {{"selected_index", index}, {"selected_body", std::move(body)}};
}

const char* ToString(Dialogue::Choice::cType type) {
    switch (type) {
        case Dialogue::Choice::cType::none:
            return "none";
        case Dialogue::Choice::cType::chain:
            return "chain";
        case Dialogue::Choice::cType::dialogue:
            return "dialogue";
        case Dialogue::Choice::cType::battle:
            return "battle";
    }
    // Reached only by a value outside the enumeration.
    return "none";
}

const char* ToString(Dialogue::Action::Type type) {
    return type == Dialogue::Action::Type::WALK ? "WALK" : "NONE";
}
