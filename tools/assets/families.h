// The families of generated assets. Each returns independent jobs so the generator can spread them
// over threads; a job writes its files through the Output.
#pragma once

#include <functional>
#include <vector>

#include "output.h"

namespace qa {

using Job = std::function<void(Output&)>;

std::vector<Job> TerrainJobs();
std::vector<Job> ImprovementJobs();
std::vector<Job> BuildingJobs();
std::vector<Job> UnitJobs();
std::vector<Job> AnimationJobs();
std::vector<Job> MapTileJobs();
std::vector<Job> CoatJobs();
std::vector<Job> IconJobs();
std::vector<Job> UiJobs();
std::vector<Job> SoundJobs();
std::vector<Job> MusicJobs();

// Shared by terrain drawing and the contact sheet's demo map.
// The part index of one quarter of a field from whether the vertical (a), horizontal (b) and
// diagonal (c) neighbours of that quarter hold the same value. quarter: 0 top-left, 1 top-right,
// 2 bottom-left, 3 bottom-right.
int PartIndex(int quarter, bool a, bool b, bool c);
// The joined-piece number from the four neighbours north, east, south, west.
int JoinPiece(bool north, bool east, bool south, bool west);

}  // namespace qa
