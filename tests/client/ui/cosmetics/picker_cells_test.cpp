/*
 * Tests the cells and the scrolling list of the cosmetics pickers with the built layouts, sprites
 * and tables. The fixture plays the part of the picker: it hands the cells the config and the
 * player's cosmetics and collects the ids of tapped items in selected. A cell works out its
 * picture, price and marks from an item given to SetData, and the list does the same for the cells
 * of the rows in sight. The list takes up its data only once it has started, so its tests play a
 * moment before they look at cells.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/data/config/avatar_configs.h"
#include "client/ui/cosmetics/avatar_item_list_view.h"
#include "client/ui/cosmetics/avatar_item_view.h"
#include "client/ui/cosmetics/emote_clip_player.h"
#include "client/ui/screen_types.h"
#include "platform/base/json_mapping.h"
#include "platform/base/json_value.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/layout/layout.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_sprites.h"
#include "tests/client/match/match_world.h"

namespace Game {
namespace {

// An absolute path, so the font has to be installed at this place on the machine that runs the
// tests.
constexpr const char* kFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

// The picker layouts of the built content on a canvas with the game's sprites, drawn as the game draws its
// interface, and a picker that owns them: the shipped cosmetics table and a player who owns a little.
class PickerCellsTest : public ::testing::Test, protected GameTest::MatchWorld, protected ListAvatarsController {
protected:
    PickerCellsTest() : MatchWorld(1280, 720) {
        interfaceRoot.Add<Engine::UiNode>();
        env.theme = Base::ReadJson<Engine::Theme>(bundles.Read("ui/theme.json"));
        // The theme and the sprite lookup go into the environment here, and the types are
        // registered further down; all of it has to be ready before a test calls Load.
        env.sprite = sprites.LayoutLookup();
        canvas.theme = env.theme;
        canvas.sprites = &sprites;
        canvas.textStyle.font = &display.Text().LoadFont(kFont);
        canvas.Layout(display.GetDevice().Size());
        AddScreenTypes(types);
        // The canvas is laid out again for each drawing, so it fits the size the device has at
        // that moment.
        display.drawInterface.Connect(canvas, [this](Engine::UiPainter& painter) {
            canvas.Layout(display.GetDevice().Size());
            canvas.Draw(painter, &display.Text());
        });
        table = AvatarConfigs::FromJson(bundles.Read("tables/cosmetics.json"));
    }
    // Called by the world as it plays, so the layout is up to date before a frame begins and not
    // only when it is drawn.
    void BeforeFrame() override { canvas.Layout(display.GetDevice().Size()); }

    const AvatarConfigs& Configs() const override { return table; }
    const PlayerCosmetics& Player() const override { return player; }
    // Keeps the id instead of opening a preview, so a test can tell which cell was tapped and how
    // often.
    void SelectItem(AvatarItemView& cell) override { selected.push_back(cell.Model().id); }

    Engine::Object& Load(const std::string& name, Engine::Object& parent) {
        const std::string path = "ui/layouts/" + name + ".json";
        return Engine::LoadLayout(scene, &parent, Base::ParseJson(bundles.Read(path)), types, env, path);
    }
    // A picker's list over the middle of the screen, its cells of the given layout.
    AvatarItemListView& List(const char* cell) {
        AvatarItemListView& list = Load("avatar_picker", interfaceRoot).Require<AvatarItemListView>();
        // The controller is set before the cells are made, as they get the config and the player's
        // items through it.
        list.SetController(*this);
        list.AddCells([&](Engine::Object& row) -> Engine::Object& { return Load(cell, row); });
        return list;
    }
    void Screenshot(const char* name) {
        // Kept where the test runs, for a look at the pickers.
        display.RequestScreenshot((std::filesystem::path(::testing::TempDir()) / name).string());
        // A frame has to run for the request to be carried out. The picture is only for looking
        // at; no test compares it.
        Play(1.0 / 60.0);
    }

    // The bundles and the scene come from the base class MatchWorld, which is built before these
    // members and can already be used to set them up.
    Engine::UiSprites sprites{bundles};
    Engine::LayoutEnv env;
    Engine::LayoutTypes types;
    Engine::Object& interfaceRoot = scene.Create("interface");
    Engine::UiCanvas& canvas = interfaceRoot.Add<Engine::UiCanvas>();
    AvatarConfigs table;
    // Small but enough for each mark: one item of each kind in use, two emotes in the deck, and
    // avatar 5 bought but not worn.
    PlayerCosmetics player{.avatar = 2, .avatarFrame = 1, .ship = 1, .emotes = {11, 12}, .ownedAvatars = {5}};
    std::vector<int32_t> selected;
};

TEST_F(PickerCellsTest, ACellShowsItsPictureAndMarksAndATapPreviewsIt) {
    AvatarItemView& cell = Load("avatar_item", interfaceRoot).Require<AvatarItemView>();
    Engine::UiImage& icon = cell.Owner().Find("avatarIcon")->Require<Engine::UiImage>();
    // Taken before the first SetData, so it is the size from the layout and not one already
    // scaled.
    const glm::vec2 face = icon.Owner().Require<Engine::UiNode>().size;
    struct Case {
        ProfileItemType type;
        int32_t id;
        bool inUse, locked;
        const char* price;
    };
    // One cell goes through all the rows, so each also shows that the marks of the last are
    // cleared: the price 80 of avatar 4 must be gone for avatar 5.
    for (const Case& c : {
             Case{ProfileItemType::AVATAR, 2, true, false, ""},        // free, in use
             Case{ProfileItemType::AVATAR, 4, false, true, "80"},      // sold for gems, not owned
             Case{ProfileItemType::AVATAR, 5, false, false, ""},       // sold for gems, owned
             Case{ProfileItemType::AVATAR, 7, false, true, ""},        // battle pass: only the lock
             Case{ProfileItemType::AVATAR, 8, false, true, ""},        // guild
             Case{ProfileItemType::AVATAR_FRAME, 4, false, true, ""},  // streamer
             Case{ProfileItemType::SHIP, 3, false, true, "100"},
         }) {
        // Ids are unique only within a kind, as avatar 4 and frame 4 show, so the type has to
        // choose the list first.
        const std::vector<ProfileItemEntity>& list = c.type == ProfileItemType::AVATAR ? table.avatarDatabase.avatar
                                                     : c.type == ProfileItemType::AVATAR_FRAME
                                                         ? table.avatarDatabase.frame
                                                         : table.avatarDatabase.ship;
        const ProfileItemEntity item = AvatarConfigs::FindItem(list, c.id);
        // Makes sure the item was found, so that a missing table entry is not tested as if it were
        // the real one.
        ASSERT_EQ(item.id, c.id);
        SCOPED_TRACE(item.sprite);
        cell.SetData(item, *this);
        EXPECT_EQ(icon.texture, sprites.Find(*table.SprIcon(item)));
        EXPECT_EQ(cell.IsShownInUse(), c.inUse);
        EXPECT_EQ(cell.IsShownLocked(), c.locked);
        EXPECT_EQ(cell.ShownPrice(), c.price);
        EXPECT_FALSE(cell.IsHighlighted());
    }
    // A ship is drawn smaller, and a cell filled again and again keeps its sizes.
    for (int i = 0; i < 3; ++i) cell.SetData(table.avatarDatabase.ship[0], *this);
    // Three fills in a row would give the cube of the factor if each scaled the current size. The
    // result must be the layout's size times the factor, once.
    EXPECT_EQ(icon.Owner().Require<Engine::UiNode>().size, face * AvatarItemView::kShipScale);
    cell.SetData(table.avatarDatabase.avatar[0], *this);
    // Going back to an avatar restores the full size, so a cell can be reused for any kind.
    EXPECT_EQ(icon.Owner().Require<Engine::UiNode>().size, face);

    cell.SetHighlight(true);
    EXPECT_TRUE(cell.IsHighlighted());
    Play(0.1);
    canvas.Relayout();
    // The tap goes through the controller to SelectItem above, which adds the id of the avatar set
    // last, 1.
    cell.OnBtnClicked_Preview();
    EXPECT_EQ(selected, std::vector<int32_t>{1});
}

TEST_F(PickerCellsTest, AnEmoteCellRestsOnItsClipsFirstFrameAndItsClipsLoopFromRest) {
    for (EmoteClip clip : {EmoteClip::BOUNCE, EmoteClip::WOBBLE, EmoteClip::SPIN, EmoteClip::PULSE, EmoteClip::SHAKE}) {
        // The start and the end of a loop are both at rest, so a clip can repeat without a jump.
        for (float at : {0.0f, EmoteClipPlayer::kLoopSeconds}) {
            const EmotePose pose = EmoteClipPlayer::Pose(clip, at);
            EXPECT_NEAR(pose.scale, 1.0f, 1e-4f) << Base::EnumToString(clip);
            // A full turn counts as rest: a clip that ends at 360 degrees looks the same as at 0.
            EXPECT_NEAR(std::fmod(pose.degrees, 360.0f), 0.0f, 1e-3f) << Base::EnumToString(clip);
            EXPECT_NEAR(pose.offset.x + pose.offset.y, 0.0f, 1e-3f) << Base::EnumToString(clip);
        }
        // Without this check a clip that never moves would pass the ones above.
        const EmotePose moving = EmoteClipPlayer::Pose(clip, 0.3f);
        EXPECT_TRUE(moving.scale != 1.0f || moving.degrees != 0.0f || moving.offset != glm::vec2(0.0f))
            << Base::EnumToString(clip) << " does not move";
    }

    EmoteItemView& cell = Load("emote_item", interfaceRoot).Require<EmoteItemView>();
    Engine::Object& icon = *cell.Owner().Find("avatarIcon");
    const ProfileItemEntity& wobble = table.avatarDatabase.emote[1];  // emote 12
    ASSERT_EQ(table.AnimIcon(wobble), EmoteClip::WOBBLE);
    cell.SetData(wobble, *this);
    const EmoteClipPlayer& clip = icon.Require<EmoteClipPlayer>();
    // Playing right after SetData is what puts the first frame on the icon; the cell pauses it
    // afterwards.
    EXPECT_TRUE(clip.IsPlaying());
    EXPECT_EQ(icon.Require<Engine::UiImage>().texture, sprites.Find(*table.emoteAnimConfig.GetEmojSprite(12)));
    EXPECT_TRUE(cell.IsShownInUse()) << "in the deck";
    Play(0.5);
    EXPECT_FALSE(clip.IsPlaying()) << "paused after one frame";
    // Half a second has passed, yet the clip's time is 0: the pause also stops the clock.
    EXPECT_EQ(clip.Seconds(), 0.0f);
    EXPECT_EQ(icon.Require<Engine::UiNode>().rotationDegrees, 0.0f) << "on its first frame";
}

TEST_F(PickerCellsTest, TheListShowsDataGivenBeforeItStartedAndRecyclesItsRows) {
    AvatarItemListView& list = List("emote_item");
    // Given before any frame has run, so the list has to keep the items for its start.
    list.SetData(table.avatarDatabase.emote);
    EXPECT_FALSE(list.IsStarted());
    EXPECT_EQ(list.ItemCount(), 0) << "kept until the list starts";
    Play(0.1);
    ASSERT_TRUE(list.IsStarted());
    ASSERT_EQ(list.ItemCount(), 30);
    AvatarItemView* first = list.CellFor(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Model().id, 11);
    // Ids run on from 11, so cell 5, the second one of the second row, holds 11 + 5 = 16.
    EXPECT_EQ(list.CellFor(5)->Model().id, 16) << "four a row";
    // With four cells a row, item 29 is in the eighth row. Null means here that no row stands for
    // it, not that the item is missing.
    EXPECT_EQ(list.CellFor(29), nullptr) << "far out of sight, no row";
    Screenshot("emote_picker.png");

    // The last ten of the 30 emotes, the first of which has id 11 + 20 = 31.
    list.SetData({table.avatarDatabase.emote.begin() + 20, table.avatarDatabase.emote.end()});
    Play(0.1);
    EXPECT_EQ(list.ItemCount(), 10);
    EXPECT_EQ(list.CellFor(0)->Model().id, 31) << "new data replaces the old";
    // The deck holds only 11 and 12, so a mark left by earlier data would show up here.
    EXPECT_FALSE(list.CellFor(9)->IsShownInUse());
    // Cell 10 shares its row with items 8 and 9, so the row exists, but there is no item for the
    // cell.
    EXPECT_EQ(list.CellFor(10), nullptr) << "past the end";
}

TEST_F(PickerCellsTest, TheAvatarAndShipPickersShowTheirItems) {
    AvatarItemListView& avatars = List("avatar_item");
    // One list can hold all three kinds together, as each item brings its own type.
    std::vector<ProfileItemEntity> items = table.avatarDatabase.avatar;
    items.insert(items.end(), table.avatarDatabase.frame.begin(), table.avatarDatabase.frame.end());
    items.insert(items.end(), table.avatarDatabase.ship.begin(), table.avatarDatabase.ship.end());
    avatars.SetData(items);
    Play(0.1);
    // Three rows are in sight.
    for (int i = 0; i < 12; ++i) {
        AvatarItemView* cell = avatars.CellFor(i);
        // Stops at the first missing cell, which the next line would otherwise read through.
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->Owner().Find("avatarIcon")->Require<Engine::UiImage>().texture,
                  sprites.Find(*table.SprIcon(items[static_cast<size_t>(i)])))
            << items[static_cast<size_t>(i)].sprite;
    }
    Screenshot("avatar_picker.png");
}

}  // namespace
}  // namespace Game
