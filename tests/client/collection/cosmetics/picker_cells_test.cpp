#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "client/app/screen_types.h"
#include "client/collection/cosmetics/avatar_item_list_view.h"
#include "client/collection/cosmetics/avatar_item_view.h"
#include "client/collection/cosmetics/emotes/communication_manager.h"
#include "client/collection/cosmetics/emotes/emoji_item.h"
#include "client/collection/cosmetics/emotes/emoji_item_highlight.h"
#include "client/collection/cosmetics/emotes/equip_emote_item.h"
#include "client/collection/cosmetics/emotes/pu_change_emote.h"
#include "client/collection/cosmetics/pu_change_cosmetics.h"
#include "client/data/config/avatar_configs.h"
#include "client/ui_kit/widgets/emote_clip_player.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

// The picker layouts of the built content on the game's interface canvas, and a picker that owns them: the
// shipped cosmetics table and a player who owns a little.
class PickerCellsTest : public ::testing::Test, protected GameTest::InterfaceWorld, protected ListAvatarsController {
protected:
    // The screen types are added before a test body loads a layout, since the tests then look up
    // those components with Require.
    PickerCellsTest() {
        AddScreenTypes(types, services.screen);
        table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    }

    const AvatarConfigs& Configs() const override { return table; }
    const PlayerCosmetics& Player() const override { return player; }
    // Selecting only records the id. It neither highlights the cell nor changes the player, so
    // what a cell shows in these tests comes from calls made on the cell itself.
    void SelectItem(AvatarItemView& cell) override { selected.push_back(cell.Model().id); }

    // A picker's list over the middle of the screen, its cells of the given layout.
    AvatarItemListView& List(const char* cell) {
        // The list gets its controller and its cell maker here but no data; a test calls SetData
        // itself and then Play to let the list start.
        AvatarItemListView& list = Load("avatar_picker", interfaceRoot).Require<AvatarItemListView>();
        list.SetController(*this);
        list.AddCells([&](Engine::Object& row) -> Engine::Object& { return Load(cell, row); });
        return list;
    }

    AvatarConfigs table;
    // Many expectations rest on these values: avatar 2 and ship 1 show as in use, avatar 5 as
    // unlocked though it is sold, and emotes 11 and 12 as in the deck.
    PlayerCosmetics player{.avatar = 2, .avatarFrame = 1, .ship = 1, .emotes = {11, 12}, .ownedAvatars = {5}};
    std::vector<int32_t> selected;
};

