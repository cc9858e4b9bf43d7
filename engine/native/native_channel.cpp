#include "engine/native/native_channel.h"

namespace engine {

namespace {

struct Registry {
  // Guards the map alone; what a class holds is guarded by that class's own mutex.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<NativeClass>> classes;
};

Registry& registry() {
  static Registry registry;
  return registry;
}

}  // namespace

void NativeClass::Define(const std::string& method, Method body) {
  std::lock_guard lock(mutex_);
  methods_[method] = std::move(body);
}

void NativeClass::DefineObject(const std::string& field, NativeObject object) {
  std::lock_guard lock(mutex_);
  objects_[field] = std::move(object);
}

NativeResult NativeClass::Invoke(const std::string& method,
                                 const NativeArguments& arguments) const {
  Method body;
  {
    std::lock_guard lock(mutex_);
    auto it = methods_.find(method);
    if (it == methods_.end()) {
      throw NativeError("native class " + name_ + " has no static method " + method);
    }
    // Copied, so a Define that replaces this method on another thread cannot destroy the body
    // while it runs.
    body = it->second;
  }
  // Called outside the lock: the method may call back into the class.
  return body(arguments);
}

void NativeClass::Call(const std::string& method, const NativeArguments& arguments) const {
  Invoke(method, arguments);
}

bool NativeClass::CallForBool(const std::string& method, const NativeArguments& arguments) const {
  const NativeResult result = Invoke(method, arguments);
  if (const bool* value = std::get_if<bool>(&result)) return *value;
  throw NativeError("native method " + name_ + "." + method + " did not return a boolean");
}

std::string NativeClass::CallForString(const std::string& method,
                                       const NativeArguments& arguments) const {
  const NativeResult result = Invoke(method, arguments);
  if (const std::string* value = std::get_if<std::string>(&result)) return *value;
  throw NativeError("native method " + name_ + "." + method + " did not return a string");
}

NativeObject NativeClass::GetStaticObject(const std::string& field) const {
  std::lock_guard lock(mutex_);
  auto it = objects_.find(field);
  if (it == objects_.end()) throw NativeError("native class " + name_ + " has no field " + field);
  return it->second;
}

void NativeChannel::Register(std::shared_ptr<NativeClass> nativeClass) {
  std::lock_guard lock(registry().mutex);
  // std::move is only a cast, so name() still reads a live pointer; it must not be null. A class
  // of the same name is replaced, while callers that already found the old one keep it alive.
  registry().classes[nativeClass->name()] = std::move(nativeClass);
}

void NativeChannel::Unregister(const std::string& className) {
  std::lock_guard lock(registry().mutex);
  registry().classes.erase(className);
}

std::shared_ptr<NativeClass> NativeChannel::FindClass(const std::string& className) {
  std::lock_guard lock(registry().mutex);
  auto it = registry().classes.find(className);
  if (it == registry().classes.end()) {
    throw NativeError("no native class " + className + " is registered");
  }
  return it->second;
}

}  // namespace engine
