// A dialog of the game's widget library. Only what the session layer and the main screen use so
// far is here: visibility, the child buttons and panels by numeric id, and closing. The widget
// library completes it with layouts, display and touch handling.
//
// A dialog singleton keeps its instance in a static slot of its class; Close() empties that slot
// (onClose), so the next getme() builds a new dialog.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "component/K3Button.h"
#include "component/K3Panel.h"
#include "rt/EventDispatcher.h"

namespace component {

class K3Dialog : public rt::EventDispatcher {
public:
    explicit K3Dialog(std::string dialogName) : DialogName(std::move(dialogName)) {}

    const std::string DialogName;
    // Whether dialog pictures come in texture packages (true); otherwise the asset manager
    // gathers loose pictures of one folder into one atlas.
    static bool useVMPK;

    bool visible() const { return visible_; }
    virtual void setVisible(bool b) { visible_ = b; }
    bool isVisible() const { return visible_; }

    // The child button with that numeric id, or none.
    std::shared_ptr<K3Button> getButton(int id) const;
    // The child panel with that numeric id, or none.
    std::shared_ptr<K3Panel> getPanel(int id) const;
    // Closes the dialog and disposes it.
    virtual void Close();
    bool closed() const { return closed_; }

protected:
    // Adds a child button with the id (the layout does it in the full widget library).
    std::shared_ptr<K3Button> addButton(int id);
    std::shared_ptr<K3Panel> addPanel(int id);
    // Runs when the dialog closes: singletons forget their instance here.
    virtual void onClose() {}

private:
    std::map<int, std::shared_ptr<K3Button>> buttons_;
    std::map<int, std::shared_ptr<K3Panel>> panels_;
    bool visible_ = false;
    bool closed_ = false;
};

}  // namespace component
