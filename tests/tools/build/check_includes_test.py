#!/usr/bin/env python3
"""The include checker refuses includes against the dependency arrows and third-party headers in the
game's own folders, and a run manager reached by its singleton accessors outside the wiring, naming the file
and line; includes along the arrows pass."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR = pathlib.Path(os.environ.get("FRACAS_SOURCE_DIR", pathlib.Path(__file__).parents[3]))
CHECKER = SOURCE_DIR / "tools/build/check_includes.py"


def check(files):
    """Runs the checker on a tree holding `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = pathlib.Path(root, rel)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return subprocess.run([sys.executable, str(CHECKER), root], capture_output=True, text=True)


def features(*names, deps=None):
    """The CMakeLists.txt that make these client folders features (each calls fracas_feature), each linking the
    features `deps` names for it."""
    deps = deps or {}

    def line(name):
        links = "".join(f" fracas_client_{dep}" for dep in deps.get(name, []))
        return f"fracas_feature(NAME client_{name}{' DEPS' + links if links else ''})\n"

    return {f"client/{name}/CMakeLists.txt": line(name) for name in names}


class CheckIncludes(unittest.TestCase):
    def test_refuses_against_the_arrows_naming_the_line(self):
        cases = [
            ("sim/core/hero.h", '#pragma once\n\n#include "client/ui/button.h"\n', 3),
            ("server/realtime/room.cpp", '#include "platform/engine/scene.h"\n', 1),
            ("platform/lockstep/runner.cpp", '#include <vector>\n#include "sim/core/frame.h"\n', 2),
            ("rules/shop.cpp", '#include "sim/core/frame.h"\n', 1),
            ("sim/core/frame.cpp", '#include <boost/json.hpp>\n', 1),
            ("client/home/menu.cpp", '#include <SDL.h>\n', 1),
            ("client/home/menu.cpp", '#include "boost/json.hpp"\n', 1),
            ("sim/core/hero.h", '#include "platform/lockstep/../engine/scene.h"\n', 1),
        ]
        for rel, text, line in cases:
            with self.subTest(rel):
                result = check({rel: text})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:{line}:", result.stderr)

    def test_accepts_includes_along_the_arrows(self):
        result = check({
            "sim/core/hero.h": '#include <vector>\n#include <fmt/format.h>\n#include "platform/lockstep/math/fp_vector.h"\n',
            "client/match/view.cpp": '#include "sim/core/hero.h"\n#include "rules/shop.h"\n#include "platform/engine/scene.h"\n',
            "client/app/main.cpp": '#include <SDL.h>\n',
            "server/backend/store.cpp": '#include <sqlite3.h>\n#include "rules/shop.h"\n',
            "tests/sim/hero_test.cpp": '#include <gtest/gtest.h>\n#include "sim/core/hero.h"\n',
            **features("match"),
        })
        self.assertEqual(result.returncode, 0, result.stderr)


class ClientMap(unittest.TestCase):
    """Inside client/ the layers include only downwards, and feature folders never in a loop."""

    def test_refuses_a_wrong_way_include_naming_the_line(self):
        cases = [
            ("client/common/strings.h", '#include "client/data/save/save_file.h"\n', 1),
            ("client/common/strings.h", '#include <string>\n#include "sim/core/frame.h"\n', 2),
            ("client/data/player.h", '#include "client/backend/logins/account_manager.h"\n', 1),
            ("client/data/player.h", '#include "client/ui_kit/widgets/toggles.h"\n', 1),
            ("client/backend/request.cpp", '#include "client/audio/audio_manager.h"\n', 1),
            ("client/ui_kit/popup.cpp", '#include "client/match/hud/hud.h"\n', 1),
            ("client/audio/mixer.cpp", '#include "client/ui_kit/popup.h"\n', 1),
            ("client/ui_kit/toggle.cpp", '#include "client/audio/audio_manager.h"\n', 1),
            ("client/home/menu.cpp", '#include "client/app/game_app.h"\n', 1),
            ("client/ui/menu.cpp", '#include <vector>\n', 1),
            ("client/match/view.cpp", '#include "client/widgets/button.h"\n', 1),
            # A step back or in place would pass another folder's header as one of the folder it names first.
            ("client/common/strings.h", '#include "client/common/../match/match_runner.h"\n', 1),
            ("client/home/menu.cpp", '#include <vector>\n#include "client/home/../match/hud/hud.h"\n', 2),
            ("client/home/menu.cpp", '#include "client/./match/hud/hud.h"\n', 1),
        ]
        for rel, text, line in cases:
            with self.subTest(rel=rel, text=text):
                result = check({rel: text, **features("home", "match")})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:{line}:", result.stderr)

    def test_a_features_wiring_stands_on_the_apps_row(self):
        """client/<feature>/wiring/ is the app's code beside the feature: it includes anything and reaches the run
        managers, while the feature's own files include neither it nor the app."""
        result = check({
            **SingletonCalls.MANAGER,
            **features("home", "match"),
            "client/home/wiring/home_wiring.cpp": '#include "client/app/game_app.h"\n'
                                                  '#include "client/match/hud/hud.h"\n'
                                                  '#include "client/home/tabs/tab_home.h"\n'
                                                  'RunManager<AudioManager>(scene_);\n',
        })
        self.assertEqual(result.returncode, 0, result.stderr)
        result = check({"client/home/menu.cpp": '#include <vector>\n#include "client/home/wiring/home_wiring.h"\n',
                        "client/home/tab.cpp": '#include "client/app/game_app.h"\n', **features("home")})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/home/menu.cpp:2: 'client/home' may not include 'client/home/wiring/home_wiring.h': "
                      "only the app wires the features", result.stderr)
        self.assertIn("client/home/tab.cpp:1:", result.stderr)

    def test_refuses_a_loop_between_feature_folders(self):
        result = check({
            "client/home/menu.cpp": '#include "client/match/match_feature.h"\n',
            "client/match/match_feature.h": '#include "client/social/social.h"\n',
            "client/social/party.cpp": '#include <vector>\n#include "client/home/home.h"\n',
            "client/collection/cards.cpp": '#include "client/match/match_feature.h"\n',
            **features("home", "match", "social", "collection", deps={"collection": ["match"]}),
        })
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/home -> client/match (client/home/menu.cpp:1)", result.stderr)
        self.assertIn("client/social -> client/home (client/social/party.cpp:2)", result.stderr)
        self.assertNotIn("client/collection", result.stderr)

    def test_refuses_another_features_inner_header(self):
        result = check({
            "client/collection/cards.cpp": '#include "client/collection/deck.h"\n#include "client/match/hud/hud.h"\n',
            "client/match/view.h": '#include "client/party/lobby/lobby_popup.h"\n',
            "client/app/game_app.cpp": '#include "client/match/hud/hud.h"\n',
            **features("collection", "match", "party", deps={"collection": ["match"], "match": ["party"]}),
        })
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/collection/cards.cpp:2: 'client/collection' may include only the header named for "
                      "'client/match', not 'client/match/hud/hud.h'", result.stderr)
        self.assertIn("client/match/view.h:1:", result.stderr)
        self.assertNotIn("cards.cpp:1", result.stderr)
        self.assertNotIn("game_app.cpp", result.stderr)

    def test_a_feature_offers_one_header_only(self):
        """Where a folder has its `_feature.h`, the header named for the folder is one of its insides."""
        result = check({
            "client/loading/loading_feature.h": "#pragma once\n",
            "client/loading/loading.h": "#pragma once\n",
            "client/home/home.h": "#pragma once\n",
            "client/home/top_bar/top_bar_feature.h": "#pragma once\n",
            "client/match/view.cpp": '#include "client/loading/loading_feature.h"\n#include "client/loading/loading.h"\n'
                                     '#include "client/home/home.h"\n#include "client/home/top_bar/top_bar_feature.h"\n',
            **features("loading", "home", "match", deps={"match": ["loading", "home"]}),
        })
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/match/view.cpp:2:", result.stderr)
        self.assertIn("client/match/view.cpp:4:", result.stderr, "a header named like a feature deeper in is an inner one")
        self.assertNotIn("view.cpp:1:", result.stderr)
        self.assertNotIn("view.cpp:3:", result.stderr)

    def test_accepts_the_map_top_down(self):
        result = check({
            "client/common/mono_singleton.h": '#include "platform/engine/scene/scene.h"\n',
            "client/data/save.h": '#include "client/common/mono_singleton.h"\n#include "protocol/records.h"\n'
                                  '#include "sim/core/frame.h"\n#include "rules/shop.h"\n',
            "client/backend/accounts.h": '#include "client/data/save.h"\n#include "client/common/helper.h"\n'
                                         '#include "platform/backend/service_client.h"\n',
            "client/audio/mixer.h": '#include "client/data/save.h"\n',
            "client/ui_kit/popup.h": '#include "client/data/save.h"\n#include "client/common/helper.h"\n',
            "client/match/hud.h": '#include "client/ui_kit/popup.h"\n#include "client/backend/accounts.h"\n'
                                  '#include "client/social/social.h"\n#include "client/party/party_feature.h"\n',
            "client/collection/cards.h": '#include "client/match/match_feature.h"\n#include "client/social/social.h"\n',
            "client/app/game_app.cpp": '#include "client/collection/cards.h"\n#include "client/match/hud.h"\n',
            "protocol/records.h": '#include "platform/base/fields.h"\n',
            **features("match", "social", "party", "collection",
                       deps={"match": ["social", "party"], "collection": ["match", "social"]}),
        })
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_feature_is_a_folder_its_cmake_registers(self):
        """A folder of client/ is a feature by its CMakeLists.txt calling fracas_feature, whatever its name; one
        that does not lies on no row."""
        tree = {"client/clubs/club_list.cpp": '#include "client/home/home.h"\n', **features("home")}
        self.assertEqual(check({**tree, **features("clubs", deps={"clubs": ["home"]})}).returncode, 0)
        unregistered = {"client/clubs/CMakeLists.txt": "fracas_module(NAME client_clubs DEPS fracas_client_home)\n"}
        result = check({**tree, **unregistered})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/clubs/club_list.cpp:1: lies on no row of the client's map", result.stderr)


class ClientLinks(unittest.TestCase):
    """Each client library links what its rows allow, and every client folder its sources include."""

    TREE = {
        "client/common/CMakeLists.txt": "fracas_module(NAME client_common DEPS fracas_platform_engine)\n",
        "client/data/CMakeLists.txt": "fracas_module(NAME client_data DEPS fracas_client_common\n  fracas_sim)\n",
        "client/audio/CMakeLists.txt": "fracas_module(NAME client_audio DEPS fracas_client_data)\n",
        "client/ui_kit/CMakeLists.txt": "fracas_module(NAME client_ui_kit DEPS fracas_client_data)\n",
        "client/home/CMakeLists.txt": "fracas_feature(NAME client_home DEPS fracas_client_ui_kit\n"
                                      "  fracas_client_audio)\n",
        "client/data/save.h": '#include "client/common/helper.h"\n',
        "client/ui_kit/popup.h": '#include "client/data/save.h"\n#include "client/common/helper.h"\n',
        "client/home/menu.cpp": '#include "client/ui_kit/popup.h"\n#include "client/audio/mixer.h"\n',
    }

    def test_accepts_links_that_follow_the_rows(self):
        result = check(self.TREE)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_the_app_links_every_registered_feature(self):
        app = {"client/app/CMakeLists.txt": "fracas_module(NAME client_app DEPS ${features} fracas_client_ui_kit)\n",
               "client/app/game_app.cpp": '#include "client/home/home.h"\n'}
        self.assertEqual(check({**self.TREE, **app}).returncode, 0)
        # Linked by name and no longer registered, the folder is no feature at all.
        unregistered = {"client/home/CMakeLists.txt": "fracas_module(NAME client_home DEPS fracas_client_ui_kit\n"
                                                      "  fracas_client_audio)\n",
                        "client/app/CMakeLists.txt": "fracas_module(NAME client_app DEPS fracas_client_home)\n"}
        result = check({**self.TREE, **app, **unregistered})
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("client/home/menu.cpp:1: lies on no row of the client's map", result.stderr)

    def test_refuses_links_against_the_rows(self):
        cases = [
            ("a layer links past its row",
             {"client/ui_kit/CMakeLists.txt": "fracas_module(NAME client_ui_kit DEPS fracas_client_data\n"
                                              "  fracas_client_audio)\n"},
             "'client/ui_kit' links 'client/audio'"),
            ("an include its library does not reach",
             {"client/home/CMakeLists.txt": "fracas_feature(NAME client_home DEPS fracas_client_ui_kit)\n"},
             "client/home/menu.cpp:2: 'client/home' includes 'client/audio' but its library does not link it"),
            ("two libraries link each other",
             {"client/social/CMakeLists.txt": "fracas_feature(NAME client_social DEPS fracas_client_home)\n",
              "client/home/CMakeLists.txt": "fracas_feature(NAME client_home DEPS fracas_client_ui_kit\n"
                                            "  fracas_client_audio fracas_client_social)\n"},
             "link each other in a loop: client/home -> client/social -> client/home"),
            ("a feature links the app",
             {"client/app/CMakeLists.txt": "fracas_module(NAME client_app DEPS fracas_client_home)\n",
              "client/home/CMakeLists.txt": "fracas_feature(NAME client_home DEPS fracas_client_ui_kit\n"
                                            "  fracas_client_audio fracas_client_app)\n"},
             "'client/home' links the app"),
        ]
        for what, changed, message in cases:
            with self.subTest(what):
                result = check({**self.TREE, **changed})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)


class FeatureHeaders(unittest.TestCase):
    """A feature's header includes of its own folder what its declarations name, or what it offers by name."""

    TREE = {"client/home/popups/home_links.h": "#pragma once\nstruct HomeLinks {};\n",
            "client/home/character_menu.h": "#pragma once\nclass CharacterMenu {};\nclass CharacterTouchBox {};\n",
            "client/home/home_screen.h": "#pragma once\nclass NewHomeScreen {};\n"}

    def home(self, includes):
        return {**self.TREE, **features("home"),
                "client/home/home.h": "#pragma once\n" + includes + "struct HomeNeeds { HomeLinks links; };\n"}

    def test_accepts_what_it_uses_and_what_it_offers_by_name(self):
        result = check(self.home('#include "client/home/popups/home_links.h"\n'
                                 '#include "client/home/character_menu.h"  // offers CharacterMenu\n'))
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_refuses_an_inner_header_passed_on_wholesale_or_a_name_it_does_not_declare(self):
        cases = [
            ('#include "client/home/popups/home_links.h"\n#include "client/home/home_screen.h"\n',
             "client/home/home.h:3: 'client/home/home_screen.h' is included for none of its names"),
            ('#include "client/home/popups/home_links.h"\n#include "client/home/home_screen.h"  // offers HomeTab\n',
             "client/home/home.h:3: 'client/home/home_screen.h' declares no HomeTab to offer"),
        ]
        for includes, message in cases:
            with self.subTest(message):
                result = check(self.home(includes))
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(message, result.stderr)


class SingletonCalls(unittest.TestCase):
    """Only the wiring reaches a run manager by its singleton accessors; the rest are handed theirs."""

    MANAGER = {"client/audio/audio_manager.h":
               "#pragma once\nclass AudioManager : public Engine::Component, public MonoSingleton<AudioManager> {};\n",
               **features("match", "home")}

    def test_refuses_an_accessor_outside_the_app_naming_the_line(self):
        cases = [
            ("client/match/match_audio.cpp", "AudioManager::Instance(scene).PlayFX(sound);\n"),
            ("client/home/menu.cpp", "if (AudioManager* audio = AudioManager::Existing()) audio->Stop();\n"),
            ("tests/client/match/audio_test.cpp", "auto* audio = Game::AudioManager::TryInstance(scene);\n"),
            ("tests/client/ui_kit/popups_test.cpp", "Game::RunManager<Game::AudioManager>(scene);\n"),
            ("tests/client/data/texts_test.cpp", "return RunManagerOrNone<LocalizationManager>(scene);\n"),
            ("client/ui_kit/toggle.cpp", "if (auto* audio = ExistingRunManager<AudioManager>()) audio->Stop();\n"),
        ]
        for rel, call in cases:
            with self.subTest(rel=rel, call=call):
                result = check({**self.MANAGER, rel: "#include <vector>\n" + call})
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{rel}:2:", result.stderr)

    def test_accepts_the_wiring_the_base_test_and_lookalikes(self):
        result = check({
            **self.MANAGER,
            "client/app/game_app.cpp": "RunManager<AudioManager>(scene_);\nExistingRunManager<AudioManager>();\n",
            "client/match/effects.cpp": "NewEffectController::Instance(type, model);\n",
            "client/common/mono_singleton.h": "//   match.AttachAudio(bundles, RunManager<AudioManager>(scene));\n",
            "tests/client/common/mono_singleton_test.cpp":
                "class Counting : public MonoSingleton<Counting> {};\nCounting::Instance(scene);\n",
        })
        self.assertEqual(result.returncode, 0, result.stderr)


if __name__ == "__main__":
    unittest.main()
