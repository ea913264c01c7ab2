// A map that iterates in insertion order, for tables whose order is part of their meaning. Lookups are hashed;
// erasing keeps the order of the rest; re-assigning a key keeps its place. References to values stay valid
// until their entry is erased. Keys need std::hash; string keys can be looked up by std::string_view.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Base {

namespace Detail {
template <class K>
struct OrderedMapHash : std::hash<K> {};
template <>
struct OrderedMapHash<std::string> {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class K>
using OrderedMapEq = std::conditional_t<std::is_same_v<K, std::string>, std::equal_to<>, std::equal_to<K>>;
}  // namespace Detail

template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;
    // What a lookup may be given: the key type, or std::string_view for string keys.
    using lookup_type = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (auto& item : items) insert_or_assign(item.first, item.second);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) *this = OrderedMap(other);
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(lookup_type key) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    const_iterator find(lookup_type key) const {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : const_iterator(it->second);
    }
    bool contains(lookup_type key) const { return index_.find(key) != index_.end(); }

    V& at(lookup_type key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(lookup_type key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("OrderedMap::at: no such key");
        return it->second;
    }

    // Inserts a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Inserts at the end when the key is new; otherwise leaves the value alone.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto it = index_.find(key); it != index_.end()) return {it->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto last = std::prev(entries_.end());
        index_.emplace(last->first, last);
        return {last, true};
    }
    std::pair<iterator, bool> insert(const value_type& item) { return try_emplace(item.first, item.second); }

    // A new key goes to the end; an existing one keeps its place and takes the value.
    template <class T>
    std::pair<iterator, bool> insert_or_assign(const K& key, T&& value) {
        auto [it, inserted] = try_emplace(key, std::forward<T>(value));
        if (!inserted) it->second = std::forward<T>(value);
        return {it, inserted};
    }

    std::size_t erase(lookup_type key) {
        auto it = index_.find(key);
        if (it == index_.end()) return 0;
        auto entry = it->second;
        index_.erase(it);
        entries_.erase(entry);
        return 1;
    }
    iterator erase(const_iterator pos) {
        index_.erase(pos->first);
        return entries_.erase(pos);
    }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    void Reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Detail::OrderedMapHash<K>, Detail::OrderedMapEq<K>> index_;
};

}  // namespace Base
