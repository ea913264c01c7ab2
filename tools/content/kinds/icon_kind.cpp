/*
 * Turns an icon source into PNG output, either passing a ready-made PNG through or checking an SVG
 * and handing it to an external renderer. An SVG passes tests on its text, an XML parse, the
 * viewBox check and a walk over its elements before the renderer runs; the picture that comes back
 * is decoded and measured. Mistakes go into the caller's error list, and a source that fails
 * yields no outputs. Both routes end in WithVariant, which adds the half-size copy when the atlas
 * table names the icon's folder.
 */
#include "tools/content/kinds/icon_kind.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "platform/base/file_io.h"
#include "platform/engine/render/image.h"
#include "platform/engine/ui/theme.h"

namespace Content {

namespace {

namespace fs = std::filesystem;
using Tree = boost::property_tree::ptree;

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char of a non-ASCII byte can have.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // Once a first character is found a last one exists too, so this search needs no test of its
    // own.
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The whole text must be one number, with "px" as the only unit: " 4px " gives 4, while "50%",
// "2em" and an empty text give nothing. std::from_chars ignores the locale, so the decimal point
// is a '.' on any machine.
std::optional<float> Number(std::string_view text) {
    std::string trimmed = Trim(text);
    if (trimmed.ends_with("px")) trimmed.resize(trimmed.size() - 2);
    float value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty()) return std::nullopt;
    return value;
}

// Elements that would fetch, run, shade or letter something: none belongs in a flat icon.
const std::map<std::string, const char*, std::less<>>& Refused() {
    static const std::map<std::string, const char*, std::less<>> refused = {
        {"script", "icons run nothing"},
        {"style", "give colours and strokes as attributes"},
        {"image", "an icon draws its own shapes and embeds no picture"},
        {"foreignObject", "an icon is SVG shapes only"},
        {"text", "icons carry no lettering (the red side sees some screens mirrored, and texts are translated)"},
        {"linearGradient", "icons are filled flat"},
        {"radialGradient", "icons are filled flat"},
        {"pattern", "icons are filled flat"},
        {"filter", "icons are filled flat, without shadows or blurs"},
    };
    return refused;
}

bool IsShape(std::string_view name) {
    static constexpr std::string_view kShapes[] = {"path", "circle", "ellipse", "rect", "polygon", "polyline", "line"};
    return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
}

// The paint an element and its ancestors give: presentation attributes, or the same in `style`.
struct Paint {
    // Empty until an element or an ancestor names a stroke, then in lower case, so a shape without
    // a stroke can't pass for an inked one.
    std::string stroke;
    // SVG's own default width, which holds for a stroke that gives none.
    float strokeWidth = 1.0f;
};

// Carries what the walk needs and what it finds. `errors` refers to the list of the running build,
// so a check must not outlive that call. `width` has to be set before Walk: at 0 the least outline
// would be 0 too, and a hairline of ink would count as an outline.
struct IconCheck {
    std::string shown;
    float width = 0;
    std::vector<ContentError>& errors;
    bool outlined = false;
    float widest = 0;  // the widest ink stroke seen

    void Error(std::string message) { errors.emplace_back(SourcePlace{shown}, std::move(message)); }

