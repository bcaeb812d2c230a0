// Ownership of what GLib and the C libraries built on it hand out: every reference, string,
// error and source we hold is released once, by the type that holds it.
#pragma once

#include <glib-object.h>

#include <memory>
#include <string>
#include <utility>

// A deleter from a C library's release function, e.g. Releaser<cairo_t, cairo_destroy>.
template <typename T, void (*Release)(T*)>
struct Releaser {
  void operator()(T* object) const { Release(object); }
};

// A string or block GLib allocated, freed with g_free.
struct GFreeReleaser {
  void operator()(void* memory) const { g_free(memory); }
};
using GTextPtr = std::unique_ptr<gchar, GFreeReleaser>;
// A GObject held by a std::unique_ptr, where GObjectPtr's named constructors are not needed.
struct GObjectReleaser {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using GErrorPtr = std::unique_ptr<GError, Releaser<GError, g_error_free>>;

// The text of a string GLib allocated, which is freed; empty for nullptr.
inline std::string TakeGText(gchar* text) {
  const GTextPtr owned(text);
  return owned ? std::string(owned.get()) : std::string();
}

// Holds one reference to a GObject. The named constructors say where that reference comes from.
template <typename T>
class GObjectPtr {
 public:
  GObjectPtr() = default;
  // Takes over a reference the caller already owns (e.g. from a *_new of a non-floating type).
  static GObjectPtr Adopt(T* object) { return GObjectPtr(object); }
  // Sinks a floating reference (GtkWidget and friends), or adds one if it is not floating.
  static GObjectPtr Sink(T* object) {
    if (object != nullptr) g_object_ref_sink(object);
    return GObjectPtr(object);
  }
  GObjectPtr(const GObjectPtr&) = delete;
  GObjectPtr& operator=(const GObjectPtr&) = delete;
  GObjectPtr(GObjectPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  GObjectPtr& operator=(GObjectPtr&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ~GObjectPtr() { Reset(); }

  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void Reset() {
    if (object_ != nullptr) g_object_unref(std::exchange(object_, nullptr));
  }

 private:
  explicit GObjectPtr(T* object) : object_(object) {}
  T* object_ = nullptr;
};

// Removes a GLib main-loop source when it goes out of scope.
class SourceGuard {
 public:
  SourceGuard() = default;
  SourceGuard(const SourceGuard&) = delete;
  SourceGuard& operator=(const SourceGuard&) = delete;
  ~SourceGuard() { Remove(); }
  void Set(guint id) {
    Remove();
    id_ = id;
  }
  void Remove() {
    if (id_ != 0) g_source_remove(std::exchange(id_, 0u));
  }
  bool Active() const { return id_ != 0; }

 private:
  guint id_ = 0;
};
