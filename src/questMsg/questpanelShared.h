// The small helpers that the quest tracker's source files share: the tracker's class is
// written in several files (questpanel.cpp: construction, row list and widgets;
// questpanelQuests.cpp: rows from quest records; questpanelActions.cpp: links and row actions;
// questpanelClientRows.cpp: the client-made and level-triggered rows). Only those files include
// this header.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "rt/DynamicObject.h"
#include "starling/utils/BdfManager.h"
#include "starling/utils/ReplyFields.h"

namespace ui {
class control;
}  // namespace ui

namespace questMsg::tracker {

using Row = std::shared_ptr<rt::DynamicObject>;

inline bool has(const std::string& s, std::string_view word) { return s.find(word) != std::string::npos; }

inline int toInt(const std::string& s) {
    return starling::utils::ReplyFields::read32(s, starling::utils::ReplyFields::Rule::Lenient);
}

// The text of a row's field; "" when the row, the field or its value is missing.
std::string text(const Row& row, std::string_view key);

// A row record with its title ("tital"), body and kind ("tasktype").
Row makeRow(const std::string& title, const std::string& body, int kind);

// The guide text of an entry of the repeatable quests (fields split at "+").
inline std::string guide(int id) { return starling::utils::BdfManager::globalText("tasktouchGuide", id); }

// The main game screen, when there is one.
std::shared_ptr<ui::control> hud();

// Shows the auto-walk indicator of the main screen for link.
void walk(const std::string& link);

}  // namespace questMsg::tracker
