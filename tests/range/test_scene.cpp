// What the drill relies on in the scene: who is shown at start, the order of
// the trajectory markers, which markers hideMarkers touches, and lookup by
// name. The geometry lives in the window's declaration and is checked where
// it is drawn.

#include "scene.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using range::ElementId;
using range::RangeScene;

// Gives the 22 names Shape1 to Shape23 without Shape13; Shape12 and Shape14 are included, and all
// of them start hidden.
std::vector<std::string> markerNames()
{
    std::vector<std::string> names;
    for (int n = 1; n <= 23; ++n) {
        if (n != 13) {
            names.push_back("Shape" + std::to_string(n));
        }
    }
    return names;
}

// One row of the start table: a label for SCOPED_TRACE, the element names, and the visibility each
// must have on a fresh scene.
struct Group {
    const char* what;
    std::vector<std::string> names;
    bool visible;
};

// Every element belongs to exactly one group; a new element must be placed in one.
std::vector<Group> startGroups()
{
    // The first six groups start shown, the last four hidden.
    return {
        {"background, target and gun", {"Image5", "Image1", "Image3"}, true},
        {"field captions", {"Label1", "Label2", "Label3"}, true},
        {"unit labels", {"Label8", "Label9", "Label10"}, true},
        {"empty result labels", {"Label4", "Label11"}, true},
        {"fields", {"Edit1", "Edit2", "Edit3"}, true},
        {"buttons", {"Button1", "BitBtn1", "Button2"}, true},
        {"markers, Shape12 included", markerNames(), false},
        {"slogans", {"Label5", "Label7"}, false},
        {"medal and burst", {"Image2", "Image4"}, false},
        {"ready sign and panel", {"Label6", "Panel2"}, false},
    };
}

TEST(RangeScene, StartsWithTheVisibilityOfEachGroup)
{
    const RangeScene scene;
    // A multiset keeps duplicates, so a name listed in two groups counts twice and the final
    // comparison with the scene's names fails.
    std::multiset<std::string> grouped;
    for (const Group& group : startGroups()) {
        SCOPED_TRACE(group.what);
        for (const std::string& name : group.names) {
            const auto* element = scene.find(name);
            // ASSERT ends the whole test here, since a missing name would make the next line
            // dereference null.
            ASSERT_NE(element, nullptr) << name;
            EXPECT_EQ(element->visible, group.visible) << name;
            grouped.insert(name);
        }
    }
    std::multiset<std::string> all;
    for (const auto& element : scene.elements()) {
        all.emplace(element.name);
    }
    EXPECT_EQ(grouped, all) << "each element in exactly one group";
}

TEST(RangeScene, OnlyFireStartsDisabled)
{
    const RangeScene scene;
    for (const auto& element : scene.elements()) {
        // Every element but Button1 starts enabled, hidden markers and slogans included.
        EXPECT_EQ(element.enabled, element.name != "Button1") << element.name;
    }
}

TEST(RangeScene, StartsWithTheStartUpShotAndNoResult)
{
    // The three fields hold the shot the drill opens with; nothing is judged yet.
    const RangeScene scene;
    const std::map<std::string, std::string> texts = {
        {"Edit1", "800"}, {"Edit2", "100"}, {"Edit3", "27"}, {"Label4", ""}};
    for (const auto& [name, text] : texts) {
        EXPECT_EQ(scene.find(name)->text, text) << name;
    }
}

TEST(RangeScene, NamesAreUniqueAndFoundByLookup)
{
    RangeScene scene;
    std::set<std::string> seen;
    // Walks every id from 0 to ElementCount - 1, so id, name and address must agree both ways:
    // idOf maps the name back to the id and find returns the very element scene[id] holds.
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto id = static_cast<ElementId>(i);
        const std::string name(scene[id].name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name";
        EXPECT_EQ(RangeScene::idOf(name), id);
        EXPECT_EQ(scene.find(name), &scene[id]);
        // std::as_const selects the const overload of find, which must point at the same element.
        EXPECT_EQ(std::as_const(scene).find(name), &scene[id]);
    }
    // Lookup is exact: no Shape13, no other case, nothing for a blank.
    for (const char* unknown : {"Shape13", "image1", "Image1 ", "", "Form1"}) {
        // find gives null and idOf an empty optional for a blank, a wrong case, a trailing space
        // or an unknown name.
        EXPECT_EQ(scene.find(unknown), nullptr) << '"' << unknown << '"';
        EXPECT_FALSE(RangeScene::idOf(unknown).has_value()) << '"' << unknown << '"';
    }
}