TEST_F(PickerCellsTest, ACellShowsItsPictureAndMarksAndATapPreviewsIt) {
    AvatarItemView& cell = Load("avatar_item", interfaceRoot).Require<AvatarItemView>();
    Engine::UiImage& icon = cell.Owner().Find("avatarIcon")->Require<Engine::UiImage>();
    // The size is read before the first SetData, so it is the layout's own and serves as the
    // measure for the ship's scale below.
    const glm::vec2 face = icon.Owner().Require<Engine::UiNode>().size;
    struct Case {
        ProfileItemType type;
        int32_t id;
        bool inUse, locked;
        // An empty price means that the cell shows none, which holds for locked items that are not
        // sold as well as for usable ones.
        const char* price;
    };
    for (const Case& c : {
             Case{ProfileItemType::AVATAR, 2, true, false, ""},        // free, in use
             Case{ProfileItemType::AVATAR, 4, false, true, "80"},      // sold for gems, not owned
             Case{ProfileItemType::AVATAR, 5, false, false, ""},       // sold for gems, owned
             Case{ProfileItemType::AVATAR, 7, false, true, ""},        // battle pass: only the lock
             Case{ProfileItemType::AVATAR, 8, false, true, ""},        // guild
             Case{ProfileItemType::AVATAR_FRAME, 4, false, true, ""},  // streamer
             Case{ProfileItemType::SHIP, 202, false, true, "100"},
         }) {
        // Whatever is neither an avatar nor a frame is looked up among the ships, so a case of
        // another type needs a branch of its own here.
        const std::vector<ProfileItemEntity>& list = c.type == ProfileItemType::AVATAR ? table.avatarDatabase.avatar
                                                     : c.type == ProfileItemType::AVATAR_FRAME
                                                         ? table.avatarDatabase.frame
                                                         : table.avatarDatabase.ship;
        const ProfileItemEntity item = AvatarConfigs::FindItem(list, c.id);
        // Stops the test if the table no longer holds the id, rather than comparing marks of some
        // other item.
        ASSERT_EQ(item.id, c.id);
        SCOPED_TRACE(item.sprite);
        // One cell serves all the cases, so marks left from the case before would show up: avatar
        // 4 leaves a lock and "80", and avatar 5 right after it must show neither.
        cell.SetData(item, *this);
        EXPECT_EQ(icon.texture, sprites.Find(*table.SprIcon(item)));
        EXPECT_EQ(cell.IsShownInUse(), c.inUse);
        EXPECT_EQ(cell.IsShownLocked(), c.locked);
        EXPECT_EQ(cell.ShownPrice(), c.price);
        EXPECT_FALSE(cell.IsHighlighted());
    }
    // A ship is drawn smaller, and a cell filled again and again keeps its sizes.
    for (int i = 0; i < 3; ++i) cell.SetData(table.avatarDatabase.ship[0], *this);
    // If a fill scaled the size left by the fill before, three fills would give `face` times the
    // scale cubed. One factor shows that the scale starts from the unscaled size.
    EXPECT_EQ(icon.Owner().Require<Engine::UiNode>().size, face * AvatarItemView::kShipScale);
    cell.SetData(table.avatarDatabase.avatar[0], *this);
    // Going back from a ship to an avatar must restore the full size, as a recycled cell may be
    // given either.
    EXPECT_EQ(icon.Owner().Require<Engine::UiNode>().size, face);

    cell.SetHighlight(true);
    EXPECT_TRUE(cell.IsHighlighted());
    Play(0.1);
    canvas.Relayout();
    cell.OnBtnClicked_Preview();
    // The cell was last filled with the first avatar, id 1. That the list holds this one id also
    // shows that neither the fills nor SetHighlight reported a selection.
    EXPECT_EQ(selected, std::vector<int32_t>{1});
}

TEST_F(PickerCellsTest, AnEmoteCellRestsOnItsClipsFirstFrameAndItsClipsLoopFromRest) {
    for (EmoteClip clip : {EmoteClip::BOUNCE, EmoteClip::WOBBLE, EmoteClip::SPIN, EmoteClip::PULSE, EmoteClip::SHAKE}) {
        // Both ends of the loop must be the rest pose, or the picture would jump each time the
        // clip wraps round.
        for (float at : {0.0f, EmoteClipPlayer::kLoopSeconds}) {
            const EmotePose pose = EmoteClipPlayer::Pose(clip, at);
            EXPECT_NEAR(pose.scale, 1.0f, 1e-4f) << Base::EnumToString(clip);
            // A whole turn counts as rest: 360 degrees leaves a remainder of 0, the same as the
            // start.
            EXPECT_NEAR(std::fmod(pose.degrees, 360.0f), 0.0f, 1e-3f) << Base::EnumToString(clip);
            EXPECT_NEAR(pose.offset.x + pose.offset.y, 0.0f, 1e-3f) << Base::EnumToString(clip);
        }
        const EmotePose moving = EmoteClipPlayer::Pose(clip, 0.3f);
        // One changed part of the pose is enough, so a clip may move by scale, by turn or by
        // offset alone.
        EXPECT_TRUE(moving.scale != 1.0f || moving.degrees != 0.0f || moving.offset != glm::vec2(0.0f))
            << Base::EnumToString(clip) << " does not move";
    }

    EmoteItemView& cell = Load("emote_item", interfaceRoot).Require<EmoteItemView>();
    Engine::Object& icon = *cell.Owner().Find("avatarIcon");
    const ProfileItemEntity& wobble = table.avatarDatabase.emote[1];  // emote 12
    // Ties the table's second emote to the clip the test means to use, so a reordered table stops
    // the test here.
    ASSERT_EQ(table.AnimIcon(wobble), EmoteClip::WOBBLE);
    cell.SetData(wobble, *this);
    const EmoteClipPlayer& clip = icon.Require<EmoteClipPlayer>();
    // Checked before time passes: filling the cell starts the clip at once, and a later frame
    // pauses it.
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_EQ(icon.Require<Engine::UiImage>().texture, sprites.Find(*table.emoteAnimConfig.GetEmojSprite(12)));
    EXPECT_TRUE(cell.IsShownInUse()) << "in the deck";
    Play(0.5);
    EXPECT_FALSE(clip.IsPlaying()) << "paused after one frame";
    // Half a second has gone by, yet the clip stands at 0: the pause holds it at its start and not
    // where the time would have taken it.
    EXPECT_EQ(clip.Seconds(), 0.0f);
    EXPECT_EQ(icon.Require<Engine::UiNode>().rotationDegrees, 0.0f) << "on its first frame";
}

