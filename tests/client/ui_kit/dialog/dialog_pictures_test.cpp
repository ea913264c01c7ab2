// Every dialog of the shipped English table on the game's own window size, drawn: the box and all it shows stay
// on the screen, and each dialog is kept as a picture where the test runs (dialog_DIALOG_NNN.png).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/app/screen_types.h"
#include "client/data/localization/dialog_data.h"
#include "client/ui_kit/dialog/dialog_system.h"
#include "client/ui_kit/screens/back_key_panels.h"
#include "platform/base/enum_names.h"
#include "platform/base/json_mapping.h"
#include "platform/engine/ui/ui_node.h"
#include "platform/engine/ui/ui_text.h"
#include "tests/client/match/interface_world.h"

namespace Game {
namespace {

// Puts the dialog layout into the drawn interface world and gives it the shipped table and a back
// key stack, both held by the fixture for the whole test.
class DialogPictures : public ::testing::Test, protected GameTest::InterfaceWorld {
protected:
    DialogPictures() {
        // The screens' layout types are registered before Load, which builds the dialog's
        // components from them.
        AddScreenTypes(types, services.screen);
        dialog = &Load("dialog", interfaceRoot).Require<DialogSystem>();
        table = Base::ReadJson<DialogEntity>(bundles.Read("texts/dialogs/en.json"));
        table.InitDic();
        dialog->SetDataAsset(table);
        dialog->SetPanels(&panels);
        Play(0.1);
    }

    BackKeyPanels panels;
    DialogEntity table;
    DialogSystem* dialog = nullptr;
};

TEST_F(DialogPictures, EveryDialogFitsTheWindowWithTheLongestValuesItTakes) {
    // One list serves all the dialogs: {0} takes the name, {1} the date and so on, and a dialog
    // with fewer placeholders leaves the rest unused.
    const std::vector<std::string> params = {"Wanderer of the Dunes", "31/12/2026 23:59", "999", "99"};
    const Engine::Rect screen = interfaceRoot.Require<Engine::UiNode>().CanvasRect();
    for (const auto& entry : Base::EnumEntries<EDialogType>()) {
        dialog->ShowDialog(entry.value, params);
        ASSERT_TRUE(dialog->IsShown()) << entry.name;
        Play(0.4);  // popped in
        for (const Engine::UiText* text : dialog->ShownTexts()) {
            const Engine::Rect box = text->Owner().Require<Engine::UiNode>().CanvasRect();
            // Measured at the box's own width, so the text wraps as it does on screen: too great a
            // width then means a piece that could not be wrapped, too great a height means lines
            // cut off.
            const glm::vec2 size = text->Measure(display.Text(), canvas.textStyle, box.width);
            EXPECT_LE(size.x, box.width + 0.5f) << entry.name << ": '" << text->text << "'";
            EXPECT_LE(size.y, box.height + 0.5f) << entry.name << ": '" << text->text << "' is cut off";
            // Both rectangles are in canvas units, so they compare directly; the half unit allowed
            // at the far edges absorbs rounding.
            EXPECT_GE(box.x, screen.x) << entry.name;
            EXPECT_GE(box.y, screen.y) << entry.name;
            EXPECT_LE(box.x + box.width, screen.x + screen.width + 0.5f) << entry.name;
            EXPECT_LE(box.y + box.height, screen.y + screen.height + 0.5f) << entry.name;
        }
        Screenshot("dialog_" + std::string(entry.name) + ".png");
        // Hidden before the next entry, so that the IsShown check above speaks for the new dialog
        // and not for the last one.
        dialog->ForceHideDialog();
    }
}

}  // namespace
}  // namespace Game
