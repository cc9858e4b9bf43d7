// Tests keep keys of their own fixture tables: not looked at.
TEST(View, Shows) {
  EXPECT_EQ(TextFor("fixture_only", "x"), "x");
}
