/*
 * Fills a friends row from three kinds of player record and keeps the selected look in step
 * between rows. Each seinfo overload reduces its record to plain values and hands them to show,
 * the one place that writes a filled row. Rows hold no references to each other: a tap sends the
 * raw player name through the shared dispatcher, and each listening row compares it with its own
 * f_name. clone has to run before a row is filled, because it binds the labels, and dispose has to
 * take the row off the dispatcher again.
 */
#include "ui/friend/newroleinfocell.h"

#include "component/K3Label.h"
#include "rt/Error.h"
#include "starling/events/Event.h"
#include "starling/utils/BaseFunctions.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/K3Filter.h"
#include "starling/utils/StringProcess.h"

namespace ui::friend_ {

namespace {

constexpr int kIcon = 15;
constexpr int kName = 16;
constexpr int kLevel = 17;
constexpr int kJob = 18;
constexpr int kGuild = 19;
constexpr const char* kCellBg = "newf_celldi";
constexpr const char* kCellSelectedBg = "newf_cd_d";
constexpr const char* kCellGrid = "#32,32,192,42";

// Throws with the control's number, so clone stops at the first absent part and a half-bound row
// is never returned by make.
[[noreturn]] void missing(int id) {
    throw rt::Error("layout \"ui_newFriends\": the row lacks control " + std::to_string(id));
}

}  // namespace

// Created on the first call and kept until the program ends, so it outlives the rows and their
// listeners have to be removed by the rows themselves.
const std::shared_ptr<starling::events::EventDispatcher>& newroleinfocell::eventDispatherProxy() {
    static const auto proxy = std::make_shared<starling::events::EventDispatcher>();
    return proxy;
}

// The row must be owned by a shared_ptr, since ontouched hands out a shared reference to it.
std::shared_ptr<newroleinfocell> newroleinfocell::make(const std::shared_ptr<component::K3Component>& tpl) {
    auto row = std::make_shared<newroleinfocell>();
    row->clone(tpl);
    return row;
}

void newroleinfocell::clone(const std::shared_ptr<component::K3Component>& tpl) {
    K3Panel::clone(tpl);
    setVisible(false);
    lab_name = getLabel(kName);
    lab_level = getLabel(kLevel);
    lab_job = getLabel(kJob);
    lab_stats = getLabel(kGuild);
    if (!getPanel(kIcon)) missing(kIcon);
    // Tested before the labels are first dereferenced below, so show can write to all four without
    // null checks.
    const std::pair<int, bool> labels[] = {{kName, lab_name != nullptr}, {kLevel, lab_level != nullptr},
                                           {kJob, lab_job != nullptr}, {kGuild, lab_stats != nullptr}};
    for (const auto& [id, there] : labels)
        if (!there) missing(id);
    lab_name->setHAlign("left");
    for (const auto& l : {lab_name, lab_level, lab_job, lab_stats})
        l->setNativeFilter(starling::utils::K3Filter::nameNativeFilterArr());
    addEventListener(starling::events::Event::TRIGGERED, rt::fn(this, &newroleinfocell::ontouched));
    eventDispatherProxy()->addEventListener(kFreshSelect, rt::fn(this, &newroleinfocell::onfreshselect));
}

void newroleinfocell::ontouched(rt::Event&) {
    // An unfilled or reset row has no name; this test is what makes it ignore taps.
    if (f_name.empty()) return;
    // Sent before handle runs, so the other rows have already dropped their selected look when the
    // handler selects this one. This row gets the event too, but its name matches and its
    // background stays.
    eventDispatherProxy()->dispatchEventWith(kFreshSelect, false, rt::Value(f_name));
    // A copy: the handler may close the window and dispose this row.
    const rt::Function h = handle;
    if (h) h(rt::Value(sharedAs<newroleinfocell>()));
}

void newroleinfocell::onfreshselect(rt::Event& e) {
    if (e.data.toString() != f_name) setCellBg(kCellBg);
}

void newroleinfocell::seinfo(StructDef::stRelationInfo& info) {
    auto& r = info;
    const auto id = r.GetValue("dwOnlyId");
    // The 64-bit id arrives as bytes and only its low half is kept; a value of another kind gives
    // 0, which differs from the -1 of an empty row.
    const int64_t low = id.isBytes() ? starling::utils::BaseFunctions::Int64toLoDword(*id.asBytes()) : 0;
    show(low, r.GetValue("szName").toString(), r.GetValue("dwLevel").toNumber(), r.GetValue("btJob").toInt(),
         r.GetValue("btSex").toInt(), r.GetValue("guildname").toString());
}

// No guild is read from this record; the empty string makes show fall back to the "system" text
// 223.
void newroleinfocell::seinfo(StructDef::stFindYiJianResult& info) {
    auto& r = info;
    const auto id = r.GetValue("_int64");
    const int64_t low = id.isBytes() ? starling::utils::BaseFunctions::Int64toLoDword(*id.asBytes()) : 0;
    show(low, r.GetValue("szName").toString(), r.GetValue("dwLevel").toNumber(), r.GetValue("btJob").toInt(),
         r.GetValue("btSex").toInt(), "");
}

void newroleinfocell::seinfo(const team::NearbyRow& player) {
    show(-1, player.m_szName, player.m_nLevel, player.m_nJob, player.m_nSex, player.m_szGuildName);
}

// Keeps the raw name in f_name, which tap matching relies on, and puts only the shortened form in
// the label. Jobs 1 to 3 read the "system" texts 2 to 4, so job 2 shows text 3. The background
// returns to the normal one on each fill.
void newroleinfocell::show(int64_t id, const std::string& name, int64_t level, int job, int sex,
                           const std::string& guild) {
    f_id = id;
    f_name = name;
    lab_name->setText(getRealName(f_name));
    lab_level->setText("Lv." + std::to_string(level));
    // As after reset: another job leaves the job label empty.
    lab_job->setText(job >= 1 && job <= 3 ? starling::utils::BdfManager::globalText("system", job + 1) : "");
    lab_stats->setText(guild.empty() ? starling::utils::BdfManager::globalText("system", 223) : guild);
    setIcon(job, sex);
    setCellBg(kCellBg);
    setVisible(true);
}

void newroleinfocell::setSelected(bool value) {
    m_bIsSelected = value;
    setCellBg(kCellBg);
    if (value) setCellBg(kCellSelectedBg);
}

void newroleinfocell::setCellBg(const char* image) {
    // The same background again would only be built again.
    if (getImageURL() != image) setBgImage(image, kCellGrid);
}

// The labels are tested for null here, unlike in show, so a row that was not cloned can be reset
// as well.
void newroleinfocell::reset() {
    for (const auto& l : {lab_name, lab_level, lab_job, lab_stats})
        if (l) l->setText("");
    if (auto icon = getPanel(kIcon); icon && !icon->getImageURL().empty()) icon->setBgImage("");
    f_id = -1;
    f_name.clear();
    setCellBg(kCellBg);
    setVisible(false);
}

// Gives each job a pair of images: job 2 with sex 1 is 1 + (2 - 1) * 2 = 3, so "newf_3". An icon
// already showing that image is left alone.
void newroleinfocell::setIcon(int job, int sex) {
    const std::string image = "newf_" + std::to_string(sex + (job - 1) * 2);
    if (auto icon = getPanel(kIcon); icon && icon->getImageURL() != image) icon->setBgImage(image);
}

std::string newroleinfocell::getRealName(const std::string& name) {
    return starling::utils::StringProcess::getRealName(name);
}

void newroleinfocell::dispose() {
    if (isDisposed()) return;
    // Has to name the same object and method as the registration in clone. Without it the shared
    // dispatcher would go on calling a disposed row.
    eventDispatherProxy()->removeEventListener(kFreshSelect, rt::fn(this, &newroleinfocell::onfreshselect));
    handle = rt::Function();
    K3Panel::dispose();
}

}  // namespace ui::friend_
