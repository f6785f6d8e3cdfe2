#!/usr/bin/env python3
"""The game's layering check.

game/ is built in floors; a file may include its own floor or one below, never one above. This
script holds the floors, scans every #include "game/..." under <root>/game, prints the table of
folder pairs joined by includes, and fails naming file:line for each include that runs up a floor
or crosses between two folders of one floor without a listed reason.

    python3 tools/check_floors.py [--root DIR] [--quiet]
"""
import argparse
import fnmatch
import os
import re
import sys
from collections import defaultdict

# Floors, bottom first. A file takes the floor of the first pattern (a path under game/) it matches.
FLOOR_NAMES = {
    1: "frame base",
    2: "records",
    3: "save and catalogue",
    4: "services",
    5: "frame core",
    6: "presentation",
    7: "play subsystems",
    8: "divisions and developer tools",
    9: "orchestration",
}
FLOORS = [
    # frame base: helpers, flags, time, resources, localization, singleton bases
    ("frame/helpers/*", 1),
    ("frame/Global.*", 1),
    ("frame/Misc*", 1),
    ("frame/DateTime.*", 1),
    ("frame/Instant.*", 1),
    ("frame/Localiz*", 1),
    ("frame/ScHelper.*", 1),
    ("frame/ScHelperLocalization.*", 1),
    ("frame/ScHelperMemory.*", 1),
    ("frame/Resources.*", 1),
    ("frame/Yielders.*", 1),
    ("frame/Singleton.h", 1),
    ("frame/SelfCreatedSingleton.h", 1),
    ("frame/PatternsSingleton.h", 1),
    ("frame/CachedObject.*", 1),
    ("frame/CachedObjectTag.h", 1),
    ("frame/TimedObject.*", 1),
    ("frame/JsonHelper.h", 1),
    ("frame/TypeName.*", 1),
    ("frame/UniqueID.*", 1),
    ("frame/RefClass.h", 1),
    ("frame/NotImplementedException.h", 1),
    ("frame/BaseListener.h", 1),
    ("frame/XmlManager.*", 1),
    ("frame/ObjectActivator.*", 1),
    ("frame/CurrentBundleVersion.*", 1),
    ("frame/SeededRun.*", 1),
    ("frame/SceneLoader.*", 1),
    ("frame/GameScenes.h", 1),
    ("frame/FrameComponents.*", 1),
    # plain records: what the save slot, the catalogue and the tables hold
    ("records/*", 2),
    # save and catalogue: the save slot, its files and readers, the catalogues, stats
    ("playerdata/*Cloud*", 5),
    ("playerdata/SaveFile*", 5),
    ("playerdata/UISaveFile*", 5),
    ("playerdata/OrvexMobilePro*", 5),
    ("playerdata/PlayerDataComponents.*", 5),
    ("playerdata/*", 3),
    ("quests/QuestData.*", 3),
    # the records' operations that read the save slot and the catalogues
    ("battle/SelectedLevel.cpp", 3),
    ("quests/Quest.cpp", 3),
    ("quests/WorldQuests.cpp", 3),
    ("town/NPC.cpp", 3),
    ("town/TownLayout.cpp", 3),
    ("services/*", 4),
    # frame core; the state changes that drive town and battle sit on top
    ("frame/MainControllerStates.cpp", 9),
    ("frame/*", 5),
    ("presentation/*", 6),
    ("dialogue/*", 7),
    ("battle/*", 7),
    ("skills/*", 7),
    ("items/*", 7),
    ("town/*", 7),
    ("quests/*", 7),
    ("divisions/*", 8),
    ("devtools/*", 8),
    ("GameRegistration.*", 9),
]