    // Goes depth first through the element and its children. `paint` is passed by value, so what
    // an element sets reaches its descendants but not its siblings: below a group with
    // stroke-width 8 a path that gives no width counts as 8 wide, and a path after the group does
    // not.
    void Walk(const std::string& name, const Tree& element, Paint paint) {
        // A refused element gives one mistake and is not entered, so its contents add no further
        // ones.
        if (auto refused = Refused().find(name); refused != Refused().end()) {
            Error(fmt::format("<{}> is not allowed in an icon: {}", name, refused->second));
            return;
        }
        std::map<std::string, std::string, std::less<>> values;
        // Boost's property tree keeps the attributes of an element in a child named "<xmlattr>",
        // which is absent when there are none.
        if (auto attributes = element.get_child_optional("<xmlattr>")) {
            for (const auto& [key, value] : *attributes) {
                const std::string text = value.data();
                if (key == "href" || key == "xlink:href") {
                    if (!text.starts_with('#')) {
                        Error(fmt::format("<{}> links to '{}'; an icon may only refer to its own parts (#id)", name,
                                          text));
                    }
                }
                if (key.starts_with("on")) Error(fmt::format("<{}> has a handler '{}'; icons run nothing", name, key));
                const std::string lower = Lower(text);
                // Looks at each "url(" of the value, since one attribute can hold several. The
                // character right after the bracket must be '#': "url(#a)" passes, but "url( #a)"
                // and "url('#a')" are refused. A value that ends in "url(" compares an empty text
                // with "#" and is refused as well.
                for (std::size_t at = lower.find("url("); at != std::string::npos; at = lower.find("url(", at + 1)) {
                    if (lower.compare(at + 4, 1, "#") != 0) {
                        Error(fmt::format("<{}> {}=\"{}\" reaches outside the icon; only url(#id) is allowed", name,
                                          key, text));
                    }
                }
                if (key == "style") {
                    std::stringstream declarations(text);
                    std::string declaration;
                    while (std::getline(declarations, declaration, ';')) {
                        const auto colon = declaration.find(':');
                        // A piece without a colon, such as the empty one between two semicolons,
                        // declares nothing and is skipped.
                        if (colon != std::string::npos)
                            values[Trim(declaration.substr(0, colon))] = Trim(declaration.substr(colon + 1));
                    }
                } else {
                    // The style branch assigns and this one uses emplace, which leaves a value
                    // already there, so the style wins whichever of the two is written first.
                    values.emplace(key, Trim(text));  // a style declaration wins over the attribute
                }
            }
        }
        if (auto stroke = values.find("stroke"); stroke != values.end()) paint.stroke = Lower(stroke->second);
        if (auto strokeWidth = values.find("stroke-width"); strokeWidth != values.end()) {
            // A width that is no number is reported and the inherited one stays, so the walk can
            // go on and find further mistakes.
            if (auto number = Number(strokeWidth->second)) {
                paint.strokeWidth = *number;
            } else {
                Error(fmt::format("<{}> has stroke-width '{}'; expected a number of the viewBox's units", name,
                                  strokeWidth->second));
            }
        }
        // Compares the colour as text, with both sides in lower case: "#1b1f3b" is ink, but the
        // same colour written as rgb(27, 31, 59) is not recognised.
        if (IsShape(name) && paint.stroke == Lower(kIconInk)) {
            widest = std::max(widest, paint.strokeWidth);
            // With a viewBox 64 wide, the outline needs 64 / 32 = 2 units. One shape that reaches
            // it is enough for the whole icon; `widest` is kept so that the message can tell a
            // thin outline from none.
            if (paint.strokeWidth >= width * kIconMinOutline) outlined = true;
        }
        for (const auto& [childName, child] : element) {
            // Names that start with '<' are the property tree's own entries, such as "<xmlattr>"
            // and "<xmlcomment>", and no elements of the icon.
            if (!childName.starts_with('<')) Walk(childName, child, paint);
        }
    }
};

// The square viewBox's width, or nothing with the mistake added.
std::optional<float> SquareWidth(const Tree& svg, IconCheck& check) {
    const auto viewBox = svg.get_optional<std::string>("<xmlattr>.viewBox");
    if (!viewBox) {
        check.Error("an icon needs a viewBox=\"0 0 W W\" so it scales to any size");
        return std::nullopt;
    }
    std::string spaced = *viewBox;
    // SVG allows commas as well as spaces between the numbers, so "0,0,64,64" is read as "0 0 64
    // 64".
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::stringstream parts(spaced);
    std::vector<float> numbers;
    for (std::string part; parts >> part;) {
        // A part that is no number is left out, so "0 0 64 x" ends up with three numbers and fails
        // the count below.
        if (auto number = Number(part)) numbers.push_back(*number);
    }
    if (numbers.size() != 4 || numbers[2] <= 0 || numbers[3] <= 0) {
        check.Error(fmt::format("viewBox '{}' is not four numbers with a positive width and height", *viewBox));
        return std::nullopt;
    }
    if (numbers[2] != numbers[3]) {
        check.Error(fmt::format("viewBox '{}' is {} by {}; an icon is square", *viewBox, numbers[2], numbers[3]));
        return std::nullopt;
    }
    return numbers[2];
}

// What the renderer left in a file of the scratch folder; nothing when it left none.
std::string ReadAll(const fs::path& path) {
    Base::FileResult<std::string> read = Base::ReadFile(path);
    return read ? std::move(read).Value() : std::string();
}

// A folder of our own for one render, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "fracas-icon-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs a string it may change,
        // and `path_` is set only after it has succeeded.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder to render icons in");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code keeps remove_all from throwing on a file system error,
        // as an exception leaving a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder a second time, perhaps while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Runs the renderer on the SVG text; the PNG's bytes, or what went wrong.
std::string Render(const std::string& renderer, const std::string& svg, std::string& problem) {
    // Declared first so that the folder goes away on every return below. The final return has read
    // the PNG into memory before that happens.
    ScratchFolder scratch;
    const fs::path in = scratch.Path() / "icon.svg", out = scratch.Path() / "icon.png",
                   messages = scratch.Path() / "messages.txt";
    if (!Base::WriteFileAtomic(in, svg)) {
        problem = "cannot write the icon into a scratch folder to render it";
        return {};
    }

    const std::string size = std::to_string(kIconPixels);
    std::vector<std::string> args = {renderer,   "--width", size,       "--height",   size,
                                     "--format", "png",     "--output", out.string(), in.string()};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // The pointers lead into the strings of `args`, which must stay unchanged until the renderer
    // has been spawned; the null at the end is how the new program finds the end of its arguments.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input, a renderer that tries to read gets end of file and can't wait
    // on the build's terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added. Standard output must already lead to the
    // messages file when it is duplicated here, or error messages would go to the build's own
    // output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns the error number instead of leaving it
    // in errno, so the message below is made from `spawned`.
    const int spawned = posix_spawnp(&pid, renderer.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        problem = fmt::format("cannot run {} to render icons ({}); it comes with the package librsvg2-bin", renderer,
                              std::strerror(spawned));
        return {};
    }
    int status = 0;
    // A signal to the build can interrupt the wait with EINTR, which is no failure of the
    // renderer, so the wait starts again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            problem = fmt::format("lost track of {} while it rendered", renderer);
            return {};
        }
    }
    // The exit code means something only after a normal exit, so a renderer ended by a signal is
    // caught by the first test. Only the first line of what it printed goes into the message.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string said = Trim(ReadAll(messages));
        if (const auto line = said.find('\n'); line != std::string::npos) said.resize(line);
        problem = fmt::format("{} could not render the icon{}{}", renderer, said.empty() ? "" : ": ", said);
        return {};
    }
    return ReadAll(out);
}

