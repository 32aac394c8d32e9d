#pragma once
// The three commands of the firing drill. Each is a fixed sequence of changes
// to the scene; none draws anything, the window repaints once afterwards.

#include "scene.h"

namespace range {

// Where the target tank stands: its left edge lies 40 metres before the distance.
inline constexpr std::int32_t TargetOffset = 40;
inline constexpr std::int32_t TargetTop = 380;
// The burst picture is centred on the landing point.
inline constexpr std::int32_t BurstOffset = 5;

// Result texts of Label4.
inline constexpr std::string_view HitText = "МОЛОДЕЦ !";
inline constexpr std::string_view OvershootText = "ПЕРЕЛЕТ !";
inline constexpr std::string_view UndershootText = "НЕДОЛЕТ !";

// "Установить цель": places the target at the distance in Edit1 and clears the last shot.
void setTarget(RangeScene& scene);

// "Зарядить орудие !": readies the gun and enables Fire.
void loadGun(RangeScene& scene);

// "ОГОНЬ !!!!": fires with the three field texts, shows the trajectory,
// the burst and the verdict. The window offers it only while Button1 is enabled.
void fire(RangeScene& scene);

}  // namespace range
