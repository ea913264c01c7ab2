// The arena chooser's entries of the built content on the game's canvas, in a chooser opened by the screen
// manager over a custom battle's party, with the run's audio manager on a loopback mixer.
#include "client/party/custom_battle/arena_item_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/audio/audio_manager.h"
#include "client/ui_kit/screens/ui_screen_manager.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/common/placed_manager.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/ui_kit/english_texts.h"

namespace Game {
namespace {

// The sound the entries play, in a base ahead of the world's: the world's audio manager stops its voices as it
// goes, so the mixer must outlive it.
struct LoopbackMixer {
    Engine::Mixer mixer{{.loopback = true, .sampleRate = 48000, .voices = 4}};
};

class ArenaItemViewTest : public ::testing::Test, protected LoopbackMixer, protected GameTest::InterfaceWorld {
protected:
    ArenaItemViewTest() {
        services.texts = english.Get();
        AddScreenTypes(types, services.screen);
        league = Rules::ArenaConfig::FromJson(bundles.Read("tables/arenas.json"));
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // The factory gives each chooser it makes its league, its parties and an entry template
        // loaded under the chooser itself. It captures the fixture, whose members must outlive any
        // open popup.
        screens->RegisterPopup(ChangeArenaPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = Load("change_arena", parent);
            auto& popup = made.Require<ChangeArenaPopup>();
            popup.isFullScreen = false;
            popup.league = &league;
            popup.parties = &parties;
            popup.itemTemplate = Engine::Ref<Engine::Object>(Load("arena_item", made));
            return made;
        });
        audio = &GameTest::PlaceManager<AudioManager>(scene, [this](AudioManager& placed) {
            // Any clip name yields the same tenth of a second of silence, 4800 samples at 48000 a
            // second, so no sound files are needed and a test tells sounds apart by name.
            placed.mixer = &mixer;
            placed.clips = [](const std::string&) {
                return std::optional(
                    Engine::SoundData{.sampleRate = 48000, .channels = 1, .samples = std::vector<int16_t>(4800)});
            };
        });
        audio->SetGameInit(true);
        // The mode comes first, as it decides which controller is current, and the party is then
        // created on that one.
        parties.SetPartyController(GameMode::CUSTOM_MODE);
        PartyMember host;
        host.id = "u1";
        party().CreateParty(host);
        party().onChangeArena = [this](int32_t id) { changes.push_back(id); };
    }

    // Casts to a reference, so a current controller of another mode throws instead of giving null.
    CustomModePartyController& party() {
        return dynamic_cast<CustomModePartyController&>(*parties.GetCurrentPartyController());
    }
    // The chooser, open and settled.
    ChangeArenaPopup& Open() {
        auto& popup = dynamic_cast<ChangeArenaPopup&>(screens->ShowPopup(ChangeArenaPopup::kPopupName));
        Play(0.3);
        return popup;
    }
    // The entry that shows arena `id` now.
    static ArenaItemView& Entry(const ChangeArenaPopup& popup, int32_t id) {
        // Cells count from 0 and arenas from 1, so arena 9 is cell 8. An arena scrolled out of
        // sight has no cell, which is reported by its number.
        BaseCell<int32_t>* cell = popup.ArenaItems()->CellFor(id - 1);
        if (!cell) throw std::logic_error("no entry shows arena " + std::to_string(id));
        return dynamic_cast<ArenaItemView&>(*cell);
    }
    // The arenas of the entries in sight, in the list's order.
    static std::vector<int32_t> Shown(const ChangeArenaPopup& popup) {
        std::vector<int32_t> shown;
        const ArenaItemPool& list = *popup.ArenaItems();
        for (Engine::Object* child : list.ScrollRect().content->Owner().Children())
            if (child->ActiveSelf()) shown.push_back(child->Require<ArenaItemView>().MapId());
        return shown;
    }
    static std::string Text(const ArenaItemView& entry, const char* part) {
        return entry.Owner().Find(part)->Require<Engine::UiText>().text;
    }

