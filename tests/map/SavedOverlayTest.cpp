// An overlay reads back what it writes; a level's grid is written whole and read whole or as its set cells.
#include <gtest/gtest.h>

#include "map/MapOverlay.h"
#include "support/SavedRoundTrip.h"

TEST(SavedOverlayTest, AnOverlayAndItsLevelsReadBackWhatTheyWrite) {
    Maps::MapOverlay o;
    o.data.Set("boundary", {Maps::OverlayLevel(4, 3), Maps::OverlayLevel(4, 3)});
    o.Set("boundary", {1, 2, 0}, 3);
    o.Set("boundary", {3, 0, 1}, 1);
    o.data.Set("frontier", {Maps::OverlayLevel(4, 3)});
    o.Set("frontier", {0, 0, 0}, 2);
    // Levels do not compare, so the overlay has no compact form.
    qmtest::ExpectFieldsRoundTrip<Maps::MapOverlay, false>(o);

    nlohmann::json level = o.data.At("boundary")[0];
    EXPECT_EQ(level["cells"].size(), 12u);
    auto set = nlohmann::json::parse(R"({"w": 4, "h": 3, "set": [[1, 2, 3]]})");
    EXPECT_EQ(nlohmann::json(set.get<Maps::OverlayLevel>()), level);
    EXPECT_THROW(nlohmann::json::parse(R"({"w": 4, "h": 3, "cells": [1]})").get<Maps::OverlayLevel>(),
                 Tools::FormatError);
}
