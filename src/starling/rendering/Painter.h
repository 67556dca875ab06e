// Draws the display list with SDL_Renderer. A state stack carries the transform (stage space to
// window pixels at the bottom), the alpha, the blend mode and the clip rectangle. Quads and
// triangles are transformed on the CPU and collected into one SDL_RenderGeometry call for as
// long as texture, blend mode, clip and smoothing stay the same; drawCount() counts the calls.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "starling/Forward.h"
#include "starling/geom/Matrix.h"
#include "starling/geom/Rectangle.h"

namespace starling::rendering {

struct BlendMode {
    static constexpr std::string_view AUTO = "auto";
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view NORMAL = "normal";
    static constexpr std::string_view ADD = "add";
    static constexpr std::string_view MULTIPLY = "multiply";
    static constexpr std::string_view SCREEN = "screen";
    static constexpr std::string_view ERASE = "erase";
};

struct TextureSmoothing {
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view BILINEAR = "bilinear";
    static constexpr std::string_view TRILINEAR = "trilinear";
};

// One corner of a quad or triangle, in the local space of the current state.
struct Vertex {
    float x, y;
    float u, v;
    uint32_t color;  // 0xRRGGBB tint
    float alpha;
};

// A rectangle in window pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct RenderState {
    geom::Matrix matrix;
    double alpha = 1;
    std::string blendMode = std::string(BlendMode::NORMAL);
    std::optional<PixelRect> clip;
};

class Painter {
public:
    explicit Painter(SDL_Renderer* renderer = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    void setRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

    // Starts a frame: clears to the colour and sets the stage-to-window transform.
    void begin(uint32_t clearColor, double clearAlpha, const geom::Matrix& stageToWindow);
    // Starts drawing into the current render target without clearing it.
    void beginKeep(const geom::Matrix& base);
    // Sends what is batched.
    void finish();

    void pushState();
    void popState();
    RenderState& state() { return stack_.back(); }
    // Narrows the clip to a rectangle given in the current state's local space (its axis-aligned
    // bounding box in window pixels).
    void clipTo(const geom::Rectangle& localRect);
    // The blend mode a child with this mode draws with ("auto" inherits).
    void setBlendMode(std::string_view mode);

    // A textured (or, with a null texture, plain) quad: vertices 0 top left, 1 top right, 2
    // bottom left, 3 bottom right.
    void drawQuad(const Vertex (&v)[4], SDL_Texture* texture, bool smoothing);
    // Untextured triangles (indices into points), in one colour.
    void drawTriangles(const std::vector<geom::Point>& points, const std::vector<int>& indices,
                       uint32_t color, double alpha);

    int drawCount() const { return drawCount_; }
    void resetDrawCount() { drawCount_ = 0; }

private:
    // The vertices, indices and quads waiting to be drawn, in SDL's types.
    struct Batch;
    void flush();
    void emitGeometry(size_t fromRecord, size_t toRecord);
    bool sameBatch(SDL_Texture* texture, bool smoothing) const;

    SDL_Renderer* renderer_;
    std::vector<RenderState> stack_;
    std::unique_ptr<Batch> batch_;
    SDL_Texture* batchTexture_ = nullptr;
    bool batchSmoothing_ = true;
    std::string batchBlend_;
    std::optional<PixelRect> batchClip_;
    int drawCount_ = 0;
};

}  // namespace starling::rendering
