// A bounded cache that forgets the least recently used entries: at most `maxEntries` entries and
// `maxCost` total cost (bytes of texture, say). Values are freed by their own destructors.
// A hit moves the entry to the front without allocating; only an insert allocates.
// Each use stamps the entry with the current period of use, so that what has not been used since
// a new period began (at a scene change, say) can be dropped at once. A caller that keeps a
// CacheSlot finds its entry again without hashing while nothing has been removed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/core/CacheSlot.h"

namespace tunas {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The value under key, now the most recently used; nullptr on a miss.
  Value* Find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Use(it->second);
    return &it->second->value;
  }
  // The same, through the slot when it still holds this key's entry; a hit by the key notes the
  // entry in the slot.
  Value* Find(const Key& key, CacheSlot& slot) {
    if (Entry* e = InSlot(slot); e && e->key == key) {
      Use(e->self);
      return &e->value;
    }
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Use(it->second);
    slot = {&*it->second, generation_};
    return &it->second->value;
  }
  // The entry the slot holds, if it still does, for the caller to compare with what it wants
  // before it counts as used (UseNoted).
  Value* Noted(const CacheSlot& slot) {
    Entry* e = InSlot(slot);
    return e ? &e->value : nullptr;
  }
  void UseNoted(const CacheSlot& slot) {
    if (Entry* e = InSlot(slot)) Use(e->self);
  }

  // Stores (or replaces) the value, then forgets old entries until the bounds hold again; the
  // new entry stays even when it alone is over the cost bound.
  Value& Insert(const Key& key, Value value, std::size_t cost) {
    Erase(key);
    entries_.push_front(Entry{key, std::move(value), cost, mark_, {}});
    entries_.front().self = entries_.begin();
    index_.emplace(key, entries_.begin());
    cost_ += cost;
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || cost_ > maxCost_)) EraseLast();
    return entries_.front().value;
  }

  void Erase(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    cost_ -= it->second->cost;
    entries_.erase(it->second);
    index_.erase(it);
    generation_ = CacheSlot::NewGeneration();
  }

  // Forgets every entry whose key `gone(key)` says is gone.
  template <class Pred>
  void EraseIf(Pred gone) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (!gone(it->key)) {
        ++it;
        continue;
      }
      cost_ -= it->cost;
      index_.erase(it->key);
      it = entries_.erase(it);
      generation_ = CacheSlot::NewGeneration();
    }
  }

  // Starts a new period of use.
  void Mark() { ++mark_; }
  // The current period; `DropUnusedSince` takes it to forget what was not used since it began.
  std::uint64_t period() const { return mark_; }
  // Forgets every entry not used since the last Mark. Entries are in order of use: they are the tail.
  void DropUnusedSinceMark() { DropUnusedSince(mark_); }
  void DropUnusedSince(std::uint64_t period) {
    while (!entries_.empty() && entries_.back().mark < period) EraseLast();
  }

  void SetMaxCost(std::size_t maxCost) {
    maxCost_ = maxCost;
    while (entries_.size() > 1 && cost_ > maxCost_) EraseLast();
  }

  void Clear() {
    index_.clear();
    entries_.clear();
    cost_ = 0;
    generation_ = CacheSlot::NewGeneration();
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t cost() const { return cost_; }
  std::size_t maxCost() const { return maxCost_; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
    std::uint64_t mark;
    typename std::list<Entry>::iterator self;
  };
  Entry* InSlot(const CacheSlot& slot) const {
    return slot.entry && slot.generation == generation_ ? static_cast<Entry*>(slot.entry) : nullptr;
  }
  void Use(typename std::list<Entry>::iterator it) {
    entries_.splice(entries_.begin(), entries_, it);
    it->mark = mark_;
  }
  void EraseLast() {
    cost_ -= entries_.back().cost;
    index_.erase(entries_.back().key);
    entries_.pop_back();
    generation_ = CacheSlot::NewGeneration();
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t cost_ = 0;
  std::uint64_t mark_ = 0;
  std::uint64_t generation_ = CacheSlot::NewGeneration();
  std::list<Entry> entries_;
  std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> index_;
};

}  // namespace tunas
