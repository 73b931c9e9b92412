#pragma once
// A dictionary that remembers the order in which its keys were first added. The game shows and
// walks every dictionary in that order (and a save keeps it), so std::map alone will not do.
#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "library/Errors.h"

namespace Tools {

template <class K, class V> class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    value_type& front() { return items_.front(); }
    const value_type& front() const { return items_.front(); }

    bool Contains(const K& key) const { return IndexOf(key) >= 0; }
    V* Find(const K& key) {
        int i = IndexOf(key);
        return i < 0 ? nullptr : &items_[static_cast<size_t>(i)].second;
    }
    const V* Find(const K& key) const {
        int i = IndexOf(key);
        return i < 0 ? nullptr : &items_[static_cast<size_t>(i)].second;
    }
    // Position of the key in insertion order, or -1.
    int IndexOf(const K& key) const {
        if (items_.size() <= SmallSize) {
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i].first == key) return static_cast<int>(i);
            return -1;
        }
        auto it = index_.find(key);
        return it == index_.end() ? -1 : static_cast<int>(it->second);
    }
    V& At(const K& key) {
        if (V* v = Find(key)) return *v;
        throw MissingMemberError("The key " + KeyText(key) + " is missing");
    }
    const V& At(const K& key) const {
        if (const V* v = Find(key)) return *v;
        throw MissingMemberError("The key " + KeyText(key) + " is missing");
    }
    // Appends a new key; a key that is there already is an error and leaves the old value.
    V& Add(K key, V value) {
        if (Contains(key))
            throw DuplicateKeyError("An item with the same key has already been added. Key: " + KeyText(key));
        return Append(std::move(key), std::move(value));
    }
    // Replaces the value of a known key in its place, or appends a new key.
    V& Set(K key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
            return *v;
        }
        return Append(std::move(key), std::move(value));
    }
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        return Append(key, V{});
    }
    bool Erase(const K& key) {
        int i = IndexOf(key);
        if (i < 0) return false;
        items_.erase(items_.begin() + i);
        Reindex();
        return true;
    }
    void clear() {
        items_.clear();
        index_.clear();
    }
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(items_.size());
        for (auto& [k, v] : items_) keys.push_back(k);
        return keys;
    }
    bool operator==(const OrderedMap& other) const { return items_ == other.items_; }

  private:
    static std::string KeyText(const K& key) {
        if constexpr (std::is_convertible_v<K, std::string>)
            return key;
        else
            return std::to_string(key);
    }
    V& Append(K key, V value) {
        items_.emplace_back(std::move(key), std::move(value));
        if (items_.size() == SmallSize + 1)
            Reindex();
        else if (items_.size() > SmallSize)
            index_.emplace(items_.back().first, items_.size() - 1);
        return items_.back().second;
    }
    void Reindex() {
        index_.clear();
        if (items_.size() <= SmallSize) return;
        for (size_t i = 0; i < items_.size(); ++i) index_.emplace(items_[i].first, i);
    }

    // Most dictionaries (an action's data, a cost) hold a few keys: they are searched in order, and
    // copied and read from a save without building a hash table.
    static constexpr size_t SmallSize = 8;

    std::vector<value_type> items_;
    std::unordered_map<K, size_t> index_;
};

// Stored as an array of [key, value] pairs so the order survives a save.
template <class K, class V> void to_json(nlohmann::json& j, const OrderedMap<K, V>& m) {
    j = nlohmann::json::array();
    for (auto& [k, v] : m) j.push_back(nlohmann::json::array({k, v}));
}

template <class K, class V> void from_json(const nlohmann::json& j, OrderedMap<K, V>& m) {
    m.clear();
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) m.Set(it.key(), it.value().template get<V>());
        return;
    }
    for (auto& pair : j) m.Set(pair.at(0).template get<K>(), pair.at(1).template get<V>());
}

}  // namespace Tools