TEST_F(PickerCellsTest, TheListShowsDataGivenBeforeItStartedAndRecyclesItsRows) {
    AvatarItemListView& list = List("emote_item");
    list.SetData(table.avatarDatabase.emote);
    EXPECT_FALSE(list.IsStarted());
    // SetData on a list that has not started is not lost, but the count stays 0 until then. Code
    // that reads the count right after SetData must let the list start first.
    EXPECT_EQ(list.ItemCount(), 0) << "kept until the list starts";
    Play(0.1);
    ASSERT_TRUE(list.IsStarted());
    ASSERT_EQ(list.ItemCount(), 30);
    AvatarItemView* first = list.CellFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Model().id, 11);
    // Cells are looked up by item index, not by row. The emotes run from id 11, so index 5, the
    // second cell of the second row, is 11 + 5 = 16.
    EXPECT_EQ(list.CellFor(5)->Model().id, 16) << "four a row";
    // Item 29 exists, as the count is 30, but has no cell. A null from CellFor therefore means
    // either out of sight or past the end, and ItemCount tells which.
    EXPECT_EQ(list.CellFor(29), nullptr) << "far out of sight, no row";
    Screenshot("emote_picker.png");

    // Dropping the first 20 of the 30 emotes leaves ten, ids 31 to 40.
    list.SetData({table.avatarDatabase.emote.begin() + 20, table.avatarDatabase.emote.end()});
    Play(0.1);
    EXPECT_EQ(list.ItemCount(), 10);
    EXPECT_EQ(list.CellFor(0)->Model().id, 31) << "new data replaces the old";
    // The last item is emote 40, which is not in the player's deck, so a reused cell must not keep
    // an in-use mark from the old data.
    EXPECT_FALSE(list.CellFor(9)->IsShownInUse());
    // Ten items fill rows of four, four and two. Index 10 would be the third place of the last
    // row, so a place left over in a visible row must give null too.
    EXPECT_EQ(list.CellFor(10), nullptr) << "past the end";
}

TEST_F(PickerCellsTest, TheAvatarAndShipPickersShowTheirItems) {
    AvatarItemListView& avatars = List("avatar_item");
    // A copy, so that adding the frames and ships leaves the fixture's table as it was.
    std::vector<ProfileItemEntity> items = table.avatarDatabase.avatar;
    items.insert(items.end(), table.avatarDatabase.frame.begin(), table.avatarDatabase.frame.end());
    items.insert(items.end(), table.avatarDatabase.ship.begin(), table.avatarDatabase.ship.end());
    avatars.SetData(items);
    Play(0.1);
    // Three rows are in sight.
    for (int i = 0; i < 12; ++i) {
        // Twelve items at four a row make the three visible rows, so a null cell here means that a
        // row in sight was not filled.
        AvatarItemView* cell = avatars.CellFor(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->Owner().Find("avatarIcon")->Require<Engine::UiImage>().texture,
                  sprites.Find(*table.SprIcon(items[static_cast<size_t>(i)])))
            << items[static_cast<size_t>(i)].sprite;
    }
    Screenshot("avatar_picker.png");
}