    GameTest::EnglishTexts english;
    Rules::ArenaConfig league;
    NewPartyManager parties;
    UIScreenManager* screens = nullptr;
    AudioManager* audio = nullptr;
    std::vector<int32_t> changes;
};

TEST_F(ArenaItemViewTest, TheChooserListsEveryArenaOnceAndAnEntryRefusesAnArenaTheLeagueLacks) {
    ChangeArenaPopup& popup = Open();
    Screenshot("arena_items.png");
    // Arena ids are expected to run from 1 without gaps, so the list is built from the league's
    // size alone.
    std::vector<int32_t> all(league.Arenas().size());
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(popup.ArenaItems()->CellData(), all);
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{1, 2, 3, 4})) << "the first four fill the list";

    struct Case {
        int32_t arena;
        const char *level, *map;
    };
    for (const Case& c : {Case{1, "Arena 1", "Toy Yard"}, Case{3, "Arena 3", "Pebble Beach"}}) {
        EXPECT_EQ(Text(Entry(popup, c.arena), "arenaLevel"), c.level);
        EXPECT_EQ(Text(Entry(popup, c.arena), "mapName"), c.map);
    }
    // Scrolled to the end, the same few entries show the last arenas.
    popup.ArenaItems()->InitMove(0, 8);
    popup.ArenaItems()->MoveToPoint(8);
    Play(2.0);
    Screenshot("arena_items_end.png");
    EXPECT_EQ(Text(Entry(popup, 9), "arenaLevel"), "Arena 9");
    EXPECT_EQ(Text(Entry(popup, 9), "mapName"), "Champion's Dome");
    EXPECT_LE(popup.ArenaItems()->CellsMade(), 5) << "a few entries, rebound on the way";

    ArenaItemView& entry = Entry(popup, 9);
    // The chooser passed here is a valid one, so the refusal can be due to the id alone: one just
    // below the range, one just above and one negative.
    for (int32_t outside : {0, 10, -3}) EXPECT_THROW(entry.SetData(outside, &popup), std::out_of_range) << outside;
    EXPECT_EQ(entry.MapId(), 9) << "a refused arena changes nothing";
    EXPECT_EQ(Text(entry, "mapName"), "Champion's Dome");
    ArenaItemView& loose = Load("arena_item", interfaceRoot).Require<ArenaItemView>();
    // Arena 2 exists, which matters because std::out_of_range is itself a std::logic_error: a bad
    // id would satisfy this check for the wrong reason.
    EXPECT_THROW(loose.SetData(2, nullptr), std::logic_error) << "no chooser ever given";

    // Shown again, the chooser starts from the top, each arena once.
    popup.ClosePopup();
    Play(0.3);
    ChangeArenaPopup& again = Open();
    EXPECT_EQ(Shown(again), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ArenaItemViewTest, ChoosingAnArenaGivesItToThePartyClosesTheChooserAndPlaysItsSound) {
    EXPECT_EQ(party().GetMapId(), CustomModePartyController::kFirstArena);
    ChangeArenaPopup& popup = Open();
    // Emits the click directly on the entry's button. The party's arena, the callback and the
    // sound are all expected before another frame runs.
    Entry(popup, 2).Owner().Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(party().GetMapId(), 2);
    EXPECT_EQ(changes, std::vector<int32_t>{2});
    std::vector<std::string> sounds;
    // Channels without a clip are idle. Comparing the whole list also shows that no second sound
    // was started.
    for (const AudioChannel& channel : audio->EffectChannels())
        if (channel.clip) sounds.push_back(channel.clip->name);
    EXPECT_EQ(sounds, std::vector<std::string>{"snd_gui_minimap_wildwest"});
    // The closing needs a little time, so the popup count and the dimming behind it are checked
    // after these frames.
    Play(0.1);
    EXPECT_EQ(screens->PopupCount(), 0u);
    EXPECT_FALSE(screens->IsDimmed());
}

}  // namespace
}  // namespace Game