# Files that serve a floor above the one their place gives, each with why.
DECLARED_ABOVE = {
    "frame/Global.h": (3, "holds the store's hand-over craft, a catalogue record"),
    "frame/Global.cpp": (3, "defines that hand-over value"),
    "frame/MiscCountdown.cpp": (5, "reports a countdown past its bound through the main controller"),
    "frame/TimedObject.h": (7, "a town object's timer: the town's set-up ends it"),
    "frame/TimedObject.cpp": (7, "listens for the town's set-up"),
    "frame/Route.cpp": (6, "drives the route's scrolling background"),
    "frame/MenuController.cpp": (7, "the title menu acts on the knight"),
    "frame/ScMemoryController.cpp": (7, "frees memory between battle and town, which it names"),
    "presentation/UISetting.h": (7, "the battle pause settings, which serve battle"),
    "presentation/UISetting.cpp": (7, "pauses and resumes the battle's units"),
    "presentation/UISettingsController.cpp": (8, "the settings screen reaches bundles, the town and the support tools"),
    "presentation/UIMainProfile.h": (7, "the profile shows the knight's stats and bonds"),
    "presentation/UIMainProfile.cpp": (7, "the profile shows the knight's stats and bonds"),
    "presentation/UIMenuController.cpp": (7, "the title screen opens the town and the statistics"),
    "presentation/UIPlayerName.h": (7, "the name entry names the town's villagers"),
    "presentation/UIPlayerName.cpp": (8, "the name entry also names the player's division"),
    "presentation/ScreenComponents.cpp": (7, "registers the profile screens of items and bonds"),
    "presentation/effects/BaseParticlesManipulator.cpp": (7, "places town particles"),
    "presentation/effects/ParticleController.cpp": (7, "follows the battle's pause"),
    "presentation/scene/BackgroundController.cpp": (7, "scrolls with the battle's run"),
    "services/NativeMessageController.cpp": (6, "shows the native dialogs as popups"),
    "services/UIUpdateAvailable.cpp": (6, "the update popup returns to the loading screen"),
    "frame/ScHelperLocalization.h": (4, "builds the native dialogs' messages"),
    "frame/ScHelperLocalization.cpp": (4, "builds the native dialogs' messages"),
    "frame/FrameComponents.cpp": (7, "registers the frame's components, the town object's timer among them"),
    "playerdata/SaveFileController.cpp": (7, "restarting on a downloaded save drops the town's idle stamp"),
    "dialogue/DialogueHandler.cpp": (8, "developer mode skips and replays dialogue"),
    "dialogue/UIDialogueController.cpp": (8, "a division's messages open in the dialogue box"),
    "town/BuildingController.cpp": (8, "developer mode unlocks buildings"),
    "town/VillageControllerDeparture.cpp": (8, "developer mode picks the stage to depart for"),
    "town/UIVillageControllerRecovery.cpp": (8, "the town HUD opens the division quest"),
    "frame/MainController.cpp": (9, "enabled in the Game state, it starts play: the knight, the town, the quest pool"),
    "frame/MainControllerBackKey.cpp": (9, "the back key closes what is on top, town and battle included"),
    "frame/MainControllerCamera.cpp": (6, "moves the presentation's camera and its follow"),
    "frame/MainControllerFrameLoop.cpp": (8, "the frame's developer keys and the battle's attack status"),
    "frame/MainControllerSheetImport.cpp": (8, "the developer's dialogue-sheet import"),
    "frame/GameScenes.cpp": (6, "builds the loading scenes with their popup animators"),
    "playerdata/PlayerDataHooks.cpp": (5, "joins the save and cloud steps to the frame's lists"),
    "services/ServiceComponents.cpp": (8, "registers every service component, the listeners and screens among them"),
    "services/ServiceHooks.cpp": (8, "joins the services' steps, the listeners' among them, to the frame's lists"),
    "services/ScAnalyticsListener.h": (8, "counts tries from the stage's and the town's events"),
    "services/ScAnalyticsListener.cpp": (8, "counts tries from the stage's and the town's events"),
    "services/ScLeaderboardsListener.h": (8, "posts a won final's time from the stage's event"),
    "services/ScLeaderboardsListener.cpp": (8, "posts a won final's time from the stage's event"),
    "services/UIRedeem.h": (8, "the redeem box grants items and bundles and renames the player"),
    "services/UIRedeem.cpp": (8, "the redeem box grants items and bundles and renames the player"),
    "services/UISocialPopup.h": (6, "a popup of the social prompts"),
    "services/UISocialPopup.cpp": (6, "a popup of the social prompts"),
    "services/FeedbackPopupController.h": (6, "opens the social popup"),
    "services/FeedbackPopupController.cpp": (6, "opens the social popup"),
    "services/InternetCheckController.h": (5, "reminds through the main controller's messages"),
    "services/InternetCheckController.cpp": (5, "reminds through the main controller's messages"),
    "services/PlayerDebuggerActivator.h": (8, "the support tools speak the web API's server result"),
    "services/PlayerDebuggerActivator.cpp": (8, "the support tools speak the web API's server result"),
    "services/PlayerDebuggerController.h": (8, "the support tools speak the web API's server result"),
    "services/PlayerDebuggerController.cpp": (8, "the support tools speak the web API's server result"),
}

