// A repeating timer driven by the event loop.
#pragma once

#include "core/base/glib_ownership.h"
#include "platform/component.h"

// Calls OnTimer repeatedly while enabled. The interval is fixed at construction; SetEnabled can
// stop the timer, and enabling it again begins a full new interval.
class TTimer : public TComponent {
 public:
  TTimer(TComponent* owner, std::string_view name, unsigned interval_ms, bool enabled);
  const char* ClassName() const override { return "TTimer"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  unsigned Interval() const { return interval_ms_; }

  TNotifyEvent OnTimer;

 private:
  void Restart();
  unsigned interval_ms_;
  bool enabled_;
  SourceGuard source_;
};
