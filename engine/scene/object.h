#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/visual.h"

namespace engine {

/// Fills a new object with components and children. No callback runs before it has returned.
using Template = std::function<void(Object&)>;

/// A node of the scene: a named, anchored rectangle that owns its components and its children.
///
/// Y runs up and angles are degrees counter-clockwise. Under a `Canvas`, positions are canvas units
/// and the world position is a screen point; everywhere else they are world units (see `Camera`).
class Object final : public Tracked {
 public:
  ~Object() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// The names from the root down to here, joined by "/".
  std::string Path() const;

  /// Ends this object and all below it: `OnHidden` and `OnRemoved` run, every `Ref` turns null and
  /// it leaves its parent, all at once. Its memory lasts to the end of the frame, so the caller may
  /// be one of its own callbacks.
  void Destroy();

  // Hierarchy

  /// Null for a root.
  Object* parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }
  Object& root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Object& child(int index) const { return *children_.at(static_cast<size_t>(index)); }
  /// Later siblings are drawn in front of earlier ones.
  int siblingIndex() const;
  void BringToFront();

  Object& AddChild(std::string name);
  /// Makes room for that many children, so that an object whose children come and go, such as
  /// the pooled pieces of a number, allocates nothing as they do.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  /// Adds a child and builds it whole before it becomes active.
  Object& Instantiate(const Template& build);

  /// The descendant at a path such as "Root/Button_Close", active or not; null without one.
  Object* Find(std::string_view path) const;
  /// As `Find`, but throws when there is none.
  Object& At(std::string_view path) const;

  enum class Keep { Local, World };
  /// Makes this the last child of `parent`, or a root.
  void SetParent(Object* parent, Keep keep = Keep::Local);

  // Components

