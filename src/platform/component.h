// Components: named objects owned by another component, found by name ignoring case,
// destroyed with their owner in reverse order of creation.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TComponent;
using TNotifyEvent = std::function<void(TComponent* sender)>;

class TComponent {
 public:
  TComponent(TComponent* owner, std::string_view name);
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  virtual ~TComponent();

  const std::string& Name() const { return name_; }
  virtual const char* ClassName() const { return "TComponent"; }
  TComponent* Owner() const { return owner_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  // Finds an owned component by name, ignoring letter case; nullptr when there is none.
  TComponent* FindComponent(std::string_view name) const;

  // Runs while the component is still whole, just before it is deleted by its owner.
  virtual void BeforeDestruction() {}

  // Destroys the owned components, newest first, each told before it goes.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
};

// Deletes a component that has no owner (or detaches and deletes an owned one).
void FreeComponent(TComponent* component);