# Records stay plain: what they include of the game is other records.
RECORDS_FLOOR = 2

# Floors whose folders are peers: a crossing between two of their folders must be listed.
PEER_FLOORS = {7, 8}

# Play-subsystem pairs (including folder, included folder) whose calls the game's design makes.
ALLOWED_CROSSINGS = {
    ("battle", "dialogue"): "a stage opens its story dialogues and lines",
    ("battle", "items"): "the knight fights with the inventory's gear and drops loot into it",
    ("battle", "quests"): "a stage counts achievements and carries deliveries",
    ("battle", "skills"): "units cast skills and show the skill bar",
    ("battle", "town"): "a stage ends back in the town and meets its villagers",
    ("dialogue", "battle"): "a dialogue starts and follows fights",
    ("dialogue", "items"): "a dialogue hands out items and treasures",
    ("dialogue", "town"): "dialogues are the villagers' talks in the town",
    ("items", "battle"): "gear and potions act on the knight and the stage",
    ("items", "dialogue"): "a shop keeper talks through the dialogue box",
    ("items", "quests"): "trades count achievements and pay quests",
    ("items", "skills"): "skill books and staffs are items",
    ("items", "town"): "shops sit in the town and refresh its HUD",
    ("quests", "battle"): "quests track stages and the knight's level",
    ("quests", "dialogue"): "quest givers talk through the dialogue box",
    ("quests", "items"): "quests pay items and bundles",
    ("quests", "town"): "quests are given and paid in the town",
    ("skills", "battle"): "skills act on the battle's units",
    ("skills", "items"): "skills read the equipped staff and book",
    ("skills", "town"): "perks are learnt in the town",
    ("town", "battle"): "the town departs for stages and shows the knight",
    ("town", "dialogue"): "villagers talk through the dialogue box",
    ("town", "items"): "the town's buildings are shops, crafts and the inventory",
    ("town", "quests"): "the notice board and deliveries live in the town",
    ("town", "skills"): "the town's trainer teaches perks",
}