// How much of the picture is the ink outline, from 0 to 1.
float InkShare(const Engine::Image& image) {
    // Being constexpr, this dereference makes an ink colour that doesn't parse stop the
    // compilation instead of failing during a build.
    constexpr Engine::ThemeColor ink = *Engine::ThemeColor::FromText(kIconInk);
    int inked = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            // Counts nearly opaque pixels whose channels each lie within 23 of the ink's, which
            // lets through slightly blended edges. The ink's red is 27, so a red of 50 still
            // counts and 51 does not.
            if (p.a > 200 && std::abs(p.r - ink.r) < 24 && std::abs(p.g - ink.g) < 24 && std::abs(p.b - ink.b) < 24)
                ++inked;
        }
    }
    return static_cast<float>(inked) / static_cast<float>(image.width * image.height);
}

// The atlas folder (with its '/') an icon lies directly in, when the atlas table names one; a table that
// does not read is its own kind's mistake, and names none here.
std::optional<std::string> AtlasOf(const Source& source) {
    const std::string* table = source.folder ? source.folder->Text(kAtlasTable) : nullptr;
    if (!table) return std::nullopt;
    // This is the direct parent without a closing slash: "ui/icons/a/b.svg" gives "ui/icons/a". An
    // icon in a deeper folder therefore does not belong to the atlas above it.
    const std::string folder = fs::path(source.path).parent_path().generic_string();
    try {
        // The IsMap test passes over plain values at the top of the table, such as its `kind` key.
        // Both Load and as can throw, and the handler below then leaves the icon without an atlas.
        for (const auto& entry : YAML::Load(*table))
            if (entry.second.IsMap() && entry.second["folder"] && entry.second["folder"].as<std::string>() == folder)
                return folder;
    } catch (const YAML::Exception&) {
    }
    return std::nullopt;
}

