/*
 * Lays text out in ems and then in canvas units, and draws it as textured quads. Layout decodes
 * the string, and Build splits it at newlines, has Shape turn each paragraph into glyphs and Wrap
 * cut those into lines, then places quads whose images Glyph fetches or makes. Fonts cache their
 * glyph entries, while the pixels sit in two atlases shared by all fonts of one typesetter. Those
 * pixels stay in main memory until Draw uploads them, so a layout must be drawn by the typesetter
 * that made it. Atlas places are never moved or reused, which keeps the texture coordinates in
 * older layouts valid.
 */
#include "platform/engine/text/typesetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/engine/render/texture.h"
#include "platform/engine/render/ui_painter.h"
#include "platform/engine/text/distance_field.h"
#include "platform/engine/text/utf8.h"

namespace Engine {
namespace {

// Texture coordinates aside, a glyph's scale comes from this number: at a text size of 48, one
// field pixel covers 48 / 64 = 0.75 canvas units.
constexpr int kFieldPixels = 64;     // glyphs are drawn once at this size per em
constexpr int kFieldOversample = 3;  // ...from a coverage bitmap this many times finer
// Draw divides by twice this to turn an outline's width into a field value, so it must stay the
// spread that the fields were made with.
constexpr int kFieldSpread = 12;     // pixels of distance the field holds each side of the edge
constexpr int kFieldAtlasSize = 2048;
constexpr int kColourAtlasSize = 1024;
constexpr int kColourDownscale = 2;   // colour glyphs come as ~128 px bitmaps; half is plenty
constexpr float kIconEms = 1.0f;      // an inline icon is as tall as the text's size
constexpr float kIconGapEms = 0.08f;  // and keeps this much room on each side

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0; }

// Scripts written without spaces may wrap between any two characters.
bool WrapsAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing marks never begin a line.
bool NeverStartsALine(char32_t c) {
    return std::u32string_view(U"、。，．・：；？！ー）」』】〕〉》”’ゃゅょっャュョッ!?,.:;)]}%").find(c) !=
           std::u32string_view::npos;
}

// Characters that belong to the emoji or mark before them and must stay in its font.
bool Joins(char32_t c) {
    return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x20E3 ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// A default entry, with an empty rect, is a valid result: it stands for a glyph that moves the pen
// but has nothing to draw.
struct GlyphEntry {
    glm::ivec4 rect{0};       // texels in the atlas; zero size for blank glyphs
    // The top is measured upwards from the baseline, while layout positions grow downwards, so
    // Build subtracts it.
    glm::vec2 bearing{0.0f};  // left and top of the bitmap from the pen, in the font's drawing pixels
    bool colour = false;
};

// The pixels are kept in memory beside the texture, so glyphs can be written before a texture
// exists.
struct Atlas {
    Atlas(int size, int channels) : size(size), channels(channels), pixels(std::size_t(size) * size * channels) {}

    // Shelf packing: glyphs of a line are alike in height, so little is wasted.
    std::optional<glm::ivec2> Place(int w, int h) {
        constexpr int kGap = 1;
        // A glyph that does not fit on the rest of the row opens a new shelf below the tallest
        // glyph of this one. With size 2048, x at 2000 and w at 60, 2061 exceeds 2048, so it goes
        // to x = 0.
        if (x + w + kGap > size) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        // Tested after the move to a new shelf, so failure means too wide for an empty row or no
        // height left. The spare texel keeps neighbours from touching.
        if (w + kGap > size || y + h + kGap > size) return std::nullopt;
        glm::ivec2 at(x, y);
        x += w + kGap;
        shelf = std::max(shelf, h);
        return at;
    }

    // The data must be tightly packed, w * channels bytes a row, and the rectangle must come from
    // Place, since nothing here checks the bounds.
    void Write(glm::ivec2 at, int w, int h, const std::uint8_t* data) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels[(std::size_t(at.y + row) * size + at.x) * channels],
                        data + std::size_t(row) * w * channels, std::size_t(w) * channels);
        dirty = true;
    }

