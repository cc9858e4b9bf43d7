#pragma once
// DataMap: an event's data, string keys to string values, kept in insertion order because the
// order is what the analytics side receives and what the console shows.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pianino {

class DataMap {
 public:
  using Entry = std::pair<std::string, std::string>;

  DataMap() = default;
  DataMap(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) Add(entry.first, entry.second);
  }

  // Adds a key at the end; a key already present keeps its place and takes the new value.
  void Add(const std::string& key, const std::string& value) {
    auto it = Find(key);
    if (it != entries_.end()) {
      it->second = value;
    } else {
      entries_.emplace_back(key, value);
    }
  }
  bool ContainsKey(const std::string& key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.first == key; });
  }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& entries() const { return entries_; }
  bool operator==(const DataMap&) const = default;

 private:
  std::vector<Entry>::iterator Find(const std::string& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& entry) { return entry.first == key; });
  }
  std::vector<Entry> entries_;
};

}  // namespace pianino
