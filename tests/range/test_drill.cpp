#include "drill.h"
#include "shots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

using range::ElementId;
using range::RangeScene;

const range::SceneElement& at(const RangeScene& scene, const char* name)
{
    const auto* element = scene.find(name);
    if (element == nullptr) {
        throw std::runtime_error(std::string("no element ") + name);
    }
    return *element;
}

range::SceneElement& at(RangeScene& scene, const char* name)
{
    return const_cast<range::SceneElement&>(at(std::as_const(scene), name));
}

// "Name.Property" for every property that differs between two scenes.
std::set<std::string> changes(const RangeScene& before, const RangeScene& after)
{
    std::set<std::string> out;
    for (std::size_t i = 0; i < range::ElementCount; ++i) {
        const auto& a = before.elements()[i];
        const auto& b = after.elements()[i];
        const std::string n(a.name);
        if (a.left != b.left) out.insert(n + ".Left");
        if (a.top != b.top) out.insert(n + ".Top");
        if (a.visible != b.visible) out.insert(n + ".Visible");
        if (a.enabled != b.enabled) out.insert(n + ".Enabled");
        if (a.text != b.text) out.insert(n + ".Text");
    }
    return out;
}

std::size_t visibleMarkers(const RangeScene& scene)
{
    std::size_t n = 0;
    for (ElementId id : range::MarkerChain) {
        n += scene[id].visible ? 1U : 0U;
    }
    return n;
}

TEST(Drill, StartUpTextsPlayedThroughGiveAHit)
{
    RangeScene scene;

    range::setTarget(scene);
    EXPECT_EQ(at(scene, "Image1").left, 760);
    EXPECT_EQ(at(scene, "Image1").top, 380);
    EXPECT_FALSE(at(scene, "Button1").enabled);

    range::loadGun(scene);
    EXPECT_TRUE(at(scene, "Label6").visible);
    EXPECT_TRUE(at(scene, "Button1").enabled);

    range::fire(scene);
    EXPECT_EQ(at(scene, "Label4").text, "МОЛОДЕЦ !");
    EXPECT_TRUE(at(scene, "Label4").visible);
    EXPECT_TRUE(at(scene, "Label5").visible);
    EXPECT_TRUE(at(scene, "Image2").visible);
    EXPECT_FALSE(at(scene, "Label7").visible);
    EXPECT_TRUE(at(scene, "Image4").visible);
    EXPECT_EQ(at(scene, "Image4").left, 820);
    EXPECT_EQ(at(scene, "Image4").top, 280);
    EXPECT_FALSE(at(scene, "Button1").enabled);
    EXPECT_FALSE(at(scene, "Label6").visible);
    EXPECT_FALSE(at(scene, "Panel2").visible);

    const auto expected = fixtures::startUpShot().markers;
    ASSERT_EQ(expected.size(), 9U);
    for (std::size_t t = 0; t < expected.size(); ++t) {
        const auto& marker = scene[range::MarkerChain[t]];
        EXPECT_TRUE(marker.visible) << marker.name;
        EXPECT_EQ(marker.left, expected[t].left) << marker.name;
        EXPECT_EQ(marker.top, expected[t].top) << marker.name;
    }
    EXPECT_EQ(visibleMarkers(scene), 9U);
    EXPECT_FALSE(at(scene, "Shape12").visible);
    EXPECT_EQ(at(scene, "Shape12").left, 16);
    EXPECT_EQ(at(scene, "Shape12").top, 395);
}

