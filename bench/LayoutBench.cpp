// A dialog of 300 controls (labels, buttons and panels, nested three deep) built from its layout
// in JSON and in the XML encoding, against parsing the same texts alone with nlohmann's JSON
// and pugixml. The goal is a ratio within 10 for each encoding. No display: the controls are
// built and recorded, their atlas is never loaded.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "assetkit/LayoutWriter.h"
#include "component/K3ContentPanel.h"
#include "component/K3Dialog.h"
#include "component/K3UIManager.h"
#include "rt/FileRoots.h"
#include "rt/Json.h"
#include "rt/Log.h"
#include "rt/Xml.h"
#include "starling/utils/AssetManager.h"

namespace {

constexpr int kControls = 300;

std::string layoutSource() {
    static const char* const kTypes[] = {"panel", "label", "button"};
    std::string controls;
    for (int i = 1; i <= kControls; ++i) {
        const int parent = i <= 10 ? 0 : (i <= 60 ? (i % 10) + 1 : (i % 50) + 11);
        if (!controls.empty()) controls += ",";
        controls += R"({"type": ")" + std::string(i <= 60 ? "panel" : kTypes[i % 3]) + R"(", "id": )" +
                    std::to_string(i) + R"(, "parentid": )" + std::to_string(parent) +
                    R"(, "rect": "1,2,30,20", "title": "文字)" + std::to_string(i) +
                    R"(", "titlecolor": "0xffffff", "fontsize": 14})";
    }
    return R"({"dialog": {"atlas": "bench", "rect": "0,0,800,600", "controls": [)" + controls + "]}}";
}

const std::string& jsonText() {
    static const std::string text = layoutSource();
    return text;
}

const std::string& xmlText() {
    static const std::string text = assetkit::LayoutWriter::xml(layoutSource());
    return text;
}

void quiet() { rt::setLogSink([](rt::LogLevel, const std::string&) {}); }

void BM_BuildFromJson(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        auto d = component::K3UIManager::createdialog("bench", nullptr, rt::Value(jsonText()));
        benchmark::DoNotOptimize(d->ContentPanel()->m_ALlChildren.size());
        d->Close();
    }
}

void BM_BuildFromXml(benchmark::State& state) {
    quiet();
    // The layout file in a fresh application folder; an XML layout is read from its file on
    // every build.
    std::string root = (std::filesystem::temp_directory_path() / "vomira_bench_layout_XXXXXX").string();
    if (!mkdtemp(root.data())) std::abort();
    rt::FileRoots::set({root + "/app", root + "/storage", root + "/documents"});
    std::filesystem::create_directories(root + "/app/assets/ui");
    std::ofstream(root + "/app/assets/ui/benchxml.Xml", std::ios::binary) << xmlText();
    for (auto _ : state) {
        auto d = component::K3UIManager::createdialog("benchxml");
        benchmark::DoNotOptimize(d->ContentPanel()->m_ALlChildren.size());
        d->Close();
    }
    std::filesystem::remove_all(root);
}

void BM_ParseJsonOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(jsonText()).size());
}

void BM_ParseXmlOnly(benchmark::State& state) {
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_string(xmlText().c_str()));
    }
}

}  // namespace

BENCHMARK(BM_BuildFromJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildFromXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseJsonOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseXmlOnly)->Unit(benchmark::kMicrosecond);
