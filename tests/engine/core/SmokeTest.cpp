/*
 * Builds a world without a fixture and runs one empty frame.
 */
#include <engine/core/World.h>
#include <gtest/gtest.h>
TEST(Smoke, WorldStarts) { engine::World w; w.Frame(0.016f); }
