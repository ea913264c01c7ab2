/*
 * Draws a 3D model among flat UI nodes and samples the picture to see that it keeps its place in
 * the drawing order and stays inside a mask. Siblings are painted in the order they are created,
 * so each test sets up what covers what by the order of its Panel and Model calls. The models hold
 * plain pointers to the fixture's mesh and material, which every test shares out from the same two
 * members.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/render/image.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/ui/arrange/ui_mask.h"
#include "platform/engine/ui/effects/ui_model.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_image.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/ui/ui_draw_fixture.h"

namespace Engine {
namespace {

// A green block (320 units wide) standing on a blue panel, in a 400 x 400 rectangle at the canvas's middle.
class UiModelDrawTest : public EngineTest::UiDrawFixture {
protected:
    // No outline and no rim light, so the block's pixels stay close to its plain green.
    UiModelDrawTest() {
        green.colour = {0.1f, 0.9f, 0.2f, 1.0f};
        green.outlineWidth = 0;
        green.rim = 0;
    }
    Object& Node(Object& parent, glm::vec2 size, glm::vec2 offset = {0, 0}) {
        Object& o = scene.Create("node", &parent);
        o.Add<UiNode>().Pin({0.5f, 0.5f}, size, offset);
        return o;
    }
    UiImage& Panel(Object& parent, glm::vec2 size, glm::vec2 offset = {0, 0}) {
        UiImage& image = Node(parent, size, offset).Add<UiImage>();
        image.colour = ToColour(canvas.theme.palette.panel);
        return image;
    }
    UiModel& Model(Object& parent) {
        UiModel& model = Node(parent, {400, 400}).Add<UiModel>();
        model.mesh = &block;
        model.material = &green;
        model.shadowRadius = 0;
        return model;
    }
    // Judged by margins, since shading shifts the exact colour. The panel (43, 50, 112) and the
    // danger red (255, 77, 94) both fail on the green floor of 120.
    static bool Green(glm::u8vec4 c) { return c.g > 120 && c.g > c.b + 60 && c.g > c.r + 60; }

    // Standing on the ground, as a model does: from y 0 to 2.
    static MeshData Standing() {
        MeshData data;
        // The box is centred on the origin and 2 high, so raising it by 1 puts its foot at y 0.
        data.Append(MeshData::RoundedBox({2.4f, 2.0f, 1.2f}, 0.05f), glm::translate(glm::mat4(1.0f), {0, 1, 0}));
        return data;
    }
    Mesh block{Standing()};
    Material green;
};

TEST_F(UiModelDrawTest, AModelLiesOverWhatCameBeforeAndUnderWhatComesAfter) {
    Panel(canvasObject, {800, 600});
    Model(canvasObject);
    // A badge over the model's right part, drawn after it.
    UiImage& badge = Panel(canvasObject, {120, 120}, {60, 0});
    badge.colour = ToColour(canvas.theme.palette.danger);
    const Image shot = Draw();
    const glm::vec2 middle = canvasObject.Require<UiNode>().CanvasRect().Centre();
    EXPECT_TRUE(Green(At(shot, middle + glm::vec2(-40, 0)))) << "the model over the panel drawn before it";
    ExpectColour(At(shot, middle + glm::vec2(60, 0)), canvas.theme.palette.danger, "the badge over the model");
    ExpectColour(At(shot, middle + glm::vec2(-300, 0)), canvas.theme.palette.panel, "the panel beside the model");
    // Panel and badge batch apart only where the model comes between them: shapes, model and edge pass, shapes.
    EXPECT_LE(renderer.Stats().drawCalls, 4);
}

TEST_F(UiModelDrawTest, APanelDrawnAfterCoversTheModelWhole) {
    Model(canvasObject);
    // Added after the model and larger than its rectangle, so no green may be left at the middle.
    Panel(canvasObject, {800, 600});
    const Image shot = Draw();
    const glm::vec2 middle = canvasObject.Require<UiNode>().CanvasRect().Centre();
    ExpectColour(At(shot, middle), canvas.theme.palette.panel, "the panel over the model");
}

TEST_F(UiModelDrawTest, AMaskCutsTheModelAndNothingIsDrawnWithoutAMesh) {
    Object& window = Node(canvasObject, {200, 800});
    window.Add<UiMask>();
    UiModel& model = Model(window);
    Image shot = Draw();
    const glm::vec2 middle = canvasObject.Require<UiNode>().CanvasRect().Centre();
    EXPECT_TRUE(Green(At(shot, middle)));
    EXPECT_TRUE(Green(At(shot, middle + glm::vec2(-80, 0))));
    // The mask reaches 100 units from the middle and the block 160: at -130 the mask alone keeps
    // the green away, while -80 is inside both.
    EXPECT_FALSE(Green(At(shot, middle + glm::vec2(-130, 0)))) << "the model spilled out of its mask";
    // A model without a mesh is allowed: it draws nothing, and the next Draw leaves the middle
    // without green.
    model.mesh = nullptr;
    shot = Draw();
    EXPECT_FALSE(Green(At(shot, middle)));
}

}  // namespace
}  // namespace Engine
