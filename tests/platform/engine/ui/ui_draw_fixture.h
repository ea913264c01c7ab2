/*
 * Draws a UI canvas on a headless device and hands the picture back, so that a test can compare
 * the colour at a canvas point with the palette's. The constructor readies the theme, the font and
 * the canvas's own node; a test then adds nodes under canvasObject, calls Draw and samples the
 * image with At. Draw can be called again after a change to the scene.
 */
#pragma once
// A sample screen drawn on a 960 x 540 buffer, half the reference canvas, so one pixel is two units; the
// palette is the house one and the text is set in the black face.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/engine/platform/device.h"
#include "platform/engine/render/image.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/scene/object.h"
#include "platform/engine/text/typesetter.h"
#include "platform/engine/ui/theme_colour.h"
#include "platform/engine/ui/ui_canvas.h"
#include "platform/engine/ui/ui_node.h"
#include "tests/platform/engine/engine_fixture.h"

namespace EngineTest {

inline constexpr const char* kBlackFont = "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf";

class UiDrawFixture : public EngineFixture {
protected:
    UiDrawFixture() {
        Engine::ThemePalette& p = canvas.theme.palette;
        // The first entry spells out std::pair because the bare braces after it take their type
        // from it.
        for (auto [colour, hex] : {std::pair{&p.ink, "#1B1F3B"},
                                   {&p.panel, "#2B3270"},
                                   {&p.lightPanel, "#4450A8"},
                                   {&p.action, "#FFC531"},
                                   {&p.confirm, "#4CD964"},
                                   {&p.danger, "#FF4D5E"},
                                   {&p.ally, "#38B6FF"},
                                   {&p.gem, "#C86BFF"},
                                   {&p.text, "#FFFFFF"}})
            *colour = *Engine::ThemeColor::FromText(hex);
        canvas.textStyle.font = &text.LoadFont(kBlackFont);
        canvasObject.Add<Engine::UiNode>();
    }

    Engine::Image Draw() {
        // Laid out anew on each call, so changes made between two draws show in the second.
        canvas.Layout(device.Size());
        renderer.BeginFrame(device.Size(), Engine::ToColour(canvas.theme.palette.ink));
        painter.Begin(device.Size());
        canvas.Draw(painter, &text);
        painter.End();
        return device.ReadBackBuffer();
    }
    // A pixel at a canvas point.
    static glm::u8vec4 At(const Engine::Image& image, glm::vec2 units) {
        // The division is cut to a whole pixel: point (900, 541) reads pixel (450, 270).
        return image.At(static_cast<int>(units.x / 2), static_cast<int>(units.y / 2));
    }
    // Alpha is not compared.
    static void ExpectColour(glm::u8vec4 got, Engine::ThemeColor want, const std::string& what, int tolerance = 16) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what;
        EXPECT_NEAR(got.g, want.g, tolerance) << what;
        EXPECT_NEAR(got.b, want.b, tolerance) << what;
    }

    // Members are built in the order they are declared, ahead of the constructor's body: the
    // painter needs the renderer, and the canvas needs its object.
    Engine::Device device{{.width = 960, .height = 540, .headless = true}};
    Engine::Renderer renderer;
    Engine::UiPainter painter{renderer};
    Engine::Typesetter text;
    Engine::Object& canvasObject = scene.Create("canvas");
    Engine::UiCanvas& canvas = canvasObject.Add<Engine::UiCanvas>();
};

}  // namespace EngineTest