# Frame core calls moving to the hook lists: their includes up are tolerated until they move.
MOVING_TO_HOOKS = {"frame/MainControllerSave.cpp", "frame/MainControllerCombat.cpp", "frame/MainControllerGemClaims.cpp", "frame/MainControllerStore.cpp", "frame/InitController.cpp", "frame/InitControllerSaveSlot.cpp", "frame/InitControllerVersion.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"game/([^"]+)"')
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")


def floor_of(rel):
    if rel in DECLARED_ABOVE:
        return DECLARED_ABOVE[rel][0]
    for pattern, floor in FLOORS:
        if fnmatch.fnmatchcase(rel, pattern):
            return floor
    return None


def folder_of(rel):
    parts = rel.split("/")
    return parts[0] if len(parts) > 1 else "(top)"


def scan(game_dir):
    """Yields (file, line number, included file), paths relative to game/."""
    for base, dirs, files in os.walk(game_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_EXT):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, game_dir).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, number, m.group(1)


def largest_circle(edges):
    """Size of the biggest set of files (a header and its source count as one) that reach each
    other through includes."""
    graph = defaultdict(set)
    for a, b in edges:
        graph[a].add(b)
        graph.setdefault(b, set())
    index, low, on_stack, stack, best = {}, {}, set(), [], 0
    counter = [0]
    for root in list(graph):
        if root in index:
            continue
        work = [(root, iter(graph[root]))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(graph[child])))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                size = 0
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    size += 1
                    if top == node:
                        break
                best = max(best, size)
    return best


def list_sources(game_dir):
    """One line per .cpp: its floor, a tab, its path under game/. Fails on a file with no floor."""
    missing = 0
    for base, dirs, files in os.walk(game_dir):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            rel = os.path.relpath(os.path.join(base, name), game_dir).replace(os.sep, "/")
            floor = floor_of(rel)
            if floor is None:
                print(f"game/{rel}: file has no floor", file=sys.stderr)
                missing += 1
            else:
                print(f"{floor}\t{rel}")
    return 1 if missing else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--quiet", action="store_true", help="print only the faults")
    parser.add_argument("--sources", action="store_true",
                        help="print each source file's floor and path (the build's libraries) and stop")
    args = parser.parse_args(argv)
    game_dir = os.path.join(args.root, "game")
    if not os.path.isdir(game_dir):
        print(f"check_floors: no game folder under {args.root}", file=sys.stderr)
        return 2

    if args.sources:
        return list_sources(game_dir)

    faults, tolerated = [], 0
    pairs = defaultdict(lambda: [0, 0])  # (from folder, to folder) -> [includes, of them up]
    unit_edges = set()
    for rel, number, target in scan(game_dir):
        unit_edges.add((os.path.splitext(rel)[0], os.path.splitext(target)[0]))
        here, there = floor_of(rel), floor_of(target)
        if here is None:
            faults.append(f"game/{rel}:{number}: file has no floor")
            continue
        if there is None:
            faults.append(f"game/{rel}:{number}: includes game/{target}, which has no floor")
            continue
        a, b = folder_of(rel), folder_of(target)
        up = there > here
        if a != b:
            pairs[(a, b)][0] += 1
            if up:
                pairs[(a, b)][1] += 1
        if here == RECORDS_FLOOR and there != RECORDS_FLOOR:
            faults.append(f"game/{rel}:{number}: includes game/{target}: a record includes only "
                          f"engine values and other records")
            continue
        if up:
            if rel in MOVING_TO_HOOKS:
                tolerated += 1
                continue
            faults.append(f"game/{rel}:{number}: includes game/{target} ({FLOOR_NAMES[there]}) "
                          f"from below ({FLOOR_NAMES[here]})")
        elif (there == here and here in PEER_FLOORS and a != b and (a, b) not in ALLOWED_CROSSINGS
              and rel not in DECLARED_ABOVE and target not in DECLARED_ABOVE):
            faults.append(f"game/{rel}:{number}: includes game/{target}: {a} -> {b} is no listed "
                          f"crossing within {FLOOR_NAMES[here]}")

    if not args.quiet:
        print(f"{'from':<14} {'to':<14} {'includes':>8} {'up':>5}")
        for (a, b), (count, up) in sorted(pairs.items()):
            print(f"{a:<14} {b:<14} {count:>8} {up:>5}{'  both ways' if (b, a) in pairs else ''}")
        both = sum(1 for (a, b) in pairs if (b, a) in pairs) // 2
        ups = sum(1 for v in pairs.values() if v[1])
        print(f"{len(pairs)} folder pairs joined by includes, {both} both ways; {ups} arrows run up; "
              f"largest include circle {largest_circle(unit_edges)} files; "
              f"{tolerated} includes up tolerated while frame core calls move to the hook lists")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"check_floors: {len(faults)} include(s) break the floors", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
