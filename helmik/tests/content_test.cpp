#include <gtest/gtest.h>
TEST(Content, Placeholder) {}
