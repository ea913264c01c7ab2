// The arena chooser's entries of the built content on the game's canvas, in a chooser opened by the screen
// manager over a custom battle's party, with the run's audio manager on a loopback mixer.
#include "client/ui/custom_battle/arena_item_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/match/audio/audio_manager.h"
#include "client/ui/framework/ui_screen_manager.h"
#include "client/ui/screen_types.h"
#include "platform/engine/ui/ui_button.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"
#include "tests/client/ui/english_texts.h"

namespace Game {
namespace {

// The sound the entries play, in a base ahead of the world's: the world's audio manager stops its voices as it
// goes, so the mixer must outlive it.
struct LoopbackMixer {
    // Four voices at the same 48000 Hz as the clips made below.
    Engine::Mixer mixer{{.loopback = true, .sampleRate = 48000, .voices = 4}};
};

class ArenaItemViewTest : public ::testing::Test, protected LoopbackMixer, protected GameTest::InterfaceWorld {
protected:
    // Leaves a closed chooser registered, an audio manager ready to play and a new custom party
    // that "u1" hosts. The two pointers the popup gets are to the fixture's own league and
    // parties, so an entry's choice lands in the party the tests read.
    ArenaItemViewTest() {
        AddScreenTypes(types);
        league = Rules::League::FromJson(bundles.Read("tables/arenas.json"));
        screens = &Load("popups", interfaceRoot).Require<UIScreenManager>();
        // The popup is windowed, which is why the last test can expect the dimmer to be gone once
        // it closes.
        screens->RegisterPopup(ChangeArenaPopup::kPopupName, [this](Engine::Object& parent) -> Engine::Object& {
            Engine::Object& made = scene.Create(ChangeArenaPopup::kPopupName, &parent, [](Engine::Object& o) {
                o.Add<Engine::UiNode>().size = {720, 504};
                o.Add<ChangeArenaPopup>().isFullScreen = false;
            });
            auto& popup = made.Require<ChangeArenaPopup>();
            popup.league = &league;
            popup.parties = &parties;
            return made;
        });
        scene.Create(AudioManager::kSingletonName, nullptr, [this](Engine::Object& o) {
            AudioManager& audio = o.Add<AudioManager>();
            audio.mixer = &mixer;
            // Whatever name is asked for gets the same silent clip: 4800 zero samples at 48000 Hz,
            // a tenth of a second. The tests therefore recognise a sound by its clip's name and
            // not by its samples.
            audio.clips = [](const std::string&) {
                return std::optional(
                    Engine::SoundData{.sampleRate = 48000, .channels = 1, .samples = std::vector<int16_t>(4800)});
            };
        });
        AudioManager::Instance(scene).SetGameInit(true);
        // The custom mode has to be the current one before party() is called, since that casts the
        // current controller.
        parties.SetPartyController(GameMode::CUSTOM_MODE);
        PartyMember host;
        host.id = "u1";
        party().CreateParty(host);
        party().onChangeArena = [this](int32_t id) { changes.push_back(id); };
    }

    // The cast is to a reference, so a current controller of another type throws std::bad_cast
    // instead of giving null.
    CustomModePartyController& party() {
        return dynamic_cast<CustomModePartyController&>(*parties.GetCurrentPartyController());
    }
    // The chooser, open, with entries of these arenas in a column.
    ChangeArenaPopup& Open(const std::vector<int32_t>& arenas) {
        auto& popup = dynamic_cast<ChangeArenaPopup&>(screens->ShowPopup(ChangeArenaPopup::kPopupName));
        for (std::size_t i = 0; i < arenas.size(); ++i) {
            ArenaItemView& entry = Load("arena_item", popup.Owner()).Require<ArenaItemView>();
            // With three arenas the entries stand at -168, 0 and 168, which fills the popup's
            // height of 504. The index becomes a float before 1 is taken off, because an unsigned
            // 0 - 1 would wrap to a huge number.
            entry.Owner().Require<Engine::UiNode>().position = {0, (static_cast<float>(i) - 1) * 168};
            entry.SetData(arenas[i], &popup);
            entries.push_back(&entry);
        }
        Play(0.3);
        return popup;
    }
    // The part must exist in the entry's layout, as the result of Find is used without a check.
    static std::string Text(const ArenaItemView& entry, const char* part) {
        return entry.Owner().Find(part)->Require<Engine::UiText>().text;
    }