// The ship and flag popups are windowed popups holding a picker of the local table's ships or flags.
TEST_F(PickerCellsTest, TheShipAndFlagPopupsHoldAPickerOfTheLocalTablesItems) {
    struct Case {
        const char* layout;
        std::vector<ProfileItemEntity> items;
    };
    for (const auto& [layout, items] :
         {Case{"change_spaceship", table.avatarDatabase.ship}, Case{"change_flag", table.avatarDatabase.flag}}) {
        Engine::Object& popupObject = Load(layout, interfaceRoot);
        // Looked up by the base class, so the loop can treat both layouts alike.
        auto* popup = popupObject.Get<PopupBase>();
        ASSERT_NE(popup, nullptr) << layout;
        EXPECT_FALSE(popup->IsFullScreen()) << layout;
        // The ships popup holds its picker in the item panel it makes under its content.
        Engine::Object* place = popupObject.Find("picker");
        // A layout without a "content" object keeps the "picker" found directly in the popup; with
        // one, the panel is loaded first and its own picker is used instead.
        if (Engine::Object* content = popupObject.Find("content"))
            place = Load("profile_item_panel", *content).Find("picker");
        ASSERT_NE(place, nullptr) << layout;
        AvatarItemListView& list = Load("avatar_picker", *place).Require<AvatarItemListView>();
        list.SetController(*this);
        list.AddCells([&](Engine::Object& row) -> Engine::Object& { return Load("avatar_item", row); });
        list.SetData(items);
        Play(0.1);
        EXPECT_EQ(list.ItemCount(), static_cast<int>(items.size())) << layout;
        // Goes through the whole list and requires a cell for each item, so the ships and the
        // flags must each fit in sight at once. A table grown past the visible rows would fail
        // here.
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            const AvatarItemView* cell = list.CellFor(i);
            ASSERT_NE(cell, nullptr) << layout << i;
            EXPECT_EQ(cell->Model().id, items[static_cast<size_t>(i)].id);
            EXPECT_EQ(cell->IsShownInUse(), items[static_cast<size_t>(i)].id == player.ship) << layout << i;
        }
        if (std::string_view(layout) == "change_spaceship") Screenshot("ship_popup.png");
        // The popup stays loaded under the same root, so it is switched off before the next one is
        // laid over it.
        popupObject.SetActive(false);
    }
}

// The preview panel of the emote picker as the deck popup sees it: it shows one emote and writes a used one
// into the deck.
struct Preview : PreviewEmotePanel {
    int32_t shown = 0;
    // Borrowed, not owned. It must be set before OnUseItem, which follows it without a check;
    // EmoteDeckTest does so in its constructor.
    std::vector<int32_t>* deck = nullptr;
    int uses = 0;
    int32_t PreviewedEmoteId() const override { return shown; }
    void OnUseItem() override {
        ++uses;
        // The popup sets EmotePosToReplace before this call. A place inside the deck is
        // overwritten: 2 in a deck of six replaces the third emote. A place at or past the end
        // appends, and so does -1, which turns into a huge unsigned number.
        const auto at = static_cast<size_t>(EmotePosToReplace);
        if (at < deck->size()) {
            (*deck)[at] = shown;
        } else {
            deck->push_back(shown);
        }
    }
};

class EmoteDeckTest : public PickerCellsTest {
protected:
    // The panel writes into the same vector that Open hands to the popup, so a test can read the
    // outcome from `deck`.
    EmoteDeckTest() { preview.deck = &deck; }
    PUChangeEmote& Open(std::vector<int32_t> start) {
        deck = std::move(start);
        PUChangeEmote& popup = Load("change_emote", interfaceRoot).Require<PUChangeEmote>();
        // Stands in for the server: the request is noted and its reply kept, so a test decides
        // when and how it is answered. Only the latest reply is held; a second request replaces
        // the first.
        popup.Setup(table, deck, preview, [this](int32_t id, int32_t pos, std::function<void(bool)> reply) {
            sent.push_back({id, pos});
            pending = std::move(reply);
        });
        Play(0.1);
        return popup;
    }
    // The emotes the slots show, 0 for an empty one.
    std::vector<int32_t> Shown(const PUChangeEmote& popup) {
        std::vector<int32_t> ids;
        for (const EquipEmoteItem* slot : popup.Slots()) {
            const Engine::Object& icon = *slot->Owner().Find("icon");
            const auto& image = icon.Require<Engine::UiImage>();
            // A slot counts as empty when its icon is switched off or its image disabled. Its id
            // is not consulted, so an id left in an emptied slot does not matter.
            if (!icon.ActiveSelf() || !image.IsEnabled()) {
                ids.push_back(0);
                continue;
            }
            // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function
            // that returns void.
            EXPECT_EQ(image.texture, sprites.Find(*table.emoteAnimConfig.GetEmojSprite(slot->Id()))) << slot->Id();
            ids.push_back(slot->Id());
        }
        return ids;
    }
    void Answer(bool ok) {
        // Moved out before the call, so a reply that sends another request can fill `pending`
        // without destroying the function still running. A failed assertion below leaves only
        // Answer, not the test that called it.
        auto reply = std::move(pending);
        ASSERT_TRUE(reply) << "no request is waiting";
        reply(ok);
        Play(0.6);  // the flight into the slot
    }

