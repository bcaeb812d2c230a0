// Components: ownership, lookup by name and orderly destruction.
#include "platform/component.h"

#include <algorithm>

#include "core/base/ascii_text.h"

TComponent::TComponent(TComponent* owner, std::string_view name) : owner_(owner), name_(name) {
  if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (owner_ != nullptr) owner_->RemoveComponent(this);
}

// Searches only directly owned components; among equal names the one created first wins.
TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* component : components_)
    if (EqualIgnoringAsciiCase(component->name_, name)) return component;
  return nullptr;
}

void TComponent::DestroyComponents() {
  while (!components_.empty()) {
    TComponent* last = components_.back();
    last->BeforeDestruction();
    components_.pop_back();
    // With the owner cleared, the destructor skips RemoveComponent; the entry has already left the
    // list.
    last->owner_ = nullptr;
    delete last;
  }
}

void TComponent::RemoveComponent(TComponent* component) { std::erase(components_, component); }

// The destructor does not call BeforeDestruction, so it is called here, while the object is still
// whole. An owned component then leaves its owner's list in its destructor.
void FreeComponent(TComponent* component) {
  if (component == nullptr) return;
  component->BeforeDestruction();
  delete component;
}
