#include "drill.h"

#include "trajectory.h"

#include <algorithm>
#include <limits>

namespace range {

namespace {

using enum ElementId;

std::int32_t clampedDifference(std::int32_t value, std::int32_t minus) noexcept
{
    const std::int64_t exact = static_cast<std::int64_t>(value) - minus;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        exact, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t readField(const RangeScene& scene, ElementId field) noexcept
{
    return readIntegerField(scene[field].text);
}

void placeAtMuzzle(SceneElement& marker) noexcept
{
    marker.left = MuzzleX;
    marker.top = MuzzleY;
}

void placeTarget(RangeScene& scene, std::int32_t distance) noexcept
{
    scene[Image1].left = clampedDifference(distance, TargetOffset);
    scene[Image1].top = TargetTop;
}

}  // namespace

void setTarget(RangeScene& scene)
{
    hideMarkers(scene);
    const std::int32_t d = readField(scene, Edit1);
    scene[Shape1].visible = true;
    placeTarget(scene, d);
    scene[Image1].visible = true;
    placeAtMuzzle(scene[Shape1]);
    scene[Image2].visible = false;
    scene[Button1].enabled = false;
    scene[Label6].visible = false;
    scene[Image4].visible = false;
    scene[Label5].visible = false;
    scene[Label4].visible = false;
    scene[Label7].visible = false;
}

void loadGun(RangeScene& scene)
{
    scene[Panel2].visible = true;
    hideMarkers(scene);
    placeAtMuzzle(scene[Shape1]);
    scene[Label6].visible = true;
    scene[Image2].visible = false;
    scene[Button1].enabled = true;
    placeTarget(scene, readField(scene, Edit1));
    scene[Label5].visible = false;
    scene[Label4].visible = false;
    scene[Label7].visible = false;
}

void fire(RangeScene& scene)
{
    scene[Panel2].visible = false;
    hideMarkers(scene);
    const std::int32_t d = readField(scene, Edit1);
    const std::int32_t v = readField(scene, Edit2);
    const std::int32_t a = readField(scene, Edit3);
    placeAtMuzzle(scene[Shape12]);

    const ShotSolution shot = solveShot(d, v, a);

    std::string_view result;
    switch (shot.verdict) {
    case ShotVerdict::Hit:
        result = HitText;
        scene[Label5].visible = true;
        scene[Image2].visible = true;
        break;
    case ShotVerdict::Overshoot:
        result = OvershootText;
        scene[Label7].visible = true;
        break;
    case ShotVerdict::Undershoot:
        result = UndershootText;
        scene[Label7].visible = true;
        break;
    }

    scene[Image4].visible = true;
    scene[Image4].left = clampedDifference(shot.range, BurstOffset);
    scene[Label4].visible = true;
    scene[Label4].text = result;
    scene[Image1].visible = true;

    for (std::size_t t = 0; t < shot.markers.size(); ++t) {
        SceneElement& marker = scene[MarkerChain[t]];
        marker.visible = true;
        marker.left = shot.markers[t].left;
        marker.top = shot.markers[t].top;
    }

    scene[Button1].enabled = false;
    scene[Label6].visible = false;
}

}  // namespace range
