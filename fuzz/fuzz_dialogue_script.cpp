// The dialogue script, the reaction statements, the table files and the development sheet as a
// careless author or a broken export gives them. A selector byte picks the reader; the rest is
// the text. Every reader must return (with log lines), never crash or hang.
#include <cstddef>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/dialogue/CSVConvertor.h"
#include "game/dialogue/CustomDialogue.h"
#include "game/dialogue/DialogueHandler.h"
#include "game/dialogue/DialogueTables.h"
#include "game/frame/InitController.h"
#include "game/playerdata/CharData.h"
#include "game/playerdata/GameData.h"
#include "support/FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Runtime();
    static const std::shared_ptr<GameData> worlds = GameData::Load();
    static const std::shared_ptr<CharData> chars = CharData::Load();
    std::string_view text = fuzz_support::AsText(data, size);
    const unsigned which = fuzz_support::Select(text, 7);

    auto* go = engine::GameObject::Create("Dialogue");
    go->SetActive(false);  // no start-up conversion: each input builds what it reads
    auto* handler = go->AddComponent<DialogueHandler>();
    switch (which) {
        case 0: {
            DialogueData& store = handler->dialogueData;
            store.gameVars.push_back(std::make_shared<GameVar>("gold", "5"));
            const auto conds = DialogueHandler::StrToConds(text);
            (void)store.CondMet(conds, false);
            store.ApplyVarChanges(conds);
            break;
        }
        case 1: {
            Dialogue d(0);
            d.name = "FUZZ";
            DialogueHandler::FormatLocationID(text, d);
            handler->FormatAction(text, d);
            (void)DialogueHandler::StrToFlow(text, "FUZZ");
            break;
        }
        case 2: {
            auto legacy = DialogueHandler::StrToChoice_legacy(text, 0, "FUZZ");
            Dialogue::ChoicePtr tagged;
            DialogueHandler::StrToChoice(tagged, text, 0);
            Dialogue d(0);
            d.choices = {legacy, tagged};
            handler->dialogueData.UpdateDialogue(d);
            break;
        }
        case 3:
            (void)handler->CheckForTags(text, "FUZZ", worlds.get());
            (void)handler->FilterTextWithCharTag(text, chars.get(), engine::Color::white());
            break;
        case 4: {
            auto* reactions = go->AddComponent<CustomDialogue>();
            (void)reactions->CheckVars(text);
            break;
        }
        case 5: {
            // A main table file, converted as start-up would, with the catalogues start-up holds
            // (so an input costs its own parse, not the catalogues').
            auto* initGo = engine::GameObject::Create("Init");
            auto* init = initGo->AddComponent<InitController>();
            init->StopAllRoutines();
            init->_curGameData = worlds;
            init->_curCharData = chars;
            auto* db = go->AddComponent<DialogueDB>();
            db->LoadFromText(text, "fuzz");
            handler->dialogueDB = engine::Ref<DialogueDB>(db);
            handler->ConvertDBToData();
            engine::Object::Destroy(initGo);
            break;
        }
        default:
            go->AddComponent<CSVConvertor>()->AnalyseFile(text);
            break;
    }
    engine::Object::Destroy(go);
    fuzz_support::StepFrame();
    return 0;
}
