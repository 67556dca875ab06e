// The test server's achievements: the achievements window's calls on the route
// "achievementdialog`<n>" (and the main screen's count on "control`10"), answered from a small
// state of categories, tasks and the title ladder that claims and upgrades change. The calls and
// their answers ("opendialog`<dialog>`<answer>"):
//
//   "chengjiu_mianban(achievementdialog`1,<category>,<task>)"  a task of status 1 (done, not
//       claimed) becomes 2 (claimed) and its points are added; task 0 claims nothing; then
//       1+<task id>=<status>+… for the category's tasks in their order (an unknown category: 1).
//   "chengjiu_huoqusuoyou(achievementdialog`4)", "chengjiu_huoqusuoyou(control`10)"
//       <n>+<category>=<tasks to claim>+… for every category.
//   "shuxingxitong_minabandakai(achievementdialog`2,7)"
//       2+<level>+<current icon>+<next icon>+<points needed>+<points>+<top level> (icon 0 below
//       the first title; at the top the next icon 0 and the need "").
//   "shuxingxitong_shengji(achievementdialog`3,7)"  with the points at least the need below the
//       top: one title up, the need paid; then 3. Otherwise nothing is answered.
//   "shuxingxitong_huoqukeshengji(achievementdialog`5)"   5, with +7 when the title can go up.
//
// Every call answered is recorded ("<function> answer=<answer>", a refused upgrade as
// "<function> refused") and handed to the observer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {

class ScriptService;

struct AchievementState {
    struct Task {
        std::string id;
        // 1 done and not claimed, 2 claimed, 3 not done.
        int status;
        int points;
    };
    struct Category {
        std::string id;
        std::vector<Task> tasks;
    };
    // The sample world's categories (the text ("achievement", 0) of assets/texts/achievement.json),
    // with nothing to claim when the hero enters, so the main screen shows no achievement dot.
    std::vector<Category> categories{
        {"1", {{"5", 3, 10}, {"7", 2, 20}, {"9", 3, 30}, {"10", 3, 40}}},
        {"2", {{"12", 3, 30}, {"14", 3, 15}}},
        {"3", {{"21", 2, 10}}},
    };
    int level = 2;
    // The titles' icon items (the kit's clientdb_chengjiu_tbl) and the points each level needs
    // for the next title.
    std::vector<int> icons{9740, 9741, 9742, 9743, 9744};
    std::vector<int> needs{100, 200, 300, 400};
    int points = 120;
};

class AchievementService {
public:
    explicit AchievementService(ScriptService& scripts, AchievementState state = {});
    ~AchievementService();
    AchievementService(const AchievementService&) = delete;
    AchievementService& operator=(const AchievementService&) = delete;

    std::vector<std::string> records() const;
    void onRecord(std::function<void(const std::string&)> observer);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace devserver