    std::vector<int32_t> deck;
    Preview preview;
    // Pairs of emote id and place, the place being -1 when no slot was chosen.
    std::vector<std::pair<int32_t, int32_t>> sent;
    std::function<void(bool)> pending;
};

TEST_F(EmoteDeckTest, ADeckWithRoomTakesTheEmoteAtItsEndWhateverPlaceWasSent) {
    PUChangeEmote& popup = Open({11, 12, 13});
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{11, 12, 13, 0, 0, 0}));
    EXPECT_FALSE(popup.IsFullDeck());
    // Must match the emote being equipped, since Preview writes `shown` into the deck and never
    // sees the requested id.
    preview.shown = 20;
    popup.EquipEmote(20, -1, -1);
    EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{20, -1}}));
    Answer(false);
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{11, 12, 13, 0, 0, 0})) << "a refused request changes nothing";
    EXPECT_EQ(preview.uses, 0);

    popup.EquipEmote(20, -1, -1);
    // Called directly instead of through Answer, which would also play the flight to its end and
    // leave no moment to see it under way.
    pending(true);
    EXPECT_TRUE(popup.IsFlying());
    Play(0.6);
    EXPECT_FALSE(popup.IsFlying());
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{11, 12, 13, 20, 0, 0}));
    EXPECT_EQ(popup.NumEquiped(), 4);
    // The three emotes fill places 0 to 2, so the popup picks place 3 itself although -1 was sent.
    // That equals the deck's size, so Preview appends emote 20.
    EXPECT_EQ(preview.EmotePosToReplace, 3);
    EXPECT_EQ(deck, (std::vector<int32_t>{11, 12, 13, 20}));
}

// A second emote used while the first still flies: both slots end up with their emotes.
TEST_F(EmoteDeckTest, AnEmoteUsedDuringAnotherOnesFlightLeavesBothInTheirSlots) {
    PUChangeEmote& popup = Open({11});
    preview.shown = 20;
    popup.EquipEmote(20, -1, -1);
    pending(true);
    ASSERT_TRUE(popup.IsFlying());
    Play(0.1);
    // By now the first emote must already be in the deck. Were it written only when its flight
    // ends, Preview would read 21 for both and emote 20 would be missing.
    preview.shown = 21;
    popup.EquipEmote(21, -1, -1);
    Answer(true);
    EXPECT_FALSE(popup.IsFlying());
    // The first emote holds place 1 even while it flies, so the second goes to place 2.
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{11, 20, 21, 0, 0, 0}));
    EXPECT_EQ(deck, (std::vector<int32_t>{11, 20, 21}));
}