// Half as wide and high: each pixel the mean of a 2 x 2 block, weighted by its cover, so that the edges keep
// their colour.
Engine::Image Halved(const Engine::Image& image) {
    // Halving a size of 1 gives 0 in whole numbers, so the result is kept at one pixel at least.
    // The clamping below serves the same case, where the second pixel of the block would lie
    // outside the image.
    Engine::Image small(std::max(1, image.width / 2), std::max(1, image.height / 2));
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            glm::vec3 colour(0.0f);
            float cover = 0.0f;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const glm::u8vec4 p =
                        image.At(std::min(image.width - 1, 2 * x + dx), std::min(image.height - 1, 2 * y + dy));
                    // With one opaque red pixel beside three clear black ones, the sum is 255 *
                    // 255 over a cover of 255, which gives a red of 255 and an alpha of 255 / 4,
                    // rounded to 64. A plain mean would darken the red to 64 as well.
                    colour += glm::vec3(p) * static_cast<float>(p.a);
                    cover += p.a;
                }
            }
            // A fully clear block has no cover to divide by and becomes clear black.
            const glm::vec3 mean = cover > 0 ? colour / cover : glm::vec3(0.0f);
            small.Set(x, y, glm::u8vec4(glm::round(mean), static_cast<std::uint8_t>(std::lround(cover / 4))));
        }
    }
    return small;
}

// The icon's own picture, and its small copy when it belongs to an atlas.
std::vector<Output> WithVariant(const Source& source, std::string path, std::string bytes, const Engine::Image& image) {
    std::vector<Output> outputs;
    const std::optional<std::string> atlas = AtlasOf(source);
    // Taken before `path` is moved into the first output, which leaves it without a dependable
    // value.
    const std::string name = fs::path(path).filename().string();
    outputs.push_back({std::move(path), std::move(bytes)});
    // The suffix goes straight onto the folder's name, so the copy of "ui/icons/a/b.png" is
    // "ui/icons/a_Variant/b.png". It is scaled from the decoded pixels, since `bytes` is a
    // compressed PNG.
    if (atlas) outputs.push_back({*atlas + std::string(kAtlasVariant) + "/" + name, Engine::EncodePng(Halved(image))});
    return outputs;
}

}  // namespace

