#pragma once
// The native plugin channel: named native classes whose static methods are called by name.
//
// On a phone these are the platform's own plugin classes; here each is a NativeClass registered
// by name: the desktop app registers its implementations of the plugins, tests register fakes
// that record calls and send messages through the proxies they were given. A missing class or
// method throws NativeError, which the bridges catch and log. Registration and lookup may happen
// on any thread; a proxy's onMessage runs on whatever thread the native side calls it from.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class NativeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The receiving end of a native callback interface.
class NativeProxy {
 public:
  virtual ~NativeProxy() = default;
  virtual void onMessage(const std::string& messageName, const std::string& messageData) = 0;
};

// An opaque native object (such as the current activity) that a class hands out and takes back.
struct NativeObject {
  std::string description;
};

// A string-to-string map that keeps insertion order.
using NativeStringMap = std::vector<std::pair<std::string, std::string>>;

using NativeArgument = std::variant<std::string, int, float, NativeStringMap,
                                    std::shared_ptr<NativeProxy>, NativeObject>;
using NativeArguments = std::vector<NativeArgument>;
using NativeResult = std::variant<std::monostate, bool, std::string>;

class NativeClass {
 public:
  using Method = std::function<NativeResult(const NativeArguments&)>;

  explicit NativeClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

  // Declares a static method; a later definition of the same name replaces it.
  void Define(const std::string& method, Method body);
  void DefineObject(const std::string& field, NativeObject object);

  // Throw NativeError for an unknown method or field, or a result of the wrong kind.
  void Call(const std::string& method, const NativeArguments& arguments = {}) const;
  bool CallForBool(const std::string& method, const NativeArguments& arguments = {}) const;
  std::string CallForString(const std::string& method, const NativeArguments& arguments = {}) const;
  NativeObject GetStaticObject(const std::string& field) const;

 private:
  NativeResult Invoke(const std::string& method, const NativeArguments& arguments) const;

  std::string name_;
  mutable std::mutex mutex_;
  std::map<std::string, Method> methods_;
  std::map<std::string, NativeObject> objects_;
};

class NativeChannel {
 public:
  static void Register(std::shared_ptr<NativeClass> nativeClass);
  static void Unregister(const std::string& className);
  // Throws NativeError when no class of that name is registered.
  static std::shared_ptr<NativeClass> FindClass(const std::string& className);
};

}  // namespace engine
