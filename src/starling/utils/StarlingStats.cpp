/*
 * Supplies the extra statistics lines and walks the display tree depth first, tracing each object
 * it meets. The walk reports its count through the length of a vector, and the values in it are
 * not read.
 */
#include "starling/utils/StarlingStats.h"

#include <utility>

#include "rt/Log.h"
#include "starling/display/DisplayObjectContainer.h"
#include "starling/textures/Texture.h"

namespace starling::utils {

void StarlingStats::installLines(core::Starling& starling) {
    // The provider keeps this bare pointer, so it must not be called once this Starling is gone.
    core::Starling* s = &starling;
    starling.setStatsLinesProvider([s] {
        return std::vector<std::string>{std::to_string(textures::Texture::nTextureCount()),
                                        std::to_string(s->nCharCount)};
    });
}

int StarlingStats::getAllChildCount(core::Starling& starling) {
    std::vector<int> nresult;
    std::vector<int> deep;
    enumAllChildCount(starling.stage(), nresult, deep);
    // The stage itself is not counted: with two children, one of them a hidden container holding
    // five more, the result is 2.
    const int n = static_cast<int>(nresult.size());
    nresult.clear();
    return n;
}

void StarlingStats::enumAllChildCount(const std::shared_ptr<display::DisplayObject>& child,
                                      std::vector<int>& nresult, std::vector<int>& deep) {
    // The walk keeps its own stack, so a deep tree cannot exhaust the call stack; deep's length
    // is the indentation as the walk goes.
    struct Step {
        std::shared_ptr<display::DisplayObject> object;
        // True for the marker that ends an object's subtree and takes its indentation back.
        bool leave;
    };
    std::vector<Step> stack{{child, false}};
    while (!stack.empty()) {
        Step step = std::move(stack.back());
        stack.pop_back();
        if (step.leave) {
            if (!deep.empty()) deep.pop_back();
            continue;
        }
        // A null object is skipped before deep grows, so it needs no marker.
        if (!step.object) continue;
        const std::string indent(deep.size(), '\t');
        auto* container = dynamic_cast<display::DisplayObjectContainer*>(step.object.get());
        const std::string visible = step.object->visible() ? "true" : "false";
        if (container) {
            rt::trace(indent + step.object->className(), visible, container->numChildren());
        } else {
            rt::trace(indent + step.object->className(), visible);
        }
        deep.push_back(0);
        // Pushed before the children, so it is popped after the last of them.
        stack.push_back({nullptr, true});
        if (container && step.object->visible()) {
            nresult.insert(nresult.end(), static_cast<size_t>(container->numChildren()), 0);
            const auto& children = container->children();
            // Pushed in reverse, so that the first child lies on top and is traced first.
            for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, false});
        }
    }
}

}  // namespace starling::utils
