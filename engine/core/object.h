#pragma once
// Object: what scene objects and components share. Each object owns a life token, so that a
// Ref<T> can tell a destroyed object from a live one instead of dangling.
//
// Object::Destroy, Clone and KeepAcrossScenes act on the engine that is current
// (Engine::Current()); call them on the main thread only.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Component;
class Node;
class CopyMap;

class Object {
 public:
  Object() = default;
  // A copy is a new object with a life of its own.
  Object(const Object&) : life_(std::make_shared<char>()) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

  // The object goes away at the end of the current frame, or once `delaySeconds` of game time
  // have passed. Destroying an object destroys its children; destroying twice is harmless.
  static void Destroy(SceneObject* object, float delaySeconds = 0.0f);
  static void Destroy(Component* component, float delaySeconds = 0.0f);

  // A deep copy of `original` with its components, under `parent` (or at the scene root).
  // The copy wakes at once when it is active in the hierarchy.
  static SceneObject* Clone(const SceneObject& original, Node* parent = nullptr);

  // Keeps the object's root across scene loads.
  static void KeepAcrossScenes(SceneObject* object);

 private:
  template <typename T>
  friend class Ref;
  static SceneObject* CopyTree(const SceneObject& original, Node* parent, CopyMap& copies,
                               std::vector<Component*>& copied);
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

// A non-owning reference that reads as null once its object is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), life_(object ? object->life_ : nullptr) {}

  T* get() const { return life_.expired() ? nullptr : object_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