    // Creates the texture on first use, so this is the step that needs the graphics context. The
    // texture belongs to the atlas.
    const Texture* Upload() {
        if (!texture)
            texture = std::make_unique<Texture>(size, size, channels == 1 ? TextureFormat::R8 : TextureFormat::Rgba8);
        // Sends full rows from the top down to the end of the current shelf, so the source needs
        // no stride of its own. One row of gap goes along, unless that would pass the atlas's
        // edge.
        if (dirty) texture->Update(0, 0, size, y + shelf + 1 < size ? y + shelf + 1 : size, pixels.data());
        dirty = false;
        return texture.get();
    }

    int size;
    int channels;
    std::vector<std::uint8_t> pixels;
    std::unique_ptr<Texture> texture;
    int x = 0, y = 0, shelf = 0;
    bool dirty = false;
};

}  // namespace

// Owns its FreeType face and HarfBuzz font; the glyph entries it caches refer to the typesetter's
// atlases.
class Font {
public:
    std::string path;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    float unitsPerEm = 1000;
    float ascent = 0.8f;     // in ems
    float capHeight = 0.7f;  // in ems
    bool colourBitmaps = false;
    // For colour bitmaps, the pixels per em of the chosen strike. Outline glyphs are scaled by
    // kFieldPixels instead.
    float bitmapPixelsPerEm = kFieldPixels;
    // Keyed by the font's glyph index, not by character. Map nodes do not move, so a reference
    // from Glyph stays good while others are added.
    std::map<unsigned, GlyphEntry> glyphs;

    ~Font() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
    }
    bool Has(char32_t c) const { return FT_Get_Char_Index(face, c) != 0; }
};

struct Typesetter::Impl {
    FT_Library library = nullptr;
    // Held by pointer so that a Font keeps its address when the vector grows; styles and
    // `fallback` point straight at them.
    std::vector<std::unique_ptr<Font>> fonts;
    Font* fallback = nullptr;
    Atlas field{kFieldAtlasSize, 1};
    Atlas colour{kColourAtlasSize, 4};

    ~Impl() {
        // Faces must be released before the library, because FT_Done_FreeType destroys the faces
        // still open and the Font destructors would then free them again. Members are destroyed
        // only after this body, hence the explicit clear.
        fonts.clear();
        if (library) FT_Done_FreeType(library);
    }

    // The path is compared as text, so two spellings of one file load two fonts. A font joins the
    // list only once everything has succeeded; a throw on the way releases it and leaves the list
    // unchanged.
    Font& Load(const std::string& path) {
        for (auto& font : fonts)
            if (font->path == path) return *font;
        auto font = std::make_unique<Font>();
        font->path = path;
        if (FT_New_Face(library, path.c_str(), 0, &font->face) != 0)
            throw TextError(path + ": not a font file FreeType can read (missing or damaged)");
        FT_Face face = font->face;
        if (FT_HAS_COLOR(face) && face->num_fixed_sizes > 0) {
            font->colourBitmaps = true;
            // Takes the first bitmap size the font offers; its pixels per em then give the scale
            // from bitmap to canvas units.
            FT_Select_Size(face, 0);
            font->bitmapPixelsPerEm = static_cast<float>(face->size->metrics.y_ppem);
        } else if (FT_IS_SCALABLE(face)) {
            // 64 * 3 = 192 pixels per em, which the distance transform brings back to 64.
            FT_Set_Pixel_Sizes(face, 0, kFieldPixels * kFieldOversample);
        } else {
            throw TextError(path + ": a bitmap font without colour, which cannot be scaled");
        }
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) throw TextError(path + ": cannot read the font for shaping");
        hb_face_t* hbFace = hb_face_create(blob, 0);
        // The face holds its own reference to the blob, and the font one to the face, so both
        // local references can go at once.
        hb_blob_destroy(blob);
        font->shaper = hb_font_create(hbFace);
        font->unitsPerEm = static_cast<float>(hb_face_get_upem(hbFace));
        hb_face_destroy(hbFace);
        // Without a units-per-em value the defaults for ascent and capital height remain, as the
        // division would be by zero.
        if (face->units_per_EM > 0) {
            font->ascent = static_cast<float>(face->ascender) / face->units_per_EM;
            // The height of a capital, measured, since not every font states it.
            unsigned h = FT_Get_Char_Index(face, 'H');
            // Unscaled loading gives the height in font units: a capital of 730 in an em of 1000
            // makes 0.73.
            if (h && FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
                font->capHeight = static_cast<float>(face->glyph->metrics.height) / face->units_per_EM;
        }
        fonts.push_back(std::move(font));
        return *fonts.back();
    }