// Each command touches exactly these properties, starting from a scene where
// everything it could touch has a different value.
TEST(Drill, CommandsChangeExactlyTheirProperties)
{
    RangeScene busy;
    for (ElementId id : range::MarkerChain) {
        busy[id].visible = true;
        busy[id].left = busy[id].top = 1;
    }
    for (auto* name : {"Image2", "Label6", "Image4", "Label5", "Label4", "Label7", "Shape12"}) {
        at(busy, name).visible = true;
    }
    at(busy, "Image1").visible = false;
    at(busy, "Image1").left = at(busy, "Image1").top = 1;
    at(busy, "Shape12").left = at(busy, "Shape12").top = 1;
    at(busy, "Image4").left = 1;
    at(busy, "Button1").enabled = true;
    at(busy, "Edit2").text = "0";  // Fire then undershoots: Label7 stays shown, Label5 and Image2 too

    std::set<std::string> markersHidden;
    for (ElementId id : range::MarkerChain) {
        markersHidden.insert(std::string(busy[id].name) + ".Visible");
    }
    markersHidden.erase("Shape1.Visible");

    {
        RangeScene scene = busy;
        range::setTarget(scene);
        std::set<std::string> want = markersHidden;
        want.insert({"Shape1.Left", "Shape1.Top", "Image1.Left", "Image1.Top", "Image1.Visible",
                      "Image2.Visible", "Button1.Enabled", "Label6.Visible", "Image4.Visible",
                      "Label5.Visible", "Label4.Visible", "Label7.Visible"});
        EXPECT_EQ(changes(busy, scene), want);
        EXPECT_TRUE(at(scene, "Shape1").visible);
    }
    {
        RangeScene scene = busy;
        range::loadGun(scene);
        std::set<std::string> want = markersHidden;
        want.insert({"Panel2.Visible", "Shape1.Visible", "Shape1.Left", "Shape1.Top", "Image2.Visible",
                     "Image1.Left", "Image1.Top", "Label5.Visible", "Label4.Visible", "Label7.Visible"});
        EXPECT_EQ(changes(busy, scene), want) << "Load gun keeps Label6 shown, Fire enabled, the burst";
        EXPECT_FALSE(at(scene, "Shape1").visible);
        EXPECT_FALSE(at(scene, "Image1").visible) << "Load gun leaves the target's visibility alone";
    }
    {
        RangeScene scene = busy;
        range::fire(scene);
        std::set<std::string> want = markersHidden;
        want.insert({"Shape1.Visible", "Shape12.Left", "Shape12.Top", "Image4.Left", "Label4.Text",
                     "Image1.Visible", "Button1.Enabled", "Label6.Visible"});
        EXPECT_EQ(changes(busy, scene), want);
        EXPECT_EQ(at(scene, "Label4").text, "НЕДОЛЕТ !");
        EXPECT_EQ(at(scene, "Image4").left, -5);
        EXPECT_TRUE(at(scene, "Shape12").visible) << "Fire never touches Shape12's visibility";
    }
}

struct Situation {
    const char* name;
    bool fireEnabled, ready, panel;
    std::size_t markers;
    bool burst, result;
    bool hitSlogan, medal, missSlogan;  // Label5, Image2, Label7
};

void expectSituation(const RangeScene& scene, const Situation& s)
{
    SCOPED_TRACE(s.name);
    EXPECT_EQ(at(scene, "Button1").enabled, s.fireEnabled);
    EXPECT_EQ(at(scene, "Label6").visible, s.ready);
    EXPECT_EQ(at(scene, "Panel2").visible, s.panel);
    EXPECT_EQ(visibleMarkers(scene), s.markers);
    EXPECT_EQ(at(scene, "Image4").visible, s.burst);
    EXPECT_EQ(at(scene, "Label4").visible, s.result);
    EXPECT_EQ(at(scene, "Label5").visible, s.hitSlogan);
    EXPECT_EQ(at(scene, "Image2").visible, s.medal);
    EXPECT_EQ(at(scene, "Label7").visible, s.missSlogan);
    for (auto* always : {"Image1", "Image3", "Edit1", "Edit2", "Edit3", "Button1", "BitBtn1", "Button2"}) {
        EXPECT_TRUE(at(scene, always).visible) << always;
    }
}

