#pragma once

#include <memory>
#include <string>

#include <cairo.h>
#include <glib-object.h>

namespace bake {

template <auto Free>
struct Deleter {
  void operator()(auto* object) const { Free(object); }
};

/// Owns an object of a C library, which `Free` releases.
template <class T, auto Free = g_object_unref>
using Owned = std::unique_ptr<T, Deleter<Free>>;

using Surface = Owned<cairo_surface_t, cairo_surface_destroy>;
using Painter = Owned<cairo_t, cairo_destroy>;

/// Frees a GLib error and returns its message, on one line.
inline std::string TakeMessage(GError* error) {
  const Owned<GError, g_error_free> owned(error);
  return g_strstrip(g_strdelimit(owned->message, "\n", ' '));
}

}  // namespace bake