TEST(RangeScene, ShownTextJoinsTheShownNonEmptyTextsInTheOrderAsked)
{
    // shownText takes the texts of the listed elements that are shown and non-empty, joined by
    // single spaces; in the case with a hidden one between, "a", hidden "b" and "c" give "a c".
    const char* const result[] = {"Label4", "Label5", "Label7"};
    struct Case {
        const char* what;
        std::map<std::string, std::pair<std::string, bool>> texts;  // name: text, shown
        std::string expected;
    };
    const Case cases[] = {
        {"nothing shown", {{"Label4", {"", true}}, {"Label5", {"a", false}}, {"Label7", {"b", false}}}, ""},
        {"all shown", {{"Label4", {"МОЛОДЕЦ !", true}}, {"Label5", {"Бей", true}}, {"Label7", {"c", true}}},
         "МОЛОДЕЦ ! Бей c"},
        {"a hidden one between", {{"Label4", {"a", true}}, {"Label5", {"b", false}}, {"Label7", {"c", true}}}, "a c"},
        {"an empty one first", {{"Label4", {"", true}}, {"Label5", {"b", true}}, {"Label7", {"c", true}}}, "b c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case, so one case's texts and visibility never carry into the next.
        RangeScene scene;
        for (const auto& [name, value] : c.texts) {
            scene.find(name)->text = value.first;
            scene.find(name)->visible = value.second;
        }
        EXPECT_EQ(scene.shownText(result), c.expected);
    }
    // The order is the caller's; a name the scene lacks is passed over.
    RangeScene scene;
    scene.find("Label4")->text = "first";
    scene.find("Label4")->visible = true;
    scene.find("Label7")->text = "second";
    scene.find("Label7")->visible = true;
    // The result follows this array's order, not the scene's, and Shape13, absent from the scene,
    // adds nothing.
    const char* const backwards[] = {"Label7", "Shape13", "Label4"};
    EXPECT_EQ(scene.shownText(backwards), "second first");
}

TEST(MarkerChain, RunsThroughShapesSkippingThirteenAndTwelve)
{
    // Second t of the flight is drawn by entry t: 1 to 11, then 15 to 23, and 14 last.
    const std::vector<std::string> expected = {
        "Shape1",  "Shape2",  "Shape3",  "Shape4",  "Shape5",  "Shape6",  "Shape7",
        "Shape8",  "Shape9",  "Shape10", "Shape11", "Shape15", "Shape16", "Shape17",
        "Shape18", "Shape19", "Shape20", "Shape21", "Shape22", "Shape23", "Shape14"};
    const RangeScene scene;
    std::vector<std::string> names;
    // Each chain entry must also be a marker, not merely named like one.
    for (ElementId id : range::MarkerChain) {
        names.emplace_back(scene[id].name);
        EXPECT_EQ(scene[id].kind, forms::Kind::Marker) << scene[id].name;
    }
    EXPECT_EQ(names, expected);
}

TEST(HideMarkers, HidesTheChainAndNothingElse)
{
    RangeScene scene;
    // Everything is shown first, so the only change hideMarkers can make is a shown element
    // turning hidden; the copy keeps positions for comparison.
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        scene[static_cast<ElementId>(i)].visible = true;
    }
    const RangeScene before = scene;

    range::hideMarkers(scene);

    const std::set<ElementId> chain(range::MarkerChain.begin(), range::MarkerChain.end());
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto id = static_cast<ElementId>(i);
        SCOPED_TRACE(scene[id].name);
        // Chain members must end hidden and every other element still shown, with no element
        // moved.
        EXPECT_EQ(scene[id].visible, !chain.contains(id));
        EXPECT_EQ(scene[id].left, before[id].left);
        EXPECT_EQ(scene[id].top, before[id].top);
    }
    // Shape12 is a marker that starts hidden, yet hideMarkers leaves it alone because the chain
    // skips it.
    EXPECT_TRUE(scene.find("Shape12")->visible) << "Shape12 is no part of the chain";
}

}  // namespace