ContentKind IconKind(std::string renderer) {
    ContentKind kind;
    kind.name = "icon";
    kind.match = "ui/icons/";
    kind.what = "SVG icon in the ink-outlined flat style, rendered to PNG, or a ready-made .png";
    // AtlasOf reads this table, so a change to its folders can add or drop small copies though no
    // icon has changed.
    kind.dependsOn = {std::string(kAtlasTable)};
    kind.build = [renderer = std::move(renderer)](const Source& source,
                                                  std::vector<ContentError>& errors) -> std::vector<Output> {
        const std::string png = ReplaceExtension(source.path, ".png");
        // Turns the decoder's exceptions into mistakes of this file, for ready-made and rendered
        // pictures alike.
        auto decode = [&](const std::string& bytes) -> std::optional<Engine::Image> {
            try {
                return Engine::DecodeImage(bytes.data(), bytes.size(), source.shown);
            } catch (const std::exception& e) {
                errors.emplace_back(SourcePlace{source.shown}, e.what());
                return std::nullopt;
            }
        };
        // A ready-made picture may have any size as long as it is square. The style checks are
        // skipped and its bytes are shipped unchanged; decoding serves the test and the small
        // copy.
        if (source.path.ends_with(".png")) {
            auto image = decode(source.text);
            if (!image) return {};
            if (image->width != image->height) {
                errors.emplace_back(
                    SourcePlace{source.shown},
                    fmt::format("the icon is {} by {} pixels; an icon is square", image->width, image->height));
                return {};
            }
            return WithVariant(source, source.path, source.text, *image);
        }
        if (!source.path.ends_with(".svg")) {
            errors.emplace_back(SourcePlace{source.shown}, "expected an icon as SVG (.svg) or a ready-made .png");
            return {};
        }

        // A document type may declare entities that the renderer would fetch from outside the file.
        if (source.text.find("<!DOCTYPE") != std::string::npos || source.text.find("<!ENTITY") != std::string::npos) {
            errors.emplace_back(SourcePlace{source.shown}, "an icon declares no document type or entities");
            return {};
        }
        Tree document;
        try {
            std::stringstream in(source.text);
            boost::property_tree::read_xml(in, document);
        } catch (const boost::property_tree::xml_parser_error& e) {
            errors.emplace_back(SourcePlace{source.shown, static_cast<int>(e.line())}, e.message());
            return {};
        }
        IconCheck check{source.shown, 0, errors};
        const auto svg = document.get_child_optional("svg");
        // The tree's children are the top-level nodes of the document, so the count also refuses a
        // second one beside <svg>.
        if (!svg || document.size() != 1) {
            check.Error("an icon is one <svg> element");
            return {};
        }
        // The list may already hold mistakes from elsewhere, so only its growth tells whether this
        // icon failed. The walk gathers all it finds before the build stops here.
        const std::size_t before = errors.size();
        const auto width = SquareWidth(*svg, check);
        if (!width) return {};
        check.width = *width;
        check.Walk("svg", *svg, Paint{});
        if (errors.size() != before) return {};
        if (!check.outlined) {
            // A `widest` above 0 means ink was found but too thin: in a viewBox 64 wide, a stroke
            // of 1.5 is reported against the 2 it needs.
            check.Error(check.widest > 0 ? fmt::format("the ink outline is {} wide; the icon style wants at least {} "
                                                       "(1/32 of the viewBox)",
                                                       check.widest, *width * kIconMinOutline)
                                         : fmt::format("no shape is outlined in ink (stroke=\"{}\"), which is the "
                                                       "icon style",
                                                       kIconInk));
            return {};
        }

        std::string problem;
        std::string bytes = Render(renderer, source.text, problem);
        // `problem` is the only sign of failure. A renderer that exits normally without writing a
        // file leaves it empty and returns no bytes, which are then left to the decoder.
        if (!problem.empty()) {
            check.Error(problem);
            return {};
        }
        auto image = decode(bytes);
        if (!image) return {};
        if (image->width != kIconPixels || image->height != kIconPixels) {
            check.Error(fmt::format("rendered {} by {} pixels, not {} by {}", image->width, image->height, kIconPixels,
                                    kIconPixels));
            return {};
        }
        // The outline must be seen, not only written: drawn outside the viewBox or hidden under fills, it is not.
        if (const float share = InkShare(*image); share < 0.02f) {
            check.Error(
                fmt::format("only {:.1f} % of the rendered icon is ink outline; the outline must show (is it "
                            "outside the viewBox or covered?)",
                            share * 100));
            return {};
        }
        return WithVariant(source, png, std::move(bytes), *image);
    };
    return kind;
}

}  // namespace Content
