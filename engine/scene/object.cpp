/*
 * Keeps the tree of objects and turns changes of their activity into component callbacks. A change
 * first updates `activeInHierarchy_` down the tree and lists the components concerned, children
 * before parents; only then do the callbacks run, one step for the whole list before the next.
 * Destruction also marks everything below as dying, runs the removal callbacks, turns the
 * references null and hands the memory to the `Stage`.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include <cxxabi.h>
#include <fmt/core.h>

#include "engine/scene/stage.h"

namespace engine {
namespace {

/// The components that one change concerns, listed first because their callbacks may change the
/// hierarchy again. Nested changes stack on one buffer, so a change allocates nothing.
class Affected {
 public:
  Affected() = default;
  Affected(const Affected&) = delete;
  ~Affected() { list.resize(first_); }

  /// Takes all of them through one step before the next.
  void Call(std::initializer_list<void (Component::*)()> steps) const {
    for (const auto step : steps) {
      // By index, because a callback that changes the hierarchy may grow the shared buffer and so
      // move it. The nested change cuts it back to this length when it ends.
      for (size_t i = first_; i < list.size(); ++i) {
        // Null once an earlier callback has destroyed the component.
        if (Component* component = list[i].get()) (component->*step)();
      }
    }
  }

  std::vector<Ref<Component>>& list = Stage::Current().scratch();

 private:
  const size_t first_ = list.size();
};

template <class T>
std::unique_ptr<T> Extract(std::vector<std::unique_ptr<T>>& owners, const T& target) {
  // `target` must be among `owners`, as the place found is used unchecked.
  const auto place = std::ranges::find(owners, &target, &std::unique_ptr<T>::get);
  std::unique_ptr<T> owned = std::move(*place);
  owners.erase(place);
  return owned;
}

}  // namespace

Object::~Object() = default;

std::string Object::Path() const { return parent() ? parent()->Path() + "/" + name_ : name_; }

void Object::Destroy() {
  if (!alive() || std::exchange(dying_, true)) return;
  // Hiding comes before the listing, so that whatever an `OnHidden` adds below is still in the
  // list that `Doom` makes.
  RefreshActive();
  Affected affected;
  Doom(affected.list);
  affected.Call({&Component::RemoveIfDue});
  if (!alive()) return;  // A callback destroyed an object above this one.
  // Not until the last `OnRemoved` has returned, since those callbacks may still reach whatever is
  // destroyed with them.
  RevokeAll();
  Stage::Current().Bury(LeaveParent());
}

Object& Object::root() const { return parent() ? parent()->root() : const_cast<Object&>(*this); }

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) -
                          siblings.begin());
}

void Object::BringToFront() {
  // The object is taken out before it is put back, so the vector has room and does not reallocate.
  if (parent_) parent_->children_.push_back(Extract(parent_->children_, *this));
}

Object& Object::AddChild(std::string name) { return NewChild(std::move(name), false); }

Object& Object::Instantiate(const Template& build) {
  Object& built = NewChild({}, true);
  try {
    build(built);
  } catch (...) {
    // It was held back from becoming active, so its components were never created and get no
    // `OnRemoved`.
    built.Destroy();
    throw;
  }
  Release(std::array{Ref(built)});
  return built;
}

Object* Object::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  for (const auto& below : children_) {
    if (below->name_ != path.substr(0, slash)) continue;
    // For "Root/Button_Close" the first child named "Root" looks for "Button_Close" below itself.
    // Its answer is final: a second child named "Root" is not tried.
    return slash == path.npos ? below.get() : below->Find(path.substr(slash + 1));
  }
  return nullptr;
}

Object& Object::At(std::string_view path) const {
  Object* found = Find(path);
  if (!found) throw std::out_of_range(fmt::format("\"{}\" has no child \"{}\"", Path(), path));
  return *found;
}

void Object::SetParent(Object* parent, Keep keep) {
  if (dying_) return;
  for (const Object* above = parent; above; above = above->parent_) {
    if (above == this) throw std::logic_error(fmt::format("\"{}\" cannot hold itself", Path()));
  }
  if (parent && parent->dying_) return Destroy();

  // Measured before the move, because all three depend on the parent.
  const Affine world = LocalToWorld();
  const Vec2 extent = size();
  const float angle = worldRotation();

  // Roots hang from the stage's top object, which `parent()` reports as null.
  Object& holder = parent ? *parent : Stage::Current().top();
  holder.children_.push_back(LeaveParent());
  parent_ = &holder;

  if (keep == Keep::World) {
    const Affine local = ParentToWorld().Inverse() * world;
    SetSize(extent).SetLocalPosition(local.origin).SetRotation(angle - holder.worldRotation());
    // Projects the local axes on the object's own, so the rotation must be set first. Under an
    // unrotated parent of scale 2, an object that had world scale 1 gets `local.x` = (0.5, 0), and
    // so scale 0.5.
    SetScale(Vec2(glm::dot(local.x, right_), glm::dot(local.y, up())));
  }
  RefreshActive();
}

void Object::SetActive(bool active) {
  active_ = active;
  RefreshActive();
}

Object& Object::NewChild(std::string name, bool held) {
  Object& added = *children_.emplace_back(new Object(std::move(name)));
  added.parent_ = this;
  added.held_ = held;
  // A child added during destruction, say by an `OnRemoved`, must not become active either.
  added.dying_ = dying_;
  if (!alive()) added.Revoke();
  added.activeInHierarchy_ = activeInHierarchy_ && !held;
  return added;
}

void Object::Release(std::span<const Ref<Object>> built) {
  Affected affected;
  for (const Ref<Object>& object : built) {
    if (!object) continue;
    object->held_ = false;
    object->PropagateActive(affected.list);
  }
  // Everything is listed before this, so each `OnCreated` comes before the first `OnShown`, even
  // across several built objects.
  affected.Call({&Component::CreateIfDue, &Component::ShowOrHideIfDue});
}

std::unique_ptr<Object> Object::LeaveParent() {
  return Extract(std::exchange(parent_, nullptr)->children_, *this);
}

void Object::Attach(std::unique_ptr<Component> owned) {
  Component& component = *components_.emplace_back(std::move(owned));
  component.object_ = this;
  component.OnAttached();
  // An object stays in memory for a while after its destruction; what is added then gets no
  // further callbacks.
  if (!alive()) return component.Revoke();
  component.CreateIfDue();
  component.ShowOrHideIfDue();
}

void Object::Detach(Component& component) {
  std::erase(visuals_, &component);
  Stage::Current().Bury(Extract(components_, component));
}

void Object::ThrowMissing(const std::type_info& type) const {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  throw std::out_of_range(
      fmt::format("\"{}\" has no {}", Path(), readable ? readable.get() : type.name()));
}

void Object::RefreshActive() {
  Affected affected;
  PropagateActive(affected.list);
  affected.Call({&Component::CreateIfDue, &Component::ShowOrHideIfDue});
}

void Object::PropagateActive(std::vector<Ref<Component>>& affected) {
  const bool due = active_ && !held_ && !dying_ && parent_ && parent_->activeInHierarchy_;
  // Stored before the descent, since the children read it. An unchanged state ends the walk:
  // switching on an object under an inactive parent lists nothing until that parent becomes
  // active.
  if (std::exchange(activeInHierarchy_, due) == due) return;
  for (const auto& below : children_) below->PropagateActive(affected);
  for (const auto& component : components_) affected.push_back(*component);
}

void Object::Doom(std::vector<Ref<Component>>& list) {
  dying_ = true;
  for (const auto& below : children_) below->Doom(list);
  for (const auto& component : components_) list.push_back(*component);
}

void Object::RevokeAll() {
  for (const auto& below : children_) below->RevokeAll();
  for (const auto& component : components_) component->Revoke();
  Revoke();
}

}  // namespace engine
