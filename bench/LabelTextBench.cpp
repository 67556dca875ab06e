// A label's text change, composed: 20 CJK characters of plain text, and 200 characters of rich
// text with three font tags, at content scale 1 and 2, plain and with the buttons' caption glow
// (K3buttonFilterARR). The reference is SDL_ttf's TTF_RenderUTF8_Blended of the same text at the
// same pixel size plus one box blur of its pixels; the goal is within 1.5 x the reference.
// Runs on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Label.h"
#include "rt/MainLoop.h"
#include "starling/core/Starling.h"
#include "starling/display/Sprite.h"
#include "starling/filters/GlowFilter.h"
#include "starling/filters/PixelKernels.h"
#include "starling/native/Stage.h"
#include "starling/text/FontMap.h"
#include "starling/text/TrueTypeCompositor.h"
#include "starling/utils/K3Filter.h"

namespace {

constexpr int kStageW = 400;
constexpr int kStageH = 300;
constexpr int kFontSize = 16;

// Two texts of each kind, so every change is a real one.
const std::string kPlain[2] = {"欢迎来到游戏世界请选择你的角色开始冒险吧", "今天的活动已经开启快去参加领取丰厚奖励"};

std::string richText(int variant) {
    std::string body;
    const std::string words = variant ? "勇士们集结在城门之下准备出征" : "商人们聚集在市场之中交换货物";
    while (body.size() < 3 * 180) body += words;
    body.resize(3 * 60);  // 60 CJK characters per tag
    return "<font size='16' color='#ffcc00'>" + body + "</font><font size='16' color='#74e60e'>" + body +
           "</font><font size='16'>" + body.substr(0, 3 * 20) + "</font>";
}

// The 200 characters of the rich text without its tags, for the reference.
std::string richPlain(int variant) {
    std::string s = richText(variant);
    std::string out;
    bool inTag = false;
    for (char c : s) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) out += c;
    }
    return out;
}

// One Starling on the offscreen driver at a content scale, kept for the run.
starling::core::Starling& scene(int scale) {
    static std::shared_ptr<starling::native::Stage> native;
    static std::shared_ptr<starling::core::Starling> st;
    static int current = 0;
    if (current != scale) {
        st.reset();
        native.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        native = std::make_shared<starling::native::Stage>(kStageW * scale, kStageH * scale);
        st = std::make_shared<starling::core::Starling>([] { return std::make_shared<starling::display::Sprite>(); },
                                                        native, std::nullopt, "software");
        st->stage()->setStageWidth(kStageW);
        st->stage()->setStageHeight(kStageH);
        // Started, as in the game: a replaced text texture is released at once (a stopped
        // Starling keeps disposed textures until it starts).
        st->start();
        rt::MainLoop::instance().turn();
        current = scale;
    }
    return *st;
}

void labelChange(benchmark::State& state, bool rich) {
    const int scale = int(state.range(0));
    const bool glow = state.range(1) != 0;
    scene(scale);
    auto label = std::make_shared<component::K3Label>();
    label->setSize(rich ? 380 : 360, rich ? 200 : 30);
    label->setFontsize(kFontSize);
    label->setWordWrap(true);
    if (glow) label->setNativeFilter(starling::utils::K3Filter::K3buttonFilterARR());
    const std::string texts[2] = {rich ? richText(0) : kPlain[0], rich ? richText(1) : kPlain[1]};
    int i = 0;
    for (auto _ : state) {
        if (rich) label->setHtmlText(texts[i & 1]);
        else label->setText(texts[i & 1]);
        ++i;
        benchmark::DoNotOptimize(label->m_TextField()->textBounds());
    }
    label->dispose();
}

void reference(benchmark::State& state, bool rich) {
    const int scale = int(state.range(0));
    TTF_Font* font = starling::text::FontMap::open("msyh", kFontSize * scale);
    const std::string texts[2] = {rich ? richPlain(0) : kPlain[0], rich ? richPlain(1) : kPlain[1]};
    const Uint32 wrap = Uint32((rich ? 380 : 360) * scale);
    int i = 0;
    std::vector<float> alpha;
    for (auto _ : state) {
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, texts[i++ & 1].c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        alpha.assign(size_t(s->w) * size_t(s->h), 0.f);
        const auto* px = static_cast<const uint8_t*>(s->pixels);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) alpha[size_t(y) * size_t(s->w) + size_t(x)] = px[y * s->pitch + x * 4 + 3];
        starling::filters::PixelKernels::boxBlur(alpha, s->w, s->h, 1, 1, 1);
        benchmark::DoNotOptimize(alpha.data());
        SDL_FreeSurface(s);
    }
}

// The glow alone on the composed 20 characters at scale 2: the one-sweep kernel (0) and its
// step-by-step form (1), which gives the same bytes.
void BM_TextGlowKernel(benchmark::State& state) {
    const auto& params = std::dynamic_pointer_cast<starling::filters::GlowFilter>(
                             starling::utils::K3Filter::K3buttonFilterARR().front())
                             ->params();
    starling::text::TextStyle style;
    style.font = "msyh";
    style.size = kFontSize * 2;
    starling::text::ComposeOptions o;
    o.boxWidth = 720;
    o.boxHeight = 60;
    const auto text = starling::text::TrueTypeCompositor::compose(starling::text::HtmlText::plain(kPlain[0], style), o);
    std::vector<uint8_t> px;
    for (auto _ : state) {
        px = text.rgba;
        if (state.range(0) == 0)
            starling::filters::PixelKernels::glow(std::span<uint8_t>(px), text.bitmapWidth, text.bitmapHeight, params);
        else
            starling::filters::PixelKernels::glowPerPixel(std::span<uint8_t>(px), text.bitmapWidth, text.bitmapHeight,
                                                          params);
        benchmark::DoNotOptimize(px.data());
    }
}

void BM_LabelPlainText(benchmark::State& state) { labelChange(state, false); }
void BM_LabelPlainTextReference(benchmark::State& state) { reference(state, false); }
void BM_LabelRichText(benchmark::State& state) { labelChange(state, true); }
void BM_LabelRichTextReference(benchmark::State& state) { reference(state, true); }

// Arguments: content scale, glow (0 or 1; the reference ignores it).
BENCHMARK(BM_LabelPlainText)->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1});
BENCHMARK(BM_LabelPlainTextReference)->Args({1, 0})->Args({2, 0});
BENCHMARK(BM_LabelRichText)->Args({1, 0})->Args({1, 1})->Args({2, 0})->Args({2, 1});
BENCHMARK(BM_LabelRichTextReference)->Args({1, 0})->Args({2, 0});
BENCHMARK(BM_TextGlowKernel)->Arg(0)->Arg(1);

}  // namespace
