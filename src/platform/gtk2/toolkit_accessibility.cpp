// Accessible types on GTK 2, where the accessibility module registers a factory for each widget
// type with ATK's registry.
#include "platform/toolkit_accessibility.h"

#include <atk/atk.h>

#include <string>

namespace {

// A factory that makes accessible objects of the type it was registered with.
struct TypedFactoryClass {
  AtkObjectFactoryClass parent_class;
  GType accessible_type;
};

GType TypedFactoryType(GType accessible_type) {
  const GTypeInfo info{
      sizeof(TypedFactoryClass),
      nullptr,
      nullptr,
      [](gpointer klass, gpointer data) {
        auto* factory_class = static_cast<TypedFactoryClass*>(klass);
        factory_class->accessible_type = static_cast<GType>(reinterpret_cast<gsize>(data));
        factory_class->parent_class.create_accessible = [](GObject* widget) -> AtkObject* {
          const auto* own_class =
              reinterpret_cast<const TypedFactoryClass*>(ATK_OBJECT_FACTORY_GET_CLASS(
                  atk_registry_get_factory(atk_get_default_registry(), G_OBJECT_TYPE(widget))));
          AtkObject* accessible = ATK_OBJECT(g_object_new(own_class->accessible_type, nullptr));
          atk_object_initialize(accessible, widget);
          return accessible;
        };
      },
      nullptr,
      reinterpret_cast<gconstpointer>(static_cast<gsize>(accessible_type)),
      sizeof(AtkObjectFactory),
      0,
      nullptr,
      nullptr};
  const std::string name = std::string(g_type_name(accessible_type)) + "Factory";
  return g_type_register_static(ATK_TYPE_OBJECT_FACTORY, name.c_str(), &info, GTypeFlags(0));
}

}  // namespace

GType DrawingAreaAccessibleType() {
  // Whatever type the accessibility module gives a drawing area.
  return atk_object_factory_get_accessible_type(
      atk_registry_get_factory(atk_get_default_registry(), GTK_TYPE_DRAWING_AREA));
}

void GiveAccessibleType(GType widget_type, GType accessible_type) {
  atk_registry_set_factory_type(atk_get_default_registry(), widget_type,
                                TypedFactoryType(accessible_type));
}
