#pragma once
// Types of the running game that library records and requirement checks only pass along by pointer.
// The world and map folders define them.
namespace Players {
class Player;
}
namespace MapElements {
class MapElementInfo;
}
namespace Tools {
class KVector;
}
