// The splitter: a vertical divider that moves the boundary between the child docked just
// before it on a tab sheet and the children after it.
#pragma once

#include "platform/control.h"

class TSplitter : public TControl {
 public:
  // Resizes the child its parent docks to the left just before it; in a parent that docks
  // nothing it has nothing to move.
  TSplitter(TComponent* owner, std::string_view name);
  const char* ClassName() const override { return "TSplitter"; }

 private:
  void StartDrag(int pointer_x);
  void Drag(int pointer_x);

  TControl* resized_ = nullptr;  // set while a drag is under way
  int drag_start_x_ = 0;
  int drag_start_width_ = 0;
};
