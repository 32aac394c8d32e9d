#include "scene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using range::ElementId;
using ElementKind = forms::Kind;
using range::RangeScene;

struct Expected {
    const char* name;
    ElementKind kind;
    int left, top, width, height;
    bool visible;
    const char* text;
};

// The starting table, in creation order.
const Expected StartTable[] = {
    {"Image5", ElementKind::Picture, 0, 40, 1017, 457, true, ""},
    {"Label1", ElementKind::Label, 56, 48, 173, 20, true, "Расстояние до цели"},
    {"Label2", ElementKind::Label, 0, 80, 230, 20, true, " Скорость вылета снаряда"},
    {"Label3", ElementKind::Label, 48, 112, 181, 20, true, "Угол наклона ствола"},
    {"Shape1", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape3", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape4", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape5", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape6", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape7", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape8", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape9", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape10", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape11", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape2", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape12", ElementKind::Marker, 72, 376, 9, 9, false, ""},
    {"Shape14", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape15", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape16", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape17", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape18", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape19", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape20", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape21", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape22", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Shape23", ElementKind::Marker, -1, -1, 9, 9, false, ""},
    {"Label5", ElementKind::Label, 624, 0, 347, 34, false, "Бей фашистских оккупантов!"},
    {"Label7", ElementKind::Label, 712, 0, 180, 34, false, "Лучше целься !"},
    {"Label8", ElementKind::Label, 288, 48, 13, 20, true, "м"},
    {"Label9", ElementKind::Label, 288, 80, 27, 20, true, "м/с"},
    {"Label10", ElementKind::Label, 288, 112, 6, 13, true, "o"},
    {"Image4", ElementKind::Picture, 592, 280, 89, 105, false, ""},
    {"Image1", ElementKind::Picture, 768, 368, 113, 41, true, ""},
    {"Image2", ElementKind::Picture, 904, 104, 73, 113, false, ""},
    {"Label4", ElementKind::Label, 43, 0, 5, 34, true, ""},
    {"Label11", ElementKind::Label, 256, 0, 4, 23, true, ""},
    {"Image3", ElementKind::Picture, 0, 368, 97, 65, true, ""},
    {"Label6", ElementKind::Label, 8, 352, 61, 23, false, "Готово!"},
    {"Edit1", ElementKind::Field, 232, 48, 49, 24, true, "800"},
    {"Edit2", ElementKind::Field, 232, 80, 49, 24, true, "100"},
    {"Edit3", ElementKind::Field, 232, 112, 49, 24, true, "27"},
    {"Button1", ElementKind::Button, 344, 112, 153, 41, true, "ОГОНЬ !!!!"},
    {"BitBtn1", ElementKind::Button, 344, 48, 153, 25, true, "Установить цель"},
    {"Button2", ElementKind::Button, 344, 80, 153, 25, true, "Зарядить орудие !"},
    {"Panel2", ElementKind::Panel, 352, 0, 209, 33, false, ""},
};

TEST(RangeScene, FreshSceneIsTheStartingTableInCreationOrder)
{
    const RangeScene scene;
    const auto elements = scene.elements();
    ASSERT_EQ(elements.size(), std::size(StartTable));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Expected& want = StartTable[i];
        const auto& got = elements[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.kind, want.kind);
        if (want.left >= 0) {  // markers other than Shape12 start anywhere
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
        }
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_EQ(got.visible, want.visible);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.enabled, want.name != std::string("Button1"));
    }
}

TEST(RangeScene, LooksUpEveryElementByName)
{
    RangeScene scene;
    for (const Expected& want : StartTable) {
        auto* element = scene.find(want.name);
        ASSERT_NE(element, nullptr) << want.name;
        EXPECT_EQ(element->name, want.name);
        const auto id = RangeScene::idOf(want.name);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(&scene[*id], element);
    }
    EXPECT_EQ(scene.find("Shape13"), nullptr);
    EXPECT_EQ(scene.find("image1"), nullptr);
    EXPECT_EQ(scene.find(""), nullptr);
}

TEST(RangeScene, AcceptsAnyPosition)
{
    RangeScene scene;
    scene[ElementId::Image4].left = -2147483647 - 1;
    scene[ElementId::Shape1].left = 5000;
    EXPECT_EQ(scene.find("Image4")->left, -2147483647 - 1);
    EXPECT_EQ(scene.find("Shape1")->left, 5000);
}

TEST(MarkerChain, RunsThroughShapesSkippingThirteenAndTwelve)
{
    const std::vector<std::string> expected = {
        "Shape1",  "Shape2",  "Shape3",  "Shape4",  "Shape5",  "Shape6",  "Shape7",
        "Shape8",  "Shape9",  "Shape10", "Shape11", "Shape15", "Shape16", "Shape17",
        "Shape18", "Shape19", "Shape20", "Shape21", "Shape22", "Shape23", "Shape14"};
    const RangeScene scene;
    std::vector<std::string> names;
    for (ElementId id : range::MarkerChain) {
        names.emplace_back(scene[id].name);
        EXPECT_EQ(scene[id].kind, ElementKind::Marker);
    }
    EXPECT_EQ(names, expected);
}

TEST(HideMarkers, HidesTheChainAndNothingElse)
{
    RangeScene scene;
    for (auto& name : {"Shape12", "Label6", "Image4", "Panel2", "Label5"}) {
        scene.find(name)->visible = true;
    }
    for (ElementId id : range::MarkerChain) {
        scene[id].visible = true;
    }
    const RangeScene before = scene;

    range::hideMarkers(scene);

    std::set<ElementId> chain(range::MarkerChain.begin(), range::MarkerChain.end());
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto id = static_cast<ElementId>(i);
        SCOPED_TRACE(scene[id].name);
        EXPECT_EQ(scene[id].visible, chain.contains(id) ? false : before[id].visible);
    }
    EXPECT_TRUE(scene.find("Shape12")->visible);
}

}  // namespace
