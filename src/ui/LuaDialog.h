// A server-described dialog: the server opens it ("luaOpenStaticDialog") with a layout as text
// or the name of a local layout, and drives it with component commands in its answers: an
// answer "99+cmd+cmd..." applies each command "index$type$action$body" to the component of that
// id and kind (texts, position, visibility, scale, alpha, images, animations, progress bars,
// item grids, lists of cells built from a template panel, and tap bindings that send server
// script calls). Only one exists at a time.
//
// Commands are checked before they change anything: a malformed command or a missing
// component writes a trace line; an action on a component of the wrong class raises a
// TypeError. Refilling a grid or a list disposes its cells and drops the bindings they added.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "component/K3Dialog.h"
#include "component/K3Panel.h"
#include "rt/Value.h"

namespace ui {

class LuaDialog : public component::K3Dialog {
public:
    // Component kinds.
    enum COMP_TYPE {
        BUTTON = 0,
        LABEL = 1,
        ANIMATION = 2,
        PANEL = 3,
        DIALOG = 4,
        TABBUTTON = 6,
        TOUCHSHEET = 7,
        EDIT = 8,
        COMBOBOX = 9,
        TAB = 10,
        LISTBOX = 11,
        SLIDERBAR = 12,
        PROGRESSBAR = 13,
    };
    // Actions.
    enum LUAVIEW_ACTIVE {
        LABELADDTXT = 0,
        COMPPOS = 1,
        COMPVISIBLE = 2,
        COMPSCALE = 3,
        CMOPALPHA = 4,
        ANIMPLAY = 5,
        ANIMSTOP = 6,
        COMPADDLUA = 7,
        COMPTEXTURECHANGE = 8,
        PROGRESSBARVALUE = 9,
        ITEMBOXADD = 10,
        ANIMONCE = 11,
        COMPADDLST = 12,
        LSTADDCELL = 13,
        EDITADDTXT = 14,
        BUTTONADDTXT = 15,
    };
    // One component command.
    struct dovo {
        int comp_index = -1;
        int comp_type = -1;
        int comp_active = -1;
        std::string comp_body;
        // "index$type$action$body"; another field count leaves the record as it is, with a trace.
        void setdata(const std::string& code);
        // "index&type&action&body", "#" in the body read as "*".
        void setdata2(const std::string& code);
    };

    LuaDialog() = default;

    // The open dialog when it has that name, else a new one (the old one closed): built from the
    // layout text data, or from the local layout localCXml when data is empty, or from the
    // local layout _name when data is null. A layout text that is no JSON is refused before
    // anything changes, with the trace "Could not parse JSON: <why>", and gives null; a layout
    // that cannot be built throws.
    static std::shared_ptr<LuaDialog> getme(const std::string& _name, const rt::Value& data = rt::Value(""),
                                            const std::string& localCXml = "");
    static std::shared_ptr<LuaDialog> instance() { return instance_; }

    std::string curName;
    // Tap bindings: key -> server call texts.
    std::map<std::string, std::vector<std::string>> handleLst;

    void OnScriptMsg(const std::vector<std::string>& arr) override;
    // Applies one command to the dialog's components (superv null, "$" form) or to a cell's.
    void luaViewManager(const std::string& code, const std::shared_ptr<component::K3Panel>& superv = nullptr);
    // One list cell: a copy of the template with the cell's commands (separated by "@") applied.
    std::shared_ptr<component::K3Panel> paramsAdd(const std::shared_ptr<component::K3Panel>& k3p,
                                                  const std::string& params);
    void onClick(rt::Event& e);

    std::shared_ptr<component::K3Component> newInstance() const override { return std::make_shared<LuaDialog>(); }

protected:
    void releaseInstance() override {
        if (instance_.get() == this) instance_.reset();
    }

private:
    std::shared_ptr<component::K3Component> find(const dovo& vo,
                                                 const std::shared_ptr<component::K3Panel>& superv) const;
    void apply(const dovo& vo, const std::shared_ptr<component::K3Component>& comp, bool cell);
    void fillItems(const std::shared_ptr<component::K3Component>& comp, const std::vector<std::string>& parts);
    void fillList(const std::shared_ptr<component::K3Component>& comp, const std::vector<std::string>& parts);
    // Disposes the container's cells and drops the tap bindings they added.
    void clearCells(const std::shared_ptr<component::K3Component>& comp);

    // The bindings each filled container's cells added, by container.
    std::map<const component::K3Component*, std::vector<std::pair<std::string, std::string>>> cellBindings_;
    const component::K3Component* filling_ = nullptr;
    static inline std::shared_ptr<LuaDialog> instance_;
};

}  // namespace ui
