/*
 * Checks that tb::runtime() answers without an engine, with a null world.
 */
#include <gtest/gtest.h>
#include "platform/runtime.h"
TEST(Runtime, DefaultIsAlwaysThere) { EXPECT_EQ(tb::runtime().world, nullptr); }
