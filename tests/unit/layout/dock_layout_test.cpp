// Docking and anchoring: places for a container's size, and the limits of a splitter's drag.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/layout/dock_layout.h"

namespace {

LayoutChild Child(std::optional<TPlacement> placement, int width, int height, bool visible = true) {
  return {placement, visible, width, height};
}

TEST(DockLayout, AnchorsKeepDistancesStretchOrCentre) {
  struct Case {
    uint32_t anchors;
    LayoutRect place;  // a 40 x 20 child, distances 5/6/7/8, in a 200 x 100 container
  };
  const Case cases[] = {
      {akLeft | akTop, {5, 6, 40, 20}},
      {akRight | akBottom, {200 - 7 - 40, 100 - 8 - 20, 40, 20}},
      {akLeft | akRight | akTop, {5, 6, 200 - 5 - 7, 20}},
      {akLeft | akTop | akBottom, {5, 6, 40, 100 - 6 - 8}},
      {akLeft | akTop | akRight | akBottom, {5, 6, 188, 86}},
      {0, {80, 40, 40, 20}},  // anchored to neither side: centred
      {akTop, {80, 6, 40, 20}},
  };
  for (const Case& c : cases) {
    const LayoutChild child = Child(TPlacement::Anchored(c.anchors, {5, 6, 7, 8}), 40, 20);
    const auto places = LayOutChildren(std::span(&child, 1), 200, 100);
    ASSERT_EQ(places.size(), 1u);
    EXPECT_EQ(places[0], c.place) << "anchors " << c.anchors;
  }
}

TEST(DockLayout, LeftDockedInOrderThenClientGetsTheRest) {
  const std::vector<LayoutChild> children = {
      Child(TPlacement::Docked(alClient, {2, 3, 4, 5}), 10, 10),  // placed after the docked ones
      Child(TPlacement::Docked(alLeft, {1, 2, 3, 4}), 50, 10),
      Child(std::nullopt, 30, 30),                        // no rule: left alone
      Child(TPlacement::Docked(alLeft, {}, 60), 40, 10),  // widened to its minimum
      Child(TPlacement::Docked(alLeft), 70, 10, false),   // hidden: takes no room
  };
  const auto places = LayOutChildren(children, 300, 200);
  ASSERT_EQ(places.size(), children.size());
  EXPECT_EQ(places[1], (LayoutRect{1, 2, 50, 200 - 2 - 4}));
  EXPECT_EQ(places[3], (LayoutRect{54, 0, 60, 200}));
  EXPECT_EQ(places[0], (LayoutRect{114 + 2, 3, 300 - 114 - 2 - 4, 200 - 3 - 5}));
  EXPECT_FALSE(places[2]);
  EXPECT_FALSE(places[4]);
}

TEST(DockLayout, SplitterFindsTheDockedChildBeforeItAndKeepsRoomAndMinimum) {
  const std::vector<LayoutChild> children = {
      Child(TPlacement::Docked(alLeft, {0, 0, 0, 0}, 80), 100, 10),  // the resized one
      Child(TPlacement::Anchored(akLeft | akTop, {}), 10, 10),
      Child(TPlacement::Docked(alLeft, {2, 0, 3, 0}), 5, 10),  // the splitter
      Child(TPlacement::Docked(alClient), 10, 10),
  };
  EXPECT_EQ(DockedBefore(children, 2), 0u);
  EXPECT_EQ(DockedBefore(children, 0), std::nullopt);
  EXPECT_EQ(DockedBefore(children, 3), 2u);

  struct Case {
    int requested;
    std::optional<int> width;
  };
  // 400 wide, 30 kept, the splitter takes 2 + 5 + 3: at most 360 for the resized child.
  const Case cases[] = {{150, 150}, {360, 360}, {500, 360}, {79, 80}, {-20, 80}};
  for (const Case& c : cases)
    EXPECT_EQ(DockedWidthWithin(children, 0, c.requested, 400, 30), c.width) << c.requested;
  // Only a shown left-docked child can be resized.
  EXPECT_EQ(DockedWidthWithin(children, 1, 150, 400, 30), std::nullopt);
  EXPECT_EQ(DockedWidthWithin(children, 3, 150, 400, 30), std::nullopt);
  std::vector<LayoutChild> hidden = children;
  hidden[0].visible = false;
  EXPECT_EQ(DockedWidthWithin(hidden, 0, 150, 400, 30), std::nullopt);
}

}  // namespace