TEST_F(EmoteDeckTest, AFullDeckWobblesUntilASlotIsChosenAndThatSlotIsReplaced) {
    PUChangeEmote& popup = Open({11, 12, 13, 14, 15, 16});
    ASSERT_TRUE(popup.IsFullDeck());
    preview.shown = 30;
    popup.SetEquipEmoteCanClick(true);
    Play(0.2);
    EXPECT_NE(popup.Slots()[1]->Rot(), 0.0f) << "the slots wobble while a choice is asked";
    EXPECT_TRUE(sent.empty()) << "nothing is sent before a slot is chosen";
    popup.SetEquipEmoteCanClick(false);
    // No Play comes between the cancel and this check, so the slots must straighten at once and
    // not on a later frame.
    for (const EquipEmoteItem* slot : popup.Slots()) EXPECT_EQ(slot->Rot(), 0.0f) << "cancelled, all stand straight";

    popup.SetEquipEmoteCanClick(true);
    Play(0.2);
    popup.Slots()[2]->OnBtnClicked();
    // The tap names only a slot; the emote, 30, comes from the preview panel.
    EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{30, 2}}));
    Answer(true);
    EXPECT_EQ(Shown(popup), (std::vector<int32_t>{11, 12, 30, 14, 15, 16}));
    // Place 2 held emote 13, and the panel is told which emote gives way as well as where.
    EXPECT_EQ(preview.EmoteIdToReplace, 13);
    EXPECT_EQ(deck, (std::vector<int32_t>{11, 12, 30, 14, 15, 16}));
    // Once a choice is answered the slots must be back at rest, not still wobbling or waiting for
    // a tap.
    for (const EquipEmoteItem* slot : popup.Slots()) {
        EXPECT_EQ(slot->GetState(), EquipEmoteItem::IDLE);
        EXPECT_EQ(slot->Rot(), 0.0f);
    }
}

TEST_F(EmoteDeckTest, ATappedSlotPlaysItsEmoteOnceForTwoSeconds) {
    PUChangeEmote& popup = Open({12});
    EquipEmoteItem& slot = *popup.Slots()[0];
    const auto& clip = slot.Owner().Find("icon")->Require<EmoteClipPlayer>();
    EXPECT_FALSE(clip.IsPlaying());
    slot.OnBtnClicked();
    EXPECT_EQ(slot.GetState(), EquipEmoteItem::PLAYING);
    Play(1.0);
    slot.OnBtnClicked();
    EXPECT_TRUE(clip.IsPlaying()) << "a tap while it plays does nothing";
    // About one second has played by the second tap; a restart would put the clip back near 0.
    EXPECT_GT(clip.Seconds(), 0.9f) << "nor starts it again";
    // Brings the total to 2.1 seconds, just past the two the emote plays. Had the second tap
    // restarted it, only 1.1 would have gone by and it would still be playing.
    Play(1.1);
    EXPECT_EQ(slot.GetState(), EquipEmoteItem::IDLE);
    EXPECT_FALSE(clip.IsPlaying());
    // Outside a slot choice a tap only plays the emote and sends no request.
    EXPECT_TRUE(sent.empty());
    Screenshot("emote_deck.png");
}

// The player's emoji as a login gives them: ids 11 to 40, one of each, the first three in use; one used up.
std::vector<EmojiValue> LoginEmoji() {
    std::vector<EmojiValue> emoji;
    emoji.reserve(30);
    for (int i = 0; i < 30; ++i)
        emoji.push_back({static_cast<uint8_t>(11 + i), 1, i < 3, static_cast<uint8_t>(i < 3 ? i : 0)});
    // Index 9 is 11 + 9 = 20. It is not among the three in use, so having none left is the only
    // reason for it to be missing from the list.
    emoji[9].remain = 0;  // emote 20
    return emoji;
}

