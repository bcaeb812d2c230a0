// Docking and anchoring: where a container puts its children for a given size, and how far a
// splitter may widen a docked child. Plain arithmetic over sizes, for any container.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Docking: alLeft keeps the child's width and gives it the full height at the left edge, after
// the children docked there before it; alClient gives it what the docked ones leave.
enum TAlign { alNone, alLeft, alClient };
enum TAnchorKind : uint32_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct TBorderSpacing {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// How a container places one child. A child that is not docked keeps the distances of
// `spacing` to the edges it is anchored to; anchored to both sides of an axis it stretches
// along it, and anchored to neither it stays centred on that axis. A docked child keeps
// `spacing` as gaps.
struct TPlacement {
  TAlign align = alNone;
  uint32_t anchors = akLeft | akTop;
  TBorderSpacing spacing;
  int min_width = 0;  // a left-docked child is never made narrower than this

  static TPlacement Docked(TAlign align, TBorderSpacing gaps = {}, int min_width = 0) {
    return {align, akLeft | akTop, gaps, min_width};
  }
  static TPlacement Anchored(uint32_t anchors, TBorderSpacing distances) {
    return {alNone, anchors, distances, 0};
  }
};

struct LayoutRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const LayoutRect&) const = default;
};

// One child as the layout sees it, in the container's order of children.
struct LayoutChild {
  std::optional<TPlacement> placement;  // none: the rules leave the child where it is
  bool visible = true;
  int width = 0;  // its current size
  int height = 0;
};

// The place of every child in a container of `width` x `height`, in the order given; nothing
// for a child without a rule or hidden. Left-docked children come first, left to right in
// order, each as wide as it is (at least its minimum) and as high as the container less its
// gaps; a client child gets what they leave; the others follow their anchors.
std::vector<std::optional<LayoutRect>> LayOutChildren(std::span<const LayoutChild> children,
                                                      int width, int height);

// The left-docked child just before child `index` in the order, shown or not.
std::optional<std::size_t> DockedBefore(std::span<const LayoutChild> children, std::size_t index);

// The width the shown left-docked child `index` gets when `requested` is asked for in a
// container `container_width` wide: no more than leaves the children docked with it their
// widths and `room_kept` besides, and never less than its minimum. Nothing when the child is
// not a shown left-docked one.
std::optional<int> DockedWidthWithin(std::span<const LayoutChild> children, std::size_t index,
                                     int requested, int container_width, int room_kept);
