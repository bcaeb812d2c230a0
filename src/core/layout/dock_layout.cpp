// Docking and anchoring arithmetic.
#include "core/layout/dock_layout.h"

#include <algorithm>
#include <utility>

namespace {

// One axis of an undocked child: its start and length from the anchors of that axis.
std::pair<int, int> AnchoredSpan(bool anchored_start, bool anchored_end, int start_distance,
                                 int end_distance, int length, int room) {
  // With both ends fixed the child's own length is ignored: in a room of 200, distances 10 and 20
  // leave a length of 170.
  if (anchored_start && anchored_end) return {start_distance, room - start_distance - end_distance};
  if (anchored_start) return {start_distance, length};
  if (anchored_end) return {room - end_distance - length, length};
  // Without an anchor the distances play no part: a length of 50 in a room of 200 starts at 75.
  return {(room - length) / 2, length};
}

bool IsShownLeftDocked(const LayoutChild& child) {
  // The placement is tested for presence first because the alignment test reads through it.
  return child.placement && child.placement->align == alLeft && child.visible;
}

}  // namespace

std::vector<std::optional<LayoutRect>> LayOutChildren(std::span<const LayoutChild> children,
                                                      int width, int height) {
  std::vector<std::optional<LayoutRect>> places(children.size());
  int docked_left = 0;
  // Left-docked children are placed in a pass of their own, since a client child needs the final
  // docked_left even when it stands earlier in the list. With gaps of 4 left and 2 right, widths
  // 100 and 50 start at 4 and 110 and leave docked_left at 162.
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutChild& child = children[i];
    if (!IsShownLeftDocked(child)) continue;
    const TBorderSpacing& spacing = child.placement->spacing;
    const LayoutRect rect{docked_left + spacing.left, spacing.top,
                          std::max(child.width, child.placement->min_width),
                          height - spacing.top - spacing.bottom};
    places[i] = rect;
    docked_left = rect.left + rect.width + spacing.right;
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const LayoutChild& child = children[i];
    if (!child.placement || child.placement->align == alLeft || !child.visible) continue;
    const TBorderSpacing& spacing = child.placement->spacing;
    // A client child does not use up the remainder: a second one would be given the same room
    // again.
    if (child.placement->align == alClient) {
      places[i] = LayoutRect{docked_left + spacing.left, spacing.top,
                             width - docked_left - spacing.left - spacing.right,
                             height - spacing.top - spacing.bottom};
      continue;
    }
    const uint32_t anchors = child.placement->anchors;
    // Anchors measure from the container's own edges, so docked children do not narrow the room
    // here.
    const auto [left, child_width] = AnchoredSpan(anchors & akLeft, anchors & akRight, spacing.left,
                                                  spacing.right, child.width, width);
    const auto [top, child_height] = AnchoredSpan(anchors & akTop, anchors & akBottom, spacing.top,
                                                  spacing.bottom, child.height, height);
    places[i] = LayoutRect{left, top, child_width, child_height};
  }
  return places;
}

std::optional<std::size_t> DockedBefore(std::span<const LayoutChild> children, std::size_t index) {
  std::optional<std::size_t> before;
  for (std::size_t i = 0; i < index && i < children.size(); ++i)
    if (children[i].placement && children[i].placement->align == alLeft) before = i;
  return before;
}

std::optional<int> DockedWidthWithin(std::span<const LayoutChild> children, std::size_t index,
                                     int requested, int container_width, int room_kept) {
  if (index >= children.size() || !IsShownLeftDocked(children[index])) return std::nullopt;
  // The children docked with this one keep their widths; the rest keeps some room.
  int room = container_width - room_kept;
  // The child's own gaps come off the room but not its current width, which is what the request
  // replaces.
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!IsShownLeftDocked(children[i])) continue;
    const TBorderSpacing& spacing = children[i].placement->spacing;
    room -= spacing.left + spacing.right + (i == index ? 0 : children[i].width);
  }
  // The minimum is applied last and so wins over the room kept: in a container of 500 with 100
  // kept, no gaps and a neighbour of 120, a request for 300 gives 280, or 290 if that is the
  // minimum.
  return std::max(std::min(requested, room), children[index].placement->min_width);
}