    GameTest::EnglishTexts english;
    Rules::League league;
    NewPartyManager parties;
    UIScreenManager* screens = nullptr;
    // Borrowed pointers in the order Open was given the arenas; the entries themselves belong to
    // the scene.
    std::vector<ArenaItemView*> entries;
    std::vector<int32_t> changes;
};

// Arena 9 is accepted and 10 refused, so the league's upper end is tested from both sides, and 0
// and -3 test the lower one. The entry is read again after the refusals to show that SetData
// checks the arena before it changes the number or a text.
TEST_F(ArenaItemViewTest, AnEntryShowsItsArenaNumberAndMapAndRefusesAnArenaTheLeagueLacks) {
    ChangeArenaPopup& popup = Open({1, 3, 9});
    Screenshot("arena_items.png");
    struct Case {
        int32_t arena;
        const char *level, *map;
    };
    // The counter i runs beside the cases, so they must keep the order of the arenas given to
    // Open.
    for (std::size_t i = 0; const Case& c : {Case{1, "Arena 1", "Toy Yard"}, Case{3, "Arena 3", "Pebble Beach"},
                                             Case{9, "Arena 9", "Champion's Dome"}}) {
        const ArenaItemView& entry = *entries[i++];
        EXPECT_EQ(entry.MapId(), c.arena);
        EXPECT_EQ(Text(entry, "arenaLevel"), c.level);
        EXPECT_EQ(Text(entry, "mapName"), c.map);
    }
    ArenaItemView& entry = *entries[1];
    for (int32_t outside : {0, 10, -3}) EXPECT_THROW(entry.SetData(outside, &popup), std::out_of_range) << outside;
    EXPECT_EQ(entry.MapId(), 3) << "a refused arena changes nothing";
    EXPECT_EQ(Text(entry, "arenaLevel"), "Arena 3");
    EXPECT_EQ(Text(entry, "mapName"), "Pebble Beach");
    // A null chooser is accepted here because Open gave this entry one earlier.
    entry.SetData(5, nullptr);
    EXPECT_EQ(Text(entry, "mapName"), "Frosty Peaks") << "the chooser kept from before";
    ArenaItemView& loose = Load("arena_item", interfaceRoot).Require<ArenaItemView>();
    // Arena 2 exists in the league, so the throw comes from the lack of a chooser. That matters
    // because std::out_of_range is itself a std::logic_error and would also satisfy this check.
    EXPECT_THROW(loose.SetData(2, nullptr), std::logic_error) << "no chooser ever given";
}

TEST_F(ArenaItemViewTest, ChoosingAnArenaGivesItToThePartyClosesTheChooserAndPlaysItsSound) {
    // The party starts on the first arena, so finding 6 later proves a real change.
    EXPECT_EQ(party().GetMapId(), CustomModePartyController::kFirstArena);
    Open({2, 6, 8});
    // Emitting the button's signal stands in for a tap. The party, the callback and the sound are
    // checked with no frame run in between, so they must all be done inside this call.
    entries[1]->Owner().Require<Engine::UiButton>().clicked.Emit();
    EXPECT_EQ(party().GetMapId(), 6);
    EXPECT_EQ(changes, std::vector<int32_t>{6});
    std::vector<std::string> sounds;
    // Channels without a clip are idle and are passed over. Comparing the whole list also fails if
    // the sound starts twice.
    for (const AudioChannel& channel : AudioManager::Instance(scene).EffectChannels())
        if (channel.clip) sounds.push_back(channel.clip->name);
    EXPECT_EQ(sounds, std::vector<std::string>{"snd_gui_minimap_astrospace"});
    Play(0.1);
    EXPECT_EQ(screens->PopupCount(), 0u);
    EXPECT_FALSE(screens->IsDimmed());
}

}  // namespace
}  // namespace Game
