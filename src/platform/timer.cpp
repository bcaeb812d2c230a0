// A repeating timer over a GLib timeout source.
#include "platform/timer.h"

// Runs OnTimer from a GLib timeout while enabled. Construction and each real change of the enabled
// state go through Restart, which removes the old source before adding another; an interval of 0
// adds none.
TTimer::TTimer(TComponent* owner, std::string_view name, unsigned interval_ms, bool enabled)
    : TComponent(owner, name), interval_ms_(interval_ms), enabled_(enabled) {
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::Restart() {
  source_.Remove();
  if (!enabled_ || interval_ms_ == 0) return;
  source_.Set(g_timeout_add(
      interval_ms_,
      +[](gpointer data) -> gboolean {
        auto* self = static_cast<TTimer*>(data);
        if (self->OnTimer) self->OnTimer(self);
        return TRUE;
      },
      this));
}