    // Draws a glyph on first use and answers from the cache afterwards. Blank glyphs and those
    // that fail to load are cached too, as empty entries, so they are not tried again; if the
    // atlas is full, Store throws and nothing is cached.
    const GlyphEntry& Glyph(Font& font, unsigned id) {
        auto found = font.glyphs.find(id);
        if (found != font.glyphs.end()) return found->second;
        GlyphEntry entry;
        FT_Face face = font.face;
        if (font.colourBitmaps) {
            if (FT_Load_Glyph(face, id, FT_LOAD_COLOR) == 0 && face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA)
                entry = StoreColour(face->glyph);
        } else if (FT_Load_Glyph(face, id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0 &&
                   face->glyph->outline.n_points > 0 && FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
            // FreeType's own distance renderer is exact but takes some 15 ms a glyph; a fine
            // bitmap and a distance transform take under two.
            const FT_Bitmap& bitmap = face->glyph->bitmap;
            DistanceField sdf =
                MakeDistanceField(bitmap.buffer, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                                  bitmap.pitch, kFieldOversample, kFieldSpread);
            entry = Store(field, sdf.width, sdf.height, sdf.values.data());
            // Bitmap offsets are in oversampled pixels, so they are divided by 3. The margin then
            // moves the corner outwards: left is subtracted, top is added because it points up. A
            // left of 15 becomes 5 minus the margin.
            entry.bearing = glm::vec2(static_cast<float>(face->glyph->bitmap_left) / kFieldOversample - sdf.margin,
                                      static_cast<float>(face->glyph->bitmap_top) / kFieldOversample + sdf.margin);
        }
        return font.glyphs.emplace(id, entry).first->second;
    }

    GlyphEntry Store(Atlas& atlas, int w, int h, const std::uint8_t* data) {
        GlyphEntry entry;
        if (w == 0 || h == 0) return entry;
        auto at = atlas.Place(w, h);
        if (!at) throw TextError("the glyph atlas is full; too many different characters on screen");
        atlas.Write(*at, w, h, data);
        entry.rect = {at->x, at->y, w, h};
        return entry;
    }

    // Colour bitmaps arrive premultiplied in BGRA; the atlas holds them halved in size,
    // straight RGBA.
    GlyphEntry StoreColour(FT_GlyphSlot slot) {
        const FT_Bitmap& bitmap = slot->bitmap;
        // Integer halves: a bitmap 137 pixels wide gives 68, and the last column is left out,
        // which keeps the sampling below inside the bitmap.
        int w = static_cast<int>(bitmap.width) / kColourDownscale, h = static_cast<int>(bitmap.rows) / kColourDownscale;
        std::vector<std::uint8_t> out(std::size_t(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float sum[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < kColourDownscale; ++dy)
                    for (int dx = 0; dx < kColourDownscale; ++dx) {
                        const std::uint8_t* p = bitmap.buffer +
                                                std::ptrdiff_t(y * kColourDownscale + dy) * bitmap.pitch +
                                                (x * kColourDownscale + dx) * 4;
                        // Reorders BGRA to RGBA while summing the block of four pixels.
                        sum[0] += p[2], sum[1] += p[1], sum[2] += p[0], sum[3] += p[3];
                    }
                float alpha = sum[3];
                std::uint8_t* o = &out[(std::size_t(y) * w + x) * 4];
                // Dividing the colour sum by the alpha sum undoes the premultiplication and
                // weights each pixel by its opacity, so clear pixels do not darken the edge. One
                // opaque red pixel among three clear ones gives 255 * 255 / 255 = 255 red, with
                // alpha 255 / 4 = 63. Zero alpha would divide by zero, so it gives black.
                for (int c = 0; c < 3; ++c)
                    o[c] = alpha > 0 ? static_cast<std::uint8_t>(std::min(255.0f, sum[c] * 255.0f / alpha)) : 0;
                o[3] = static_cast<std::uint8_t>(alpha / (kColourDownscale * kColourDownscale));
            }
        }
        GlyphEntry entry = Store(colour, w, h, out.data());
        entry.colour = true;
        // Left in the font's full-size pixels, unlike the halved rect, which is why Build uses
        // separate scales for position and extent.
        entry.bearing = {slot->bitmap_left, slot->bitmap_top};
        return entry;
    }

    // One glyph after shaping. A null font marks an inline icon, for which no glyph may be looked
    // up.
    struct Shaped {
        Font* font;
        unsigned id;
        // Index of the source character in the paragraph, not in the whole text; several glyphs
        // may share one.
        std::size_t cluster;
        float advance, offsetX, offsetY;  // ems
    };

    // Splits a paragraph into runs of one font, shapes each and appends the results in order. The
    // text must hold no newline handling of its own, since Build has already cut it there.
    std::vector<Shaped> Shape(const std::u32string& text, Font& main) {
        std::vector<Shaped> out;
        std::size_t start = 0;
        auto fontFor = [&](std::size_t i, Font* previous) -> Font* {
            char32_t c = text[i];
            // Comes before any font lookup, so that a joined sequence reaches the shaper as one
            // run and can become a single glyph.
            if (previous && Joins(c)) return previous;
            // The main font also takes characters that neither font has, which then show as its
            // missing glyph.
            if (main.Has(c) || !fallback || !fallback->Has(c)) return &main;
            return fallback;
        };
        Font* runFont = nullptr;
        hb_buffer_t* buffer = hb_buffer_create();
        auto flush = [&](std::size_t end) {
            if (end <= start || !runFont) return;
            hb_buffer_clear_contents(buffer);
            // Passing the whole paragraph with a start and a length lets the shaper see the
            // neighbouring characters, and makes the clusters count from the paragraph's start
            // rather than the run's.
            hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(text.data()),
                                     static_cast<int>(text.size()), static_cast<unsigned>(start),
                                     static_cast<int>(end - start));
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(runFont->shaper, buffer, nullptr, 0);
            unsigned count = 0;
            hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            // The shaper was given no scale, so positions come in font units; dividing by the em
            // makes runs from different fonts comparable.
            float em = runFont->unitsPerEm;
            for (unsigned g = 0; g < count; ++g)
                out.push_back({runFont, info[g].codepoint, info[g].cluster, pos[g].x_advance / em, pos[g].x_offset / em,
                               pos[g].y_offset / em});
        };
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == kInlineIcon) {
                // An icon is a square of its own between runs; no font is asked for it.
                flush(i);
                // The advance is 1 + 2 * 0.08 = 1.16 ems: the square and a gap on each side.
                out.push_back({nullptr, 0, i, kIconEms + 2 * kIconGapEms, 0, 0});
                start = i + 1;
                // With no current font, the next character always opens a new run and a joining
                // mark has nothing to attach to.
                runFont = nullptr;
                continue;
            }
            Font* f = fontFor(i, runFont);
            if (f != runFont) {
                // The pending run must be shaped before `start` and `runFont` change, because
                // flush reads both.
                flush(i);
                start = i;
                runFont = f;
            }
        }
        flush(text.size());
        hb_buffer_destroy(buffer);
        return out;
    }

    struct Line {
        std::size_t first, last;  // glyphs [first, last)
        float width;              // without trailing spaces, ems
    };

    // Greedy wrapping at the allowed breaks; a word longer than the line is cut where it
    // overflows, and `forced` tells the auto-sizer that it did not really fit.
    std::vector<Line> Wrap(const std::u32string& text, const std::vector<Shaped>& glyphs, float maxWidthEms,
                           bool& forced) {
        // Running sum of advances, one longer than the glyphs, so the width of [a, b) is pen[b] -
        // pen[a].
        std::vector<float> pen(glyphs.size() + 1, 0.0f);
        for (std::size_t g = 0; g < glyphs.size(); ++g) pen[g + 1] = pen[g] + glyphs[g].advance;
        auto space = [&](std::size_t g) { return IsSpace(text[glyphs[g].cluster]); };
        auto breakBefore = [&](std::size_t g) {
            std::size_t c = glyphs[g].cluster, p = glyphs[g - 1].cluster;
            // Glyphs of the same cluster stay together. The caller must pass g of at least 1,
            // since the glyph before is read.
            if (c == p || c == 0 || NeverStartsALine(text[c])) return false;
            return IsSpace(text[c - 1]) || WrapsAnywhere(text[c]) || WrapsAnywhere(text[c - 1]);
        };
        auto widthOf = [&](std::size_t a, std::size_t b) {
            while (b > a && space(b - 1)) --b;
            return pen[b] - pen[a];
        };
        std::vector<Line> lines;
        std::size_t a = 0, lastBreak = 0;
        for (std::size_t g = 0; g < glyphs.size(); ++g) {
            if (g > a && breakBefore(g)) lastBreak = g;
            // Spaces may hang past the edge without causing a break, and a width of zero or less
            // turns wrapping off.
            if (space(g) || maxWidthEms <= 0) continue;
            // The small allowance absorbs rounding in the sums. Requiring g > a puts at least one
            // glyph on each line, so the loop moves on even when a single glyph is wider than the
            // box.
            if (pen[g + 1] - pen[a] > maxWidthEms + 1e-4f && g > a) {
                // With advances of 1 and room for 4, "aa bbb" overflows at its fifth glyph and is
                // cut at the third index: "aa" with width 2, then "bbb" measured afresh from its
                // first letter.
                std::size_t cut = lastBreak > a ? lastBreak : g;
                // lastBreak may equal g when a break is allowed right there, so only the absence
                // of any break in the line counts as forced.
                if (cut == g && lastBreak <= a) forced = true;
                lines.push_back({a, cut, widthOf(a, cut)});
                a = cut;
                while (a < glyphs.size() && space(a)) ++a;
                lastBreak = a;
                // A cut lies past the line's start, so a is at least 1 here and the subtraction
                // cannot wrap below zero.
                g = a - 1;  // the loop steps on to a
            }
        }
        // Pushed even when there are no glyphs, so an empty paragraph still takes up a line.
        lines.push_back({a, glyphs.size(), widthOf(a, glyphs.size())});
        return lines;
    }

    TextLayout Build(const std::u32string& text, Font& main, const TextStyle& style, const TextBox& box, float size) {
        TextLayout layout;
        layout.style = style;
        layout.fontSize = size;
        // At size 50, spacing 1.2 and capitals of 0.7 em, a line is 60 high and its first baseline
        // lies at 30 + 17.5 = 47.5, so capitals span 12.5 to 47.5.
        float lineHeight = size * style.lineSpacing;
        float widthEms = box.maxWidth > 0 ? box.maxWidth / size : 0;
        bool forced = false;
        std::size_t paragraphStart = 0;
        int lineIndex = 0;
        std::vector<std::pair<std::size_t, float>> lineGlyphRanges;
        // The bound includes the text's end, so empty text gives one line and "a\n" gives two.
        while (paragraphStart <= text.size()) {
            std::size_t end = text.find(U'\n', paragraphStart);
            if (end == std::u32string::npos) end = text.size();
            std::u32string paragraph = text.substr(paragraphStart, end - paragraphStart);
            std::vector<Shaped> glyphs = Shape(paragraph, main);
            for (const Line& line : Wrap(paragraph, glyphs, widthEms, forced)) {
                // Lines sit so that capitals are centred in their line's height.
                float baseline = lineIndex * lineHeight + lineHeight * 0.5f + main.capHeight * size * 0.5f;
                std::size_t firstPlaced = layout.glyphs.size();
                float pen = 0;
                for (std::size_t g = line.first; g < line.last; ++g) {
                    const Shaped& s = glyphs[g];
                    if (!s.font) {
                        // Centred on the capitals, like the letters around it.
                        const float middle = baseline - main.capHeight * size * 0.5f;
                        PlacedGlyph placed;
                        placed.icon = true;
                        placed.index = paragraphStart + s.cluster;
                        placed.min = {(pen + kIconGapEms) * size, middle - kIconEms * size * 0.5f};
                        placed.max = placed.min + glm::vec2(kIconEms * size);
                        layout.glyphs.push_back(placed);
                        pen += s.advance;
                        continue;
                    }
                    const GlyphEntry& entry = Glyph(*s.font, s.id);
                    if (entry.rect.z > 0) {
                        const Atlas& atlas = entry.colour ? colour : field;
                        // Positions scale by the font's own pixels, extents by atlas texels. A
                        // colour font of 100 pixels per em at size 50 has 0.5 units per pixel, but
                        // 1 unit per halved atlas texel.
                        float perTexel = size / (entry.colour ? s.font->bitmapPixelsPerEm : kFieldPixels);
                        float perAtlasTexel = perTexel * (entry.colour ? kColourDownscale : 1);
                        PlacedGlyph placed;
                        placed.min = {(pen + s.offsetX) * size + entry.bearing.x * perTexel,
                                      baseline - s.offsetY * size - entry.bearing.y * perTexel};
                        placed.max = placed.min + glm::vec2(entry.rect.z, entry.rect.w) * perAtlasTexel;
                        float inv = 1.0f / static_cast<float>(atlas.size);
                        placed.uv = glm::vec4(entry.rect.x, entry.rect.y, entry.rect.x + entry.rect.z,
                                              entry.rect.y + entry.rect.w) *
                                    inv;
                        placed.colour = entry.colour;
                        placed.unitsPerTexel = perAtlasTexel;
                        placed.index = paragraphStart + s.cluster;
                        layout.glyphs.push_back(placed);
                    }
                    pen += s.advance;
                }
                // Stores where the line's quads begin; they end where the next line's begin. A
                // line of blanks alone gives an empty range.
                lineGlyphRanges.emplace_back(firstPlaced, line.width * size);
                layout.lineWidths.push_back(line.width * size);
                layout.size.x = std::max(layout.size.x, line.width * size);
                ++lineIndex;
            }
            paragraphStart = end + 1;
        }
        layout.size.y = lineIndex * lineHeight;
        // Alignment needs the widest line first.
        float room = box.maxWidth > 0 ? box.maxWidth : layout.size.x;
        // In a room of 200, a line of 120 moves by 80 * 0.5 = 40 when centred and by 80 when set
        // right. Without a maximum width, the room is the widest line.
        float share = style.align == TextAlign::Centre ? 0.5f : style.align == TextAlign::Right ? 1.0f : 0.0f;
        for (std::size_t l = 0; l < lineGlyphRanges.size(); ++l) {
            std::size_t from = lineGlyphRanges[l].first;
            std::size_t to = l + 1 < lineGlyphRanges.size() ? lineGlyphRanges[l + 1].first : layout.glyphs.size();
            float shift = (room - lineGlyphRanges[l].second) * share;
            for (std::size_t g = from; g < to; ++g) {
                layout.glyphs[g].min.x += shift;
                layout.glyphs[g].max.x += shift;
            }
        }
        // A word cut in the middle counts as too wide although its pieces fit, which makes
        // auto-sizing go on shrinking.
        bool tooWide = box.maxWidth > 0 && (forced || layout.size.x > box.maxWidth + 1e-3f);
        bool tooTall = box.maxHeight > 0 && layout.size.y > box.maxHeight + 1e-3f;
        layout.fits = !tooWide && !tooTall;
        return layout;
    }
};