TEST_F(PickerCellsTest, TheEmojiPopupListsTheEmojiLeftAndSwaysSixSlotsWhileOneIsUsed) {
    const std::vector<EmojiValue> emoji = LoginEmoji();
    CommunicationManager& popup = Load("communication", interfaceRoot).Require<CommunicationManager>();
    popup.Setup(table, emoji);
    Play(0.1);
    popup.OnShowPopup();
    Play(0.25);  // its pop-in
    EXPECT_EQ(popup.CurrentIndex(), 0);
    EXPECT_TRUE(popup.Scrolls());
    std::vector<int32_t> listed;
    for (const EmojiItem* item : popup.Items()) {
        listed.push_back(item->ID());
        EXPECT_EQ(item->Owner().Find("icon")->Require<Engine::UiImage>().texture,
                  sprites.Find(*table.emoteAnimConfig.GetEmojSprite(item->ID())));
    }
    // Ids 14 to 40 are 27 emoji, and leaving out 20 makes 26. The comparison covers their order
    // too.
    std::vector<int32_t> left;
    for (int32_t id = 14; id <= 40; ++id)
        if (id != 20) left.push_back(id);
    EXPECT_EQ(listed, left) << "neither those in use nor those used up";
    Engine::Object& slots = *popup.Owner().Find("slots");
    EXPECT_EQ(slots.Find("s1/icon")->Require<Engine::UiImage>().texture,
              sprites.Find(*table.emoteAnimConfig.GetEmojSprite(12)));
    // Places 0 to 2 are taken by emoji 11 to 13, so s3 is the first empty slot.
    EXPECT_FALSE(slots.Find("s3/icon")->Require<Engine::UiImage>().IsEnabled()) << "an empty slot shows nothing";

    // Tapped, then tapped again: the highlight comes and goes, and the list is held still meanwhile.
    EmojiItem& second = *popup.Items()[1];
    second.OnClicked();
    Play(0.05);
    EXPECT_TRUE(popup.Highlight().IsShown());
    EXPECT_FALSE(popup.Scrolls());
    // The highlight lies exactly over the tapped item, which stays true only while the list cannot
    // scroll.
    EXPECT_EQ(popup.Highlight().Position(), second.Owner().Require<Engine::UiNode>().WorldPosition());
    EXPECT_EQ(popup.Owner().Find("highlight/emoji")->Require<Engine::UiImage>().texture,
              sprites.Find(*table.emoteAnimConfig.GetEmojSprite(second.ID())))
        << "it shows the emoji it is over";
    Screenshot("emoji_list.png");
    popup.Highlight().OnClick();
    // Scrolling returns with the tap itself, while the highlight is given 0.3 seconds to go away.
    EXPECT_TRUE(popup.Scrolls());
    Play(0.3);
    EXPECT_FALSE(popup.Highlight().IsShown());

    // Used: the highlight glides to the middle, the list fades, and exactly six slots sway.
    second.OnClicked();
    popup.OnItemUse();
    // The popup counts as in use from the call on, before the glide and the fade have run.
    EXPECT_TRUE(popup.ItemIsUsing());
    Play(0.5);
    EXPECT_EQ(popup.Highlight().Position(), popup.Owner().Find("middle")->Require<Engine::UiNode>().WorldPosition());
    EXPECT_EQ(popup.ListAlpha(), 0.0f);
    // Both start at 0, so the limits below are met only if the slots swing to both sides.
    float lowest = 0.0f, highest = 0.0f;
    // Samples one second frame by frame. In each frame the other five slots must have exactly the
    // angle of s0, so the six share one sway.
    for (int i = 0; i < 60; ++i) {
        Play(1.0 / 60.0);
        const float angle = slots.Find("s0")->Require<Engine::UiNode>().rotationDegrees;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
        for (int s = 1; s < 6; ++s)
            EXPECT_EQ(slots.Find("s" + std::to_string(s))->Require<Engine::UiNode>().rotationDegrees, angle);
    }
    EXPECT_LT(lowest, -7.0f);
    EXPECT_GT(highest, 7.0f);
    EXPECT_LE(highest, 9.1f) << "a step past the power at most";
    Screenshot("emoji_popup.png");

    popup.OnRemoveHighlight();
    Play(0.5);
    EXPECT_FALSE(popup.ItemIsUsing());
    EXPECT_EQ(popup.TempShake(), 0.0f);
    // Exactly 0: the end of the sway sets the slots upright and does not leave them at their last
    // angle.
    EXPECT_EQ(slots.Find("s3")->Require<Engine::UiNode>().rotationDegrees, 0.0f);
    EXPECT_EQ(popup.ListAlpha(), 1.0f);
    EXPECT_FALSE(popup.Highlight().IsShown());
    EXPECT_TRUE(popup.Scrolls());
}

// The ends are compared exactly so that a glide starts and lands on its points without a jump. The
// usual smoother step, 6t^5 - 15t^4 + 10t^3, gives 0.5 at 0.5 and about 0.0086 at 0.1; a linear
// glide would give 0.1 there and fail the last check.
TEST(EmojiItemHighight, GlidesOnASmootherStep) {
    EXPECT_EQ(EmojiItemHighight::Ease(0.0f), 0.0f);
    EXPECT_EQ(EmojiItemHighight::Ease(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(EmojiItemHighight::Ease(0.5f), 0.5f);
    EXPECT_LT(EmojiItemHighight::Ease(0.1f), 0.1f) << "slow at the start";
}

}  // namespace
}  // namespace Game