TEST(Drill, SituationsFollowFromEachOther)
{
    using Command = void (*)(RangeScene&);
    const struct Row {
        std::vector<Command> steps;
        Situation situation;
    } rows[] = {
        {{}, {"start", false, false, false, 0, false, true, false, false, false}},
        {{range::setTarget}, {"aimed", false, false, false, 1, false, false, false, false, false}},
        {{range::loadGun}, {"loaded from start", true, true, true, 0, false, false, false, false, false}},
        {{range::setTarget, range::loadGun}, {"loaded", true, true, true, 0, false, false, false, false, false}},
        {{range::loadGun, range::fire}, {"fired", false, false, false, 9, true, true, true, true, false}},
        {{range::loadGun, range::setTarget}, {"aimed after loading keeps the panel", false, false, true, 1, false, false, false, false, false}},
        {{range::loadGun, range::fire, range::loadGun}, {"reloaded keeps the burst", true, true, true, 0, true, false, false, false, false}},
        {{range::loadGun, range::fire, range::setTarget}, {"aimed after a shot", false, false, false, 1, false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        RangeScene scene;
        for (Command step : row.steps) {
            step(scene);
        }
        expectSituation(scene, row.situation);
    }
}

TEST(Drill, SetTargetNeverEnablesFire)
{
    RangeScene scene;
    for (int i = 0; i < 3; ++i) {
        range::setTarget(scene);
        EXPECT_FALSE(at(scene, "Button1").enabled);
    }
}

// Every worked-out shot fired from its field texts: the verdict's text and
// pictures, the burst at the landing point and one marker per second.
TEST(Drill, WorkedOutShotsShowTheirVerdictBurstAndMarkers)
{
    for (const fixtures::WorkedShot& shot : fixtures::workedShots()) {
        SCOPED_TRACE(shot.fields());
        RangeScene scene;
        at(scene, "Edit1").text = std::to_string(shot.distance);
        at(scene, "Edit2").text = std::to_string(shot.speed);
        at(scene, "Edit3").text = std::to_string(shot.angle);
        range::loadGun(scene);
        range::fire(scene);
        const bool hit = shot.verdict == range::ShotVerdict::Hit;
        const char* text = hit ? "МОЛОДЕЦ !" : shot.verdict == range::ShotVerdict::Overshoot ? "ПЕРЕЛЕТ !" : "НЕДОЛЕТ !";
        EXPECT_EQ(at(scene, "Label4").text, text);
        EXPECT_TRUE(at(scene, "Label4").visible);
        EXPECT_EQ(at(scene, "Image2").visible, hit);
        EXPECT_EQ(at(scene, "Label5").visible, hit);
        EXPECT_EQ(at(scene, "Label7").visible, !hit);
        EXPECT_TRUE(at(scene, "Image4").visible);
        EXPECT_EQ(at(scene, "Image4").left, shot.range - 5);
        EXPECT_EQ(at(scene, "Image1").left, shot.distance - 40);
        ASSERT_EQ(visibleMarkers(scene), shot.markers.size());
        for (std::size_t t = 0; t < shot.markers.size(); ++t) {
            const auto& marker = scene[range::MarkerChain[t]];
            EXPECT_TRUE(marker.visible) << marker.name;
            EXPECT_EQ(marker.left, shot.markers[t].left) << marker.name;
            EXPECT_EQ(marker.top, shot.markers[t].top) << marker.name;
        }
    }
}

TEST(Drill, EmptySpeedUndershootsWithBurstAtMinusFive)
{
    RangeScene scene;
    at(scene, "Edit2").text = "";
    range::loadGun(scene);
    range::fire(scene);
    EXPECT_EQ(at(scene, "Label4").text, "НЕДОЛЕТ !");
    EXPECT_EQ(at(scene, "Image4").left, -5);
    EXPECT_EQ(visibleMarkers(scene), 0U);
}

TEST(Drill, DistanceChangedAfterLoadingJudgesButDoesNotMoveTheTank)
{
    RangeScene scene;
    range::loadGun(scene);
    EXPECT_EQ(at(scene, "Image1").left, 760);
    at(scene, "Edit1").text = "300";
    range::fire(scene);
    EXPECT_EQ(at(scene, "Image1").left, 760);
    EXPECT_EQ(at(scene, "Label4").text, "ПЕРЕЛЕТ !");
}

TEST(Drill, LongFlightShowsTwentyOneMarkersAlongTheChain)
{
    // 800 / 150 / 60 flies 26.5 s. The places were worked out apart from the
    // program by worked_out_places.py (60-digit decimal arithmetic); no value
    // lies nearer than 0.003 to a rounding tie. stepX is 75 (75.069), so
    // marker t stands at left 75 t + 16.
    const struct {
        const char* marker;
        std::int32_t left, top;
    } places[] = {
        {"Shape1", 91, 270},     {"Shape2", 166, 155},    {"Shape3", 241, 50},
        {"Shape4", 316, -46},    {"Shape5", 391, -132},   {"Shape6", 466, -208},
        {"Shape7", 541, -274},   {"Shape8", 616, -330},   {"Shape9", 691, -377},
        {"Shape10", 766, -414},  {"Shape11", 841, -441},  {"Shape15", 916, -458},
        {"Shape16", 991, -465},  {"Shape17", 1066, -463}, {"Shape18", 1141, -450},
        {"Shape19", 1216, -428}, {"Shape20", 1291, -397}, {"Shape21", 1366, -355},
        {"Shape22", 1441, -304}, {"Shape23", 1516, -242}, {"Shape14", 1591, -171},
    };
    RangeScene scene;
    at(scene, "Edit2").text = "150";
    at(scene, "Edit3").text = "60";
    range::loadGun(scene);
    range::fire(scene);
    EXPECT_EQ(at(scene, "Label4").text, "ПЕРЕЛЕТ !");
    EXPECT_EQ(at(scene, "Image4").left, 1985);  // range 1990 (1989.54)
    EXPECT_EQ(visibleMarkers(scene), 21U);
    for (const auto& place : places) {
        const auto& marker = at(scene, place.marker);
        EXPECT_TRUE(marker.visible) << place.marker;
        EXPECT_EQ(marker.left, place.left) << place.marker;
        EXPECT_EQ(marker.top, place.top) << place.marker;
    }
    EXPECT_FALSE(at(scene, "Shape12").visible);
}

TEST(Drill, ShorterShotHidesTheMarkersOfALongerOne)
{
    RangeScene scene;
    at(scene, "Edit3").text = "60";
    at(scene, "Edit2").text = "150";
    range::loadGun(scene);
    range::fire(scene);
    at(scene, "Edit3").text = "-27";
    range::loadGun(scene);
    range::fire(scene);
    EXPECT_EQ(visibleMarkers(scene), 0U);
}

TEST(Drill, ExtremeFieldsClampPositionsInsteadOfWrapping)
{
    RangeScene scene;
    at(scene, "Edit1").text = "-2147483648";
    range::setTarget(scene);
    EXPECT_EQ(at(scene, "Image1").left, std::numeric_limits<std::int32_t>::min());

    at(scene, "Edit1").text = "800";
    at(scene, "Edit2").text = "$7FFFFFFF";
    at(scene, "Edit3").text = "45";
    range::loadGun(scene);
    range::fire(scene);
    EXPECT_EQ(at(scene, "Label4").text, "ПЕРЕЛЕТ !");
    EXPECT_EQ(at(scene, "Image4").left, std::numeric_limits<std::int32_t>::max() - 5);

    at(scene, "Edit3").text = "-45";
    range::loadGun(scene);
    range::fire(scene);
    EXPECT_EQ(at(scene, "Label4").text, "НЕДОЛЕТ !");
    EXPECT_EQ(at(scene, "Image4").left, std::numeric_limits<std::int32_t>::min());
}

TEST(Drill, FastFlatShotPlacesMarkersFarRightWithoutWrapping)
{
    // v = 2147483647 at 1 degree: stepX 2147156906 (2147156906.37), so the
    // second marker's left, 4294313828, leaves 32 bits and must stay far to
    // the right instead of wrapping to the left of the window. Places from
    // worked_out_places.py.
    RangeScene scene;
    at(scene, "Edit2").text = "2147483647";
    at(scene, "Edit3").text = "1";
    range::loadGun(scene);
    range::fire(scene);
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(at(scene, "Label4").text, "ПЕРЕЛЕТ !");
    EXPECT_EQ(visibleMarkers(scene), 21U);
    EXPECT_EQ(at(scene, "Shape1").left, 2147156922);
    EXPECT_EQ(at(scene, "Shape1").top, -37459359);
    EXPECT_EQ(at(scene, "Shape2").left, Largest);
    EXPECT_EQ(at(scene, "Shape2").top, -74919104);
    EXPECT_EQ(at(scene, "Shape3").left, Largest);
    EXPECT_EQ(at(scene, "Shape14").left, Largest);
    EXPECT_EQ(at(scene, "Shape14").top, -786652388);
    EXPECT_EQ(at(scene, "Image4").left, Largest - 5);
}

}  // namespace