Typesetter::Typesetter() : impl_(std::make_unique<Impl>()) {
    if (FT_Init_FreeType(&impl_->library) != 0) throw TextError("cannot start FreeType");
}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Typesetter::~Typesetter() = default;

const Font& Typesetter::LoadFont(const std::string& path) { return impl_->Load(path); }

void Typesetter::SetFallback(const std::string& path) { impl_->fallback = &impl_->Load(path); }

TextLayout Typesetter::Layout(std::string_view text, const TextStyle& style, const TextBox& box) {
    if (!style.font) throw TextError("a text style needs a font");
    // Written as a negation so that NaN is refused as well.
    if (!(style.size > 0)) throw TextError("text size must be positive");
    // Glyphs live in the atlas of the typesetter that loaded the font.
    auto ours = std::find_if(impl_->fonts.begin(), impl_->fonts.end(),
                             [&](const std::unique_ptr<Font>& f) { return f.get() == style.font; });
    if (ours == impl_->fonts.end()) throw TextError("the text style's font was loaded by another typesetter");
    Font& font = **ours;
    std::u32string codepoints = DecodeUtf8(text);
    TextLayout layout = impl_->Build(codepoints, font, style, box, style.size);
    if (!box.autoSize || layout.fits) return layout;
    // Shrink in small steps: wrapping changes with the size, so the fit is not monotone
    // enough for a bisection to be trusted.
    for (float size = style.size * 0.95f; size > box.minSize; size *= 0.95f) {
        layout = impl_->Build(codepoints, font, style, box, size);
        if (layout.fits) return layout;
    }
    // The last try is returned whether or not it fits, so callers must look at `fits`. Taking the
    // smaller of the two sizes keeps text that is already below minSize from growing.
    return impl_->Build(codepoints, font, style, box, std::min(box.minSize, style.size));
}

