#include "game/dialogue/Dialogue.h"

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
    return "none";
}

const char* ToString(Dialogue::Action::Type type) {
    return type == Dialogue::Action::Type::WALK ? "WALK" : "NONE";
}