  template <std::derived_from<Component> T, class... Args>
  T& Add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    if constexpr (std::derived_from<T, Visual>) visuals_.push_back(&component);
    Attach(std::move(owned));
    return component;
  }

  template <class T>
  T* TryGet() const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }
  /// As `TryGet`, but throws when there is none.
  template <class T>
  T& Get() const {
    T* found = TryGet<T>();
    if (!found) ThrowMissing(typeid(T));
    return *found;
  }
  /// The first on this object or one above it.
  template <class T>
  T* FindAbove() const {
    T* found = TryGet<T>();
    return found || !parent_ ? found : parent_->FindAbove<T>();
  }
  /// The first on this object or one below it, active or not.
  template <class T>
  T* FindBelow() const {
    T* found = TryGet<T>();
    for (size_t i = 0; !found && i < children_.size(); ++i) found = children_[i]->FindBelow<T>();
    return found;
  }
  /// All on this object and below it, active or not, in the order of the hierarchy.
  template <class T>
  std::vector<Ref<T>> FindAllBelow() const {
    std::vector<Ref<T>> all;
    CollectBelow(all);
    return all;
  }

  std::span<Visual* const> visuals() const { return visuals_; }

  // State

  bool active() const { return active_; }
  /// Active, with everything above it.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  /// With this set, children are drawn from the top of the screen down, so that nearer actors
  /// cover farther ones.
  bool sortsChildren() const { return sortsChildren_; }
  void SetSortsChildren(bool sorts) { sortsChildren_ = sorts; }

  /// Lets this object's root survive scene loads.
  void KeepAcrossScenes() { root().persistent_ = true; }
  /// Lets this object's root, and all below it, run while the app is paused.
  void IgnorePause() { root().ignoresPause_ = true; }
  bool ignoresPause() const override { return root().ignoresPause_; }

  // Placement. The setters chain, for the sake of layout code.

  /// Anchors are fractions of the parent's rectangle, (0.5, 0.5) at first. Where they lie apart the
  /// object stretches with its parent.
  Object& SetAnchors(Vec2 min, Vec2 max);
  Object& SetAnchor(Vec2 anchor) { return SetAnchors(anchor, anchor); }
  /// Covers the parent, less the margins, whatever size it takes.
  Object& Stretch(const Margins& margins = {});

  /// The fraction of the object's rectangle at which its origin lies, (0.5, 0.5) at first.
  Object& SetPivot(Vec2 pivot);

  Vec2 size() const { return SizeIn(ParentRect()); }
  Object& SetSize(Vec2 size);
  /// The object's rectangle in its own space.
  Rect rect() const { return RectIn(ParentRect()); }

  /// The origin, from the anchors.
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Object& SetAnchoredPosition(Vec2 position);
  /// The origin, from the parent's origin.
  Vec2 localPosition() const { return PositionIn(ParentRect()); }
  Object& SetLocalPosition(Vec2 position);
  Vec2 worldPosition() const;
  Object& SetWorldPosition(Vec2 position);

  float rotation() const { return rotation_; }
  Object& SetRotation(float degrees);
  float worldRotation() const;
  /// The object's y axis in its parent's space.
  Vec2 up() const { return {-right_.y, right_.x}; }

  Vec2 scale() const { return scale_; }
  Object& SetScale(Vec2 scale);
  Object& SetScale(float scale) { return SetScale(Vec2(scale)); }

  Affine LocalToWorld() const;
  Vec2 WorldToLocal(Vec2 point) const { return LocalToWorld().Inverse() * point; }
  /// Whether the object's rectangle holds a world point.
  bool Contains(Vec2 point) const;
  /// The bounds of the object's rectangle in the world, at the object's full size: leaving out its
  /// own scale, a popup that is still popping open measures as it will stand.
  Rect UnscaledWorldBounds() const;

  /// `rect()` and the map into the parent's space, for a caller that knows the parent's rectangle.
  Rect RectIn(const Rect& parentRect) const {
    const Vec2 extent = SizeIn(parentRect);
    return Rect::FromSize(-pivot_ * extent, extent);
  }
  Affine MatrixIn(const Rect& parentRect) const {
    return Affine::Compose(PositionIn(parentRect), right_, scale_);
  }

 private:
  friend class Component;
  friend class SceneBuilder;
  friend class Stage;

  explicit Object(std::string name) : name_(std::move(name)) {}

  Object& NewChild(std::string name, bool held);
  /// Lets objects that were held back while they were built become active, all together.
  static void Release(std::span<const Ref<Object>> built);
  std::unique_ptr<Object> LeaveParent();

  void Attach(std::unique_ptr<Component> owned);
  void Detach(Component& component);
  [[noreturn]] void ThrowMissing(const std::type_info& type) const;

  void RefreshActive();
  void PropagateActive(std::vector<Ref<Component>>& affected);
  /// Marks this and all below it as dying, and lists their components.
  void Doom(std::vector<Ref<Component>>& list);
  void RevokeAll();

  template <class T>
  void CollectBelow(std::vector<Ref<T>>& all) const {
    for (const auto& component : components_) {
      if (auto* found = dynamic_cast<T*>(component.get())) all.push_back(found);
    }
    for (const auto& below : children_) below->CollectBelow(all);
  }

  Rect ParentRect() const { return parent_ ? parent_->rect() : Rect{}; }
  Affine ParentToWorld() const { return parent_ ? parent_->LocalToWorld() : Affine{}; }
  Vec2 SizeIn(const Rect& parentRect) const {
    return parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  }
  Vec2 AnchorIn(const Rect& parentRect) const {
    return parentRect.At(anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
  }
  Vec2 PositionIn(const Rect& parentRect) const { return AnchorIn(parentRect) + anchoredPosition_; }

  std::string name_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Visual*> visuals_;

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 sizeDelta_{0};
  Vec2 anchoredPosition_{0};
  Vec2 scale_{1};
  Vec2 right_{1, 0};
  float rotation_ = 0;

  bool sortsChildren_ = false;
  bool active_ = true;
  bool activeInHierarchy_ = false;
  bool held_ = false;
  bool dying_ = false;
  bool persistent_ = false;
  bool ignoresPause_ = false;
};

}  // namespace engine