void Typesetter::Draw(UiPainter& painter, const TextLayout& layout, glm::vec2 topLeft) {
    const Texture* field = impl_->field.Upload();
    const Texture* colour = impl_->colour.Upload();
    const TextStyle& style = layout.style;
    auto bytes = [](glm::vec4 c) { return glm::u8vec4(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    auto pass = [&](glm::vec2 offset, const glm::vec4 styleFill, glm::vec4 outline, bool shadow) {
        for (const PlacedGlyph& g : layout.glyphs) {
            // Colour glyphs and icons cast no shadow.
            if (shadow && g.colour) continue;
            if (g.icon) {
                if (!shadow && style.icon)
                    painter.Image({topLeft.x + g.min.x, topLeft.y + g.min.y, g.max.x - g.min.x, g.max.y - g.min.y},
                                  *style.icon, {1.0f, 1.0f, 1.0f, styleFill.a});
                continue;
            }
            // A tinted glyph keeps the style's opacity, so that fading a text fades its coloured words too.
            const glm::vec4 fill = g.tint.a >= 0.0f && !shadow
                                       ? glm::vec4(g.tint.r, g.tint.g, g.tint.b, g.tint.a * styleFill.a)
                                       : styleFill;
            // The outline in distance-field terms: how far outside the edge, as a share of the field.
            float outlineTexels = style.outlineWidth / g.unitsPerTexel;
            // The field changes by 0.5 over 12 texels, so one texel is 1 / 24: an outline of 3
            // units at size 48 is 4 texels, or about 0.167. The cap keeps the outline's edge above
            // the field's lowest values.
            float outlineField = std::min(outlineTexels / (2.0f * kFieldSpread), 0.45f);
            glm::vec2 a = topLeft + offset + g.min, b = topLeft + offset + g.max;
            glm::u8vec4 c = bytes(fill), c2 = bytes(outline);
            glm::vec4 shape(0, 0, 0, outlineField);
            glm::vec4 extra(static_cast<float>(g.colour ? UiMode::ColourGlyph : UiMode::DistanceGlyph), 0, 1, 0);
            UiVertex quad[4] = {
                {{a.x, a.y}, {g.uv.x, g.uv.y}, {}, c, c2, shape, extra},
                {{b.x, a.y}, {g.uv.z, g.uv.y}, {}, c, c2, shape, extra},
                {{b.x, b.y}, {g.uv.z, g.uv.w}, {}, c, c2, shape, extra},
                {{a.x, b.y}, {g.uv.x, g.uv.w}, {}, c, c2, shape, extra},
            };
            if (g.colour)
                painter.AddQuad(quad, colour, nullptr);
            else
                painter.AddQuad(quad, nullptr, field);
        }
    };
    // The whole shadow pass goes first, so no glyph's shadow falls over its neighbour. Fill and
    // outline share one colour, which makes the shadow as wide as the outlined letter.
    if (style.shadowOffset != glm::vec2(0.0f)) pass(style.shadowOffset, style.shadowColour, style.shadowColour, true);
    pass({0, 0}, style.colour, style.outlineColour, false);
}

}  // namespace Engine
