#pragma once
// One scripted line of the main dialogue table, ready to run, with its nested records. Dialogues
// are shared: the store, the selection and the conversation box hold the same record and change
// it in place (a start drops a WALK action, a line with nothing to show becomes hidden), so they
// live behind shared_ptr and such changes last for the run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class Dialogue {
  public:
    /// One condition or one variable change: the variable, the comparer and the value.
    class Cond {
      public:
        std::string type;
        std::string comparer;
        std::string value;

        Cond() = default;
        Cond(std::string type_, std::string comparer_, std::string value_)
            : type(std::move(type_)), comparer(std::move(comparer_)), value(std::move(value_)) {}
        bool operator==(const Cond&) const = default;
    };

    class Action {
      public:
        enum class Type { NONE = 0, WALK = 1 };
        Type type = Type::NONE;
        std::string value;  // WALK: the NPC the town camera walks to

        Action() = default;
        Action(Type type_, std::string value_) : type(type_), value(std::move(value_)) {}
    };

    /// A staged step "target>value>action"; action may be absent.
    class Flow {
      public:
        std::string target;
        std::string value;
        std::optional<std::string> action;
    };

    class Result {
      public:
        bool canUse = false;
        std::vector<Cond> conds;
        std::string body;
        std::vector<Cond> varChanges;
    };
    using ResultPtr = std::shared_ptr<Result>;

    class Choice {
      public:
        enum class cType { none = 0, chain = 1, dialogue = 2, battle = 3 };
        bool canUse = false;
        std::vector<Cond> conds;
        std::string body;
        cType type = cType::none;
        std::vector<Cond> varChanges;
        /// Slots may be empty (the legacy reader makes two and fills what the text gives).
        std::vector<ResultPtr> results;

        /// The first result that exists and is usable; none otherwise.
        ResultPtr Select() const;
    };
    using ChoicePtr = std::shared_ptr<Choice>;

    std::string name;
    int id = 0;  // the row's index in the main dialogue table
    std::string customID;
    std::vector<Cond> conds;
    std::string subject;
    std::string subjectRaw;
    std::string _body;
    std::string _bodyId;
    std::vector<std::string> bodyRand;
    std::string bodyRaw;
    bool isInit = false;
    bool repeatable = false;
    std::vector<std::string> inventory_remove;
    std::vector<std::string> inventory_add;
    std::vector<std::string> inventory_equip;
    std::vector<std::string> inventory_lose;
    std::string uiToOpenAfter;
    std::string transferToVillage;
    bool transferToBattle = false;
    bool transferImmediate = false;
    bool isHidden = false;
    std::string type;
    std::string locationID;
    std::string charID;
    std::vector<Action> actions;
    std::vector<Flow> flows;
    std::vector<Flow> endFlows;
    std::vector<ChoicePtr> choices;

    Dialogue() = default;
    /// A main-table line by its row index.
    explicit Dialogue(int rowId) : id(rowId) {}
    /// A line known by a text id only.
    explicit Dialogue(std::string textId) : customID(std::move(textId)) {}
    /// A reaction line: the raw subject is kept wrapped in square brackets.
    Dialogue(std::string subject_, std::string rawSubject, std::string body, std::vector<ChoicePtr> choices_,
             std::string bodyId);

    const std::string& Body() const { return _body; }

    /// A drawn body: "selected_index" (int32, -1 when nothing was drawn) and "selected_body".
    using BodyPick = std::map<std::string, std::variant<std::int32_t, std::string>>;
    /// With a pool of two or more names, one drawn from the engine's generator; else the body.
    BodyPick GetBody() const;
};
using DialoguePtr = std::shared_ptr<Dialogue>;

/// The starter lines of one start category, by name in table order.
class DialogueCategory {
  public:
    std::string category;
    std::vector<std::string> dlgIDs;

    DialogueCategory() = default;
    DialogueCategory(std::string category_, std::string id)
        : category(std::move(category_)), dlgIDs{std::move(id)} {}
};

/// Short names of the enumerations, for print-outs and warnings.
const char* ToString(Dialogue::Choice::cType type);
const char* ToString(Dialogue::Action::Type type);
